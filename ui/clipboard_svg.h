// The SVG that "画像をコピー(&C)" puts on the clipboard: the image export's document, but as
// wide and high as the image (result pixels) with a viewBox of the work size, so that it
// pastes at the size of the clipboard's image whatever the anti-aliasing.
#pragma once

#include <QByteArray>

namespace pelvoran {

class StripRenderer;

QByteArray clipboardSvg(const StripRenderer& renderer);

} // namespace pelvoran
