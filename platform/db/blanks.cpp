#include "platform/db/blanks.h"

namespace db {

namespace {

// Every character QChar counts as a blank; none of them is a quote, so they stand in a literal as
// they are. The supplementary planes hold no blank.
QString blanks()
{
    QString all;
    for (char16_t c = 1; c != 0; ++c)
        if (QChar(c).isSpace())
            all += QChar(c);
    return all;
}

} // namespace

QString trimmed(const QString &column)
{
    static const QString literal = QLatin1Char('\'') + blanks() + QLatin1Char('\'');
    return QStringLiteral("trim(") + column + QStringLiteral(", ") + literal + QLatin1Char(')');
}

} // namespace db
