/*
 * Gives a test a uniquely named folder that lives as long as its object, and reads, writes and
 * lists files by path. bytesWrittenOver combines them: it seeds a file, lets a callback write over
 * it and returns what is there afterwards.
 */
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <string_view>
#include <sys/stat.h>

namespace pelvoran::test {

namespace {

// Whether other users may pass through every folder on the way to `folder`.
bool othersMayEnter(const std::string& folder)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(folder, error);
    for (; !error; path = path.parent_path()) {
        struct stat status {};
        if (stat(path.c_str(), &status) != 0 || !(status.st_mode & S_IXOTH))
            return false;
        // The root is its own parent, so the walk has to end here.
        if (path == path.root_path())
            return true;
    }
    return false;
}

} // namespace

ScratchFolder::ScratchFolder()
{
    // A private $TMPDIR would keep out the other users that some tests run children as.
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp && othersMayEnter(tmp) ? tmp : "/tmp";
    // mkdtemp fills in the X's in place and creates the folder with mode 0700, hence the writable
    // string and the chmod.
    std::string pattern = base + "/pelvoran-test-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr && chmod(pattern.c_str(), 0755) == 0)
        root_ = pattern;
    EXPECT_FALSE(root_.empty()) << "no scratch folder";
}

ScratchFolder::~ScratchFolder()
{
    // FTW_DEPTH visits a folder after its contents, because remove() takes only empty folders.
    // FTW_PHYS reports links instead of following them, and FTW_MOUNT stays on one file system.
    if (!root_.empty())
        nftw(root_.c_str(), [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
             FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

Names ScratchFolder::names() const { return namesIn(root_); }

Names namesIn(const std::string& folder)
{
    Names names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..")
                names.emplace_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing flushes the buffer, so a late write error reaches the stream state before it is
    // checked.
    out.close();
    EXPECT_TRUE(out) << "cannot write " << path;
}

std::string bytesWrittenOver(const std::string& previous, const std::function<void(const std::string& path)>& write)
{
    // Destroyed after the return value has been read, so the bytes outlive the folder.
    const ScratchFolder folder;
    const std::string path = folder.path("target");
    writeBytes(path, previous);
    write(path);
    return readBytes(path);
}

} // namespace pelvoran::test
