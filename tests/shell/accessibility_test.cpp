/*
 * Reads the login window and a message box through Qt's accessibility interface and the live
 * widgets. The first test searches the accessible tree by role and name and compares the hits with
 * the real fields. The second opens a modal box, reads it from a timer callback while the call is
 * still waiting, and answers it from there.
 */
#include "platform/msgbox.h"
#include "shell/frmdenlu.h"
#include "tests/support/operator.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// What an assistive technology or a driving tool sees of the program through the accessibility
// interface: fields named by their labels, buttons by their captions, message boxes in Chinese.
namespace {

// Searches depth first, the node itself before its children, and returns the first match or null.
// The name must match exactly, punctuation included; a null child simply ends that branch.
QAccessibleInterface *findByName(QAccessibleInterface *root, QAccessible::Role role, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->role() == role && root->text(QAccessible::Name) == name)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface *found = findByName(root->child(i), role, name))
            return found;
    return nullptr;
}

TEST(Accessibility, LoginFieldsAreFoundByTheirLabelsAndButtonsByTheirCaptions)
{
    auto *login = new Frmdenlu;
    op::showActive(login);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(login);
    ASSERT_NE(window, nullptr);
    // The two names follow their labels to the letter: the first ends in a full-width colon, the
    // second has none.
    QAccessibleInterface *name = findByName(window, QAccessible::EditableText, QStringLiteral("用户名："));
    QAccessibleInterface *secret = findByName(window, QAccessible::EditableText, QStringLiteral("密码"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(secret, nullptr);
    // Comparing the objects proves that each label leads to the right field, not merely to some
    // field of that name.
    EXPECT_EQ(name->object(), login->Text1);
    EXPECT_EQ(secret->object(), login->Text2);
    EXPECT_TRUE(secret->state().passwordEdit);
    for (const char *caption : {"登陆", "退出"})
        EXPECT_NE(findByName(window, QAccessible::Button, QString::fromUtf8(caption)), nullptr) << caption;
    login->close();
    op::settle();
}

TEST(Accessibility, MessageBoxesShowTheirTextWithChineseButtons)
{
    QString text;
    QStringList buttons;
    // The real box, read while it is open and then answered with its OK button.
    QTimer::singleShot(0, [&] {
        // Runs inside the event loop of the msgbox call below, which blocks until the box is
        // answered. For the same reason the captured locals are still alive here.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        // Ends the modal loop, so msgbox returns with Ok.
        box->button(QMessageBox::Ok)->click();
    });
    const auto answer = msg::msgbox(QStringLiteral("确定要删除吗？"), msg::Icon::Warning,
                                    msg::Buttons::OkCancel, QStringLiteral("警告"));
    EXPECT_EQ(answer, msg::Answer::Ok);
    EXPECT_EQ(text, QStringLiteral("确定要删除吗？"));
    // The order of the buttons depends on the platform's style, so both lists are sorted before
    // they are compared.
    buttons.sort();
    QStringList expected = {QStringLiteral("确定"), QStringLiteral("取消")};
    expected.sort();
    EXPECT_EQ(buttons, expected);
}

} // namespace
