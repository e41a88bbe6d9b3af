#include "platform/db/partfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace db {

namespace {

const QString suffix = QStringLiteral(".part");

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The part and what the engine may have made beside it while writing into it.
void removeWithCompanions(const QString &path)
{
    for (const char *companion : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(companion));
}

} // namespace

PartFile::PartFile(const QString &target) : target_(target)
{
    const QFileInfo info(target);
    path_ = info.dir().filePath(QLatin1Char('.') + info.fileName() + suffix);
    // Another program writing the same part holds its lock: that part is left to it.
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = systemReason();
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        error_ = systemReason();
        ::close(fd_);
        fd_ = -1;
        return;
    }
    if (::ftruncate(fd_, 0) != 0) {
        error_ = systemReason();
        removeWithCompanions(path_);
        ::close(fd_);
        fd_ = -1;
    }
}

PartFile::~PartFile()
{
    if (fd_ < 0)
        return;
    removeWithCompanions(path_);
    // The lock goes last: no other program takes the part for stale while it is being removed.
    ::close(fd_);
}

bool PartFile::putInPlace(QString *reason)
{
    if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target_).constData()) != 0) {
        if (reason)
            *reason = systemReason();
        return false;
    }
    ::close(fd_);
    fd_ = -1;
    return true;
}

void PartFile::removeStale(const QString &folder)
{
    // Only copies of databases: other programs' parts, and the program's sheets, are not ours to judge.
    const QStringList parts =
        QDir(folder).entryList({QStringLiteral(".*.mdb") + suffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : parts) {
        const QString path = QDir(folder).filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            removeWithCompanions(path);
        ::close(fd);
    }
}

} // namespace db
