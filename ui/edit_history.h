// The undo history of the window: one command per user action, and Modified kept equal to
// "the history is not at its clean point". The settings boxes are recorded when an edit of
// theirs is finished (the box loses the focus, Return, or another command starts). Settings
// changed back to their saved values (a box typed back, the saved background colour chosen
// again) are clean: when no step since the clean point changed a tile, a step that brings the
// saved settings back moves the clean point there. A tile command stays unsaved.
#pragma once

#include "ui/undo_commands.h"

#include <QObject>
#include <QUndoStack>
#include <array>
#include <functional>

namespace pelvoran {

class EditHistory final : public QObject {
    Q_OBJECT
public:
    // `capture` reads the window's present state; `restore` puts a state back and replays its
    // drawing; `modified` is the document's flag, kept equal to !isClean().
    EditHistory(std::function<EditState()> capture, RestoreEditState restore, bool& modified,
                QObject* parent = nullptr);
    // The stack's last signals (QUndoStack::clear in its destructor) reach no one.
    ~EditHistory() override { stack_.disconnect(); }

    // The oldest steps beyond this many are dropped.
    static constexpr int kStepLimit = 1000;

    QUndoStack& stack() { return stack_; }
    const QUndoStack& stack() const { return stack_; }

    // Records one finished action that went from `before` to the present state, and returns
    // its step. Nothing is recorded (null) when nothing the project file holds has changed.
    const EditCommand* record(const QString& name, Replay replay, const EditState& before);
    // Records the settings boxes' edits since the last record as one command, named after the
    // box when one box changed.
    void recordBoxEdits();

    void undo();
    void redo();
    // After New and Open: no command to undo, and clean.
    void startFresh();
    // After a completed save.
    void markSaved();

private:
    // Makes the present step the clean point when it differs from it only in settings that
    // are back at their saved values, then sets Modified.
    void syncModified();
    bool onlySettingsChangedSinceClean() const;
    // The settings of the new clean point.
    void keepSavedSettings(const EditState& state);

    std::function<EditState()> capture_;
    RestoreEditState restore_;
    bool& modified_;
    QUndoStack stack_;
    decltype(EditState::settingsBoxes) recordedBoxes_;
    // The settings at the clean point.
    decltype(EditState::settingsBoxes) savedBoxes_;
    ColorValue savedBackground_ = kWhite;
};

} // namespace pelvoran
