// Every modal interaction of the window goes through Dialogs: Qt's dialogs in the program
// (QtDialogs), a scripted double in the tests. Each chooser's lasting state lives in the window.
#pragma once

#include "document/color_value.h"
#include "document/tile_document.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace pelvoran {

// A colour chooser: its colour and its 16 custom colour slots, kept between openings.
// Empty slots are white, as a fresh chooser shows them.
struct ColorChooser {
    ColorValue color = kWhite;
    std::array<ColorValue, 16> customColors = filledWith(kWhite);

    static std::array<ColorValue, 16> filledWith(ColorValue c)
    {
        std::array<ColorValue, 16> slots{};
        slots.fill(c);
        return slots;
    }
};

struct ColorChoice {
    ColorValue color;
    std::array<ColorValue, 16> customColors;
};

// One entry of a file chooser's type list: what the list shows and the pattern it filters by.
struct FileFilter {
    QString shown;
    QString pattern;
};

// A file chooser's fixed settings and what it remembers: the full path and the 1-based filter
// entry last confirmed (empty and 1 at start-up). A cancelled chooser changes neither.
struct FileChoice;

struct FileChooser {
    QList<FileFilter> filters;
    QString defaultExtension;
    QString lastPath;
    int filterIndex = 1;

    // What the next opening starts from: the confirmed choice.
    void keep(const FileChoice& choice);
};

struct FileChoice {
    QString path;       // full path, exactly as the chooser returns it
    int filterIndex;    // 1-based entry selected when the user confirmed
};

inline void FileChooser::keep(const FileChoice& choice)
{
    lastPath = choice.path;
    filterIndex = choice.filterIndex;
}

// The answers to the unsaved-data question: the yes/no confirmation's two, and saving first.
enum class UnsavedAnswer { Yes, No, Save };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Caption "確認", buttons "はい(&Y)" (default) and "いいえ(&N)" (also Esc); true only for yes.
    virtual bool askYesNo(const QString& question) = 0;
    // The same box with a third button "保存(&S)": save, then go on. はい and いいえ keep their
    // meaning, Esc and closing the box answer no.
    virtual UnsavedAnswer askYesNoOrSave(const QString& question) = 0;
    // Caption "確認", buttons "復元(&R)" (default) and "復元しない(&N)" (also Esc); true only for
    // 復元. A stand-in that has no such box answers through askYesNo.
    virtual bool askToRecover(const QString& question) { return askYesNo(question); }
    // Caption the application title, no icon, one OK button.
    virtual void showMessage(const QString& text) = 0;
    // The error report: the text is shown as given (the full stop rule already applied).
    virtual void showError(const QString& text) = 0;

    virtual std::optional<ColorChoice> chooseColor(const ColorChooser& chooser) = 0;
    virtual std::optional<TileFont> chooseFont(const TileFont& font) = 0;
    // Asks before an existing file is overwritten; the chooser need not exist beforehand.
    virtual std::optional<FileChoice> chooseSaveFile(const FileChooser& chooser) = 0;
    // The chosen file need not exist.
    virtual std::optional<FileChoice> chooseOpenFile(const FileChooser& chooser) = 0;
};

// Shows the colour chooser and, once the user confirms, keeps its colour and custom colours.
inline std::optional<ColorChoice> chooseAndKeepColor(Dialogs& dialogs, ColorChooser& chooser)
{
    std::optional<ColorChoice> choice = dialogs.chooseColor(chooser);
    if (choice) {
        chooser.color = choice->color;
        chooser.customColors = choice->customColors;
    }
    return choice;
}

} // namespace pelvoran
