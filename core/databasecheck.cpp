#include "core/databasecheck.h"

#include "core/module1.h"
#include "core/schema.h"
#include "platform/db/database.h"
#include "platform/db/databaseunavailable.h"

#include <QDir>

namespace databasecheck {

namespace {

QString causeText(db::DatabaseUnavailable::Cause cause)
{
    using Cause = db::DatabaseUnavailable::Cause;
    switch (cause) {
    case Cause::Missing:
        return QStringLiteral("文件不存在。");
    case Cause::NotADatabase:
        return QStringLiteral("文件不是数据库，或已损坏。");
    case Cause::NotAFile:
        return QStringLiteral("这个名字下是一个文件夹或设备，不是数据库文件。");
    case Cause::ReadOnly:
        return QStringLiteral("文件是只读的，无法写入。");
    case Cause::FolderReadOnly:
        return QStringLiteral("文件所在的文件夹是只读的，无法写入（写入时要在文件旁建立日志文件）。");
    case Cause::Locked:
        return QStringLiteral("文件正被另一个程序占用，请稍后再试。");
    case Cause::DiskFull:
        return QStringLiteral("磁盘已满。");
    case Cause::IoError:
        return QStringLiteral("读写文件时出错。");
    case Cause::Replaced:
        return QStringLiteral("程序运行期间文件被移走或替换。");
    case Cause::Other:
        break;
    }
    return QStringLiteral("无法打开文件。");
}

// The first table whose columns are not the ones this program reads and writes, if any.
QString firstMismatchedTable(db::Database &database)
{
    for (const schema::Table &table : schema::tables()) {
        if (database.columnNames(table.name) != table.columnNames())
            return table.name;
    }
    return {};
}

} // namespace

Result check()
{
    db::Database &database = db::Database::shared();
    database.setFile(Module1::connstr());
    try {
        const QString table = firstMismatchedTable(database);
        if (!table.isEmpty())
            return {false, QStringLiteral("数据库文件 %1 缺少数据表 %2，或其列与本程序不符。")
                               .arg(QDir::toNativeSeparators(database.file()), table)};
    } catch (const db::DatabaseUnavailable &failure) {
        return {false, describe(failure)};
    }
    return {true, {}};
}

QString describe(const db::DatabaseUnavailable &failure)
{
    return QStringLiteral("无法使用数据库文件 %1：%2")
        .arg(QDir::toNativeSeparators(failure.file()), causeText(failure.cause()));
}

} // namespace databasecheck
