#include "render/text/installed_family.h"

#include "render/text/font_resolver.h"
#include "render/text/windows_font_names.h"

#include <fontconfig/fontconfig.h>

namespace pelvoran::text {
namespace {

// Fontconfig's comparison of family names: ASCII case and blanks do not count.
std::string comparable(const std::string& family)
{
    std::string text;
    for (const char c : family) {
        if (c == ' ')
            continue;
        text += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

// Asks fontconfig only when the chain's first face has another first name: the family may be
// one of a face's other names (its Japanese name, say).
bool installed(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    bool found = false;
    if (pattern && objects
        && FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()))
        && FcPatternAddBool(pattern, FC_OUTLINE, FcTrue)) {
        if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
            found = set->nfont > 0;
            FcFontSetDestroy(set);
        }
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return found;
}

} // namespace

std::optional<std::string> familyDrawnInstead(const std::string& utf8Family, bool bold, bool italic)
{
    const std::shared_ptr<const FaceChain> chain = faceChain(utf8Family, bold, italic);
    const std::string first = chain && !chain->faces.empty() ? chain->faces.front().family : "";
    const std::string wanted = windowsFamilySubstitute(utf8Family).value_or(utf8Family);
    if (!first.empty() && (comparable(first) == comparable(wanted) || comparable(first) == comparable(utf8Family)))
        return std::nullopt;
    if (installed(wanted))
        return std::nullopt;
    return first;
}

} // namespace pelvoran::text
