#include "tools/serverdatabase.h"

#include "core/schema.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "tools/demodata.h"
#include "tools/firstoperator.h"
#include "tools/initerror.h"
#include "tools/tableinserter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using TableRows = std::map<QString, std::vector<QVariantList>>;

// The file's rows and the schema version they were written under.
struct FileContents
{
    int version = 0;
    TableRows rows;
};

db::Database &connectTo(const db::Location &server)
{
    db::Database &database = db::Database::shared();
    database.setLocation(server);
    return database;
}

// Refuses a server database that holds any table of the program already.
void requireEmpty(db::Database &database, const db::Location &server)
{
    for (const schema::Table &table : schema::everyTable())
        if (!database.columnNames(table.name).isEmpty())
            throw InitError(QStringLiteral("服务器数据库 %1 中已有数据表 %2，未作任何改动\n"
                                           "the server database already holds table %2, left untouched")
                                .arg(server.describe(), table.name));
}

qint64 rowCount(db::Database &database, const QString &table)
{
    auto count = database.open(db::Query(QStringLiteral("select count(*) from \"%1\"").arg(table)));
    return count && !count->eof() ? count->value(0).toLongLong() : -1;
}

void makeTables(db::Database &database, const db::Location &server, int version = schema::currentVersion())
{
    if (!schema::upgradeTo(database, version))
        throw InitError(
            QStringLiteral("无法在服务器 %1 上建立数据表 / cannot create the tables on the server")
                .arg(server.describe()));
}

void commitOrRefuse(db::Transaction &transaction)
{
    if (!transaction.commit())
        throw InitError(
            QStringLiteral("写入数据失败，服务器上未作任何改动 / writing failed, nothing was changed "
                           "on the server"));
}

// Every row of the file's tables, in their stored order: the file's connection closes before the
// server's opens, as the program keeps one connection.
FileContents readFile(const QString &file)
{
    if (!QFileInfo(file).isFile())
        throw InitError(QStringLiteral("数据库文件不存在: %1\nno such database file")
                            .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())));
    db::Database &database = db::Database::shared();
    database.setFile(file);
    FileContents contents;
    // A file of the nine tables from before the versions were kept is one of the first version.
    contents.version = std::max(database.schemaVersion(), 1);
    if (contents.version > schema::currentVersion())
        throw InitError(
            QStringLiteral("数据库文件来自较新版本的程序（数据库版本 %1，本程序为 %2）/ the file comes from "
                           "a newer version of this program")
                .arg(contents.version)
                .arg(schema::currentVersion()));
    TableRows &rows = contents.rows;
    for (const schema::Table &table : schema::everyTable()) {
        // A file from before a table of ours has nothing of it to move; the server gets it empty.
        if (schema::addedLater(table.name) && database.columnNames(table.name).isEmpty())
            continue;
        if (database.columnNames(table.name) != schema::tableAt(table.name, contents.version).columnNames())
            throw InitError(
                QStringLiteral("数据库文件中的数据表 %1 与本程序不符 / table %1 of the file does not "
                               "match this program")
                    .arg(table.name));
        auto set =
            database.open(db::Query(QStringLiteral("select * from \"%1\" order by rowid").arg(table.name)));
        if (!set)
            throw InitError(QStringLiteral("无法读取数据表 %1 / cannot read table %1").arg(table.name));
        std::vector<QVariantList> &kept = rows[table.name];
        for (; !set->eof(); set->moveNext()) {
            QVariantList row;
            for (int i = 0; i < set->fieldCount(); ++i)
                row << set->value(i);
            kept.push_back(std::move(row));
        }
    }
    database.close();
    return contents;
}

} // namespace

void checkServer(const db::Location &server)
{
    requireEmpty(connectTo(server), server);
}

void createOnServer(const db::Location &server, const FirstOperator &admin, std::optional<int> demoStudents)
{
    db::Database &database = connectTo(server);
    requireEmpty(database, server);
    // The server makes tables inside a transaction: nothing stays of a run that did not finish.
    db::Transaction transaction(database);
    makeTables(database, server);
    writeFirstOperator(database, admin);
    if (demoStudents) {
        TableInserter inserter(database);
        demo::generateSchool(*demoStudents, admin.name, inserter);
        inserter.flush();
    }
    commitOrRefuse(transaction);
}

void copyToServer(const QString &file, const db::Location &server)
{
    const FileContents contents = readFile(file);
    const TableRows &rows = contents.rows;
    db::Database &database = connectTo(server);
    requireEmpty(database, server);
    db::Transaction transaction(database);
    // The tables as the file's version had them take its rows; the steps since run over them on the
    // server, as they would over the file in the program.
    makeTables(database, server, contents.version);
    TableInserter inserter(database);
    for (const auto &[table, tableRows] : rows)
        for (const QVariantList &row : tableRows)
            inserter.add(table, row);
    inserter.flush();
    for (const auto &[table, tableRows] : rows) {
        const qint64 copied = rowCount(database, table);
        if (copied != qint64(tableRows.size()))
            throw InitError(
                QStringLiteral("数据表 %1 的行数不符（文件 %2 行，服务器 %3 行），服务器上未作任何改动\n"
                               "row counts of table %1 differ, nothing was changed on the server")
                    .arg(table)
                    .arg(tableRows.size())
                    .arg(copied));
    }
    makeTables(database, server);
    commitOrRefuse(transaction);
}

QString serverContentsSummary(const db::Location &server)
{
    db::Database &database = connectTo(server);
    QStringList lines{QStringLiteral("服务器数据库 / server database: %1").arg(server.describe())};
    for (const schema::Table &table : schema::everyTable())
        lines << QStringLiteral("  %1: %2").arg(table.name, -14).arg(rowCount(database, table.name));
    database.close();
    return lines.join(QLatin1Char('\n'));
}

QString settingFor(const db::Location &server)
{
    QStringList lines{QStringLiteral("[database]"), QStringLiteral("engine=postgresql")};
    const std::pair<const char *, QString> keys[] = {
        {"host", server.host}, {"port", server.port},         {"dbname", server.dbname},
        {"user", server.user}, {"passfile", server.passfile}, {"schema", server.schema}};
    for (const auto &[key, value] : keys)
        if (!value.isEmpty())
            lines << QStringLiteral("%1=%2").arg(QString::fromUtf8(key), value);
    return lines.join(QLatin1Char('\n'));
}
