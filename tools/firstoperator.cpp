#include "tools/firstoperator.h"

#include "core/password.h"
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

QString checkedPassword(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        throw InitError(QStringLiteral(
            "口令不能为空，未创建数据库 / the password must not be empty, no database created"));
    return trimmed;
}

QString askPasswordTwice(Terminal &terminal)
{
    const QString first = checkedPassword(terminal.askHidden(QStringLiteral("口令 / password: ")));
    const QString second = terminal.askHidden(QStringLiteral("再次输入口令 / password again: ")).trimmed();
    if (second != first)
        throw InitError(
            QStringLiteral("两次输入的口令不一致，未创建数据库 / the passwords differ, no database created"));
    return first;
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
        options.passwordFromStdin ? checkedPassword(readStandardInputLine()) : askPasswordTwice(onTerminal());
    return {name, password::protect(password)};
}
