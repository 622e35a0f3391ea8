// Strips without text are shapes alone: their files keep the exact bytes the fixtures hold, in
// every anti-aliasing mode and format, whatever happens to the text engine.
#include "scratch_folder.h"

#include "commands/export_image.h"
#include "commands/open_project.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

const std::string kFixtures = std::string(PELVORAN_SOURCE_DIR) + "/tests/files/fixtures/text_free/";

} // namespace

TEST(TextFreeStrips, KeepTheirBytesInEveryModeAndFormat)
{
    struct Mode {
        const char* name;
        AntialiasMode mode;
    };
    const Mode modes[] = {{"none", AntialiasMode::None}, {"2x2", AntialiasMode::Samples2x2}, {"4x4", AntialiasMode::Samples4x4}};
    ScratchFolder dir;
    for (const char* document : {"shapes", "scaled"})
        for (const Mode& m : modes) {
            Workspace ws;
            ws.antialias = m.mode;
            NoPreview preview;
            openProject(ws, kFixtures + document + ".pvd", preview, {});
            ASSERT_GT(ws.document.tileCount(), 0);
            for (const ImageFormatInfo& f : kImageFormats) {
                const std::string name = std::string(document) + "-" + m.name + f.extension;
                SCOPED_TRACE(name);
                writeImageFile(ws.renderer, dir.path(name), f.format);
                EXPECT_TRUE(readBytes(dir.path(name)) == readBytes(kFixtures + name));
            }
        }
}
