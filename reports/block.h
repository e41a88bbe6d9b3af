#pragma once

#include "platform/report/layout.h"

#include <QFont>
#include <QString>

namespace reports {

// A caption and the field it names, printed side by side.
struct Pair
{
    QString caption;
    QString column;
    report::Format format = {};
};

// The measures of a record block, in points.
struct BlockStyle
{
    QFont captionFont;
    QFont valueFont;
    double captionWidth; // room for the longest caption
    double valueWidth;
    double lineHeight;    // one line of pairs
    double boxLineHeight; // one line of text inside a box
};

// Builds the detail band of a report that prints each row as a block of caption/value lines in two
// halves, with the long texts in framed boxes under them.
class Block
{
public:
    // A block height points tall, or taller when its lines need it, whose first line starts
    // topPadding points down.
    Block(BlockStyle style, double height, double topPadding);

    Block &line(const Pair &left);
    Block &line(const Pair &left, const Pair &right);
    // A framed box beside its caption, width points wide and tall enough for lines of text.
    Block &box(const Pair &pair, double width, int lines);

    // The width from the left half's values to the end of the right half's.
    double acrossBothHalves() const;
    double valueWidth() const { return style_.valueWidth; }

    const report::Band &band() const { return band_; }

private:
    double rightHalf() const;
    // Moves down by points, the band growing with it when needed.
    void advance(double by);
    void pairAt(double x, const Pair &pair, double valueWidth);

    BlockStyle style_;
    report::Band band_;
    double y_;
};

} // namespace reports
