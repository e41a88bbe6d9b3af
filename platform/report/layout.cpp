/*
 * Turns a banded report description into a document whose pages are worked out on request. Band's
 * methods gather items, and the layOut functions hand a Layout, with rows or written bands, to a
 * LaidOutPages that serves the Document as its page source. Its constructor walks the band heights
 * to fix where pages begin; a later request places one page's headers, body bands and footer,
 * turning items into lines, texts and images in paper coordinates. Positions are in points; text
 * is measured on a finer device and scaled back.
 */
#include "platform/report/layout.h"

#include <QFontMetricsF>
#include <QImage>

namespace report {

namespace {

constexpr int finer = 10;

// A device of ten dots a point: text measured on it is not rounded by hinting.
const QImage &fineDevice()
{
    // Built once, on first use. One pixel is enough, as only the resolution matters to font
    // metrics: 72 * 10 / 0.0254 gives 28346 dots a metre, about 720 an inch.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = qRound(72.0 * finer / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// The width of text in points.
double widthInPoints(const QFont &font, const QString &text)
{
    return QFontMetricsF(font, &fineDevice()).horizontalAdvance(text) / finer;
}

// A field prints on one line: a value too long for it is set smaller, never cut off.
QFont fittedFont(const QFont &font, const QString &text, double width)
{
    const double needed = widthInPoints(font, text);
    if (needed <= width)
        return font;
    QFont smaller = font;
    // Width grows roughly in step with size, so the ratio is enough: a 10 point font needing 200
    // points in a width of 100 becomes 10 * 100 / 200 * 0.98 = 4.9 points.
    smaller.setPointSizeF(font.pointSizeF() * width / needed * 0.98); // a little air for rounding
    return smaller;
}

// The pages of a report, laid out one at a time when asked for. Every band's height is known before
// any of its text is read, so the pages are cut once from the heights alone (the first band of each
// page kept), and a page is then laid out from its first band as if every page before it had been.
class LaidOutPages final : public PageSource
{
public:
    // The detail band once for every row.
    LaidOutPages(const Layout &layout, std::shared_ptr<const Rows> rows)
        : layout_(layout), rows_(std::move(rows)), bodyBands_(rows_->rowCount())
    {
        cutPages();
    }
    // Each band written once, in order.
    LaidOutPages(const Layout &layout, QList<Band> bands)
        : layout_(layout), written_(std::move(bands)), bodyBands_(int(written_.size()))
    {
        cutPages();
    }

    // At least 1: cutPages opens the first page before looking at a band, so a report without rows
    // still prints its headers and footers.
    int pageCount() const override { return int(firstBands_.size()); }

    const Page &page(int index) const override
    {
        // Only the page last asked for is kept, so painting it again costs no layout. The returned
        // reference changes its content when another page is asked for.
        if (index != shownIndex_) {
            shown_ = layOutPage(index);
            shownIndex_ = index;
        }
        return shown_;
    }

private:
    // The body's bands, the report footer after the last.
    int bandCount() const { return bodyBands_ + 1; }
    const Band &band(int index) const
    {
        if (index == bodyBands_)
            return layout_.reportFooter;
        return rows_ ? layout_.detail : written_.at(index);
    }
    // The row a band prints, or -1 for none.
    int rowOf(int index) const { return rows_ && index < bodyBands_ ? index : -1; }

    // A band that does not fit on what is left of a page starts the next page, unless it is the
    // page's first band.
    void cutPages()
    {
        // On A4 (842 points high) with margins of 72, page header and footer of 20 and a report
        // header of 50, the body runs from 142 to 750 on page one. Detail bands of 100 fit six
        // times, ending at 742; the seventh opens page two at y = 92.
        double y = headersBottom(0);
        bool pageHoldsBands = false;
        firstBands_.push_back(0);
        for (int index = 0; index < bandCount(); ++index) {
            const double height = band(index).height();
            // The flag is false only until the first band is placed, so an oversized first band
            // leaves no page without bands before it. On later pages the band that opens the page
            // is placed without a second check.
            if (y + height > bodyBottom() && pageHoldsBands) {
                firstBands_.push_back(index);
                y = headersBottom(int(firstBands_.size()) - 1);
            }
            y += height;
            pageHoldsBands = true;
        }
    }

    double headersBottom(int pageIndex) const
    {
        return layout_.margins.top() + (pageIndex == 0 ? layout_.reportHeader.height() : 0) +
               layout_.pageHeader.height();
    }

    double bodyBottom() const
    {
        // Body bands end here and the page footer starts here, so cutting and placing use the same
        // edge.
        return layout_.paperSize().height() - layout_.margins.bottom() - layout_.pageFooter.height();
    }

    Page layOutPage(int index) const
    {
        Page page;
        const int number = index + 1;
        // Adds up the same heights as headersBottom, so that the bands land where cutPages counted
        // them.
        double y = layout_.margins.top();
        for (const Band *header : {index == 0 ? &layout_.reportHeader : nullptr, &layout_.pageHeader})
            if (header) {
                placeAt(page, *header, y, -1, number);
                y += header->height();
            }
        // One past the page's last band: the next page's first band or, on the last page, the end
        // of all bands, which brings in the report footer.
        const int end = index + 1 < pageCount() ? firstBands_[size_t(index) + 1] : bandCount();
        for (int each = firstBands_[size_t(index)]; each < end; ++each) {
            placeAt(page, band(each), y, rowOf(each), number);
            y += band(each).height();
        }
        placeAt(page, layout_.pageFooter, bodyBottom(), -1, number);
        return page;
    }

    void placeAt(Page &page, const Band &band, double top, int row, int number) const
    {
        const QPointF origin(layout_.margins.left(), top);
        for (const Item &item : band.items())
            placeItem(page, item, item.rect.translated(origin), row, number);
    }

    void placeItem(Page &page, const Item &item, const QRectF &rect, int row, int number) const
    {
        switch (item.kind) {
        case Item::Kind::Rule:
            // A cut line ignores the margins and runs from x = 0 to the paper's edge; a plain rule
            // starts at the left margin, which the translated rect already includes.
            if (item.dashed)
                page.lines.append({QPointF(0, rect.top()), QPointF(layout_.paperSize().width(), rect.top()),
                                   item.lineWidth, true});
            else
                page.lines.append(
                    {rect.topLeft(), rect.topLeft() + QPointF(layout_.printableWidth(), 0), item.lineWidth});
            return;
        case Item::Kind::Label:
            page.texts.append({rect, item.text,
                               item.fit ? fittedFont(item.font, item.text, rect.width()) : item.font,
                               item.alignment, item.wrap});
            return;
        case Item::Kind::Image:
            page.images.append({rect, item.image});
            return;
        case Item::Kind::PageNumber:
            page.texts.append({rect, QString::number(number), item.font, item.alignment});
            return;
        case Item::Kind::Field: {
            const QString value = valueOf(item, row);
            page.texts.append({rect, value, fittedFont(item.font, value, rect.width()), item.alignment});
            return;
        }
        case Item::Kind::Box:
            page.texts.append({rect, valueOf(item, row), item.font, item.alignment, true, true});
            return;
        }
    }

    QString valueOf(const Item &item, int row) const
    {
        // Headers, footers and written bands come with row -1: fields and boxes in them print
        // empty, and their format is not called.
        if (row < 0)
            return QString();
        const int column = rows_->column(item.text);
        // An unknown column gives a null value, not an error; a format is still called with it, so
        // it has to cope with null.
        const QVariant value = column < 0 ? QVariant() : rows_->value(row, column);
        return item.format ? item.format(value) : value.toString();
    }

    const Layout layout_;
    const std::shared_ptr<const Rows> rows_;
    const QList<Band> written_;
    // Taken from rows_ or written_, so it must stay declared after both: members are initialised
    // in the order of declaration.
    const int bodyBands_;
    std::vector<int> firstBands_;
    mutable int shownIndex_ = -1;
    mutable Page shown_;
};

} // namespace

Band::Band(double height) : height_(height) {}

Band &Band::label(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment alignment)
{
    items_.append({Item::Kind::Label, rect, text, font, alignment, {}});
    return *this;
}

double wrappedHeight(const QFont &font, const QString &text, double width)
{
    const QFontMetricsF metrics(font, &fineDevice());
    // The room is in the device's dots and practically bottomless, so only the width breaks lines;
    // the height found is scaled back to points.
    const QRectF room(0, 0, width * finer, 1e9);
    return metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text).height() / finer;
}

Band &Band::wrappedLabel(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment alignment)
{
    label(rect, text, font, alignment);
    items_.last().wrap = true;
    return *this;
}

Band &Band::fittedLabel(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment alignment)
{
    label(rect, text, font, alignment);
    items_.last().fit = true;
    return *this;
}

Band &Band::image(const QRectF &rect, const QImage &picture)
{
    Item item{Item::Kind::Image, rect, QString(), QFont(), {}, {}};
    item.image = picture;
    items_.append(std::move(item));
    return *this;
}

Band &Band::field(const QRectF &rect, const QString &column, const QFont &font, Format format,
                  Qt::Alignment alignment)
{
    items_.append({Item::Kind::Field, rect, column, font, alignment, std::move(format)});
    return *this;
}

Band &Band::box(const QRectF &rect, const QString &column, const QFont &font, Format format)
{
    items_.append({Item::Kind::Box, rect, column, font, Qt::AlignLeft | Qt::AlignTop, std::move(format)});
    return *this;
}

Band &Band::pageNumber(const QRectF &rect, const QFont &font, Qt::Alignment alignment)
{
    items_.append({Item::Kind::PageNumber, rect, QString(), font, alignment, {}});
    return *this;
}

Band &Band::rule(double y, double width)
{
    // Only y counts in the rect: the length comes from the layout when the rule is placed. The
    // last value fills lineWidth.
    items_.append({Item::Kind::Rule, QRectF(0, y, 0, 0), QString(), QFont(), {}, {}, width});
    return *this;
}

Band &Band::cutLine(double y)
{
    rule(y, 0.75);
    items_.last().dashed = true;
    return *this;
}

QSizeF Layout::paperSize() const
{
    return pageSize.size(QPageSize::Point);
}

double Layout::printableWidth() const
{
    return paperSize().width() - margins.left() - margins.right();
}

Document layOut(const Layout &layout, std::shared_ptr<const Rows> rows)
{
    return Document(layout.paperSize(), std::make_shared<LaidOutPages>(layout, std::move(rows)));
}

Document layOut(const Layout &layout, db::RecordSet &rows)
{
    // The rows are copied out here, so the document does not need the record set afterwards.
    return layOut(layout, std::make_shared<const Rows>(Rows::read(rows)));
}

Document layOut(const Layout &layout, const QList<Band> &writtenBands)
{
    return Document(layout.paperSize(), std::make_shared<LaidOutPages>(layout, writtenBands));
}

} // namespace report
