/*
 * Follows a term's payments from the sums of each class to the bar chart and its uses: resting the
 * mouse on a class, clicking through to the payment query, saving the picture and printing it. The
 * fixture adds classes, tuition, students and payments to the payment school, and the figures
 * expected are sums of these. The class sums are whole fen while the bars hold yuan, so the same
 * data is checked in both forms. Tests that use the mouse first show the window and let it settle,
 * because they ask the chart where its bars are.
 */
#include "tests/payments/paymentschool.h"

#include "core/school.h"
#include "fees/classfees.h"
#include "fees/feechart.h"
#include "fees/feecommands.h"
#include "fees/frmjf4.h"
#include "fees/frmjftongji.h"
#include "platform/report/document.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"
#include "reports/printing.h"
#include "shell/mdiform1.h"
#include "shell/savefile.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

namespace {

const char *const term = "2007---2008年度第一学期";

// The payment school with a second class of 2006级 whose name sorts before 计算机1班 by its code
// points and after it by pinyin (数 shu, 计 ji), and a grade of its own for 电子1班. 2008级 has a
// class and no students.
class FeeStatistics : public PaymentSchool
{
protected:
    // The paid amount and the debt of a payment add up to the tuition: 2600 and -100 make 2500,
    // and twice 1400.25 makes 2800.50. 2006202 gets no payment, so the whole 2200 must turn up as
    // debt of 数控1班.
    void SetUp() override
    {
        PaymentSchool::SetUp();
        addClass("2006级", "数控1班", "数控");
        addClass("2007级", "电子1班", "电子");
        addClass("2008级", "会计1班", "会计");
        addTuition("2006级", "数控", term, 2200);
        addTuition("2007级", "电子", term, 2800.50);
        addStudent("2006201", "孙丽", "数控1班");
        addStudent("2006202", "周杰", "数控1班");
        addStudent("2007001", "吴昊", "电子1班");
        addPayment("2006001", term, 1000, 1500, "2007-09-03");
        addPayment("2006002", term, 2600, -100, "2007-09-04");
        addPayment("2006010", term, 2499.90, 0.10, "2007-09-05");
        addPayment("2006101", term, 2000, 500, "2007-09-06");
        addPayment("2006201", term, 2200, 0, "2007-09-06");
        addPayment("2007001", term, 1400.25, 1400.25, "2007-09-07");
        fees::defineCommands();
    }

    Frmjftongji *openChart()
    {
        main->choose(QStringLiteral("jiaofeitongji"));
        return ui::ScreenRegistry::find<Frmjftongji>();
    }

    // Grade, class, students, owed, paid, debt (in fen).
    static QList<QStringList> lines(const std::vector<fees::ClassFees> &classes)
    {
        QList<QStringList> all;
        for (const fees::ClassFees &c : classes)
            all << QStringList{c.grade,
                               c.className,
                               QString::number(c.students),
                               QString::number(c.owed),
                               QString::number(c.paid),
                               QString::number(c.debt)};
        return all;
    }

    // The bar holds its amounts as numbers in yuan, but its arrears as text already formatted with
    // ￥.
    static QStringList barTexts(const FeeChart::Bar &bar)
    {
        return {bar.className, QString::number(bar.owed, 'f', 2), QString::number(bar.paid, 'f', 2),
                bar.arrears};
    }
};

TEST_F(FeeStatistics, SumsEachClassGradeByGradeInPinyinOrder)
{
    // An empty grade asks for all of them; 2008级 gives no row, having no students. In 计算机1班 four
    // students owe 4 × 2500 = 10000 and paid 1000 + 2600 + 2499.90 = 6099.90, which leaves
    // 3900.10. The 100 that 2006002 paid over thus lowers the debt of the class.
    EXPECT_EQ(lines(fees::classFeesOf(u8(term), QString())),
              (QList<QStringList>{textsOf({"2006级", "计算机1班", "4", "1000000", "609990", "390010"}),
                                  textsOf({"2006级", "数控1班", "2", "440000", "220000", "220000"}),
                                  textsOf({"2006级", "造价1班", "1", "250000", "200000", "50000"}),
                                  textsOf({"2007级", "电子1班", "1", "280050", "140025", "140025"})}));
    EXPECT_EQ(lines(fees::classFeesOf(u8(term), u8("2007级"))),
              (QList<QStringList>{textsOf({"2007级", "电子1班", "1", "280050", "140025", "140025"})}));
}

TEST_F(FeeStatistics, DrawsAPairOfBarsPerClassWithTheArrearsOverThem)
{
    Frmjftongji *chart = openChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Combo1[1]->currentText(), u8(term));
    QList<QStringList> bars;
    for (const FeeChart::Bar &bar : chart->Chart1->drawnBars())
        bars << barTexts(bar);
    EXPECT_EQ(bars, (QList<QStringList>{textsOf({"计算机1班", "10000.00", "6099.90", "￥3900.10"}),
                                        textsOf({"数控1班", "4400.00", "2200.00", "￥2200.00"}),
                                        textsOf({"造价1班", "2500.00", "2000.00", "￥500.00"}),
                                        textsOf({"电子1班", "2800.50", "1400.25", "￥1400.25"})}));
    // Each grade comes with the number of its classes drawn, three and one.
    EXPECT_EQ(chart->Chart1->drawnGrades(),
              (QList<QPair<QString, int>>{{u8("2006级"), 3}, {u8("2007级"), 1}}));
    // Choosing a grade redraws the chart at once, with no button to click.
    chart->Combo1[0]->chooseText(u8("2007级"));
    ASSERT_EQ(chart->Chart1->drawnBars().size(), 1u);
    EXPECT_EQ(chart->Chart1->drawnBars().front().className, u8("电子1班"));
}

// A grade of more classes than there is room to name: the bars alone, every class still drawn, and
// the mouse resting on a class's bars names it with its figures. A grade of a few is named again.
TEST_F(FeeStatistics, ClassesTooManyToNameAreNamedUnderTheMouse)
{
    // Every class gets a student, since a class without one is not drawn. The name is kept in a
    // variable because both calls read its UTF-8 buffer; the student number is a temporary that
    // lives until its call ends.
    for (int i = 1; i <= 150; ++i) {
        const QByteArray className = QStringLiteral("汽修%1班").arg(i).toUtf8();
        addClass("2009级", className.constData(), "汽修");
        addStudent(QByteArray::number(2009000 + i).constData(), "张伟", className.constData());
    }
    // 2009042 is the student of 汽修42班: 1000 paid and 200 left make the 1200 that the tooltip gives
    // as owed.
    addPayment("2009042", term, 1000, 200, "2007-09-08");
    Frmjftongji *chart = openChart();
    ASSERT_NE(chart, nullptr);
    op::showActive(chart);
    chart->Combo1[0]->chooseText(u8("2009级"));
    op::settle();
    ASSERT_EQ(chart->Chart1->drawnBars().size(), 150u);
    EXPECT_FALSE(chart->Chart1->classNamesShown());
    // Bars count from zero, so bar 41 is 汽修42班 only if the classes are sorted by the value of
    // their numbers. Compared as plain text, 汽修100班 would come before 汽修42班.
    QTest::mouseMove(chart->Chart1->viewport(), chart->Chart1->owedBarCentre(41));
    op::settle();
    EXPECT_EQ(QToolTip::text(), u8("汽修42班\n应交：￥1200.00\n实交：￥1000.00\n欠费：￥200.00"));
    chart->Combo1[0]->chooseText(u8("2006级"));
    op::settle();
    EXPECT_TRUE(chart->Chart1->classNamesShown());
}

// Whichever class the operator clicks, the query opens on it and totals what its bars show.
TEST_F(FeeStatistics, AClickOnAClassOpensThePaymentQueryWithTheBarsTotals)
{
    Frmjftongji *chart = openChart();
    ASSERT_NE(chart, nullptr);
    // The query as an operator may have left it: it still shows the whole class.
    main->choose(QStringLiteral("jiaofeifind"));
    Frmjf4 *query = ui::ScreenRegistry::find<Frmjf4>();
    ASSERT_NE(query, nullptr);
    // Both conditions would spoil the totals if they stayed: owing only drops 2006002, who paid
    // over, and the operator narrows the payments. The totals can match the bars for each class
    // only if the click sets them aside.
    op::click(query->Check1);
    op::type(query->Text1[fees::Operator], QStringLiteral("cashier"));
    // A copy taken before the first click, so the figures compared do not change with the chart.
    const std::vector<FeeChart::Bar> bars = chart->Chart1->drawnBars();
    ASSERT_EQ(bars.size(), 4u);
    for (int i = 0; i < int(bars.size()); ++i) {
        // The click before has brought the query to the front, so the chart must be made active
        // again before its next bar is clicked.
        op::showActive(chart);
        op::settle();
        ScriptedMessages none;
        QTest::mouseClick(chart->Chart1->viewport(), Qt::LeftButton, {}, chart->Chart1->owedBarCentre(i));
        op::settle();
        ASSERT_EQ(activeScreen(), query) << i;
        EXPECT_EQ(query->Combo1[1]->currentText(), bars[size_t(i)].className);
        EXPECT_EQ(query->Combo1[2]->currentText(), u8(term));
        // The last row holds the totals, with owed, paid and debt in columns 4 to 6. For the first
        // bar they read ￥10000.00, ￥6099.90 and ￥3900.10.
        const int totals = query->MSF1->rows() - 1;
        EXPECT_EQ(query->MSF1->text(totals, 0), u8("合计"));
        EXPECT_EQ(
            (QStringList{query->MSF1->text(totals, 4), query->MSF1->text(totals, 5),
                         query->MSF1->text(totals, 6)}),
            (QStringList{u8("￥") + QString::number(bars[size_t(i)].owed, 'f', 2),
                         u8("￥") + QString::number(bars[size_t(i)].paid, 'f', 2), bars[size_t(i)].arrears}))
            << i;
    }
}

TEST_F(FeeStatistics, TheChartIsSavedAsAPictureAndPrintedWithItsFigures)
{
    ASSERT_TRUE(school::change({u8("某某职业技术学校"), {}}));
    QList<report::Document> printed;
    reports::PreviewScope scope([&](const report::Document &document) { printed << document; });
    Frmjftongji *chart = openChart();
    // The folder and the picture in it are removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(u8("chart.png"));
    {
        // Stands in for the file dialog: it checks the suggested name, made of the term, the
        // choice of grade and 交费统计, and answers with the path in the temporary folder.
        savefile::ChooserScope chooser([&](const QString &suggested) {
            EXPECT_EQ(suggested, u8("2007---2008年度第一学期全部年级交费统计.png"));
            return path;
        });
        op::click(chart->Command1);
    }
    EXPECT_EQ(QImage(path).size(), QSize(1100, 560));

    op::click(chart->Command2);
    ASSERT_EQ(printed.size(), 1);
    ASSERT_EQ(printed[0].pageCount(), 1);
    const report::Page &page = printed[0].page(0);
    ASSERT_EQ(page.images.size(), 1);
    // The printed picture has other proportions than the saved one, 1.8 to 1 against about 1.96 to
    // 1, so it is no plain enlargement of it.
    EXPECT_EQ(page.images[0].image.size(), QSize(2160, 1200));
    QStringList texts;
    for (const report::PlacedText &text : page.texts)
        texts << text.text;
    // The closing figures cover all four classes: 4 + 2 + 1 + 1 = 8 students, 10000 + 4400 + 2500
    // + 2800.50 = 19700.50 owed and 11700.15 paid, which leaves 8000.35.
    for (const char *expected : {"某某职业技术学校交费统计", "数控1班", "￥3900.10", "4 个班级", "8",
                                 "￥19700.50", "￥11700.15", "￥8000.35"})
        EXPECT_TRUE(texts.contains(u8(expected))) << expected << "\n"
                                                  << texts.join(QLatin1Char(' ')).toStdString();
}

TEST_F(FeeStatistics, AGradeWithoutStudentsIsToldInsteadOfAnEmptyPicture)
{
    QList<report::Document> printed;
    reports::PreviewScope scope([&](const report::Document &document) { printed << document; });
    Frmjftongji *chart = openChart();
    chart->Combo1[0]->chooseText(u8("2008级"));
    EXPECT_TRUE(chart->Chart1->drawnBars().empty());
    // Saving and printing must both stop at the message, so it is scripted again for each button.
    for (QPushButton *button : {chart->Command1, chart->Command2}) {
        ScriptedMessages messages;
        messages.expect(u8("所选的年级和学期没有学生！"), msg::Icon::Warning, msg::Buttons::Ok,
                        u8("交费统计"));
        // ADD_FAILURE and not FAIL, because FAIL returns without a value and this callback has to
        // return a string.
        savefile::ChooserScope chooser([](const QString &) {
            ADD_FAILURE() << "no file is asked for";
            return QString();
        });
        op::click(button);
        EXPECT_TRUE(messages.allShown());
    }
    EXPECT_TRUE(printed.isEmpty());
}

} // namespace
