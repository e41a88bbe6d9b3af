/*
 * Writes text in the local 8-bit encoding, adding a newline where it lacks one.
 */
#include "tools/console.h"

#include <cstdio>

namespace {

void print(const QString &text, std::FILE *stream)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
    // Flushing each time keeps the two streams in the order of the calls.
    std::fflush(stream);
}

} // namespace

void printOut(const QString &text)
{
    print(text, stdout);
}

void printError(const QString &text)
{
    print(text, stderr);
}
