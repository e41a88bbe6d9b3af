/*
 * Takes write access away from a path in the constructor and gives it back in the destructor,
 * which follows whichever of the two ways had worked.
 */
#include "tests/support/readonlypath.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

ReadOnly::ReadOnly(const QString &path)
    : path_(path), fd_(::open(QFile::encodeName(path).constData(), O_RDONLY))
{
    // The flags are read first and the immutable bit added to them, so the others stay set. The
    // descriptor stays open for the destructor, which clears the bit through it.
    immutable_ = fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) == 0 &&
                 (flags_ |= FS_IMMUTABLE_FL, ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_) == 0);
    if (!immutable_ && ::geteuid() != 0) {
        permissions_ = QFile::permissions(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
}

ReadOnly::~ReadOnly()
{
    if (immutable_) {
        flags_ &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
    } else if (permissions_) {
        QFile::setPermissions(path_, *permissions_);
    }
    if (fd_ >= 0)
        ::close(fd_);
}
