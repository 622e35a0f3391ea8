/*
 * Scans the arguments for the help and version options, writes the matching text to standard
 * output and hands back an exit status for the caller to end with.
 */
#include "ui/program_info.h"

#include "pelvoran_version.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pelvoran {
namespace {

constexpr const char* kUsage =
    "Usage: pelvoran [FILE.pvd]\n"
    "       pelvoran -h|--help | --version\n"
    "\n"
    "Opens the window of Pelvoran SE, which composes a decorative title strip of tiles and\n"
    "exports it as BMP, PNG, JPEG or SVG. With FILE.pvd, the window opens that project file\n"
    "at start, as \"開く(&O)\" does. pelvoran-export writes the same images without a window.\n";

} // namespace

std::optional<int> answerInformationOption(int argc, char* argv[])
{
    // Starts at 1 because argv[0] is the program's name. The first match wins, so "--version -h"
    // prints the version alone; file names and other arguments are passed over.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            std::fputs(kUsage, stdout);
            return EXIT_SUCCESS;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::fputs("pelvoran " PELVORAN_VERSION "\n", stdout);
            return EXIT_SUCCESS;
        }
    }
    return std::nullopt;
}

} // namespace pelvoran
