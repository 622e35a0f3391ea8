// A render after an edit draws only what the edit reaches: its result, element lines and sizes
// must be those of a whole render, byte for byte, after every kind of edit, in every mode.
#include "expect_system_error.h"
#include "strip_probe.h"
#include "tile_builder.h"

#include "document/cp932.h"
#include "document/tile_change.h"
#include "document/tile_rows.h"
#include "render/strip_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

const AntialiasMode kModes[] = {AntialiasMode::None, AntialiasMode::Samples2x2, AntialiasMode::Samples4x4};

// Tiles of one height mostly, so that most edits keep the strip's height; every shape,
// position and invert value, frames often equal so that neighbours share their lines.
class RandomTiles {
    template <typename List>
    std::string pick(const List& values)
    {
        return values[rng_() % std::size(values)];
    }

public:
    explicit RandomTiles(unsigned seed) : rng_(seed) {}

    TileEntries tile()
    {
        const std::string texts[] = {"", "A", "gjpq", "Wi!", cp932("山"), cp932("花鳥"), cp932("あA漢"), "&<>", "ff"};
        const char* const heights[] = {"30", "30", "30", "30", "24", "12"};
        const char* const shapes[] = {"0", "1", "2", "3", "7"};
        const char* const positions[] = {"1", "2", "3", "x"};
        const char* const inverts[] = {"0", "0", "1"};
        const char* const frames[] = {"255", "0255", "10485760"};
        TileEntries t;
        t.values.text = pick(texts);
        t.values.height = pick(heights);
        t.values.shape = pick(shapes);
        t.values.vAlign = pick(positions);
        t.values.invert = pick(inverts);
        t.values.textColor = colour();
        t.values.fillColor = colour();
        t.values.frameColor = rng_() % 3 ? std::string(pick(frames)) : colour();
        t.displayText = t.values.text;
        return t;
    }
    // A tile that only looks different: the same text, height and shape, other colours.
    TileEntries recoloured(TileEntries t)
    {
        t.values.fillColor = colour();
        t.values.textColor = colour();
        if (rng_() % 2)
            t.values.frameColor = colour();
        return t;
    }
    int below(int n) { return n > 0 ? static_cast<int>(rng_() % static_cast<unsigned>(n)) : 0; }

private:
    std::string colour() { return std::to_string(rng_() & 0xFFFFFF); }

    std::mt19937 rng_;
};

struct Edit {
    const char* name;
    std::function<void(TileDocument&, RandomTiles&)> apply;
};

void insertOne(TileDocument& d, int at, const TileEntries& t) { insertTiles(d, at, {t}); }

const Edit kEdits[] = {
    {"add", [](TileDocument& d, RandomTiles& r) { insertOne(d, d.tileCount(), r.tile()); }},
    {"insert", [](TileDocument& d, RandomTiles& r) { insertOne(d, r.below(d.tileCount()), r.tile()); }},
    {"delete", [](TileDocument& d, RandomTiles& r) {
         if (d.tileCount() > 1)
             d.deleteTile(r.below(d.tileCount()));
     }},
    {"delete last", [](TileDocument& d, RandomTiles&) {
         if (d.tileCount() > 1)
             d.deleteTile(d.tileCount() - 1);
     }},
    {"move", [](TileDocument& d, RandomTiles& r) { d.moveTile(r.below(d.tileCount()), r.below(d.tileCount())); }},
    {"replace", [](TileDocument& d, RandomTiles& r) {
         const int i = r.below(d.tileCount());
         const TileEntries t = r.tile();
         d.replaceTile(i, t.values, t.displayText);
     }},
    {"replace, same width", [](TileDocument& d, RandomTiles& r) {
         const int i = r.below(d.tileCount());
         const TileEntries t = r.recoloured(tileAt(d, i));
         d.replaceTile(i, t.values, t.displayText);
     }},
    {"paste", [](TileDocument& d, RandomTiles& r) {
         std::vector<TileEntries> tiles;
         for (int i = r.below(4) + 1; i > 0; --i)
             tiles.push_back(r.tile());
         insertTiles(d, r.below(d.tileCount() + 1), tiles);
     }},
};

struct Renderers {
    StripRenderer changes; // renders what changed
    StripRenderer whole;   // renders every strip whole
    TileDocument document;
    DocumentSettings settings;
    AntialiasMode mode = AntialiasMode::None;
    int renders = 0;
    int partial = 0;

    // Both render; the outcomes, an error included, must be the same.
    void renderAndCompare(const std::string& what)
    {
        SCOPED_TRACE(what);
        NoPreview none;
        const RasterSurface before = changes.resultBitmap();
        whole.forgetLastRender();
        std::string wholeError, changesError;
        try {
            whole.render(document, settings, TileFont::startUp(), mode, none);
        } catch (const SystemError& e) {
            wholeError = e.what();
        }
        try {
            changes.render(document, settings, TileFont::startUp(), mode, none);
        } catch (const SystemError& e) {
            changesError = e.what();
        }
        ++renders;
        ASSERT_TRUE(whole.lastRenderWasWhole());
        EXPECT_EQ(changesError, wholeError);
        EXPECT_EQ(changes.imageWidth(), whole.imageWidth());
        EXPECT_EQ(changes.imageHeight(), whole.imageHeight());
        EXPECT_EQ(changes.svgLines(), whole.svgLines());
        ASSERT_TRUE(changes.resultBitmap().samePixels(whole.resultBitmap()))
            << firstDifference(changes.resultBitmap(), whole.resultBitmap());
        if (!changesError.empty())
            return;
        // What the window picks tiles from: every tile's drawing as a whole render has it.
        ASSERT_EQ(changes.lastDrawing().tiles.size(), whole.lastDrawing().tiles.size());
        EXPECT_TRUE(changes.wholeWorkImage().samePixels(whole.wholeWorkImage()));
        if (changes.lastRenderWasWhole())
            return;
        ++partial;
        // Outside the changed columns every pixel is the one shown before.
        const auto [first, end] = changes.lastChangedColumns();
        const RasterSurface& after = changes.resultBitmap();
        ASSERT_LE(0, first);
        ASSERT_LE(first, std::max(end, first));
        ASSERT_EQ(after.height(), before.height());
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < std::min(after.width(), before.width()); ++x) {
                if (x < first || x >= end) {
                    ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "(" << x << ", " << y << ")";
                }
            }
        }
        if (after.width() != before.width()) {
            EXPECT_EQ(end, after.width()) << "a change of width redraws to the end";
        }
    }
};

} // namespace

TEST(IncrementalRender, EveryEditGivesTheWholeRendersBytes)
{
    const char* const frameWidths[] = {"0", "1", "3", "5"};
    const char* const margins[] = {"0", "3", "6"};
    const char* const scales[] = {"100", "130"};
    int partial = 0, renders = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        for (const AntialiasMode mode : kModes) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", k " + std::to_string(supersamplingFactor(mode)));
            RandomTiles random(seed);
            Renderers r;
            r.mode = mode;
            r.settings.frameWidthText = frameWidths[random.below(4)];
            r.settings.marginText = margins[random.below(3)];
            r.settings.scalePercentText = scales[random.below(2)];
            r.settings.backgroundColor = static_cast<ColorValue>(random.below(0xFFFFFF));
            // A first tall tile keeps the strip's height through most edits.
            insertOne(r.document, 0, TileEntries{{"A", "40", "0", "0", "65280", "255", "0", "3"}, "A"});
            for (int i = 5 + random.below(6); i > 0; --i)
                insertOne(r.document, r.document.tileCount(), random.tile());
            r.renderAndCompare("first render");
            std::vector<TileChange> done;
            for (int step = 0; step < 40; ++step) {
                const Edit& edit = kEdits[random.below(static_cast<int>(std::size(kEdits)))];
                const TileDocument before = r.document;
                edit.apply(r.document, random);
                done.push_back(TileChange::between(before, r.document));
                r.renderAndCompare(std::string(edit.name) + ", step " + std::to_string(step));
                if (step % 9 == 8) {
                    // Undo the last three edits, then redo two.
                    for (int u = 0; u < 3; ++u) {
                        done[done.size() - 1 - static_cast<std::size_t>(u)].revert(r.document);
                        r.renderAndCompare("undo " + std::to_string(u));
                    }
                    for (int u = 2; u > 0; --u) {
                        done[done.size() - static_cast<std::size_t>(u) - 1].apply(r.document);
                        r.renderAndCompare("redo " + std::to_string(u));
                    }
                    done.pop_back();
                }
                if (HasFatalFailure())
                    return;
            }
            partial += r.partial;
            renders += r.renders;
        }
    }
    // Most edits keep the height: the comparison must have met many renders of changes.
    EXPECT_GT(partial, renders / 2) << partial << " of " << renders;
}

TEST(IncrementalRender, ChangesOfHeightSettingsFontAndModeRenderWhole)
{
    Renderers r;
    insertOne(r.document, 0, TileEntries{{"A", "30", "0", "0", "65280", "255", "0", "3"}, "A"});
    insertOne(r.document, 1, TileEntries{{cp932("山"), "30", "0", "0", "65280", "255", "2", "1"}, "B"});
    r.renderAndCompare("first");
    EXPECT_TRUE(r.changes.lastRenderWasWhole());

    r.renderAndCompare("unchanged");
    EXPECT_FALSE(r.changes.lastRenderWasWhole());
    EXPECT_EQ(r.changes.lastChangedColumns(), std::make_pair(0, 0));

    r.document.heightList.set(1, "45");
    r.renderAndCompare("a taller tile");
    EXPECT_TRUE(r.changes.lastRenderWasWhole());

    r.document.heightList.set(1, "30");
    r.renderAndCompare("back to the height");
    EXPECT_TRUE(r.changes.lastRenderWasWhole());

    r.settings.backgroundColor = 255;
    r.renderAndCompare("a setting");
    EXPECT_TRUE(r.changes.lastRenderWasWhole());

    r.mode = AntialiasMode::Samples2x2;
    r.renderAndCompare("the mode");
    EXPECT_TRUE(r.changes.lastRenderWasWhole());

    r.document.fillColorList.set(0, "0");
    r.renderAndCompare("a colour");
    EXPECT_FALSE(r.changes.lastRenderWasWhole());
    EXPECT_EQ(r.changes.lastChangedColumns().first, 0);

    // A negative frame width keeps an earlier pen and widens the strip: always whole.
    r.settings.frameWidthText = "-2";
    r.renderAndCompare("negative frame");
    r.document.fillColorList.set(1, "0");
    r.renderAndCompare("negative frame, a colour");
    EXPECT_TRUE(r.changes.lastRenderWasWhole());
}

TEST(IncrementalRender, AnEditThatCannotBeReadStopsAsTheWholeRenderStops)
{
    for (const AntialiasMode mode : kModes) {
        Renderers r;
        r.mode = mode;
        for (int i = 0; i < 4; ++i)
            insertOne(r.document, i, TileEntries{{"Ab", "30", "0", "0", "65280", "255", "1", "3"}, "Ab"});
        r.renderAndCompare("first");
        r.document.textColorList.set(2, "red"); // read in the drawing pass
        r.renderAndCompare("a colour that is no integer");
        r.document.textColorList.set(2, "0");
        r.renderAndCompare("mended");
        r.document.heightList.set(3, "tall"); // read in the measuring pass
        r.renderAndCompare("a height that is no integer");
        r.document.heightList.set(3, "30");
        r.renderAndCompare("mended again");
        r.document.shapeList.remove(3); // a list shorter than the display list
        r.renderAndCompare("a short list");
    }
}

TEST(IncrementalRender, AddAtTheEndRedrawsOnlyFromTheLastFrame)
{
    for (const AntialiasMode mode : kModes) {
        const int k = supersamplingFactor(mode);
        Renderers r;
        r.mode = mode;
        const TileEntries t{{"A", "30", "0", "0", "65280", "255", "0", "1"}, "A"};
        for (int i = 0; i < 30; ++i)
            insertOne(r.document, i, t);
        r.renderAndCompare("first");
        const int oldWidth = r.changes.imageWidth();
        insertOne(r.document, 30, t);
        r.renderAndCompare("add");
        ASSERT_FALSE(r.changes.lastRenderWasWhole());
        // The new cell begins on the last one's right frame line, FW = 3k work columns before
        // the old right edge, and its outline covers that line exactly: the redraw starts at
        // the block that holds that line's first column.
        const auto [first, end] = r.changes.lastChangedColumns();
        EXPECT_EQ(first, (oldWidth - 3 * k) / k);
        EXPECT_EQ(end, r.changes.resultBitmap().width());
    }
}

// The lists say from which tile on they may have changed since the last render; when they
// cannot (too many edits, another document, an earlier state assigned back), or say more than
// changed, every tile is compared and the result is still the whole render's.
TEST(IncrementalRender, WhatTheListsSayOrCannotSayGivesTheWholeRendersBytes)
{
    for (const AntialiasMode mode : kModes) {
        SCOPED_TRACE(supersamplingFactor(mode));
        RandomTiles random(11);
        Renderers r;
        r.mode = mode;
        insertOne(r.document, 0, TileEntries{{"A", "40", "0", "0", "65280", "255", "0", "3"}, "A"});
        for (int i = 0; i < 12; ++i)
            insertOne(r.document, r.document.tileCount(), random.tile());
        r.renderAndCompare("first");

        // An entry set to the text it held: nothing to draw.
        r.document.textList.set(5, r.document.textList.at(5));
        r.renderAndCompare("the same text");
        EXPECT_FALSE(r.changes.lastRenderWasWhole());
        EXPECT_EQ(r.changes.lastChangedColumns(), std::make_pair(0, 0));

        // More edits than a list remembers.
        for (int i = 1; i < 12; ++i)
            r.document.fillColorList.set(i, std::to_string(i * 1000));
        r.renderAndCompare("many edits");
        EXPECT_FALSE(r.changes.lastRenderWasWhole());

        // An equal document built anew: no list knows the last render's versions.
        TileDocument rebuilt;
        for (int i = 0; i < r.document.tileCount(); ++i)
            insertOne(rebuilt, i, tileAt(r.document, i));
        const TileDocument saved = r.document;
        r.document = rebuilt;
        r.renderAndCompare("an equal document");
        EXPECT_EQ(r.changes.lastChangedColumns(), std::make_pair(0, 0));

        // Another document of the same size, one tile different, in front of the end.
        TileDocument other = rebuilt;
        const TileEntries changed = random.recoloured(tileAt(other, 3));
        TileDocument fresh;
        for (int i = 0; i < other.tileCount(); ++i)
            insertOne(fresh, i, i == 3 ? changed : tileAt(other, i));
        r.document = fresh;
        r.renderAndCompare("another document of the same size");
        EXPECT_FALSE(r.changes.lastRenderWasWhole());

        // An earlier state assigned back, after edits made since it.
        r.document = saved;
        r.renderAndCompare("the saved state");
        insertOne(r.document, r.document.tileCount(), random.tile());
        r.renderAndCompare("add after it");
        const TileDocument beforeEdit = r.document;
        insertOne(r.document, 2, random.tile());
        r.renderAndCompare("insert");
        r.document = beforeEdit;
        r.renderAndCompare("the state before the insert, assigned back");
        EXPECT_FALSE(r.changes.lastRenderWasWhole());
        if (HasFatalFailure())
            return;
    }
}
