#include "files/output_file.h"

#include "document/system_error.h"
#include "files/file_messages.h"
#include "files/local_path.h"

#include <QFileInfo>

namespace pelvoran {

OutputFile::OutputFile(const std::string& utf8Path)
{
    const auto name = qtPathOf(utf8Path);
    if (!name || name->isEmpty())
        throw SystemError(cannotCreateMessage(utf8Path));
    // Only a regular file may be replaced: renaming over a device or a socket would remove it.
    const QFileInfo target(*name);
    if (target.exists() && !target.isFile())
        throw SystemError(cannotCreateMessage(utf8Path));
    file_.setFileName(*name);
    if (!file_.open(QIODevice::WriteOnly))
        throw SystemError(cannotCreateMessage(utf8Path));
    open_ = true;
}

OutputFile::~OutputFile() { cancel(); }

void OutputFile::cancel()
{
    if (!open_)
        return;
    open_ = false;
    // After cancelWriting() the commit fails and removes the temporary file.
    file_.cancelWriting();
    file_.commit();
}

void OutputFile::write(const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const qint64 written = file_.write(bytes, static_cast<qint64>(size));
        if (written <= 0)
            throw SystemError(streamWriteErrorMessage());
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void OutputFile::commit()
{
    // QSaveFile::commit() flushes its buffer but renames even when that write fails or stops
    // short (a full disk), so the buffer is written and checked here first.
    if (!file_.flush() || file_.error() != QFileDevice::NoError) {
        cancel();
        throw SystemError(streamWriteErrorMessage());
    }
    open_ = false;
    if (!file_.commit())
        throw SystemError(streamWriteErrorMessage());
}

} // namespace pelvoran
