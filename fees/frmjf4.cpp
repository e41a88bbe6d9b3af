/*
 * A screen that queries students' fees by grade, class, semester, payment days and arrears, shows
 * them in a grid and prints those who owe. conditions gathers the choices, Command1_Click runs the
 * query and keeps the result in students_ and semester_, and fillGrid and Command2_Click work from
 * that kept result. Changing a choice therefore alters neither the grid nor the printed list until
 * the query is run again.
 */
#include "fees/frmjf4.h"

#include "classes/classstore.h"
#include "core/semesters.h"
#include "core/tablerows.h"
#include "fees/arrearslist.h"
#include "fees/paymentdays.h"
#include "payments/moneytexts.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/ui/choice.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/twips.h"
#include "reports/printing.h"
#include "shell/browser.h"
#include "shell/gridexport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Indexes into Combo1; the order must be that of the captions given to listChoiceRow in the
// constructor.
enum Box { Grade, ClassName, Semester };
const QString title = QStringLiteral("学生交费查询");
const char *const headers[] = {"学号",     "姓名",     "班级", "学期",  "应交(元)",
                               "实交(元)", "欠费(元)", "日期", "操作员"};
// The number of headers drives the loops over widths here and over texts and totals in fillGrid. A
// column added to the headers needs an entry in all three, or those loops read past the end.
constexpr int columnCount = int(std::size(headers));
const int widths[] = {900, 900, 1300, 2300, 1100, 1100, 1100, 1100, 900};

} // namespace

QString Frmjf4::everyGrade()
{
    return QStringLiteral("（全部年级）");
}

QString Frmjf4::everyClass()
{
    return QStringLiteral("（全部班级）");
}

Frmjf4::Frmjf4(QWidget *parent)
    : ui::Screen(parent), Check1(new QCheckBox(QStringLiteral("只看欠费"))), MSF1(new ui::Grid),
      Command1(ui::namedButton(QStringLiteral("查询"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("打印欠费名单"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("Frmjf4"));
    setWindowTitle(title);

    // Fills Combo1, so it has to come before the connection to the grade box below and before
    // load.
    QBoxLayout *choices =
        ui::listChoiceRow(this, {{"年级：", 1600}, {"班级：", 1600}, {"学期：", 2600}}, Combo1);
    connect(Combo1[Grade], &ui::ChoiceBox::chosen, this, ui::guarded(this, &Frmjf4::loadClasses));
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setAccessibleName(Check1->text());

    auto *more = new QHBoxLayout;
    more->addWidget(Check1);
    // Text1 must be set before askOnEnter receives it further down.
    Text1 = fees::addPaymentDayBoxes(more);
    more->addWidget(Command1);
    more->addWidget(Command2);
    more->addStretch();

    MSF1->setObjectName(QStringLiteral("MSF1"));
    MSF1->setAccessibleName(title);
    gridexport::attach(MSF1, 3);
    MSF1->setCols(columnCount);
    MSF1->setRows(1);
    for (int col = 0; col < columnCount; ++col) {
        MSF1->setText(0, col, QString::fromUtf8(headers[col]));
        MSF1->setColWidthTwips(col, widths[col]);
        // Columns 4 to 6, counted from zero, hold the three amounts: owed, paid and arrears.
        if (col >= 4 && col <= 6)
            MSF1->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
    MSF1->setFixedCols(0);
    MSF1->setMinimumSize(ui::twipsToPixels(11000, this), ui::twipsToPixels(5400, this, Qt::Vertical));

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmjf4::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, ui::guarded(this, &Frmjf4::Command2_Click));
    fees::askOnEnter(Text1, Command1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(more);
    layout->addWidget(MSF1);
    load();
}

// The entry for every grade goes in first, at index 0, which is what loadClasses and conditions
// test for. The classes are loaded last because they depend on the grade box.
void Frmjf4::load()
{
    Combo1[Grade]->replaceEntries(QStringList{everyGrade()} + classes::store::classValues(KeyColumn::Grade));
    const semesters::SemesterList terms = semesters::semesterList(semesters::Family::Fee);
    Combo1[Semester]->replaceEntries(terms.labels);
    Combo1[Semester]->setCurrentIndex(terms.preselected);
    loadClasses();
}

// Runs on load and whenever a grade is chosen. With index 0 chosen the box offers the classes of
// the whole school, otherwise those of the grade, in both cases after the entry for every class.
void Frmjf4::loadClasses()
{
    const QString grade = Combo1[Grade]->currentText();
    Combo1[ClassName]->replaceEntries(QStringList{everyClass()} + (Combo1[Grade]->currentIndex() > 0
                                                                       ? classes::store::classesOfGrade(grade)
                                                                       : classes::store::classNames()));
}

// Sets the boxes as if the operator had picked this class, clears the other conditions and runs
// the query. The grade goes before the class, since loadClasses replaces the class entries and
// would undo an earlier choice. findText gives -1 for a text that is not listed, and std::max
// turns that into index 0: the first semester, or every class.
void Frmjf4::showClass(const QString &grade, const QString &className, const QString &semester)
{
    Combo1[Semester]->setCurrentIndex(std::max(0, Combo1[Semester]->findText(semester)));
    Combo1[Grade]->chooseText(grade);
    Combo1[ClassName]->setCurrentIndex(std::max(0, Combo1[ClassName]->findText(className)));
    Check1->setChecked(false);
    for (QLineEdit *box : Text1)
        box->clear();
    Command1_Click();
}

// Index 0 of the grade and class boxes leaves its condition empty, so the caption for every grade
// or class never reaches the query as a name. Gives no value when the typed days yield none.
std::optional<payments::store::FeeConditions> Frmjf4::conditions()
{
    payments::store::FeeConditions picked;
    picked.semester = Combo1[Semester]->currentText().trimmed();
    if (Combo1[Grade]->currentIndex() > 0)
        picked.grade = Combo1[Grade]->currentText();
    if (Combo1[ClassName]->currentIndex() > 0)
        picked.className = Combo1[ClassName]->currentText();
    picked.owingOnly = Check1->isChecked();
    const std::optional<payments::store::PaymentDays> days = fees::typedPaymentDays(Text1);
    if (!days)
        return std::nullopt;
    // FeeConditions derives from PaymentDays, so this fills only the inherited part and leaves the
    // semester, grade, class and arrears choice set above as they are.
    static_cast<payments::store::PaymentDays &>(picked) = *days;
    return picked;
}

void Frmjf4::Command1_Click()
{
    const std::optional<payments::store::FeeConditions> picked = conditions();
    // Without usable conditions the earlier result stays, in the grid as well as in students_.
    if (!picked)
        return;
    students_ = payments::store::feesOf(*picked);
    // Kept with the students because the semester box may be changed before the list is printed.
    semester_ = picked->semester;
    // The grid is filled before the message, so an empty result has already replaced the old rows
    // when the message appears.
    fillGrid();
    if (students_.empty())
        msg::msgbox(QStringLiteral("没有符合条件的学生！"), msg::Icon::Information, msg::Buttons::Ok, title);
}

void Frmjf4::fillGrid()
{
    // One row for the headers, one per student and one for the totals: 40 students make 42 rows,
    // with the totals in row 41. With no students the totals stand in row 1.
    MSF1->setRows(1 + int(students_.size()) + 1);
    numbers::Fen owed = 0;
    numbers::Fen paid = 0;
    numbers::Fen debt = 0;
    browser::WrittenOnce<numbers::Fen> yuan(payments::fenYuan);
    browser::WrittenOnce<numbers::Fen> debtYuan(payments::fenDebtYuan);
    browser::WrittenOnce<QString> date(
        [](const QString &stored) { return dates::storedAsShortText(stored); });
    int row = 1;
    for (const payments::store::StudentFees &student : students_) {
        const QString texts[] = {
            student.number,      student.name,       student.className,      semester_,
            yuan(student.owed),  yuan(student.paid), debtYuan(student.debt), date(student.date.toString()),
            student.operatorName};
        for (int col = 0; col < columnCount; ++col)
            MSF1->setText(row, col, texts[col]);
        owed += student.owed;
        paid += student.paid;
        debt += student.debt;
        ++row;
    }
    const QString totals[] = {QStringLiteral("合计"),
                              QStringLiteral("%1 人").arg(students_.size()),
                              {},
                              {},
                              payments::fenYuan(owed),
                              payments::fenYuan(paid),
                              payments::fenDebtYuan(debt),
                              {},
                              {}};
    // After the loop above, row already points at the last row, the one reserved for the totals.
    for (int col = 0; col < columnCount; ++col)
        MSF1->setText(row, col, totals[col]);
    // A school's totals and long class names are not cut off; the given widths are the least.
    browser::widenColumnsToText(MSF1);
}

// Prints from the last result without a new query. arrearsList leaves out those who owe nothing,
// so it does not matter whether the query was limited to arrears; a document of zero pages means
// that nobody in the result owes.
void Frmjf4::Command2_Click()
{
    const report::Document list = fees::arrearsList(students_, semester_);
    if (list.pageCount() == 0) {
        msg::msgbox(QStringLiteral("查询结果中没有欠费的学生！"), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        return;
    }
    reports::showDocument(list, QStringLiteral("欠费名单"));
}
