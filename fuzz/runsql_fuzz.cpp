// runsql's first-word rule: decided by the first word alone, whatever follows it.
#include "core/module1.h"
#include "fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    const bool command = Module1::isCommand(text);
    const QString first = text.section(QLatin1Char(' '), 0, 0);
    FUZZ_CHECK(Module1::isCommand(first + QStringLiteral(" where 1")) == command);
    FUZZ_CHECK(Module1::isCommand(first.toLower()) == Module1::isCommand(first.toUpper()));
    return 0;
}
