// The PNG encoder on small images of every surface depth, decoded again by libpng and
// compared pixel for pixel (indices and palette for an indexed image, red, green, blue else).
#include "files/png_encoder.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzzed_image.h"
#include "image_decoders.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kTarget = "png writer";
using pelvoran::fuzz::check;

// For failures that no single compared property describes; it does not return, so the code after a
// call can rely on the condition.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "png writer: %s\n", what);
    std::abort();
}

// Decodes `bytes` with the test kit's libpng reader and compares it with `view`.
void compareWithDecoded(const std::vector<std::uint8_t>& bytes, const pelvoran::ImageView& view)
{
    const pelvoran::test::DecodedImage d = pelvoran::test::decodePng(bytes);
    // The decoder's own message is printed first, and nothing of a failed decode is compared.
    if (!d.ok()) {
        std::fprintf(stderr, "%s\n", d.problem.c_str());
        fail("libpng cannot read the stream");
    }
    check(d.width == view.width, kTarget, "IHDR width");
    check(d.height == view.height, kTarget, "IHDR height");
    check(!d.pngInterlaced, kTarget, "interlaced");
    if (view.indexed()) {
        check(d.pngColorType == PNG_COLOR_TYPE_PALETTE, kTarget, "colour type of an indexed image");
        check(d.pngBitDepth == view.depth, kTarget, "bit depth of an indexed image");
        // This must come before the loop, which indexes the decoded palette by the view's count.
        check(static_cast<int>(d.palette.size()) == view.colorTableEntries(), kTarget, "PLTE length");
        for (int i = 0; i < view.colorTableEntries(); ++i)
            check(d.palette[static_cast<std::size_t>(i)] == pelvoran::pixelOf(view.colorTableEntry(i)), kTarget, "PLTE entry");
    } else {
        // Images of 16, 24 and 32 bits must all come out as RGB with 8 bits a channel and no
        // alpha.
        check(d.pngColorType == PNG_COLOR_TYPE_RGB, kTarget, "colour type of a truecolor image");
        check(d.pngBitDepth == 8, kTarget, "bit depth of a truecolor image");
    }
    // Fuzzed indices can be wider than the depth: at depth 4 an index of 0xA7 must come back as 7.
    const unsigned indexMask = view.indexed() ? (1u << view.depth) - 1 : 0;
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            if (view.indexed()) {
                // Decoded indices lie row after row without padding: at width 10, x = 3 and y = 2
                // give 23.
                const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(view.width) + static_cast<std::size_t>(x);
                check(d.indices[at] == (view.indexRow(y)[x] & indexMask), kTarget, "index differs");
            } else {
                // The top byte is masked off on both sides, as an RGB stream does not carry it.
                check((d.at(x, y) & 0xFFFFFFu) == (view.pixelRow(y)[x] & 0xFFFFFFu), kTarget, "pixel differs");
            }
        }
    }
}

} // namespace

// The encoder gets the image before it writes. The image object stays alive until the comparison
// ends, because its view reads the pixels in place.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const auto image = pelvoran::fuzz::makeFuzzedImage(provider);
    pelvoran::PngEncoder encoder;
    encoder.assignImage(image->view);
    pelvoran::MemorySink sink;
    encoder.writeTo(sink);
    compareWithDecoded(sink.bytes(), image->view);
    return 0;
}
