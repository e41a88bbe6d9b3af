/*
 * Puts each hostile text through the registration window and through the student query, and
 * compares the outcome with one worked out in plain C++ string operations. The setup stores a
 * class named after the text and, for each neighbour, a student whose fields all carry the
 * neighbour's text. A statement that treats part of the text as a pattern or as syntax would then
 * reach a row too many or miss one. The registration test checks what is stored; the query test
 * asks by one field at a time.
 */
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "shell/mdiform1.h"
#include "students/form1.h"
#include "students/form3.h"
#include "students/form4.h"
#include "tests/students/registration.h"
#include "tests/support/hostiletexts.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// What registration stores of a student, and what the query compares.
struct Student
{
    QString number, name, className;
};

// A hostile text in every text box of the registration window, and as each of the four conditions
// of the student query, beside a class and a student for every neighbour a careless statement would
// also reach. The hostile class is one class setup took: its name box keeps 20 characters.
class HostileStudentText : public Registration, public ::testing::WithParamInterface<HostileText>
{
protected:
    void SetUp() override
    {
        Registration::SetUp();
        // A skip in SetUp leaves it at once, and GoogleTest then does not run the test body.
        if (runsOnServer() && !GetParam().storableOnServer())
            GTEST_SKIP() << "a NUL, which a server's text cannot hold";
        // Cut to the length the class name box keeps, but not trimmed, so blanks at its ends stay
        // in the class row.
        hostileClass = GetParam().text.left(20);
        addClassNamed(hostileClass);
        for (const QString &neighbour : hostileNeighbours()) {
            if (neighbour != QStringLiteral("计算机1班"))
                addClassNamed(neighbour);
            // Number, name and class are all the neighbour's text, so whichever condition reaches
            // too far, this student turns up.
            addStudentRow({neighbour, neighbour, neighbour});
        }
    }

    void addClassNamed(const QString &name)
    {
        // The values follow the column order of the table, as no columns are named.
        insert(QStringLiteral("class"),
               {u8("2024级"), name, QStringLiteral("301"), u8("三年"), u8("计算机"), u8("王老师"), u8("无")});
    }
    void addStudentRow(const Student &s)
    {
        insert(QStringLiteral("xj"), {s.number, s.name, u8("男"), s.className, QStringLiteral("2008-03-01"),
                                      u8("幸福路1号"), QStringLiteral("100000"),
                                      QStringLiteral("13800000000"), QStringLiteral("2024-09-01"), u8("无")});
    }

    // Every stored student whose class has a class row, the join the browser lists.
    QList<Student> listable()
    {
        QList<Student> found;
        // An inner join: a student whose class text differs from the class row, even by a blank at
        // the end, is not listed.
        for (const QStringList &row : rows(db::Query(QStringLiteral(
                 "select xj.学号, xj.姓名, xj.班级 from xj join class on xj.班级 = class.班级"))))
            found << Student{row[0], row[1], row[2]};
        return found;
    }

    QString hostileClass;
    // Expects nothing for the whole test; where a message is due, the test opens its own script in
    // an inner block.
    ScriptedMessages noOtherMessage;
};

// Text boxes of the registration window that take the text, with the characters each keeps; the
// two date boxes are Text1(2) and Text1(6).
const std::pair<int, int> textBoxes[] = {{0, 5}, {1, 8}, {3, 30}, {4, 6}, {5, 12}, {7, 0}};

// The outcome depends on the text: once cut to 5 characters and trimmed, it may equal a number
// that is already stored. The test works out beforehand which case applies and then expects either
// a refusal or a stored row.
TEST_P(HostileStudentText, RegistrationStoresNumberAndNameTrimmedAndTheRestAsTyped)
{
    const QString &text = GetParam().text;
    form = openAdd();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Combo1[1]->chooseText(hostileClass));
    // One place for each index of Text1 from 0 to 7; places 2 and 6, the dates, stay empty.
    QStringList kept(8);
    for (const auto &[index, limit] : textBoxes) {
        op::paste(form->Text1[size_t(index)].widget(), text);
        kept[index] = form->Text1[size_t(index)].text();
        // A limit of 0 means the box keeps the whole text, as with Text1(7).
        EXPECT_EQ(kept[index], limit ? text.left(limit) : text) << "Text1(" << index << ")";
    }
    // The dates are typed in two different forms and must be stored as 2008-03-01 and 2024-09-01.
    enter(2, QStringLiteral("2008-3-1"));
    enter(6, QStringLiteral("9-1-24"));
    const int before = count(QStringLiteral("xj"));
    const QString number = kept[0].trimmed();
    const Rows numbers = rows(db::Query(u8("select 学号 from xj")));
    // Compared as a whole string here, so the database's own idea of equality does not decide what
    // the test expects.
    const bool taken = numbers.contains(QStringList{number});
    {
        ScriptedMessages messages;
        if (taken)
            messages.expectWarning(u8("已经存在该学号的记录,学号不能重复！"));
        op::click(form->Command1);
    }
    // After a refusal nothing is added and the number stays in its box for correction.
    if (taken) {
        EXPECT_EQ(count(QStringLiteral("xj")), before);
        EXPECT_EQ(line(0)->text(), kept[0]);
        return;
    }
    EXPECT_EQ(count(QStringLiteral("xj")), before + 1);
    // Read back by the trimmed number. Name and class are trimmed as well, while the remaining
    // texts must match what the boxes kept, blanks included.
    EXPECT_EQ(
        rows(db::Query(u8("select * from xj where 学号 = ?"), {number})),
        Rows({{number, kept[1].trimmed(), u8("女"), hostileClass.trimmed(), QStringLiteral("2008-03-01"),
               kept[3], kept[4], kept[5], QStringLiteral("2024-09-01"), kept[7]}}));
    // Saving empties the boxes for the next student, which a refusal does not.
    for (const auto &[index, limit] : textBoxes)
        EXPECT_TRUE(form->Text1[size_t(index)].text().isEmpty()) << "Text1(" << index << ")";
}

TEST_P(HostileStudentText, EachQueryFieldFindsExactlyTheStudentsItNames)
{
    const QString &text = GetParam().text;
    // As registration stores it (the number and name boxes keep 5 and 8 characters).
    const Student hostile{text.left(5).trimmed(), text.left(8).trimmed(), hostileClass.trimmed()};
    // A neighbour may already have this number; the student is added only when no listed one does.
    if (std::ranges::none_of(listable(), [&](const Student &s) { return s.number == hostile.number; }))
        addStudentRow(hostile);
    main->choose(QStringLiteral("claasfind"));
    auto *query = ui::ScreenRegistry::find<Form4>();
    ASSERT_NE(query, nullptr);

    // The order matters: each value is used as the index of its box in Text1.
    enum Field { Number, Name, ClassName, Keyword };
    for (const Field field : {Number, Name, ClassName, Keyword}) {
        SCOPED_TRACE(testing::Message() << "Text1(" << int(field) << ")");
        const QString asked = field == Number      ? hostile.number
                              : field == ClassName ? hostile.className
                                                   : hostile.name;
        // Clears what the previous round left, so that exactly one condition is asked.
        for (size_t i = 0; i < query->Text1.size(); ++i)
            query->Text1[i]->clear();
        op::paste(query->Text1[size_t(field)], asked);
        // The apostrophe is refused in these boxes, pasted or typed.
        const QString condition = query->Text1[size_t(field)]->text().trimmed();
        // One apostrophe makes the box refuse the whole paste, so the condition is then empty
        // rather than the text without it.
        EXPECT_EQ(condition, asked.contains(QLatin1Char('\'')) ? QString() : asked.trimmed());
        QStringList expected;
        for (const Student &s : listable()) {
            // Number, name and class must match completely; the keyword is looked for anywhere in
            // the name.
            const bool meets = field == Number      ? s.number == condition
                               : field == Name      ? s.name == condition
                               : field == ClassName ? s.className == condition
                                                    : s.name.contains(condition);
            if (meets)
                expected << s.number;
        }
        {
            // There are three outcomes: no condition, no match, or a listing. For the listing
            // nothing is expected, since it opens without a message.
            ScriptedMessages messages;
            if (condition.isEmpty())
                messages.expect(u8("你至少要输入一个条件以上才能查询！"), msg::Icon::None, msg::Buttons::Ok,
                                u8(" 警告"));
            else if (expected.isEmpty())
                messages.expect(u8("对不起，没有此学生的档案记录！"), msg::Icon::None, msg::Buttons::Ok,
                                u8("查询"));
            op::click(query->Command1);
        }
        // Without a listing there is nothing further to compare for this field.
        if (condition.isEmpty() || expected.isEmpty())
            continue;
        // Guards the comparison below: the hostile student itself must be among those expected,
        // not just some neighbour.
        EXPECT_TRUE(expected.contains(hostile.number));
        auto *listing = ui::ScreenRegistry::find<Form3>();
        ASSERT_NE(listing, nullptr);
        QStringList shown = shownColumn(listing->MSF1);
        // Both sides are sorted because only the set of students matters, not the order of the
        // listing.
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileStudentText, ::testing::ValuesIn(hostileTexts()), hostileTextName);

} // namespace
