#pragma once

#include "platform/db/query.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

namespace db {

// A database file other than the kept connection's, opened read-only to look into it: nothing it is
// asked can change it, and it is closed with this object. The kept connection to the program's file
// is not touched.
//
// The file may come from anyone (a backup about to be restored), so it is read as untrusted: its
// schema runs no trigger, view or function of its own, and every statement, value and expression it
// holds is bounded, so a crafted file is refused rather than read without end.
class ReadOnlyFile
{
public:
    // Shared: a database in use (the program's own file), read under the engine's locks as any reader.
    // Unchanging: a file handed in, read as its bytes stand: no lock, no journal, and nothing made
    // beside it, so a file in a read-only folder reads too; a journal beside it is not part of it.
    enum class Reading { Shared, Unchanging };

    explicit ReadOnlyFile(const QString &path, Reading reading = Reading::Unchanging);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Empty when the file opened and reads as a database; otherwise the system's or engine's reason.
    const QString &error() const { return error_; }

    // The rows of a statement, every value as text (null as a null text); the values bound are
    // texts or numbers. Nullopt, with error() telling why, when the engine refused it.
    std::optional<QList<QStringList>> rows(const Query &query);

private:
    bool open(const QString &path, Reading reading);

    sqlite3 *handle_ = nullptr;
    QString error_;
};

} // namespace db
