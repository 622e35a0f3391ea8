// A plain rectangle with an outline pen and an inside brush: the sample square, the rules
// under the headings and the busy indicator's box.
#pragma once

#include "document/color_value.h"

#include <QWidget>

namespace pelvoran {

class ShapeWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ShapeWidget(QWidget* parent = nullptr);

    ColorValue brushColor() const { return brushColor_; }
    void setBrushColor(ColorValue color);
    ColorValue penColor() const { return penColor_; }
    void setPenColor(ColorValue color);
    int penWidth() const { return penWidth_; }
    void setPenWidth(int width);
    // No outline: the whole rectangle in the brush colour.
    void setPenClear(bool clear);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorValue brushColor_ = kWhite;
    ColorValue penColor_ = kBlack;
    int penWidth_ = 1;
    bool penClear_ = false;
};

} // namespace pelvoran
