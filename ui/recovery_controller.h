// Keeps what the window has not saved in a recovery file, so that a crash, a kill or a power
// failure loses nothing, and offers a file that a window no longer running left at start.
// It follows the window's edit history: after a step that leaves the document unsaved it
// writes the file (the document, the settings and the project file's name) once a short delay
// has gathered a burst of steps; the document is copied on the window's thread and written on a
// thread of its own, so the window never waits for the disk. A save, New, an open and an undo
// back to the saved state remove the file, and so does a clean close (the controller's end, with
// the window's). It keeps nothing until it is given a folder (keepIn), so that a window made
// by a test never writes into the user's own; it changes the window only through its
// showRecovered hook.
#pragma once

#include "files/recovery_folder.h"
#include "ui/window_context.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pelvoran {

class RecoveryWriter;

class RecoveryController final : public QObject {
    Q_OBJECT
public:
    // At most this long after a step its file is being written.
    static constexpr std::chrono::milliseconds kWriteDelay{300};

    // `snapshot` copies what a save would store and the project file's name; `showRecovered`
    // puts a recovered document in the window's place, unsaved.
    RecoveryController(WindowContext context, std::function<RecoveryRecord()> snapshot,
                       std::function<void(const RecoveryRecord&)> showRecovered, QObject* parent = nullptr);
    // Keeps this window's file in `folder` from now on, written `delay` after a step. Without a
    // folder (none could be used safely) nothing is kept. Once only: a second call does nothing.
    void keepIn(std::optional<RecoveryFolder> folder, std::chrono::milliseconds delay = kWriteDelay);
    // The window closed as the user asked: the file goes, after the write under way.
    ~RecoveryController() override;

    // At start, before the first edit (afterwards it does nothing): removes the files that have
    // waited long enough, then asks about the most recent file of a window no longer running.
    // True when the user recovered it into the window; declined, it is put aside until the next
    // start.
    bool offerRecovery();
    // Nothing is unsaved (a save, New, a clean close): the file goes once the writes under way
    // are done.
    void documentSettled();

    // What the file holds when the document is unsaved now.
    RecoveryRecord currentRecord() const;
    // The window's file in the folder (its name, whether written or not); empty without a folder.
    const std::string& fileName() const { return fileName_; }
    // No write is waiting or under way.
    bool isIdle() const;

Q_SIGNALS:
    // A write or a removal of the file has finished.
    void fileUpdated();

private:
    void historyChanged();
    void writeNow();

    WindowContext c_;
    std::function<RecoveryRecord()> snapshot_;
    std::function<void(const RecoveryRecord&)> showRecovered_;
    std::shared_ptr<const RecoveryFolder> folder_;
    std::string fileName_;
    QTimer delay_;
    std::unique_ptr<RecoveryWriter> writer_;
};

} // namespace pelvoran
