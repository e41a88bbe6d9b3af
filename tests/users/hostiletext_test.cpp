/*
 * Adds an operator through the user window, once for each hostile text, and checks that the text
 * is handled as a plain name. The fixture first stores neighbours without rights and opens the
 * window; the test then fills the form, saves and reads the table back. A name already taken must
 * leave the table as it was, and a new one must give rights to that operator alone.
 */
#include "core/module1.h"
#include "shell/mdiform1.h"
#include "tests/support/hostiletexts.h"
#include "tests/support/maintenancefixture.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "users/frmuser1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// A hostile text as the new operator's name, beside operators a careless statement would also reach.
class HostileUserName : public MaintenanceFixture, public ::testing::WithParamInterface<HostileText>
{
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        // An ordinary user without rights for every neighbour.
        for (const QString &neighbour : hostileNeighbours())
            insert(QStringLiteral("use"), {neighbour, QStringLiteral("x"), {}, {}, {}, {}, {}, {}});
        users::defineCommands();
        main->choose(QStringLiteral("useradd"));
        screen = ui::ScreenRegistry::find<frmuser1>();
        // A fatal failure in SetUp keeps the test body from running, so the test can use screen
        // without checking it again.
        ASSERT_NE(screen, nullptr);
    }

    QStringList names()
    {
        QStringList stored;
        // Row order puts a newly added operator last, which the comparison with the earlier list
        // plus the new name relies on.
        for (const QStringList &row : rows(db::Query("select username from use order by rowid")))
            stored << row.first();
        return stored;
    }
    // What the rights check answers for right 1 to the operator of that name.
    static QString rightOf(const QString &name)
    {
        // getright takes no name, so the operator is handed over in the shared curuser; the answer
        // is kept until the administrator is logged in again.
        Module1::curuser = name;
        const QString answer = Module1::getright(1);
        logInAs(Operator::Admin);
        return answer;
    }

    frmuser1 *screen = nullptr;
};

TEST_P(HostileUserName, IsStoredTrimmedAndNamesThatOperatorAlone)
{
    if (runsOnServer() && !GetParam().storableOnServer())
        GTEST_SKIP() << "a NUL, which a server's text cannot hold";
    op::paste(screen->Text1[0], GetParam().text);
    EXPECT_EQ(screen->Text1[0]->text(), GetParam().text);
    op::retype(screen->Text1[1], QStringLiteral("pw"));
    op::retype(screen->Text1[2], QStringLiteral("pw"));
    op::click(screen->Option1[0]);
    const QString name = GetParam().text.trimmed();
    const QStringList before = names();
    // The look-up ignores letter case, as the login's does.
    const bool taken = std::ranges::any_of(
        before, [&](const QString &stored) { return stored.compare(name, Qt::CaseInsensitive) == 0; });
    {
        // The expected warning is scripted before the click that raises it.
        ScriptedMessages messages;
        messages.expectWarning(taken ? QStringLiteral(" 已存在该用户！") : QStringLiteral(" 用户添加成功！"));
        op::click(screen->Command1);
    }
    if (taken) {
        EXPECT_EQ(names(), before);
        // A refused entry stays in the field as typed, with its outer blanks, whereas a successful
        // one clears it.
        EXPECT_EQ(screen->Text1[0]->text(), GetParam().text);
        return;
    }
    EXPECT_EQ(names(), QStringList(before) << name);
    EXPECT_EQ(rows(db::Query(
                  QStringLiteral("select admin, readonly, qx1, qx2, qx3, qx4 from use where username = ?"),
                  {name})),
              Rows({{QStringLiteral("y"), {}, {}, {}, {}, {}}}));
    EXPECT_EQ(rightOf(name), QStringLiteral("admin"));
    for (const QString &neighbour : hostileNeighbours())
        EXPECT_EQ(rightOf(neighbour), QStringLiteral("false")) << neighbour.toStdString();
    EXPECT_TRUE(screen->Text1[0]->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileUserName, ::testing::ValuesIn(hostileTexts()), hostileTextName);

} // namespace
