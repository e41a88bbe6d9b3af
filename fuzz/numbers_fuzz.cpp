// val(), the strict amount parser and the money and number forms.
#include "fuzz/fuzzinput.h"
#include "platform/numbers.h"

#include <QRegularExpression>

#include <cmath>

// Puts the same input through the number functions twice over: as text for the parsers, then its
// first bytes as a double and a float for the writers. Leading numbers may be infinite but not
// NaN, while a parsed amount must be finite and not negative.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    const double leading = numbers::val(text);
    FUZZ_CHECK(!std::isnan(leading));
    const auto amount = numbers::parseAmount(text);
    if (amount) {
        FUZZ_CHECK(std::isfinite(*amount) && *amount >= 0);
        // What parses as an amount starts with that number.
        FUZZ_CHECK(leading == *amount);
    }
    if (size >= sizeof(double)) {
        double number = 0;
        std::memcpy(&number, data, sizeof number);
        if (std::isfinite(number) && std::fabs(number) < 1e15) {
            static const QRegularExpression moneyForm(QStringLiteral("^-?[0-9]+\\.[0-9][0-9]$"));
            FUZZ_CHECK(moneyForm.match(numbers::money(number)).hasMatch());
            const QString written = numbers::text(number);
            const double back = numbers::val(written);
            // The round trip may lose about the fourteenth digit: 1000 may come back 1e-11 off.
            // Texts with an exponent are exempt.
            FUZZ_CHECK(std::fabs(back - number) <= std::fabs(number) * 1e-14 + 1e-300 ||
                       written.contains(QLatin1Char('e')));
        }
        float single = 0;
        std::memcpy(&single, data, sizeof single);
        if (std::isfinite(single))
            FUZZ_CHECK(!numbers::singleText(single).isEmpty());
    }
    return 0;
}
