// The window's undoable commands. Each keeps what one user action changed (the tiles' changed
// run, the settings boxes, the background colour and the selection before and after) and puts
// one side or the other back, with the render and repaint that the action itself did.
#pragma once

#include "document/color_value.h"
#include "document/tile_change.h"
#include "document/tile_document.h"
#include "ui/command_table.h"

#include <QString>
#include <QUndoCommand>
#include <array>
#include <functional>
#include <vector>

namespace pelvoran {

// The window's state around one action: the tiles, the four settings boxes as typed, the
// background colour and the tile list's selection. A recorded step keeps the tiles only as
// the change between its two states.
struct EditState {
    TileDocument document;
    std::array<QString, kGeneralSettingCount> settingsBoxes; // in the order of kGeneralSettings
    ColorValue backgroundColor = kWhite;
    std::vector<int> selectedRows;          // ascending
    int currentRow = -1;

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

// Which way a step's tile change is put back.
enum class StepDirection { Undo, Redo };

// Puts a state back into the window: the tiles by applying `change` (reverted for an undo) to
// the window's document, the rest from `state` (whose document is empty), and replays the
// action's drawing. It reports its own errors: an undo must not throw into the undo stack.
using RestoreEditState = std::function<void(const EditState& state, const TileChange& change, StepDirection, Replay)>;

class EditCommand final : public QUndoCommand {
public:
    // The action has already been carried out when the command is pushed, so the redo that
    // QUndoStack::push runs does nothing.
    EditCommand(const QString& name, EditState before, EditState after, Replay replay, RestoreEditState restore);

    void undo() override;
    void redo() override;

    // The bytes the step holds for its tiles.
    std::size_t heldTileBytes() const { return change_.heldBytes(); }

private:
    TileChange change_;
    EditState before_;   // without its document
    EditState after_;    // the same
    Replay replay_;
    RestoreEditState restore_;
    bool pushed_ = false;
};

// The command names the edit menu shows ("元に戻す: 追加"): a menu command's step is named as
// its row in the command table; the others here.
namespace command_name {
inline const QString add = commandName(CommandId::Add);
inline const QString insert = commandName(CommandId::Insert);
inline const QString remove = commandName(CommandId::Delete);
inline const QString replace = QStringLiteral("置き換え");
inline const QString moveUp = commandName(CommandId::MoveUp);
inline const QString moveDown = commandName(CommandId::MoveDown);
inline const QString move = QStringLiteral("移動");
inline const QString cut = QStringLiteral("切り取り");
inline const QString paste = QStringLiteral("貼り付け");
inline const QString duplicate = QStringLiteral("複製");
inline const QString background = commandName(CommandId::BackgroundColor);
inline const QString open = commandName(CommandId::Open);
inline const QString newDocument = commandName(CommandId::New);
inline const QString addPhrase = commandName(CommandId::AddPhrase);
inline const QString insertPhrase = commandName(CommandId::InsertPhrase);
inline const QString pasteStyle = commandName(CommandId::PasteStyle);
inline const QString newFromTemplate = commandName(CommandId::NewFromTemplate);
inline const QString applyTemplate = QStringLiteral("テンプレートの適用");
// A settings box's step is named by the box's label.
inline QString settingsBox(const GeneralSetting& setting) { return QString::fromUtf8(setting.caption); }
inline const QString settings = QStringLiteral("全般設定");
} // namespace command_name

} // namespace pelvoran
