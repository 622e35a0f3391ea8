// 全般設定: the heading and its rule, each general setting's label and box (kGeneralSettings),
// the two percent units, and the font, refresh and background colour buttons.
// Owns these widgets: builds them at their places (window_layout.h, kGeneralSettings), gives
// them the document's names and what a screen reader says of them. It changes nothing else:
// the window reads and writes the boxes through boxes() and the background colour's chooser, and the command table links the
// buttons to their commands.
#pragma once

#include "document/general_settings.h"
#include "ui/dialogs.h"

#include <array>
#include <cstddef>

class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace pelvoran {

class ShapeWidget;

class GeneralSettingsPanel final {
public:
    // Builds the controls on `client`, after the controls already there.
    explicit GeneralSettingsPanel(QWidget& client);

    // The boxes, in the order of kGeneralSettings.
    const std::array<QLineEdit*, kGeneralSettingCount>& boxes() const { return boxes_; }
    QLineEdit* marginBox() const { return boxes_[0]; }
    QLineEdit* frameWidthBox() const { return boxes_[1]; }
    QLineEdit* cornerPercentBox() const { return boxes_[2]; }
    QLineEdit* scalePercentBox() const { return boxes_[3]; }
    QLabel* marginLabel() const { return labels_[0]; }
    QLabel* frameWidthLabel() const { return labels_[1]; }
    QLabel* cornerPercentLabel() const { return labels_[2]; }
    QLabel* scalePercentLabel() const { return labels_[3]; }
    QLabel* cornerPercentUnit() const { return cornerPercentUnit_; }
    QLabel* scalePercentUnit() const { return scalePercentUnit_; }
    QLabel* generalHeading() const { return heading_; }
    ShapeWidget* generalRule() const { return rule_; }
    QPushButton* fontButton() const { return fontButton_; }
    QPushButton* refreshButton() const { return refreshButton_; }
    QPushButton* backgroundColorButton() const { return backgroundColorButton_; }

    // Each box's label and spoken name; the rule is decoration.
    void nameForReaders();
    // The buttons' descriptions: the font's name and the background colour as spoken.
    void describe(const QString& fontName, const QString& backgroundColor);

    // The background colour's chooser (ColorDialog4), which holds the colour the strip is
    // drawn on until the next command takes it into the settings.
    ColorChooser backgroundColorChooser;

private:
    QLabel* heading_ = nullptr;
    ShapeWidget* rule_ = nullptr;
    std::array<QLabel*, kGeneralSettingCount> labels_{};
    std::array<QLineEdit*, kGeneralSettingCount> boxes_{};
    QLabel* cornerPercentUnit_ = nullptr;
    QLabel* scalePercentUnit_ = nullptr;
    QPushButton* fontButton_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QPushButton* backgroundColorButton_ = nullptr;
};

} // namespace pelvoran
