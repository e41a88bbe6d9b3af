/*
 * Sets up a small school with a fixed date and a logged-in Admin, and gives score tests the
 * operator's steps and readable views of the grid. SetUp() fills the tables and defines the
 * commands before it opens the main window. openScoreBrowser() has to come before choose(),
 * shownTable() and redCells(), which all work on the scoreBrowser pointer it sets.
 */
#include "tests/scores/scorescreens.h"

#include "classes/classcommands.h"
#include "core/module1.h"
#include "platform/clock.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "scores/frmcj1.h"
#include "scores/scorecommands.h"
#include "shell/mdiform1.h"

#include <QAbstractItemView>
#include <QTest>

const char *const ScoreScreens::term = "2007---2008年级第二学期";

void ScoreScreens::SetUp()
{
    MainWindowFixture::SetUp();
    // Fixed before any window opens, because the semester that the browser preselects depends on
    // the date and must match term.
    Clock::setFixed(QDateTime(QDate(2008, 3, 10), QTime(9, 0)));
    insert(QStringLiteral("use"),
           {QStringLiteral("Admin"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
    // Logs in by setting the current user directly, with no login window involved.
    Module1::curuser = QStringLiteral("Admin");
    struct Class
    {
        const char *grade, *name, *major;
    };
    for (const Class &c : {Class{"2007级", "计算机1班", "计算机"}, Class{"2007级", "计算机2班", "计算机"},
                           Class{"2008级", "会计1班", "会计"}})
        insert(QStringLiteral("class"),
               {QString::fromUtf8(c.grade), QString::fromUtf8(c.name), QStringLiteral("301"),
                QStringLiteral("3年"), QString::fromUtf8(c.major), QStringLiteral("王老师"),
                QStringLiteral("无")});
    struct Student
    {
        const char *number, *name, *className;
    };
    // Students refer to their class by name, so these names must match the class rows above.
    for (const Student &s : {Student{"07001", "张三", "计算机1班"}, Student{"07002", "李四", "计算机1班"},
                             Student{"07003", "王五", "计算机1班"}, Student{"07004", "赵六", "计算机2班"},
                             Student{"08001", "钱七", "会计1班"}})
        insert(QStringLiteral("xj"), {QString::fromUtf8(s.number),
                                      QString::fromUtf8(s.name),
                                      QStringLiteral("男"),
                                      QString::fromUtf8(s.className),
                                      QStringLiteral("1990-01-01"),
                                      {},
                                      {},
                                      {},
                                      QStringLiteral("2007-09-01"),
                                      {}});
    for (const char *type : {"期中考试", "月考"})
        insert(QStringLiteral("kaoshileixing"), {QString::fromUtf8(type)});
    classes::defineCommands();
    scores::defineCommands();
    openMainWindow();
}

void ScoreScreens::TearDown()
{
    MainWindowFixture::TearDown();
    // The fixed time is static state and would otherwise carry over into later tests.
    Clock::reset();
}

// Writes one row for each course, so two pairs give a student two rows in cj.
void ScoreScreens::addScores(const char *number, const char *type,
                             std::initializer_list<std::pair<const char *, double>> scores,
                             const char *semester)
{
    for (const auto &[course, score] : scores)
        insert(QStringLiteral("cj"), {QString::fromUtf8(number), QString::fromUtf8(semester),
                                      QString::fromUtf8(type), QString::fromUtf8(course), score});
}

// The values fill the question marks in order: the class first, then the student number.
void ScoreScreens::moveStudent(const char *number, const char *className)
{
    execute(db::Query(QStringLiteral("update xj set 班级 = ? where 学号 = ?"),
                      {QString::fromUtf8(className), QString::fromUtf8(number)}));
}

Frmcj1 *ScoreScreens::openScoreBrowser()
{
    main->choose(QStringLiteral("cjbrowse"));
    scoreBrowser = ui::ScreenRegistry::find<Frmcj1>();
    return scoreBrowser;
}

void ScoreScreens::choose(int box, const char *text)
{
    ui::ChoiceBox *combo = scoreBrowser->Combo1[size_t(box)];
    combo->showPopup();
    const int index = combo->findText(QString::fromUtf8(text));
    // A failed assertion leaves only this function, and the calling test goes on.
    ASSERT_GE(index, 0) << text;
    // Down the open list to the entry, then Enter (Qt ignores a click right after the list opens).
    QAbstractItemView *list = combo->view();
    // Starts from the first entry whatever is current, so the index equals the number of Down
    // presses: index 2 takes two.
    list->setCurrentIndex(list->model()->index(0, 0));
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}

Rows ScoreScreens::shownTable()
{
    Rows shown;
    const ui::Grid *grid = scoreBrowser->MSF1;
    for (int row = 0; row < grid->rows(); ++row) {
        QStringList cells;
        for (int col = 1; col < grid->cols(); ++col)
            cells << grid->text(row, col);
        // Only empty cells at the end are dropped. An empty cell between filled ones stays, so
        // later cells keep their column.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        // The first row with nothing from column 1 on ends the table, even if filled rows follow.
        if (cells.isEmpty())
            break;
        shown << cells;
    }
    return shown;
}

// Positions are the grid's own and count column 0, which shownTable() leaves out: "2,5" is cell 4
// of row 2 there.
QStringList ScoreScreens::redCells()
{
    QStringList red;
    const ui::Grid *grid = scoreBrowser->MSF1;
    for (int row = 0; row < grid->rows(); ++row)
        for (int col = 0; col < grid->cols(); ++col)
            if (const QColor color = grid->cellForeground(row, col); color.isValid()) {
                // A cell without a colour of its own is skipped. One in another colour fails the
                // test but is still listed.
                EXPECT_EQ(color, QColor(255, 0, 0)) << row << ',' << col;
                red << QStringLiteral("%1,%2").arg(row).arg(col);
            }
    return red;
}
