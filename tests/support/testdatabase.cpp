#include "tests/support/testdatabase.h"

#include "core/module1.h"
#include "core/password.h"
#include "core/schema.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "reports/dataenv1.h"

void TestDatabase::SetUp()
{
    ASSERT_TRUE(directory_.isValid());
    Module1::resetSharedState();
    Module1::setProgramDir(dir());
    password::setIterations(1000);
    db::Database::shared().setBusyTimeout(200);
    ASSERT_EQ(schema::createDatabase(file()), schema::CreateResult::Created);
}

void TestDatabase::TearDown()
{
    // A print leaves its result set open until the next print; this test's database goes away now.
    reports::DataEnv1::shared().closeAll();
    db::Database::shared().close();
    db::Database::shared().setFile(QString());
    Module1::resetSharedState();
}

QString TestDatabase::file() const
{
    return directory_.filePath(QStringLiteral("xs.mdb"));
}

void TestDatabase::insert(const QString &table, const QVariantList &row)
{
    const QString marks = QStringList(row.size(), QStringLiteral("?")).join(QLatin1Char(','));
    db::Database &database = db::Database::shared();
    database.setFile(file());
    ASSERT_TRUE(
        database.execute(db::Query(QStringLiteral("insert into \"%1\" values (%2)").arg(table, marks), row)))
        << table.toStdString();
}

QStringList textsOf(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts)
        result << QString::fromUtf8(text);
    return result;
}

Rows rowsOf(std::initializer_list<std::initializer_list<const char *>> rows)
{
    Rows result;
    for (const auto &row : rows)
        result << textsOf(row);
    return result;
}

Rows without(const Rows &rows, const Rows &gone)
{
    Rows kept;
    for (const QStringList &row : rows) {
        if (!gone.contains(row))
            kept << row;
    }
    return kept;
}

Rows TestDatabase::rows(const db::Query &query)
{
    db::Database &database = db::Database::shared();
    database.setFile(file());
    Rows result;
    auto set = database.open(query);
    if (!set)
        return result;
    for (; !set->eof(); set->moveNext()) {
        QStringList row;
        for (int i = 0; i < set->fieldCount(); ++i)
            row << set->text(i);
        result << row;
    }
    return result;
}

int TestDatabase::count(const QString &table)
{
    const auto result = rows(db::Query(QStringLiteral("select count(*) from \"%1\"").arg(table)));
    return result.isEmpty() ? -1 : result.first().first().toInt();
}

void TestDatabase::execute(const db::Query &statement)
{
    db::Database &database = db::Database::shared();
    database.setFile(file());
    ASSERT_TRUE(database.execute(statement)) << statement.text.toStdString();
}

void TestDatabase::refuseStatements(const char *event)
{
    const QString trigger =
        QStringLiteral("create trigger \"refuse %1\" %1 begin select raise(abort, 'refused'); end");
    execute(db::Query(trigger.arg(QString::fromUtf8(event))));
}
