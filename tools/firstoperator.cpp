#include "tools/firstoperator.h"

#include "core/password.h"
#include "core/userstore.h"
#include "tools/console.h"
#include "tools/initerror.h"
#include "tools/initoptions.h"
#include "tools/terminal.h"

#include <optional>

namespace {

// Hashing a password at full strength takes a noticeable part of a second; tests that make many
// databases lower the count. A real installation never sets this, hence the warning.
void applyTestIterations()
{
    const QString setting = qEnvironmentVariable("QUORVANE_PASSWORD_ITERATIONS");
    if (setting.isEmpty())
        return;
    bool isNumber = false;
    const int count = setting.toInt(&isNumber);
    if (!isNumber || count < 1)
        throw InitError(
            QStringLiteral("QUORVANE_PASSWORD_ITERATIONS 须为正整数 / must be a positive whole number"));
    password::setIterations(count);
    printError(QStringLiteral(
                   "注意：口令迭代次数按测试设置 QUORVANE_PASSWORD_ITERATIONS 降为 %1，不可用于正式数据库\n"
                   "note: password iterations lowered to %1 by the test setting "
                   "QUORVANE_PASSWORD_ITERATIONS; not for a real database")
                   .arg(password::iterations()));
}

// The first operator holds every right, so the password is to be at least this long. Only the
// tool asks it: the add-user window keeps the rule of its own.
constexpr int shortestPassword = 6;

struct PasswordRefusal
{
    QString chinese;
    QString english;
};

std::optional<PasswordRefusal> refusalOf(const QString &password)
{
    if (password.isEmpty())
        return PasswordRefusal{QStringLiteral("口令不能为空"),
                               QStringLiteral("the password must not be empty")};
    if (password.size() < shortestPassword)
        return PasswordRefusal{
            QStringLiteral("口令至少要有 %1 个字符").arg(shortestPassword),
            QStringLiteral("the password needs at least %1 characters").arg(shortestPassword)};
    return std::nullopt;
}

// One line of standard input cannot be asked again: a refused one ends the tool.
QString passwordFromStandardInput()
{
    const QString password = readStandardInputLine().trimmed();
    if (const auto refusal = refusalOf(password))
        throw InitError(QStringLiteral("%1，未创建数据库 / %2, no database created")
                            .arg(refusal->chinese, refusal->english));
    return password;
}

// Asked until two entries agree, as whoever sits at the terminal expects; the end of input stops it.
QString askPasswordTwice(Terminal &terminal)
{
    for (;;) {
        const QString first = terminal.askHidden(QStringLiteral("口令 / password: ")).trimmed();
        if (const auto refusal = refusalOf(first)) {
            terminal.write(QStringLiteral("%1，请重新输入 / %2, type it again\n")
                               .arg(refusal->chinese, refusal->english));
            continue;
        }
        const QString second =
            terminal.askHidden(QStringLiteral("再次输入口令 / password again: ")).trimmed();
        if (second == first)
            return first;
        terminal.write(
            QStringLiteral("两次输入的口令不一致，请重新输入 / the passwords differ, type them again\n"));
    }
}

} // namespace

FirstOperator askFirstOperator(const InitOptions &options)
{
    applyTestIterations();
    // Opened only when something has to be asked, so a fully scripted run needs no terminal.
    std::optional<Terminal> terminal;
    const auto onTerminal = [&terminal]() -> Terminal & {
        if (!terminal)
            terminal.emplace();
        return *terminal;
    };

    const QString name =
        options.admin ? *options.admin
                      : onTerminal()
                            .askLine(QStringLiteral("超级用户的用户名 / user name of the super user: "))
                            .trimmed();
    if (name.isEmpty())
        throw InitError(QStringLiteral(
            "用户名不能为空，未创建数据库 / the user name must not be empty, no database created"));
    const QString password =
        options.passwordFromStdin ? passwordFromStandardInput() : askPasswordTwice(onTerminal());
    return {name, password::protect(password)};
}

void writeFirstOperator(db::Database &database, const FirstOperator &admin)
{
    if (!users::store::addSuperUser(database, admin.name, admin.storedPassword))
        throw InitError(QStringLiteral("无法写入超级用户 / cannot write the super user"));
}
