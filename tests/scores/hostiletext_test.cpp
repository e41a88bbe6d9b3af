/*
 * Takes each hostile text through the exam type window: it is added, found in the list, clicked
 * and deleted, with the table compared along the way. The neighbour rows go in before the window
 * opens, so a statement that reaches too far shows up as a changed row. A text whose trimmed form
 * is already stored must be refused instead.
 */
#include "platform/ui/choice.h"
#include "scores/frmleixing.h"
#include "scores/scorecommands.h"
#include "shell/mdiform1.h"
#include "tests/support/hostiletexts.h"
#include "tests/support/maintenancefixture.h"
#include "tests/support/operator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A hostile text as an exam type, beside types a careless statement would also reach.
class HostileExamType : public MaintenanceFixture, public ::testing::WithParamInterface<HostileText>
{
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        scores::defineCommands();
        for (const QString &neighbour : hostileNeighbours())
            insert(QStringLiteral("kaoshileixing"), {neighbour});
        main->choose(QStringLiteral("leixing"));
        window = ui::ScreenRegistry::find<Frmleixing>();
        ASSERT_NE(window, nullptr);
    }

    // Read in rowid order, so an added type is expected at the end of the earlier list.
    QStringList stored()
    {
        QStringList types;
        for (const QStringList &row : rows(db::Query("select 类型 from kaoshileixing order by rowid")))
            types << row.first();
        return types;
    }

    Frmleixing *window = nullptr;
};

TEST_P(HostileExamType, IsStoredAsTypedListedAndDeletedAlone)
{
    if (runsOnServer() && !GetParam().storableOnServer())
        GTEST_SKIP() << "a NUL, which a server's text cannot hold";
    const QString &text = GetParam().text;
    const QStringList before = stored();
    op::click(window->Command2);
    op::paste(window->Text1, text);
    // Refused when the type without its outer blanks is a stored type.
    const bool taken = before.contains(text.trimmed());
    // No value means that the click must pass without a refusal.
    clickRefusedWith(window->Command2,
                     taken ? std::optional(QStringLiteral("已经存在该类型名称！")) : std::nullopt);
    // A refused text was not stored, so there is nothing to list or delete.
    if (taken) {
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(window->Text1->text(), text);
        return;
    }
    EXPECT_EQ(stored(), QStringList(before) << text);

    const QList<QListWidgetItem *> listed = window->List1->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(listed.size(), 1);
    // The click needs a position inside the visible part of the list.
    window->List1->scrollToItem(listed.first());
    QTest::mouseClick(window->List1->viewport(), Qt::LeftButton, {},
                      window->List1->visualItemRect(listed.first()).center());
    EXPECT_EQ(window->Text1->text(), text);
    // The question shows the trimmed text, but the row with the full text must go and the
    // neighbours stay.
    deleteConfirming(window->Command3, "类型名称", text.trimmed());
    EXPECT_EQ(stored(), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileExamType, ::testing::ValuesIn(hostileTexts()), hostileTextName);

} // namespace
