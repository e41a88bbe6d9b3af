/*
 * Tests the window that adds users: its focus, the order of its checks, what it stores, who may
 * open it and what happens when two desks save the same name at once. The fixture logs in Admin,
 * the only user in the table, and opens the window by its menu command. Tests fill the three
 * fields, tick rights, script the message they expect and click Command1, then read the user table
 * back. The message has to be scripted before the click that raises it.
 */
#include "core/module1.h"
#include "core/password.h"
#include "shell/mdiform1.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "tests/support/twodesks.h"
#include "users/frmuser1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class AddUserTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        insert(QStringLiteral("use"),
               {QStringLiteral("Admin"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
        // The menu command checks the current user's rights, so the user must be stored and set
        // before it is chosen.
        Module1::curuser = QStringLiteral("Admin");
        users::defineCommands();
        openMainWindow();
        main->choose(QStringLiteral("useradd"));
        screen = ui::ScreenRegistry::find<frmuser1>();
        ASSERT_NE(screen, nullptr);
    }

    void fill(const char *name, const char *secret, const char *again)
    {
        // The index is the field's place in Text1: name, password, password repeated.
        for (auto [field, text] : {std::pair{0, name}, {1, secret}, {2, again}})
            op::retype(screen->Text1[size_t(field)], QString::fromUtf8(text));
    }

    Rows user(const char *name)
    {
        // Gives no row for an unknown name, so comparing with one row also proves that the user
        // was stored exactly once.
        return rows(db::Query(
            QStringLiteral("select admin, readonly, qx1, qx2, qx3, qx4 from use where username = ?"),
            {QString::fromUtf8(name)}));
    }

    frmuser1 *screen = nullptr;
};

TEST_F(AddUserTest, OpensAsOrdinaryUserWithTheRightsEnabled)
{
    // Option1[2] is the ordinary user and Option1[0] the super user, for whom the single rights
    // cannot be ticked.
    EXPECT_TRUE(screen->Option1[2]->isChecked());
    for (QCheckBox *right : screen->Check1)
        EXPECT_TRUE(right->isEnabled());
    op::click(screen->Option1[0]);
    for (QCheckBox *right : screen->Check1)
        EXPECT_FALSE(right->isEnabled());
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("新增用户"));
}

// Another child window of the main window, for the operator to switch to and back.
class OtherScreen : public ui::Screen
{
};

TEST_F(AddUserTest, TheFocusIsInTheUserNameWheneverTheWindowBecomesActive)
{
    EXPECT_EQ(QApplication::focusWidget(), screen->Text1[0]);
    // Moves the focus away from the name, so that its return there cannot be a leftover from
    // opening.
    op::retype(screen->Text1[2], QStringLiteral("pw"));
    ui::ScreenRegistry::open<OtherScreen>();
    ASSERT_NE(QApplication::focusWidget(), screen->Text1[2]);
    // The focus must go to the name and not back to the third field, which had it last.
    screen->bringToFront();
    EXPECT_EQ(QApplication::focusWidget(), screen->Text1[0]);
}

// One faulty set of entries, the message it must raise and the field that must then have the
// focus.
struct RefusalCase
{
    const char *name, *secret, *again;
    bool anyRight;
    const char *message;
    int focus; // Text1 index, or -1 when the focus stays

    friend void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.message; }
};

class AddUserRefusal : public AddUserTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(AddUserRefusal, ChecksRunInOrderAndWriteNothing)
{
    const RefusalCase &c = GetParam();
    fill(c.name, c.secret, c.again);
    // One ticked right is enough to pass the check on rights.
    screen->Check1[2]->setChecked(c.anyRight);
    {
        ScriptedMessages messages;
        messages.expectWarning(QString::fromUtf8(c.message));
        op::click(screen->Command1);
    }
    if (c.focus >= 0) {
        EXPECT_EQ(QApplication::focusWidget(), screen->Text1[size_t(c.focus)]);
    }
    // Admin from the fixture is still the only row.
    EXPECT_EQ(count(QStringLiteral("use")), 1);
    // The name stays as typed, outer blanks included.
    EXPECT_EQ(screen->Text1[0]->text(), QString::fromUtf8(c.name));
}

// Each case passes the checks before its own, which fixes their order. A field of blanks counts as
// empty: the second case has no repeated password either, yet the password is reported first. "
// ADMIN " is taken for the stored Admin, so names are compared trimmed and without regard to case;
// its ticked right gets it past the check on rights, which comes earlier.
INSTANTIATE_TEST_SUITE_P(Checks, AddUserRefusal,
                         ::testing::Values(RefusalCase{"  ", "", "", false, "用户名不能为空！", 0},
                                           RefusalCase{"li", " ", "", false, "密码不能为空！", 1},
                                           RefusalCase{"li", "pw", "  ", false, "确认密码不能为空！", 2},
                                           RefusalCase{"li", "pw", "pw2", false, "确认密码不正确！", 2},
                                           RefusalCase{"li", "pw", "pw", false, " 普通用户至少要有一项权限！",
                                                       -1},
                                           RefusalCase{" ADMIN ", "pw", "pw", true, " 已存在该用户！", 0}));

TEST_F(AddUserTest, ExistingNameInOtherCaseIsSelectedForOvertyping)
{
    fill("admin", "pw", "pw");
    // Without a ticked right the check on rights would stop the save before the name is looked up.
    screen->Check1[0]->setChecked(true);
    ScriptedMessages messages;
    messages.expectWarning(QStringLiteral(" 已存在该用户！"));
    op::click(screen->Command1);
    EXPECT_EQ(screen->Text1[0]->selectedText(), QStringLiteral("admin"));
}

TEST_F(AddUserTest, OrdinaryUserGetsExactlyTheTickedRightsAndTheMessageComesBeforeTheFieldsEmpty)
{
    // The passwords differ only in outer blanks, which must not count when they are compared.
    fill("  li ", " pw ", "pw");
    op::click(screen->Check1[2]);
    QStringList textsWhileShown;
    {
        ScriptedMessages messages;
        // The fields are read while the message is up, since afterwards they are already empty.
        messages.expectWarning(QStringLiteral(" 用户添加成功！")).whileShown([&] {
            for (QLineEdit *field : screen->Text1)
                textsWhileShown << field->text();
        });
        op::click(screen->Command1);
    }
    EXPECT_EQ(textsWhileShown,
              (QStringList{QStringLiteral("  li "), QStringLiteral(" pw "), QStringLiteral("pw")}));
    for (QLineEdit *field : screen->Text1)
        EXPECT_TRUE(field->text().isEmpty());
    // Only the text fields are emptied; the ticked rights stay for the next user.
    EXPECT_TRUE(screen->Check1[2]->isChecked());

    // The third box is stored in qx3, the fifth column read here, and the name without its blanks.
    EXPECT_EQ(user("li"), rowsOf({{"", "", "", "", "y", ""}}));
    // A missing row gives an empty string here, so the checks below fail instead of reading out of
    // range.
    const QString stored =
        rows(db::Query("select password from use where username = 'li'")).value(0).value(0);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    // The stored hash belongs to the trimmed password, not to " pw ".
    EXPECT_TRUE(password::matches(QStringLiteral("pw"), stored));

    // Acting as the new user shows that the stored right is also the one the program grants.
    Module1::curuser = QStringLiteral("li");
    EXPECT_EQ(Module1::getright(3), QStringLiteral("true"));
    EXPECT_EQ(Module1::getright(1), QStringLiteral("false"));
}

TEST_F(AddUserTest, SuperUserIsStoredWithoutTheTickedRights)
{
    fill("boss", "pw", "pw");
    // The rights are ticked first, because choosing the super user disables the boxes. They may
    // stay ticked, but must not be stored.
    op::click(screen->Check1[0]);
    op::click(screen->Check1[3]);
    op::click(screen->Option1[0]);
    ScriptedMessages messages;
    messages.expectWarning(QStringLiteral(" 用户添加成功！"));
    op::click(screen->Command1);
    EXPECT_EQ(user("boss"), rowsOf({{"y", "", "", "", "", ""}}));
}

TEST_F(AddUserTest, ReadOnlyOperatorIsRefusedTheWindow)
{
    insert(QStringLiteral("use"),
           {QStringLiteral("viewer"), QStringLiteral("x"), {}, QStringLiteral("y"), {}, {}, {}, {}});
    // SetUp opened the window as Admin. It has to be gone from the registry, or the last check
    // would find that one.
    screen->closeWindow();
    op::settle();
    Module1::curuser = QStringLiteral("viewer");
    ScriptedMessages messages;
    messages.expect(QStringLiteral("对不起，你没有管理本功能的权限，请与管理员联系！"),
                    msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
    main->choose(QStringLiteral("useradd"));
    EXPECT_EQ(ui::ScreenRegistry::find<frmuser1>(), nullptr);
}

// Two desks add a user of the same name at the same moment: both windows pass the name check, and
// the save checks again under the write lock.
class TwoDesksAddingUser : public AddUserTest
{
};

TEST_F(TwoDesksAddingUser, Desk)
{
    // This test is the part played by each desk and does nothing when run on its own.
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesksAddingUser.SameNameAtOnceStoresOneAndTellsTheOtherDesk";
    // Filling in and saving are passed separately, so that the two clicks can be brought together
    // in time.
    twodesks::runDesk(
        [this] {
            fill("wang", "pw", "pw");
            op::click(screen->Check1[2]);
        },
        [this] { op::click(screen->Command1); });
}

TEST_F(TwoDesksAddingUser, SameNameAtOnceStoresOneAndTellsTheOtherDesk)
{
    // One desk must report success and the other that the name exists; two successes would mean
    // that the second check did not hold.
    EXPECT_EQ(twodesks::saveAtOnce(*this, "TwoDesksAddingUser.Desk"),
              (QStringList{QStringLiteral(" 已存在该用户！"), QStringLiteral(" 用户添加成功！")}));
    EXPECT_EQ(user("wang"), rowsOf({{"", "", "", "", "y", ""}}));
}

} // namespace
