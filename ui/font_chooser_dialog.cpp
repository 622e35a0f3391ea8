/*
 * Builds the font dialog, keeps its sample in step with the controls, and turns the controls back
 * into a tile font. The constructor fills the controls from the state the font resolves to, then
 * takes their readings as the new starting state. Each later change redraws the sample through
 * chosenFont(), the same path that gives the confirmed font, so both rest on comparing state()
 * with opened_.
 */
#include "ui/font_chooser_dialog.h"

#include "commands/error_boundary.h"
#include "document/cp932.h"
#include "render/raster_surface.h"
#include "render/text/text_engine.h"
#include "ui/surface_image.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace pelvoran {
namespace {

constexpr int kSampleWidth = 360;
constexpr int kSampleHeight = 72;
// The sample's character height at most, in pixels: a larger font is shown at this size.
constexpr int kLargestSamplePixels = 56;

QCheckBox* checkBox(QWidget* parent, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    return box;
}

// The boxes one above the other in a titled group.
QGroupBox* groupOf(QWidget* parent, const QString& title, std::initializer_list<QWidget*> boxes)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    // The boxes arrive as children of the dialog; adding them to the group's layout makes them
    // children of the group.
    for (QWidget* box : boxes)
        layout->addWidget(box);
    return group;
}

// The installed families with `family` current; a family that is not installed heads the list.
QListWidget* familyListOf(QWidget* parent, const QString& family)
{
    auto* list = new QListWidget(parent);
    for (const std::string& installed : fontFamilies())
        list->addItem(QString::fromStdString(installed));
    QList<QListWidgetItem*> current = list->findItems(family, Qt::MatchExactly);
    if (current.isEmpty() && !family.isEmpty()) {
        list->insertItem(0, family);
        // Searched again so that the new first row is made current as an installed family would
        // be. An empty family name adds no row and leaves the list without a current one.
        current = list->findItems(family, Qt::MatchExactly);
    }
    if (!current.isEmpty())
        list->setCurrentItem(current.constFirst());
    return list;
}

} // namespace

FontChooserDialog::FontChooserDialog(const TileFont& font, QWidget* parent)
    : QDialog(parent), font_(font), opened_(chooserStateOf(font))
{
    setWindowTitle(QStringLiteral("フォント"));

    familyList = familyListOf(this, opened_.family);
    auto* familyLabel = new QLabel(QStringLiteral("フォント名(&F):"), this);
    familyLabel->setBuddy(familyList);

    boldBox = checkBox(this, QStringLiteral("太字(&B)"), opened_.bold);
    italicBox = checkBox(this, QStringLiteral("斜体(&I)"), opened_.italic);
    QGroupBox* styleGroup = groupOf(this, QStringLiteral("スタイル"), {boldBox, italicBox});

    sizeBox = new QDoubleSpinBox(this);
    sizeBox->setDecimals(2);
    // At 96 dots per inch a pixel is 0.75 pt, so the range runs from 0.75 to 24575.25 pt. Two
    // decimals hold every whole pixel size exactly: 13 pixels show as 9.75 pt.
    sizeBox->setRange(pointsOfPixels(1), pointsOfPixels(kLargestFontPixels));
    sizeBox->setSingleStep(1.0);
    sizeBox->setSuffix(QStringLiteral(" pt"));
    sizeBox->setValue(opened_.points);
    auto* sizeLabel = new QLabel(QStringLiteral("サイズ(&S):"), this);
    sizeLabel->setBuddy(sizeBox);

    underlineBox = checkBox(this, QStringLiteral("下線(&U)"), opened_.underline);
    strikeoutBox = checkBox(this, QStringLiteral("取り消し線(&K)"), opened_.strikeout);
    QGroupBox* effectsGroup = groupOf(this, QStringLiteral("文字飾り"), {underlineBox, strikeoutBox});

    sample = new QLabel(this);
    sample->setFixedSize(kSampleWidth, kSampleHeight);
    sample->setFrameShape(QFrame::StyledPanel);
    auto* sampleGroup = new QGroupBox(QStringLiteral("サンプル"), this);
    auto* sampleLayout = new QVBoxLayout(sampleGroup);
    sampleLayout->addWidget(sample);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(familyLabel, 0, 0);
    // The list spans rows 1 to 4, beside the style group, the size label, the size box and the
    // effects group.
    layout->addWidget(familyList, 1, 0, 4, 1);
    layout->addWidget(styleGroup, 1, 1);
    layout->addWidget(sizeLabel, 2, 1);
    layout->addWidget(sizeBox, 3, 1);
    layout->addWidget(effectsGroup, 4, 1);
    layout->addWidget(sampleGroup, 5, 0, 1, 2);
    layout->addWidget(buttons, 6, 0, 1, 2);

    // Connected only now that every control exists and is filled: drawSample reads all of them
    // through state(), and an earlier signal would find some pointers still null. The first sample
    // therefore needs its own call at the end.
    connect(familyList, &QListWidget::currentRowChanged, this, &FontChooserDialog::drawSample);
    connect(sizeBox, &QDoubleSpinBox::valueChanged, this, &FontChooserDialog::drawSample);
    for (QCheckBox* box : {boldBox, italicBox, underlineBox, strikeoutBox})
        connect(box, &QCheckBox::toggled, this, &FontChooserDialog::drawSample);

    if (QListWidgetItem* item = familyList->currentItem())
        familyList->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    familyList->setFocus();
    // What the controls show on opening is what "unchanged" means.
    opened_ = state();
    drawSample();
}

FontChooserState FontChooserDialog::state() const
{
    FontChooserState s;
    // With no current row the family counts as unchanged. The constructor's own call relies on
    // this too, as opened_ already holds the font's resolved state by then.
    s.family = familyList->currentItem() ? familyList->currentItem()->text() : opened_.family;
    s.points = sizeBox->value();
    s.bold = boldBox->isChecked();
    s.italic = italicBox->isChecked();
    s.underline = underlineBox->isChecked();
    s.strikeout = strikeoutBox->isChecked();
    return s;
}

// font_ stays as it was passed in, so each call starts from the original font and not from an
// earlier choice; a control set back to its opening value counts as unchanged again.
TileFont FontChooserDialog::chosenFont() const { return fontOfChooser(font_, opened_, state()); }

void FontChooserDialog::drawSample()
{
    RasterSurface canvas;
    // A font the engine cannot draw, or a family CP932 cannot name, leaves the sample blank.
    const std::optional<std::string> failure = errorReportOf([this, &canvas] {
        // Called inside the error boundary because fontOfChooser throws when CP932 cannot
        // represent a newly chosen family.
        TileFont font = chosenFont();
        // The height can have either sign, and the clamp keeps it: -80 becomes -56, while 20 stays
        // 20. Only this local copy is capped, so the chosen font keeps its full size.
        font.height = std::clamp(font.height, -kLargestSamplePixels, kLargestSamplePixels);
        canvas.setSize(kSampleWidth, kSampleHeight);
        canvas.setBrushColor(kWhite);
        canvas.fillRect({0, 0, kSampleWidth, kSampleHeight});
        canvas.setFont(font);
        canvas.setFontColor(kBlack);
        static const std::string text = cp932("Aa 亜あア");
        // Centred vertically by the measured height: a text 40 pixels high starts at (72 - 40) / 2
        // = 16.
        canvas.drawText(8, (kSampleHeight - canvas.textHeight(text)) / 2, text);
    });
    sample->setPixmap(failure ? QPixmap() : QPixmap::fromImage(surfaceImage(canvas).copy()));
}

} // namespace pelvoran
