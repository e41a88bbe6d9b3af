#pragma once

#include "platform/db/partfile.h"

#include <QString>

#include <QStringList>

#include <memory>
#include <optional>

namespace db {
class Database;
}
namespace databasecheck {
struct Backup;
}

// A backup about to be restored, copied once into a hidden file in the folder given (the program's
// database's). The file chosen is read once, as plain bytes, and never again: what is checked is what
// is restored, whatever happens to the chosen file meanwhile, and nothing is made beside it. The copy
// is then made ready (this program's schema, the receipt numbers given out since) before the current
// data changes at all, so a step that fails leaves the current data as it was.
class BackupCopy
{
public:
    BackupCopy(const QString &source, const QString &folder);
    ~BackupCopy();
    BackupCopy(const BackupCopy &) = delete;
    BackupCopy &operator=(const BackupCopy &) = delete;

    // Empty when the copy was made; otherwise why not, in plain words.
    const QString &error() const { return error_; }
    const QString &path() const { return part_.path(); }

    // Brings the copy up to this program's schema, each step all or nothing. False, with the reason,
    // when a step was refused or the copy could not be written.
    bool upgrade(QString *reason);
    // Puts into the copy the receipts of the program's database numbered above every number the copy
    // gave out, each marked void (its payment is not in the restored data), so that no receipt number
    // the database has given out is given again. Call after upgrade(), when the current data is kept.
    // The restore's journal line lists the numbers carried.
    bool carryReceiptNumbers(QString *reason);

    // Writes the restore's journal line at the end of the copy's own journal, whose chain it continues:
    // the file restored from (`source`), what it holds and where the current data is kept, the receipt
    // numbers carried into it, and the last line of the journal it replaces (its sequence and hash),
    // which the current data's kept copy still has. Call last, once the copy is ready to be put in place.
    bool recordRestore(const QString &source, const databasecheck::Backup &holds, const QString &kept,
                       QString *reason);

    // Closes the copy, so that it can be read whole by another connection.
    void close();

private:
    db::Database &copy();

    db::PartFile part_;
    QString error_;
    std::unique_ptr<db::Database> database_;
    // The receipt numbers carried into the copy; none when the program's database keeps no receipts.
    std::optional<QStringList> carriedReceipts_;
};
