#include "platform/db/readonlyfile.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace db {

ReadOnlyFile::ReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        error_ = QStringLiteral("no such file");
        return;
    }
    if (!info.isFile()) {
        error_ = QStringLiteral("not a file");
        return;
    }
    const int opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &handle_, SQLITE_OPEN_READONLY, nullptr);
    if (opened != SQLITE_OK) {
        error_ =
            handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString::fromUtf8(sqlite3_errstr(opened));
        sqlite3_close(handle_);
        handle_ = nullptr;
        return;
    }
    // The engine reads the header only when asked something: a file that is no database says so here.
    if (!rows(Query("select count(*) from sqlite_master"))) {
        sqlite3_close(handle_);
        handle_ = nullptr;
    }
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
