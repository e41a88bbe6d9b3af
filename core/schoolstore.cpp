#include "core/schoolstore.h"

#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/tablerows.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace school::store {

Kept read()
{
    if (db::Database::shared().columnNames(schema::table::xuexiao).isEmpty())
        return {};
    auto rows = Module1::runsql(db::Query("select 学校名称, 收据标题 from xuexiao order by rowid limit 1"));
    if (!rows || rows->eof())
        return {true, std::nullopt};
    return {true, Info{rows->text(0), rows->text(1)}};
}

bool replace(const Info &info)
{
    db::Database &database = db::Database::shared();
    db::Transaction transaction(database);
    const QVariantList row = {info.name, info.receiptTitle};
    const QList<QVariantList> before = journaled::storedRows(schema::table::xuexiao, db::Query("1 = 1"));
    const journal::RowChange change =
        before.isEmpty() ? journaled::rowAdded(schema::table::xuexiao, row)
                         : journaled::rowReplaced(schema::table::xuexiao, before.front(), row);
    return database.execute(db::Query("delete from xuexiao")) && appendRows(schema::table::xuexiao, {row}) &&
           journaled::record({journal::action::setSchool, schema::table::xuexiao, {}, {}, {change}}) &&
           transaction.commit();
}

} // namespace school::store
