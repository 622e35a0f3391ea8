// Where the window's controls stand, in pixels of the client area (the preview area in its
// panel's). The window is built from these places; the layout test checks the built widgets.
#pragma once

#include <QRect>
#include <QSize>

namespace pelvoran::window_layout {

// The client area as designed, also its smallest size; the preview panel keeps its distance
// from the right edge when the window grows.
inline constexpr QSize clientSize{697, 479};
inline constexpr QRect previewPanel{8, 8, 682, 121};
inline constexpr QRect previewArea{2, 2, 678, 117};

// 文字一覧
inline constexpr QRect tileListHeading{8, 144, 80, 19};
inline constexpr QRect tileListRule{8, 168, 217, 3};
inline constexpr QRect tileList{8, 176, 217, 153};

// 文字設定
inline constexpr QRect styleHeading{240, 144, 80, 19};
inline constexpr QRect styleRule{240, 168, 329, 3};
inline constexpr QRect textLabel{240, 188, 24, 12};
inline constexpr QRect textBox{280, 184, 105, 20};
inline constexpr QRect heightLabel{240, 220, 21, 12};
inline constexpr QRect heightBox{280, 216, 105, 20};
inline constexpr QRect colorLabel{240, 254, 12, 12};
inline constexpr QRect fillColorButton{280, 248, 49, 25};
inline constexpr QRect textColorButton{336, 248, 49, 25};
inline constexpr QRect frameColorButton{392, 248, 49, 25};
inline constexpr QRect shapeLabel{240, 284, 42, 12};
inline constexpr QRect shapeBox{288, 280, 105, 20};
inline constexpr QRect invertBox{240, 304, 81, 17};
inline constexpr QRect frameColorLabel{408, 184, 36, 12};
inline constexpr QRect styleSample{408, 200, 41, 41};
inline constexpr QRect vAlignLabel{488, 184, 48, 12};
inline constexpr QRect topButton{488, 200, 65, 17};
inline constexpr QRect middleButton{488, 224, 65, 17};
inline constexpr QRect bottomButton{488, 248, 65, 17};

// 文字操作
inline constexpr QRect operationsHeading{584, 144, 80, 19};
inline constexpr QRect operationsRule{584, 168, 105, 3};
inline constexpr QRect addButton{592, 176, 65, 25};
inline constexpr QRect insertButton{592, 208, 65, 25};
inline constexpr QRect deleteButton{592, 256, 65, 25};

// 全般設定
inline constexpr QRect generalHeading{8, 336, 80, 19};
inline constexpr QRect generalRule{8, 360, 681, 3};
// The settings' labels and boxes stand in their table, kGeneralSettings.
inline constexpr QRect cornerPercentUnit{288, 384, 53, 12};
inline constexpr QRect scalePercentUnit{480, 408, 53, 12};
inline constexpr QRect fontButton{16, 440, 105, 25};
inline constexpr QRect refreshButton{128, 440, 73, 25};
inline constexpr QRect backgroundColorButton{208, 440, 81, 25};

// The busy indicator, and its label on top of it.
inline constexpr QRect busyIndicator{544, 440, 145, 25};
inline constexpr QRect busyLabel{578, 444, 77, 16};

} // namespace pelvoran::window_layout
