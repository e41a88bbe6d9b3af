/*
 * Drives the exam type window by simulated clicks and typing, then compares what it shows with the
 * rows of kaoshileixing. Tests put rows in the table first and call open() afterwards, which sets
 * the window pointer that the other helpers use. Command2 adds and Command4 modifies: the first
 * click enters the mode, and a second click on the same button confirms it. Messages are scripted
 * before the click that raises them. The parameterised tests repeat this for four kinds of
 * operator, and the last two tests let two desks save the same name together.
 */
#include "platform/ui/choice.h"
#include "scores/frmleixing.h"
#include "scores/scorecommands.h"
#include "shell/mdiform1.h"
#include "tests/support/maintenancefixture.h"
#include "tests/support/operator.h"
#include "tests/support/twodesks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sstream>

namespace {

const QString noRecord = QStringLiteral("你还没有选择记录！");

class ExamTypes : public MaintenanceFixture
{
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        // open() chooses the leixing command, so the commands have to be defined before a test
        // body runs.
        scores::defineCommands();
    }

    // Writes straight to the table, past the window's checks, so names with outer blanks can be
    // set up too.
    void addType(const char *type) { insert(QStringLiteral("kaoshileixing"), {QString::fromUtf8(type)}); }
    // Gives null when the registry holds no such window. Tests assert on the result because the
    // helpers below use the pointer without a check.
    Frmleixing *open()
    {
        main->choose(QStringLiteral("leixing"));
        window = ui::ScreenRegistry::find<Frmleixing>();
        return window;
    }
    // The row must exist, so -1 from entryOf() must not be passed on. The click goes to the
    // viewport because visualItemRect() gives viewport coordinates.
    void clickEntry(int row)
    {
        QListWidget *list = window->List1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Compares the whole text, blanks included, and gives the first match, so the second of two
    // equal names can only be reached by its row number.
    int entryOf(const char *type) const
    {
        for (int row = 0; row < window->List1->count(); ++row)
            if (window->List1->item(row)->text() == QString::fromUtf8(type))
                return row;
        return -1;
    }
    QStringList shown() const
    {
        QStringList texts;
        for (int row = 0; row < window->List1->count(); ++row)
            texts << window->List1->item(row)->text();
        return texts;
    }
    // Ordered by rowid, not by name: a renamed type keeps its place and an added one comes last,
    // whatever order the list shows.
    QStringList stored() { return column(db::Query("select 类型 from kaoshileixing order by rowid")); }
    QStringList column(const db::Query &query)
    {
        QStringList texts;
        for (const QStringList &row : rows(query))
            texts << row.first();
        return texts;
    }
    // Needs a selected entry. The type passed in is the name as the question words it, which has
    // no outer blanks even when the stored name has them.
    void deleteAnswering(const char *type, msg::Answer answer = msg::Answer::Ok)
    {
        ScriptedMessages messages;
        messages.expect(QStringLiteral("确定要删除 类型名称 为 %1 的记录吗？").arg(QString::fromUtf8(type)),
                        msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"), answer);
        op::click(window->Command3);
    }
    void clickExpecting(QPushButton *button, const QString &message)
    {
        ScriptedMessages messages;
        messages.expectWarning(message);
        op::click(button);
    }
    // Command4 comes first, then Command2. The captions tell the mode: 修改 and 增加 when idle, with
    // 确定 replacing the caption of the button that was started.
    QStringList captions() const { return {window->Command4->text(), window->Command2->text()}; }
    // The state after opening and again after a completed add, rename or delete: nothing selected,
    // the box empty and locked, and the three buttons enabled.
    void expectIdleAndEmpty() const
    {
        EXPECT_EQ(captions(), textsOf({"修改", "增加"}));
        EXPECT_TRUE(window->Command3->isEnabled());
        EXPECT_TRUE(window->Command4->isEnabled());
        EXPECT_TRUE(window->Command2->isEnabled());
        EXPECT_FALSE(window->Text1->isEnabled());
        EXPECT_EQ(window->Text1->text(), QString());
        EXPECT_TRUE(window->List1->selectedItems().isEmpty());
    }

    Frmleixing *window = nullptr;
};

TEST_F(ExamTypes, AnEmptyTableGivesAnEmptyListAndNothingToChange)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("考试类型设置"));
    EXPECT_EQ(window->List1->count(), 0);
    expectIdleAndEmpty();
    // With nothing picked, modify warns and does not enter its mode, which the second idle check
    // confirms.
    clickExpecting(window->Command4, noRecord);
    clickExpecting(window->Command3, noRecord);
    expectIdleAndEmpty();
}

TEST_F(ExamTypes, ListsTheTypesByNameAndAClickShowsOne)
{
    addType("期末考试");
    addType("期中考试");
    // Inserted last but expected first, so insertion order cannot pass for the sorted order.
    addType("补考");
    ASSERT_NE(open(), nullptr);
    // By pinyin: bu, qi mo, qi zhong (by code point 期 comes before 补).
    EXPECT_EQ(shown(), textsOf({"补考", "期末考试", "期中考试"}));
    expectIdleAndEmpty();
    clickEntry(entryOf("补考"));
    EXPECT_EQ(window->Text1->text(), QStringLiteral("补考"));
    // A click while idle fills the box but does not unlock it for editing.
    EXPECT_FALSE(window->Text1->isEnabled());
}

TEST_F(ExamTypes, AddsATypeAsTypedOnlyAfterItsCheckAndGoesBackToIdle)
{
    addType("期末考试");
    ASSERT_NE(open(), nullptr);
    op::click(window->Command2);
    EXPECT_EQ(captions(), textsOf({"修改", "确定"}));
    EXPECT_FALSE(window->Command3->isEnabled());
    EXPECT_FALSE(window->Command4->isEnabled());
    EXPECT_TRUE(window->Text1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window->Text1);
    // The refusals leave the add mode on, so the same add goes on through an empty name and a
    // taken name to a valid one.
    clickExpecting(window->Command2, QStringLiteral("类型名称不能为空！"));
    EXPECT_EQ(QApplication::focusWidget(), window->Text1);
    // The check for a taken name ignores outer blanks: this text is refused because 期末考试 is
    // stored.
    op::type(window->Text1, QStringLiteral(" 期末考试  "));
    clickExpecting(window->Command2, QStringLiteral("已经存在该类型名称！"));
    // The refused text stays in the box, blanks included, and is selected so that typing replaces
    // it.
    EXPECT_EQ(window->Text1->selectedText(), QStringLiteral(" 期末考试  "));
    EXPECT_EQ(window->Command2->text(), QStringLiteral("确定"));
    op::retype(window->Text1, QStringLiteral(" 补考 "));
    op::click(window->Command2);
    // Trimming serves the check only. The name is stored with the blanks that were typed.
    EXPECT_EQ(stored(), textsOf({"期末考试", " 补考 "}));
    expectIdleAndEmpty();
    EXPECT_EQ(shown(), textsOf({" 补考 ", "期末考试"}));
}

// The emptiness test looks at the text as typed, so two blanks count as a name and are stored
// unchanged.
TEST_F(ExamTypes, ABlanksOnlyNamePassesTheEmptinessTest)
{
    ASSERT_NE(open(), nullptr);
    op::click(window->Command2);
    op::type(window->Text1, QStringLiteral("  "));
    op::click(window->Command2);
    EXPECT_EQ(stored(), textsOf({"  "}));
}

TEST_F(ExamTypes, ModifyRenamesTheClickedEntryAndAnotherClickChangesTheTarget)
{
    addType("期中考试");
    addType("期末考试");
    ASSERT_NE(open(), nullptr);
    clickEntry(entryOf("期中考试"));
    op::click(window->Command4);
    EXPECT_EQ(captions(), textsOf({"确定", "增加"}));
    EXPECT_FALSE(window->Command2->isEnabled());
    EXPECT_FALSE(window->Command3->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window->Text1);
    // While modifying, a click on another entry loads its text and makes it the row to be saved.
    // 期中考试, picked first, must stay as it was.
    clickEntry(entryOf("期末考试"));
    EXPECT_EQ(window->Text1->text(), QStringLiteral("期末考试"));
    op::retype(window->Text1, QStringLiteral("期末考 "));
    op::click(window->Command4);
    EXPECT_EQ(stored(), textsOf({"期中考试", "期末考 "}));
    expectIdleAndEmpty();
    // Saving cleared the selection, so another modify needs a new click on an entry.
    clickExpecting(window->Command4, noRecord);
}

// An empty box gives the message for no record here, not the one about an empty name that an add
// gives. The mode and the stored row stay.
TEST_F(ExamTypes, AnEmptiedBoxWhileModifyingHasNoRecordAndStaysModifying)
{
    addType("期中考试");
    ASSERT_NE(open(), nullptr);
    clickEntry(0);
    op::click(window->Command4);
    window->Text1->clear();
    clickExpecting(window->Command4, noRecord);
    EXPECT_EQ(window->Command4->text(), QStringLiteral("确定"));
    EXPECT_TRUE(window->Text1->isEnabled());
    EXPECT_EQ(stored(), textsOf({"期中考试"}));
}

// Renamed onto another type's name, which the window allows: each later change reaches only the entry
// picked, and so does one on a name stored with outer blanks.
TEST_F(ExamTypes, ChangesReachOnlyThePickedRowWhateverItsText)
{
    addType("期中考试");
    addType("期末考试");
    addType(" 补考 ");
    ASSERT_NE(open(), nullptr);
    clickEntry(entryOf("期末考试"));
    op::click(window->Command4);
    op::retype(window->Text1, QStringLiteral("期中考试"));
    op::click(window->Command4);
    EXPECT_EQ(stored(), textsOf({"期中考试", "期中考试", " 补考 "}));

    // Two entries now read 期中考试, so one is picked by row number. The entry with the leading blank
    // sorts first, which leaves rows 1 and 2 for the equal names.
    clickEntry(1);
    op::click(window->Command4);
    op::retype(window->Text1, QStringLiteral("月考"));
    op::click(window->Command4);
    // One of each name is left. A statement that matched by name would have renamed both rows,
    // giving counts of 0 and 2. Which of the two changed is left open.
    EXPECT_EQ(stored().count(QStringLiteral("期中考试")), 1);
    EXPECT_EQ(stored().count(QStringLiteral("月考")), 1);

    clickEntry(entryOf(" 补考 "));
    op::click(window->Command4);
    op::retype(window->Text1, QStringLiteral("补考"));
    op::click(window->Command4);
    EXPECT_TRUE(stored().contains(QStringLiteral("补考")));

    clickEntry(entryOf("补考"));
    // Cancel keeps the row and the selection, so the second delete works without another click.
    deleteAnswering("补考", msg::Answer::Cancel);
    EXPECT_EQ(stored().size(), 3);
    deleteAnswering("补考");
    EXPECT_EQ(stored().size(), 2);
    EXPECT_FALSE(stored().contains(QStringLiteral("补考")));
    expectIdleAndEmpty();
}

// The question shows 补考 while the row holds the name with a blank on each side. The row must go
// all the same, so the trimmed text cannot be what finds it.
TEST_F(ExamTypes, ADeletedTypeAskedAboutWithoutItsBlanks)
{
    addType(" 补考 ");
    ASSERT_NE(open(), nullptr);
    clickEntry(0);
    deleteAnswering("补考");
    EXPECT_EQ(count(QStringLiteral("kaoshileixing")), 0);
}

// Score rows hold the type's name as text. The rows of cj are read before the window opens and
// must be equal afterwards, still naming the renamed and the deleted type.
TEST_F(ExamTypes, RenamingOrDeletingATypeLeavesTheStoredScores)
{
    addType("期中考试");
    addType("期末考试");
    for (const char *type : {"期中考试", "期末考试"})
        insert(QStringLiteral("cj"), {QStringLiteral("07001"), QStringLiteral("2007---2008年级第一学期"),
                                      QString::fromUtf8(type), QStringLiteral("数学"), 90});
    const Rows scores = rows(db::Query("select * from cj order by rowid"));
    ASSERT_NE(open(), nullptr);
    clickEntry(entryOf("期中考试"));
    op::click(window->Command4);
    op::retype(window->Text1, QStringLiteral("期中"));
    op::click(window->Command4);
    clickEntry(entryOf("期末考试"));
    deleteAnswering("期末考试");
    EXPECT_EQ(stored(), textsOf({"期中"}));
    EXPECT_EQ(rows(db::Query("select * from cj order by rowid")), scores);
}

// Each test logs the operator in after open(), so the right has to be judged when a button is
// clicked, not when the window opens.
class ExamTypeRights : public ExamTypes, public testing::WithParamInterface<Operator>
{
};

// Adding and modifying ask for the right only at confirmation, after the emptiness test: anyone may
// start, a read-only operator is refused when it would be stored and stays in the mode.
TEST_P(ExamTypeRights, AreAskedAtConfirmationOfAnAdd)
{
    ASSERT_NE(open(), nullptr);
    logInAs(GetParam());
    op::click(window->Command2);
    clickExpecting(window->Command2, QStringLiteral("类型名称不能为空！"));
    op::type(window->Text1, QStringLiteral("ABC"));
    {
        ScriptedMessages messages;
        expectRightsMessage(messages, GetParam(), "添加");
        op::click(window->Command2);
    }
    // Only Readonly is refused. WithoutRight4 and Unknown get the text stored just as Admin does.
    const bool refused = GetParam() == Operator::Readonly;
    EXPECT_EQ(stored(), refused ? QStringList() : textsOf({"ABC"}));
    EXPECT_EQ(window->Command2->text(), refused ? QStringLiteral("确定") : QStringLiteral("增加"));
    EXPECT_EQ(window->Text1->text(), refused ? QStringLiteral("ABC") : QString());
}

TEST_P(ExamTypeRights, AreAskedAtConfirmationOfAModify)
{
    addType("期中考试");
    ASSERT_NE(open(), nullptr);
    logInAs(GetParam());
    // The check for a picked entry comes before the question of rights, so a read-only operator
    // gets this warning too.
    clickExpecting(window->Command4, noRecord);
    clickEntry(0);
    op::click(window->Command4);
    op::retype(window->Text1, QStringLiteral("ABC"));
    {
        ScriptedMessages messages;
        expectRightsMessage(messages, GetParam(), "修改");
        op::click(window->Command4);
    }
    const bool refused = GetParam() == Operator::Readonly;
    EXPECT_EQ(stored(), refused ? textsOf({"期中考试"}) : textsOf({"ABC"}));
    EXPECT_EQ(window->Command4->text(), refused ? QStringLiteral("确定") : QStringLiteral("修改"));
}

// Deleting asks first, before looking for a selected entry.
TEST_P(ExamTypeRights, AreAskedFirstByADelete)
{
    addType("期中考试");
    ASSERT_NE(open(), nullptr);
    logInAs(GetParam());
    {
        ScriptedMessages messages;
        expectRightsMessage(messages, GetParam(), "删除");
        // Readonly is stopped at the right and never reaches the check for a selection. The others
        // do, and as nothing is selected they get the second warning.
        if (GetParam() != Operator::Readonly)
            messages.expectWarning(noRecord);
        op::click(window->Command3);
    }
    EXPECT_EQ(stored(), textsOf({"期中考试"}));
}

// The last argument turns the operator into the test name's suffix, which GoogleTest requires to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ExamTypes, ExamTypeRights,
                         testing::Values(Operator::Admin, Operator::Readonly, Operator::WithoutRight4,
                                         Operator::Unknown),
                         [](const testing::TestParamInfo<Operator> &p) {
                             std::ostringstream name;
                             PrintTo(p.param, &name);
                             return name.str();
                         });

// Two desks add an exam type of the same name at the same moment: both windows take it, and the
// save checks the name under the write lock.
class TwoDesksAddingExamType : public ExamTypes
{
};

// One desk's part of the test below, which passes this test's name as a string, so a rename has to
// be made in both places. In an ordinary run it skips itself.
TEST_F(TwoDesksAddingExamType, Desk)
{
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesksAddingExamType.SameNameAtOnceStoresOneAndTellsTheOtherDesk";
    // The first step goes as far as the filled box, and the second is the confirming click alone,
    // so that the two saves can meet.
    twodesks::runDesk(
        [this] {
            ASSERT_NE(open(), nullptr);
            op::click(window->Command2);
            op::retype(window->Text1, QStringLiteral("补考"));
        },
        [this] { op::click(window->Command2); });
}

TEST_F(TwoDesksAddingExamType, SameNameAtOnceStoresOneAndTellsTheOtherDesk)
{
    EXPECT_EQ(twodesks::saveAtOnce(*this, "TwoDesksAddingExamType.Desk"),
              (QStringList{QString(), QStringLiteral("已经存在该类型名称！")}));
    // A single row shows that the desk that got the message stored nothing.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("补考")});
}

} // namespace
