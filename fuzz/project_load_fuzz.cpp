// Project files from anywhere, read and loaded only: the fast target for the file's parsing
// (lines, comma text, settings), without a render. The system's error is an expected outcome.
// A load that succeeds has one display entry per tile text; one that is refused takes nothing;
// one that fails leaves every list empty.
#include "document/system_error.h"
#include "files/project_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kTarget = "project_load";
using pelvoran::fuzz::check;

bool allListsEmpty(const pelvoran::TileDocument& document)
{
    for (const pelvoran::StringList* list : document.attributeLists()) {
        if (!list->empty())
            return false;
    }
    return document.displayList.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelvoran;
    const std::string& input = fuzz::writeProjectInput(data, size);

    TileDocument document;
    DocumentSettings settings;
    try {
        if (loadProject(input, document, settings))
            check(document.displayList.items() == document.textList.items(), kTarget, "the display list is not the tile texts");
        else
            check(allListsEmpty(document) && settings == DocumentSettings{}, kTarget, "a refused file changed the document");
    } catch (const SystemError&) {
        check(allListsEmpty(document), kTarget, "a failed load left tiles behind");
    }
    return 0;
}
