// Windows font names that documents and defaults use, mapped to the metric-compatible fonts
// that Debian installs, for names that this machine lacks.
#include "render/raster_surface.h"

#include <QFont>
#include <QFontDatabase>

namespace pelvoran {

void registerFontSubstitutions()
{
    struct Substitute {
        const char* windowsName;
        QStringList linuxNames;
    };
    const Substitute substitutes[] = {
        {"ＭＳ ゴシック", {"IPAGothic", "IPAゴシック"}},
        {"MS Gothic", {"IPAGothic", "IPAゴシック"}},
        {"ＭＳ Ｐゴシック", {"IPAPGothic", "IPA Pゴシック"}},
        {"MS PGothic", {"IPAPGothic", "IPA Pゴシック"}},
        {"Arial", {"Liberation Sans"}},
    };
    for (const Substitute& s : substitutes) {
        const QString name = QString::fromUtf8(s.windowsName);
        if (!QFontDatabase::hasFamily(name))
            QFont::insertSubstitutions(name, s.linuxNames);
    }
}

} // namespace pelvoran
