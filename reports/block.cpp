#include "reports/block.h"

namespace reports {

namespace {

constexpr double halvesGap = 16;
// Room a box's frame takes around its lines of text: the inset on both sides, with some air.
constexpr double boxFrame = 2 * report::boxInset + 2;
constexpr double boxGap = 4; // above and below a box

const Qt::Alignment onBaseline = Qt::AlignLeft | Qt::AlignBottom;

} // namespace

Block::Block(BlockStyle style, double height, double topPadding)
    : style_(std::move(style)), band_(height), y_(topPadding)
{
}

Block &Block::line(const Pair &left)
{
    // Alone on its line, the value has the room of both halves.
    pairAt(0, left, acrossBothHalves());
    advance(style_.lineHeight);
    return *this;
}

Block &Block::line(const Pair &left, const Pair &right)
{
    pairAt(0, left, style_.valueWidth);
    pairAt(rightHalf(), right, style_.valueWidth);
    advance(style_.lineHeight);
    return *this;
}

Block &Block::box(const Pair &pair, double width, int lines)
{
    y_ += boxGap;
    const double height = lines * style_.boxLineHeight + boxFrame;
    // The caption stands level with the box's first line of text, not with its frame.
    band_.label(QRectF(0, y_ + report::boxInset, style_.captionWidth, style_.lineHeight), pair.caption,
                style_.captionFont, Qt::AlignLeft | Qt::AlignTop);
    band_.box(QRectF(style_.captionWidth, y_, width, height), pair.column, style_.valueFont, pair.format);
    advance(height + boxGap);
    return *this;
}

double Block::acrossBothHalves() const
{
    return rightHalf() + style_.valueWidth;
}

void Block::advance(double by)
{
    y_ += by;
    band_.extendTo(y_);
}

double Block::rightHalf() const
{
    return style_.captionWidth + style_.valueWidth + halvesGap;
}

void Block::pairAt(double x, const Pair &pair, double valueWidth)
{
    band_.label(QRectF(x, y_, style_.captionWidth, style_.lineHeight), pair.caption, style_.captionFont,
                onBaseline);
    band_.field(QRectF(x + style_.captionWidth, y_, valueWidth, style_.lineHeight), pair.column,
                style_.valueFont, pair.format, onBaseline);
}

} // namespace reports
