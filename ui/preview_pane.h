// The preview pane: the bevelled panel and the preview area in it, which keep the panel's
// distance from the client area's right edge, and the busy indicator with its label.
// Owns these widgets: builds them at their places (window_layout.h), names them and tells a
// screen reader what they are. It changes nothing else; the zoom items, picking and the
// preview's painting work on previewArea() (window_preview.h, preview_picking.h).
#pragma once

class QLabel;
class QWidget;

namespace pelvoran {

class BevelPanel;
class PreviewArea;
class ShapeWidget;

class PreviewPane final {
public:
    // Builds the panel and the area on `client`, first of its controls.
    explicit PreviewPane(QWidget& client);
    // Builds the busy indicator on `client`, last of its controls, so that it stands on top.
    void addBusyIndicator(QWidget& client);
    void nameForReaders();

    BevelPanel* previewPanel() const { return panel_; }
    PreviewArea* previewArea() const { return area_; }
    ShapeWidget* busyIndicator() const { return busyIndicator_; }
    QLabel* busyLabel() const { return busyLabel_; }

private:
    BevelPanel* panel_ = nullptr;
    PreviewArea* area_ = nullptr;
    ShapeWidget* busyIndicator_ = nullptr;
    QLabel* busyLabel_ = nullptr;
};

} // namespace pelvoran
