/*
 * Draws laid-out pages onto a painter, printer or PDF file. A Document takes its pages from a
 * shared PageSource, and paint() converts their points to device units through a PageMapping made
 * for that one call. exportPdf() sets the paper with fitToPaper() and then runs printOn(), which
 * calls paint() page by page. Its result decides whether the file is committed.
 */
#include "platform/report/document.h"

#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

namespace {

// Maps the document's points onto the painter's device units for one page.
class PageMapping
{
public:
    PageMapping(const QRectF &pageRect, QSizeF paper, const QPaintDevice &device)
        : origin(pageRect.topLeft()),
          scale(qMin(pageRect.width() / paper.width(), pageRect.height() / paper.height())),
          dpi(device.logicalDpiY())
    {
    }

    QPointF point(QPointF p) const { return origin + p * scale; }
    QRectF rect(const QRectF &r) const { return QRectF(point(r.topLeft()), r.size() * scale); }
    double length(double points) const { return points * scale; }

    // Fonts are sized for the device directly instead of scaling the painter, so glyphs are rendered
    // at their final size and keep their proper spacing.
    QFont font(const QFont &font) const
    {
        QFont sized = font;
        // Point size times scale is the height in device units, and 72 / dpi turns that back into
        // points for this device: 10 points at scale 2 and 96 dpi become 15, which is 20 units
        // high. The font must be sized in points, as pointSizeF() is -1 for one sized in pixels.
        sized.setPointSizeF(font.pointSizeF() * scale * 72.0 / dpi);
        return sized;
    }

private:
    QPointF origin;
    double scale;
    int dpi;
};

int textFlags(const PlacedText &text)
{
    const int flags = int(text.alignment);
    return text.wrap || text.framed ? flags | Qt::TextWordWrap : flags;
}

void paintText(QPainter &painter, const PageMapping &map, const PlacedText &text)
{
    QRectF area = map.rect(text.rect);
    if (text.framed) {
        painter.drawRect(area);
        const double inset = map.length(boxInset);
        area.adjust(inset, inset, -inset, -inset);
    }
    painter.setFont(map.font(text.font));
    painter.drawText(area, textFlags(text), text.text);
}

void paintImage(QPainter &painter, const PageMapping &map, const PlacedImage &placed)
{
    const QRectF area = map.rect(placed.rect);
    QSizeF size = placed.image.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), size);
    target.moveCenter(area.center());
    painter.drawImage(target, placed.image);
}

// Pages laid out before: a report worked out in full, or pages gathered from other documents.
class KeptPages final : public PageSource
{
public:
    explicit KeptPages(QList<Page> pages) : pages_(std::move(pages)) {}
    int pageCount() const override { return int(pages_.size()); }
    const Page &page(int index) const override { return pages_.at(index); }

private:
    QList<Page> pages_;
};

} // namespace

Document::Document(QSizeF paperSize, QList<Page> pages)
    : paper(paperSize), source_(std::make_shared<KeptPages>(std::move(pages)))
{
}

Document::Document(QSizeF paperSize, std::shared_ptr<const PageSource> source)
    : paper(paperSize), source_(std::move(source))
{
}

int Document::pageCount() const
{
    // A default-constructed document has no source and counts as empty, so the loops over its
    // pages do nothing.
    return source_ ? source_->pageCount() : 0;
}

const Page &Document::page(int index) const
{
    // Callers must keep index in range, because Q_ASSERT checks it in debug builds only.
    Q_ASSERT(index >= 0 && index < pageCount());
    return source_->page(index);
}

QSizeF Document::paperSize() const
{
    return paper;
}

QString Document::plainText() const
{
    QStringList lines;
    for (int index = 0; index < pageCount(); ++index)
        for (const PlacedText &text : page(index).texts)
            if (!text.text.isEmpty())
                lines << QString(text.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return lines.join(QLatin1Char('\n'));
}

void Document::paint(QPainter &painter, int index, const QRectF &pageRect) const
{
    const PageMapping map(pageRect, paper, *painter.device());
    // This reference stays valid throughout because no other page is asked for until painting is
    // done.
    const Page &shown = page(index);
    painter.save();
    painter.fillRect(pageRect, Qt::white);
    for (const PlacedLine &line : shown.lines) {
        painter.setPen(QPen(Qt::black, map.length(line.width), line.dashed ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(map.point(line.from), map.point(line.to));
    }
    // This pen draws both the text and the frames of boxes. With no brush, a frame leaves the
    // lines already drawn beneath it visible.
    painter.setPen(QPen(Qt::black, map.length(0.75)));
    painter.setBrush(Qt::NoBrush);
    for (const PlacedText &text : shown.texts)
        paintText(painter, map, text);
    for (const PlacedImage &image : shown.images)
        paintImage(painter, map, image);
    painter.restore();
}

void Document::fitToPaper(QPagedPaintDevice &device) const
{
    const bool across = paper.width() > paper.height();
    // The page size is given upright and turned by the orientation: 842 x 595 points becomes 595 x
    // 842 in landscape.
    device.setPageLayout(QPageLayout(QPageSize(across ? paper.transposed() : paper, QPageSize::Point),
                                     across ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

Printed Document::printOn(QPagedPaintDevice &device, const Progress &progress) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return Printed::Failed;
    const QRectF pageRect(QPointF(0, 0), QSizeF(device.width(), device.height()));
    for (int index = 0; index < pageCount(); ++index) {
        // The device starts on its first page, so a new one is begun only between pages.
        if (index > 0 && !device.newPage())
            return Printed::Failed;
        paint(painter, index, pageRect);
        // Asked after the last page too, so a false answer there still gives Stopped and makes
        // exportPdf() discard the file.
        if (progress && !progress(index + 1)) {
            painter.end();
            return Printed::Stopped;
        }
    }
    return painter.end() ? Printed::Whole : Printed::Failed;
}

Printed exportPdf(const Document &document, const QString &path, const Progress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Printed::Failed;
    Printed printed = Printed::Failed;
    {
        // The inner scope destroys the writer before the file it writes to is committed or
        // cancelled.
        QPdfWriter writer(&file);
        document.fitToPaper(writer);
        printed = document.printOn(writer, progress);
    }
    if (printed != Printed::Whole) {
        file.cancelWriting();
        return printed;
    }
    return file.commit() ? Printed::Whole : Printed::Failed;
}

} // namespace report
