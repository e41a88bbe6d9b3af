#include "students/form3.h"

#include "core/module1.h"
#include "core/schema.h"
#include "journalview/frmlishi.h"
#include "platform/msgbox.h"
#include "platform/ui/grid.h"
#include "platform/ui/look.h"
#include "reports/printing.h"
#include "scores/scoreprinting.h"
#include "students/form1.h"
#include "students/form4.h"
#include "students/studentstore.h"

#include <QLineEdit>

namespace {

browser::GridPart studentGrid()
{
    return {.widthTwips = 11850,
            .heightTwips = 6600,
            .marginTwips = 200,
            .columns = {{"学号", 500},
                        {"姓名", 700},
                        {"性别", 500},
                        {"年级", 1000},
                        {"班级", 800},
                        {"专业", 700},
                        {"年制", 800},
                        {"出生年月", 800},
                        {"家庭住址", 3000},
                        {"邮政编码", 800},
                        {"联系电话", 1000},
                        {"入学时间", 800},
                        {"备注", 6000}},
            .headerAlignment = Qt::AlignCenter,
            .right = 2};
}
// The columns of a student's number, name and class.
enum Col { Number = 1, Name = 2, ClassName = 5 };
// Below the students, the grid keeps a band of empty rows.
constexpr int emptyRowsBelow = 49;
// Fields of the list that hold dates, shown in the short date form.
const QList<int> dateFields = {7, 11};

void openRegistrationOn(const QString &number)
{
    ui::ScreenRegistry::open<Form1>([&](Form1 *registration) {
        registration->chooseStudent(number);
    })->bringToFront();
}

// The header over emptied rows, as the header procedure leaves the grid: what a list that found
// nothing shows, rather than students who no longer belong to it.
void keepHeaderOnly(ui::Grid *grid)
{
    const int rows = grid->rows();
    grid->setRows(grid->fixedRows());
    grid->setRows(rows);
    grid->setRow(grid->fixedRows());
}

} // namespace

Form3::Form3(QWidget *parent) : BrowserScreen(QStringLiteral("浏览学生档案"), studentGrid(), parent)
{
    setObjectName(QStringLiteral("Form3"));
    addToolbar({.report = reports::Report::Students,
                .checks = {.right = 2,
                           .noRecord = QStringLiteral("你还没有选择记录！"),
                           .modifyFirst = browser::FirstCheck::Record,
                           .deleteFirst = browser::FirstCheck::Record},
                .modifyFlag = &Module1::xjmodify,
                .openSetup = [this] { openRegistrationOn(browser::selectedCell(MSF1, 1)); },
                .table = schema::table::xj,
                .deleteSelected = [this] { deleteStudent(); },
                .morePrints = {{QStringLiteral("transcript"), QStringLiteral("打印学生成绩单"),
                                scores::printTranscript}},
                .moreButtons = {{QStringLiteral("history"), QStringLiteral("学生历史"), ui::historyIcon(),
                                 [this] { showHistory(); }}}});
    addTree({.widthTwips = 2550, .nodeQuery = students::listOfNode});
    linkQuery({.flag = &Module1::xjquery, .open = [] { return ui::ScreenRegistry::open<Form4>(); }});
}

void Form3::showData()
{
    if (const int written = fillFromCurrentQuery(emptyRowsBelow, dateFields)) {
        // The fill walks the current row down past the last student.
        MSF1->setRow(1 + written);
        return;
    }
    if (queryOwnsGrid()) {
        makeWayForQuery();
        return;
    }
    keepHeaderOnly(MSF1);
}

void Form3::deleteStudent()
{
    const QString number = browser::selectedCell(MSF1, 1);
    const QString question = QStringLiteral("确定要删除学号为 ") + number + QStringLiteral(" 的记录吗？") +
                             QStringLiteral("\n\r该操作会导致该学生交费记录和成绩记录的丢失！确定吗？");
    if (msg::msgbox(question, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告")) !=
        msg::Answer::Ok)
        return;
    // Refused or not, the refresh below shows what the tables hold.
    students::store::deleteStudent(number);
    showSelectedNode();
}

void Form3::showHistory()
{
    journalview::showHistory({browser::selectedCell(MSF1, Number), browser::selectedCell(MSF1, Name),
                              browser::selectedCell(MSF1, ClassName)},
                             this);
}

void Form3::closing()
{
    if (!Module1::xjquery)
        return;
    Module1::xjquery = false;
    if (Form4 *query = ui::ScreenRegistry::find<Form4>())
        query->Text1[0]->setFocus();
}
