/*
 * Saves a new class while the file system under the database fails, once for each of three faults.
 * The window is opened and filled before the fault is installed, so the save is what runs into it.
 * Afterwards the operator must have had the one expected message, the entries must still stand in
 * the boxes and the class table must be empty.
 */
#include "classes/formclass1.h"
#include "tests/classes/classscreens.h"
#include "tests/support/faultvfs.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The disk fills up, the drive fails or the file turns read-only at the save of a new class: one
// message naming the file and the cause, the entries as typed, no class row.
class ClassSetupFault : public ClassScreens, public ::testing::WithParamInterface<faultvfs::Fault>
{
protected:
    // Meant for boxes 0 to 5; the cast gives null for a box that is not a line edit.
    QLineEdit *line(size_t box) const { return qobject_cast<QLineEdit *>(setup->Text1[box].widget()); }
    Formclass1 *setup = nullptr;
};

TEST_P(ClassSetupFault, IsToldOnceAndTheEntriesStay)
{
    if (runsOnServer())
        GTEST_SKIP() << "faults of the file system under the database file";
    setup = openSetup();
    ASSERT_NE(setup, nullptr);
    const QStringList typed = {QStringLiteral("2023级"), QStringLiteral("计算机1班"),
                               QStringLiteral("301"),    QStringLiteral("3"),
                               QStringLiteral("计算机"), QStringLiteral("王老师")};
    for (size_t i = 0; i < 6; ++i)
        op::retype(line(i), typed[int(i)]);
    {
        // Fault and script end with this block, before count() has to read the database again.
        faultvfs::Installed vfs;
        vfs.failAt(1, GetParam());
        ScriptedMessages messages;
        messages.expect(QStringLiteral("无法使用数据库文件 %1：").arg(QDir::toNativeSeparators(file())) +
                            faultvfs::causeText(GetParam()),
                        msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
        op::click(setup->Command1);
        // Makes sure that the fault really struck during the save.
        EXPECT_TRUE(vfs.failed());
    }
    QStringList shown;
    for (size_t i = 0; i < 6; ++i)
        shown << line(i)->text();
    EXPECT_EQ(shown, typed);
    EXPECT_EQ(count(QStringLiteral("class")), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, ClassSetupFault,
                         ::testing::Values(faultvfs::Fault::DiskFull, faultvfs::Fault::IoError,
                                           faultvfs::Fault::ReadOnly),
                         [](const ::testing::TestParamInfo<faultvfs::Fault> &named) {
                             return faultvfs::name(named.param);
                         });

} // namespace
