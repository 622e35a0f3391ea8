/*
 * Measures contrast from linearised sRGB channels and lightens a heading colour until it reads
 * well on a dark window. headingColorOn takes the designed colour apart into HSL, raises the
 * lightness alone and turns each candidate back into 8-bit channels. Contrast is therefore tested
 * on the very colour that is returned, after rounding.
 */
#include "document/readable_color.h"

#include <algorithm>
#include <cmath>

namespace pelvoran {
namespace {

double linearOf(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Hsl {
    double hue = 0;        // 0 to 6, in sixths of the circle
    double saturation = 0; // 0 to 1
    double lightness = 0;  // 0 to 1
};

Hsl hslOf(ColorValue color)
{
    const double r = redOf(color) / 255.0, g = greenOf(color) / 255.0, b = blueOf(color) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), chroma = high - low;
    Hsl hsl;
    hsl.lightness = (high + low) / 2;
    // A grey has no hue, and chroma is a divisor below. Black and white leave here too, for which
    // the saturation's own divisor would be zero.
    if (chroma == 0)
        return hsl;
    hsl.saturation = chroma / (1 - std::abs(2 * hsl.lightness - 1));
    // Adding 6 keeps the hue from going negative: red 1, green 0, blue 0.5 gives 5.5, not -0.5.
    if (high == r)
        hsl.hue = std::fmod((g - b) / chroma + 6, 6);
    else if (high == g)
        hsl.hue = (b - r) / chroma + 2;
    else
        hsl.hue = (r - g) / chroma + 4;
    return hsl;
}

ColorValue colorOfHsl(const Hsl& hsl)
{
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hsl.hue) % 6) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
    }
    // Lifts all three channels to the wanted lightness: hue 0, saturation 1, lightness 0.75 give
    // chroma 0.5 and m 0.5, so 255, 128, 128.
    const double m = hsl.lightness - chroma / 2;
    auto channel = [m](double c) { return static_cast<int>(std::lround(std::clamp(c + m, 0.0, 1.0) * 255)); };
    return colorOf(channel(r), channel(g), channel(b));
}

// Lightness steps fine enough that each 8-bit colour on the way is met.
constexpr int kSteps = 1024;

} // namespace

double relativeLuminance(ColorValue color)
{
    return 0.2126 * linearOf(redOf(color)) + 0.7152 * linearOf(greenOf(color)) + 0.0722 * linearOf(blueOf(color));
}

double contrastRatio(ColorValue a, ColorValue b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ColorValue headingColorOn(ColorValue designed, ColorValue window)
{
    if (blackOrWhiteOn(window) == kBlack || contrastRatio(designed, window) >= kReadableContrast)
        return designed;
    // White itself reaches it on any window that suits white text better than black.
    Hsl hsl = hslOf(designed);
    const double start = hsl.lightness;
    for (int step = 1; step < kSteps; ++step) {
        hsl.lightness = start + (1.0 - start) * step / kSteps;
        const ColorValue candidate = colorOfHsl(hsl);
        if (contrastRatio(candidate, window) >= kReadableContrast)
            return candidate;
    }
    // Such a window has a luminance below about 0.179, where white's contrast is above 1.05 /
    // 0.229, about 4.58.
    return kWhite;
}

ColorValue blackOrWhiteOn(ColorValue background)
{
    return contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
}

} // namespace pelvoran
