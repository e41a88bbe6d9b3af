#include "core/databasecheck.h"

#include "core/folders.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/statementtext.h"
#include "platform/db/database.h"
#include "platform/db/databaseunavailable.h"
#include "platform/db/readonlyfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using schema::sql;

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
        // The file's lock, or a server lock another desk holds.
        return QStringLiteral("数据库正被另一个程序占用，请稍后再试。");
    case Cause::DiskFull:
        return QStringLiteral("磁盘已满。");
    case Cause::IoError:
        return QStringLiteral("读写文件时出错。");
    case Cause::Replaced:
        return QStringLiteral("程序运行期间文件被移走或替换。");
    default:
        break;
    }
    return QStringLiteral("无法打开文件。");
}

// A server's causes, each with what the school's IT person checks; the server's own words go to the
// log only.
QString serverCauseText(db::DatabaseUnavailable::Cause cause, const db::Location &server)
{
    using Cause = db::DatabaseUnavailable::Cause;
    const QString passfile = server.passfile.isEmpty() ? QStringLiteral("~/.pgpass") : server.passfile;
    const QString escaping = QStringLiteral("口令中的 : 和 \\ 要写成 \\: 和 \\\\");
    switch (cause) {
    case Cause::ServerUnreachable:
        return QStringLiteral(
            "服务器没有应答。请检查：服务器上的 PostgreSQL 是否已启动；quorvane.ini 中的 host 和 "
            "port 是否正确；服务器的 listen_addresses 是否包括工作台连接的地址；防火墙是否放行这个端口。");
    case Cause::LoginRefused:
        return QStringLiteral(
            "服务器不允许这台工作台以这个用户登录。请检查：quorvane.ini 中的 user 在服务器上是否存在；"
            "服务器的 pg_hba.conf "
            "中是否有一行允许这台工作台的地址、这个数据库和这个用户（改后要重新加载服务器配置）。");
    case Cause::PasswordRefused:
        return QStringLiteral("服务器拒绝了口令。请检查口令文件 %1 中这个用户的口令是否正确（%2）。")
            .arg(passfile, escaping);
    case Cause::NoPassword:
        return QStringLiteral("服务器要求口令，但口令文件 %1 中没有与这台服务器相符的一行。请检查其中有没有"
                              "“主机:端口:数据库:用户:口令”一行与 quorvane.ini 的 host、port、dbname 和 user "
                              "相符（%2）。")
            .arg(passfile, escaping);
    case Cause::PassfileUnusable:
        return QStringLiteral(
                   "口令文件 %1 不能用。它要存在、属于运行本程序的用户，且权限为 0600（chmod 600 %1）。")
            .arg(passfile);
    case Cause::DatabaseMissing:
        return QStringLiteral(
            "服务器上没有这个数据库。请检查 quorvane.ini 中的 dbname，或先在服务器上建立数据库。");
    case Cause::Locked:
        return QStringLiteral("另一个工作台正在写入，等了一会儿还没有结束，请稍后再试。");
    case Cause::ConnectionLost:
        return QStringLiteral("与服务器的连接已断开，刚才的操作没有完成。");
    case Cause::OutcomeUnknown:
        return QStringLiteral("保存时与服务器的连接断开了，不知道刚才的保存是否已经存入数据库。"
                              "请在相应的浏览窗口中查看这条记录，没有的话再保存一次。");
    case Cause::Replaced:
        return QStringLiteral(
            "程序运行期间服务器上的数据库被换掉了（删除后重建，或从备份恢复）。请关闭程序后重新启动。");
    case Cause::DiskFull:
        return QStringLiteral("服务器的磁盘已满。请让信息管理员检查服务器。");
    default:
        break;
    }
    return QStringLiteral("服务器读写数据时出错。请让信息管理员查看服务器的日志。");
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

Backup refused(const QString &reason)
{
    Backup backup;
    backup.reason = reason;
    return backup;
}

QString notOurs(const QString &what)
{
    return what + QStringLiteral("，不是本程序的数据库备份。");
}

Backup mismatched(const QString &table)
{
    return refused(notOurs(QStringLiteral("文件缺少数据表 %1，或其列与本程序不符").arg(table)));
}

QStringList columnsOf(db::ReadOnlyFile &file, const QString &table)
{
    const auto columns =
        file.rows(db::Query(QStringLiteral("select name from pragma_table_info(?) order by cid"), {table}));
    QStringList names;
    for (const QStringList &row : columns.value_or(QList<QStringList>{}))
        names << row.value(0);
    return names;
}

// The first value of the first row, as a number.
qint64 countOf(db::ReadOnlyFile &file, const db::Query &statement)
{
    const auto rows = file.rows(statement);
    return rows && !rows->isEmpty() ? rows->constFirst().value(0).toLongLong() : 0;
}

// A word of a shell command line: as it stands when the shell reads it so, quoted otherwise.
QString shellWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+,@%-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    return QLatin1Char('\'') + quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// A path as a shell word, the home folder written as ~ (the shell expands it back), so that the
// command stays short enough for one line of the message.
QString shellPath(const QString &path)
{
    const QString home = QDir::homePath() + QLatin1Char('/');
    return path.startsWith(home) ? QStringLiteral("~/") + shellWord(path.mid(home.size())) : shellWord(path);
}

// There is no xs.mdb yet: where the program looked, and the command that makes it there on a line
// of its own, so that it can be copied as it stands. The tool asks for the first operator itself.
// An installed tool is on the search path beside the program; one beside a build is named with its
// folder.
QString noDatabaseYet(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    const QString tool =
        folders::installed()
            ? QStringLiteral("quorvane-init")
            : shellPath(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane-init"));
    return QStringLiteral(
               "在文件夹 %1 中没有数据库文件 xs.mdb。\n"
               "请在终端中运行下面这一行，创建数据库和第一位操作员，然后再启动本程序：\n%2 --dir %3")
        .arg(QDir::toNativeSeparators(folder), tool, shellPath(folder));
}

Backup contentsOf(db::ReadOnlyFile &file)
{
    Backup backup;
    backup.usable = true;
    backup.students = countOf(file, sql<"select count(*) from {xj}">());
    backup.payments = countOf(file, sql<"select count(*) from {jf}">());
    backup.scores = countOf(file, sql<"select count(*) from {cj}">());
    const auto last = file.rows(db::Query(sql<"select max({date}) from {jf}">()));
    if (last && !last->isEmpty())
        backup.lastPayment = QDate::fromString(last->constFirst().value(0), Qt::ISODate);
    return backup;
}

// One object of a database file as the engine keeps it: its kind ("table", "index", "view",
// "trigger"), its name and the statement that made it.
struct Definition
{
    QString type;
    QString name;
    QString sql;
};

std::vector<Definition> definitionsIn(db::ReadOnlyFile &file)
{
    std::vector<Definition> found;
    const auto rows = file.rows(db::Query("select type, name, sql from sqlite_master order by rowid"));
    for (const QStringList &row : rows.value_or(QList<QStringList>{}))
        found.push_back({row.value(0), row.value(1), row.value(2)});
    return found;
}

// What the program's own steps make in a file, by version (none at version 0). Made once, in a
// scratch file, so that it is exactly what the steps do, the engine's rewriting of a table that gained
// a column included. Nullopt when the scratch file could not be made.
const std::optional<std::vector<std::vector<Definition>>> &madeByTheSteps()
{
    static const auto made = []() -> std::optional<std::vector<std::vector<Definition>>> {
        const QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("xs.mdb"));
        if (!scratch.isValid() || !QFile(path).open(QIODevice::WriteOnly))
            return std::nullopt;
        std::vector<std::vector<Definition>> byVersion(1);
        try {
            const std::unique_ptr<db::Database> database = db::Database::ofFile(path);
            for (int version = 1; version <= schema::currentVersion(); ++version) {
                if (!schema::upgradeTo(*database, version))
                    return std::nullopt;
                db::ReadOnlyFile file(path, db::ReadOnlyFile::Reading::Shared);
                byVersion.push_back(definitionsIn(file));
            }
        } catch (const db::DatabaseUnavailable &) {
            return std::nullopt;
        }
        return byVersion;
    }();
    return made;
}

// The form the user index had in the program's first versions, which the files they made keep: it
// changes no result, only no look-up of today's uses it.
const Definition earlierForms[] = {
    {QStringLiteral("index"), QStringLiteral("use_username"),
     sql<"CREATE INDEX use_username on {users} ({username} collate nocase)">()},
};

// The same statement but for the quotes around names, which the first versions left out where the
// names needed none: quoted or not, a name means the same, and a table's column names are compared
// on their own as well.
bool sameStatement(const QString &found, const QString &made)
{
    return QString(found).remove(QLatin1Char('"')) == QString(made).remove(QLatin1Char('"'));
}

bool definedAsMade(const Definition &found, const Definition &made)
{
    if (sameStatement(found.sql, made.sql))
        return true;
    return std::any_of(std::begin(earlierForms), std::end(earlierForms), [&found](const Definition &earlier) {
        return earlier.type == found.type && earlier.name == found.name &&
               sameStatement(found.sql, earlier.sql);
    });
}

QString kindOf(const QString &type)
{
    if (type == QLatin1String("table"))
        return QStringLiteral("数据表");
    if (type == QLatin1String("index"))
        return QStringLiteral("索引");
    if (type == QLatin1String("view"))
        return QStringLiteral("视图");
    if (type == QLatin1String("trigger"))
        return QStringLiteral("触发器");
    return QStringLiteral("对象");
}

// Empty when the file holds what the program makes at that version and nothing else; otherwise why
// not, naming the first object that differs. A table whose columns differ is told as before the
// definitions were compared.
QString firstDifference(db::ReadOnlyFile &file, int version, const std::vector<Definition> &made)
{
    const std::vector<Definition> found = definitionsIn(file);
    const auto in = [](const std::vector<Definition> &definitions, const Definition &wanted) {
        return std::find_if(definitions.begin(), definitions.end(), [&wanted](const Definition &definition) {
            return definition.type == wanted.type && definition.name == wanted.name;
        });
    };
    for (const Definition &definition : found)
        if (in(made, definition) == made.end())
            return notOurs(
                QStringLiteral("文件中有本程序不建立的%1 %2").arg(kindOf(definition.type), definition.name));
    for (const char *type : {"table", "index"})
        for (const Definition &wanted : made) {
            if (wanted.type != QLatin1String(type))
                continue;
            const auto there = in(found, wanted);
            if (wanted.type == QLatin1String("table") &&
                (there == found.end() ||
                 columnsOf(file, wanted.name) != schema::tableAt(wanted.name, version).columnNames()))
                return mismatched(wanted.name).reason;
            if (there == found.end())
                return notOurs(QStringLiteral("文件缺少%1 %2").arg(kindOf(wanted.type), wanted.name));
            if (!definedAsMade(*there, wanted))
                return notOurs(
                    QStringLiteral("文件中%1 %2 的定义与本程序不符").arg(kindOf(wanted.type), wanted.name));
        }
    return {};
}

// What the database is called in a message.
QString where(bool server)
{
    return server ? QStringLiteral("数据库服务器") : QStringLiteral("数据库文件");
}

} // namespace

QString fileProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("文件不存在。");
    if (!info.isFile())
        return causeText(db::DatabaseUnavailable::Cause::NotAFile);
    constexpr qint64 megabyte = 1 << 20;
    if (info.size() > largestBackup)
        return notOurs(QStringLiteral("文件有 %1 MB，超过数据库备份的上限 %2 MB")
                           .arg((info.size() + megabyte - 1) / megabyte)
                           .arg(largestBackup / megabyte));
    return {};
}

Backup inspectBackup(const QString &path)
{
    if (const QString problem = fileProblem(path); !problem.isEmpty())
        return refused(problem);
    db::ReadOnlyFile file(path);
    if (!file.error().isEmpty())
        return refused(QStringLiteral("文件不是数据库，或已损坏（%1）。").arg(file.error()));
    const auto integrity = file.rows(db::Query("PRAGMA integrity_check"));
    if (!integrity)
        return refused(QStringLiteral("文件已损坏（%1）。").arg(file.error()));
    if (integrity->size() != 1 || integrity->constFirst().value(0) != QLatin1String("ok"))
        return refused(QStringLiteral("文件未通过完整性检查：%1").arg(integrity->value(0).value(0)));
    const qint64 version = countOf(file, "PRAGMA user_version");
    if (version > schema::currentVersion())
        return refused(QStringLiteral("文件来自较新版本的程序（数据库版本 %1，本程序为 %2）。")
                           .arg(version)
                           .arg(schema::currentVersion()));
    // The program gives a file version 1 with its first step; below that it made none of it.
    if (version < 1)
        return refused(notOurs(QStringLiteral("文件的数据库版本为 %1，不是本程序给出的版本").arg(version)));
    const auto &made = madeByTheSteps();
    if (!made)
        return refused(QStringLiteral("无法核对文件：临时文件夹无法写入。"));
    if (const QString difference = firstDifference(file, int(version), made->at(size_t(version)));
        !difference.isEmpty())
        return refused(difference);
    return contentsOf(file);
}

Backup currentContents()
{
    db::ReadOnlyFile file(db::Database::shared().file(), db::ReadOnlyFile::Reading::Shared);
    if (!file.error().isEmpty())
        return refused(file.error());
    return contentsOf(file);
}

Result check()
{
    Module1::readSetting();
    if (const QString problem = Module1::settingProblem(); !problem.isEmpty())
        return {false, problem};
    db::Database &database = db::Database::shared();
    database.setLocation(Module1::location());
    try {
        const QString named = QStringLiteral("%1 %2").arg(where(database.location().isServer()),
                                                          database.location().describe());
        const QString table = firstMismatchedTable(database);
        if (!table.isEmpty()) {
            if (!database.location().isServer())
                return {false, QStringLiteral("%1 缺少数据表 %2，或其列与本程序不符。").arg(named, table)};
            return {false, QStringLiteral(
                               "无法使用数据库服务器 %1：数据库缺少数据表 %2，或其列与本程序不符。"
                               "请在一台工作台上用 quorvane-init --engine postgresql 建表和第一位超级用户，"
                               "或用 quorvane-init --copy-to-server 把已有的 xs.mdb 搬到服务器。")
                               .arg(database.location().describe(), table)};
        }
        // No step of the program leads from there, and none may run on it.
        if (const int version = database.schemaVersion(); version < 0)
            return {false,
                    QStringLiteral("%1 的数据库版本为 %2，不是本程序给出的版本。").arg(named).arg(version)};
    } catch (const db::DatabaseUnavailable &failure) {
        if (failure.cause() == db::DatabaseUnavailable::Cause::Missing && !database.location().isServer())
            return {false, noDatabaseYet(database.location().file)};
        return {false, describe(failure)};
    }
    return {true, {}};
}

Result upgrade()
{
    db::Database &database = db::Database::shared();
    const bool server = database.location().isServer();
    try {
        // The version, not the answer, decides: another desk may have made the steps meanwhile.
        schema::upgrade(database);
        if (!server || database.schemaVersion() >= schema::currentVersion())
            return {true, {}};
    } catch (const db::DatabaseUnavailable &failure) {
        if (!server)
            return {true, {}};
        return {false, describe(failure)};
    }
    return {false, QStringLiteral("服务器 %1 上的数据库是旧版本的程序建立的，没能升级到本程序的版本。"
                                  "请用建表时的数据库用户（它有在其中建立对象的权限）运行一次本程序。")
                       .arg(database.location().describe())};
}

QString describe(const db::DatabaseUnavailable &failure)
{
    using Cause = db::DatabaseUnavailable::Cause;
    const db::Location &location = Module1::location();
    switch (failure.cause()) {
    case Cause::ServerUnreachable:
    case Cause::LoginRefused:
    case Cause::PasswordRefused:
    case Cause::NoPassword:
    case Cause::PassfileUnusable:
    case Cause::DatabaseMissing:
    case Cause::ConnectionLost:
    case Cause::OutcomeUnknown:
        break;
    default:
        if (!location.isServer())
            return QStringLiteral("无法使用%1 %2：%3")
                .arg(where(false), QDir::toNativeSeparators(failure.file()), causeText(failure.cause()));
    }
    return QStringLiteral("无法使用%1 %2：%3")
        .arg(where(true), failure.file(), serverCauseText(failure.cause(), location));
}

} // namespace databasecheck
