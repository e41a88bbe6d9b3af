#pragma once

#include <QString>

// The name of every table the program keeps and of every column, each written once: the schema builds
// the tables from them and every statement takes them (core/statementtext.h), so a rename is one line.
// Header only, below the journal, which names its own tables too.
namespace schema {

namespace table {
inline const QString xj = QStringLiteral("xj");
inline const QString classes = QStringLiteral("class");
inline const QString xuefei = QStringLiteral("xuefei");
inline const QString jf = QStringLiteral("jf");
inline const QString cj = QStringLiteral("cj");
inline const QString allkecheng = QStringLiteral("allkecheng");
inline const QString classkecheng = QStringLiteral("classkecheng");
inline const QString kaoshileixing = QStringLiteral("kaoshileixing");
inline const QString users = QStringLiteral("use");
// Ours, not one of the nine: the receipt numbers (see upgrade()).
inline const QString shouju = QStringLiteral("shouju");
// Ours: the school's name and the receipt's title line, one row every desk of a server shares.
inline const QString xuexiao = QStringLiteral("xuexiao");
// Ours: the journal of every change (journal/journal.h), and which students each line touches.
inline const QString caozuojilu = QStringLiteral("caozuojilu");
inline const QString caozuojiluXuesheng = QStringLiteral("caozuojilu_xuesheng");
// Ours: the imports kept for their undo, and the rows each one added (core/importbatches.h).
inline const QString daoru = QStringLiteral("daoru");
inline const QString daoruhang = QStringLiteral("daoruhang");
} // namespace table

// The columns of the nine, each name once: a column named alike in several tables (学号, 年级) is
// one constant.
namespace column {
inline const QString studentNumber = QStringLiteral("学号");
inline const QString name = QStringLiteral("姓名");
inline const QString sex = QStringLiteral("性别");
inline const QString className = QStringLiteral("班级");
inline const QString birth = QStringLiteral("出生年月");
inline const QString address = QStringLiteral("家庭住址");
inline const QString postcode = QStringLiteral("邮政编码");
inline const QString phone = QStringLiteral("联系电话");
inline const QString enrolment = QStringLiteral("入学时间");
inline const QString remark = QStringLiteral("备注");
inline const QString grade = QStringLiteral("年级");
inline const QString classroom = QStringLiteral("教室");
inline const QString length = QStringLiteral("年制");
inline const QString major = QStringLiteral("专业");
inline const QString headTeacher = QStringLiteral("班主任");
inline const QString semester = QStringLiteral("学期");
inline const QString fee = QStringLiteral("学费");
inline const QString paid = QStringLiteral("交费");
inline const QString debt = QStringLiteral("欠费");
inline const QString date = QStringLiteral("日期");
inline const QString operatorName = QStringLiteral("操作员");
inline const QString examType = QStringLiteral("类型");
inline const QString course = QStringLiteral("课程名称");
inline const QString score = QStringLiteral("分数");
inline const QString textbook = QStringLiteral("教材");
inline const QString username = QStringLiteral("username");
inline const QString password = QStringLiteral("password");
inline const QString admin = QStringLiteral("admin");
inline const QString readonly = QStringLiteral("readonly");
inline const QString right1 = QStringLiteral("qx1");
inline const QString right2 = QStringLiteral("qx2");
inline const QString right3 = QStringLiteral("qx3");
inline const QString right4 = QStringLiteral("qx4");
// Of the tables of ours.
inline const QString receiptNumber = QStringLiteral("收据号");
inline const QString voided = QStringLiteral("作废");
inline const QString schoolName = QStringLiteral("学校名称");
inline const QString receiptTitle = QStringLiteral("收据标题");
inline const QString receiptPaper = QStringLiteral("收据纸张");
inline const QString sequence = QStringLiteral("序号");
inline const QString time = QStringLiteral("时间");
inline const QString action = QStringLiteral("动作");
inline const QString tableName = QStringLiteral("表名");
inline const QString rowKey = QStringLiteral("主键");
inline const QString changes = QStringLiteral("变化");
inline const QString previousHash = QStringLiteral("前哈希");
inline const QString hash = QStringLiteral("哈希");
inline const QString batch = QStringLiteral("批次");
inline const QString file = QStringLiteral("文件");
inline const QString batchKind = QStringLiteral("种类");
inline const QString rowCount = QStringLiteral("行数");
inline const QString importedKey = QStringLiteral("键");
inline const QString importedValues = QStringLiteral("导入值");
} // namespace column

} // namespace schema
