#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Texts an operator could type or paste that a careless program would take for part of a
// statement, a pattern or the end of a string.
struct HostileText
{
    const char *name;
    QString text;

    friend void PrintTo(const HostileText &c, std::ostream *os) { *os << c.name; }

    // A server's text holds no NUL at all: there the engine refuses the value, which the server
    // connection's own test shows, instead of storing it as typed.
    bool storableOnServer() const { return !text.contains(QChar(0)); }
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
        // Pasted from a terminal or another program: a control character and an escape sequence.
        {"ControlCharacters",
         QStringLiteral("A") + QChar(1) + QStringLiteral("B") + QChar(0x1B) + QStringLiteral("[2J班")},
        {"Emoji", QStringLiteral("🎓班😀")},
        {"RightToLeftMarks", QStringLiteral("\u202Eب\u200F班\u200E")},
        {"FourThousandCharacters", QString(4000, QChar(0x73ED))},
        {"LeadingAndTrailingBlanks", QStringLiteral("  计算机1班  ")},
    };
    return texts;
}

// The ctest name of a case: the text's name.
inline std::string hostileTextName(const ::testing::TestParamInfo<HostileText> &named)
{
    return named.param.name;
}

// Stored beside a hostile text, these are what a statement that took it for part of itself would
// also reach: one character for "_", anything for "%", the word after a "!" taken for an escape, the
// text before a NUL where a C string ends, before a quote where pasted text ends, and the same name
// without its outer blanks (which the screens that trim are meant to meet). Short enough for every
// box.
inline const QStringList &hostileNeighbours()
{
    static const QStringList neighbours = {
        QStringLiteral("A"),  QStringLiteral("O"),    QStringLiteral("班"),        QStringLiteral("1班"),
        QStringLiteral("C:"), QStringLiteral("引号"), QStringLiteral("计算机1班"), QStringLiteral("X%Y_Z"),
    };
    return neighbours;
}
