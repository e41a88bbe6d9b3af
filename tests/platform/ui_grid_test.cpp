#include "platform/ui/grid.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// The same printer as the other test folders use, so failures show texts, not bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using ui::Grid;

QString cellName(int row, int col)
{
    return QStringLiteral("r%1c%2").arg(row).arg(col);
}

void fillWithNames(Grid &grid)
{
    for (int row = 0; row < grid.rows(); ++row) {
        for (int col = 0; col < grid.cols(); ++col)
            grid.setText(row, col, cellName(row, col));
    }
}

// Lets the grid hand its deferred changes (repaints, the highlighted cell) to the view.
void settle()
{
    QCoreApplication::processEvents();
}

TEST(Grid, StartsWithTwoRowsTwoColumnsOneOfEachFixedAndTheCurrentCellOnTheFirstDataCell)
{
    const Grid grid;
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 1);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 1);
}

struct ReshapeCase
{
    const char *name;
    int shrunkRows;
    int shrunkCols;

    friend void PrintTo(const ReshapeCase &c, std::ostream *os) { *os << c.name; }
};

class GridReshape : public testing::TestWithParam<ReshapeCase>
{
};

// Rows and columns that go take their texts and colours with them; a later growth brings back empty
// cells, and every cell that stayed keeps its text where it was.
TEST_P(GridReshape, ShrinkingDropsTheCellsThatGoAndKeepsTheOthers)
{
    const ReshapeCase &c = GetParam();
    Grid grid;
    grid.setCols(5);
    grid.setRows(6);
    fillWithNames(grid);
    grid.setCellForeground(5, 4, Qt::red);

    grid.setRows(c.shrunkRows);
    grid.setCols(c.shrunkCols);
    grid.setCols(5);
    grid.setRows(6);

    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 5; ++col) {
            const bool kept = row < c.shrunkRows && col < c.shrunkCols;
            EXPECT_EQ(grid.text(row, col), kept ? cellName(row, col) : QString()) << row << ", " << col;
        }
    }
    EXPECT_FALSE(grid.cellForeground(5, 4).isValid());
}

INSTANTIATE_TEST_SUITE_P(Grid, GridReshape,
                         testing::Values(ReshapeCase{"fewer rows", 3, 5}, ReshapeCase{"fewer columns", 6, 2},
                                         ReshapeCase{"both", 4, 3}, ReshapeCase{"header only", 1, 5}));

struct FixedCase
{
    int fixedRows;
    int fixedCols;

    friend void PrintTo(const FixedCase &c, std::ostream *os)
    {
        *os << c.fixedRows << " fixed rows, " << c.fixedCols << " fixed columns";
    }
};

class GridFixedParts : public testing::TestWithParam<FixedCase>
{
};

// The fixed row is the horizontal header and the fixed column the vertical one; every other cell is
// an item of the view, one place up and to the left per fixed row and column.
TEST_P(GridFixedParts, ShowsEveryCellAsHeaderOrItem)
{
    const FixedCase &c = GetParam();
    Grid grid;
    grid.setRows(4);
    grid.setCols(3);
    grid.setFixedRows(c.fixedRows);
    grid.setFixedCols(c.fixedCols);
    fillWithNames(grid);
    const QAbstractItemModel &shown = *grid.model();

    EXPECT_EQ(shown.rowCount(), 4 - c.fixedRows);
    EXPECT_EQ(shown.columnCount(), 3 - c.fixedCols);
    EXPECT_EQ(grid.horizontalHeader()->isHidden(), c.fixedRows == 0);
    EXPECT_EQ(grid.verticalHeader()->isHidden(), c.fixedCols == 0);
    for (int row = c.fixedRows; row < 4; ++row) {
        for (int col = c.fixedCols; col < 3; ++col)
            EXPECT_EQ(shown.index(row - c.fixedRows, col - c.fixedCols).data().toString(),
                      cellName(row, col));
    }
    if (c.fixedRows == 1) {
        for (int col = c.fixedCols; col < 3; ++col)
            EXPECT_EQ(shown.headerData(col - c.fixedCols, Qt::Horizontal).toString(), cellName(0, col));
    }
    if (c.fixedCols == 1) {
        for (int row = c.fixedRows; row < 4; ++row)
            EXPECT_EQ(shown.headerData(row - c.fixedRows, Qt::Vertical).toString(), cellName(row, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, GridFixedParts,
                         testing::Values(FixedCase{1, 1}, FixedCase{1, 0}, FixedCase{0, 1}, FixedCase{0, 0}));

TEST(Grid, TheHeaderShowsOnlyOneFixedRowAndColumn)
{
    Grid grid;
    grid.setRows(5);
    grid.setCols(5);
    grid.setFixedRows(2);
    grid.setFixedCols(3);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 1);
}

// Qt forgets the section sizes of its headers whenever the grid changes shape.
TEST(Grid, ColumnWidthsAreTwipsAtTheLogicalDpiAndSurviveChangesOfShape)
{
    Grid grid;
    grid.setCols(4);
    grid.setColWidthTwips(0, 200);
    grid.setColWidthTwips(1, 1440);
    grid.setColWidthTwips(3, 720);

    grid.setCols(6);
    grid.setFixedRows(0);
    grid.setFixedRows(1);

    const int dpi = grid.logicalDpiX();
    EXPECT_EQ(grid.colWidthTwips(1), 1440);
    EXPECT_EQ(grid.colWidthTwips(3), 720);
    EXPECT_EQ(grid.verticalHeader()->width(), ui::twipsToPixels(200, &grid));
    EXPECT_EQ(grid.columnWidth(0), dpi);     // column 1
    EXPECT_EQ(grid.columnWidth(2), dpi / 2); // column 3
    EXPECT_EQ(grid.columnWidth(4), ui::twipsToPixels(grid.colWidthTwips(5), &grid));
}

TEST(Grid, AlignmentsReachTheViewWithTextCentredVerticallyUnlessSaidOtherwise)
{
    Grid grid;
    grid.setCols(3);
    grid.setColAlignment(1, Qt::AlignRight);
    grid.setColAlignment(2, Qt::AlignLeft | Qt::AlignTop);
    grid.setHeaderAlignment(1, Qt::AlignHCenter);
    const QAbstractItemModel &shown = *grid.model();

    const auto alignmentOf = [](const QVariant &value) { return Qt::Alignment(value.toInt()); };
    EXPECT_EQ(alignmentOf(shown.index(0, 0).data(Qt::TextAlignmentRole)), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(alignmentOf(shown.index(0, 1).data(Qt::TextAlignmentRole)), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(alignmentOf(shown.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole)), Qt::AlignCenter);
    EXPECT_EQ(alignmentOf(shown.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole)),
              Qt::AlignLeft | Qt::AlignVCenter);
}

TEST(Grid, CellColoursStayWithTheirCellAndReachTheView)
{
    Grid grid;
    grid.setRows(4);
    grid.setCols(4);
    grid.setCellForeground(2, 3, Qt::red);

    EXPECT_EQ(grid.cellForeground(2, 3), QColor(Qt::red));
    EXPECT_EQ(grid.model()->index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(grid.cellForeground(3, 2).isValid());
    EXPECT_FALSE(grid.model()->index(2, 1).data(Qt::ForegroundRole).isValid());

    grid.setCellForeground(2, 3, QColor());
    EXPECT_FALSE(grid.cellForeground(2, 3).isValid());
}

TEST(Grid, ClearEmptiesEveryTextAndColourButKeepsSizesWidthsAndTheCurrentCell)
{
    Grid grid;
    grid.setRows(5);
    grid.setCols(3);
    grid.setColWidthTwips(2, 2000);
    fillWithNames(grid);
    grid.setCellForeground(4, 2, Qt::red);
    grid.setRow(3);

    grid.clear();

    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(grid.text(row, col), QString()) << row << ", " << col;
    }
    EXPECT_FALSE(grid.cellForeground(4, 2).isValid());
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.colWidthTwips(2), 2000);
    EXPECT_EQ(grid.row(), 3);
}

TEST(Grid, RefusesCellsOutsideTheGrid)
{
    Grid grid;
    grid.setText(2, 0, QStringLiteral("x"));
    grid.setRow(2);
    grid.setCol(-1);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(2, 0), QString());
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 1);
}

// A fill writes its rows in one go under the last row: every cell of them shows its text in its place,
// the columns before the first one written stay empty, a cell past the last column is dropped, a last
// row without its end counts, and the view hears of the rows once.
TEST(Grid, RowsAppendedInOneGoShowTheirTextsInTheirCells)
{
    Grid grid;
    grid.setCols(4);
    grid.setText(1, 1, QStringLiteral("kept"));
    const QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
    const int added = grid.appendRows(2, [](ui::GridRowWriter &cells) {
        for (int row = 2; row <= 4; ++row) {
            for (int col = 2; col <= 3; ++col) {
                cells.text() += cellName(row, col);
                cells.endCell();
            }
            if (row == 3) {
                cells.text() += QStringLiteral("past the last column");
                cells.endCell();
            }
            if (row < 4)
                cells.endRow();
        }
    });
    EXPECT_EQ(added, 3);
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("kept"));
    for (int row = 2; row <= 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(grid.text(row, col), col >= 2 ? cellName(row, col) : QString()) << row << ", " << col;
            EXPECT_EQ(grid.textView(row, col), grid.text(row, col)) << row << ", " << col;
        }
    }
    EXPECT_EQ(grid.appendRows(1, [](ui::GridRowWriter &) {}), 0);
    EXPECT_EQ(grid.rows(), 5);
}

// Every cell keeps its own text however often cells are written again, longer or shorter, and rows
// dropped and added between: the texts share one buffer that is rewritten as it fills with old texts.
TEST(Grid, CellsWrittenAgainAndAgainKeepTheirOwnTexts)
{
    Grid grid;
    grid.setCols(3);
    grid.setRows(40);
    const auto textOf = [](int row, int col, int round) {
        return QString(1 + (row * 7 + col * 3 + round * 5) % 23, QChar(u'甲' + (row + col + round) % 10));
    };
    for (int round = 0; round < 60; ++round) {
        for (int row = 0; row < grid.rows(); ++row) {
            for (int col = 0; col < 3; ++col)
                grid.setText(row, col, textOf(row, col, round));
        }
        // Every other round the last rows go and come back empty.
        if (round % 2)
            grid.setRows(25);
        grid.setRows(40);
        for (int row = 0; row < grid.rows(); ++row) {
            for (int col = 0; col < 3; ++col)
                ASSERT_EQ(grid.text(row, col), round % 2 && row >= 25 ? QString() : textOf(row, col, round))
                    << "round " << round << ", " << row << ", " << col;
        }
    }
}

// A fill writes thousands of cells; the view hears of them once, when the handler is done.
TEST(Grid, TellsTheViewOfWrittenCellsOnceAfterTheHandler)
{
    Grid grid;
    grid.setRows(101);
    const QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    for (int row = 1; row <= 100; ++row)
        grid.setText(row, 1, cellName(row, 1));
    EXPECT_EQ(changes.count(), 0);
    settle();
    EXPECT_EQ(changes.count(), 1);
}

class ShownGrid : public testing::Test
{
protected:
    void SetUp() override
    {
        grid.setRows(6);
        grid.setCols(4);
        for (int col = 0; col < 4; ++col)
            grid.setColWidthTwips(col, col == 0 ? 200 : 1000);
        fillWithNames(grid);
        grid.resize(500, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        settle();
    }

    QPoint centreInViewport(int row, int col) const
    {
        return grid.viewport()->mapFrom(&grid, grid.cellRect(row, col).center());
    }

    Grid grid;
};

TEST_F(ShownGrid, AClickMakesTheCellCurrentAndReportsIt)
{
    const QSignalSpy clicks(&grid, &Grid::cellClicked);
    const QSignalSpy moves(&grid, &Grid::currentCellChanged);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreInViewport(4, 3));

    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.col(), 3);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.first(), QVariantList({4, 3}));
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.first(), QVariantList({4, 3}));
}

TEST_F(ShownGrid, ADoubleClickReportsItsCell)
{
    const QSignalSpy doubleClicks(&grid, &Grid::cellDoubleClicked);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreInViewport(2, 1));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centreInViewport(2, 1));

    ASSERT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(doubleClicks.first(), QVariantList({2, 1}));
    EXPECT_EQ(grid.row(), 2);
}

TEST_F(ShownGrid, TheCellPutByCodeIsTheOneHighlightedAndTheFixedRowHighlightsNone)
{
    grid.setRow(5);
    grid.setCol(2);
    settle();
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(4, 1));
    EXPECT_TRUE(grid.selectionModel()->isSelected(grid.model()->index(4, 1)));

    grid.setRow(0);
    settle();
    EXPECT_EQ(grid.row(), 0);
    EXPECT_FALSE(grid.currentIndex().isValid());
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
}

TEST_F(ShownGrid, ShrinkingBelowTheCurrentRowPullsItUpToTheLastRow)
{
    grid.setRow(5);
    const QSignalSpy moves(&grid, &Grid::currentCellChanged);

    grid.setRows(3);

    EXPECT_EQ(grid.row(), 2);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.first(), QVariantList({2, grid.col()}));
}

// Screens place an editor over a cell from its rectangle, so neighbouring cells must touch and the
// header cells line up with the data below and beside them.
TEST_F(ShownGrid, CellRectanglesTileTheGridFromTheHeaders)
{
    for (int col = 1; col < 4; ++col) {
        EXPECT_EQ(grid.cellRect(1, col).top(), grid.cellRect(0, col).bottom() + 1) << col;
        EXPECT_EQ(grid.cellRect(1, col).left(), grid.cellRect(1, col - 1).right() + 1) << col;
        EXPECT_EQ(grid.cellRect(0, col).left(), grid.cellRect(3, col).left()) << col;
        EXPECT_EQ(grid.cellRect(2, col).width(), ui::twipsToPixels(1000, &grid)) << col;
    }
    EXPECT_EQ(grid.cellRect(2, 0).width(), ui::twipsToPixels(200, &grid));
    EXPECT_EQ(grid.cellRect(3, 2).top(), grid.cellRect(2, 2).bottom() + 1);
    EXPECT_EQ(grid.childAt(grid.cellRect(0, 2).center()), grid.horizontalHeader()->viewport());
    EXPECT_EQ(grid.childAt(grid.cellRect(3, 2).center()), grid.viewport());
    EXPECT_TRUE(grid.cellRect(6, 1).isEmpty());
}

// What a spreadsheet pastes as the cells: a line per row, tabs between the cells; a cell whose text
// would break that is quoted, and a column drawn zero wide is left out.
TEST_F(ShownGrid, ShiftClickSelectsARectangleThatCtrlCCopies)
{
    grid.setText(3, 2, QStringLiteral("甲\t乙"));
    grid.setText(2, 3, QStringLiteral("\"引\"号"));
    grid.setColWidthTwips(2, 0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreInViewport(2, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, centreInViewport(3, 3));
    EXPECT_EQ(grid.selectedText(), grid.text(2, 1) + QStringLiteral("\t\"\"\"引\"\"号\"\n") +
                                       grid.text(3, 1) + QLatin1Char('\t') + grid.text(3, 3));
    grid.setColWidthTwips(2, 1000);
    EXPECT_EQ(grid.selectedText(), grid.text(2, 1) + QStringLiteral("\t") + grid.text(2, 2) +
                                       QStringLiteral("\t\"\"\"引\"\"号\"\n") + grid.text(3, 1) +
                                       QStringLiteral("\t\"甲\t乙\"\t") + grid.text(3, 3));
    QGuiApplication::clipboard()->clear();
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), grid.selectedText());
}

} // namespace

// A window that opens with the focus in its grid: the focus comes before the view has shown the cell
// that code made current, and the view must not take its own first cell instead.
TEST(Grid, FocusedAsItOpensKeepsTheCurrentCellPutByCode)
{
    Grid grid;
    grid.setRows(8);
    fillWithNames(grid);
    grid.setRow(6);
    const QSignalSpy moves(&grid, &Grid::currentCellChanged);
    grid.show();
    grid.activateWindow();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    EXPECT_EQ(grid.row(), 6);
    settle();
    EXPECT_EQ(grid.row(), 6);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(5, 0));
    EXPECT_EQ(moves.count(), 0);
}
