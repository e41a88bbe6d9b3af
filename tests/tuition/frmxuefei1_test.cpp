#include "core/module1.h"
#include "platform/clock.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "tests/support/operator.h"
#include "tests/support/twodesks.h"
#include "tests/tuition/tuitionscreens.h"
#include "tuition/frmxuefei1.h"
#include "tuition/frmxuefei2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

const QString replaceQuestion = QStringLiteral("已存在该班级本学期学费设置和学费记录，") +
                                QStringLiteral("\n\r") +
                                QStringLiteral("继续会导致以上的数据丢失,继续吗？！");

class TuitionSetting : public TuitionScreens
{
protected:
    // Settings of the cohort 2007 计算机 3年 and its neighbours; everybody paid in the first semester,
    // 07001 and 07003 in the second as well.
    void addSettingsAndPayments()
    {
        addSetting("2007", "计算机", "3年", first2007, 2500);
        addSetting("2007", "计算机", "3年", second2007, 2600);
        addSetting("2007", "计算机", "2年", first2007, 2000);
        for (const char *student : {"07001", "07002", "07003", "08001", "07004"})
            addPayment(student, first2007);
        addPayment("07001", second2007);
        addPayment("07003", second2007);
    }

    // The key as it stands in the boxes, without the cascade that leaving a box on a text of its list
    // runs; the fee typed.
    void enter(const std::array<const char *, 4> &key, const char *fee)
    {
        op::retype(setup->Text1, QString::fromUtf8(fee));
        for (size_t i = 0; i < key.size(); ++i)
            setup->Combo1[i]->setEditText(QString::fromUtf8(key[i]));
    }

    void save() { op::click(setup->Command1); }

    // Another desk stores 2800 as the fee of the cohort 2007 计算机 3年 in the first semester.
    void changeFeeElsewhere()
    {
        execute(db::Query(QStringLiteral("update xuefei set 学费 = 2800 where 年制 = ? and 学期 = ?"),
                          {QStringLiteral("3年"), QString::fromUtf8(first2007)}));
    }

    QStringList shownEntries() const
    {
        QStringList texts;
        for (const ui::ChoiceBox *box : setup->Combo1)
            texts << box->currentText();
        return texts << setup->Text1->text();
    }

    // The browser's row of the setting, chosen, and "修改".
    void modifyFromBrowser(int row)
    {
        openBrowser();
        clickRow(row);

        clickButton("modi");
        setup = ui::ScreenRegistry::find<frmxuefei1>();
        ASSERT_NE(setup, nullptr);
    }

    frmxuefei1 *setup = nullptr;
};

struct MonthCase
{
    int month;
    const char *preselected;
    friend void PrintTo(const MonthCase &c, std::ostream *os) { *os << "month " << c.month; }
};

class MonthRule : public TuitionSetting, public testing::WithParamInterface<MonthCase>
{
};

TEST_P(MonthRule, PreselectsTheTermOfTheMonthFromSixFeeLabels)
{
    Clock::setFixed(QDateTime(QDate(2008, GetParam().month, 15), QTime(10, 0)));
    setup = ui::ScreenRegistry::open<frmxuefei1>();
    EXPECT_EQ(op::entries(setup->Combo1[3]),
              textsOf({"2007---2008年度第一学期", "2007---2008年度第二学期", "2008---2009年度第一学期",
                       "2008---2009年度第二学期", "2009---2010年度第一学期", "2009---2010年度第二学期"}));
    EXPECT_EQ(setup->Combo1[3]->currentText(), QString::fromUtf8(GetParam().preselected));
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("学费设置"));
}

INSTANTIATE_TEST_SUITE_P(TuitionSetting, MonthRule,
                         testing::Values(MonthCase{8, "2007---2008年度第二学期"},
                                         MonthCase{9, "2008---2009年度第一学期"}),
                         [](const auto &testCase) { return "Month" + std::to_string(testCase.param.month); });

TEST_F(TuitionSetting, AddCommandShowsEmptyEntriesOverFullListsEvenAfterModifying)
{
    addSettingsAndPayments();
    modifyFromBrowser(1);
    ASSERT_FALSE(setup->Combo1[0]->isEnabled());
    setup = openSetupForAdding();
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("添加班级设置"));
    EXPECT_EQ(shownEntries(), textsOf({"", "", "", "", ""}));
    for (ui::ChoiceBox *box : setup->Combo1)
        EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(op::entries(setup->Combo1[0]), textsOf({"2007", "2008"}));
    EXPECT_EQ(setup->Combo1[3]->count(), 6);
    EXPECT_FALSE(Module1::xuefeimodify);
}

TEST_F(TuitionSetting, ChoosingAGradeRefillsMajorsAndLengthsWithTheFirstOfEach)
{
    setup = openSetupForAdding();
    pick(setup->Combo1[0], "2008");
    EXPECT_EQ(op::entries(setup->Combo1[1]), textsOf({"计算机"}));
    EXPECT_EQ(op::entries(setup->Combo1[2]), textsOf({"3年"}));
    pick(setup->Combo1[0], "2007");
    EXPECT_EQ(op::entries(setup->Combo1[1]), textsOf({"会计", "计算机"}));
    EXPECT_EQ(setup->Combo1[1]->currentText(), QStringLiteral("会计"));
    pick(setup->Combo1[1], "计算机");
    EXPECT_EQ(op::entries(setup->Combo1[2]), textsOf({"2年", "3年"}));
    EXPECT_EQ(setup->Combo1[2]->currentText(), QStringLiteral("2年"));
}

TEST_F(TuitionSetting, AMajorWithoutLengthsForTheTypedGradeEmptiesGradeAndLength)
{
    setup = openSetupForAdding();
    pick(setup->Combo1[0], "2007");
    // The grade typed over, the majors still those of 2007: no 2009 class is 会计.
    op::retype(setup->Combo1[0]->lineEdit(), QStringLiteral("2009"));
    pick(setup->Combo1[1], "会计");
    EXPECT_EQ(setup->Combo1[0]->currentText(), QString());
    EXPECT_EQ(setup->Combo1[2]->currentText(), QString());
    EXPECT_EQ(setup->Combo1[1]->currentText(), QStringLiteral("会计"));
}

// Typing an entry's text and going on to the next box is no choice from the list: what was typed
// into the boxes before stays, and the row stored is the one the operator sees.
TEST_F(TuitionSetting, TypedEntriesThatEqualListEntriesStayAsTypedWhenTheOperatorMovesOn)
{
    setup = openSetupForAdding();
    op::type(setup->Combo1[1], QStringLiteral("计算机"));
    op::type(setup->Combo1[2], QStringLiteral("3年"));
    pick(setup->Combo1[3], first2007);
    op::type(setup->Text1, QStringLiteral("2700"));
    op::type(setup->Combo1[0], QStringLiteral("2007"));
    save();
    EXPECT_EQ(settings(), rowsOf({{"2007", "计算机", "3年", first2007, "2700"}}));
}

// Class setup keeps blanks as typed: the lists offer the class's values trimmed, the class check
// finds it, and the setting is stored trimmed.
TEST_F(TuitionSetting, AClassTypedWithBlanksIsOfferedTrimmedAndGetsItsSetting)
{
    insert(QStringLiteral("class"), {QStringLiteral(" 2009 "), QStringLiteral("旅游1班"),
                                     QStringLiteral("301"), QStringLiteral("2年　"), QStringLiteral("旅游 "),
                                     QStringLiteral("王老师"), QStringLiteral("无")});
    setup = openSetupForAdding();
    EXPECT_EQ(op::entries(setup->Combo1[0]), textsOf({"2007", "2008", "2009"}));
    pick(setup->Combo1[0], "2009");
    EXPECT_EQ(op::entries(setup->Combo1[1]), textsOf({"旅游"}));
    EXPECT_EQ(op::entries(setup->Combo1[2]), textsOf({"2年"}));
    pick(setup->Combo1[3], first2007);
    op::type(setup->Text1, QStringLiteral("1800"));
    save();
    EXPECT_EQ(settings(), rowsOf({{"2009", "旅游", "2年", first2007, "1800"}}));
}

struct RequiredCase
{
    size_t emptied; // 0 to 3 the boxes, 4 the fee
    const char *message;
    friend void PrintTo(const RequiredCase &c, std::ostream *os) { *os << c.message; }
};

class RequiredEntry : public TuitionSetting, public testing::WithParamInterface<RequiredCase>
{
};

TEST_P(RequiredEntry, IsRefusedInOrderWithoutMovingTheFocus)
{
    addSettingsAndPayments();
    setup = openSetupForAdding();
    enter({"2007", "计算机", "3年", first2007}, "3000");
    if (GetParam().emptied < 4)
        setup->Combo1[GetParam().emptied]->lineEdit()->clear();
    else
        setup->Text1->clear();
    // The boxes after it empty as well: the first empty one in order is told.
    if (GetParam().emptied < 3)
        setup->Combo1[3]->lineEdit()->clear();
    ScriptedMessages messages;
    messages.expect(QString::fromUtf8(GetParam().message), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral(" 警告"));
    save();
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(QApplication::focusWidget(), setup->Command1);
    EXPECT_EQ(settings().size(), 3);
    EXPECT_EQ(payments().size(), 7);
}

INSTANTIATE_TEST_SUITE_P(TuitionSetting, RequiredEntry,
                         testing::Values(RequiredCase{0, "年级不能为空！"}, RequiredCase{1, "专业不能为空！"},
                                         RequiredCase{2, "年制不能为空！"}, RequiredCase{3, "学期不能为空！"},
                                         RequiredCase{4, "学费不能为空！"}),
                         [](const auto &testCase) { return "Box" + std::to_string(testCase.param.emptied); });

TEST_F(TuitionSetting, BlanksAreAnEntryAndMeetTheClassCheck)
{
    setup = openSetupForAdding();
    enter({" ", "计算机", "3年", first2007}, "3000");
    ScriptedMessages messages;
    messages.expect(QStringLiteral("查无  3年计算机专业的班， 请先进行班级设置！"), msg::Icon::None,
                    msg::Buttons::Ok, QStringLiteral("警告"));
    save();
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(settings().isEmpty());
}

TEST_F(TuitionSetting, AKeyOfNoClassIsToldRunTogetherAsTypedAndNothingIsWritten)
{
    setup = openSetupForAdding();
    enter({"2008 ", "会计", "2年", first2007}, "3000");
    ScriptedMessages messages;
    messages.expect(QStringLiteral("查无 2008 2年会计专业的班， 请先进行班级设置！"), msg::Icon::None,
                    msg::Buttons::Ok, QStringLiteral("警告"));
    save();
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(settings().isEmpty());
    EXPECT_EQ(shownEntries(), textsOf({"2008 ", "会计", "2年", first2007, "3000"}));
}

class NotANumber : public TuitionSetting, public testing::WithParamInterface<const char *>
{
};

TEST_P(NotANumber, IsRefusedBeforeTheQuestionWithNothingDeleted)
{
    addSettingsAndPayments();
    const Rows settingsBefore = settings();
    const Rows paymentsBefore = payments();
    setup = openSetupForAdding();
    enter({"2007", "计算机", "3年", first2007}, GetParam());
    ScriptedMessages messages;
    messages.expect(QStringLiteral("学费必须是数字！"), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral(" 警告"));
    save();
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(QApplication::focusWidget(), setup->Text1);
    EXPECT_EQ(setup->Text1->text(), QString::fromUtf8(GetParam()));
    EXPECT_EQ(settings(), settingsBefore);
    EXPECT_EQ(payments(), paymentsBefore);
}

INSTANTIATE_TEST_SUITE_P(TuitionSetting, NotANumber,
                         testing::Values("12.5.5", "1e3", "inf", "-5", "12.345", "100000000", "100000000.00",
                                         "99999999999999999"),
                         [](const auto &testCase) {
                             std::string name;
                             for (const char c : std::string(testCase.param))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(TuitionSetting, ANewKeyIsAddedWithoutAQuestionAndTheWindowStaysForTheNext)
{
    addSettingsAndPayments();
    setup = openSetupForAdding();
    enter({" 2007", "会计", "3年 ", second2007}, " 1800.5 ");
    save();
    EXPECT_EQ(settings().last(), textsOf({"2007", "会计", "3年", second2007, "1800.5"}));
    EXPECT_EQ(payments().size(), 7);
    EXPECT_EQ(shownEntries(), textsOf({"", "", "", "", ""}));
    EXPECT_EQ(op::entries(setup->Combo1[0]), textsOf({"2007", "2008"}));
    EXPECT_EQ(setup->Combo1[3]->count(), 6);
    EXPECT_EQ(ui::ScreenRegistry::find<frmxuefei1>(), setup);
}

TEST_F(TuitionSetting, TheLargestAmountIsStoredAsTyped)
{
    setup = openSetupForAdding();
    enter({"2007", "会计", "3年", second2007}, "99999999.99");
    save();
    EXPECT_EQ(settings(), rowsOf({{"2007", "会计", "3年", second2007, "99999999.99"}}));
}

TEST_F(TuitionSetting, ReplacingCancelledChangesNothing)
{
    addSettingsAndPayments();
    const Rows settingsBefore = settings();
    const Rows paymentsBefore = payments();
    setup = openSetupForAdding();
    enter({"2007", "计算机", "3年", first2007}, "3000");
    ScriptedMessages messages;
    messages.expect(replaceQuestion, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"),
                    msg::Answer::Cancel);
    save();
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(settings(), settingsBefore);
    EXPECT_EQ(payments(), paymentsBefore);
    EXPECT_EQ(shownEntries(), textsOf({"2007", "计算机", "3年", first2007, "3000"}));
}

TEST_F(TuitionSetting, ReplacingConfirmedLeavesOneRowAndTakesThatSemestersPaymentsOfTheCohortOnly)
{
    addSettingsAndPayments();
    setup = openSetupForAdding();
    enter({"2007", "计算机", "3年", first2007}, "3000");
    ScriptedMessages messages;
    messages.expect(replaceQuestion, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"));
    save();
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(
        rows(db::Query(QStringLiteral("select 学费 from xuefei where 年级 = ? and 专业 = ? and 年制 = ? "
                                      "and 学期 = ?"),
                       {QStringLiteral("2007"), QStringLiteral("计算机"), QStringLiteral("3年"),
                        QString::fromUtf8(first2007)})),
        rowsOf({{"3000"}}));
    EXPECT_EQ(settings().size(), 3);
    // 07001 and 07002 are the cohort; the other length, grade and major keep theirs, and the second
    // semester stays.
    EXPECT_EQ(payments(), rowsOf({{"07003", first2007},
                                  {"08001", first2007},
                                  {"07004", first2007},
                                  {"07001", second2007},
                                  {"07003", second2007}}));
    EXPECT_EQ(shownEntries(), textsOf({"", "", "", "", ""}));
}

TEST_F(TuitionSetting, ModifyLoadsTheChosenSettingWithItsKeyLocked)
{
    addSettingsAndPayments();
    modifyFromBrowser(2); // by 学期, 专业, 年制: the 2年 setting, then 3年, then the second semester
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("修改学费设置"));
    EXPECT_EQ(shownEntries(), textsOf({"2007", "计算机", "3年", first2007, "2500"}));
    for (ui::ChoiceBox *box : setup->Combo1)
        EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), setup->Text1);
    EXPECT_TRUE(Module1::xuefeimodify);
}

TEST_F(TuitionSetting, ModifyWithTheFeeUnchangedAsksNothingAndKeepsThePayments)
{
    addSettingsAndPayments();
    const Rows settingsBefore = settings();
    const Rows paymentsBefore = payments();
    modifyFromBrowser(2);
    save();
    op::settle();
    EXPECT_EQ(ui::ScreenRegistry::find<frmxuefei1>(), nullptr);
    EXPECT_EQ(payments(), paymentsBefore);
    Rows sorted = settings();
    std::sort(sorted.begin(), sorted.end());
    Rows expected = settingsBefore;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
}

TEST_F(TuitionSetting, ModifyWithAChangedFeeAsksAndOnOkTakesThePaymentsAndShowsTheNewFee)
{
    addSettingsAndPayments();
    modifyFromBrowser(2);
    op::retype(setup->Text1, QStringLiteral("2800"));
    ScriptedMessages messages;
    messages.expect(replaceQuestion, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"));
    save();
    op::settle();
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(ui::ScreenRegistry::find<frmxuefei1>(), nullptr);
    EXPECT_EQ(payments().size(), 5);
    // Back in the browser: the same query, with the new amount.
    EXPECT_EQ(activeScreen(), browser);
    EXPECT_EQ(shownRows(), rowsOf({{"2007", "计算机", "2年", first2007, "2000"},
                                   {"2007", "计算机", "3年", first2007, "2800"},
                                   {"2007", "计算机", "3年", second2007, "2600"}}));
    EXPECT_FALSE(Module1::xuefeimodify);
}

// The browser clears xuefeimodify when it becomes active; the window opened in modify mode stays so.
// The tuition browser left open lists a setting as soon as it is added; the setup window stays in
// front for the next one.
TEST_F(TuitionSetting, TheOpenBrowserListsAnAddedSettingAtOnce)
{
    addSettingsAndPayments();
    openBrowser();
    setup = openSetupForAdding();
    enter({"2008", "计算机", "3年", first2008}, "3100");
    save();
    op::settle();
    EXPECT_EQ(activeScreen(), setup);
    const Rows shown = shownRows();
    EXPECT_EQ(shown.size(), 4);
    EXPECT_TRUE(shown.contains(textsOf({"2008", "计算机", "3年", first2008, "3100"})));
}

TEST_F(TuitionSetting, TheModeStaysWhenTheBrowserIsActivatedMeanwhile)
{
    addSettingsAndPayments();
    const Rows paymentsBefore = payments();
    modifyFromBrowser(2);
    browser->bringToFront();
    EXPECT_FALSE(Module1::xuefeimodify);
    setup->bringToFront();
    save();
    op::settle();
    EXPECT_EQ(ui::ScreenRegistry::find<frmxuefei1>(), nullptr);
    EXPECT_EQ(payments(), paymentsBefore);
    EXPECT_EQ(settings().size(), 3);
}

// The browser clicked while a setting is being changed clears the modify flag; the changed fee is
// shown at once all the same, and a later change that leaves it as loaded asks nothing and keeps the
// payment made against it.
TEST_F(TuitionSetting, AFeeChangedAfterTheBrowserWasClickedIsShownAndAnUnchangedSaveKeepsItsPayment)
{
    addSettingsAndPayments();
    modifyFromBrowser(2);
    browser->bringToFront();
    setup->bringToFront();
    op::retype(setup->Text1, QStringLiteral("2800"));
    {
        ScriptedMessages messages;
        messages.expect(replaceQuestion, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"));
        save();
        op::settle();
    }
    EXPECT_EQ(shownRows(), rowsOf({{"2007", "计算机", "2年", first2007, "2000"},
                                   {"2007", "计算机", "3年", first2007, "2800"},
                                   {"2007", "计算机", "3年", second2007, "2600"}}));
    addPayment("07001", first2007);
    const Rows paymentsBefore = payments();

    modifyFromBrowser(2);
    EXPECT_EQ(setup->Text1->text(), QStringLiteral("2800"));
    save();
    op::settle();
    EXPECT_EQ(ui::ScreenRegistry::find<frmxuefei1>(), nullptr);
    EXPECT_EQ(payments(), paymentsBefore);
    EXPECT_EQ(rows(db::Query(QStringLiteral("select 学费 from xuefei where 年制 = ? and 学期 = ?"),
                             {QStringLiteral("3年"), QString::fromUtf8(first2007)})),
              rowsOf({{"2800"}}));
}

// What the grid shows may be older than another desk's save: the fee left unchanged is the one
// stored when the setting was loaded.
TEST_F(TuitionSetting, TheUnchangedFeeIsTheOneStoredWhenLoadedNotTheOneTheGridShows)
{
    addSettingsAndPayments();
    openBrowser();
    changeFeeElsewhere();
    const Rows paymentsBefore = payments();
    modifyFromBrowser(2);
    EXPECT_EQ(setup->Text1->text(), QStringLiteral("2800"));
    save();
    op::settle();
    EXPECT_EQ(ui::ScreenRegistry::find<frmxuefei1>(), nullptr);
    EXPECT_EQ(payments(), paymentsBefore);
}

// Another desk changed the fee after this window loaded it: writing the loaded fee back would stand
// over payments reckoned against the other one, so the operator is asked; Cancel changes nothing.
TEST_F(TuitionSetting, AFeeChangedElsewhereSinceLoadingIsAskedAboutBeforeTheLoadedOneGoesBack)
{
    addSettingsAndPayments();
    modifyFromBrowser(2);
    changeFeeElsewhere();
    const Rows settingsBefore = settings();
    const Rows paymentsBefore = payments();
    {
        ScriptedMessages messages;
        messages.expect(replaceQuestion, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"),
                        msg::Answer::Cancel);
        save();
    }
    EXPECT_EQ(settings(), settingsBefore);
    EXPECT_EQ(payments(), paymentsBefore);
    EXPECT_EQ(setup->Text1->text(), QStringLiteral("2500"));
}

TEST_F(TuitionSetting, ASettingGoneBeforeLoadingEmptiesEveryEntryAndCannotBeSaved)
{
    addSettingsAndPayments();
    const Rows paymentsBefore = payments();
    openBrowser();
    execute(db::Query(QStringLiteral("delete from xuefei where 年制 = ?"), {QStringLiteral("2年")}));
    clickRow(1);
    clickButton("modi");
    setup = ui::ScreenRegistry::find<frmxuefei1>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(shownEntries(), textsOf({"", "", "", "", ""}));
    ScriptedMessages messages;
    messages.expect(QStringLiteral("年级不能为空！"), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral(" 警告"));
    save();
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(settings().size(), 2);
    EXPECT_EQ(payments(), paymentsBefore);
}

TEST_F(TuitionSetting, CancelClosesWithoutWriting)
{
    setup = openSetupForAdding();
    enter({"2007", "计算机", "3年", first2007}, "3000");
    op::click(setup->Command2);
    op::settle();
    EXPECT_EQ(ui::ScreenRegistry::find<frmxuefei1>(), nullptr);
    EXPECT_TRUE(settings().isEmpty());
}

} // namespace

namespace {

// Two desks add the same new setting at the same moment: both windows find the key free, and the
// second save finds the first desk's setting under the write lock. It is not overwritten unasked: the
// second desk gets the replace question.
class TwoDesksAddingSetting : public TuitionSetting
{
};

TEST_F(TwoDesksAddingSetting, Desk)
{
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesksAddingSetting.SameKeyAtOnceStoresOneAndAsksTheOtherDesk";
    twodesks::runDesk(
        [this] {
            setup = openSetupForAdding();
            ASSERT_NE(setup, nullptr);
            enter({"2007", "计算机", "3年", first2008}, "2700");
        },
        [this] { save(); });
}

TEST_F(TwoDesksAddingSetting, SameKeyAtOnceStoresOneAndAsksTheOtherDesk)
{
    EXPECT_EQ(twodesks::saveAtOnce(*this, "TwoDesksAddingSetting.Desk"),
              (QStringList{QString(), replaceQuestion}));
    EXPECT_EQ(rows(db::Query(QStringLiteral("select 学费 from xuefei where 学期 = ?"),
                             {QString::fromUtf8(first2008)})),
              rowsOf({{"2700"}}));
}

// Two desks save a setting with its fee left as loaded, while a third stores another fee and takes a
// payment against it: the fee loaded does not go back over that payment unasked.
class TwoDesksKeepingAFee : public TuitionSetting
{
};

TEST_F(TwoDesksKeepingAFee, Desk)
{
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesksKeepingAFee.AFeeStoredMeanwhileIsNotWrittenOverUnasked";
    twodesks::runDesk([this] { modifyFromBrowser(2); }, [this] { save(); });
}

TEST_F(TwoDesksKeepingAFee, AFeeStoredMeanwhileIsNotWrittenOverUnasked)
{
    addSettingsAndPayments();
    const QString first = QString::fromUtf8(first2007);
    execute(db::Query(QStringLiteral("delete from jf where 学期 = ?"), {first}));
    const QStringList told = twodesks::saveAtOnce(*this, "TwoDesksKeepingAFee.Desk", [this] {
        changeFeeElsewhere();
        addPayment("07001", first2007);
    });
    // The first desk to write is asked; the second may find the loaded fee back by then.
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told.last(), replaceQuestion);
    // Answered OK: the payment reckoned against 2800 went with it.
    EXPECT_EQ(rows(db::Query(QStringLiteral("select 学费 from xuefei where 年制 = ? and 学期 = ?"),
                             {QStringLiteral("3年"), first})),
              rowsOf({{"2500"}}));
    EXPECT_EQ(rows(db::Query(QStringLiteral("select 学号 from jf where 学期 = ?"), {first})), Rows{});
}

} // namespace
