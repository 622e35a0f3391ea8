// 文字設定 and 文字操作: the controls that hold the style of the next tile (its text, height,
// colours, shape, inversion and vertical position, with the colour sample) and the buttons that
// store it as a tile (追加, 挿入, 削除).
// Owns these widgets: builds them at their places (window_layout.h), names them, tells a screen
// reader what they are, and keeps the radio buttons one keyboard stop. It changes nothing
// else; the window reads the style through currentStyle(), the settings controller changes
// the colours through the choosers and showStyleColors(), and the command table links the
// buttons to their commands.
#pragma once

#include "document/current_style.h"
#include "ui/dialogs.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace pelvoran {

class ShapeWidget;

class TileEditorPanel final {
public:
    // Builds the style controls on `client`, after the controls already there.
    explicit TileEditorPanel(QWidget& client);
    // Builds the operations' heading and buttons on `client`.
    void addOperations(QWidget& client);
    void nameForReaders();

    // The pending style as the controls hold it; nothing when the text box holds a character
    // that CP932 cannot represent.
    std::optional<CurrentStyle> currentStyle() const;
    // A tile's style, its text aside, into the controls.
    void showTileStyle(const CurrentStyle& style);

    // The style colours' choosers (ColorDialog1 to 3), whose colours the controls show.
    ColorChooser fillColorChooser, textColorChooser{kStartTextColor}, frameColorChooser{kStartTextColor};
    // The text box's text and fill colours and the sample's frame and fill colours, as the
    // choosers hold them, and their descriptions for a screen reader.
    void showStyleColors();
    void describeStyleColors();

    QLabel* styleHeading() const { return styleHeading_; }
    ShapeWidget* styleRule() const { return styleRule_; }
    QLabel* textLabel() const { return textLabel_; }
    QLineEdit* textBox() const { return textBox_; }
    QLabel* heightLabel() const { return heightLabel_; }
    QLineEdit* heightBox() const { return heightBox_; }
    QLabel* colorLabel() const { return colorLabel_; }
    QPushButton* fillColorButton() const { return fillColorButton_; }
    QPushButton* textColorButton() const { return textColorButton_; }
    QPushButton* frameColorButton() const { return frameColorButton_; }
    QLabel* shapeLabel() const { return shapeLabel_; }
    QComboBox* shapeBox() const { return shapeBox_; }
    QCheckBox* invertBox() const { return invertBox_; }
    QLabel* frameColorLabel() const { return frameColorLabel_; }
    ShapeWidget* styleSample() const { return styleSample_; }
    QLabel* vAlignLabel() const { return vAlignLabel_; }
    QRadioButton* topButton() const { return topButton_; }
    QRadioButton* middleButton() const { return middleButton_; }
    QRadioButton* bottomButton() const { return bottomButton_; }
    QLabel* operationsHeading() const { return operationsHeading_; }
    ShapeWidget* operationsRule() const { return operationsRule_; }
    QPushButton* addButton() const { return addButton_; }
    QPushButton* insertButton() const { return insertButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }

private:
    QLabel* styleHeading_ = nullptr;
    ShapeWidget* styleRule_ = nullptr;
    QLabel* textLabel_ = nullptr;
    QLineEdit* textBox_ = nullptr;
    QLabel* heightLabel_ = nullptr;
    QLineEdit* heightBox_ = nullptr;
    QLabel* colorLabel_ = nullptr;
    QPushButton* fillColorButton_ = nullptr;
    QPushButton* textColorButton_ = nullptr;
    QPushButton* frameColorButton_ = nullptr;
    QLabel* shapeLabel_ = nullptr;
    QComboBox* shapeBox_ = nullptr;
    QCheckBox* invertBox_ = nullptr;
    QLabel* frameColorLabel_ = nullptr;
    ShapeWidget* styleSample_ = nullptr;
    QLabel* vAlignLabel_ = nullptr;
    QRadioButton* topButton_ = nullptr;
    QRadioButton* middleButton_ = nullptr;
    QRadioButton* bottomButton_ = nullptr;
    QLabel* operationsHeading_ = nullptr;
    ShapeWidget* operationsRule_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* insertButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};

} // namespace pelvoran
