#include "core/schema.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace schema {

namespace {

Column text(const char *name)
{
    return {QString::fromUtf8(name), Kind::Text};
}
Column number(const char *name)
{
    return {QString::fromUtf8(name), Kind::Number};
}
Column date(const char *name)
{
    return {QString::fromUtf8(name), Kind::Date};
}
Column flag(const char *name)
{
    return {QString::fromUtf8(name), Kind::Flag};
}

QString storedType(Kind kind)
{
    // Dates are ISO text (yyyy-MM-dd), flags the text "y" or nothing.
    return kind == Kind::Number ? QStringLiteral("REAL") : QStringLiteral("TEXT");
}

QString createStatement(const Table &table)
{
    QStringList columns;
    for (const Column &column : table.columns)
        columns << QStringLiteral("\"%1\" %2").arg(column.name, storedType(column.kind));
    return QStringLiteral("create table \"%1\" (%2)").arg(table.name, columns.join(QStringLiteral(", ")));
}

// Indexes for the look-ups the screens make. None is unique: each screen's own check is the one place
// its rule lives, so no write fails on a key the operator was not told about.
const char *const indexes[] = {
    "create index xj_xuehao on xj (学号)",
    "create index xj_banji on xj (班级)",
    "create index class_banji on class (班级)",
    "create index class_nianji on class (年级, 班级)",
    "create index class_plan on class (年级, 专业, 年制)",
    "create index xuefei_setting on xuefei (年级, 专业, 年制, 学期)",
    "create index jf_xuehao on jf (学号, 学期)",
    "create index cj_xuehao on cj (学号, 学期, 类型)",
    "create index classkecheng_plan on classkecheng (年级, 专业, 年制, 学期)",
    "create index allkecheng_name on allkecheng (课程名称)",
    "create index kaoshileixing_name on kaoshileixing (类型)",
    "create index use_username on use (username collate nocase)",
};

bool createTables(db::Database &database)
{
    for (const Table &table : tables())
        if (!database.execute(db::Query(createStatement(table))))
            return false;
    for (const char *statement : indexes)
        if (!database.execute(db::Query(statement)))
            return false;
    return true;
}

// The receipts printed for payments: one number per payment (a student's semester), the first
// printing's date. A table of our own beside the nine, which stay as they are: a file with it is
// still read by every screen, and one without it (an older backup) gets it by this step.
bool createReceipts(db::Database &database)
{
    return database.execute(
               db::Query("create table shouju (收据号 INTEGER, 学号 TEXT, 学期 TEXT, 日期 TEXT)")) &&
           database.execute(db::Query("create index shouju_payment on shouju (学号, 学期)"));
}

using Step = std::function<bool(db::Database &)>;

// Step i brings the schema from version i to version i + 1.
const std::vector<Step> &steps()
{
    static const std::vector<Step> all = {createTables, createReceipts};
    return all;
}

int storedVersion(db::Database &database)
{
    auto version = database.open(db::Query("PRAGMA user_version"));
    return version && !version->eof() ? version->value(0).toInt() : 0;
}

} // namespace

QStringList Table::columnNames() const
{
    QStringList names;
    for (const Column &column : columns)
        names << column.name;
    return names;
}

const std::vector<Table> &tables()
{
    static const std::vector<Table> all = {
        {table::xj,
         {text("学号"), text("姓名"), text("性别"), text("班级"), date("出生年月"), text("家庭住址"),
          text("邮政编码"), text("联系电话"), date("入学时间"), text("备注")}},
        {table::classes,
         {text("年级"), text("班级"), text("教室"), text("年制"), text("专业"), text("班主任"),
          text("备注")}},
        {table::xuefei, {text("年级"), text("专业"), text("年制"), text("学期"), number("学费")}},
        {table::jf,
         {text("学号"), text("学期"), number("交费"), number("欠费"), date("日期"), text("操作员")}},
        {table::cj, {text("学号"), text("学期"), text("类型"), text("课程名称"), number("分数")}},
        {table::allkecheng, {text("课程名称"), text("教材")}},
        {table::classkecheng, {text("年级"), text("专业"), text("年制"), text("学期"), text("课程名称")}},
        {table::kaoshileixing, {text("类型")}},
        {table::users,
         {text("username"), text("password"), flag("admin"), flag("readonly"), flag("qx1"), flag("qx2"),
          flag("qx3"), flag("qx4")}},
    };
    return all;
}

const Table &find(const QString &name)
{
    for (const Table &table : tables())
        if (table.name == name)
            return table;
    static const Table none;
    return none;
}

int currentVersion()
{
    return int(steps().size());
}

bool upgrade(db::Database &database)
{
    for (int version = storedVersion(database); version < currentVersion(); ++version) {
        db::Transaction transaction(database);
        if (!steps()[size_t(version)](database) ||
            !database.execute(db::Query(QStringLiteral("PRAGMA user_version = %1").arg(version + 1))) ||
            !transaction.commit())
            return false;
    }
    return true;
}

CreateResult createDatabase(const QString &path)
{
    // O_EXCL: an existing file, even one appearing between a check and the creation, is left alone.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return errno == EEXIST ? CreateResult::AlreadyExists : CreateResult::Failed;
    ::close(fd);
    return createTables(path) ? CreateResult::Created : CreateResult::Failed;
}

bool createTables(const QString &path)
{
    db::Database &database = db::Database::shared();
    database.setFile(path);
    // Whatever stops the tables from being made, the half-made file goes again.
    try {
        if (upgrade(database))
            return true;
    } catch (...) {
        removeDatabase(path);
        throw;
    }
    removeDatabase(path);
    return false;
}

void removeDatabase(const QString &path)
{
    db::Database::shared().close();
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace schema
