/*
 * Prints each class as one block, built in the constructor and passed to DataReport as the detail
 * band, with both header bands empty.
 */
#include "reports/datareportclass2.h"

#include "platform/ui/look.h"
#include "reports/block.h"

namespace reports {

namespace {

constexpr double blockHeight = 8 / 2.54 * 72; // 8 cm

report::Band classBlock()
{
    Block block({ui::font(ui::kaiFace, 14.25), ui::font(ui::kaiFace, 12), 64, 110, 26, 16.5}, blockHeight, 8);
    // The remarks box is 3 * 110 = 330 wide from 64, so it ends at 394, 30 points beyond the right
    // half's values.
    block.line({QStringLiteral("班级:"), QStringLiteral("班级")})
        .line({QStringLiteral("年级:"), QStringLiteral("年级")})
        .line({QStringLiteral("年制:"), QStringLiteral("年制")},
              {QStringLiteral("教室:"), QStringLiteral("教室")})
        .line({QStringLiteral("班主任:"), QStringLiteral("班主任")},
              {QStringLiteral("专业:"), QStringLiteral("专业")})
        .box({QStringLiteral("备注:"), QStringLiteral("备注")}, 3 * block.valueWidth(), 6);
    return block.band();
}

} // namespace

DataReportclass2::DataReportclass2() : DataReport(QStringLiteral("班级报表"), {}, {}, classBlock()) {}

} // namespace reports
