#pragma once

#include "fees/classfees.h"
#include "platform/report/document.h"

#include <QImage>
#include <QString>

#include <vector>

namespace fees {

// 交费统计 on paper: "<学校名称>交费统计" over the semester and the grades, the chart, and under it each
// class's students, owed, paid and arrears with the totals.
report::Document statisticsReport(const std::vector<ClassFees> &classes, const QString &semester,
                                  const QString &grades, const QImage &chart);

} // namespace fees
