/*
 * Pins down how the numbers functions turn doubles, singles and whole fen into text, and text back
 * into amounts. Most checks are value-parameterised: a small case struct holds input and expected
 * result, an empty fixture class carries it, and the test body runs once for each case in the
 * instantiation below it. Expected results are mostly written out as literals; the sweep over
 * thousandths works them out in integers instead, so no floating-point rounding enters its
 * answers. Some printers and test names are themselves built with numbers functions, so a change
 * to those functions can also rename or relabel tests of another suite.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Expected is 0 both for text that reads as zero and for text with no number at its start, so
// these cases cannot tell the two apart.
struct ValCase
{
    const char *text;
    double expected;

    // gtest finds this friend through the argument's type and uses it in failure messages; without
    // it the struct would be shown as raw bytes.
    friend void PrintTo(const ValCase &c, std::ostream *out) { *out << '"' << c.text << '"'; }
};

class Val : public testing::TestWithParam<ValCase>
{
};

TEST_P(Val, ReadsTheNumberAtTheStart)
{
    const ValCase &c = GetParam();
    // Allows a difference of a few units in the last place, unlike EXPECT_EQ on doubles.
    EXPECT_DOUBLE_EQ(numbers::val(QString::fromUtf8(c.text)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Numbers, Val,
                         testing::Values(ValCase{"12.5abc", 12.5}, ValCase{"", 0}, ValCase{"  -3", -3},
                                         ValCase{".5", 0.5}, ValCase{"abc", 0}, ValCase{"-.5", -0.5},
                                         ValCase{"+4", 4}, ValCase{"7.", 7}, ValCase{"1.2.3", 1.2},
                                         ValCase{"12abc34", 12}, ValCase{"\t\u30008", 8}, ValCase{"- 3", 0},
                                         ValCase{"-", 0}, ValCase{".", 0}, ValCase{"x12", 0},
                                         ValCase{"0012.50", 12.5}));

// Shared by the Money and Text suites, which expect different text for the same number: 2500 is
// "2500.00" in one and "2500" in the other.
struct DoubleCase
{
    double number;
    const char *expected;

    // Seventeen digits are enough to tell any two doubles apart, so a failure shows 2.005 as the
    // 2.0049999999999999 that is really stored.
    friend void PrintTo(const DoubleCase &c, std::ostream *out)
    {
        *out << std::setprecision(17) << c.number << " as " << c.expected;
    }
};

class Money : public testing::TestWithParam<DoubleCase>
{
};

TEST_P(Money, HasTwoDecimalsRoundedHalfAwayFromZero)
{
    const DoubleCase &c = GetParam();
    // Compares the exact text, so a lost trailing zero or a minus sign on a rounded-off zero
    // fails: -0.004 has to give "0.00", not "-0.00".
    EXPECT_EQ(numbers::money(c.number).toStdString(), c.expected);
}

// 2.005 and 1.005 are stored just below the half, so rounding the binary value would go down.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Money,
    testing::Values(DoubleCase{2.005, "2.01"}, DoubleCase{-2.005, "-2.01"}, DoubleCase{1.005, "1.01"},
                    DoubleCase{-100, "-100.00"}, DoubleCase{0, "0.00"}, DoubleCase{-0.0, "0.00"},
                    DoubleCase{-0.004, "0.00"}, DoubleCase{0.005, "0.01"}, DoubleCase{0.0005, "0.00"},
                    DoubleCase{1.234, "1.23"}, DoubleCase{9.995, "10.00"}, DoubleCase{-999.999, "-1000.00"},
                    DoubleCase{0.1 + 0.2, "0.30"}, DoubleCase{2500, "2500.00"},
                    DoubleCase{1234567.891, "1234567.89"}, DoubleCase{1e15, "1000000000000000.00"}));

// Every thousandth of a yuan around zero, around the largest amount and on both sides of a billion
// yuan, half fen included: its fen and figures are those of its decimal value rounded half away from
// zero, however close below or above the half the stored double lies.
TEST(MoneyOfEveryThousandth, IsItsDecimalValueRounded)
{
    // In thousandths of a yuan, so each of the three windows is 40 yuan wide and reaches 20 yuan
    // to either side of its centre.
    constexpr qint64 count = 40000;
    for (const qint64 first :
         {-count / 2, qint64(99999999990) - count / 2, qint64(1000000000000) - count / 2}) {
        for (qint64 thousandths = first; thousandths < first + count; ++thousandths) {
            // Both operands are whole numbers a double holds exactly, so the division gives the
            // double nearest to the decimal value, the same one a literal would give.
            const double yuan = double(thousandths) / 1000;
            // Integer division cuts towards zero, so adding 5 with the sign of the value first
            // rounds halves away from zero: 2005 becomes 2010 / 10 = 201, -2005 becomes -201, and
            // -4 becomes -9 / 10 = 0.
            const numbers::Fen fen = (thousandths + (thousandths < 0 ? -5 : 5)) / 10;
            // ASSERT rather than EXPECT ends the test at the first wrong value; a systematic error
            // would otherwise print up to 120000 failures. The streamed thousandths identify the
            // value.
            ASSERT_EQ(numbers::fenOf(yuan), fen) << thousandths;
            ASSERT_EQ(numbers::money(yuan), numbers::moneyOfFen(fen)) << thousandths;
        }
    }
}

class Text : public testing::TestWithParam<DoubleCase>
{
};

TEST_P(Text, HasFifteenSignificantDigitsAndNoTrailingZeros)
{
    const DoubleCase &c = GetParam();
    EXPECT_EQ(numbers::text(c.number).toStdString(), c.expected);
}

// At fifteen digits the stray last digits of 0.1 + 0.2 vanish, so it reads the same as 0.3. The
// last two cases mark where exponents begin: 999999999999999 still fits the fifteen digits but
// 1e15 does not, and 0.0001 stays plain while 1.5e-5 does not.
INSTANTIATE_TEST_SUITE_P(Numbers, Text,
                         testing::Values(DoubleCase{2500, "2500"}, DoubleCase{500, "500"},
                                         DoubleCase{-100, "-100"}, DoubleCase{0.3, "0.3"},
                                         DoubleCase{0.1 + 0.2, "0.3"}, DoubleCase{0, "0"},
                                         DoubleCase{-0.0, "0"}, DoubleCase{123456.789, "123456.789"},
                                         DoubleCase{-0.0625, "-0.0625"}, DoubleCase{0.0001, "0.0001"},
                                         DoubleCase{2.0 / 3, "0.666666666666667"},
                                         DoubleCase{999999999999999, "999999999999999"},
                                         DoubleCase{1e15, "1e+15"}, DoubleCase{1.5e-5, "1.5e-05"}));

struct SingleCase
{
    float number;
    const char *expected;

    // Nine digits tell any two singles apart.
    friend void PrintTo(const SingleCase &c, std::ostream *out)
    {
        *out << std::setprecision(9) << c.number << " as " << c.expected;
    }
};

class SingleText : public testing::TestWithParam<SingleCase>
{
};

TEST_P(SingleText, IsTheShortestTextThatReadsBackAsTheSameSingle)
{
    const SingleCase &c = GetParam();
    const QString written = numbers::singleText(c.number);
    EXPECT_EQ(written.toStdString(), c.expected);
    // Exact equality is intended: the text must lead back to the very same single. The check above
    // fixes how short it is, this one that nothing was lost.
    EXPECT_EQ(written.toFloat(), c.number);
}

// 76.7f widened to a double is about 76.699997, which must not show in the text. A third needs all
// eight digits, since 0.3333333 reads back as the neighbouring single.
INSTANTIATE_TEST_SUITE_P(Numbers, SingleText,
                         testing::Values(SingleCase{76.7f, "76.7"}, SingleCase{425.5f, "425.5"},
                                         SingleCase{0.1f, "0.1"}, SingleCase{100.0f, "100"},
                                         SingleCase{0.0f, "0"}, SingleCase{-12.25f, "-12.25"},
                                         SingleCase{1.0f / 3, "0.33333334"},
                                         SingleCase{16777216.0f, "16777216"}));

} // namespace

namespace {

// Digits all the way, but no amount a double holds.
const std::string fourHundredNines(400, '9');

struct AmountCase
{
    const char *text;
    // Empty means the text is refused. Zero cannot stand for that, because "0" is itself an
    // accepted amount.
    std::optional<double> expected;

    friend void PrintTo(const AmountCase &c, std::ostream *out) { *out << '"' << c.text << '"'; }
};

class ParseAmount : public testing::TestWithParam<AmountCase>
{
};

TEST_P(ParseAmount, TakesDigitsWithAtMostTwoDecimalsAndNothingElse)
{
    const AmountCase &c = GetParam();
    const std::optional<double> parsed = numbers::parseAmount(QString::fromUtf8(c.text));
    // Has to stop the test on a mismatch: below, both optionals are dereferenced after looking
    // only at the parsed one.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (parsed) {
        EXPECT_DOUBLE_EQ(*parsed, *c.expected);
    }
}

// Size is judged by value, not by length: "099999999.99" is taken although it is longer than the
// refused "100000000". The literal before "100" is split because a hex escape would otherwise
// swallow the digits after it. The nines are passed as a pointer into a namespace-scope string,
// which outlives the tests.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseAmount,
    testing::Values(
        AmountCase{"2500", 2500}, AmountCase{"12.5", 12.5}, AmountCase{"0.05", 0.05},
        AmountCase{"12.34", 12.34}, AmountCase{".5", 0.5}, AmountCase{"7.", 7}, AmountCase{"0", 0},
        AmountCase{"007", 7}, AmountCase{"  2500 ", 2500}, AmountCase{"\u30002500\t", 2500},
        AmountCase{"12.5.5", std::nullopt}, AmountCase{"1e3", std::nullopt}, AmountCase{"inf", std::nullopt},
        AmountCase{"nan", std::nullopt}, AmountCase{"-5", std::nullopt}, AmountCase{"+5", std::nullopt},
        AmountCase{"12.345", std::nullopt}, AmountCase{"12 5", std::nullopt},
        AmountCase{"1,000", std::nullopt}, AmountCase{"", std::nullopt}, AmountCase{"   ", std::nullopt},
        AmountCase{".", std::nullopt}, AmountCase{"0x10", std::nullopt}, AmountCase{"１２", std::nullopt},
        AmountCase{"12元", std::nullopt}, AmountCase{"2000.00", 2000}, AmountCase{"12abc", std::nullopt},
        AmountCase{"\xef\xbf\xa5"
                   "100",
                   std::nullopt},
        AmountCase{fourHundredNines.c_str(), std::nullopt},
        // The largest amount taken and its neighbours.
        AmountCase{"99999999.99", 99999999.99}, AmountCase{"99999999.98", 99999999.98},
        AmountCase{"099999999.99", 99999999.99}, AmountCase{"100000000", std::nullopt},
        AmountCase{"100000000.00", std::nullopt}, AmountCase{"99999999999999999", std::nullopt}));

struct DifferenceCase
{
    double amount;
    double less;
    double difference;

    friend void PrintTo(const DifferenceCase &c, std::ostream *out)
    {
        *out << numbers::text(c.amount).toStdString() << " less " << numbers::text(c.less).toStdString();
    }
};

class FenDifference : public testing::TestWithParam<DifferenceCase>
{
};

// Exactly the double nearest to the decimal difference, not one next to it.
TEST_P(FenDifference, IsExactToTheFenUpToTheLargestAmount)
{
    // EXPECT_DOUBLE_EQ would be too lax here: plain subtraction makes 0.3 - 0.1 the double just
    // below 0.2, and that would pass.
    EXPECT_EQ(numbers::fenDifference(GetParam().amount, GetParam().less), GetParam().difference);
}

INSTANTIATE_TEST_SUITE_P(Numbers, FenDifference,
                         testing::Values(DifferenceCase{2500.1, 0.2, 2499.9}, DifferenceCase{0.3, 0.1, 0.2},
                                         DifferenceCase{2500, 2600, -100},
                                         DifferenceCase{99999999.99, 0.01, 99999999.98},
                                         DifferenceCase{99999999.99, 99999999.99, 0},
                                         DifferenceCase{0, 99999999.99, -99999999.99},
                                         DifferenceCase{99999999.99, 12345678.91, 87654321.08}));

} // namespace

namespace {

// The kind held by the variant decides, not its content: the string "2500.50" keeps its last zero,
// which the number 2500.5 would not have. An invalid variant gives empty text; QString's
// comparison does not separate null from empty.
TEST(FieldText, WritesANumberAsTextDoesAndAnyOtherFieldAsItStands)
{
    EXPECT_EQ(numbers::fieldText(QVariant(2500.0)), QStringLiteral("2500"));
    EXPECT_EQ(numbers::fieldText(QVariant(0.1 + 0.2)), QStringLiteral("0.3"));
    EXPECT_EQ(numbers::fieldText(QVariant(QStringLiteral("2500.50"))), QStringLiteral("2500.50"));
    EXPECT_EQ(numbers::fieldText(QVariant()), QString());
}

} // namespace

namespace {

struct Capital
{
    double amount;
    // UTF-8; empty where the amount is too large to be put into words.
    const char *words;
};

void PrintTo(const Capital &capital, std::ostream *os)
{
    *os << numbers::money(capital.amount).toStdString();
}

class ChineseCapital : public ::testing::TestWithParam<Capital>
{
};

TEST_P(ChineseCapital, ReadsAsAReceiptWritesIt)
{
    EXPECT_EQ(numbers::chineseCapital(GetParam().amount), QString::fromUtf8(GetParam().words));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ChineseCapital,
    ::testing::Values(
        Capital{2500, "贰仟伍佰圆整"}, Capital{1234.56, "壹仟贰佰叁拾肆圆伍角陆分"},
        Capital{1005, "壹仟零伍圆整"}, Capital{0.5, "伍角"}, Capital{0.05, "伍分"}, Capital{0, "零圆整"},
        Capital{10, "壹拾圆整"}, Capital{1.05, "壹圆零伍分"}, Capital{1010, "壹仟零壹拾圆整"},
        Capital{10000, "壹万圆整"}, Capital{100005, "壹拾万零伍圆整"}, Capital{20000100, "贰仟万零壹佰圆整"},
        Capital{100010000, "壹亿零壹万圆整"}, Capital{300000000, "叁亿圆整"}, Capital{2.005, "贰圆零壹分"},
        Capital{1800.7, "壹仟捌佰圆柒角"}, Capital{-150, "负壹佰伍拾圆整"},
        // The largest amount taken and its neighbours, then where the groups end.
        Capital{99999999.99, "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
        Capital{99999999.98, "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角捌分"}, Capital{100000000, "壹亿圆整"},
        Capital{-99999999.99, "负玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"}, Capital{9e15, "玖仟万亿圆整"},
        Capital{1e16, ""}, Capital{-1e17, ""}),
    [](const ::testing::TestParamInfo<Capital> &shown) {
        // Test names may hold only letters, digits and underscores and must be unique in the
        // suite: -150 becomes m150_00. As the name comes from the rounded amount, 2.005 is already
        // 2_01, and a further case of 2.01 would clash with it.
        QString name = numbers::money(shown.param.amount);
        name.replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('m'));
        return name.toStdString();
    });

// Amounts in fen, named by their figures.
std::string fenName(numbers::Fen fen)
{
    // The grouping commas need replacing as well as the point: 123456 fen is "1,234.56" and
    // becomes 1_234_56, -5 becomes m0_05. Cases of one suite must therefore differ in their fen.
    std::string name = numbers::groupedMoney(fen).toStdString();
    for (char &c : name) {
        if (c == '.' || c == ',')
            c = '_';
        else if (c == '-')
            c = 'm';
    }
    return name;
}

struct FenCase
{
    double yuan;
    numbers::Fen fen;

    friend void PrintTo(const FenCase &c, std::ostream *out) { *out << std::setprecision(17) << c.yuan; }
};

class FenOfYuan : public testing::TestWithParam<FenCase>
{
};

TEST_P(FenOfYuan, RoundsAsTheFiguresRound)
{
    EXPECT_EQ(numbers::fenOf(GetParam().yuan), GetParam().fen);
}

// 1.15 is stored slightly low, so multiplying by 100 and cutting off would give 114. The fen of
// 9e15 yuan lie beyond the range where a double holds every whole number, yet must come out exact.
INSTANTIATE_TEST_SUITE_P(Numbers, FenOfYuan,
                         testing::Values(FenCase{2500.1, 250010}, FenCase{0.1 + 0.2, 30}, FenCase{2.005, 201},
                                         FenCase{-2.005, -201}, FenCase{-0.001, 0}, FenCase{1.15, 115},
                                         FenCase{99999999.99, 9999999999}, FenCase{9e15, 900000000000000000}),
                         [](const testing::TestParamInfo<FenCase> &shown) {
                             return fenName(shown.param.fen);
                         });

struct FenWords
{
    numbers::Fen fen;
    // Written with thousands separators; the test removes the commas to get the text expected of
    // moneyOfFen, so one column serves both functions.
    const char *figures;
    const char *capitals;

    friend void PrintTo(const FenWords &c, std::ostream *out) { *out << c.fen; }
};

class AmountInFen : public testing::TestWithParam<FenWords>
{
};

TEST_P(AmountInFen, ReadsInFiguresAndCapitals)
{
    EXPECT_EQ(numbers::groupedMoney(GetParam().fen), QString::fromUtf8(GetParam().figures));
    EXPECT_EQ(numbers::moneyOfFen(GetParam().fen),
              QString::fromUtf8(GetParam().figures).remove(QLatin1Char(',')));
    EXPECT_EQ(numbers::chineseCapitalOfFen(GetParam().fen), QString::fromUtf8(GetParam().capitals));
}

// 99999 and 100000 lie on either side of the first separator. The most negative Fen has no
// positive counterpart in its type, so code that negates the amount before writing its digits
// would overflow on it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, AmountInFen,
    testing::Values(FenWords{0, "0.00", "零圆整"}, FenWords{5, "0.05", "伍分"},
                    FenWords{-5, "-0.05", "负伍分"}, FenWords{99999, "999.99", "玖佰玖拾玖圆玖角玖分"},
                    FenWords{100000, "1,000.00", "壹仟圆整"},
                    FenWords{123456, "1,234.56", "壹仟贰佰叁拾肆圆伍角陆分"},
                    FenWords{180070, "1,800.70", "壹仟捌佰圆柒角"},
                    FenWords{100005, "1,000.05", "壹仟圆零伍分"},
                    FenWords{-1000000, "-10,000.00", "负壹万圆整"},
                    FenWords{9999999999, "99,999,999.99", "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
                    // The last amount whose groups have names, the first without, and the most negative.
                    FenWords{999999999999999999, "9,999,999,999,999,999.99",
                             "玖仟玖佰玖拾玖万亿玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
                    FenWords{1000000000000000000, "10,000,000,000,000,000.00", ""},
                    FenWords{std::numeric_limits<numbers::Fen>::min(), "-92,233,720,368,547,758.08", ""}),
    [](const testing::TestParamInfo<FenWords> &shown) { return fenName(shown.param.fen); });

} // namespace
