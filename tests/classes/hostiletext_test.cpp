#include "classes/formclass1.h"
#include "classes/formclass2.h"
#include "classes/formclass3.h"
#include "tests/classes/classscreens.h"
#include "tests/support/hostiletexts.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A hostile text as a class name and remark in class setup, then as the class name asked for in
// the class query, beside classes whose names a pattern or a broken statement would also reach.
class HostileClassText : public ClassScreens, public ::testing::WithParamInterface<HostileText>
{
protected:
    void SetUp() override
    {
        ClassScreens::SetUp();
        addClass("2023级", "计算机1班");
        addClass("2023级", "O'Brien");
        addClass("2023级", "1班");
    }
};

TEST_P(HostileClassText, IsStoredAsTypedAndFoundAlone)
{
    if (runsOnServer() && !GetParam().storableOnServer())
        GTEST_SKIP() << "a NUL, which a server's text cannot hold";
    const QString &text = GetParam().text;
    Formclass1 *setup = openSetup();
    ASSERT_NE(setup, nullptr);
    const QStringList entries = {QStringLiteral("2024级"), text,
                                 QStringLiteral("301"),    QStringLiteral("3"),
                                 QStringLiteral("计算机"), QStringLiteral("王老师")};
    for (size_t i = 0; i < 6; ++i)
        qobject_cast<QLineEdit *>(setup->Text1[i].widget())->setText(entries[int(i)]);
    qobject_cast<QPlainTextEdit *>(setup->Text1[6].widget())->setPlainText(text);
    // Refused when its name without the outer blanks is a stored class name.
    const bool taken =
        rows(db::Query(QStringLiteral("select * from class where 班级 = ?"), {text.left(20).trimmed()}))
            .isEmpty();
    {
        ScriptedMessages messages;
        if (!taken)
            messages.expect(QStringLiteral("已经存在该班级的设置,不能重复！"), msg::Icon::None,
                            msg::Buttons::Ok, QStringLiteral("警告"));
        op::click(setup->Command1);
    }
    // The class name box takes 20 characters; the remark takes all.
    const QString stored = text.left(20);
    const Rows added =
        rows(db::Query(QStringLiteral("select * from class where 年级 = ?"), {QStringLiteral("2024级")}));
    if (taken)
        EXPECT_EQ(added, Rows({QStringList(entries.mid(0, 1)) << stored << entries.mid(2) << text}));
    else
        EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(count(QStringLiteral("class")), taken ? 4 : 3);
    ui::ScreenRegistry::find<Formclass1>()->close();
    op::settle();

    // The query takes the name without its outer blanks and compares whole texts.
    Formclass3 *query = openQuery();
    ASSERT_NE(query, nullptr);
    query->Text1[1]->setText(text);
    const QString asked = query->Text1[1]->text().trimmed();
    Rows expected = rows(db::Query(QStringLiteral("select * from class where 班级 = ?"), {asked}));
    {
        ScriptedMessages messages;
        if (expected.isEmpty())
            messages.expect(QStringLiteral("对不起，没有此班级的档案记录！"), msg::Icon::None,
                            msg::Buttons::Ok, QStringLiteral("查询"));
        op::click(query->Command1);
    }
    if (!expected.isEmpty()) {
        browser = ui::ScreenRegistry::find<Formclass2>();
        ASSERT_NE(browser, nullptr);
        ASSERT_EQ(shownRows().size(), 1);
        EXPECT_EQ(shownRows().first().at(1), asked);
    }
    EXPECT_EQ(expected.size(), (taken && stored == asked) || !taken ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileClassText, ::testing::ValuesIn(hostileTexts()), hostileTextName);

} // namespace
