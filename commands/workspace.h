// Everything the user edits and the renderer's output, with the commands that both the window
// and the headless exporter run. Dialog steps stay with the front ends: each command here
// starts where the user's answer is known.
#pragma once

#include "document/current_style.h"
#include "document/tile_document.h"
#include "render/preview_steps.h"
#include "render/strip_renderer.h"

#include <functional>
#include <string>

namespace pelvoran {

class Workspace {
public:
    TileDocument document;
    DocumentSettings settings;
    TileFont tileFont = TileFont::startUp();
    AntialiasMode antialias = AntialiasMode::None;
    StripRenderer renderer;
    bool modified = false; // Modified: unsaved changes
    // The window's 背景を透明にする: image exports write PNG with alpha (and refuse BMP, JPEG).
    bool transparentBackground = false;

    // Renders with the current document, settings, font and anti-aliasing.
    void render(PreviewSteps& preview);

    // Add: appends a tile from the style, renders, repaints, sets Modified.
    // The caller clears the text box first (the text is taken from `style`).
    void addTile(const CurrentStyle& style, PreviewSteps& preview);
    // Insert before `selected`; does nothing when it is -1.
    void insertTile(int selected, const CurrentStyle& style, PreviewSteps& preview);
    // Delete entry `selected`; does nothing when it is -1.
    void deleteTile(int selected, PreviewSteps& preview);
    // Replaces tile `selected` with one made from the style; does nothing when it is -1.
    void replaceTile(int selected, const CurrentStyle& style, PreviewSteps& preview);
    // Moves tile `from` to index `to` in every list.
    void moveTile(int from, int to, PreviewSteps& preview);
    // New, after the question: clears the tiles, renders and repaints with the old settings,
    // then resets the settings and clears Modified.
    void resetAsNew(PreviewSteps& preview);

    // After an edit of the tiles: renders, repaints and sets Modified.
    void showEdit(PreviewSteps& preview);
};

} // namespace pelvoran
