/*
 * Gives file-based fuzz targets one temporary folder per process and the means to fill, count and
 * empty it. The first call that needs the folder creates it, and a static object removes it at
 * normal exit. Setup failures abort the run.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace pelvoran::fuzz {
namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& path)
{
    std::fprintf(stderr, "fuzz setup: %s %s\n", what, path.c_str());
    std::abort();
}

std::filesystem::path makeScratchFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pelvoran-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data()))
        fail("cannot make", pattern);
    return pattern;
}

struct ScratchFolder {
    std::filesystem::path path = makeScratchFolder();
    ~ScratchFolder()
    {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::filesystem::path& scratchFolder()
{
    static const ScratchFolder folder;
    return folder.path;
}

void writeBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Checked after close, because buffered bytes may fail to reach the disk only then.
    if (!out)
        fail("cannot write", path);
}

const std::string& writeProjectInput(const std::uint8_t* data, std::size_t size)
{
    // Built once, so the returned reference stays valid while each input replaces the file's
    // content.
    static const std::string input = (scratchFolder() / "input.pvd").string();
    writeBytes(input, data, size);
    return input;
}

void clearScratchFolder()
{
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder()))
        std::filesystem::remove_all(entry.path());
}

std::size_t scratchEntryCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratchFolder()))
        ++count;
    return count;
}

} // namespace pelvoran::fuzz
