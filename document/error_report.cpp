#include "document/error_report.h"

namespace pelvoran {

std::string errorReportText(const std::string& utf8Message)
{
    if (utf8Message.empty())
        return utf8Message;
    // The last byte of a UTF-8 sequence is >= 0x80 for every non-ASCII code point,
    // which is above "." as the code point itself is; ASCII compares directly.
    const auto last = static_cast<unsigned char>(utf8Message.back());
    if (last > '.')
        return utf8Message + ".";
    return utf8Message;
}

} // namespace pelvoran
