#include "platform/ui/twips.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TwipsCase
{
    int twips;
    // Pixels as a fraction of the logical DPI.
    int dpiNumerator;
    int dpiDenominator;

    friend void PrintTo(const TwipsCase &c, std::ostream *os) { *os << c.twips << " twips"; }
};

class Twips : public testing::TestWithParam<TwipsCase>
{
};

// 1440 twips make an inch, whatever the DPI; the widths of the screens are all whole multiples of
// small fractions of an inch.
TEST_P(Twips, TurnIntoPixelsOfTheLogicalInchAndBack)
{
    const QWidget widget;
    const TwipsCase &c = GetParam();
    const int expected = widget.logicalDpiX() * c.dpiNumerator / c.dpiDenominator;

    EXPECT_EQ(ui::twipsToPixels(c.twips, &widget), expected);
    EXPECT_EQ(ui::twipsToPixels(c.twips), expected);
    EXPECT_EQ(ui::pixelsToTwips(expected, &widget), c.twips);
}

INSTANTIATE_TEST_SUITE_P(Twips, Twips,
                         testing::Values(TwipsCase{0, 0, 1}, TwipsCase{1440, 1, 1}, TwipsCase{720, 1, 2},
                                         TwipsCase{4320, 3, 1}, TwipsCase{-1440, -1, 1}));

TEST(Twips, SizesConvertWidthAndHeightAlongTheirOwnAxis)
{
    const QWidget widget;
    EXPECT_EQ(ui::twipsToPixels(QSize(1440, 720), &widget),
              QSize(widget.logicalDpiX(), widget.logicalDpiY() / 2));
    EXPECT_EQ(ui::pixelsToTwips(QSize(widget.logicalDpiX(), widget.logicalDpiY() / 2), &widget),
              QSize(1440, 720));
}

} // namespace
