#pragma once

#include <QString>

namespace db {

// A copy being written under a hidden name beside the file it becomes (".name.part"), so that a
// half-written copy never stands under that name. While this object lives it holds a lock on the
// part; a part no one holds was left by a program that was killed, and removeStale() takes it away.
class PartFile
{
public:
    // Makes the empty part beside target and locks it; error() tells why not, in the system's words.
    explicit PartFile(const QString &target);
    // Removes the part, with the engine's files beside it, unless it was put in place.
    ~PartFile();
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    const QString &path() const { return path_; }
    const QString &error() const { return error_; }

    // Renames the finished part to the target. False, with the system's reason, when it cannot.
    bool putInPlace(QString *reason);

    // Removes the parts of database copies (".name.mdb.part") in folder that no program holds, with
    // the engine's files beside them.
    static void removeStale(const QString &folder);

private:
    QString target_;
    QString path_;
    QString error_;
    int fd_ = -1;
};

} // namespace db
