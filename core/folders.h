#pragma once

#include <QString>

// Where the program keeps its files, in one of two layouts fixed when it is built (QUORVANE_LAYOUT):
//   beside:    quorvane.ini and xs.mdb in the program's own folder, as a development build or
//              ./run.sh keeps them;
//   installed: quorvane.ini in $XDG_CONFIG_HOME/quorvane (~/.config/quorvane) and xs.mdb in
//              $XDG_DATA_HOME/quorvane (~/.local/share/quorvane), since /usr/bin is no place for a
//              school's records.
// In either layout quorvane.ini may name another folder for xs.mdb ([database] dir=).
namespace folders {

// The folder quorvane.ini is read from.
QString settings();
// The folder of xs.mdb when quorvane.ini names none.
QString data();
// Whether this build keeps its files in the user's folders rather than beside the program.
bool installed();

} // namespace folders
