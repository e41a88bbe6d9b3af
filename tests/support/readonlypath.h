#pragma once

#include <QFile>
#include <QString>

#include <optional>

// Makes a file or folder read-only while it lives: immutable where the file system allows it, since
// root ignores permission bits; by its permission bits otherwise, when not root.
class ReadOnly
{
public:
    explicit ReadOnly(const QString &path);
    ~ReadOnly();
    ReadOnly(const ReadOnly &) = delete;
    ReadOnly &operator=(const ReadOnly &) = delete;

    bool holds() const { return immutable_ || permissions_; }

private:
    QString path_;
    int fd_;
    int flags_ = 0;
    bool immutable_ = false;
    std::optional<QFile::Permissions> permissions_;
};
