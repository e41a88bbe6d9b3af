#pragma once

#include <QString>

#include <ostream>
#include <vector>

// Texts an operator could type or paste that a careless program would take for part of a
// statement, a pattern or the end of a string.
struct HostileText
{
    const char *name;
    QString text;

    friend void PrintTo(const HostileText &c, std::ostream *os) { *os << c.name; }
};

inline const std::vector<HostileText> &hostileTexts()
{
    static const std::vector<HostileText> texts = {
        {"SingleQuote", QStringLiteral("O'Brien班")},
        {"DoubleQuote", QStringLiteral("\"引号\"班")},
        {"Percent", QStringLiteral("%")},
        {"Underscore", QStringLiteral("_")},
        {"Bang", QStringLiteral("!班")},
        {"Backslash", QStringLiteral("C:\\班\\")},
        {"Comment", QStringLiteral("1班' --")},
        {"Semicolon", QStringLiteral("1班'; delete from class; --")},
        {"Nul", QStringLiteral("A") + QChar(0) + QStringLiteral("B")},
        {"Emoji", QStringLiteral("🎓班😀")},
        {"RightToLeftMarks", QStringLiteral("\u202Eب\u200F班\u200E")},
        {"FourThousandCharacters", QString(4000, QChar(0x73ED))},
        {"LeadingAndTrailingBlanks", QStringLiteral("  计算机1班  ")},
    };
    return texts;
}
