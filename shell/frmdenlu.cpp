/*
 * Builds the login window and decides who gets into the main window. The constructor lays out the
 * fields over a painted background and wires Enter and the two buttons. A click on the login
 * button looks the account up by name, then compares the password, and a failure at either step
 * goes through one refusal helper that leaves the window open. After a match the main window is
 * created and shown, and this one closes and deletes itself.
 */
#include "shell/frmdenlu.h"

#include "core/module1.h"
#include "core/password.h"
#include "core/userstore.h"
#include "platform/msgbox.h"
#include "platform/ui/fields.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "shell/background.h"
#include "shell/mdiform1.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Frmdenlu::Frmdenlu(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Label4(new QLabel(QStringLiteral("Quorvane"))), Label3(new QLabel(QStringLiteral("Kelvanor"))),
      Frame1(new QFrame), Label1(new QLabel(QStringLiteral("用户名："))), Text1(new QLineEdit),
      Label2(new QLabel(QStringLiteral("密码"))), Text2(new QLineEdit),
      Command1(new QPushButton(QStringLiteral("登陆"))), Command2(new QPushButton(QStringLiteral("退出")))
{
    setObjectName(QStringLiteral("Frmdenlu"));
    setWindowTitle(QStringLiteral("登录"));
    // close() also destroys the window, so it must be created with new and not be used by its
    // opener once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    for (auto [widget, name] : {std::pair<QWidget *, const char *>{Label4, "Label4"},
                                {Label3, "Label3"},
                                {Frame1, "Frame1"},
                                {Label1, "Label1"},
                                {Text1, "Text1"},
                                {Label2, "Label2"},
                                {Text2, "Text2"},
                                {Command1, "Command1"},
                                {Command2, "Command2"}})
        widget->setObjectName(QString::fromLatin1(name));

    QFont banner = ui::font(QStringLiteral("宋体"), 16, true);
    Label4->setFont(banner);
    // A label is transparent by default; without the fill the background role would not show and
    // the picture drawn in paintEvent would come through.
    Label4->setAutoFillBackground(true);
    Label4->setBackgroundRole(QPalette::ToolTipBase);
    Label4->setAlignment(Qt::AlignCenter);
    Label3->setFont(ui::font(QStringLiteral("宋体"), 12));
    Label3->setStyleSheet(QStringLiteral("color: red;"));
    Label3->setAlignment(Qt::AlignCenter);

    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setAutoFillBackground(true);
    QPalette grey = Frame1->palette();
    grey.setColor(QPalette::Window, QColor(0xe0, 0xe0, 0xe0));
    Frame1->setPalette(grey);

    ui::labelFor(Label1, Text1);
    ui::labelFor(Label2, Text2);
    ui::styleEntry(Text1);
    ui::styleEntry(Text2);
    ui::maskPassword(Text2);
    ui::enterClicks(Command1);
    ui::enterClicks(Command2);

    auto *fields = new QGridLayout(Frame1);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Text1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Text2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    fields->addLayout(buttons, 2, 0, 1, 2);
    fields->setColumnMinimumWidth(1, 180);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 24);
    layout->addWidget(Label4);
    layout->addWidget(Label3);
    layout->addSpacing(12);
    layout->addWidget(Frame1);

    // Enter walks from the name to the password to the button; only a second Enter logs in.
    connect(Text1, &QLineEdit::returnPressed, Text2, qOverload<>(&QWidget::setFocus));
    connect(Text2, &QLineEdit::returnPressed, Command1, qOverload<>(&QWidget::setFocus));
    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmdenlu::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // The size is fixed once the layout is complete, and before the move below, which takes half
    // of it from rect().
    setFixedSize(sizeHint());
    // Centres on the area the taskbar leaves free: with 1920x1040 available and a window of
    // 400x300, (959,519) less (199,149) puts the corner at (760,370).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Text1->setFocus();
}

// The window paints before its children, so the labels and the frame stand on top of the
// background.
void Frmdenlu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter, rect());
}

void Frmdenlu::Command1_Click()
{
    // Spaces around the typed name are dropped before the lookup, and around the password below.
    const auto user = users::store::accountOf(Text1->text().trimmed());
    if (!user) {
        refuse(QStringLiteral(" 用户名错误！"), Text1);
        return;
    }
    Module1::curuser = user->name;
    const QString entered = Text2->text().trimmed();
    if (!password::matches(entered, user->password)) {
        refuse(QStringLiteral(" 密码错误！"), Text2);
        return;
    }
    // The typed text is at hand only here, so a stored password not yet protected is converted at
    // login, and only after it has matched.
    if (!password::isProtected(user->password))
        users::store::protectPassword(user->name, entered);
    // The main window has no parent and so outlives this one. It is shown before close(), because
    // Qt by default quits the application when its last window closes.
    auto *main = new MDIForm1;
    main->showOnScreen();
    close();
}

void Frmdenlu::refuse(const QString &message, QLineEdit *field)
{
    // The message comes first; then the field gets the focus with its text selected, so that
    // typing replaces the wrong entry.
    msg::msgbox(message, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
    field->setFocus();
    field->selectAll();
}
