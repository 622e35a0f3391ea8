// The window's status bar: the tile count, the strip's size in pixels as last rendered (at the
// anti-aliasing it was rendered with) and how many rows are selected; and short notes of the
// commands (a paste that found no tiles).
#pragma once

#include <QString>

class QLabel;
class QStatusBar;

namespace pelvoran {

class WindowStatusBar {
public:
    explicit WindowStatusBar(QStatusBar& bar);

    // The bar's fixed height below the client area, whatever its font.
    static constexpr int kHeight = 22;

    void show(int tiles, int stripWidth, int stripHeight, int selected);
    // A note that stays until the next one, or a few seconds.
    void note(const QString& text);

    QLabel* tileCountLabel = nullptr;
    QLabel* stripSizeLabel = nullptr;
    QLabel* selectionLabel = nullptr;

private:
    QStatusBar& bar_;
};

} // namespace pelvoran
