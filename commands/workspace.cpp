/*
 * Applies each edit to the tile document first and then renders from it, so the renderer's output
 * follows the document. The tile commands end in showEdit, which also marks the work as modified;
 * resetAsNew calls render directly and ends unmodified.
 */
#include "commands/workspace.h"

namespace pelvoran {

void Workspace::render(PreviewSteps& preview)
{
    renderer.render(document, settings, tileFont, antialias, preview);
}

void Workspace::showEdit(PreviewSteps& preview)
{
    // The render leaves the area as a whole repaint would: background, label and result.
    render(preview);
    modified = true;
}

void Workspace::addTile(const CurrentStyle& style, PreviewSteps& preview)
{
    document.appendTile(style.tileValues(), style.rowText());
    showEdit(preview);
}

void Workspace::insertTile(int selected, const CurrentStyle& style, PreviewSteps& preview)
{
    if (selected == -1)
        return;
    document.insertTile(selected, style.tileValues(), style.rowText());
    showEdit(preview);
}

void Workspace::deleteTile(int selected, PreviewSteps& preview)
{
    if (selected == -1)
        return;
    document.deleteTile(selected);
    showEdit(preview);
}

void Workspace::replaceTile(int selected, const CurrentStyle& style, PreviewSteps& preview)
{
    if (selected == -1)
        return;
    document.replaceTile(selected, style.tileValues(), style.rowText());
    showEdit(preview);
}

// There is no check for -1 as in insertTile: both indexes reach the document as given.
void Workspace::moveTile(int from, int to, PreviewSteps& preview)
{
    document.moveTile(from, to);
    showEdit(preview);
}

void Workspace::resetAsNew(PreviewSteps& preview)
{
    document.clearTiles();
    render(preview);
    preview.paintPreview();
    // The renderer's result keeps the old settings until the next render.
    settings.reset();
    modified = false;
}

} // namespace pelvoran
