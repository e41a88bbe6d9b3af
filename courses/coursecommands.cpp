/*
 * Ties two menu command names to callbacks, each of which opens one of the course screens through
 * the screen registry.
 */
#include "courses/coursecommands.h"

#include "courses/frmclasskecheng1.h"
#include "courses/frmjiben.h"
#include "shell/menucommands.h"

namespace courses {

void defineCommands()
{
    menucommands::define(QStringLiteral("jibenkecheng"), [] { ui::ScreenRegistry::open<frmjiben>(); });
    menucommands::define(QStringLiteral("classkecheng"),
                         [] { ui::ScreenRegistry::open<Frmclasskecheng1>(); });
}

} // namespace courses
