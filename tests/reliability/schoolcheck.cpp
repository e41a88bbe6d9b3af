/*
 * Reads a school database straight through SQLite and sums up its state in a Verdict. check()
 * opens one Connection and asks it in turn for the integrity check, a count of offending rows per
 * requested relation, a digest of the stored rows and the journal's chain. All of these share that
 * one handle, and a file that fails to open leaves it null, which the query methods take as a
 * refused statement. contents() and scalar() open a short-lived Connection for a single answer.
 */
#include "tests/reliability/schoolcheck.h"

#include "journal/journal.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

namespace reliability {

namespace {

// One connection for one check, closed on every way out.
class Connection
{
public:
    // Opened for writing because rolling back an interrupted transaction writes to the file.
    // SQLITE_OPEN_CREATE is left out, so a missing file is an error and not a new empty database.
    explicit Connection(const QString &file)
    {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            // SQLite may hand back a handle even when opening fails; it has to be closed here
            // before the pointer is cleared.
            sqlite3_close(handle_);
            handle_ = nullptr;
        }
    }
    // Closing a null handle does nothing. A statement left unfinalized would keep the connection
    // open, which is why each method finalizes on every way out.
    ~Connection() { sqlite3_close(handle_); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Every row of the statement, each field appended to the digest (or to the text) as UTF-8 with
    // a separator that no stored text holds. Empty when the statement is refused.
    QByteArray rows(const QString &statement, bool *ok = nullptr) const
    {
        QByteArray all;
        sqlite3_stmt *prepared = nullptr;
        const QByteArray text = statement.toUtf8();
        bool fine = handle_ && sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &prepared,
                                                  nullptr) == SQLITE_OK;
        int result = SQLITE_DONE;
        while (fine && (result = sqlite3_step(prepared)) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(prepared); ++i) {
                // The type goes in first, so that integer 1, text "1", empty text and NULL all
                // digest differently. It must be read before sqlite3_column_blob, which may
                // convert the value and leave the type undefined.
                all += char(sqlite3_column_type(prepared, i));
                // NULL and empty values add no bytes, leaving just the type and the separator.
                const auto *field = static_cast<const char *>(sqlite3_column_blob(prepared, i));
                all.append(field, sqlite3_column_bytes(prepared, i));
                all += '\x1f';
            }
            all += '\x1e';
        }
        // The loop also stops on an error such as a damaged page; SQLITE_DONE alone means the rows
        // were read to the end.
        fine = fine && result == SQLITE_DONE;
        sqlite3_finalize(prepared);
        if (ok)
            *ok = fine;
        return all;
    }

    // The journal's lines as stored, in sequence order, through the chain's check.
    void checkJournal(Verdict &verdict) const
    {
        sqlite3_stmt *prepared = nullptr;
        const QByteArray text = QByteArrayLiteral("select 序号, 时间, 操作员, 动作, 表名, 主键, 学号, 变化, "
                                                  "前哈希, 哈希 from caozuojilu order by 序号");
        if (!handle_ || sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &prepared, nullptr) !=
                            SQLITE_OK) {
            sqlite3_finalize(prepared);
            // Leaves journalLines at -1 and journalWhole false, the mark of a journal that could
            // not be read.
            return;
        }
        // Copies the text at once, since SQLite's pointer holds only until the next step.
        const auto field = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(prepared, i)));
        };
        journal::ChainCheck chain;
        qint64 lines = 0;
        int result = SQLITE_DONE;
        while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
            ++lines;
            // The fields are passed by position, so the order of columns in the select has to
            // match the order ChainCheck expects.
            chain.take({sqlite3_column_int64(prepared, 0), field(1), field(2), field(3), field(4), field(5),
                        field(6), field(7), field(8), field(9)});
        }
        sqlite3_finalize(prepared);
        if (result != SQLITE_DONE)
            return;
        // Set only after a complete read, so that a count cut short by an error is never reported.
        verdict.journalLines = lines;
        verdict.journalWhole = chain.verdict().sound();
    }

    // A null string stands for a refused statement, no row or a NULL field, and so equals neither
    // "ok" nor "0" in check(). Numbers come back as text: a count of 0 is "0".
    QString first(const QString &statement) const
    {
        QString text;
        sqlite3_stmt *prepared = nullptr;
        const QByteArray utf8 = statement.toUtf8();
        if (handle_ &&
            sqlite3_prepare_v2(handle_, utf8.constData(), int(utf8.size()), &prepared, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(prepared) == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(prepared, 0)));
        sqlite3_finalize(prepared);
        return text;
    }

private:
    sqlite3 *handle_ = nullptr;
};

// The journal table caozuojilu is not among these: its lines are judged apart, so a change that
// lacks its line still matches the contents expected after the write. The tables use and daoru are
// read in digest(), with chosen columns.
const char *const tables[] = {"xj",         "class",        "xuefei",        "jf",       "cj",
                              "allkecheng", "classkecheng", "kaoshileixing", "daoruhang"};

// One hash runs over the tables in a fixed order, with rows by rowid, so the same rows stored in
// another order give another digest.
QByteArray digest(const Connection &connection)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char *table : tables)
        hash.addData(
            connection.rows(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table))));
    hash.addData(connection.rows(
        QStringLiteral("select username, admin, readonly, qx1, qx2, qx3, qx4 from use order by rowid")));
    // An import's batch without its moment, which differs from run to run.
    hash.addData(
        connection.rows(QStringLiteral("select 批次, 操作员, 文件, 种类, 行数 from daoru order by rowid")));
    return hash.result();
}

} // namespace

// The tuition relation uses inner joins, so a payment whose student or class is missing drops out
// of it; the relations on known students and known classes count those cases.
const std::map<QString, QString> &relations()
{
    static const std::map<QString, QString> all = {
        {QStringLiteral("StudentsInKnownClasses"),
         QStringLiteral("select count(*) from xj where 班级 not in (select 班级 from class)")},
        {QStringLiteral("PaymentsOfKnownStudents"),
         QStringLiteral("select count(*) from jf where 学号 not in (select 学号 from xj)")},
        {QStringLiteral("ScoresOfKnownStudents"),
         QStringLiteral("select count(*) from cj where 学号 not in (select 学号 from xj)")},
        {QStringLiteral("PaymentsHaveTheirTuition"),
         QStringLiteral(
             "select count(*) from jf j join xj s on s.学号 = j.学号 join class c on c.班级 = s.班级 "
             "where not exists (select 1 from xuefei f where f.年级 = c.年级 and f.专业 = c.专业 "
             "and f.年制 = c.年制 and f.学期 = j.学期)")},
        {QStringLiteral("ScoresOfKnownExamTypes"),
         QStringLiteral("select count(*) from cj where 类型 not in (select 类型 from kaoshileixing)")},
        {QStringLiteral("ImportedRowsOfKnownBatches"),
         QStringLiteral("select count(*) from daoruhang where 批次 not in (select 批次 from daoru)")},
        {QStringLiteral("PlannedCoursesInTheCatalogue"),
         QStringLiteral(
             "select count(*) from classkecheng where 课程名称 not in (select 课程名称 from allkecheng)")},
    };
    return all;
}

QStringList allRelations()
{
    QStringList names;
    for (const auto &relation : relations())
        names << relation.first;
    return names;
}

// A relation is broken unless its count reads exactly "0", so a statement that cannot run counts
// as broken too. Every name passed must be a key of relations(), as at() throws on others.
Verdict check(const QString &file, const QStringList &relationsToCheck)
{
    Verdict verdict;
    const Connection connection(file);
    // Runs first: the first read through the connection rolls back an unfinished transaction, so
    // this and all later queries see the restored file. A damaged file yields descriptions of its
    // problems in place of "ok".
    verdict.sound = connection.first(QStringLiteral("PRAGMA integrity_check")) == QStringLiteral("ok");
    for (const QString &name : relationsToCheck)
        if (connection.first(relations().at(name)) != QStringLiteral("0"))
            verdict.broken << name;
    verdict.contents = digest(connection);
    connection.checkJournal(verdict);
    return verdict;
}

QByteArray contents(const QString &file)
{
    return digest(Connection(file));
}

QString scalar(const QString &file, const QString &statement)
{
    return Connection(file).first(statement);
}

} // namespace reliability
