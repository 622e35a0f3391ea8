// A scripted editing session that the kill test ends with SIGKILL at a random moment. It edits
// a window with recovery on, and after each command writes down the document that command left
// (<expected>/<n>.pvd and <n>.name, or <n>.clean when nothing is unsaved), then prints "<n>" and
// waits until the recovery file has caught up, as the user's next keystroke would come later.
//   recovery_kill_session STATE EXPECTED SEED DELAY_MS COMMANDS
#include "window_test_support.h"

#include "files/project_file.h"
#include "files/recovery_file.h"
#include "files/recovery_folder.h"
#include "tile_builder.h"
#include "ui/edit_history.h"
#include "ui/recovery_controller.h"
#include "ui/tile_list_view.h"

#include <QApplication>
#include <QLineEdit>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

using namespace pelvoran;

namespace {

void say(const std::string& line)
{
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        _exit(3);
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    if (!file.flush())
        _exit(3);
}

void noteState(MainWindow& w, const std::string& expected, int n)
{
    const std::string base = expected + "/" + std::to_string(n);
    if (w.history().stack().isClean()) {
        writeFile(base + ".clean", "");
        return;
    }
    const RecoveryRecord record = w.recovery().currentRecord();
    saveProject(record.document, record.settings, base + ".pvd");
    writeFile(base + ".name", record.header.projectFile);
}

// One command, chosen by `pick`; some of them find nothing to act on and change nothing.
void runCommand(WindowFixture& f, std::mt19937& random, const std::string& expected)
{
    MainWindow& w = f.w();
    const int tiles = w.workspace.document.tileCount();
    auto someRow = [&] { return std::uniform_int_distribution<int>(0, std::max(tiles - 1, 0))(random); };
    const int pick = std::uniform_int_distribution<int>(0, 99)(random);
    if (pick < 40 || tiles == 0) {
        w.tileEditor().textBox()->setText(QString::number(pick) + QStringLiteral("字"));
        w.tileCommands().addTile();
    } else if (pick < 50) {
        w.tileListPanel().tileList()->selectRow(someRow());
        w.tileEditor().textBox()->setText(QStringLiteral("挿"));
        w.tileCommands().insertTile();
    } else if (pick < 58) {
        w.tileListPanel().tileList()->selectRow(someRow());
        w.tileCommands().deleteTile();
    } else if (pick < 64) {
        w.tileListPanel().tileList()->selectRow(someRow());
        w.tileCommands().moveSelectedTileDown();
    } else if (pick < 72) {
        w.generalSettings().marginBox()->setText(QString::number(pick % 20));
        w.history().recordBoxEdits();
    } else if (pick < 76) {
        f.dialogs.colorAnswers = {ColorChoice{static_cast<ColorValue>(pick * 1000), ColorChooser::filledWith(kWhite)}};
        w.settingsCommands().chooseBackgroundColor();
    } else if (pick < 86) {
        w.tileCommands().undo();
    } else if (pick < 92) {
        w.tileCommands().redo();
    } else if (pick < 97) {
        f.dialogs.saveAnswers = {FileChoice{QString::fromStdString(expected + "/saved.pvd"), 1}};
        w.projectFiles().saveProject();
    } else {
        f.dialogs.yesNoAnswers = {true};
        w.projectFiles().newDocument();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 6)
        return 2;
    const std::string state = argv[1], expected = argv[2];
    std::mt19937 random(static_cast<std::mt19937::result_type>(std::stoul(argv[3])));
    const std::chrono::milliseconds delay(std::stoi(argv[4]));
    const int commands = std::stoi(argv[5]);
    setUpFonts();

    WindowFixture f;
    RecoveryController* recovery = &f.w().recovery();
    recovery->keepIn(RecoveryFolder::open(state), delay);
    if (recovery->fileName().empty())
        return 2;
    for (int n = 1; n <= commands; ++n) {
        runCommand(f, random, expected);
        noteState(f.w(), expected, n);
        say(std::to_string(n));
        while (!recovery->isIdle()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    say("end");
    // Waits for the kill.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
