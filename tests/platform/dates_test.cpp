#include "platform/clock.h"
#include "platform/dates.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Dates in failure messages and test names as the ISO text they are stored as.
void PrintTo(const QDate &date, std::ostream *out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}

namespace {

const std::string notADate = "not a date";

std::string isoText(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate).toStdString() : notADate;
}

std::string isoText(const std::optional<QDate> &date)
{
    return date ? isoText(*date) : notADate;
}

// Sets the default locale for one test and puts the previous one back.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(previous); }
    DefaultLocale(const DefaultLocale &) = delete;
    DefaultLocale &operator=(const DefaultLocale &) = delete;

private:
    QLocale previous;
};

const QLocale chinese(QLocale::Chinese, QLocale::China);

struct TextCase
{
    const char *text;
    std::string expected;

    friend void PrintTo(const TextCase &c, std::ostream *out) { *out << '"' << c.text << '"'; }
};

class FromText : public testing::TestWithParam<TextCase>
{
};

TEST_P(FromText, ReadsTheAcceptedFormsAndChecksTheCalendar)
{
    const DefaultLocale locale(chinese);
    const TextCase &c = GetParam();
    EXPECT_EQ(isoText(dates::fromText(QString::fromUtf8(c.text))), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, FromText,
    testing::Values(
        TextCase{"3-1-07", "2007-03-01"}, TextCase{"3/1/07", "2007-03-01"},
        TextCase{"03-01-2007", "2007-03-01"}, TextCase{"3/1/2007", "2007-03-01"},
        TextCase{"2007-3-1", "2007-03-01"}, TextCase{"2007/03/01", "2007-03-01"},
        TextCase{" \t2007/3/1\u3000 ", "2007-03-01"},
        // Years from 1900 to 2099 only, in every form: a minus sign or a fifth digit is a slip.
        TextCase{"1/1/1900", "1900-01-01"}, TextCase{"12/31/2099", "2099-12-31"},
        TextCase{"2099/12/31", "2099-12-31"}, TextCase{"12/31/1899", notADate},
        TextCase{"1-1-2100", notADate}, TextCase{"1899/12/31", notADate}, TextCase{"2100-1-1", notADate},
        TextCase{"-2024/1/1", notADate}, TextCase{"-2024-1-1", notADate}, TextCase{"1/1/-2024", notADate},
        TextCase{"+2024/1/1", notADate}, TextCase{"0/1/1", notADate}, TextCase{"20240/1/1", notADate},
        // The century of a two-digit year, at both edges of each side.
        TextCase{"1-1-00", "2000-01-01"}, TextCase{"12-31-29", "2029-12-31"},
        TextCase{"1-1-30", "1930-01-01"}, TextCase{"12-31-99", "1999-12-31"},
        // 1900 was no leap year, 2000 was: the century must be settled before the calendar check.
        TextCase{"2-29-00", "2000-02-29"}, TextCase{"2-29-2024", "2024-02-29"},
        TextCase{"2-29-2023", notADate}, TextCase{"13-45-07", notADate}, TextCase{"2-30-07", notADate},
        TextCase{"0-1-07", notADate}, TextCase{"4-31-2007", notADate}, TextCase{"", notADate},
        TextCase{"   ", notADate}, TextCase{"abc", notADate}, TextCase{"3-1/07", notADate},
        TextCase{"3-1-007", notADate}, TextCase{"2007-3-1x", notADate}, TextCase{"3.1.07", notADate}));

class ShortFormRoundTrip : public testing::TestWithParam<QDate>
{
};

TEST_P(ShortFormRoundTrip, ReadsBackTheSameDate)
{
    const DefaultLocale locale(chinese);
    const QDate date = GetParam();
    EXPECT_EQ(isoText(dates::fromText(dates::shortText(date))), isoText(date));
}

INSTANTIATE_TEST_SUITE_P(Dates, ShortFormRoundTrip,
                         testing::Values(QDate(2007, 3, 1), QDate(1999, 12, 31), QDate(2024, 2, 29),
                                         QDate(2000, 1, 1), QDate(1930, 10, 5)));

TEST(ShortText, IsTheLocaleShortFormAndEmptyForNoDate)
{
    const DefaultLocale locale(chinese);
    EXPECT_EQ(dates::shortText(QDate(2007, 3, 1)).toStdString(), "2007/3/1");
    EXPECT_TRUE(dates::shortText(QDate()).isEmpty());
}

// The short form is written without the locale for most locales: it must still be the locale's text,
// whatever the locale, for single- and double-digit days and months and both centuries.
TEST(ShortText, IsWhatEveryLocaleWritesItself)
{
    const QDate days[] = {QDate(2007, 3, 1),  QDate(1999, 12, 31), QDate(2024, 2, 29),
                          QDate(2000, 10, 5), QDate(1930, 1, 10),  QDate(2099, 11, 9)};
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (const QLocale &each : locales) {
        const DefaultLocale locale(each);
        for (const QDate &day : days)
            ASSERT_EQ(dates::shortText(day).toStdString(),
                      each.toString(day, QLocale::ShortFormat).toStdString())
                << each.name().toStdString() << " " << each.dateFormat(QLocale::ShortFormat).toStdString();
    }
}

// A locale whose short form the numeric forms do not cover, with a two-digit year that Qt alone would
// put in the 1900s.
TEST(FromTextLocaleForm, FollowsTheSameCenturyRule)
{
    const DefaultLocale locale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(isoText(dates::fromText(QStringLiteral("01.03.07"))), "2007-03-01");
    EXPECT_EQ(isoText(dates::fromText(QStringLiteral("01.03.35"))), "1935-03-01");
    EXPECT_EQ(isoText(dates::fromText(dates::shortText(QDate(2029, 12, 31)))), "2029-12-31");
}

struct StoredCase
{
    QVariant stored;
    std::string expected;
    const char *shortText;

    friend void PrintTo(const StoredCase &c, std::ostream *out)
    {
        *out << c.stored.typeName() << " " << c.stored.toString().toStdString() << " expecting "
             << c.expected;
    }
};

class FromStored : public testing::TestWithParam<StoredCase>
{
};

TEST_P(FromStored, ReadsIsoTextBoundDatesAndTypedForms)
{
    const DefaultLocale locale(chinese);
    const StoredCase &c = GetParam();
    EXPECT_EQ(isoText(dates::fromStored(c.stored)), c.expected);
    EXPECT_EQ(dates::storedAsShortText(c.stored).toStdString(), c.shortText);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, FromStored,
    testing::Values(StoredCase{QStringLiteral("2007-03-01"), "2007-03-01", "2007/3/1"},
                    StoredCase{QDate(2024, 2, 29), "2024-02-29", "2024/2/29"},
                    StoredCase{QDateTime(QDate(1999, 12, 31), QTime(23, 59)), "1999-12-31", "1999/12/31"},
                    StoredCase{QStringLiteral("3/1/07"), "2007-03-01", "2007/3/1"},
                    StoredCase{QVariant(), notADate, ""}, StoredCase{QString(), notADate, ""},
                    StoredCase{QStringLiteral("2007-02-30"), notADate, ""},
                    StoredCase{QStringLiteral("abc"), notADate, ""}));

class ClockTest : public testing::Test
{
protected:
    void TearDown() override { Clock::reset(); }

    const QDateTime moment{QDate(2007, 3, 1), QTime(8, 30)};
};

TEST_F(ClockTest, AFixedMomentIsNowAndItsDateIsToday)
{
    Clock::setFixed(moment);
    EXPECT_EQ(Clock::now(), moment);
    EXPECT_EQ(isoText(Clock::today()), "2007-03-01");
}

// The system clock is well past 2007, so leaving the fixed moment shows in the date.
TEST_F(ClockTest, ResetGoesBackToTheSystemClock)
{
    Clock::setFixed(moment);
    Clock::reset();
    EXPECT_GT(Clock::today(), moment.date());
}

TEST_F(ClockTest, AnInvalidMomentFixesNothing)
{
    Clock::setFixed(moment);
    Clock::setFixed(QDateTime());
    EXPECT_GT(Clock::today(), moment.date());
}

} // namespace
