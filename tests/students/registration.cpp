/*
 * Works the registration and browser windows through menu commands, clicks and typing. openAdd and
 * openModify return the window they reach without storing it, while line, remark and enter go
 * through the form member, so a test must assign form first. student reads the saved row back for
 * comparison.
 */
#include "tests/students/registration.h"

#include "platform/ui/keyedtoolbar.h"
#include "platform/ui/keyedtree.h"
#include "shell/mdiform1.h"
#include "students/form1.h"
#include "students/form3.h"
#include "tests/support/operator.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

void Registration::SetUp()
{
    StudentSchool::SetUp();
    addClass("2024级", "计算机1班");
    addClass("2024级", "会计1班");
}

Form1 *Registration::openAdd()
{
    main->choose(QStringLiteral("add"));
    return ui::ScreenRegistry::find<Form1>();
}

Form1 *Registration::openModify(const char *number)
{
    browser = openBrowser();
    doubleClick(browser->TreeView1, classNode(browser->TreeView1, "计算机1班"));
    // shownColumn starts at grid row 1, so index 0 means row 1. A number that is not listed gives
    // -1 + 1 = 0, which the check below turns into a test failure.
    const int row = shownColumn(browser->MSF1).indexOf(u8(number)) + 1;
    if (row == 0) {
        ADD_FAILURE() << "not listed: " << number;
        return nullptr;
    }
    clickCell(browser->MSF1, row);
    op::click(browser->Toolbar1->button(QStringLiteral("modi")));
    return ui::ScreenRegistry::find<Form1>();
}

QLineEdit *Registration::line(int index) const
{
    return qobject_cast<QLineEdit *>(form->Text1[size_t(index)].widget());
}

QPlainTextEdit *Registration::remark() const
{
    return qobject_cast<QPlainTextEdit *>(form->Text1[7].widget());
}

void Registration::enter(int index, const QString &text)
{
    // Box 7 is a QPlainTextEdit, for which the cast in line() would give nullptr.
    if (index == 7) {
        remark()->setPlainText(text);
        return;
    }
    op::retype(line(index), text);
}

void Registration::fillValid()
{
    const char *const entries[] = {"10001",  "李明",        "2008-3-1", "幸福路1号",
                                   "100000", "13800000000", "9-1-24",   "无"};
    for (int i = 0; i < 8; ++i)
        enter(i, u8(entries[i]));
}

Rows Registration::student(const char *number)
{
    return rows(db::Query(u8("select * from xj where 学号 = ?"), {u8(number)}));
}
