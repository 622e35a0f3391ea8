/*
 * Builds the controls that describe the next tile and translates between them and a CurrentStyle
 * in both directions. Colours travel from the choosers through showStyleColors() into the text
 * box's palette and the sample, and currentStyle() reads them back from those widgets, so a
 * changed chooser counts only after showStyleColors() has run. The constructor makes the style
 * controls and addOperations() the buttons; nameForReaders() must come after both, because it also
 * uses the operations' rule, which is null until then.
 */
#include "ui/tile_editor_panel.h"

#include "document/cp932.h"
#include "document/tile_shape.h"
#include "ui/control_makers.h"
#include "ui/qt_color.h"
#include "ui/shape_widget.h"
#include "ui/spoken_texts.h"
#include "ui/window_accessible.h"
#include "ui/window_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelvoran {

// Qt's default Tab order among these widgets is the order of their creation, so moving a line here
// also moves a keyboard stop unless the order is set elsewhere.
TileEditorPanel::TileEditorPanel(QWidget& client)
{
    namespace at = window_layout;
    QWidget* parent = &client;
    styleHeading_ = heading(parent, at::styleHeading, QStringLiteral("文字設定"), colorOf(0, 0, 128));
    styleRule_ = rule(parent, at::styleRule, colorOf(0, 0, 255));
    textLabel_ = label(parent, at::textLabel, QStringLiteral("文字"));
    textBox_ = edit(parent, at::textBox, QString(), true);
    heightLabel_ = label(parent, at::heightLabel, QStringLiteral("高さ"));
    heightBox_ = edit(parent, at::heightBox, QString::fromLatin1(kStartHeightText), false);
    colorLabel_ = label(parent, at::colorLabel, QStringLiteral("色"));
    fillColorButton_ = button(parent, at::fillColorButton, QStringLiteral("背景"));
    textColorButton_ = button(parent, at::textColorButton, QStringLiteral("文字"));
    frameColorButton_ = button(parent, at::frameColorButton, QStringLiteral("枠"));
    shapeLabel_ = label(parent, at::shapeLabel, QStringLiteral("スタイル"));
    // The parent widget owns the combo box and deletes it; the panel keeps a plain pointer, valid
    // only as long as `client` lives.
    shapeBox_ = new QComboBox(parent);
    shapeBox_->setGeometry(at::shapeBox);
    // The position in kShapeItems becomes the combo index, which currentStyle() stores as the
    // tile's shape. Reordering the table would change which shape a stored number selects.
    for (const ShapeItem& item : kShapeItems)
        shapeBox_->addItem(QString::fromUtf8(item.caption));
    shapeBox_->setCurrentIndex(0);
    invertBox_ = new QCheckBox(QStringLiteral("色の反転"), parent);
    invertBox_->setGeometry(at::invertBox);
    frameColorLabel_ = label(parent, at::frameColorLabel, QStringLiteral("枠の色"));
    styleSample_ = new ShapeWidget(parent);
    styleSample_->setGeometry(at::styleSample);
    styleSample_->setPenWidth(3);
    vAlignLabel_ = label(parent, at::vAlignLabel, QStringLiteral("垂直位置"));
    topButton_ = radio(parent, at::topButton, QStringLiteral("上"));
    middleButton_ = radio(parent, at::middleButton, QStringLiteral("中央"));
    bottomButton_ = radio(parent, at::bottomButton, QStringLiteral("下"));
    // Lower position is the starting choice. It is set before the focus policies are worked out
    // below, so this button begins as the Tab stop.
    bottomButton_->setChecked(true);

    styleHeading_->setObjectName(QStringLiteral("Label7"));
    styleRule_->setObjectName(QStringLiteral("Shape2"));
    textLabel_->setObjectName(QStringLiteral("Label1"));
    textBox_->setObjectName(QStringLiteral("Edit1"));
    heightLabel_->setObjectName(QStringLiteral("Label2"));
    heightBox_->setObjectName(QStringLiteral("Edit2"));
    colorLabel_->setObjectName(QStringLiteral("Label3"));
    fillColorButton_->setObjectName(QStringLiteral("Button2"));
    textColorButton_->setObjectName(QStringLiteral("Button3"));
    frameColorButton_->setObjectName(QStringLiteral("Button8"));
    shapeLabel_->setObjectName(QStringLiteral("Label11"));
    shapeBox_->setObjectName(QStringLiteral("ComboBox1"));
    invertBox_->setObjectName(QStringLiteral("CheckBox1"));
    frameColorLabel_->setObjectName(QStringLiteral("Label6"));
    styleSample_->setObjectName(QStringLiteral("Shape1"));
    vAlignLabel_->setObjectName(QStringLiteral("Label15"));
    topButton_->setObjectName(QStringLiteral("RadioButton1"));
    middleButton_->setObjectName(QStringLiteral("RadioButton2"));
    bottomButton_->setObjectName(QStringLiteral("RadioButton3"));

    // The radio buttons are one keyboard stop: only the chosen one takes Tab focus.
    for (QRadioButton* radio : {topButton_, middleButton_, bottomButton_}) {
        // A change of choice toggles two buttons: the one switched off drops to click focus and
        // the one switched on takes Tab focus, so the stop moves with the choice.
        QObject::connect(radio, &QRadioButton::toggled, radio, [radio](bool checked) {
            radio->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        });
        // Sets the starting state, since the button checked above changed before its signal was
        // connected.
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TileEditorPanel::addOperations(QWidget& client)
{
    namespace at = window_layout;
    QWidget* parent = &client;
    operationsHeading_ = heading(parent, at::operationsHeading, QStringLiteral("文字操作"), colorOf(128, 0, 128));
    operationsRule_ = rule(parent, at::operationsRule, colorOf(255, 0, 255));
    addButton_ = button(parent, at::addButton, QStringLiteral("追加"));
    insertButton_ = button(parent, at::insertButton, QStringLiteral("挿入"));
    deleteButton_ = button(parent, at::deleteButton, QStringLiteral("削除"));

    operationsHeading_->setObjectName(QStringLiteral("Label8"));
    operationsRule_->setObjectName(QStringLiteral("Shape3"));
    addButton_->setObjectName(QStringLiteral("Button1"));
    insertButton_->setObjectName(QStringLiteral("Button7"));
    deleteButton_->setObjectName(QStringLiteral("Button6"));
}

void TileEditorPanel::nameForReaders()
{
    // Each box after its label; the label names the box as its buddy too.
    for (const auto& [label, control] : {std::pair<QLabel*, QWidget*>{textLabel_, textBox_}, {heightLabel_, heightBox_},
                                         {shapeLabel_, shapeBox_}})
        label->setBuddy(control);
    // These names repeat the label captions as separate literals, so a changed caption has to be
    // changed here too. The sample's name has no label to match.
    textBox_->setAccessibleName(QStringLiteral("文字"));
    heightBox_->setAccessibleName(QStringLiteral("高さ"));
    shapeBox_->setAccessibleName(QStringLiteral("スタイル"));
    styleSample_->setAccessibleName(QStringLiteral("色の見本"));
    // The three buttons are one choice, under the label's text.
    groupRadioButtons({topButton_, middleButton_, bottomButton_}, vAlignLabel_->text());
    markDecorative(styleRule_);
    markDecorative(operationsRule_);
}

// Only the text can make this fail. The result is built afresh from the widgets on each call and
// changes none of them.
std::optional<CurrentStyle> TileEditorPanel::currentStyle() const
{
    const std::optional<std::string> text = cp932OfQString(textBox_->text());
    if (!text)
        return std::nullopt;
    CurrentStyle style;
    style.text = *text;
    // A height that CP932 cannot hold is no integer either: it falls back like any other.
    style.height = cp932OfQString(heightBox_->text()).value_or("?");
    style.invert = invertBox_->isChecked();
    // Text and fill come from the text box's palette, where showStyleColors() put them; the frame
    // colour, which the text box does not show, comes from the sample's pen.
    style.textColor = colorValueOf(textBox_->palette().color(QPalette::Text));
    style.fillColor = colorValueOf(textBox_->palette().color(QPalette::Base));
    style.frameColor = styleSample_->penColor();
    style.shape = shapeBox_->currentIndex();
    // Stored as 1 for top, 2 for middle and 3 for anything else, so bottom is also the result if
    // no button is checked.
    style.vAlign = topButton_->isChecked() ? 1 : middleButton_->isChecked() ? 2 : 3;
    return style;
}

// The text box's text is left as it is; a caller that wants the tile's text loaded sets it itself.
void TileEditorPanel::showTileStyle(const CurrentStyle& style)
{
    heightBox_->setText(qStringOfCp932(style.height));
    invertBox_->setChecked(style.invert);
    // The style colours live in their choosers, which the controls show.
    fillColorChooser.color = style.fillColor;
    textColorChooser.color = style.textColor;
    frameColorChooser.color = style.frameColor;
    showStyleColors();
    // An index outside the list, such as -1 or count(), leaves the present choice standing;
    // passing -1 on would empty the combo box.
    if (style.shape >= 0 && style.shape < shapeBox_->count())
        shapeBox_->setCurrentIndex(style.shape);
    // Whatever is neither Top nor Centre checks the bottom button. Checking one fires the toggled
    // handlers, so the Tab stop follows the loaded tile.
    const TilePosition position = tilePositionOf(style.vAlign);
    (position == TilePosition::Top ? topButton_ : position == TilePosition::Centre ? middleButton_ : bottomButton_)
        ->setChecked(true);
}

void TileEditorPanel::showStyleColors()
{
    // Works on a copy of the palette so that its other roles survive. setColor() without a group
    // covers the active, inactive and disabled states alike, so the colours do not change with
    // focus.
    QPalette palette = textBox_->palette();
    palette.setColor(QPalette::Base, qColorOf(fillColorChooser.color));
    palette.setColor(QPalette::Text, qColorOf(textColorChooser.color));
    textBox_->setPalette(palette);
    styleSample_->setBrushColor(fillColorChooser.color);
    styleSample_->setPenColor(frameColorChooser.color);
    // Called last so that the spoken colours stay in step with the visible ones.
    describeStyleColors();
}

void TileEditorPanel::describeStyleColors()
{
    setDescription(fillColorButton_, spokenColor(fillColorChooser.color));
    setDescription(textColorButton_, spokenColor(textColorChooser.color));
    setDescription(frameColorButton_, spokenColor(frameColorChooser.color));
    // The sample shows fill and frame but not the text colour, hence two colours here. Passing
    // both to one arg() call fills the markers in a single pass, so a percent sign in the first
    // would not be taken for a marker.
    setDescription(styleSample_, QStringLiteral("塗りの色 %1、枠の色 %2")
                                     .arg(spokenColor(fillColorChooser.color), spokenColor(frameColorChooser.color)));
}

} // namespace pelvoran
