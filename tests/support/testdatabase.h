#pragma once

#include "platform/db/query.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using Rows = QList<QStringList>;

// Expected rows written as UTF-8 literals: rowsOf({{"2025级", "计算机1班"}, …}).
Rows rowsOf(std::initializer_list<std::initializer_list<const char *>> rows);
// The rows in their order, less those that are gone: what a deletion should leave.
Rows without(const Rows &rows, const Rows &gone);
// Expected texts of a list, the same way: textsOf({"会计", "计算机"}).
QStringList textsOf(std::initializer_list<const char *> texts);

// Each test gets a program directory of its own with a fresh xs.mdb holding the nine empty tables,
// and the shared state as the program starts with it.
class TestDatabase : public ::testing::Test
{
public:
    QString dir() const { return directory_.path(); }
    // Whether this run puts the tables on a PostgreSQL server rather than in xs.mdb.
    static bool runsOnServer();
    // Points the shared connection at this test's database (after a test pointed it elsewhere).
    void useDatabase();
    // Server run: how many programs wait for this test's write lock now.
    int waitingForTheWriteLock();

protected:
    void SetUp() override;
    void TearDown() override;

    QString file() const;

    // Appends one row with the values in column order.
    void insert(const QString &table, const QVariantList &row);
    // The rows of a statement, each field as text (null as empty text).
    Rows rows(const db::Query &query);
    int count(const QString &table);
    // A statement behind the screens' backs, as another program instance would run it.
    void execute(const db::Query &statement);
    // From now on the engine refuses every statement of this kind ("before update on xj"), so that a
    // test can see a write fail halfway.
    void refuseStatements(const char *event);

    // The server ends this program's connection, as a restarted server does; the program notices at
    // its next statement.
    void dropServerConnection();

private:
    QTemporaryDir directory_;
    QString schema_; // the test's own schema on the server
};
