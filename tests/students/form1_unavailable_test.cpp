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

// On a server: the connection drops (the server restarts, the network goes) while the operator fills
// in a new student. 确定 tells which server and why, once, keeps everything typed and stores nothing.
TEST_F(Registration, ServerConnectionDroppedAtTheSaveIsToldOnceAndTheEntriesStay)
{
    if (!runsOnServer())
        GTEST_SKIP() << "the server run only";
    form = openAdd();
    fillValid();
    dropServerConnection();
    {
        ScriptedMessages messages;
        messages.expect(u8("无法使用数据库服务器 %1：与服务器的连接已断开，刚才的操作没有完成。")
                            .arg(Module1::location().describe()),
                        msg::Icon::Warning, msg::Buttons::Ok, u8("警告"));
        op::click(form->Command1);
    }
    EXPECT_EQ(line(0)->text(), QStringLiteral("10001"));
    EXPECT_EQ(line(1)->text(), u8("李明"));
    EXPECT_EQ(remark()->toPlainText(), u8("无"));
    EXPECT_EQ(count(QStringLiteral("xj")), 0);
}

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
