// The number boxes under a real input method: with ibus and a Japanese engine switched on,
// "文字" composes, while 高さ and the four boxes of 全般設定 take the keys as plain Latin
// characters. Run by input_method_end_to_end.sh, which starts the display, ibus and the engine;
// without them it skips.
#include "window_test_support.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace pelvoran;

namespace {

// Counts the compositions that an input method shows in a box.
class PreeditWatcher final : public QObject {
public:
    int preedits = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::InputMethod && !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty())
            ++preedits;
        return false;
    }
};

// Keys as the X server gets them from a keyboard, to the window that has the input focus.
bool typeKeys(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Generous: only a failing case waits this long; a busy machine never does.
constexpr int kPatience = 300000;

} // namespace

class InputMethodTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariable("QT_IM_MODULE") != QLatin1String("ibus") || qEnvironmentVariableIsEmpty("DISPLAY")
            || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display with ibus running a Japanese engine (input_method_end_to_end.sh starts them)");
        setUpFonts();
    }

    void numberBoxesTakePlainKeysWhileTheTextBoxComposes();
};

void InputMethodTest::numberBoxesTakePlainKeysWhileTheTextBoxComposes()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());

    // The engine is on: "ka" in 文字 is a composition.
    PreeditWatcher textBoxWatcher;
    m.tileEditor().textBox()->installEventFilter(&textBoxWatcher);
    m.tileEditor().textBox()->setFocus();
    QVERIFY(typeKeys({QStringLiteral("type"), QStringLiteral("ka")}));
    QTRY_VERIFY_WITH_TIMEOUT(textBoxWatcher.preedits > 0, kPatience);
    QVERIFY(typeKeys({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE_WITH_TIMEOUT(m.tileEditor().textBox()->text(), QString(), kPatience);

    for (QLineEdit* box : {m.tileEditor().heightBox(), m.generalSettings().marginBox(), m.generalSettings().frameWidthBox(), m.generalSettings().cornerPercentBox(), m.generalSettings().scalePercentBox()}) {
        PreeditWatcher watcher;
        box->installEventFilter(&watcher);
        box->clear();
        box->setFocus();
        QVERIFY(typeKeys({QStringLiteral("type"), QStringLiteral("24ka")}));
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), QStringLiteral("24ka"), kPatience);
        QCOMPARE(watcher.preedits, 0);
        box->removeEventFilter(&watcher);
    }
}

QTEST_MAIN(InputMethodTest)
#include "input_method_test.moc"
