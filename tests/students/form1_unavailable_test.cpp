#include "tests/students/registration.h"

#include "core/module1.h"
#include "students/form1.h"
#include "tests/support/faultvfs.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// xs.mdb is taken away (a colleague moves it, the share drops) while the operator fills in a new
// student: clicking 确定 tells which file and why, once, keeps everything typed, and no new file
// takes the place of the missing one.
TEST_F(Registration, DatabaseGoneAtTheSaveIsToldOnceAndTheEntriesStay)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    form = openAdd();
    fillValid();
    ASSERT_TRUE(QFile::remove(file()));
    {
        ScriptedMessages messages;
        messages.expect(u8("无法使用数据库文件 %1：文件不存在。").arg(QDir::toNativeSeparators(file())),
                        msg::Icon::Warning, msg::Buttons::Ok, u8("警告"));
        op::click(form->Command1);
    }
    EXPECT_EQ(line(0)->text(), QStringLiteral("10001"));
    EXPECT_EQ(line(1)->text(), u8("李明"));
    EXPECT_EQ(line(2)->text(), QStringLiteral("2008-3-1"));
    EXPECT_EQ(line(6)->text(), QStringLiteral("9-1-24"));
    EXPECT_EQ(remark()->toPlainText(), u8("无"));
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral("-journal")));
}

// On a server: the server restarted while the operator filled in a new student. 确定 stores the
// student as on any day, with no message: the connection is opened again before the save.
TEST_F(Registration, ServerRestartedBeforeTheSaveStoresWithoutAWord)
{
    if (!runsOnServer())
        GTEST_SKIP() << "the server run only";
    form = openAdd();
    fillValid();
    dropServerConnection();
    {
        ScriptedMessages noMessage;
        op::click(form->Command1);
    }
    EXPECT_EQ(student("10001").size(), 1);
    EXPECT_TRUE(line(0)->text().isEmpty());
}

// The connection drops while the save runs: before its commit nothing of it is stored, and the
// message says so; in its commit nobody knows, and the message says where to look. Either way once,
// with everything typed kept.
struct DroppedSave
{
    const char *name;
    const char *trigger; // when the server ends the session
    const char *cause;
};

void PrintTo(const DroppedSave &dropped, std::ostream *os)
{
    *os << dropped.name;
}

class RegistrationDroppedSave : public Registration, public ::testing::WithParamInterface<DroppedSave>
{
};

TEST_P(RegistrationDroppedSave, IsToldOnceAndTheEntriesStay)
{
    if (!runsOnServer())
        GTEST_SKIP() << "the server run only";
    execute(db::Query(
        "create function end_session() returns trigger language plpgsql as "
        "'begin perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); return null; end'"));
    execute(db::Query(QStringLiteral("create constraint trigger dropped after insert on xj %1 for each row "
                                     "execute function end_session()")
                          .arg(QString::fromUtf8(GetParam().trigger))));
    form = openAdd();
    fillValid();
    {
        ScriptedMessages messages;
        messages.expect(
            u8("无法使用数据库服务器 %1：%2").arg(Module1::location().describe(), u8(GetParam().cause)),
            msg::Icon::Warning, msg::Buttons::Ok, u8("警告"));
        op::click(form->Command1);
    }
    EXPECT_EQ(line(0)->text(), QStringLiteral("10001"));
    EXPECT_EQ(line(1)->text(), u8("李明"));
    EXPECT_EQ(remark()->toPlainText(), u8("无"));
    execute(db::Query("drop trigger dropped on xj"));
    EXPECT_EQ(count(QStringLiteral("xj")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Server, RegistrationDroppedSave,
    ::testing::Values(DroppedSave{"BeforeTheCommit", "", "与服务器的连接已断开，刚才的操作没有完成。"},
                      DroppedSave{"InTheCommit", "deferrable initially deferred",
                                  "保存时与服务器的连接断开了，不知道刚才的保存是否已经存入数据库。"
                                  "请在相应的浏览窗口中查看这条记录，没有的话再保存一次。"}),
    [](const ::testing::TestParamInfo<DroppedSave> &named) { return std::string(named.param.name); });

} // namespace

namespace {

// The disk fills up, the drive fails or the file turns read-only at the very write of a new
// student: one message naming the file and the cause, everything typed still there, no row.
class RegistrationFault : public Registration, public ::testing::WithParamInterface<faultvfs::Fault>
{
};

TEST_P(RegistrationFault, IsToldOnceAndTheEntriesStay)
{
    if (runsOnServer())
        GTEST_SKIP() << "faults of the file system under the database file";
    form = openAdd();
    fillValid();
    {
        faultvfs::Installed vfs;
        vfs.failAt(1, GetParam());
        ScriptedMessages messages;
        messages.expect(u8("无法使用数据库文件 %1：").arg(QDir::toNativeSeparators(file())) +
                            faultvfs::causeText(GetParam()),
                        msg::Icon::Warning, msg::Buttons::Ok, u8("警告"));
        op::click(form->Command1);
        EXPECT_TRUE(vfs.failed());
    }
    EXPECT_EQ(line(0)->text(), QStringLiteral("10001"));
    EXPECT_EQ(line(1)->text(), u8("李明"));
    EXPECT_EQ(line(6)->text(), QStringLiteral("9-1-24"));
    EXPECT_EQ(remark()->toPlainText(), u8("无"));
    EXPECT_TRUE(student("10001").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults, RegistrationFault,
                         ::testing::Values(faultvfs::Fault::DiskFull, faultvfs::Fault::IoError,
                                           faultvfs::Fault::ReadOnly),
                         [](const ::testing::TestParamInfo<faultvfs::Fault> &named) {
                             return faultvfs::name(named.param);
                         });

} // namespace
