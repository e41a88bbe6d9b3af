#include "tuition/tuitionstore.h"

#include "core/module1.h"
#include "core/tablerows.h"
#include "payments/paymentstore.h"
#include "platform/db/transaction.h"

namespace tuition {

namespace {

const QString settings = QStringLiteral("xuefei");

} // namespace

std::optional<Setting> storedSetting(const CohortSemester &key)
{
    auto stored = Module1::runsql(key.keyedRows(settings, QStringLiteral("年级, 专业, 年制, 学期, 学费")));
    if (!stored || stored->eof())
        return std::nullopt;
    return Setting{{stored->text(0), stored->text(1), stored->text(2), stored->text(3)},
                   stored->value(4).toDouble()};
}

bool replacesPayments(const CohortSemester &key, std::optional<double> standing)
{
    const std::optional<Setting> stored = storedSetting(key);
    return stored && stored->fee != standing;
}

Saved replaceSetting(const Setting &setting, Payments payments, std::optional<double> standing)
{
    db::Transaction transaction;
    if (payments == Payments::Keep && replacesPayments(setting.key, standing))
        return Saved::Taken;
    Module1::runsql(setting.key.deleteKeyedRows(settings));
    if (payments == Payments::Delete)
        payments::store::deletePayments(setting.key.ofItsStudents());
    return appendRows(settings, {setting.key.values() << setting.fee}) && transaction.commit()
               ? Saved::Written
               : Saved::Refused;
}

} // namespace tuition
