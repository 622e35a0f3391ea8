/*
 * Puts the same tiles into one QMimeData in two formats, and on reading tries the program's own
 * format before plain text.
 */
#include "ui/tile_clipboard.h"

#include "files/tile_text.h"
#include "ui/qt_color.h"

#include <QMimeData>

namespace pelvoran {

std::unique_ptr<QMimeData> tileMimeData(const std::vector<TileEntries>& tiles)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(kTileMimeType, QByteArray::fromStdString(tilesAsOwnText(tiles)));
    // The plain text comes as CP932 and must become a QString for other programs to read it.
    data->setText(qStringOfCp932(tilesAsPlainText(tiles)));
    return data;
}

std::optional<std::vector<TileEntries>> tilesOfMimeData(const QMimeData& data)
{
    if (data.hasFormat(kTileMimeType)) {
        const QByteArray own = data.data(kTileMimeType);
        // The view points into `own`, which must stay alive during the call. Data that does not
        // parse falls through to the plain text.
        if (std::optional<std::vector<TileEntries>> tiles = tilesOfOwnText(std::string_view(own.constData(), own.size())))
            return tiles;
    }
    if (!data.hasText())
        return std::nullopt;
    // Text that CP932 cannot hold is no tile a project file could keep.
    const std::optional<std::string> text = cp932OfQString(data.text());
    if (!text)
        return std::nullopt;
    return tilesOfPlainText(*text);
}

} // namespace pelvoran
