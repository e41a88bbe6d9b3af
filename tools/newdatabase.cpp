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
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

InitError cannotCreate(const QString &file)
{
    return InitError(QStringLiteral("无法创建数据库文件: %1\ncannot create the database").arg(shown(file)));
}

// The new database is made under another name beside xs.mdb and takes the name xs.mdb only when its
// every row is committed, so that a run killed on the way leaves no xs.mdb that a rerun would refuse.
// The lock on the file dies with the process: a rerun tells a file that a killed run left behind
// (and starts it afresh) from one that another run is making now (and stops).
class UnfinishedFile
{
public:
    explicit UnfinishedFile(const QString &file) : path_(file + QStringLiteral(".new"))
    {
        const QByteArray name = QFile::encodeName(path_);
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0)
            throw cannotCreate(file);
        struct stat opened = {}, named = {};
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd_, &opened) != 0 ||
            ::stat(name.constData(), &named) != 0 || opened.st_ino != named.st_ino) {
            ::close(fd_);
            throw InitError(
                QStringLiteral(
                    "另一个 quorvane-init 正在此目录中创建数据库: %1\nanother quorvane-init is making it")
                    .arg(shown(file)));
        }
        // What a killed run left: its pages, and its journal, which would be played back into the new file.
        QFile::remove(path_ + QStringLiteral("-journal"));
        if (::ftruncate(fd_, 0) != 0) {
            removeAndUnlock();
            throw cannotCreate(file);
        }
    }
    ~UnfinishedFile()
    {
        if (fd_ >= 0)
            removeAndUnlock();
    }
    UnfinishedFile(const UnfinishedFile &) = delete;
    UnfinishedFile &operator=(const UnfinishedFile &) = delete;

    const QString &path() const { return path_; }

    // Gives the finished file the name xs.mdb, unless a file of that name appeared meanwhile.
    void finishAs(const QString &file)
    {
        db::Database::shared().close();
        if (::renameat2(AT_FDCWD, QFile::encodeName(path_).constData(), AT_FDCWD,
                        QFile::encodeName(file).constData(), RENAME_NOREPLACE) != 0)
            throw errno == EEXIST ? alreadyExists(file) : cannotCreate(file);
        ::close(fd_);
        fd_ = -1;
        // The new name reaches the disk before the tool says the database is made.
        const int folder = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

private:
    void removeAndUnlock()
    {
        schema::removeDatabase(path_);
        ::close(fd_);
        fd_ = -1;
    }

    QString path_;
    int fd_ = -1;
};

constexpr int demoCacheKiB = 64 * 1024;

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
    UnfinishedFile unfinished(file);
    if (!schema::createTables(unfinished.path()))
        throw cannotCreate(file);
    db::Database &database = db::Database::shared();
    // A large school's pages stay in memory until the commit instead of being written out and read
    // back while its indexes grow.
    database.execute(db::Query(QStringLiteral("pragma cache_size = -%1").arg(demoCacheKiB)));
    {
        db::Transaction transaction(database);
        writeFirstOperator(database, admin);
        if (demoStudents) {
            const std::optional<QStringList> indexes = schema::dropIndexes(database);
            if (!indexes)
                throw InitError(QStringLiteral("无法暂停索引 / cannot drop the indexes"));
            TableInserter inserter(database);
            demo::generateSchool(*demoStudents, admin.name, inserter);
            inserter.flush();
            if (!schema::makeIndexes(database, *indexes))
                throw InitError(QStringLiteral("无法建立索引 / cannot make an index"));
        }
        if (!transaction.commit())
            throw InitError(
                QStringLiteral("写入数据失败，未创建数据库 / writing failed, no database created"));
    }
    unfinished.finishAs(file);
}

QString backupDatabaseFile(const QString &file, const QString &target)
{
    db::Database &database = db::Database::shared();
    database.setFile(file);
    QString reason;
    const bool copied = database.backupTo(target, &reason);
    database.close();
    if (!copied)
        throw InitError(
            QStringLiteral("无法备份到 %1：%2\ncannot write the backup").arg(shown(target), reason));
    return QStringLiteral("已备份 / backed up: %1 -> %2").arg(shown(file), shown(target));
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
