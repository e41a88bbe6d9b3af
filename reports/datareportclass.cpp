/*
 * Prints each student as one block of captions and values. The block is built once, in the
 * constructor, and handed to DataReport as the detail band; both header bands stay empty.
 */
#include "reports/datareportclass.h"

#include "platform/dates.h"
#include "platform/ui/look.h"
#include "reports/block.h"

namespace reports {

namespace {

// A least height, about 226.8 points. The padding, five lines and two boxes take 8 + 110 + 90 + 16
// = 224 before the box frames, so the band grows a little past it.
constexpr double blockHeight = 8 / 2.54 * 72; // 8 cm

Pair datePair(const QString &caption, const QString &column)
{
    return {caption, column, dates::storedAsShortText};
}

report::Band studentBlock()
{
    Block block({ui::font(QStringLiteral("楷体_GB2312"), 12), ui::font(QStringLiteral("宋体"), 10.5), 64, 120,
                 22, 15},
                blockHeight, 8);
    // The address box is 64 + 120 + 16 + 120 = 320 wide and so ends level with the right half's
    // values, at 384.
    block.line({QStringLiteral("学号:"), QStringLiteral("学号")})
        .line({QStringLiteral("姓名:"), QStringLiteral("姓名")},
              {QStringLiteral("性别:"), QStringLiteral("性别")})
        .line({QStringLiteral("班级:"), QStringLiteral("班级")},
              {QStringLiteral("专业:"), QStringLiteral("专业")})
        .line(datePair(QStringLiteral("出生年月:"), QStringLiteral("出生年月")),
              {QStringLiteral("邮政编码:"), QStringLiteral("邮政编码")})
        .box({QStringLiteral("家庭住址:"), QStringLiteral("家庭住址")}, block.acrossBothHalves(), 1)
        .line({QStringLiteral("联系电话:"), QStringLiteral("联系电话")},
              datePair(QStringLiteral("入学时间:"), QStringLiteral("入学时间")))
        .box({QStringLiteral("备注:"), QStringLiteral("备注")}, 2.5 * block.valueWidth(), 5);
    return block.band();
}

} // namespace

DataReportclass::DataReportclass() : DataReport(QStringLiteral("学籍报表"), {}, {}, studentBlock()) {}

} // namespace reports
