#include "tests/support/testdatabase.h"

#include <QFile>

#include <sqlite3.h>

namespace {

const db::Query classesInPinyinOrder("select 班级 from class group by 班级 order by 班级 collate pinyin");

class PinyinOrder : public TestDatabase
{
protected:
    void addClasses(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            execute(db::Query(QStringLiteral("insert into class (年级, 班级) values ('2024', ?)"),
                              {QString::fromUtf8(name)}));
    }
};

// As a zh-CN desktop lists them: digits, then Chinese by pinyin, then Latin; numbers inside a name
// by their value. The same on the file and on a server.
TEST_F(PinyinOrder, ChineseTextSortsByPinyinAndNumbersInsideByValue)
{
    addClasses(
        {"汽修1班", "计算机10班", "Web前端1班", "电子商务1班", "计算机2班", "数控3班", "会计1班", "2班"});
    EXPECT_EQ(rows(classesInPinyinOrder), rowsOf({{"2班"},
                                                  {"电子商务1班"},
                                                  {"会计1班"},
                                                  {"计算机2班"},
                                                  {"计算机10班"},
                                                  {"汽修1班"},
                                                  {"数控3班"},
                                                  {"Web前端1班"}}));
    EXPECT_EQ(
        rows(db::Query("select 班级 from class where 班级 like '计算机%' order by 班级 collate pinyin desc")),
        rowsOf({{"计算机10班"}, {"计算机2班"}}));
}

// A zero-width space is nothing to the pinyin order; the two names are still two classes, in code
// point order, so that every sort has one answer.
TEST_F(PinyinOrder, TextsEqualToTheOrderStayApartInCodePointOrder)
{
    addClasses({"会计\u200b1班", "会计1班"});
    EXPECT_EQ(rows(classesInPinyinOrder), rowsOf({{"会计1班"}, {"会计\u200b1班"}}));
}

// More names than the order keeps keys for at once: still each in its place (numbers by value).
TEST_F(PinyinOrder, ManyDifferentNamesSortAsFew)
{
    execute(db::Query("with recursive n(i) as (select 5000 union all select i - 1 from n where i > 1) "
                      "insert into class (年级, 班级) select '2024', '班' || i from n"));
    const Rows sorted = rows(classesInPinyinOrder);
    Rows expected;
    for (int i = 1; i <= 5000; ++i)
        expected << QStringList{QStringLiteral("班%1").arg(i)};
    EXPECT_EQ(sorted, expected);
}

// The order lives on the connection: nothing in the file needs it, so any SQLite tool reads the file.
TEST_F(PinyinOrder, FileNeedsNoCollationOfOurs)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    addClasses({"会计1班"});
    sqlite3 *tool = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file()).constData(), &tool, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt *check = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(tool,
                           "select (select count(*) from sqlite_master where sql like '%pinyin%'), "
                           "(select 班级 from class), (select integrity_check from pragma_integrity_check)",
                           -1, &check, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(check, 0), 0);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(check, 1)), "会计1班");
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(check, 2)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(tool);
}

} // namespace
