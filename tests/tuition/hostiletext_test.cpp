/*
 * Runs each hostile text through the tuition setting window and the tuition query window, as a key
 * picked from the lists and as a fee. The fixture stores the text as a class beside its
 * neighbours, and the tests work out the expected message and rows in C++ from what the boxes and
 * tables hold before the click. Comparing whole tables before and after shows whether a statement
 * touched a row it should not have. The expectations must be taken before Command1 is clicked,
 * because the click changes both boxes and tables.
 */
#include "platform/ui/choice.h"
#include "tests/support/hostiletexts.h"
#include "tests/support/operator.h"
#include "tests/tuition/tuitionscreens.h"
#include "tuition/frmxuefei1.h"
#include "tuition/frmxuefei2.h"
#include "tuition/frmxuefei3.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Indexes the Combo1 boxes and the key lists alike; the column order of classKeys() and keys() has
// to match it.
enum Box { Grade, Major, Length, Semester };

// A class whose grade, major and length of schooling are a hostile text, as class setup took them
// (the boxes keep 16, 16 and 8 characters), beside a class and a setting for every neighbour a
// careless statement would also reach. The tuition setting and the tuition query offer them in
// their lists.
class HostileTuitionText : public TuitionScreens, public ::testing::WithParamInterface<HostileText>
{
protected:
    void SetUp() override
    {
        TuitionScreens::SetUp();
        // Skipping in SetUp also skips the test body, so the text is never inserted.
        if (runsOnServer() && !GetParam().storableOnServer())
            GTEST_SKIP() << "a NUL, which a server's text cannot hold";
        const QString &text = GetParam().text;
        // A text of 20 characters becomes a grade and a major of 16 and a length of 8, so the
        // three parts of one key can differ.
        hostile = {text.left(16), text.left(16), text.left(8)};
        addClass(hostile, QStringLiteral("敌意班"));
        for (const QString &neighbour : hostileNeighbours()) {
            addClass({neighbour, neighbour, neighbour}, neighbour + QStringLiteral("班"));
            insert(QStringLiteral("xuefei"),
                   {neighbour, neighbour, neighbour, QString::fromUtf8(second2007), 1000});
        }
    }

    void addClass(const QStringList &key, const QString &name)
    {
        // The class table has the length before the major, the reverse of the key's order, hence
        // the indexing by name.
        insert(QStringLiteral("class"), {key[Grade], name, QStringLiteral("301"), key[Length], key[Major],
                                         QStringLiteral("王老师"), QStringLiteral("无")});
    }
    // The grade, major and length of schooling of every class, as stored.
    Rows classKeys() { return rows(db::Query("select 年级, 专业, 年制 from class")); }
    // Ordering by rowid makes two readings comparable row by row, and puts a newly written row
    // last.
    Rows keys() { return rows(db::Query("select 年级, 专业, 年制, 学期 from xuefei order by rowid")); }
    static QStringList entries(const std::array<ui::ChoiceBox *, 4> &boxes)
    {
        QStringList texts;
        for (const ui::ChoiceBox *box : boxes)
            texts << box->currentText();
        return texts;
    }
    static QStringList trimmed(QStringList texts)
    {
        for (QString &text : texts)
            text = text.trimmed();
        return texts;
    }

    // The key as stored in the class table, outer blanks included; use trimmed() for what the
    // lists offer.
    QStringList hostile;
};

TEST_P(HostileTuitionText, TheSettingStoresTheKeyPickedFromTheListsTrimmed)
{
    frmxuefei1 *setup = openSetupForAdding();
    ASSERT_NE(setup, nullptr);
    // The lists offer the classes' values without their outer blanks.
    pick(setup->Combo1[Grade], trimmed(hostile)[Grade]);
    pick(setup->Combo1[Semester], second2007);
    op::retype(setup->Text1, QStringLiteral("2500"));
    // Only the grade and semester were picked, so the major and length are whatever the window
    // holds by now. Reading all four boxes back bases the expectations on the real entries.
    const QStringList typed = entries(setup->Combo1);
    const QStringList key = trimmed(typed);
    // The class check compares the classes' values and the entries without their outer blanks, the
    // existing setting the entries.
    const Rows classes = classKeys();
    const bool classFound = std::any_of(classes.cbegin(), classes.cend(), [&](const QStringList &stored) {
        // The first three parts are grade, major and length; a class has no semester to compare.
        return trimmed(stored) == key.mid(0, 3);
    });
    const Rows before = keys();
    const bool replaces = before.contains(key);
    {
        ScriptedMessages messages;
        // A missing class is reported first, so the question about an existing setting can only
        // come when the class was found.
        if (!classFound)
            messages.expect(QStringLiteral("查无 ") + typed[Grade] + typed[Length] + typed[Major] +
                                QStringLiteral("专业的班， 请先进行班级设置！"),
                            msg::Icon::None, msg::Buttons::Ok, QStringLiteral("警告"));
        else if (replaces)
            messages.expect(
                QStringLiteral(
                    "已存在该班级本学期学费设置和学费记录，\n\r继续会导致以上的数据丢失,继续吗？！"),
                msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"));
        op::click(setup->Command1);
    }
    // A refusal writes nothing and leaves the entries standing for the operator to correct.
    if (!classFound) {
        EXPECT_EQ(keys(), before);
        EXPECT_EQ(entries(setup->Combo1), typed);
        return;
    }
    // An existing row under the key is replaced by one at the end: with rows A, K, B before, A, B,
    // K are expected. Without an existing row, K is simply added.
    EXPECT_EQ(keys(), without(before, {key}) << key);
    // Exactly one row may come back; a neighbour's fee of 1000 here would mean the old setting
    // survived.
    EXPECT_EQ(
        rows(db::Query(
            QStringLiteral("select 学费 from xuefei where 年级 = ? and 专业 = ? and 年制 = ? and 学期 = ?"),
            {key[Grade], key[Major], key[Length], key[Semester]})),
        Rows({{QStringLiteral("2500")}}));
    EXPECT_TRUE(setup->Text1->text().isEmpty());
}

TEST_P(HostileTuitionText, AFeeThatIsNoNumberIsRefusedAndChangesNothing)
{
    frmxuefei1 *setup = openSetupForAdding();
    ASSERT_NE(setup, nullptr);
    // The grade and semester come from the lists, so the fee is the entry under test.
    pick(setup->Combo1[Grade], "2007");
    pick(setup->Combo1[Semester], second2007);
    op::paste(setup->Text1, GetParam().text);
    // The field must take the text uncut, or the refusal below would concern a different text.
    EXPECT_EQ(setup->Text1->text(), GetParam().text);
    const Rows before = keys();
    {
        ScriptedMessages messages;
        messages.expect(QStringLiteral("学费必须是数字！"), msg::Icon::Warning, msg::Buttons::Ok,
                        QStringLiteral(" 警告"));
        op::click(setup->Command1);
    }
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(setup->Text1->text(), GetParam().text);
}

TEST_P(HostileTuitionText, TheQueryFindsExactlyTheSettingsOfTheEntryPicked)
{
    const QStringList key = trimmed(hostile);
    // A neighbour may already equal the trimmed text; inserting again would give the same key two
    // settings.
    if (!keys().contains(QStringList(key) << QString::fromUtf8(second2007)))
        insert(QStringLiteral("xuefei"),
               {key[Grade], key[Major], key[Length], QString::fromUtf8(second2007), 2500});
    for (const Box box : {Grade, Major, Length}) {
        SCOPED_TRACE(testing::Message() << "Combo1(" << int(box) << ")");
        Frmxuefei3 *query = openQuery();
        ASSERT_NE(query, nullptr);
        // The lists offer the classes' values without their outer blanks.
        pick(query->Combo1[box], key[box]);
        // Choosing a length looks for a class of that name, and empties the grade and major without one.
        const QStringList asked = entries(query->Combo1);
        // The expected rows are found by plain string comparison, independent of the statement the
        // window builds. A setting counts when it equals every entry that is not empty: for a
        // grade alone, the other three are passed over.
        QList<QStringList> expected;
        for (const QStringList &setting : keys()) {
            // Starting from false means that four empty entries match no setting rather than all
            // of them.
            bool meets = false;
            for (const Box condition : {Grade, Major, Length, Semester}) {
                if (asked[condition].isEmpty())
                    continue;
                meets = setting[condition] == asked[condition].trimmed();
                if (!meets)
                    break;
            }
            if (meets)
                expected << setting;
        }
        {
            ScriptedMessages messages;
            // Has to be tested first: with all entries empty, expected is empty too, but the
            // window refuses before it searches.
            if (std::ranges::all_of(asked, &QString::isEmpty))
                messages.expect(QStringLiteral("你至少要输入一个条件以上才能查询！"), msg::Icon::None,
                                msg::Buttons::Ok, QStringLiteral(" 警告"));
            else if (expected.isEmpty())
                messages.expect(QStringLiteral("对不起，没有此班级的学费设置档案记录！"), msg::Icon::None,
                                msg::Buttons::Ok, QStringLiteral("查询"));
            op::click(query->Command1);
        }
        if (expected.isEmpty())
            continue;
        // shownRows() reads this member, and openQuery() does not set it, so it is looked up again
        // in each round.
        browser = ui::ScreenRegistry::find<Frmxuefei2>();
        ASSERT_NE(browser, nullptr);
        Rows shown;
        // Drops the fee in the fifth column, which keys() does not read.
        for (const QStringList &row : shownRows())
            shown << row.mid(0, 4);
        // The order of the rows is not under test here, so both sides are sorted.
        std::ranges::sort(shown);
        std::ranges::sort(expected);
        EXPECT_EQ(shown, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileTuitionText, ::testing::ValuesIn(hostileTexts()), hostileTextName);

} // namespace
