#include "core/schoolstore.h"

#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/statementtext.h"
#include "core/tablerows.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using schema::sql;

namespace school::store {

namespace {

// The paper as the table keeps it: a code, so that the words the window shows may change.
const QString oneOnA5 = QStringLiteral("A5");
const QString twoOnA4 = QStringLiteral("A4");

ReceiptPaper paperOf(const QString &stored)
{
    return stored == oneOnA5 ? ReceiptPaper::OneOnA5 : ReceiptPaper::TwoOnA4;
}

} // namespace

Kept read()
{
    const QStringList columns = db::Database::shared().columnNames(schema::table::xuexiao);
    if (columns.isEmpty())
        return {};
    // A table from before the receipts' paper (a file the program could not upgrade) is read as far
    // as it goes, and not written.
    const bool current = columns == schema::school().columnNames();
    auto rows = Module1::runsql(db::Query(
        current ? sql<"select {schoolName}, {receiptTitle}, {receiptPaper} from {xuexiao} order by rowid "
                      "limit 1">()
                : sql<"select {schoolName}, {receiptTitle} from {xuexiao} order by rowid limit 1">()));
    if (!rows || rows->eof())
        return {current, std::nullopt};
    return {current,
            Info{rows->text(0), rows->text(1), current ? paperOf(rows->text(2)) : ReceiptPaper::TwoOnA4}};
}

bool replace(const Info &info)
{
    db::Database &database = db::Database::shared();
    db::Transaction transaction(database);
    const QString paper = info.receiptPaper == ReceiptPaper::OneOnA5 ? oneOnA5 : twoOnA4;
    const QVariantList row = {info.name, info.receiptTitle, paper};
    const QList<QVariantList> before = journaled::storedRows(schema::table::xuexiao, db::Query("1 = 1"));
    const journal::RowChange change =
        before.isEmpty() ? journaled::rowAdded(schema::table::xuexiao, row)
                         : journaled::rowReplaced(schema::table::xuexiao, before.front(), row);
    return database.execute(db::Query(sql<"delete from {xuexiao}">())) &&
           appendRows(schema::table::xuexiao, {row}) &&
           journaled::record({journal::action::setSchool, schema::table::xuexiao, {}, {}, {change}}) &&
           transaction.commit();
}

} // namespace school::store
