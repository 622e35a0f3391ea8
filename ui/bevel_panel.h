// A panel with a lowered outer and a lowered inner bevel, one pixel each.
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
