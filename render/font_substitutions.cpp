// Windows font names that documents and defaults use, mapped to the metric-compatible fonts
// that Debian installs, for names that this machine lacks.
#include "document/cp932.h"
#include "render/raster_surface.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <span>

namespace pelvoran {
namespace {

struct Substitute {
    const char* windowsName;
    QStringList linuxNames;
};

std::span<const Substitute> substitutes()
{
    static const Substitute table[] = {
        {"ＭＳ ゴシック", {"IPAGothic", "IPAゴシック"}},
        {"MS Gothic", {"IPAGothic", "IPAゴシック"}},
        {"ＭＳ Ｐゴシック", {"IPAPGothic", "IPA Pゴシック"}},
        {"MS PGothic", {"IPAPGothic", "IPA Pゴシック"}},
        {"Arial", {"Liberation Sans"}},
    };
    return table;
}

// Each check has fontconfig resolve the name: a tenth of a millisecond or more.
void registerIfMissing(const Substitute& s)
{
    const QString name = QString::fromUtf8(s.windowsName);
    if (!QFontDatabase::hasFamily(name))
        QFont::insertSubstitutions(name, s.linuxNames);
}

} // namespace

void registerFontSubstitutions()
{
    for (const Substitute& s : substitutes())
        registerIfMissing(s);
}

void registerFontSubstitutions(const std::string& cp932Name)
{
    // Qt looks substitutions up by the lower-case name.
    const QString name = QString::fromStdString(cp932ToUtf8(cp932Name)).toLower();
    for (const Substitute& s : substitutes())
        if (name == QString::fromUtf8(s.windowsName).toLower())
            registerIfMissing(s);
}

} // namespace pelvoran
