// Saving a project over the file it was opened from, while a reader still holds that file open:
// the reader keeps the old bytes, the path gets the whole new file, no temporary stays, and a
// save cut short leaves the old file as it was.
#include "document/system_error.h"
#include "commands/open_project.h"
#include "files/project_file.h"
#include "expect_system_error.h"
#include "exporter_runner.h"
#include "hostile_defaults.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace pelvoran::hostile {
namespace {

using namespace pelvoran::test;


class SaveOverOpen : public testing::Test {
protected:
    void SetUp() override
    {
        Tile t = kHostileTile;
        t.text = "\"x, y\"";
        writeBytes(path, uniformProject(30, t));
        openProject(ws, path, preview, {});
        ASSERT_EQ(ws.document.tileCount(), 30);
        // The new content: one tile fewer and other settings.
        ws.deleteTile(0, preview);
        ws.settings.marginText = " 9";
    }
    Names entries() const { return dir.names(); }

    ScratchFolder dir;
    const std::string path = dir.path("strip.pvd");
    const std::string expectedCopy = dir.path("expected.pvd");
    Workspace ws;
    NoPreview preview;
};

TEST_F(SaveOverOpen, TheReaderKeepsTheOldBytesAndThePathGetsTheNew)
{
    const std::string before = readBytes(path);
    QFile reader(QString::fromStdString(path));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    ASSERT_EQ(reader.read(10).size(), 10);

    saveProject(ws.document, ws.settings, path);
    saveProject(ws.document, ws.settings, expectedCopy);
    EXPECT_EQ(reader.readAll().toStdString(), before.substr(10));
    reader.close();
    EXPECT_EQ(readBytes(path), readBytes(expectedCopy));
    EXPECT_EQ(entries(), (Names{"expected.pvd", "strip.pvd"}));

    Workspace again;
    openProject(again, path, preview, {});
    EXPECT_EQ(again.document.textList, ws.document.textList);
    EXPECT_EQ(again.document.tileCount(), 29);
    EXPECT_EQ(again.settings.marginText, "9");
}

// In a child: the file size limit makes the save fail part-way over the open file.
TEST_F(SaveOverOpen, ASaveCutShortLeavesTheOpenFileAsItWas)
{
    const std::string before = readBytes(path);
    ASSERT_GT(before.size(), 200u);
    const int status = exitStatusOfChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string message = systemErrorMessage([&] { saveProject(ws.document, ws.settings, path); });
        return message.empty() ? 2 : message == "ストリームへの書き込みエラー" ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "1: another message, 2: reported as saved, 101: another exception";
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(entries(), Names{"strip.pvd"});
}

} // namespace
} // namespace pelvoran::hostile
