#include "tools/newdatabase.h"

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

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

InitError alreadyExists(const QString &file)
{
    return InitError(
        QStringLiteral("数据库文件已存在，未作任何改动: %1\ndatabase already exists, left untouched")
            .arg(shown(file)));
}

// Removes the new file again unless it was finished: half a database is worse than none.
class UnfinishedFile
{
public:
    explicit UnfinishedFile(QString file) : file_(std::move(file)) {}
    ~UnfinishedFile()
    {
        if (!finished_)
            schema::removeDatabase(file_);
    }
    UnfinishedFile(const UnfinishedFile &) = delete;
    UnfinishedFile &operator=(const UnfinishedFile &) = delete;

    void finish() { finished_ = true; }

private:
    QString file_;
    bool finished_ = false;
};

void addSuperUser(db::Database &database, const FirstOperator &admin)
{
    // The other five flags stay empty: a super user needs none of them.
    if (!database.execute(
            db::Query(QStringLiteral("insert into \"use\" (username, password, admin) values (?, ?, ?)"),
                      {admin.name, admin.storedPassword, QStringLiteral("y")})))
        throw InitError(QStringLiteral("无法写入超级用户 / cannot write the super user"));
}

} // namespace

void checkTarget(const QString &dir, const QString &file)
{
    if (!QFileInfo(dir).isDir())
        throw InitError(QStringLiteral("目录不存在: %1\nno such directory").arg(shown(dir)));
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        throw alreadyExists(file);
}

void createDatabaseFile(const QString &file, const FirstOperator &admin, std::optional<int> demoStudents)
{
    switch (schema::createDatabase(file)) {
    case schema::CreateResult::Created:
        break;
    case schema::CreateResult::AlreadyExists:
        throw alreadyExists(file);
    case schema::CreateResult::Failed:
        throw InitError(
            QStringLiteral("无法创建数据库文件: %1\ncannot create the database").arg(shown(file)));
    }
    UnfinishedFile unfinished(file);
    db::Database &database = db::Database::shared();
    {
        db::Transaction transaction(database);
        addSuperUser(database, admin);
        if (demoStudents) {
            TableInserter inserter(database);
            demo::generateSchool(*demoStudents, admin.name, inserter);
            inserter.flush();
        }
        if (!transaction.commit())
            throw InitError(
                QStringLiteral("写入数据失败，未创建数据库 / writing failed, no database created"));
    }
    database.close();
    unfinished.finish();
}

QString contentsSummary(const QString &file)
{
    db::Database &database = db::Database::shared();
    database.setFile(file);
    QStringList lines{QStringLiteral("已创建数据库 / created: %1").arg(shown(file))};
    for (const schema::Table &table : schema::tables()) {
        auto count = database.open(db::Query(QStringLiteral("select count(*) from \"%1\"").arg(table.name)));
        lines << QStringLiteral("  %1: %2")
                     .arg(table.name, -14)
                     .arg(count && !count->eof() ? count->text(0) : QStringLiteral("?"));
    }
    database.close();
    return lines.join(QLatin1Char('\n'));
}
