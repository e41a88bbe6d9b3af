#pragma once

#include "core/databasecheck.h"

class QApplication;

// What every start of the program does before its login window, shared by the program and the
// start-up benchmark: the fonts, the Chinese locale and translations, the check of xs.mdb, and, when
// the file can be used, the menu commands of every subsystem. The check's answer is returned; telling
// the operator is the caller's.
namespace program {

databasecheck::Result prepare(QApplication &application);

// The menu commands of every subsystem, as prepare() defines them.
void defineCommands();

} // namespace program
