/*
 * Drives the login window as a user would, by typing and clicking, against a test database that
 * holds three accounts. The fixture creates the accounts and a fresh window before each test, and
 * the tests judge a login by the visible main window, the focus, the message boxes and the stored
 * password. An expected message has to be registered before the login that raises it, and a main
 * window is looked for after op::settle when one should appear.
 */
#include "core/module1.h"
#include "core/password.h"
#include "shell/frmdenlu.h"
#include "shell/mdiform1.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Goes through the application's top-level widgets and accepts a main window only if it is
// visible, so one that exists but is hidden or closed counts as not open and gives nullptr.
MDIForm1 *openMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<MDIForm1 *>(w); main && main->isVisible())
            return main;
    return nullptr;
}

class LoginTest : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        insert(QStringLiteral("use"), {QStringLiteral("Admin"),
                                       password::protect(QStringLiteral("secret")),
                                       QStringLiteral("y"),
                                       {},
                                       {},
                                       {},
                                       {},
                                       {}});
        insert(QStringLiteral("use"), {QStringLiteral("wang"),
                                       password::protect(QStringLiteral("wang1")),
                                       {},
                                       {},
                                       {},
                                       {},
                                       QStringLiteral("y"),
                                       {}});
        // Unlike the other two accounts, this one keeps its password in clear text, which the test
        // of the change to protected storage relies on.
        insert(QStringLiteral("use"),
               {QStringLiteral("li"), QStringLiteral("abc123"), {}, {}, {}, QStringLiteral("y"), {}, {}});
        login = new Frmdenlu;
        op::showActive(login);
    }
    void TearDown() override
    {
        // The windows are closed and op::settle is run before the base class ends the test
        // database, so that no window is left working on a database that is gone.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<MDIForm1 *>(w) || qobject_cast<Frmdenlu *>(w))
                w->close();
        op::settle();
        TestDatabase::TearDown();
    }

    void logIn(const QString &name, const QString &secret)
    {
        op::type(login->Text1, name);
        op::type(login->Text2, secret);
        op::click(login->Command1);
    }

    QString storedPassword(const char *user)
    {
        // value(0) gives a default instead of failing on a missing index, so an unknown user comes
        // back as an empty string.
        return rows(db::Query(QStringLiteral("select password from use where username = ?"),
                              {QString::fromUtf8(user)}))
            .value(0)
            .value(0);
    }

    // A QPointer turns null by itself when the window is destroyed, which lets a test check that a
    // successful login removed it.
    QPointer<Frmdenlu> login;
};

struct LoginCase
{
    const char *name;
    const char *typed;
    const char *password;
    const char *storedAs; // curuser after a success

    friend void PrintTo(const LoginCase &c, std::ostream *os) { *os << c.name; }
};

class SuccessfulLogin : public LoginTest, public ::testing::WithParamInterface<LoginCase>
{
};

TEST_P(SuccessfulLogin, OpensTheMainWindowWithTheStoredName)
{
    logIn(QString::fromUtf8(GetParam().typed), QString::fromUtf8(GetParam().password));
    op::settle();
    EXPECT_EQ(Module1::curuser, QString::fromUtf8(GetParam().storedAs));
    EXPECT_TRUE(login.isNull());
    ASSERT_NE(openMainWindow(), nullptr);
}

// Letter case and surrounding blanks in the name don't matter, and curuser takes the spelling of
// the stored row: "  admin " with " secret  " logs in as Admin. The last argument builds the test
// names from the case names, which must therefore be unique and use just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Names, SuccessfulLogin,
                         ::testing::Values(LoginCase{"exact", "Admin", "secret", "Admin"},
                                           LoginCase{"other_case", "aDMIN", "secret", "Admin"},
                                           LoginCase{"surrounding_blanks", "  admin ", " secret  ", "Admin"},
                                           LoginCase{"ordinary", "wang", "wang1", "wang"}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(LoginTest, UnknownOrEmptyNameIsRefusedWithItsTextSelected)
{
    for (const char *name : {"nobody", ""}) {
        // Both rounds use the same window, so the text left by "nobody" has to go before the round
        // that types nothing.
        login->Text1->clear();
        login->Text2->clear();
        ScriptedMessages messages;
        messages.expectWarning(QStringLiteral(" 用户名错误！"));
        logIn(QString::fromUtf8(name), QStringLiteral("secret"));
        EXPECT_TRUE(messages.allShown());
        EXPECT_EQ(QApplication::focusWidget(), login->Text1);
        EXPECT_EQ(login->Text1->selectedText(), QString::fromUtf8(name));
        EXPECT_EQ(openMainWindow(), nullptr);
    }
}

TEST_F(LoginTest, WrongPasswordIsRefusedEvenWhenItIsAnotherUsersPassword)
{
    ScriptedMessages messages;
    messages.expectWarning(QStringLiteral(" 密码错误！"));
    // The typed password is valid for wang, so this login would pass if the check accepted a
    // password found in any row instead of the one for Admin.
    logIn(QStringLiteral("Admin"), QStringLiteral("wang1"));
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(login->Text1->text(), QStringLiteral("Admin"));
    EXPECT_EQ(QApplication::focusWidget(), login->Text2);
    EXPECT_EQ(login->Text2->selectedText(), QStringLiteral("wang1"));
    EXPECT_EQ(openMainWindow(), nullptr);
}

TEST_F(LoginTest, ClearPasswordLogsInAndIsThenStoredProtected)
{
    logIn(QStringLiteral("li"), QStringLiteral("abc123"));
    op::settle();
    ASSERT_NE(openMainWindow(), nullptr);
    const QString stored = storedPassword("li");
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(password::matches(QStringLiteral("abc123"), stored));
    // and the same password still logs in
    openMainWindow()->close();
    op::settle();
    // With the first main window closed, the one found at the end can only come from this second
    // login, which now runs against the protected value.
    login = new Frmdenlu;
    op::showActive(login);
    logIn(QStringLiteral("li"), QStringLiteral("abc123"));
    op::settle();
    EXPECT_NE(openMainWindow(), nullptr);
}

TEST_F(LoginTest, EnterWalksToTheButtonAndASecondEnterLogsIn)
{
    op::type(login->Text1, QStringLiteral("admin"));
    op::pressEnter(login->Text1);
    EXPECT_EQ(QApplication::focusWidget(), login->Text2);
    op::type(login->Text2, QStringLiteral("secret"));
    op::pressEnter(login->Text2);
    EXPECT_EQ(QApplication::focusWidget(), login->Command1);
    EXPECT_EQ(openMainWindow(), nullptr);
    op::pressEnter(login->Command1);
    op::settle();
    EXPECT_NE(openMainWindow(), nullptr);
}

TEST_F(LoginTest, FieldsAreFoundByTheirLabels)
{
    EXPECT_EQ(login->Text1->accessibleName(), QStringLiteral("用户名："));
    EXPECT_EQ(login->Text2->accessibleName(), QStringLiteral("密码"));
    EXPECT_EQ(login->windowTitle(), QStringLiteral("登录"));
    EXPECT_EQ(login->Text2->echoMode(), QLineEdit::Password);
}

} // namespace
