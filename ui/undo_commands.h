// The window's undoable commands. Each keeps the state before and after one user action and
// puts one or the other back, with the render and repaint that the action itself did.
#pragma once

#include "document/color_value.h"
#include "document/tile_document.h"

#include <QString>
#include <QUndoCommand>
#include <array>
#include <functional>

namespace pelvoran {

// What an undo puts back: the tiles, the four settings boxes as typed, the background colour
// and the selected row of the tile list. String lists only, so a copy per action is cheap.
struct EditState {
    TileDocument document;
    std::array<QString, kGeneralSettingCount> settingsBoxes; // in the order of kGeneralSettings
    ColorValue backgroundColor = kWhite;
    int selectedRow = -1;

    // Equal in everything the project file holds (the selection aside).
    bool sameContentAs(const EditState& other) const
    {
        return document == other.document && settingsBoxes == other.settingsBoxes
               && backgroundColor == other.backgroundColor;
    }
};

// What an action showed once its change was made; its undo and redo show the same.
enum class Replay {
    RenderAndRepaint,   // the tile commands
    Repaint,            // the background colour
    Nothing,            // a settings box: it reaches the image at the next render
};

// Puts a state back into the window and replays the action's drawing. It reports its own
// errors: an undo must not throw into the undo stack.
using RestoreEditState = std::function<void(const EditState&, Replay)>;

class EditCommand final : public QUndoCommand {
public:
    // The action has already been carried out when the command is pushed, so the redo that
    // QUndoStack::push runs does nothing.
    EditCommand(const QString& name, EditState before, EditState after, Replay replay, RestoreEditState restore);

    void undo() override;
    void redo() override;

private:
    EditState before_;
    EditState after_;
    Replay replay_;
    RestoreEditState restore_;
    bool pushed_ = false;
};

// The command names the edit menu shows ("元に戻す: 追加").
namespace command_name {
inline const QString add = QStringLiteral("追加");
inline const QString insert = QStringLiteral("挿入");
inline const QString remove = QStringLiteral("削除");
inline const QString replace = QStringLiteral("置き換え");
inline const QString moveUp = QStringLiteral("上へ移動");
inline const QString moveDown = QStringLiteral("下へ移動");
inline const QString move = QStringLiteral("移動");
inline const QString background = QStringLiteral("背景色変更");
inline const QString open = QStringLiteral("開く");
inline const QString newDocument = QStringLiteral("新規作成");
inline const QString addPhrase = QStringLiteral("文字列を分けて追加");
inline const QString insertPhrase = QStringLiteral("文字列を分けて挿入");
inline const QString pasteStyle = QStringLiteral("書式の貼り付け");
// A settings box's step is named by the box's label.
inline QString settingsBox(const GeneralSetting& setting) { return QString::fromUtf8(setting.caption); }
inline const QString settings = QStringLiteral("全般設定");
} // namespace command_name

} // namespace pelvoran
