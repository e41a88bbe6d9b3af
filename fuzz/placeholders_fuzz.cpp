// The server's placeholder numbering: a statement built of parts whose kind is known (plain text,
// a "?", a string, an escape string, a dollar-quoted string, a quoted name, a comment) is numbered
// exactly at its bare "?"s, and nothing else of it changes; any text at all is numbered without a
// fault, with as many numbers as it has "?"s at most.
#include "fuzz/fuzzinput.h"
#include "platform/db/placeholders.h"

namespace {

// The fuzzer's bytes, taken one at a time.
struct Bytes
{
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool left() const { return at < size; }
    uint8_t next() { return left() ? data[at++] : 0; }
};

// A few characters that may not hold any of the given ones.
QString filler(Bytes &bytes, const QString &forbidden)
{
    static const QString alphabet = QStringLiteral("?'\"\\$*/-\n aE学t");
    QString text;
    for (int length = bytes.next() % 6; length > 0; --length) {
        const QChar c = alphabet[bytes.next() % alphabet.size()];
        if (!forbidden.contains(c))
            text += c;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        int count = -1;
        const QString any = fuzzText(data, size);
        const QString numbered = db::numberedPlaceholders(any, count);
        FUZZ_CHECK(count >= 0 && count <= any.count(QLatin1Char('?')));
        // Each number is longer than the "?" it replaces, and nothing else is dropped.
        FUZZ_CHECK(numbered.size() >= any.size() + count);
    }
    Bytes bytes{data, size};
    QString statement;
    QString expected;
    int placeholders = 0;
    while (bytes.left()) {
        QString part;
        switch (bytes.next() % 9) {
        case 0:
            expected += QLatin1Char('$') + QString::number(++placeholders);
            statement += QLatin1Char('?');
            continue;
        case 1: // plain words, kept apart from what follows
            part = QStringLiteral(" x ");
            break;
        case 2:
            part = QLatin1Char('\'') + filler(bytes, QStringLiteral("'")) + QLatin1Char('\'');
            break;
        case 3:
            part = QLatin1Char('"') + filler(bytes, QStringLiteral("\"")) + QLatin1Char('"');
            break;
        case 4: {
            QString inside = filler(bytes, QStringLiteral("'\\")) + QStringLiteral("\\'") +
                             filler(bytes, QStringLiteral("'\\"));
            part = QStringLiteral(" E'") + inside + QLatin1Char('\'');
            break;
        }
        case 5:
            part = QStringLiteral(" $$") + filler(bytes, QStringLiteral("$")) + QStringLiteral("$$");
            break;
        case 6:
            part = QStringLiteral(" $q$") + filler(bytes, QStringLiteral("q")) + QStringLiteral("$q$");
            break;
        case 7:
            part = QStringLiteral("/*") + filler(bytes, QStringLiteral("*/")) + QStringLiteral("/*") +
                   filler(bytes, QStringLiteral("*/")) + QStringLiteral("*/") +
                   filler(bytes, QStringLiteral("*/")) + QStringLiteral("*/");
            break;
        default:
            part = QStringLiteral("--") + filler(bytes, QStringLiteral("\n")) + QLatin1Char('\n');
        }
        statement += part;
        expected += part;
    }
    int count = -1;
    FUZZ_CHECK(db::numberedPlaceholders(statement, count) == expected);
    FUZZ_CHECK(count == placeholders);
    return 0;
}
