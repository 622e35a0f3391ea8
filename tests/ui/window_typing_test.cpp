// Typing flows from one tile to the next: after 追加 or 挿入 the focus is back in 文字 with its
// text selected, and Return in 文字 or 高さ adds.
#include "window_test_support.h"

#include "ui/tile_list_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelvoran;

class WindowTypingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void theFocusReturnsToTheTextBoxAfterAddAndInsert();
    void returnInTheHeightBoxAdds();
    void aRefusedTextStaysSelected();
};

void WindowTypingTest::theFocusReturnsToTheTextBoxAfterAddAndInsert()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    m.tileEditor().textBox()->setText(QStringLiteral("A"));
    f.click(m.tileEditor().addButton());
    QVERIFY(m.tileEditor().textBox()->hasFocus());
    // The next keys go to the next tile.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A", "B"}));
    m.tileListPanel().tileList()->selectRow(0);
    m.tileEditor().textBox()->setText(QStringLiteral("C"));
    f.click(m.tileEditor().insertButton());
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"C", "A", "B"}));
    QVERIFY(m.tileEditor().textBox()->hasFocus());
}

void WindowTypingTest::returnInTheHeightBoxAdds()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    m.tileEditor().textBox()->setText(QStringLiteral("H"));
    m.tileEditor().heightBox()->setFocus();
    m.tileEditor().heightBox()->selectAll();
    QTest::keyClicks(m.tileEditor().heightBox(), QStringLiteral("44"));
    QTest::keyClick(m.tileEditor().heightBox(), Qt::Key_Return);
    QCOMPARE(m.workspace.document.textList.items(), std::vector<std::string>{"H"});
    QCOMPARE(m.workspace.document.heightList.items(), std::vector<std::string>{"44"});
    QVERIFY(m.tileEditor().textBox()->hasFocus());
}

void WindowTypingTest::aRefusedTextStaysSelected()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    // A character CP932 cannot hold: the tile is refused and the text stays, selected, so
    // that typing replaces it.
    m.tileEditor().textBox()->setText(QStringLiteral("\U0001F600"));
    f.click(m.tileEditor().addButton());
    QCOMPARE(m.workspace.document.tileCount(), 0);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(m.tileEditor().textBox()->hasFocus());
    QCOMPARE(m.tileEditor().textBox()->selectedText(), QStringLiteral("\U0001F600"));
}

QTEST_MAIN(WindowTypingTest)
#include "window_typing_test.moc"
