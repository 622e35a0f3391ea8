// Whether a family the user named is installed, and which face draws it otherwise: fontconfig
// always answers with some face, so a misspelt name would silently draw in another one.
#pragma once

#include <optional>
#include <string>

namespace pelvoran::text {

// Nothing when an installed outline face has `utf8Family` among its family names (case and
// blanks aside) or the family is a Windows name whose stand-in is installed; otherwise the
// family of the face that draws it instead ("" when no outline face is installed at all).
std::optional<std::string> familyDrawnInstead(const std::string& utf8Family, bool bold, bool italic);

} // namespace pelvoran::text
