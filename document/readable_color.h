// Text colours that stay readable on whatever colours the desktop's palette gives: a designed
// colour kept where it contrasts enough with its background, and the nearest colour of the same
// hue that does where it does not. Contrast is the ratio of relative luminances that WCAG 2
// defines, from 1:1 (the same) to 21:1 (black on white).
#pragma once

#include "document/color_value.h"

namespace pelvoran {

// Enough for normal text.
inline constexpr double kReadableContrast = 4.5;

// The relative luminance of an sRGB colour, from 0 (black) to 1 (white).
double relativeLuminance(ColorValue color);
// (lighter + 0.05) / (darker + 0.05).
double contrastRatio(ColorValue a, ColorValue b);

// A heading's colour on the palette's `window` colour. The headings were designed for a light
// window: on one (a window that black text suits better than white) and wherever it reaches
// kReadableContrast, `designed` itself. On a darker window below that contrast, the colour of
// the same hue and saturation, lighter by the smallest step that reaches it.
ColorValue headingColorOn(ColorValue designed, ColorValue window);

// Black or white, whichever contrasts more with `background` (black on a tie).
ColorValue blackOrWhiteOn(ColorValue background);

} // namespace pelvoran
