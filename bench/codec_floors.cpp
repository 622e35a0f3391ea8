// For bench/peers: the PNG and JPEG export of one project file's strip against the codec
// library alone doing the same work (zlib deflating the same filtered rows, libjpeg compressing
// the same pixels with the same settings), in memory and with a plain write of the stream to a
// file, timed in turn in one process. The codec's streams are checked to be our files' bytes,
// so that both sides do identical work.
//
//   codec_floors INPUT.pvd none|2x2|4x4 RUNS SCRATCHDIR
//
// Prints "name value" lines: medians in milliseconds, and the sizes of the work and result images
// (the work image as the strip's size: the render draws it in bands and never holds it whole).
#include "codec_alone.h"
#include "commands/streamed_export.h"
#include "commands/workspace.h"
#include "files/bmp_writer.h"
#include "files/byte_sink.h"
#include "files/image_view.h"
#include "files/jpeg_writer.h"
#include "files/png_encoder.h"
#include "commands/open_project.h"
#include "files/project_file.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace pelvoran;
using namespace pelvoran::bench;

namespace {

double milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t be32(const std::uint8_t* p) { return std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The concatenated data of a PNG file's IDAT chunks: its zlib stream.
Bytes idatStream(const Bytes& png)
{
    Bytes stream;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(&png[at]);
        if (std::equal(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8, "IDAT"))
            stream.insert(stream.end(), png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    return stream;
}

// zlib alone: level 7, window bits 15, memory level 8, default strategy, the rows given in one
// piece, the stream kept in memory.
Bytes deflateAlone(const Bytes& rows)
{
    z_stream s{};
    deflateInit2(&s, 7, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&s, rows.size()));
    s.next_in = const_cast<Bytef*>(rows.data());
    s.avail_in = static_cast<uInt>(rows.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// The plainest file write: create or truncate, one write, close; no sync, no replacement.
void writePlainly(const std::string& path, const Bytes& bytes)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

// Times `ours` and `floor` in turn, `runs` times each after one warm-up, and prints both medians.
void compare(const char* oursName, const std::function<void()>& ours, const char* floorName,
             const std::function<void()>& floor, int runs)
{
    ours();
    floor();
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(milliseconds(ours));
        b.push_back(milliseconds(floor));
    }
    std::printf("%s %.4f\n%s %.4f\n", oursName, median(a), floorName, median(b));
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "codec_floors: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return fail("usage: codec_floors INPUT.pvd none|2x2|4x4 RUNS SCRATCHDIR");
    const std::string mode = argv[2];
    const int runs = std::max(1, std::atoi(argv[3]));
    const std::string scratch = argv[4];

    Workspace ws;
    ws.antialias = mode == "4x4" ? AntialiasMode::Samples4x4 : mode == "2x2" ? AntialiasMode::Samples2x2 : AntialiasMode::None;
    NoPreview preview;
    try {
        openProject(ws, argv[1], preview, {});
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    const RasterSurface& result = ws.renderer.resultBitmap();
    if (result.width() == 0 || result.height() == 0)
        return fail("the strip is empty");

    const std::string pngPath = scratch + "/codec_floors.png";
    const std::string jpegPath = scratch + "/codec_floors.jpg";
    exportPng(result, pngPath);
    exportJpeg(result, jpegPath);
    const Bytes rows = filteredRows(result);
    const Bytes rgb = rgbPixels(result);
    if (deflateAlone(rows) != idatStream(readFile(pngPath)))
        return fail("zlib alone does not give the PNG file's stream");
    if (referenceJpeg(rgb, result.width(), result.height()) != readFile(jpegPath))
        return fail("libjpeg alone does not give the JPEG file");

    // The export as the user runs it, file included, and the encoder alone into memory.
    compare("png_export_ms", [&] { exportPng(result, pngPath); }, "zlib_alone_ms", [&] { deflateAlone(rows); }, runs);
    compare("png_encode_ms", [&] {
        PngEncoder encoder;
        encoder.assignImage(viewOf(result));
        MemorySink sink;
        encoder.writeTo(sink);
    }, "zlib_alone_again_ms", [&] { deflateAlone(rows); }, runs);
    compare("jpeg_export_ms", [&] { exportJpeg(result, jpegPath); }, "libjpeg_alone_ms",
            [&] { referenceJpeg(rgb, result.width(), result.height()); }, runs);
    compare("jpeg_encode_ms", [&] { encodeJpeg(viewOf(result)); }, "libjpeg_alone_again_ms",
            [&] { referenceJpeg(rgb, result.width(), result.height()); }, runs);
    // The floors again with their stream written to a file beside ours.
    const std::string plainPath = scratch + "/codec_floors.plain";
    compare("png_export_again_ms", [&] { exportPng(result, pngPath); }, "zlib_and_write_ms",
            [&] { writePlainly(plainPath, deflateAlone(rows)); }, runs);
    compare("jpeg_export_again_ms", [&] { exportJpeg(result, jpegPath); }, "libjpeg_and_write_ms",
            [&] { writePlainly(plainPath, referenceJpeg(rgb, result.width(), result.height())); }, runs);
    // The whole export as pelvoran-export does it once the file is read: the render with the
    // PNG file written beside it; against zlib alone on the rows.
    compare("whole_export_ms", [&] {
        StreamedExport streamed(pngPath, ImageFormat::Png);
        ws.renderer.setResultReader(&streamed);
        ws.render(preview);
        ws.renderer.setResultReader(nullptr);
    }, "zlib_alone_for_whole_ms", [&] { deflateAlone(rows); }, runs);
    // BMP, which needs no compression: against the JPEG export and against a plain write of
    // the same bytes.
    const std::string bmpPath = scratch + "/codec_floors.bmp";
    exportBmp(result, bmpPath);
    Bytes bmpBytes;
    {
        std::ifstream in(bmpPath, std::ios::binary);
        bmpBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    compare("bmp_export_ms", [&] { exportBmp(result, bmpPath); }, "jpeg_export_for_bmp_ms",
            [&] { exportJpeg(result, jpegPath); }, runs);
    compare("bmp_export_again_ms", [&] { exportBmp(result, bmpPath); }, "bmp_plain_write_ms",
            [&] { writePlainly(plainPath, bmpBytes); }, runs);
    std::printf("work_image_bytes %lld\nresult_image_bytes %lld\n",
                static_cast<long long>(ws.renderer.imageWidth()) * ws.renderer.imageHeight() * 4,
                static_cast<long long>(result.width()) * result.height() * 4);
    return 0;
}
