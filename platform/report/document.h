#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace report {

// What a laid-out page holds. All geometry is in points (1/72 inch) from the top-left corner of the
// paper, so a page can be painted at any resolution.
// How far a box keeps its text inside its frame, in points.
inline constexpr double boxInset = 2.0;

struct PlacedText
{
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    bool framed = false; // a box: the border is drawn around rect, the text wraps inside it
};

struct PlacedLine
{
    QPointF from;
    QPointF to;
    double width = 1.0;
    bool dashed = false; // a line to cut along
};

struct PlacedImage
{
    QRectF rect; // the picture is scaled into it, keeping its proportions, and centred
    QImage image;
};

struct Page
{
    QList<PlacedText> texts;
    QList<PlacedLine> lines;
    QList<PlacedImage> images;
};

// Where a document's pages come from: a long report lays each page out when it is asked for, so that
// no more than one page of it is held at a time.
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // Valid until the next page is asked of the same source.
    virtual const Page &page(int index) const = 0;
};

// Told after each page is printed, with the number of pages done; answers false to stop there.
using Progress = std::function<bool(int pagesDone)>;

enum class Printed { Whole, Stopped, Failed };

// A report as printed: its pages, each with its items in place.
class Document
{
public:
    Document() = default;
    Document(QSizeF paperSize, QList<Page> pages);
    Document(QSizeF paperSize, std::shared_ptr<const PageSource> source);

    int pageCount() const;
    // Valid until another page of the document (or of a copy of it) is asked for.
    const Page &page(int index) const;
    QSizeF paperSize() const; // points

    // Every text item of every page, page by page in the order the bands placed them, one line per
    // item (line breaks inside an item become blanks). Empty items give no line.
    QString plainText() const;

    // Draws page `index` scaled into pageRect (in the painter's units), which stands for the whole paper.
    void paint(QPainter &painter, int index, const QRectF &pageRect) const;

    // Sets a printer or PDF writer to the document's paper, with no margins of its own; paper wider
    // than high is the standard size turned across.
    void fitToPaper(QPagedPaintDevice &device) const;
    // Paints every page onto a printer or PDF writer, each on a page of its own, scaled to the
    // device's page, one page laid out at a time. Stopped when progress answered false; Failed when
    // the device cannot be painted on.
    Printed printOn(QPagedPaintDevice &device, const Progress &progress = {}) const;

private:
    QSizeF paper;
    std::shared_ptr<const PageSource> source_;
};

// Writes the document as a PDF with real (extractable) text. The file appears only when every page
// is written: a stopped or failed export leaves whatever stood under path as it was.
Printed exportPdf(const Document &document, const QString &path, const Progress &progress = {});

} // namespace report
