#include "platform/db/placeholders.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

namespace {

struct Numbering
{
    const char *text;
    const char *numbered;
    int count;
};

void PrintTo(const Numbering &numbering, std::ostream *os)
{
    *os << numbering.text;
}

class PlaceholderNumbering : public ::testing::TestWithParam<Numbering>
{
};

// What the server is sent for a statement written with "?": only the placeholders outside strings,
// quoted names and comments are numbered.
TEST_P(PlaceholderNumbering, NumbersOnlyThePlaceholdersOutsideQuotedParts)
{
    int count = -1;
    EXPECT_EQ(db::numberedPlaceholders(QString::fromUtf8(GetParam().text), count),
              QString::fromUtf8(GetParam().numbered));
    EXPECT_EQ(count, GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, PlaceholderNumbering,
    ::testing::Values(Numbering{"select ? , ?", "select $1 , $2", 2},
                      Numbering{"where 学号 = ? and '?' = x", "where 学号 = $1 and '?' = x", 1},
                      Numbering{"select 'it''s ?', ?", "select 'it''s ?', $1", 1},
                      Numbering{"select \"a?\", ?", "select \"a?\", $1", 1},
                      Numbering{"select ? -- why?\n, ?", "select $1 -- why?\n, $2", 2},
                      Numbering{"select /* ? */ ?", "select /* ? */ $1", 1},
                      Numbering{"select /* a /* ? */ ? */ ?", "select /* a /* ? */ ? */ $1", 1},
                      Numbering{"select E'\\'?', ?", "select E'\\'?', $1", 1},
                      Numbering{"select e'\\\\', ?, '?'", "select e'\\\\', $1, '?'", 1},
                      // A name ending in "e" before a string is no escape string.
                      Numbering{"select name'\\', ?", "select name'\\', $1", 1},
                      Numbering{"select $$ ? $$, ?", "select $$ ? $$, $1", 1},
                      Numbering{"select $tag$ ? $$ ? $tag$, ?", "select $tag$ ? $$ ? $tag$, $1", 1},
                      // "$1" and a name holding "$" quote nothing.
                      Numbering{"select $1, a$b$, ?", "select $1, a$b$, $1", 1},
                      // An unclosed part runs to the end.
                      Numbering{"select ? /* ?", "select $1 /* ?", 1},
                      Numbering{"select ? $$ ?", "select $1 $$ ?", 1},
                      Numbering{"select ? E'\\", "select $1 E'\\", 1}));

} // namespace
