// Saving a project over the file it was opened from, while a reader still holds that file open:
// the reader keeps the old bytes, the path gets the whole new file, no temporary stays, and a
// save cut short leaves the old file as it was.
#include "document/system_error.h"
#include "commands/open_project.h"
#include "files/project_file.h"
#include "project_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelvoran::hostile {
namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SaveOverOpen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TileItems t;
        t.text = "\"x, y\"";
        writeFile(path, uniformProject(30, t));
        openProject(ws, path, preview, {});
        ASSERT_EQ(ws.document.tileCount(), 30);
        // The new content: one tile fewer and other settings.
        ws.deleteTile(0, preview);
        ws.settings.marginText = " 9";
    }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name); }

    QTemporaryDir dir;
    const std::string path = dir.filePath("strip.pvd").toStdString();
    const std::string expectedCopy = dir.filePath("expected.pvd").toStdString();
    Workspace ws;
    NoPreview preview;
};

TEST_F(SaveOverOpen, TheReaderKeepsTheOldBytesAndThePathGetsTheNew)
{
    const std::string before = readFile(path);
    QFile reader(QString::fromStdString(path));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    ASSERT_EQ(reader.read(10).size(), 10);

    saveProject(ws.document, ws.settings, path);
    saveProject(ws.document, ws.settings, expectedCopy);
    EXPECT_EQ(reader.readAll().toStdString(), before.substr(10));
    reader.close();
    EXPECT_EQ(readFile(path), readFile(expectedCopy));
    EXPECT_EQ(entries(), (QStringList{"expected.pvd", "strip.pvd"}));

    Workspace again;
    openProject(again, path, preview, {});
    EXPECT_EQ(again.document.textList, ws.document.textList);
    EXPECT_EQ(again.document.tileCount(), 29);
    EXPECT_EQ(again.settings.marginText, "9");
}

// In a child: the file size limit makes the save fail part-way over the open file.
TEST_F(SaveOverOpen, ASaveCutShortLeavesTheOpenFileAsItWas)
{
    const std::string before = readFile(path);
    ASSERT_GT(before.size(), 200u);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        int status = 3;
        try {
            saveProject(ws.document, ws.settings, path);
            status = 2;
        } catch (const SystemError& e) {
            status = std::string(e.what()) == "ストリームへの書き込みエラー" ? 0 : 1;
        } catch (...) {
        }
        _exit(status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another message, 2: reported as saved, 3: another exception";
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(entries(), QStringList{"strip.pvd"});
}

} // namespace
} // namespace pelvoran::hostile
