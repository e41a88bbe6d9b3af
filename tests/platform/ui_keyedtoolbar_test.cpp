/*
 * Checks which key a KeyedToolbar reports when the mouse hits a button or an entry of a drop-down
 * menu. The fixture builds a toolbar with two plain buttons and one with a menu, shows it, and
 * listens to both of its signals. Each click must raise exactly one of the two signals, so the
 * tests count the other one as well.
 */
#include "platform/ui/keyedtoolbar.h"
#include "platform/ui/look.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using ui::KeyedToolbar;

// The browsers' toolbar.
class BrowserToolbar : public testing::Test
{
protected:
    void SetUp() override
    {
        toolbar.addButton(QStringLiteral("find"), QStringLiteral("Find"), ui::findIcon());
        toolbar.addButton(QStringLiteral("modi"), QStringLiteral("Modify"), ui::modifyIcon());
        toolbar.addMenuButton(QStringLiteral("print"), QStringLiteral("Print"), ui::printIcon(),
                              {{QStringLiteral("dang"), QStringLiteral("Shown")},
                               {QStringLiteral("all"), QStringLiteral("All")}});
        toolbar.show();
        // Mouse positions need a laid-out window. A fatal failure here keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolbar));
    }

    KeyedToolbar toolbar;
    // Declared after the toolbar, since members are initialised in declaration order and the spies
    // connect to it.
    const QSignalSpy buttons{&toolbar, &KeyedToolbar::buttonClicked};
    const QSignalSpy entries{&toolbar, &KeyedToolbar::menuEntryClicked};
};

class ToolbarButtons : public BrowserToolbar, public testing::WithParamInterface<const char *>
{
};

TEST_P(ToolbarButtons, AClickReportsTheButtonsKey)
{
    const QString key = QString::fromLatin1(GetParam());
    QToolButton *button = toolbar.button(key);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), key);

    // Four pixels from the left edge lands on the button proper; a click on the drop-down part of
    // "print" would open its menu instead.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));

    ASSERT_EQ(buttons.count(), 1);
    EXPECT_EQ(buttons.first().first().toString(), key);
    EXPECT_EQ(entries.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(KeyedToolbar, ToolbarButtons, testing::Values("find", "modi", "print"));

class ToolbarMenuEntries : public BrowserToolbar, public testing::WithParamInterface<const char *>
{
};

TEST_P(ToolbarMenuEntries, AClickOnADropDownEntryReportsTheEntrysKeyOnly)
{
    const QString key = QString::fromLatin1(GetParam());
    auto *menu = toolbar.button(QStringLiteral("print"))->defaultAction()->menu<QMenu *>();
    ASSERT_NE(menu, nullptr);
    QAction *entry = toolbar.menuEntry(key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->objectName(), key);
    // popup returns at once, where exec would block until the menu closed and leave no chance to
    // click.
    menu->popup(toolbar.mapToGlobal(QPoint(0, toolbar.height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));

    // actionGeometry is in the menu's own coordinates, which are also what mouseClick expects.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());

    ASSERT_EQ(entries.count(), 1);
    EXPECT_EQ(entries.first().first().toString(), key);
    EXPECT_EQ(buttons.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(KeyedToolbar, ToolbarMenuEntries, testing::Values("dang", "all"));

TEST_F(BrowserToolbar, KnowsNoOtherKeys)
{
    // Button keys and entry keys are looked up apart: "dang" exists only as an entry and "print"
    // only as a button.
    EXPECT_EQ(toolbar.button(QStringLiteral("dang")), nullptr);
    EXPECT_EQ(toolbar.menuEntry(QStringLiteral("print")), nullptr);
}

} // namespace
