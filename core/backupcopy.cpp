/*
 * Copies a backup into a part file and makes that copy ready to replace the current data. The
 * constructor checks the source and copies its bytes, leaving the first problem in error_; the
 * later steps reach the copy through one connection opened by copy(). upgrade comes first, because
 * carryReceiptNumbers writes into the copy's receipt table, and recordRestore comes last, because
 * it lists the numbers carried. A DatabaseUnavailable caught in these steps becomes false with a
 * reason.
 */
#include "core/backupcopy.h"

#include "core/databasecheck.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/statementtext.h"
#include "journal/journalstore.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/databaseunavailable.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>

using schema::sql;

namespace {

// The copy's name before the engine's: one restore at a time per folder, and the start of the program
// removes one left by a killed run.
QString copyTarget(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("xs_恢复中.mdb"));
}

// The bytes of source into target, never more than a backup may hold. Empty when done.
QString copyBytes(const QString &source, const QString &target)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return from.errorString();
    QFile into(target);
    if (!into.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return into.errorString();
    constexpr qint64 chunk = 1 << 20;
    for (qint64 copied = 0;;) {
        const QByteArray bytes = from.read(chunk);
        // An empty read means either the end of the file or a failure; only error() tells them
        // apart.
        if (bytes.isEmpty())
            return from.error() == QFileDevice::NoError ? QString() : from.errorString();
        copied += bytes.size();
        // The file grew while it was read: past the limit, not a byte more is taken.
        if (copied > databasecheck::largestBackup)
            return QStringLiteral("文件在读入时超过了数据库备份的上限 %1 MB")
                .arg(databasecheck::largestBackup >> 20);
        if (into.write(bytes) != bytes.size())
            return into.errorString();
    }
}

// Sets the reason and gives false, so a caller can do both in one return; reason may be null.
bool failed(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

} // namespace

BackupCopy::BackupCopy(const QString &source, const QString &folder) : part_(copyTarget(folder))
{
    // Bytes are copied only when the source passed its check and the part file could be made.
    if (const QString problem = databasecheck::fileProblem(source); !problem.isEmpty())
        error_ = problem;
    else if (!part_.error().isEmpty())
        error_ = QStringLiteral("无法在 %1 中建立临时副本（%2）。")
                     .arg(QDir::toNativeSeparators(folder), part_.error());
    else if (const QString why = copyBytes(source, part_.path()); !why.isEmpty())
        error_ = QStringLiteral("无法读入文件（%1）。").arg(why);
}

// Defined here because the unique_ptr needs the complete db::Database, which the header only
// declares. database_ is declared after part_, so the connection is destroyed before the file it
// has open.
BackupCopy::~BackupCopy() = default;

db::Database &BackupCopy::copy()
{
    // Opened on first use, so the constructor has finished writing the file before a connection to
    // it exists.
    if (!database_)
        database_ = db::Database::ofFile(part_.path());
    return *database_;
}

bool BackupCopy::recordRestore(const QString &source, const databasecheck::Backup &holds, const QString &kept,
                               QString *reason)
{
    const QString none = QStringLiteral("无");
    try {
        // Taken from the program's database, not the copy: this is the journal the restore
        // replaces. When it has no last line, both facts about it say 无.
        const std::optional<journal::store::ChainEnd> replaced =
            journal::store::chainEnd(db::Database::shared());
        const auto fact = [](const char *name, const QString &value) {
            return journal::ColumnChange{QString::fromUtf8(name), std::nullopt, value};
        };
        journal::RowChange restored{
            {},
            {},
            {fact("文件", QDir::toNativeSeparators(source)), fact("学生", QString::number(holds.students)),
             fact("交费记录", QString::number(holds.payments)),
             fact("成绩记录", QString::number(holds.scores)),
             fact("恢复前数据另存为", QDir::toNativeSeparators(kept)),
             fact("原操作记录末行", replaced ? QString::number(replaced->sequence) : none),
             fact("原操作记录末行哈希", replaced ? replaced->hash : none)}};
        // Which receipt numbers came with the restore: those given out since the backup, now void.
        if (carriedReceipts_)
            restored.columns.push_back(
                fact("带入的作废收据号",
                     carriedReceipts_->isEmpty() ? none : carriedReceipts_->join(QStringLiteral("、"))));
        db::Transaction transaction(copy());
        if (journal::record(copy(), Module1::curuser, {journal::action::restore, {}, {}, {}, {restored}}) &&
            transaction.commit())
            return true;
    } catch (const db::DatabaseUnavailable &failure) {
        return failed(reason, databasecheck::describe(failure));
    }
    return failed(reason, QStringLiteral("恢复的操作记录无法记入副本。"));
}

// database_ stays set, so copy() would hand back this same closed object and not open a new one;
// finish every write first.
void BackupCopy::close()
{
    if (database_)
        database_->close();
}

bool BackupCopy::upgrade(QString *reason)
{
    try {
        if (schema::upgrade(copy()))
            return true;
    } catch (const db::DatabaseUnavailable &failure) {
        return failed(reason, databasecheck::describe(failure));
    }
    return failed(reason, QStringLiteral("升级的一步被数据库拒绝。"));
}

bool BackupCopy::carryReceiptNumbers(QString *reason)
{
    db::Database &current = db::Database::shared();
    const schema::Receipts kept = schema::receiptsKept(current);
    // Success with nothing to carry; carriedReceipts_ stays unset, and recordRestore then leaves
    // the receipt fact out.
    if (kept == schema::Receipts::None)
        return true;
    try {
        db::Transaction transaction(copy());
        std::optional<db::RecordSet> highest =
            copy().open(db::Query(sql<"select max({receiptNumber}) from {shouju}">()));
        // The maximum over an empty table is null, which becomes 0, so every number above 0 is
        // carried. If the copy's highest is 120 and the current data runs to 123, then 121, 122
        // and 123 are carried.
        const qint64 top = highest && !highest->eof() ? highest->value(0).toLongLong() : 0;
        const bool marked = kept == schema::Receipts::WithVoidMark;
        // The fifth column is the void day, or a plain null where the current table has no such
        // column, so the loop can read position 4 in both cases.
        std::optional<db::RecordSet> given =
            current.open(db::Query(sql<"select {receiptNumber}, {studentNumber}, {semester}, {date}, %1 from "
                                       "{shouju} where {receiptNumber} > ? order by {receiptNumber}">()
                                       .arg(marked ? schema::column::voided : QStringLiteral("null")),
                                   {top}));
        QStringList carried;
        for (; given && !given->eof(); given->moveNext()) {
            carried << given->text(0);
            // A receipt already void keeps its day; one standing until now is void from today.
            const QVariant voided = given->text(4).isEmpty() ? QVariant(Clock::today()) : given->value(4);
            copy().execute(
                db::Query(sql<"insert into {shouju} ({receiptNumber}, {studentNumber}, {semester}, {date}, "
                              "{voided}) values (?, ?, ?, ?, ?)">(),
                          {given->value(0), given->value(1), given->value(2), given->value(3), voided}));
        }
        if (transaction.commit()) {
            // Set only after the commit, so the journal never lists numbers the copy did not take.
            // An empty list is recorded as 无, unlike an unset one.
            carriedReceipts_ = carried;
            return true;
        }
    } catch (const db::DatabaseUnavailable &failure) {
        return failed(reason, databasecheck::describe(failure));
    }
    return failed(reason, QStringLiteral("收据号无法记入副本。"));
}
