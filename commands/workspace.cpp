#include "commands/workspace.h"

namespace pelvoran {

void Workspace::RefreshPict(PreviewSteps& preview)
{
    renderer.RefreshPict(document, settings, tileFont, antialias, preview);
}

void Workspace::addTile(const CurrentStyle& style, PreviewSteps& preview)
{
    document.appendTile(style.tileValues(), style.rowText());
    RefreshPict(preview);
    preview.paintPreview();
    Modified = true;
}

void Workspace::insertTile(int selected, const CurrentStyle& style, PreviewSteps& preview)
{
    if (selected == -1)
        return;
    document.insertTile(selected, style.tileValues(), style.rowText());
    RefreshPict(preview);
    preview.paintPreview();
    Modified = true;
}

void Workspace::deleteTile(int selected, PreviewSteps& preview)
{
    if (selected == -1)
        return;
    document.deleteTile(selected);
    RefreshPict(preview);
    preview.paintPreview();
    Modified = true;
}

void Workspace::replaceTile(int selected, const CurrentStyle& style, PreviewSteps& preview)
{
    if (selected == -1)
        return;
    document.replaceTile(selected, style.tileValues(), style.rowText());
    RefreshPict(preview);
    preview.paintPreview();
    Modified = true;
}

void Workspace::moveTile(int from, int to, PreviewSteps& preview)
{
    document.moveTile(from, to);
    RefreshPict(preview);
    preview.paintPreview();
    Modified = true;
}

void Workspace::resetAsNew(PreviewSteps& preview)
{
    document.clearTiles();
    RefreshPict(preview);
    preview.paintPreview();
    settings.reset();
    Modified = false;
}

} // namespace pelvoran
