// Writes the shipped templates, each a project file saved as the program saves it, into the
// folder given: make_templates OUTDIR. The committed files in this folder are its output; the
// test shipped_templates_test makes them again and compares the bytes.
#include "document/cp932.h"
#include "document/tile_document.h"
#include "document/tile_shape.h"
#include "files/project_file_save.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace pelvoran;

constexpr ColorValue rgb(int red, int green, int blue) { return static_cast<ColorValue>(red | green << 8 | blue << 16); }

// One tile's look; its text is the next character of the template's sample text.
struct Look {
    int height = 28;
    bool inverted = false;
    ColorValue text = 0, fill = 0, frame = 0;
    TileShape shape = TileShape::Rectangle;
    int vAlign = 3; // 1 top, 2 centre, 3 bottom
};

struct Template {
    const char* name;   // UTF-8, the file's name without .pvd
    const char* sample; // UTF-8, one tile per character
    const char* margin;
    const char* frameWidth;
    const char* cornerPercent;
    ColorValue background;
    std::vector<Look> looks; // tile i takes looks[i mod n]
};

const ColorValue kWhiteColour = rgb(255, 255, 255);

std::vector<Template> shippedTemplates()
{
    const ColorValue navy = rgb(24, 44, 112), red = rgb(214, 40, 57), blue = rgb(30, 64, 150);
    const ColorValue teal = rgb(0, 122, 122), gold = rgb(206, 152, 30), night = rgb(22, 26, 64);
    return {
        {"縁取り", "縁取り", "6", "4", "25", kWhiteColour, {{30, false, navy, kWhiteColour, navy}}},
        {"丸文字", "丸文字", "8", "3", "25", kWhiteColour,
         {{28, false, rgb(150, 40, 80), rgb(255, 205, 220), rgb(235, 120, 160), TileShape::Circle},
          {28, false, rgb(140, 90, 0), rgb(255, 236, 160), rgb(235, 180, 40), TileShape::Circle},
          {28, false, rgb(20, 80, 150), rgb(195, 228, 255), rgb(90, 160, 230), TileShape::Circle}}},
        {"反転", "反転", "6", "3", "25", kWhiteColour, {{30, true, rgb(0, 0, 0), kWhiteColour, rgb(32, 32, 32)}}},
        {"角丸", "角丸", "8", "3", "45", kWhiteColour,
         {{28, false, kWhiteColour, rgb(62, 168, 92), rgb(30, 110, 60), TileShape::RoundedRectangle}}},
        {"楕円", "楕円", "10", "2", "25", kWhiteColour,
         {{28, false, kWhiteColour, rgb(255, 146, 40), rgb(205, 92, 0), TileShape::Ellipse}}},
        {"段違い", "段違いで", "6", "3", "25", kWhiteColour,
         {{22, false, teal, kWhiteColour, teal, TileShape::Rectangle, 1},
          {30, true, rgb(0, 0, 0), kWhiteColour, teal, TileShape::Rectangle, 3},
          {22, false, teal, kWhiteColour, teal, TileShape::Rectangle, 3},
          {30, true, rgb(0, 0, 0), kWhiteColour, teal, TileShape::Rectangle, 1}}},
        {"二色交互", "二色交互", "6", "2", "25", kWhiteColour,
         {{28, true, rgb(0, 0, 0), kWhiteColour, red}, {28, true, rgb(0, 0, 0), kWhiteColour, blue}}},
        {"太枠", "太枠", "8", "8", "25", kWhiteColour, {{30, false, rgb(120, 80, 10), rgb(255, 250, 232), gold}}},
        // The tiles are filled with the background colour: a transparent export keeps them.
        {"夜空", "夜空", "8", "3", "25", night,
         {{28, false, rgb(255, 214, 90), night, gold, TileShape::Circle, 2}}},
    };
}

std::string cp932(const std::string& utf8)
{
    const auto text = utf8ToCp932(utf8);
    if (!text)
        throw std::runtime_error("not CP932: " + utf8);
    return *text;
}

// The sample's characters, one tile each (every character here is one CP932 character).
std::vector<std::string> charactersOf(const std::string& utf8)
{
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        characters.push_back(utf8.substr(at, length));
        at += length;
    }
    return characters;
}

void save(const Template& t, const std::string& folder)
{
    TileDocument document;
    const std::vector<std::string> characters = charactersOf(t.sample);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Look& look = t.looks[i % t.looks.size()];
        const std::string text = cp932(characters[i]);
        const TileValues values{text,
                                std::to_string(look.height),
                                look.inverted ? "1" : "0",
                                std::to_string(look.text),
                                std::to_string(look.fill),
                                std::to_string(look.frame),
                                std::to_string(static_cast<int>(look.shape)),
                                std::to_string(look.vAlign)};
        document.appendTile(values, text);
    }
    DocumentSettings settings;
    settings.marginText = t.margin;
    settings.frameWidthText = t.frameWidth;
    settings.cornerPercentText = t.cornerPercent;
    settings.backgroundColor = t.background;
    saveProject(document, settings, folder + "/" + t.name + ".pvd");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_templates OUTDIR\n", stderr);
        return 2;
    }
    try {
        for (const Template& t : shippedTemplates())
            save(t, argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_templates: %s\n", e.what());
        return 1;
    }
    return 0;
}
