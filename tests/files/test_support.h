// Shared helpers of the files tests: a scratch folder, whole-file reads and writes, small
// documents and synthetic images.
#pragma once

#include "commands/workspace.h"
#include "document/cp932.h"
#include "files/image_view.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Readable Qt strings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace pelvoran::test {

class ScratchDir {
public:
    ScratchDir() { EXPECT_TRUE(dir_.isValid()); }
    std::string path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }
    std::string root() const { return dir_.path().toStdString(); }
    // The names in the folder, so that a test can see that no temporary file stayed behind.
    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name); }

private:
    QTemporaryDir dir_;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::vector<std::uint8_t> toBytes(const std::string& s) { return {s.begin(), s.end()}; }

// A tile's eight values as the editor writes them, given mostly by default.
struct Tile {
    std::string text;
    std::string height = "30";
    std::string invert = "0";
    std::string textColor = "10485760";
    std::string fillColor = "16777215";
    std::string frameColor = "10485760";
    std::string shape = "0";
    std::string vAlign = "3";
};

inline void addTiles(TileDocument& document, const std::vector<Tile>& tiles)
{
    for (const Tile& t : tiles)
        document.appendTile({t.text, t.height, t.invert, t.textColor, t.fillColor, t.frameColor, t.shape, t.vAlign}, t.text);
}

// A pixel image held by the test, viewed at any depth; indexed depths take `indices`.
struct SyntheticImage {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;          // 0xFFRRGGBB
    std::vector<std::uint8_t> indices;  // one per pixel, for indexed views

    ImageView view(int depth = 32) const
    {
        ImageView v;
        v.width = width;
        v.height = height;
        v.depth = depth;
        v.pixelRow = [this](int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
        v.indexRow = [this](int y) { return indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
        return v;
    }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// Seeded random pixels, so that a failure can be repeated.
inline SyntheticImage randomImage(int width, int height, unsigned seed, int indexBits = 8)
{
    SyntheticImage image;
    image.width = width;
    image.height = height;
    std::mt19937 random(seed);
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image.pixels.resize(n);
    image.indices.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        image.pixels[i] = 0xFF000000u | (random() & 0xFFFFFFu);
        image.indices[i] = static_cast<std::uint8_t>(random() & ((1u << indexBits) - 1));
    }
    return image;
}

inline SyntheticImage filledImage(int width, int height, Pixel pixel)
{
    SyntheticImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pixel);
    image.indices.assign(image.pixels.size(), 0);
    return image;
}

// Runs `body` in a forked child and gives its exit status (or 128 + signal).
int exitStatusOfChild(const std::function<int()>& body);

struct ProcessResult {
    int exitCode = -1; // -2 when the exporter crashed
    std::string out;
    std::string err;
};

// Runs pelvoran-export without a display and, unless told, without a Qt platform in the
// environment; a run that does not finish within two minutes fails the test.
ProcessResult runExporter(const QStringList& args, const QString& platform = {});

inline QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace pelvoran::test
