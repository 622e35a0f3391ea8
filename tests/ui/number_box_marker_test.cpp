// The number boxes' feedback: a text that is not an integer, or a value that draws no proper
// strip, marks the box with a red frame and a tooltip naming the value used; the text stays.
#include "window_test_support.h"

#include "ui/number_box_marker.h"

#include <QLineEdit>
#include <QTest>

using namespace pelvoran;

class NumberBoxMarkerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void problems_data();
    void problems();
    void boxesAreMarkedAndTheirTextStays();
};

void NumberBoxMarkerTest::problems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("smallestDrawn");
    QTest::addColumn<QString>("problem");
    QTest::newRow("integer") << "30" << 1 << "";
    QTest::newRow("hexadecimal") << "$10" << 1 << "";
    QTest::newRow("leading blank") << " 7" << 1 << "";
    QTest::newRow("letters") << "abc" << 1 << "「abc」は整数ではありません。20 として描きます。";
    QTest::newRow("trailing blank") << "7 " << 1 << "「7 」は整数ではありません。20 として描きます。";
    QTest::newRow("empty") << "" << 1 << "「」は整数ではありません。20 として描きます。";
    QTest::newRow("beyond CP932") << "\u00e9" << 1 << "「\u00e9」は整数ではありません。20 として描きます。";
    QTest::newRow("too large") << "2147483648" << 1 << "「2147483648」は整数ではありません。20 として描きます。";
    QTest::newRow("zero") << "0" << 1 << "0 では正しく描けません。1 以上にしてください。";
    QTest::newRow("negative, any value drawn") << "-5" << std::numeric_limits<int>::min() << "";
}

void NumberBoxMarkerTest::problems()
{
    QFETCH(QString, text);
    QFETCH(int, smallestDrawn);
    QFETCH(QString, problem);
    QCOMPARE(numberBoxProblem(text, NumberBoxRule{20, smallestDrawn}), problem);
}

void NumberBoxMarkerTest::boxesAreMarkedAndTheirTextStays()
{
    WindowFixture f;
    MainWindow& m = f.w();
    for (QLineEdit* box : {m.tileEditor().heightBox(), m.generalSettings().marginBox(), m.generalSettings().frameWidthBox(), m.generalSettings().cornerPercentBox(), m.generalSettings().scalePercentBox()}) {
        QVERIFY(!NumberBoxMarker::isMarked(box));
        QVERIFY(box->toolTip().isEmpty());
    }
    m.tileEditor().heightBox()->setText(QStringLiteral("abc"));
    QVERIFY(NumberBoxMarker::isMarked(m.tileEditor().heightBox()));
    QCOMPARE(m.tileEditor().heightBox()->toolTip(), QStringLiteral("「abc」は整数ではありません。20 として描きます。"));
    QVERIFY(m.tileEditor().heightBox()->styleSheet().contains(QStringLiteral("border")));
    m.generalSettings().marginBox()->setText(QStringLiteral("x"));
    QCOMPARE(m.generalSettings().marginBox()->toolTip(), QStringLiteral("「x」は整数ではありません。6 として描きます。"));
    m.generalSettings().frameWidthBox()->setText(QStringLiteral("-1"));
    QVERIFY(NumberBoxMarker::isMarked(m.generalSettings().frameWidthBox()));
    m.generalSettings().cornerPercentBox()->setText(QStringLiteral("-1"));
    QVERIFY(!NumberBoxMarker::isMarked(m.generalSettings().cornerPercentBox()));
    m.generalSettings().scalePercentBox()->setText(QStringLiteral("0"));
    QCOMPARE(m.generalSettings().scalePercentBox()->toolTip(), QStringLiteral("0 では正しく描けません。1 以上にしてください。"));
    // The texts stay as typed, and a mended text loses its mark.
    QCOMPARE(m.tileEditor().heightBox()->text(), QStringLiteral("abc"));
    QCOMPARE(m.generalSettings().scalePercentBox()->text(), QStringLiteral("0"));
    m.tileEditor().heightBox()->setText(QStringLiteral("24"));
    QVERIFY(!NumberBoxMarker::isMarked(m.tileEditor().heightBox()));
    QVERIFY(m.tileEditor().heightBox()->toolTip().isEmpty());
    QVERIFY(m.tileEditor().heightBox()->styleSheet().isEmpty());
    // New puts the defaults back, and with them no mark.
    f.dialogs.yesNoAnswers = {true};
    m.command(CommandId::New)->trigger();
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("6"));
    for (QLineEdit* box : {m.generalSettings().marginBox(), m.generalSettings().frameWidthBox(), m.generalSettings().scalePercentBox()})
        QVERIFY(!NumberBoxMarker::isMarked(box));
}

QTEST_MAIN(NumberBoxMarkerTest)
#include "number_box_marker_test.moc"
