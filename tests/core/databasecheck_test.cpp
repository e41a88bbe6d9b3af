#include "core/databasecheck.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QFile>

namespace {

class DatabaseCheckTest : public TestDatabase
{
protected:
    void replaceFile(const QByteArray &content)
    {
        db::Database::shared().close();
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
};

TEST_F(DatabaseCheckTest, FreshDatabaseIsUsable)
{
    const auto result = databasecheck::check();
    EXPECT_TRUE(result.usable);
    EXPECT_TRUE(result.reason.isEmpty());
}

TEST_F(DatabaseCheckTest, MissingFileIsNamedAndNotCreated)
{
    db::Database::shared().close();
    ASSERT_TRUE(QFile::remove(file()));
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    EXPECT_EQ(result.reason,
              QStringLiteral("无法使用数据库文件 %1：文件不存在。").arg(QDir::toNativeSeparators(file())));
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(DatabaseCheckTest, DamagedFileIsNamedAndLeftAsItIs)
{
    const QByteArray garbage = QByteArray("SQLite format 3") + QByteArray(2000, '\x7f');
    replaceFile(garbage);
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    EXPECT_EQ(result.reason, QStringLiteral("无法使用数据库文件 %1：文件不是数据库，或已损坏。")
                                 .arg(QDir::toNativeSeparators(file())));
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
}

TEST_F(DatabaseCheckTest, MissingOrChangedTableIsNamed)
{
    db::Database &database = db::Database::shared();
    database.setFile(file());
    ASSERT_TRUE(database.execute(db::Query("drop table cj")));
    ASSERT_TRUE(database.execute(db::Query("create table cj (学号 TEXT, 分数 REAL)")));
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("缺少数据表 cj"))) << result.reason.toStdString();
}

TEST_F(DatabaseCheckTest, FolderUnderTheNameIsNamedAsAFolder)
{
    db::Database::shared().close();
    ASSERT_TRUE(QFile::remove(file()));
    ASSERT_TRUE(QDir().mkdir(file()));
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    EXPECT_EQ(result.reason,
              QStringLiteral("无法使用数据库文件 %1：这个名字下是一个文件夹或设备，不是数据库文件。")
                  .arg(QDir::toNativeSeparators(file())));
}

} // namespace
