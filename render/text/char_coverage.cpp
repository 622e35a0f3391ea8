/*
 * Answers whether a character is in a set of 256-bit pages; assign admits only strictly ascending
 * pages, which the binary search in covers relies on.
 */
#include "render/text/char_coverage.h"

#include <algorithm>

namespace pelvoran::text {

bool CharCoverage::assign(std::vector<Page> pages)
{
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].base % 256 != 0 || (i > 0 && pages[i].base <= pages[i - 1].base))
            return false;
    }
    pages_ = std::move(pages);
    return true;
}

bool CharCoverage::covers(char32_t c) const
{
    const std::uint32_t base = static_cast<std::uint32_t>(c) & ~std::uint32_t{255};
    const auto page = std::lower_bound(pages_.begin(), pages_.end(), base, [](const Page& p, std::uint32_t b) { return p.base < b; });
    if (page == pages_.end() || page->base != base)
        return false;
    // For U+3042 the base is 0x3000 and bit is 66: word 2, bit 2.
    const std::uint32_t bit = static_cast<std::uint32_t>(c) & 255;
    return (page->bits[bit / 32] >> (bit % 32)) & 1;
}

} // namespace pelvoran::text
