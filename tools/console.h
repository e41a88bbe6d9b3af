#pragma once

#include <QString>

// Output of the tool: results on standard output, refusals and warnings on standard error.
void printOut(const QString &text);
void printError(const QString &text);
