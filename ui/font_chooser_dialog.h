// The font chooser: the installed families as fontconfig lists them, bold and italic (the text
// engine draws either on any face), the size in points without a limit below the engine's, and
// the effects underline and strikeout. It opens on the face the font's name resolves to.
#pragma once

#include "document/tile_document.h"
#include "ui/font_choice.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;

namespace pelvoran {

class FontChooserDialog final : public QDialog {
    Q_OBJECT
public:
    explicit FontChooserDialog(const TileFont& font, QWidget* parent = nullptr);

    // What the controls show now.
    FontChooserState state() const;
    // The font after the user confirmed the controls as they are now (see fontOfChooser).
    TileFont chosenFont() const;

    QListWidget* familyList = nullptr;
    QCheckBox* boldBox = nullptr;
    QCheckBox* italicBox = nullptr;
    QDoubleSpinBox* sizeBox = nullptr;
    QCheckBox* underlineBox = nullptr;
    QCheckBox* strikeoutBox = nullptr;
    // A sample text drawn by the core as the strip would draw it (its size capped to fit).
    QLabel* sample = nullptr;

private:
    void drawSample();

    TileFont font_;
    FontChooserState opened_;
};

} // namespace pelvoran
