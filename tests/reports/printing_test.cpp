/*
 * Prints the class and student reports from a test database and checks the documents handed to the
 * preview: text order, font sizes, positions, page breaks, and the PDF and image made from them. A
 * preview scope in the fixture appends each document to a list, so a test inserts rows, prints,
 * asserts how many previews arrived and then inspects them. Queries with nothing to print must
 * give a warning and no preview. Result sets belong to a shared data environment that stays open
 * between prints, which is why some tests print repeatedly or look at its state afterwards.
 */
#include "platform/report/document.h"
#include "reports/dataenv1.h"
#include "reports/printing.h"
#include "tests/reports/pagetexts.h"
#include "tests/support/messages.h"
#include "tests/support/testdatabase.h"

#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <ostream>

#include <functional>

namespace {

using ::testing::ElementsAre;

// The rows of a class as they are stored: 年级, 班级, 教室, 年制, 专业, 班主任, 备注.
QVariantList classRow(int n)
{
    // The values carrying n tell classes apart: n = 1 gives 计算机1班, 教1室, 王老师1 and 备注1. Year, length
    // of study and major are the same for each class, so they can't identify one.
    return {QStringLiteral("2025级"),        QStringLiteral("计算机%1班").arg(n),
            QStringLiteral("教%1室").arg(n), QStringLiteral("3"),
            QStringLiteral("计算机应用"),    QStringLiteral("王老师%1").arg(n),
            QStringLiteral("备注%1").arg(n)};
}

// Builds the form plainText() is compared with: one placed text per line, with no newline after
// the last.
QString lines(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts)
        result << QString::fromUtf8(text);
    return result.join(QLatin1Char('\n'));
}

// The scope's callback writes to the list, so the list is declared first: members are destroyed in
// reverse order, and the scope goes while the list still exists.
class Printing : public TestDatabase
{
protected:
    // Numbering starts at 1 on each call, so a second call in the same test would insert the same
    // classes again.
    void insertClasses(int count)
    {
        for (int n = 1; n <= count; ++n)
            insert(QStringLiteral("class"), classRow(n));
    }

    QList<report::Document> previews;
    reports::PreviewScope previewScope{[this](const report::Document &document) { previews << document; }};
};

TEST_F(Printing, ClassBlockReadsCaptionThenValueLineByLine)
{
    insertClasses(1);
    reports::printAll(reports::Report::Classes);
    ASSERT_EQ(previews.size(), 1);
    // The order is that of the printed block, not of the stored columns: the class name comes
    // before the year. The page footer closes the text as three separate pieces, because the
    // number is placed apart from the words around it.
    EXPECT_EQ(previews[0].plainText(),
              lines({"班级:", "计算机1班", "年级:", "2025级", "年制:", "3", "教室:", "教1室",
                     "班主任:", "王老师1", "专业:", "计算机应用", "备注:", "备注1", "第 .", "1", ". 页"}));
}

// The width of text in points, on a grid fine enough that hinting does not count.
double printedWidth(const report::PlacedText &text)
{
    // 720 dots to the inch is 10 dots to the point, hence the division by 10: a text 1200 dots
    // long is 120 points wide. At 72 dots to the inch, rounding glyphs to whole dots could shift
    // the sum enough to spoil the comparison with the box.
    QImage fine(1, 1, QImage::Format_Mono);
    fine.setDotsPerMeterX(qRound(720 / 0.0254));
    fine.setDotsPerMeterY(qRound(720 / 0.0254));
    return QFontMetricsF(text.font, &fine).horizontalAdvance(text.text) / 10;
}

// Looks on the first page only, for a text equal to the whole value, and gives null if there is
// none. A value that was cut short is therefore not found.
const report::PlacedText *placed(const report::Document &document, const QString &text)
{
    for (const report::PlacedText &candidate : document.page(0).texts)
        if (candidate.text == text)
            return &candidate;
    return nullptr;
}

// A value alone on its line has the room of both halves; one beside another that is too long for
// its half is set smaller rather than cut off.
TEST_F(Printing, LongValuesArePrintedWhole)
{
    QVariantList longNames = classRow(1);
    longNames[0] = QStringLiteral("2023级春季五年一贯制大专");
    longNames[1] = QStringLiteral("2023级春季计算机应用技术专业大专1班"); // 20, the most the setup takes
    longNames[4] = QStringLiteral("计算机应用技术与网络工程");
    insert(QStringLiteral("class"), longNames);
    reports::printAll(reports::Report::Classes);
    ASSERT_EQ(previews.size(), 1);
    // Pairs a column with the font size it must keep; 0 means it must have been set smaller than
    // 12. Year and class name stand alone on their lines and stay at 12, while the major shares
    // its line with the teacher and has to shrink.
    for (const auto &[column, size] : {std::pair{0, 12.0}, {1, 12.0}, {4, 0.0}}) {
        const report::PlacedText *value = placed(previews[0], longNames[column].toString());
        ASSERT_NE(value, nullptr) << column;
        if (size > 0)
            EXPECT_EQ(value->font.pointSizeF(), size) << column;
        else
            EXPECT_LT(value->font.pointSizeF(), 12) << column;
        // The size alone doesn't prove that the text fits, so its measured width is also held
        // against its box.
        EXPECT_LE(printedWidth(*value), value->rect.width()) << column;
    }
    // The room shares its line too but is short, so it keeps 12 points: shrinking is decided for
    // each value, not for the whole block.
    const report::PlacedText *shortValue = placed(previews[0], QStringLiteral("教1室"));
    ASSERT_NE(shortValue, nullptr);
    EXPECT_EQ(shortValue->font.pointSizeF(), 12);
}

// The printer may offer paper of another shape than the report's: the page is scaled to fit it whole.
TEST_F(Printing, OnShorterPaperThePageFooterKeepsClearOfTheBottomEdge)
{
    insertClasses(1);
    reports::printAll(reports::Report::Classes);
    ASSERT_EQ(previews.size(), 1);
    const QSize letter(612, 792); // 8.5 × 11 inches at 72 dots per inch
    QImage paper(letter, QImage::Format_RGB32);
    paper.setDotsPerMeterX(qRound(72 / 0.0254));
    paper.setDotsPerMeterY(qRound(72 / 0.0254));
    {
        // The inner scope ends the painter, and with it the painting, before the pixels are read.
        QPainter painter(&paper);
        previews[0].paint(painter, 0, QRectF(QPointF(0, 0), QSizeF(letter)));
    }
    // Rows are scanned from the top, so the last dark pixel met has the largest y. With no dark
    // pixel it stays at -1 and the assertion below fails, so a blank page can't pass.
    int lowestInk = -1;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            if (qGray(paper.pixel(x, y)) < 128)
                lowestInk = y;
    ASSERT_GT(lowestInk, 0);
    // The report's own bottom margin is 72 points and shrinks with the page, so nine tenths of it
    // is asked for: 792 - 64.8 = 727.2, so the lowest ink may be in row 727 at most.
    EXPECT_LE(lowestInk, letter.height() - 0.9 * 72);
}

TEST_F(Printing, ClassReportMovesTheBlockThatDoesNotFitToTheNextPageAndNumbersEveryPage)
{
    insertClasses(5);
    reports::printAll(reports::Report::Classes);
    ASSERT_EQ(previews.size(), 1);
    const report::Document &document = previews[0];
    ASSERT_EQ(document.pageCount(), 2);

    const QSizeF paper = document.paperSize();
    for (int index = 0; index < 2; ++index) {
        const QList<report::PlacedText> &texts = document.page(index).texts;
        ASSERT_GE(texts.size(), 3);
        // The footer's three pieces are the last texts placed on a page, so they are taken from
        // the end; the size check above keeps these indexes valid.
        const report::PlacedText &first = texts[texts.size() - 3];
        const report::PlacedText &number = texts[texts.size() - 2];
        const report::PlacedText &last = texts[texts.size() - 1];
        EXPECT_EQ(first.text, QStringLiteral("第 ."));
        EXPECT_EQ(number.text, QString::number(index + 1));
        EXPECT_EQ(last.text, QStringLiteral(". 页"));
        // The pieces adjoin without a gap, the right edge of one being the left edge of the next,
        // and the last ends at the right margin, 72 points from the paper's edge.
        EXPECT_DOUBLE_EQ(first.rect.right(), number.rect.left());
        EXPECT_DOUBLE_EQ(number.rect.right(), last.rect.left());
        EXPECT_DOUBLE_EQ(first.rect.top(), last.rect.top());
        EXPECT_DOUBLE_EQ(last.rect.right(), paper.width() - 72);
        EXPECT_NEAR(last.rect.bottom(), paper.height() - 72, 0.01);
        EXPECT_EQ(number.font.pointSizeF(), 9);
        // Holds for the class blocks as well as the footer; the 0.01 allows for rounding in the
        // summed positions.
        for (const report::PlacedText &text : texts)
            EXPECT_LE(text.rect.bottom(), paper.height() - 72 + 0.01) << text.text.toStdString();
    }
    // Two filters are needed to pick out class names: the captions 班级: and 班主任: contain 班, and the
    // major 计算机应用 contains 计算机, but only a name such as 计算机1班 contains both.
    const auto classesOn = [&](int index) {
        return placedTexts(document.page(index))
            .filter(QStringLiteral("班"))
            .filter(QStringLiteral("计算机"));
    };
    EXPECT_THAT(classesOn(0), ElementsAre(QStringLiteral("计算机1班"), QStringLiteral("计算机2班"),
                                          QStringLiteral("计算机3班")));
    EXPECT_THAT(classesOn(1), ElementsAre(QStringLiteral("计算机4班"), QStringLiteral("计算机5班")));
}

// The name becomes part of the test's name, so it must be unique among the cases and made of
// characters GoogleTest accepts there. The print is kept as a function because cases are built
// before a fixture has set up its database.
struct NothingToPrint
{
    const char *name;
    std::function<void()> print;

    friend void PrintTo(const NothingToPrint &c, std::ostream *os) { *os << c.name; }
};

class NothingToPrintTest : public Printing, public ::testing::WithParamInterface<NothingToPrint>
{
};

TEST_P(NothingToPrintTest, WarnsAndOpensNoPreview)
{
    // With one class in the table, the class cases find nothing because of their query and not
    // because the table is empty. The student table stays empty for the last case.
    insertClasses(1);
    ScriptedMessages messages;
    messages.expectWarning(QStringLiteral("没有当前记录！"));
    GetParam().print();
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(previews.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToPrintTest,
    ::testing::Values(
        NothingToPrint{"EmptyPrintstr", [] { reports::printCurrent(reports::Report::Classes, db::Query()); }},
        NothingToPrint{"BlankPrintstr",
                       [] { reports::printCurrent(reports::Report::Classes, db::Query("   ")); }},
        NothingToPrint{"QueryWithoutRows",
                       [] {
                           reports::printCurrent(
                               reports::Report::Classes,
                               db::Query(QStringLiteral("select * from class where 班级 = ?"),
                                         {QStringLiteral("无此班")}));
                       }},
        NothingToPrint{"AllOfAnEmptyTable", [] { reports::printAll(reports::Report::Students); }}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST_F(Printing, QueryWithoutRowsLeavesTheResultSetOpenAndEmpty)
{
    ScriptedMessages messages;
    messages.expectWarning(QStringLiteral("没有当前记录！"));
    reports::printAll(reports::Report::Classes);
    // The command is shared and outlives the print call, so its state can be looked at after the
    // warning: a result set without rows is still an open one.
    reports::Command &command = reports::DataEnv1::shared().Command2;
    ASSERT_TRUE(command.isOpen());
    EXPECT_TRUE(command.rs()->isEmpty());
}

TEST_F(Printing, PrintingTheSelectionAgainReopensTheResultSet)
{
    insertClasses(3);
    const db::Query selection(QStringLiteral("select * from class where 班级 <> ?"),
                              {QStringLiteral("计算机2班")});
    reports::printCurrent(reports::Report::Classes, selection);
    // The second print starts with the result set of the first still open and must give the same
    // text, neither failing nor carrying on from where the first ended.
    reports::printCurrent(reports::Report::Classes, selection);
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(previews[1].plainText(), previews[0].plainText());
    EXPECT_TRUE(previews[0].plainText().contains(QStringLiteral("计算机3班")));
    EXPECT_FALSE(previews[0].plainText().contains(QStringLiteral("计算机2班")));

    // Changing a row between two prints shows that the query is run again: kept rows would still
    // have the old remark 备注3 in the third preview.
    rows(db::Query(QStringLiteral("update class set 备注 = ? where 班级 = ?"),
                   {QStringLiteral("新备注"), QStringLiteral("计算机3班")}));
    reports::printCurrent(reports::Report::Classes, selection);
    ASSERT_EQ(previews.size(), 3);
    EXPECT_TRUE(previews[2].plainText().contains(QStringLiteral("新备注")));
    EXPECT_TRUE(reports::DataEnv1::shared().Command2.isOpen());
}

TEST_F(Printing, PdfHoldsEachClassInOrderAsText)
{
    insertClasses(4);
    reports::printAll(reports::Report::Classes);
    ASSERT_EQ(previews.size(), 1);
    const QString pdf = dir() + QStringLiteral("/classes.pdf");
    ASSERT_EQ(report::exportPdf(previews[0], pdf), report::Printed::Whole);

    QProcess pdftotext;
    // Needs the pdftotext program on the search path; the final "-" sends the text to standard
    // output, where it is read below.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Each block in reading order: 班级, 年级, 年制 | 教室, 班主任 | 专业, 备注.
    qsizetype from = 0;
    for (int n = 1; n <= 4; ++n) {
        const QVariantList stored = classRow(n);
        // Column numbers of classRow in printed order. The search for a value starts where the
        // previous match ended, and the position carries over from class to class, so a value
        // printed out of order is not found and gives -1.
        for (const int column : {1, 0, 3, 2, 5, 4, 6}) {
            const QString value = stored[column].toString();
            const qsizetype at = text.indexOf(value, from);
            ASSERT_GE(at, 0) << value.toStdString() << " of class " << n << " in\n" << text.toStdString();
            from = at + value.size();
        }
    }
    // The footer's pieces may come out of the PDF with spaces between them, so the pattern allows
    // for these. Finding number 2 also shows that four classes run on to a second page.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("第 \\.\\s*2\\s*\\. 页"))))
        << text.toStdString();
}

// The student row holds only the class name; the major printed in its block comes from the class
// row inserted with it.
class StudentReport : public Printing
{
protected:
    void SetUp() override
    {
        Printing::SetUp();
        insert(QStringLiteral("class"), classRow(1));
        insert(QStringLiteral("xj"),
               {QStringLiteral("2025001"), QStringLiteral("李明"), QStringLiteral("男"),
                QStringLiteral("计算机1班"), QDate(2008, 3, 15), QStringLiteral("北京市海淀区学院路1号"),
                QStringLiteral("100083"), QStringLiteral("010-12345678"), QDate(2025, 9, 1),
                QStringLiteral("班长")});
    }
};

TEST_F(StudentReport, BrowserQueryOfThirteenColumnsPrintsTheSameBlockAsAllRows)
{
    reports::printAll(reports::Report::Students);
    // The ten columns of xj plus three from class make the thirteen. printAll is given no query,
    // yet both ways must lead to the same block.
    reports::printCurrent(
        reports::Report::Students,
        db::Query(QStringLiteral("select xj.*, class.年级, class.专业, class.年制 from xj inner join "
                                 "class on xj.班级 = class.班级 where xj.班级 = ?"),
                  {QStringLiteral("计算机1班")}));
    ASSERT_EQ(previews.size(), 2);
    // Dates are printed without leading zeros: the stored 2008-03-15 reads 2008/3/15.
    EXPECT_EQ(previews[0].plainText(),
              lines({"学号:",     "2025001",      "姓名:",     "李明",
                     "性别:",     "男",           "班级:",     "计算机1班",
                     "专业:",     "计算机应用",   "出生年月:", "2008/3/15",
                     "邮政编码:", "100083",       "家庭住址:", "北京市海淀区学院路1号",
                     "联系电话:", "010-12345678", "入学时间:", "2025/9/1",
                     "备注:",     "班长",         "第 .",      "1",
                     ". 页"}));
    EXPECT_EQ(previews[1].plainText(), previews[0].plainText());
}

// A block is as tall as its lines and boxes, so a page never takes a block whose remark box would
// reach into the page footer.
TEST_F(StudentReport, NoBlockReachesIntoThePageFooter)
{
    // Together with the student from SetUp this makes four blocks. The remark is empty here, so
    // its box takes up room without any text showing it.
    for (const char *number : {"2025002", "2025003", "2025004"})
        insert(QStringLiteral("xj"), {QString::fromUtf8(number), QStringLiteral("张丽"), QStringLiteral("女"),
                                      QStringLiteral("计算机1班"), QDate(2008, 11, 2),
                                      QStringLiteral("北京市朝阳区"), QStringLiteral("100020"),
                                      QStringLiteral("13812345678"), QDate(2025, 9, 1), QStringLiteral("")});
    reports::printAll(reports::Report::Students);
    ASSERT_EQ(previews.size(), 1);
    const report::Document &document = previews[0];
    for (int index = 0; index < document.pageCount(); ++index) {
        const QList<report::PlacedText> &texts = document.page(index).texts;
        ASSERT_GE(texts.size(), 3);
        // The footer's first piece is third from the end, and its top is the limit for the texts
        // before it; the loop leaves out just those last three.
        const double footerTop = texts[texts.size() - 3].rect.top();
        for (qsizetype i = 0; i + 3 < texts.size(); ++i)
            EXPECT_LE(texts[i].rect.bottom(), footerTop) << index << " " << texts[i].text.toStdString();
    }
}

} // namespace
