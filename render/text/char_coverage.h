// Which characters a face covers, as fontconfig's character set gives them: pages of 256 bits.
// Kept apart from fontconfig so that a face chain can also come from the face cache.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pelvoran::text {

class CharCoverage {
public:
    struct Page {
        std::uint32_t base = 0; // the first character of the page, a multiple of 256
        std::array<std::uint32_t, 8> bits{};
    };

    CharCoverage() = default;
    // Pages in ascending order of base, each base once; others are refused (false).
    bool assign(std::vector<Page> pages);

    bool covers(char32_t c) const;
    const std::vector<Page>& pages() const { return pages_; }

private:
    std::vector<Page> pages_;
};

} // namespace pelvoran::text
