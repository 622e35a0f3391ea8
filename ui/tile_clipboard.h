// Tiles on the clipboard: under the program's own type with all nine entries of each tile,
// and as plain text (one line of comma text per tile) for text editors.
#pragma once

#include "document/tile_rows.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;

namespace pelvoran {

// The program's own clipboard type.
inline const QString kTileMimeType = QStringLiteral("application/x-pelvoran-tiles");

std::unique_ptr<QMimeData> tileMimeData(const std::vector<TileEntries>& tiles);

// The tiles the data holds: the own type when it is there, else the plain text; nothing when
// neither is tiles.
std::optional<std::vector<TileEntries>> tilesOfMimeData(const QMimeData& data);

} // namespace pelvoran
