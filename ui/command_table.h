// Every command of the window in one table: its id, its name and mnemonic, its default keys
// and where they reach, its menu and place, the button that starts it too, its handler and
// when it is enabled. The menus, the edit menu's items, the list's keys, the buttons' links
// and the key priority over the text boxes are all built from it; no other file binds a key.
// A new menu command is one row here and one handler.
#pragma once

#include <QKeyCombination>
#include <QString>
#include <array>
#include <span>

namespace pelvoran {

class MainWindow;

enum class CommandId {
    New, NewFromTemplate, Open, SaveInPlace, Save, SaveAsTemplate, Export, Exit,
    Undo, Redo, LoadTile, ReplaceTile, MoveUp, MoveDown,
    AddPhrase, InsertPhrase, CopyStyle, PasteStyle, ApplyTemplate,
    CutTiles, CopyTiles, PasteTiles, DuplicateTiles, CopyImage,
    Add, Insert, Delete, FillColor, TextColor, FrameColor, Font, BackgroundColor, Refresh,
    Zoom100, Zoom200, Zoom300, ZoomFit,
    NoAntialias, Antialias2x2, Antialias4x4, TransparentBackground,
    ListDelete, ListLoad,
    Count
};
inline constexpr int kCommandCount = static_cast<int>(CommandId::Count);

// The menus in the order of the menu bar; None for a key without an item. Image is 画像設定,
// whose own items follow its anti-aliasing menu.
enum class CommandMenu { None, File, Edit, View, Antialias, Image };
inline constexpr int kCommandMenuCount = 6;

// Where the keys work: the whole window, the text box alone, the tile list with its
// children (where a text box keeps its own copy and paste), or the list alone.
enum class KeyReach { Window, TextBox, TileList, TileListOnly };

// How a window key meets a text box's or the shape list's own use of it.
enum class KeyPriority {
    Ordinary,              // the focused control's own use wins
    OverTextBox,           // always the window's (a text box on X11 would take Ctrl+E)
    OverTextBoxWithoutUndo,  // the window's while the box has no typing to undo
    OverTextBoxWithoutRedo,  // the window's while the box has no typing to redo
    KeptByShapeList,       // the shape list keeps it (Alt+Up and Alt+Down open its list)
};

// The items that are one choice in their menu.
enum class ChoiceGroup { None, Zoom, Antialias };

// What the enabled-when column reads.
struct CommandState {
    bool rowsSelected = false;   // some rows of the list are selected
    bool tilesSelected = false;  // the list's selection holds anything
    bool canMoveUp = false;
    bool canMoveDown = false;
    bool canUndo = false;
    bool canRedo = false;
    bool styleCopied = false;
    bool stripRendered = false;
};

struct CommandRow {
    CommandId id;
    const char* objectName = nullptr;  // the item's object name
    const char* name = nullptr;        // the command's name (UTF-8); nullptr for a key without an item
    char mnemonic = '\0';              // shown as "(&M)" after the name
    bool ellipsis = false;             // "..." after the mnemonic: the command asks first
    std::array<QKeyCombination, 2> keys{};  // Qt::Key_unknown for none
    CommandMenu menu = CommandMenu::None;
    bool separatorBefore = false;
    KeyReach reach = KeyReach::Window;
    KeyPriority priority = KeyPriority::Ordinary;
    ChoiceGroup group = ChoiceGroup::None;
    bool checkable = false;            // a check item of its own, outside any group
    bool checkedAtStart = false;
    const char* button = nullptr;      // object name of the button that starts it too
    bool namesButton = false;          // the button's accessible name is the command's name
    // What the command does; the button's click runs it, and the item clicks the button.
    void (*handler)(MainWindow&) = nullptr;
    bool (*enabledWhen)(const CommandState&) = nullptr;  // nullptr: always
};

std::span<const CommandRow> commandTable();
const CommandRow& commandRow(CommandId id);

// "追加(&A)", "塗りの色(&F)...": the caption of the row's item.
QString commandCaption(const CommandRow& row);
// The same with a step named in it: "元に戻す: 追加(&U)".
QString commandCaption(const CommandRow& row, const QString& stepName);
// The command's name alone, as the undo steps and the buttons' accessible names use it.
QString commandName(CommandId id);
// The priority of a key over a text box or the shape list: of the row that binds it.
KeyPriority keyPriorityOf(QKeyCombination key);

} // namespace pelvoran
