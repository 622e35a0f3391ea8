// What the number boxes' edge values draw, said in their tooltips: a height of 0 or below, a
// negative margin, a frame width of 0 or below, a corner of 0 or below, a size of 0 % or below.
// Each takes the value and returns the note, empty for a value that draws as it reads.
#pragma once

#include "document/general_settings.h"

#include <QString>
#include <cstdint>

namespace pelvoran {

using DrawnAsNote = QString (*)(std::int32_t value);

QString heightDrawnAs(std::int32_t value);
// The note of one general setting's box.
DrawnAsNote drawnAsNoteOf(const GeneralSetting& setting);

} // namespace pelvoran
