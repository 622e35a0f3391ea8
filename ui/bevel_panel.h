// A panel with a lowered outer and a lowered inner bevel, one pixel each. While a widget it
// holds has the focus, both bevels take the palette's highlight colour: the focus shows around
// that widget, never over what it draws.
#pragma once

#include <QWidget>

namespace pelvoran {

class BevelPanel final : public QWidget {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pelvoran
