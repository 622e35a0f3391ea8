/*
 * Describes the window's commands in one constant table and answers lookups on it. A row ties an
 * id to its caption, keys, menu, enabling condition and handler, and the handler passes the call
 * on to one of the window's controllers, so the table keeps no state of its own. Lookup by id is
 * plain indexing, which works only while the rows stand in the order of CommandId; a compile-time
 * check enforces that. Captions are put together from the row on each call, and a key's priority
 * is found by searching the rows.
 */
#include "ui/command_table.h"

#include "ui/main_window.h"
#include "ui/template_controller.h"
#include "ui/view_controller.h"

#include <algorithm>

namespace pelvoran {
namespace {

using Id = CommandId;
using Menu = CommandMenu;
// This helper and the four after it are constexpr because the table that uses them is built at
// compile time.
constexpr QKeyCombination ctrl(Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); }
// Both modifiers make one combination, distinct from Ctrl alone: Ctrl+Z is Undo while Ctrl+Shift+Z
// is Redo, and Ctrl+S and Ctrl+Shift+S belong to two different save commands.
constexpr QKeyCombination ctrlShift(Qt::Key key) { return QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, key); }
constexpr QKeyCombination alt(Qt::Key key) { return QKeyCombination(Qt::AltModifier, key); }
// Qt has separate codes for the main Return key and the keypad's Enter, so a row that wants both
// has to list both, as AddPhrase does.
constexpr QKeyCombination shift(Qt::Key key) { return QKeyCombination(Qt::ShiftModifier, key); }
// A key without modifiers is also an ordinary editing key. The rows that use this helper therefore
// limit their reach to the tile list, so that Delete and Return keep their meaning in the text
// boxes.
constexpr QKeyCombination plain(Qt::Key key) { return QKeyCombination(key); }

// A named function, because several rows share this condition, among them LoadTile, ReplaceTile,
// Insert and Delete. Conditions that a single row needs are written as lambdas in that row.
constexpr bool rowsSelected(const CommandState& s) { return s.rowsSelected; }
// Kept apart from rowsSelected because the state carries two separate flags. Cut, Copy and
// Duplicate depend on this one, while Paste has no condition since it needs no selected tile.
constexpr bool tilesSelected(const CommandState& s) { return s.tilesSelected; }

// In the order of the menus; a row's place in its menu is its place here.
constexpr CommandRow kCommands[] = {
    // ファイル(&F)
    {.id = Id::New, .objectName = "New1", .name = "新規作成", .mnemonic = 'N', .keys = {ctrl(Qt::Key_N)},
     .menu = Menu::File, .priority = KeyPriority::OverTextBox, .handler = [](MainWindow& w) { w.projectFiles().newDocument(); }},
    // A copy of a shipped or the user's template, as a new, untitled document.
    {.id = Id::NewFromTemplate, .objectName = "NewFromTemplate1", .name = "テンプレートから新規作成",
     .menu = Menu::File, .handler = [](MainWindow& w) { w.templates().newFromTemplate(); }},
    {.id = Id::Open, .objectName = "Open1", .name = "開く", .mnemonic = 'O', .keys = {ctrl(Qt::Key_O)},
     .menu = Menu::File, .priority = KeyPriority::OverTextBox, .handler = [](MainWindow& w) { w.projectFiles().openProject(); }},
    {.id = Id::SaveInPlace, .objectName = "SaveInPlace1", .name = "上書き保存", .mnemonic = 'S',
     .keys = {ctrl(Qt::Key_S)}, .menu = Menu::File, .priority = KeyPriority::OverTextBox,
     .handler = [](MainWindow& w) { w.projectFiles().saveProjectInPlace(); }},
    {.id = Id::Save, .objectName = "Save1", .name = "専用データ保存", .mnemonic = 'S', .keys = {ctrlShift(Qt::Key_S)},
     .menu = Menu::File, .handler = [](MainWindow& w) { w.projectFiles().saveProject(); }},
    {.id = Id::SaveAsTemplate, .objectName = "SaveAsTemplate1", .name = "テンプレートとして保存…",
     .menu = Menu::File, .handler = [](MainWindow& w) { w.templates().saveAsTemplate(); }},
    {.id = Id::Export, .objectName = "Save2", .name = "画像保存", .mnemonic = 'S', .keys = {ctrl(Qt::Key_E)},
     .menu = Menu::File, .priority = KeyPriority::OverTextBox, .handler = [](MainWindow& w) { w.imageExport().exportImage(); }},
    {.id = Id::Exit, .objectName = "Exit1", .name = "終了", .mnemonic = 'Q', .menu = Menu::File,
     .separatorBefore = true, .handler = [](MainWindow& w) { w.close(); }},

    // 編集(&E)
    {.id = Id::Undo, .objectName = "Undo1", .name = "元に戻す", .mnemonic = 'U', .keys = {ctrl(Qt::Key_Z)},
     .menu = Menu::Edit, .priority = KeyPriority::OverTextBoxWithoutUndo, .handler = [](MainWindow& w) { w.tileCommands().undo(); },
     .enabledWhen = [](const CommandState& s) { return s.canUndo; }},
    {.id = Id::Redo, .objectName = "Redo1", .name = "やり直し", .mnemonic = 'R',
     .keys = {ctrlShift(Qt::Key_Z), ctrl(Qt::Key_Y)}, .menu = Menu::Edit,
     .priority = KeyPriority::OverTextBoxWithoutRedo, .handler = [](MainWindow& w) { w.tileCommands().redo(); },
     .enabledWhen = [](const CommandState& s) { return s.canRedo; }},
    {.id = Id::LoadTile, .objectName = "LoadTile1", .name = "選択した文字を編集に取り込む", .mnemonic = 'L',
     .menu = Menu::Edit, .separatorBefore = true, .handler = [](MainWindow& w) { w.tileCommands().loadSelectedTile(); },
     .enabledWhen = rowsSelected},
    {.id = Id::ReplaceTile, .objectName = "ReplaceTile1", .name = "選択した文字を置き換え", .mnemonic = 'P',
     .menu = Menu::Edit, .handler = [](MainWindow& w) { w.tileCommands().replaceSelectedTile(); }, .enabledWhen = rowsSelected},
    {.id = Id::MoveUp, .objectName = "MoveUp1", .name = "上へ移動", .keys = {alt(Qt::Key_Up)}, .menu = Menu::Edit,
     .priority = KeyPriority::KeptByShapeList, .handler = [](MainWindow& w) { w.tileCommands().moveSelectedTileUp(); },
     .enabledWhen = [](const CommandState& s) { return s.canMoveUp; }},
    {.id = Id::MoveDown, .objectName = "MoveDown1", .name = "下へ移動", .keys = {alt(Qt::Key_Down)},
     .menu = Menu::Edit, .priority = KeyPriority::KeptByShapeList,
     .handler = [](MainWindow& w) { w.tileCommands().moveSelectedTileDown(); },
     .enabledWhen = [](const CommandState& s) { return s.canMoveDown; }},
    // Shift+Return in the text box, where Return alone adds the whole text as one tile.
    {.id = Id::AddPhrase, .objectName = "AddPhrase1", .name = "文字列を分けて追加",
     .keys = {shift(Qt::Key_Return), shift(Qt::Key_Enter)}, .menu = Menu::Edit, .separatorBefore = true,
     .reach = KeyReach::TextBox, .handler = [](MainWindow& w) { w.tileClipboard().addPhrase(); }},
    {.id = Id::InsertPhrase, .objectName = "InsertPhrase1", .name = "文字列を分けて挿入", .menu = Menu::Edit,
     .handler = [](MainWindow& w) { w.tileClipboard().insertPhrase(); }, .enabledWhen = rowsSelected},
    {.id = Id::CopyStyle, .objectName = "CopyStyle1", .name = "書式のコピー", .keys = {ctrlShift(Qt::Key_C)},
     .menu = Menu::Edit, .handler = [](MainWindow& w) { w.tileClipboard().copyStyle(); }, .enabledWhen = rowsSelected},
    {.id = Id::PasteStyle, .objectName = "PasteStyle1", .name = "書式の貼り付け", .keys = {ctrlShift(Qt::Key_V)},
     .menu = Menu::Edit, .handler = [](MainWindow& w) { w.tileClipboard().pasteStyle(); },
     .enabledWhen = [](const CommandState& s) { return s.styleCopied; }},
    // A template's looks cycled over the selected tiles, or all of them.
    {.id = Id::ApplyTemplate, .objectName = "ApplyTemplate1", .name = "テンプレートを適用…", .menu = Menu::Edit,
     .handler = [](MainWindow& w) { w.templates().applyTemplate(); }},
    // The tile clipboard's keys belong to the tile list (and show in the menu): in a text box
    // they stay the box's own cut, copy and paste.
    {.id = Id::CutTiles, .objectName = "CutTiles1", .name = "文字を切り取り", .mnemonic = 'T', .keys = {ctrl(Qt::Key_X)},
     .menu = Menu::Edit, .separatorBefore = true, .reach = KeyReach::TileList,
     .handler = [](MainWindow& w) { w.tileClipboard().cutTiles(); }, .enabledWhen = tilesSelected},
    {.id = Id::CopyTiles, .objectName = "CopyTiles1", .name = "文字をコピー", .mnemonic = 'Y', .keys = {ctrl(Qt::Key_C)},
     .menu = Menu::Edit, .reach = KeyReach::TileList, .handler = [](MainWindow& w) { w.tileClipboard().copyTiles(); },
     .enabledWhen = tilesSelected},
    {.id = Id::PasteTiles, .objectName = "PasteTiles1", .name = "文字を貼り付け", .mnemonic = 'V',
     .keys = {ctrl(Qt::Key_V)}, .menu = Menu::Edit, .reach = KeyReach::TileList,
     .handler = [](MainWindow& w) { w.tileClipboard().pasteTiles(); }},
    {.id = Id::DuplicateTiles, .objectName = "DuplicateTiles1", .name = "文字を複製", .mnemonic = 'D',
     .keys = {ctrl(Qt::Key_D)}, .menu = Menu::Edit, .reach = KeyReach::TileList,
     .handler = [](MainWindow& w) { w.tileClipboard().duplicateTiles(); }, .enabledWhen = tilesSelected},
    {.id = Id::CopyImage, .objectName = "CopyImage1", .name = "画像をコピー", .mnemonic = 'C', .menu = Menu::Edit,
     .separatorBefore = true,
     .handler =
         [](MainWindow& w) {
             // The plain copy comes first and the one with alpha second. In the reverse order the
             // plain copy would be the last to be made.
             w.imageExport().copyImage();
             // With the background clear, the copied image carries alpha.
             w.templates().copyImageWithAlpha();
         },
     .enabledWhen = [](const CommandState& s) { return s.stripRendered; }},
    // What the buttons start, for the keyboard: each item clicks its button.
    {.id = Id::Add, .objectName = "Add1", .name = "追加", .mnemonic = 'A', .menu = Menu::Edit, .separatorBefore = true,
     .button = "Button1", .handler = [](MainWindow& w) { w.tileCommands().addTile(); }},
    {.id = Id::Insert, .objectName = "Insert1", .name = "挿入", .mnemonic = 'I', .menu = Menu::Edit,
     .button = "Button7", .handler = [](MainWindow& w) { w.tileCommands().insertTile(); }, .enabledWhen = rowsSelected},
    {.id = Id::Delete, .objectName = "Delete1", .name = "削除", .mnemonic = 'K', .menu = Menu::Edit,
     .button = "Button6", .handler = [](MainWindow& w) { w.tileCommands().deleteTile(); }, .enabledWhen = rowsSelected},
    {.id = Id::FillColor, .objectName = "FillColor1", .name = "塗りの色", .mnemonic = 'F', .ellipsis = true,
     .menu = Menu::Edit, .separatorBefore = true, .button = "Button2", .namesButton = true,
     .handler = [](MainWindow& w) { w.settingsCommands().chooseFillColor(); }},
    {.id = Id::TextColor, .objectName = "TextColor1", .name = "文字の色", .mnemonic = 'M', .ellipsis = true,
     .menu = Menu::Edit, .button = "Button3", .namesButton = true, .handler = [](MainWindow& w) { w.settingsCommands().chooseTextColor(); }},
    {.id = Id::FrameColor, .objectName = "FrameColor1", .name = "枠の色", .mnemonic = 'W', .ellipsis = true,
     .menu = Menu::Edit, .button = "Button8", .namesButton = true,
     .handler = [](MainWindow& w) { w.settingsCommands().chooseFrameColor(); }},
    {.id = Id::Font, .objectName = "Font1", .name = "フォント設定", .mnemonic = 'O', .ellipsis = true,
     .menu = Menu::Edit, .button = "Button4", .handler = [](MainWindow& w) { w.settingsCommands().chooseFont(); }},
    {.id = Id::BackgroundColor, .objectName = "BackgroundColor1", .name = "背景色変更", .mnemonic = 'B',
     .ellipsis = true, .menu = Menu::Edit, .button = "Button9",
     .handler = [](MainWindow& w) { w.settingsCommands().chooseBackgroundColor(); }},
    {.id = Id::Refresh, .objectName = "Refresh1", .name = "画像更新", .mnemonic = 'G', .menu = Menu::Edit,
     .button = "Button5", .handler = [](MainWindow& w) { w.settingsCommands().refresh(); }},

    // 表示(&V): 100 % is the only exact view.
    {.id = Id::Zoom100, .objectName = "Zoom100", .name = "100 %", .mnemonic = '1', .keys = {ctrl(Qt::Key_0)},
     .menu = Menu::View, .group = ChoiceGroup::Zoom, .checkedAtStart = true,
     .handler = [](MainWindow& w) { w.view().zoomToStep(0); }},
    {.id = Id::Zoom200, .objectName = "Zoom200", .name = "200 %", .mnemonic = '2', .menu = Menu::View,
     .group = ChoiceGroup::Zoom, .handler = [](MainWindow& w) { w.view().zoomToStep(1); }},
    {.id = Id::Zoom300, .objectName = "Zoom300", .name = "300 %", .mnemonic = '3', .menu = Menu::View,
     .group = ChoiceGroup::Zoom, .handler = [](MainWindow& w) { w.view().zoomToStep(2); }},
    {.id = Id::ZoomFit, .objectName = "ZoomFit", .name = "高さに合わせる", .mnemonic = 'H', .menu = Menu::View,
     .group = ChoiceGroup::Zoom, .handler = [](MainWindow& w) { w.view().fitHeight(); }},

    // 画像設定(&G) > アンチエイリアス
    {.id = Id::NoAntialias, .objectName = "N3", .name = "なし(高速)", .menu = Menu::Antialias,
     .group = ChoiceGroup::Antialias, .checkedAtStart = true, .handler = [](MainWindow& w) { w.settingsCommands().chooseNoAntialias(); }},
    {.id = Id::Antialias2x2, .objectName = "N4px1", .name = "4pxサンプル平均(中画質)", .menu = Menu::Antialias,
     .group = ChoiceGroup::Antialias, .handler = [](MainWindow& w) { w.settingsCommands().chooseAntialias2x2(); }},
    {.id = Id::Antialias4x4, .objectName = "N16px1", .name = "16pxサンプル平均(高画質)", .menu = Menu::Antialias,
     .group = ChoiceGroup::Antialias, .handler = [](MainWindow& w) { w.settingsCommands().chooseAntialias4x4(); }},

    // 画像設定(&G), below the anti-aliasing menu: kept in the user's settings, not the project.
    {.id = Id::TransparentBackground, .objectName = "TransparentBackground1", .name = "背景を透明にする",
     .menu = Menu::Image, .separatorBefore = true, .checkable = true,
     .handler = [](MainWindow& w) { w.templates().setTransparentBackground(w.command(Id::TransparentBackground)->isChecked()); }},

    // The list's own keys: Delete removes the selected row; Return (or Enter) loads it into the
    // editing controls, as a double click does.
    {.id = Id::ListDelete, .objectName = "ListDelete", .keys = {plain(Qt::Key_Delete)},
     .reach = KeyReach::TileListOnly, .handler = [](MainWindow& w) { w.tileCommands().deleteTile(); }},
    {.id = Id::ListLoad, .objectName = "ListLoad", .keys = {plain(Qt::Key_Return), plain(Qt::Key_Enter)},
     .reach = KeyReach::TileListOnly, .handler = [](MainWindow& w) { w.tileCommands().loadSelectedTile(); }},
};

// Compares each row's position with the number of its id. Because it is evaluated at compile time,
// a misplaced row stops the build and never reaches a running program: with the rows of Undo and
// Redo swapped, the first of the two positions already returns false.
constexpr bool rowsInIdOrder()
{
    // With fewer rows than commands, the index would run past the end of the array. That is not
    // allowed in a constant expression, so a forgotten row fails to compile too.
    for (int i = 0; i < kCommandCount; ++i)
        if (static_cast<int>(kCommands[i].id) != i)
            return false;
    // Catches surplus rows, which the loop does not reach. With one row more than kCommandCount,
    // every position it tests could still match.
    return std::size(kCommands) == static_cast<std::size_t>(kCommandCount);
}
// A new command needs its enumerator and its row at the same place in both lists. As the rows also
// set the order within a menu, moving an item there means moving its enumerator as well.
static_assert(rowsInIdOrder(), "one row per command, in the order of CommandId");

} // namespace

// The span points at a constant array with static lifetime, so the view and references to its rows
// stay valid for as long as the program runs.
std::span<const CommandRow> commandTable() { return kCommands; }

// Indexes directly, with no search and no range check, so the id must be a real enumerator. The
// first row is New, hence its id is 0, and NewFromTemplate after it is 1.
const CommandRow& commandRow(CommandId id) { return kCommands[static_cast<int>(id)]; }

// The caption without a step. The empty name makes the other overload leave out the colon and what
// follows it.
QString commandCaption(const CommandRow& row) { return commandCaption(row, QString()); }

// Joins the parts in a fixed order: name, step, mnemonic, dots. Undo with the step 追加 gives 元に戻す:
// 追加(&U), and FillColor without a step gives 塗りの色(&F)...
QString commandCaption(const CommandRow& row, const QString& stepName)
{
    QString caption = QString::fromUtf8(row.name);
    // Qt reads a single ampersand in an action's text as a mnemonic marker. Doubling it makes a
    // step named A&B show as written and keeps it from competing with the row's own mnemonic. The
    // replacement works on a copy, since replace() changes the string it is called on.
    if (!stepName.isEmpty())
        caption += QStringLiteral(": ") + QString(stepName).replace(QLatin1Char('&'), QStringLiteral("&&"));
    // A zero character means that the row has no mnemonic, and nothing is added. Otherwise the
    // letter follows in brackets, since the Japanese captions hold no Latin letter to underline.
    if (row.mnemonic != '\0')
        caption += QStringLiteral("(&") + QLatin1Char(row.mnemonic) + QLatin1Char(')');
    // The dots come after the mnemonic. Rows whose name already ends in an ellipsis character,
    // such as SaveAsTemplate, leave this flag unset, or the caption would end in two of them.
    if (row.ellipsis)
        caption += QStringLiteral("...");
    return caption;
}

// The bare name, without mnemonic, step or dots, for places where the markers of a menu caption
// would be out of place. For FillColor it is 塗りの色.
QString commandName(CommandId id) { return QString::fromUtf8(commandRow(id).name); }

// Tells how a pressed key ranks against the widget that has the focus. Each key of a row gives the
// same answer, so Ctrl+Shift+Z and Ctrl+Y both return OverTextBoxWithoutRedo.
KeyPriority keyPriorityOf(QKeyCombination key)
{
    // The match is exact, modifiers included, and the first row that lists the key decides. A key
    // entered in two rows would take its priority from the earlier one, so keys should stay unique
    // across the table.
    for (const CommandRow& row : kCommands)
        if (std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end())
            return row.priority;
    // Reached for keys that no row lists, such as Ctrl+Q: Exit has Q as its mnemonic but no key.
    // Callers can therefore pass any combination without checking it first.
    return KeyPriority::Ordinary;
}

} // namespace pelvoran
