#include "ui/recovery_controller.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/process_identity.h"
#include "ui/dialogs.h"
#include "ui/edit_history.h"

#include <QUndoStack>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <thread>
#include <variant>

namespace pelvoran {

// The thread that writes and removes the file. Only the latest job waits: a newer state
// replaces one not yet written.
class RecoveryWriter {
public:
    struct Remove {};
    using Job = std::variant<RecoveryRecord, Remove>;

    RecoveryWriter(std::shared_ptr<const RecoveryFolder> folder, std::string name, std::function<void()> done)
        : folder_(std::move(folder)), name_(std::move(name)), done_(std::move(done)), thread_([this] { run(); })
    {
    }

    // Runs the job waiting, if any, then ends.
    ~RecoveryWriter()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void post(Job job)
    {
        {
            const std::lock_guard lock(mutex_);
            pending_ = std::move(job);
        }
        wake_.notify_one();
    }

    bool isIdle() const
    {
        const std::lock_guard lock(mutex_);
        return !pending_ && !busy_;
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return pending_ || stopping_; });
            if (!pending_)
                return;
            Job job = std::move(*pending_);
            pending_.reset();
            busy_ = true;
            lock.unlock();
            carryOut(job);
            lock.lock();
            busy_ = false;
            if (done_)
                done_();
        }
    }

    void carryOut(const Job& job) const
    {
        if (std::holds_alternative<Remove>(job)) {
            folder_->remove(name_);
            return;
        }
        try {
            folder_->write(name_, std::get<RecoveryRecord>(job));
        } catch (const std::exception&) {
            // A full disk, a folder gone or no memory for the file's bytes: the file keeps its
            // last state, and the next step tries again. The document in the window is untouched.
        }
    }

    const std::shared_ptr<const RecoveryFolder> folder_;
    const std::string name_;
    const std::function<void()> done_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once everything above is in place
};

RecoveryController::RecoveryController(WindowContext context, std::function<RecoveryRecord()> snapshot,
                                       std::function<void(const RecoveryRecord&)> showRecovered, QObject* parent)
    : QObject(parent), c_(std::move(context)), snapshot_(std::move(snapshot)), showRecovered_(std::move(showRecovered))
{
}

void RecoveryController::keepIn(std::optional<RecoveryFolder> folder, std::chrono::milliseconds delay)
{
    if (!folder || folder_)
        return;
    folder_ = std::make_shared<const RecoveryFolder>(std::move(*folder));
    fileName_ = folder_->freshName();
    writer_ = std::make_unique<RecoveryWriter>(folder_, fileName_, [this] {
        QMetaObject::invokeMethod(this, [this] { Q_EMIT fileUpdated(); }, Qt::QueuedConnection);
    });
    delay_.setSingleShot(true);
    delay_.setInterval(delay);
    connect(&delay_, &QTimer::timeout, this, &RecoveryController::writeNow);
    connect(&c_.history.stack(), &QUndoStack::indexChanged, this, &RecoveryController::historyChanged);
    connect(&c_.history.stack(), &QUndoStack::cleanChanged, this, &RecoveryController::historyChanged);
}

RecoveryController::~RecoveryController()
{
    if (!writer_)
        return;
    writer_->post(RecoveryWriter::Remove{});
    writer_.reset();
}

void RecoveryController::documentSettled()
{
    if (writer_)
        historyChanged();
}

bool RecoveryController::isIdle() const { return !writer_ || (!delay_.isActive() && writer_->isIdle()); }

void RecoveryController::historyChanged()
{
    // The first change of a burst starts the delay; what the burst left is written, or the file
    // removed when it left nothing unsaved.
    if (!delay_.isActive())
        delay_.start();
}

void RecoveryController::writeNow()
{
    if (c_.history.stack().isClean()) {
        writer_->post(RecoveryWriter::Remove{});
        return;
    }
    try {
        writer_->post(currentRecord());
    } catch (const std::bad_alloc&) {
        // No memory for a copy of the document: the next step tries again.
    }
}

RecoveryRecord RecoveryController::currentRecord() const
{
    RecoveryRecord record = snapshot_();
    record.header.writer = currentProcess();
    return record;
}

bool RecoveryController::offerRecovery()
{
    // Once the user has edited, a recovered document would replace the edits, and the claimed
    // file this window's own.
    if (!folder_ || c_.history.stack().count() != 0)
        return false;
    folder_->sweep(std::time(nullptr));
    for (const std::string& name : folder_->filesOfEndedWindows()) {
        // Taken as this window's own file, it is offered by no other window starting now.
        if (!folder_->claim(name, fileName_))
            continue;
        const std::optional<RecoveryRecord> record = folder_->read(fileName_);
        if (!record) {
            folder_->putAside(fileName_);
            continue;
        }
        if (!c_.dialogs.askToRecover(QString::fromUtf8(messages::kRecoverQuestion))) {
            folder_->putAside(fileName_);
            return false;
        }
        showRecovered_(*record);
        return true;
    }
    return false;
}

} // namespace pelvoran
