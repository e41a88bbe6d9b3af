// The key filters: a text box's accepted characters × a key → refused exactly when the key types a
// character outside them.
#include "fuzz/fuzzinput.h"
#include "platform/ui/keys.h"

#include <QKeyEvent>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    int key = 0;
    std::memcpy(&key, data, sizeof key);
    const auto modifiers = Qt::KeyboardModifiers(data[4] & 0x7e);
    const size_t split = 6 + (data[5] % 8) * 2;
    if (split > size)
        return 0;
    const QString typed = fuzzText(data + 6, split - 6);
    const QString accepted = fuzzText(data + split, size - split);
    const QKeyEvent event(QEvent::KeyPress, key, modifiers, typed);
    const bool outside = ui::typesCharacterOutside(event, accepted);
    // A key that types nothing is never refused.
    FUZZ_CHECK(!(outside && typed.isEmpty()));
    // A key that types only accepted characters is never refused.
    bool allAccepted = !typed.isEmpty();
    for (QChar c : typed)
        allAccepted = allAccepted && accepted.contains(c);
    FUZZ_CHECK(!(outside && allAccepted));
    return 0;
}
