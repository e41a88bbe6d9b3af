#include "app/program.h"

#include "classes/classcommands.h"
#include "core/school.h"
#include "courses/coursecommands.h"
#include "fees/feecommands.h"
#include "journalview/journalcommands.h"
#include "payments/paymentcommands.h"
#include "platform/ui/look.h"
#include "scores/scorecommands.h"
#include "shell/databasebackup.h"
#include "shell/databaserestore.h"
#include "shell/frmxuexiao.h"
#include "shell/gridexport.h"
#include "students/studentcommands.h"
#include "tuition/tuitioncommands.h"
#include "users/frmuser1.h"

#include <QApplication>

namespace program {

databasecheck::Result prepare(QApplication &application)
{
    ui::installFonts();
    ui::useChineseLocale();
    ui::installChineseTranslations(application);
    // A missing or unusable xs.mdb is reported before anyone logs in, and nothing is created.
    const databasecheck::Result database = databasecheck::check();
    if (!database.usable)
        return database;
    // A database made by an earlier version gets what was added since; the nine tables stay as
    // they are.
    if (const databasecheck::Result upgraded = databasecheck::upgrade(); !upgraded.usable)
        return upgraded;
    school::seed();
    databaserestore::removeLeftCopies();
    defineCommands();
    return database;
}

void defineCommands()
{
    gridexport::defineCommands();
    databasebackup::defineCommands();
    databaserestore::defineCommands();
    schoolinfo::defineCommands();
    journalview::defineCommands();
    users::defineCommands();
    classes::defineCommands();
    students::defineCommands();
    tuition::defineCommands();
    payments::defineCommands();
    fees::defineCommands();
    courses::defineCommands();
    scores::defineCommands();
}

} // namespace program
