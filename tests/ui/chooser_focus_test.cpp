// After a file chooser, the window is the active one again and its control has a real focus:
// Open through Qt's own chooser on an X server without a window manager (which would hand the
// activation back by itself), then the focus is in 文字, given on the window's activation, and
// Tab moves it on to 高さ as a keyboard focus change (the one that draws the focus frame).
// A focus that is only marked in an inactive window is told to no reader and drawn nowhere.
#include "window_test_support.h"

#include "ui/qt_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pelvoran;

namespace {

// The reason of each focus the watched widgets take.
class FocusReasons final : public QObject {
public:
    std::vector<std::pair<QObject*, Qt::FocusReason>> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            seen.emplace_back(watched, static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
};

} // namespace

class ChooserFocusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void afterOpenTheWindowIsActiveWithTheFocusInTheTextBox();
    void afterACancelledSaveTheWindowIsActiveAgain();

private:
    // Answers the chooser that opens next with `name` typed and Return, or Esc when empty.
    static void answerChooser(const QString& name)
    {
        QTimer::singleShot(0, [name] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The chooser has taken the activation, as it does on the screen.
            QTRY_VERIFY(dialog->isActiveWindow());
            if (name.isEmpty()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(box);
            box->setText(name);
            QTest::keyClick(box, Qt::Key_Return);
        });
    }
};

void ChooserFocusTest::afterOpenTheWindowIsActiveWithTheFocusInTheTextBox()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("one.pvd"));
    writeProjectFile(QFile::encodeName(path).toStdString(),
                     {"Pelvoran SE", "SE1.00,6,3,25,100,16777215", "A", "30", "0", "10485760", "16777215",
                      "10485760", "0", "3"});
    QtDialogs dialogs;
    MainWindow m(dialogs);
    dialogs.setParent(&m);
    m.show();
    m.activateWindow();
    QTRY_VERIFY(m.isActiveWindow());
    QTRY_VERIFY(m.tileEditor().textBox()->hasFocus());
    FocusReasons reasons;
    m.tileEditor().textBox()->installEventFilter(&reasons);
    m.tileEditor().heightBox()->installEventFilter(&reasons);

    answerChooser(path);
    m.command(CommandId::Open)->trigger();
    QCOMPARE(m.workspace.document.tileCount(), 1);
    QTRY_VERIFY(m.isActiveWindow());
    QTRY_VERIFY(m.tileEditor().textBox()->hasFocus());
    QCOMPARE(QApplication::focusWidget(), m.tileEditor().textBox());
    QVERIFY(!reasons.seen.empty());
    QCOMPARE(reasons.seen.back(), (std::pair<QObject*, Qt::FocusReason>(m.tileEditor().textBox(), Qt::ActiveWindowFocusReason)));

    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_Tab);
    QVERIFY(m.tileEditor().heightBox()->hasFocus());
    QCOMPARE(reasons.seen.back(), (std::pair<QObject*, Qt::FocusReason>(m.tileEditor().heightBox(), Qt::TabFocusReason)));
    QVERIFY(m.testAttribute(Qt::WA_KeyboardFocusChange));
}

void ChooserFocusTest::afterACancelledSaveTheWindowIsActiveAgain()
{
    QtDialogs dialogs;
    MainWindow m(dialogs);
    dialogs.setParent(&m);
    m.show();
    m.activateWindow();
    QTRY_VERIFY(m.isActiveWindow());
    answerChooser(QString());
    m.command(CommandId::Save)->trigger();
    QTRY_VERIFY(m.isActiveWindow());
    QTRY_VERIFY(m.tileEditor().textBox()->hasFocus());
}

QTEST_MAIN(ChooserFocusTest)
#include "chooser_focus_test.moc"
