/*
 * Walks a short table and returns the partner of the first name equal to the whole family name, so
 * "arial" gives Liberation Sans but "Arial Black" gives nothing.
 */
#include "render/text/windows_font_names.h"

#include <fontconfig/fontconfig.h>

namespace pelvoran::text {
namespace {

struct Substitute {
    const char* windowsName;
    const char* linuxName;
};

// Full-width and ASCII spellings need a row each, as the comparison folds only case.
constexpr Substitute kSubstitutes[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},
    {"Arial", "Liberation Sans"},
};

} // namespace

std::optional<std::string> windowsFamilySubstitute(const std::string& utf8Family)
{
    const auto* name = reinterpret_cast<const FcChar8*>(utf8Family.c_str());
    for (const Substitute& s : kSubstitutes)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(s.windowsName)) == 0)
            return s.linuxName;
    return std::nullopt;
}

} // namespace pelvoran::text
