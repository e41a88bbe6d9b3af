/*
 * Carries each hostile text through the catalogue window's whole cycle: pasted as name and book,
 * saved, found in the grid, clicked and deleted. The table is compared with its earlier contents
 * after each change, so a statement that reached a neighbouring course would show. A text whose
 * trimmed form is already a course must instead be refused.
 */
#include "courses/coursecommands.h"
#include "courses/frmjiben.h"
#include "platform/ui/grid.h"
#include "shell/mdiform1.h"
#include "tests/support/hostiletexts.h"
#include "tests/support/maintenancefixture.h"
#include "tests/support/operator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A hostile text as a course name and its textbook in the catalogue, beside courses a careless
// statement would also reach.
class HostileCourseText : public MaintenanceFixture, public ::testing::WithParamInterface<HostileText>
{
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        courses::defineCommands();
        for (const QString &neighbour : hostileNeighbours())
            insert(QStringLiteral("allkecheng"), {neighbour, neighbour});
        main->choose(QStringLiteral("jibenkecheng"));
        window = ui::ScreenRegistry::find<frmjiben>();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which uses the
        // pointer unchecked.
        ASSERT_NE(window, nullptr);
    }

    Rows stored() { return rows(db::Query("select * from allkecheng order by rowid")); }
    // The grid row that shows the course, 0 if none.
    int rowShowing(const QStringList &course) const
    {
        // Starts below the header, so 0 can stand for a course that is not shown.
        for (int row = 1; row < window->MSF1->rows(); ++row)
            if (QStringList{window->MSF1->text(row, 1), window->MSF1->text(row, 2)} == course)
                return row;
        return 0;
    }
    void clickRow(int row)
    {
        ui::Grid *grid = window->MSF1;
        // The row may lie outside the visible part of the grid, so it is scrolled into view before
        // its rectangle is read; otherwise the click could miss the viewport.
        grid->scrollTo(grid->model()->index(row, 1));
        const QPoint place = grid->viewport()->mapFrom(grid, grid->cellRect(row, 1).center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, place);
    }

    frmjiben *window = nullptr;
};

TEST_P(HostileCourseText, IsStoredAsTypedShownAndDeletedAlone)
{
    if (runsOnServer() && !GetParam().storableOnServer())
        GTEST_SKIP() << "a NUL, which a server's text cannot hold";
    const QString &text = GetParam().text;
    const Rows before = stored();
    op::click(window->Command2);
    op::paste(window->Text1, text);
    op::paste(window->Text2, text);
    // Refused when its name without the outer blanks is a stored course name.
    const bool taken = before.contains(QStringList{text.trimmed(), text.trimmed()});
    clickRefusedWith(window->Command2,
                     taken ? std::optional(QStringLiteral("已经存在该课程名称！")) : std::nullopt);
    if (taken) {
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(window->Text1->text(), text);
        return;
    }
    const QStringList course{text, text};
    // Appends to a copy, because before is needed unchanged for the comparison after the deletion.
    EXPECT_EQ(stored(), Rows(before) << course);

    const int row = rowShowing(course);
    ASSERT_GT(row, 0);
    clickRow(row);
    EXPECT_EQ(window->Text1->text(), text);
    EXPECT_EQ(window->Text2->text(), text);
    // The question shows the name without its outer blanks, while the row deleted is the one
    // holding the untrimmed text.
    deleteConfirming(window->Command3, "课程名称", text.trimmed());
    EXPECT_EQ(stored(), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileCourseText, ::testing::ValuesIn(hostileTexts()), hostileTextName);

} // namespace
