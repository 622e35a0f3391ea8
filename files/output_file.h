// A file that replaces its target as a whole or not at all. The bytes go to a temporary file in
// the target's folder, which is renamed over the target by commit(); an existing target keeps
// its permissions. Until then, and after any failure, the target is untouched, and the
// temporary file is removed when the object goes without a commit.
#pragma once

#include "files/byte_sink.h"

#include <QSaveFile>
#include <string>

namespace pelvoran {

class OutputFile final : public ByteSink {
public:
    // Throws SystemError "ファイル %s を作成できません" when the file cannot be created or
    // replaced (missing or read-only folder, read-only file, a folder or device in its place).
    explicit OutputFile(const std::string& utf8Path);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws SystemError "ストリームへの書き込みエラー" when not every byte is taken.
    void write(const void* data, std::size_t size) override;
    // Puts the written bytes in place of the target. Throws "ストリームへの書き込みエラー"
    // when a write failed on the way or the replacement cannot be made.
    void commit();

private:
    void cancel();

    QSaveFile file_;
    bool open_ = false;
};

} // namespace pelvoran
