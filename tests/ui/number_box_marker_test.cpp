// The number boxes' feedback: a text that is not an integer, or a value that draws no proper
// strip, marks the box with a red frame and a tooltip naming the value used; an edge value that
// draws otherwise than it reads gets the tooltip alone; the text stays.
#include "window_test_support.h"

#include "ui/number_box_marker.h"

#include <QLineEdit>
#include <QTest>

using namespace pelvoran;

// Checks the feedback at two levels. One test hands a text and a rule straight to
// numberBoxFeedback; the other two set texts in the number boxes of a real window and read the
// tooltip, the mark and the style sheet back. Qt Test runs problems and edgeValuesNameWhatTheyDraw
// once per row of the _data function of the same name. Each row of the window test builds its own
// WindowFixture, so no text or mark carries over from one row to the next.
class NumberBoxMarkerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void problems_data();
    void problems();
    void edgeValuesNameWhatTheyDraw_data();
    void edgeValuesNameWhatTheyDraw();
    void boxesAreMarkedAndTheirTextStays();
};

void NumberBoxMarkerTest::problems_data()
{
    // Values are streamed in the order the columns are added. An empty "problem" stands for no
    // tooltip and no mark.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("smallestDrawn");
    QTest::addColumn<QString>("problem");
    QTest::newRow("integer") << "30" << 1 << "";
    QTest::newRow("hexadecimal") << "$10" << 1 << "";
    // Blanks count differently by side: " 7" passes as an integer, while "7 " further down does
    // not.
    QTest::newRow("leading blank") << " 7" << 1 << "";
    QTest::newRow("letters") << "abc" << 1 << "「abc」は整数ではありません。20 として描きます。";
    QTest::newRow("trailing blank") << "7 " << 1 << "「7 」は整数ではありません。20 として描きます。";
    QTest::newRow("empty") << "" << 1 << "「」は整数ではありません。20 として描きます。";
    QTest::newRow("beyond CP932") << "\u00e9" << 1 << "「\u00e9」は整数ではありません。20 として描きます。";
    // One more than the largest 32-bit int, 2147483647: the text is reported as no integer, not
    // wrapped or clamped.
    QTest::newRow("too large") << "2147483648" << 1 << "「2147483648」は整数ではありません。20 として描きます。";
    // An integer below smallestDrawn gets the other message, which names the smallest proper
    // value, here 1, and no substitute.
    QTest::newRow("zero") << "0" << 1 << "0 では正しく描けません。1 以上にしてください。";
    // With the lowest int as smallestDrawn no value can fall below it, so -5 passes.
    QTest::newRow("negative, any value drawn") << "-5" << std::numeric_limits<int>::min() << "";
}

void NumberBoxMarkerTest::problems()
{
    QFETCH(QString, text);
    QFETCH(int, smallestDrawn);
    QFETCH(QString, problem);
    // The 20 is the value that the messages name in place of a text that is no integer.
    const NumberBoxFeedback feedback = numberBoxFeedback(text, NumberBoxRule{20, smallestDrawn});
    QCOMPARE(feedback.toolTip, problem);
    // In these rows a message and a mark go together; the edge values below break that pairing and
    // so carry a column of their own for the mark.
    QCOMPARE(feedback.marked, !problem.isEmpty());
}

void NumberBoxMarkerTest::edgeValuesNameWhatTheyDraw_data()
{
    // The object name by which the test finds the box in the window.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("marked");
    QTest::newRow("height 0") << "Edit2" << "0" << "0 では文字をフォントの既定の高さ (16 ピクセル) で描きます。1 以上にしてください。" << true;
    QTest::newRow("height -1") << "Edit2" << "-1"
                               << "-1 では文字を文字セルの高さ 1 ピクセル (サイズ調整 100 % のとき) で描きます。1 以上にしてください。" << true;
    // The height named is not just the value without its sign: -1 gives 1 pixel, but -30 gives 40.
    QTest::newRow("height -30") << "Edit2" << "-30"
                                << "-30 では文字を文字セルの高さ 40 ピクセル (サイズ調整 100 % のとき) で描きます。1 以上にしてください。" << true;
    QTest::newRow("height 1") << "Edit2" << "1" << "" << false;
    QTest::newRow("margin 0") << "Edit3" << "0" << "" << false;
    QTest::newRow("margin -1") << "Edit3" << "-1" << "-1 では余白を -1 ピクセルとして描き、文字が枠からはみ出します。0 以上にしてください。" << true;
    // Tooltip without a mark: 0 draws properly here, only otherwise than it reads. "corner 0" is
    // the other such case.
    QTest::newRow("frame width 0") << "Edit4" << "0" << "0 では枠を 1 ピクセルの幅で描き、隣の文字と枠を重ねません。" << false;
    QTest::newRow("frame width -1") << "Edit4" << "-1" << "-1 では枠の幅を変えず、前に描いた幅のまま描きます。0 以上にしてください。" << true;
    QTest::newRow("frame width 1") << "Edit4" << "1" << "" << false;
    QTest::newRow("corner 0") << "Edit5" << "0" << "0 では角を丸めずに描きます。" << false;
    QTest::newRow("corner -1") << "Edit5" << "-1" << "-1 では 1 と同じ丸みで描きます。0 以上にしてください。" << true;
    // The lowest int has no positive counterpart in an int, so the 2147483648 in this message
    // can't come from plain int negation.
    QTest::newRow("corner lowest") << "Edit5" << "-2147483648"
                                   << "-2147483648 では 2147483648 と同じ丸みで描きます。0 以上にしてください。" << true;
    QTest::newRow("corner 1") << "Edit5" << "1" << "" << false;
    QTest::newRow("size 0") << "Edit6" << "0"
                            << "0 では余白と枠幅を 0 とし、文字をすべてフォントの既定の高さ (16 ピクセル) で描きます。1 以上にしてください。" << true;
    QTest::newRow("size -1") << "Edit6" << "-1"
                             << "-1 では余白・枠幅・文字の高さを負の倍率で求め、ほぼ 0 % として描きます。1 以上にしてください。" << true;
    QTest::newRow("size 1") << "Edit6" << "1" << "" << false;
}

void NumberBoxMarkerTest::edgeValuesNameWhatTheyDraw()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(bool, marked);
    WindowFixture f;
    auto* edit = f.w().findChild<QLineEdit*>(box);
    QVERIFY(edit);
    // No events are processed between this and the checks, so the feedback has to be in place when
    // setText returns.
    edit->setText(text);
    QCOMPARE(edit->toolTip(), toolTip);
    QCOMPARE(NumberBoxMarker::isMarked(edit), marked);
    QCOMPARE(edit->styleSheet().contains(QStringLiteral("border")), marked);
}

void NumberBoxMarkerTest::boxesAreMarkedAndTheirTextStays()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // All five boxes start clean, so each mark seen later comes from a text set below.
    for (QLineEdit* box : {m.tileEditor().heightBox(), m.generalSettings().marginBox(), m.generalSettings().frameWidthBox(), m.generalSettings().cornerPercentBox(), m.generalSettings().scalePercentBox()}) {
        QVERIFY(!NumberBoxMarker::isMarked(box));
        QVERIFY(box->toolTip().isEmpty());
    }
    m.tileEditor().heightBox()->setText(QStringLiteral("abc"));
    QVERIFY(NumberBoxMarker::isMarked(m.tileEditor().heightBox()));
    QCOMPARE(m.tileEditor().heightBox()->toolTip(), QStringLiteral("「abc」は整数ではありません。20 として描きます。"));
    QVERIFY(m.tileEditor().heightBox()->styleSheet().contains(QStringLiteral("border")));
    // The substitute belongs to the box: 6 for the margin, where the height box names 20.
    m.generalSettings().marginBox()->setText(QStringLiteral("x"));
    QCOMPARE(m.generalSettings().marginBox()->toolTip(), QStringLiteral("「x」は整数ではありません。6 として描きます。"));
    m.generalSettings().frameWidthBox()->setText(QStringLiteral("-1"));
    QVERIFY(NumberBoxMarker::isMarked(m.generalSettings().frameWidthBox()));
    m.generalSettings().cornerPercentBox()->setText(QStringLiteral("-1"));
    QVERIFY(NumberBoxMarker::isMarked(m.generalSettings().cornerPercentBox()));
    // 0 is marked here, though the margin box takes it without a word.
    m.generalSettings().scalePercentBox()->setText(QStringLiteral("0"));
    QVERIFY(NumberBoxMarker::isMarked(m.generalSettings().scalePercentBox()));
    // The texts stay as typed, and a mended text loses its mark.
    QCOMPARE(m.tileEditor().heightBox()->text(), QStringLiteral("abc"));
    QCOMPARE(m.generalSettings().scalePercentBox()->text(), QStringLiteral("0"));
    // Mending has to clear all three traces: the mark, the tooltip and the whole style sheet, not
    // just its border.
    m.tileEditor().heightBox()->setText(QStringLiteral("24"));
    QVERIFY(!NumberBoxMarker::isMarked(m.tileEditor().heightBox()));
    QVERIFY(m.tileEditor().heightBox()->toolTip().isEmpty());
    QVERIFY(m.tileEditor().heightBox()->styleSheet().isEmpty());
    // New puts the defaults back, and with them no mark.
    f.dialogs.yesNoAnswers = {true};
    m.command(CommandId::New)->trigger();
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("6"));
    for (QLineEdit* box : {m.generalSettings().marginBox(), m.generalSettings().frameWidthBox(), m.generalSettings().cornerPercentBox(), m.generalSettings().scalePercentBox()})
        QVERIFY(!NumberBoxMarker::isMarked(box));
}

QTEST_MAIN(NumberBoxMarkerTest)
#include "number_box_marker_test.moc"
