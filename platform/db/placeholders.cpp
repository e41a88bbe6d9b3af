#include "platform/db/placeholders.h"

namespace db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Where the part that starts at i (a string, a quoted name or a comment) ends, one past its last
// character; i itself when no such part starts there. An unclosed part runs to the end of the text.
qsizetype endOfQuotedPart(const QString &text, qsizetype i)
{
    const qsizetype size = text.size();
    const auto at = [&](qsizetype k) { return k < size ? text[k] : QChar(); };
    const QChar c = text[i];
    const bool afterName = i > 0 && isNameChar(text[i - 1]);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // A doubled quote inside ends the part and opens the next one at once: the same outcome.
        const qsizetype end = text.indexOf(c, i + 1);
        return end < 0 ? size : end + 1;
    }
    if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !afterName && at(i + 1) == QLatin1Char('\'')) {
        // An escape string: a backslash takes the next character with it, quote included.
        for (qsizetype k = i + 2; k < size; ++k) {
            if (text[k] == QLatin1Char('\\'))
                ++k;
            else if (text[k] == QLatin1Char('\''))
                return k + 1;
        }
        return size;
    }
    if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? size : end;
    }
    if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
        // The server's block comments nest.
        int depth = 0;
        for (qsizetype k = i; k < size; ++k) {
            if (text[k] == QLatin1Char('/') && at(k + 1) == QLatin1Char('*')) {
                ++depth;
                ++k;
            } else if (text[k] == QLatin1Char('*') && at(k + 1) == QLatin1Char('/')) {
                ++k;
                if (--depth == 0)
                    return k + 1;
            }
        }
        return size;
    }
    if (c == QLatin1Char('$') && !afterName) {
        // A dollar-quoted string: $$…$$ or $tag$…$tag$, the tag a name that does not start with a digit.
        qsizetype k = i + 1;
        if (k < size && text[k].isDigit())
            return i;
        while (k < size && text[k] != QLatin1Char('$') && isNameChar(text[k]))
            ++k;
        if (at(k) != QLatin1Char('$'))
            return i;
        const QString tag = text.mid(i, k - i + 1);
        const qsizetype end = text.indexOf(tag, k + 1);
        return end < 0 ? size : end + tag.size();
    }
    return i;
}

} // namespace

QString numberedPlaceholders(const QString &text, int &count)
{
    QString out;
    out.reserve(text.size() + 8);
    count = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype end = endOfQuotedPart(text, i); end > i) {
            out += QStringView(text).mid(i, end - i);
            i = end;
        } else if (text[i] == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++count);
            ++i;
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace db
