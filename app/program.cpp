#include "app/program.h"

#include "classes/classcommands.h"
#include "core/schema.h"
#include "courses/coursecommands.h"
#include "payments/paymentcommands.h"
#include "platform/db/database.h"
#include "platform/db/databaseunavailable.h"
#include "platform/ui/look.h"
#include "scores/scorecommands.h"
#include "shell/databasebackup.h"
#include "shell/databaserestore.h"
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
    // A file made by an earlier version gets the tables added since; the nine stay as they are. A
    // file that cannot take the step now (read-only, locked) is still worked with: the first write
    // tells why, and receipts are refused until the step is made.
    try {
        schema::upgrade(db::Database::shared());
    } catch (const db::DatabaseUnavailable &) {
    }
    gridexport::defineCommands();
    databasebackup::defineCommands();
    databaserestore::defineCommands();
    users::defineCommands();
    classes::defineCommands();
    students::defineCommands();
    tuition::defineCommands();
    payments::defineCommands();
    courses::defineCommands();
    scores::defineCommands();
    return database;
}

} // namespace program
