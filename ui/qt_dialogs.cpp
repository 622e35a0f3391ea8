#include "ui/qt_dialogs.h"

#include "document/system_error.h"
#include "ui/qt_colour.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cmath>

namespace pelvoran {
namespace {

QString applicationTitle() { return QCoreApplication::applicationName(); }

// The chooser works in points; the tile font holds pixels at 96 dpi.
QFont qFontOfTileFont(const TileFont& font)
{
    QFont qfont(qStringOfCp932(font.name));
    const int pixels = std::max(1, std::abs(font.height == 0 ? 16 : font.height));
    qfont.setPointSizeF(pixels * 72.0 / 96.0);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeout);
    return qfont;
}

TileFont tileFontOfQFont(const QFont& qfont, const TileFont& previous)
{
    TileFont font = previous;
    const QString previousName = qStringOfCp932(previous.name);
    // A Windows name stands for its substitute here: keep it when the user kept the face.
    if (qfont.family() != previousName && !QFont::substitutes(previousName).contains(qfont.family())) {
        const std::optional<std::string> name = cp932OfQString(qfont.family());
        if (!name)
            throw SystemError("フォント名 " + qfont.family().toStdString() + " は Shift-JIS で表せないため使えません");
        font.name = *name;
    }
    const double pixels = qfont.pointSizeF() > 0 ? qfont.pointSizeF() * 96.0 / 72.0 : qfont.pixelSize();
    font.height = -std::max(1, static_cast<int>(std::lround(pixels)));
    font.bold = qfont.bold();
    font.italic = qfont.italic();
    font.underline = qfont.underline();
    font.strikeout = qfont.strikeOut();
    return font;
}

} // namespace

QString qtNameFilter(const FileFilter& filter)
{
    const QString pattern = filter.pattern == QLatin1String("*.*") ? QStringLiteral("*") : filter.pattern;
    if (filter.shown.endsWith(QLatin1Char(')')))
        return filter.shown;
    return filter.shown + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

bool QtDialogs::askYesNo(const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), question, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtDialogs::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent_);
    box.exec();
}

void QtDialogs::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, parent_);
    box.exec();
}

std::optional<ColorChoice> QtDialogs::chooseColor(const ColorChooser& chooser)
{
    // Qt's custom colours are shared by every colour dialog: give this chooser its own
    // slots for the time it is open, and put the others' back afterwards.
    std::array<QColor, 16> saved;
    for (int i = 0; i < 16; ++i) {
        saved[i] = QColorDialog::customColor(i);
        QColorDialog::setCustomColor(i, qColorOf(chooser.customColors[i]));
    }
    QColorDialog dialog(qColorOf(chooser.color), parent_);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    ColorChoice choice{colorValueOf(dialog.selectedColor()), chooser.customColors};
    for (int i = 0; i < 16; ++i) {
        choice.customColors[i] = colorValueOf(QColorDialog::customColor(i));
        QColorDialog::setCustomColor(i, saved[i]);
    }
    if (!confirmed)
        return std::nullopt;
    return choice;
}

std::optional<TileFont> QtDialogs::chooseFont(const TileFont& font)
{
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, qFontOfTileFont(font), parent_);
    if (!confirmed)
        return std::nullopt;
    return tileFontOfQFont(chosen, font);
}

std::optional<FileChoice> QtDialogs::chooseSaveFile(const FileChooser& chooser) { return chooseFile(chooser, true); }

std::optional<FileChoice> QtDialogs::chooseOpenFile(const FileChooser& chooser) { return chooseFile(chooser, false); }

std::optional<FileChoice> QtDialogs::chooseFile(const FileChooser& chooser, bool save)
{
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open chooser takes a name of a file that does not exist: opening it reports the error.
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList nameFilters;
    for (const FileFilter& filter : chooser.filters)
        nameFilters << qtNameFilter(filter);
    dialog.setNameFilters(nameFilters);
    const int index = std::clamp(chooser.filterIndex, 1, static_cast<int>(nameFilters.size()));
    dialog.selectNameFilter(nameFilters.value(index - 1));
    dialog.setDefaultSuffix(chooser.defaultExtension);
    if (!chooser.lastPath.isEmpty())
        dialog.selectFile(chooser.lastPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const int chosenIndex = static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter())) + 1;
    return FileChoice{dialog.selectedFiles().constFirst(), chosenIndex > 0 ? chosenIndex : index};
}

} // namespace pelvoran
