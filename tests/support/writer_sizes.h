// The image sizes that every image writer test goes through: 1 x 1, one row, one column, odd and
// even sizes that leave every row padding (BMP), partial and whole 8 x 8 and 16 x 16 blocks
// (JPEG), small and long filtered rows (PNG).
#pragma once

namespace pelvoran::test {

struct ImageSize {
    int width;
    int height;
};

inline constexpr ImageSize kWriterSizes[] = {
    {1, 1},                                             // one pixel
    {1, 5}, {1, 7}, {1, 23},                            // one column
    {5, 1}, {7, 1}, {37, 1},                            // one row
    {2, 2}, {2, 3}, {3, 2}, {3, 3}, {3, 5}, {7, 4},     // small, every row padding
    {9, 5}, {17, 3}, {17, 9}, {17, 13}, {33, 9},        // odd, past one block
    {16, 16}, {64, 48}, {64, 64},                       // whole blocks
    {301, 3}, {3, 301}, {301, 7},                       // long and tall
};

// Images without pixels: no width, no height, neither.
inline constexpr ImageSize kEmptySizes[] = {{0, 0}, {4, 0}, {0, 4}};

} // namespace pelvoran::test
