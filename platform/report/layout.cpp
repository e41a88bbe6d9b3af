#include "platform/report/layout.h"

#include "platform/db/recordset.h"

#include <QFontMetricsF>
#include <QImage>

namespace report {

namespace {

constexpr int finer = 10;

// A device of ten dots a point: text measured on it is not rounded by hinting.
const QImage &fineDevice()
{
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
    smaller.setPointSizeF(font.pointSizeF() * width / needed * 0.98); // a little air for rounding
    return smaller;
}

// Fills the pages band by band, starting a page whenever the next band would run into the footer.
class Pager
{
public:
    explicit Pager(const Layout &layout) : layout_(layout) {}

    void place(const Band &band, db::RecordSet *row)
    {
        if (pages_.isEmpty())
            startPage();
        if (y_ + band.height() > bodyBottom() && pageHoldsBands_) {
            finishPage();
            startPage();
        }
        placeAt(band, y_, row);
        y_ += band.height();
        pageHoldsBands_ = true;
    }

    Document finish()
    {
        if (pages_.isEmpty())
            startPage();
        finishPage();
        return Document(layout_.paperSize(), pages_);
    }

private:
    void startPage()
    {
        pages_.append(Page());
        y_ = layout_.margins.top();
        if (pages_.size() == 1)
            placeHeader(layout_.reportHeader);
        placeHeader(layout_.pageHeader);
        pageHoldsBands_ = false;
    }

    void placeHeader(const Band &band)
    {
        placeAt(band, y_, nullptr);
        y_ += band.height();
    }

    void finishPage() { placeAt(layout_.pageFooter, bodyBottom(), nullptr); }

    double bodyBottom() const
    {
        return layout_.paperSize().height() - layout_.margins.bottom() - layout_.pageFooter.height();
    }

    void placeAt(const Band &band, double top, db::RecordSet *row)
    {
        const QPointF origin(layout_.margins.left(), top);
        for (const Item &item : band.items())
            placeItem(item, origin, row);
    }

    void placeItem(const Item &item, QPointF origin, db::RecordSet *row)
    {
        Page &page = pages_.last();
        const QRectF rect = item.rect.translated(origin);
        switch (item.kind) {
        case Item::Kind::Rule:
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
            page.texts.append({rect, QString::number(pages_.size()), item.font, item.alignment});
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

    static QString valueOf(const Item &item, db::RecordSet *row)
    {
        if (!row)
            return QString();
        const QVariant value = row->value(item.text);
        return item.format ? item.format(value) : value.toString();
    }

    const Layout &layout_;
    QList<Page> pages_;
    double y_ = 0;
    bool pageHoldsBands_ = false;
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

Document layOut(const Layout &layout, db::RecordSet &rows)
{
    Pager pager(layout);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        pager.place(layout.detail, &rows);
    pager.place(layout.reportFooter, nullptr);
    return pager.finish();
}

Document layOut(const Layout &layout, const QList<Band> &writtenBands)
{
    Pager pager(layout);
    for (const Band &band : writtenBands)
        pager.place(band, nullptr);
    pager.place(layout.reportFooter, nullptr);
    return pager.finish();
}

} // namespace report
