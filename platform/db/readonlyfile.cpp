#include "platform/db/readonlyfile.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace db {

namespace {

// Bounds far above anything the program's own files hold (its longest statement in the schema is a
// few hundred bytes, its widest table ten columns), and low enough that a crafted schema or value is
// refused at once instead of being worked through.
constexpr struct
{
    int id;
    int value;
} limits[] = {
    {SQLITE_LIMIT_LENGTH, 16 << 20},
    {SQLITE_LIMIT_SQL_LENGTH, 1 << 16},
    {SQLITE_LIMIT_COLUMN, 100},
    {SQLITE_LIMIT_EXPR_DEPTH, 100},
    {SQLITE_LIMIT_COMPOUND_SELECT, 4},
    {SQLITE_LIMIT_VDBE_OP, 1 << 20},
    {SQLITE_LIMIT_FUNCTION_ARG, 8},
    {SQLITE_LIMIT_ATTACHED, 0},
    {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 100},
    {SQLITE_LIMIT_VARIABLE_NUMBER, 10},
    {SQLITE_LIMIT_TRIGGER_DEPTH, 1},
    {SQLITE_LIMIT_WORKER_THREADS, 0},
};

// Nothing the file's schema holds runs while it is read: no trigger, no view, no function that is
// not plainly harmless, and no write to the schema even by a pragma.
constexpr int untrusting[][2] = {
    {SQLITE_DBCONFIG_DEFENSIVE, 1},
    {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
    {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
    {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
};

QByteArray uriOf(const QString &path, ReadOnlyFile::Reading reading)
{
    QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    uri.setQuery(reading == ReadOnlyFile::Reading::Unchanging ? QStringLiteral("immutable=1")
                                                              : QStringLiteral("mode=ro"));
    return uri.toEncoded();
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString &path, Reading reading)
{
    // The engine reads the header only when asked something: a file that is no database says so here.
    if (!open(path, reading) || !rows(Query("select count(*) from sqlite_master"))) {
        sqlite3_close(handle_);
        handle_ = nullptr;
    }
}

bool ReadOnlyFile::open(const QString &path, Reading reading)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        error_ = QStringLiteral("no such file");
        return false;
    }
    if (!info.isFile()) {
        error_ = QStringLiteral("not a file");
        return false;
    }
    const int opened = sqlite3_open_v2(uriOf(path, reading).constData(), &handle_,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (opened != SQLITE_OK) {
        error_ =
            handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString::fromUtf8(sqlite3_errstr(opened));
        return false;
    }
    for (const auto &limit : limits)
        sqlite3_limit(handle_, limit.id, limit.value);
    for (const auto &setting : untrusting)
        if (sqlite3_db_config(handle_, setting[0], setting[1], nullptr) != SQLITE_OK) {
            error_ = QString::fromUtf8(sqlite3_errmsg(handle_));
            return false;
        }
    return true;
}

ReadOnlyFile::~ReadOnlyFile()
{
    sqlite3_close(handle_);
}

std::optional<QList<QStringList>> ReadOnlyFile::rows(const Query &query)
{
    if (!handle_)
        return std::nullopt;
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = query.text.toUtf8();
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        error_ = QString::fromUtf8(sqlite3_errmsg(handle_));
        return std::nullopt;
    }
    int placeholder = 0;
    for (const QVariant &value : query.values) {
        const QByteArray bound = value.toString().toUtf8();
        sqlite3_bind_text(statement, ++placeholder, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
    }
    QList<QStringList> found;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
            row << (value ? QString::fromUtf8(value, sqlite3_column_bytes(statement, column)) : QString());
        }
        found << row;
    }
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) {
        error_ = QString::fromUtf8(sqlite3_errmsg(handle_));
        return std::nullopt;
    }
    return found;
}

} // namespace db
