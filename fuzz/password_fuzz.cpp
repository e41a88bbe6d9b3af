// The stored password form's parser: any stored text is matched or not, never more; a protected value
// made of the entered text always matches it.
#include "core/password.h"
#include "fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool fast = (password::setIterations(1), true);
    (void)fast;
    const size_t split = size ? (data[0] % 32) * 2 : 0;
    if (split + 1 > size)
        return 0;
    const QString entered = fuzzText(data + 1, split);
    const QString stored = fuzzText(data + 1 + split, size - 1 - split);
    const bool matched = password::matches(entered, stored);
    if (!password::isProtected(stored))
        FUZZ_CHECK(matched == (stored == entered));
    FUZZ_CHECK(password::matches(entered, password::protect(entered)));
    return 0;
}
