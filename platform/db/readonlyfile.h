#pragma once

#include "platform/db/query.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

namespace db {

// A database file other than the program's own, opened read-only to look into it before it is
// used (a backup about to be restored): nothing it is asked can change it, and it is closed with
// this object. The kept connection to the program's file is not touched.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Empty when the file opened and reads as a database; otherwise the system's or engine's reason.
    const QString &error() const { return error_; }

    // The rows of a statement, every value as text (null as a null text); the values bound are
    // texts or numbers. Nullopt, with error() telling why, when the engine refused it.
    std::optional<QList<QStringList>> rows(const Query &query);

private:
    sqlite3 *handle_ = nullptr;
    QString error_;
};

} // namespace db
