#include "tests/students/registration.h"

#include "students/form1.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A stray minus sign before the year once slipped through as a date and was stored as empty text.
TEST_F(Registration, BirthDateWithAMinusSignIsNoDateAndNothingIsStored)
{
    form = openAdd();
    fillValid();
    enter(2, QStringLiteral("-2024/1/1"));
    {
        ScriptedMessages messages;
        messages.expect(u8("应输入日期 mm-dd-yy"), msg::Icon::Information, msg::Buttons::Ok, u8("警告"));
        op::click(form->Command1);
    }
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[2].widget());
    EXPECT_EQ(count(QStringLiteral("xj")), 0);

    // Corrected, the same entries are stored with the date.
    enter(2, QStringLiteral("2008/1/1"));
    ScriptedMessages noMessage;
    op::click(form->Command1);
    EXPECT_EQ(column("select 出生年月 from xj"), QStringList{QStringLiteral("2008-01-01")});
}

} // namespace
