#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// The database file or server itself cannot be used. Unlike a statement the engine refuses, this is never an
// empty result: the operation in progress stops, and one place tells the operator.
class DatabaseUnavailable : public std::runtime_error
{
public:
    enum class Cause {
        Missing,
        NotAFile, // a folder or a device stands under the name
        NotADatabase,
        ReadOnly,
        FolderReadOnly, // the file may be written, but its folder takes no journal beside it
        Locked,
        DiskFull,
        IoError,
        Replaced,
        ServerUnreachable, // no server answers at the address
        LoginRefused,      // the server lets no such user in from this desk (pg_hba.conf, unknown user)
        PasswordRefused,   // the server refuses the password
        NoPassword,        // the server wants a password and none was found for it
        PassfileUnusable,  // the passfile is missing, open to others, or not the desk user's own
        DatabaseMissing,   // the server has no database of that name
        ConnectionLost,    // the server went away during the work; nothing of it was stored
        OutcomeUnknown,    // the server went away while it was storing a write: done or not, unknown
        Other
    };

    DatabaseUnavailable(Cause cause, QString file, QString detail)
        : std::runtime_error(detail.toStdString()), cause_(cause), file_(std::move(file)),
          detail_(std::move(detail))
    {
    }

    Cause cause() const { return cause_; }
    // The file's path, or the server as Location::describe() names it.
    const QString &file() const { return file_; }
    const QString &detail() const { return detail_; }

private:
    Cause cause_;
    QString file_;
    QString detail_;
};

} // namespace db
