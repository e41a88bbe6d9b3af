// Text → date: any text gives no date or a valid one, the same one each time.
#include "fuzz/fuzzinput.h"
#include "platform/dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    const auto date = dates::fromText(text);
    FUZZ_CHECK(!date || date->isValid());
    FUZZ_CHECK(dates::fromText(text) == date);
    return 0;
}
