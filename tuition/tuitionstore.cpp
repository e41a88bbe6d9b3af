#include "tuition/tuitionstore.h"

#include "core/module1.h"
#include "core/tablerows.h"
#include "payments/paymentstore.h"
#include "platform/db/transaction.h"

namespace tuition {

bool replaceSetting(const Setting &setting, Payments payments)
{
    const QString settings = QStringLiteral("xuefei");
    db::Transaction transaction;
    Module1::runsql(setting.key.deleteKeyedRows(settings));
    if (payments == Payments::Delete)
        payments::store::deletePayments(setting.key.ofItsStudents());
    return appendRows(settings, {setting.key.values() << setting.fee}) && transaction.commit();
}

} // namespace tuition
