/*
 * Checks that awkward texts are taken literally at two places of the payment screens: the popup of
 * student numbers in Frmjf1 and the operator cell in Frmjf3. The fixture adds a student named
 * after the text under test and others whose numbers resemble it. The tests paste the text as an
 * operator would and compare the outcome with rows read straight from the database, so a text
 * treated as a pattern or as part of a statement would show up as an extra, missing or changed
 * row.
 */
#include "tests/payments/paymentschool.h"

#include "core/module1.h"
#include "payments/frmjf1.h"
#include "payments/frmjf3.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "shell/mdiform1.h"
#include "tests/support/hostiletexts.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QLineEdit>
#include <QTest>

namespace {

// A student of 计算机1班 whose number and name are a hostile text, as registration stores them (the
// boxes keep 5 and 8 characters, without outer blanks), beside a student of the class for every
// neighbour a careless pattern would also reach.
class HostilePaymentText : public PaymentSchool, public ::testing::WithParamInterface<HostileText>
{
protected:
    // The skip returns before number and name are set. GoogleTest does not run the test body after
    // a skip in SetUp, so nothing uses them empty.
    void SetUp() override
    {
        PaymentSchool::SetUp();
        if (runsOnServer() && !GetParam().storableOnServer())
            GTEST_SKIP() << "a NUL, which a server's text cannot hold";
        const QString &text = GetParam().text;
        // Cut first and trimmed afterwards, so a text with a blank inside the first five
        // characters may give a shorter number.
        number = text.left(5).trimmed();
        name = text.left(8).trimmed();
        for (const QString &neighbour : hostileNeighbours())
            addStudentNamed(neighbour, neighbour);
        // The text's own number may already be among the neighbours; adding it again would put the
        // same number into the class twice.
        if (!hostileNeighbours().contains(number))
            addStudentNamed(number, name);
    }

    void addStudentNamed(const QString &studentNumber, const QString &studentName)
    {
        insert(QStringLiteral("xj"), {studentNumber, studentName, u8("男"), u8("计算机1班"),
                                      QStringLiteral("1991-03-01"), u8("幸福路1号"), QStringLiteral("100000"),
                                      QStringLiteral("13800000000"), QStringLiteral("2006-09-01"), u8("无")});
    }
    // Reads the whole class without a pattern. The test picks the matches itself with startsWith,
    // so its expectation does not depend on how a database reads wildcards.
    QStringList classNumbers()
    {
        QStringList numbers;
        for (const QStringList &row :
             rows(db::Query(u8("select 学号 from xj where 班级 = '计算机1班' order by 学号"))))
            numbers << row.first();
        return numbers;
    }
    static QStringList listed(const Frmjf1 *form)
    {
        QStringList texts;
        for (int i = 0; i < form->List1->count(); ++i)
            texts << form->List1->item(i)->text();
        return texts;
    }

    QString number, name;
    // A member, so it is in place before SetUp and stays for the whole test; nothing is scripted
    // on it.
    ScriptedMessages noOtherMessage;
};

TEST_P(HostilePaymentText, TheNumberPopupListsOnlyTheNumbersBeginningWithWhatWasPasted)
{
    main->choose(QStringLiteral("jiaofeiadd"));
    auto *form = ui::ScreenRegistry::find<Frmjf1>();
    ASSERT_NE(form, nullptr);
    // The popup is compared with the numbers of this class, so the test relies on the screen
    // starting with it.
    ASSERT_EQ(form->Combo2->currentText(), u8("计算机1班"));
    // The whole text, then the number the student has.
    for (const QString &pasted : {GetParam().text, number}) {
        SCOPED_TRACE(pasted.toStdString());
        // The box holds the class's first number: the operator empties it first.
        form->Combo4->lineEdit()->selectAll();
        QTest::keyClick(form->Combo4, Qt::Key_Backspace);
        op::paste(form->Combo4, pasted);
        const QString prefix = form->Combo4->currentText().trimmed();
        EXPECT_EQ(prefix, pasted.trimmed());
        QStringList expected;
        for (const QString &stored : classNumbers())
            if (stored.startsWith(prefix))
                expected << stored;
        EXPECT_EQ(listed(form), expected);
        // Without a match the popup has to stay hidden instead of showing an empty list.
        EXPECT_EQ(form->List1->isVisible(), !expected.isEmpty());
        // Only the student's own number is certain to have an entry that can be clicked; the whole
        // text may be longer than a stored number and match nothing.
        if (pasted == number) {
            ASSERT_TRUE(expected.contains(number));
            // The position comes from the expected list, so the click relies on the popup having
            // the same order, by number.
            QListWidgetItem *entry = form->List1->item(int(expected.indexOf(number)));
            QTest::mouseClick(form->List1->viewport(), Qt::LeftButton, {},
                              form->List1->visualItemRect(entry).center());
            EXPECT_EQ(form->Combo4->currentText(), number);
            EXPECT_EQ(form->Text2->text(), name);
            EXPECT_TRUE(form->List1->isHidden());
        }
    }
}

TEST_P(HostilePaymentText, TheOperatorCellStoresTheTextTrimmedInThatRowAlone)
{
    addPayment("2006001", "2006---2007年度第一学期", 2000, 500, "2006-09-05");
    addPayment("2006001", "2007---2008年度第一学期", 1500, 1000, "2007-09-03");
    addPayment("2006002", "2007---2008年度第一学期", 2500, 0, "2007-09-03");
    Module1::curuser = QStringLiteral("Admin");
    Frmjf3 *detail = openDetail("计算机1班", 1);
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->Text1[0]->text(), u8("2006001"));
    // In rowid order the rows stand as they were added, so index 0 is the payment of 2006-09-05,
    // which is also row 1 of the detail. The other two share its student or the later term.
    const Rows before = rows(db::Query(QStringLiteral("select * from jf order by rowid")));
    doubleClickCell(detail->MSF1, 1, 5);
    ASSERT_TRUE(detail->Text2->isVisible());
    op::paste(detail->Text2, GetParam().text);
    // The editor keeps the pasted text as it is, outer blanks included; they are cut only when
    // Enter saves it.
    EXPECT_EQ(detail->Text2->text(), GetParam().text);
    QTest::keyClick(detail->Text2, Qt::Key_Return);
    Rows expected = before;
    expected[0][5] = GetParam().text.trimmed();
    // The whole table is compared, so a correction that also reached another row or column would
    // fail here.
    EXPECT_EQ(rows(db::Query(QStringLiteral("select * from jf order by rowid"))), expected);
    EXPECT_TRUE(detail->Text2->isHidden());
    EXPECT_EQ(detail->MSF1->text(1, 5), GetParam().text.trimmed());
    EXPECT_EQ(detail->MSF1->text(2, 5), u8("Admin"));
}

INSTANTIATE_TEST_SUITE_P(Texts, HostilePaymentText, ::testing::ValuesIn(hostileTexts()), hostileTextName);

} // namespace
