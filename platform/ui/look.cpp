/*
 * Gives the screens their shared look: font substitutions, entry colours, Qt's Chinese texts and
 * locale, and icons painted in code. Each public icon function hands one draw function to
 * drawnIcon, which runs it afresh for every size; the draw functions know only canvas coordinates,
 * and some paint over the result of another. Substitutions, the default locale and the translator
 * apply to the whole program, while styleEntry changes one widget and, for a combo box, its list.
 */
#include "platform/ui/look.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QTranslator>
#include <QWidget>

#include <functional>

namespace ui {

namespace {

// The installed translator is found again under this object name, which is how a second
// installation is recognised.
const QString translatorName = QStringLiteral("quorvaneQtTranslations");

// The order of `installed` matters: Qt tries substitutes from first to last, so the preferred face
// stands first.
void substitute(const QStringList &requested, const QStringList &installed)
{
    for (const QString &family : requested)
        QFont::insertSubstitutions(family, installed);
}

// Every picture is drawn once on a 32 x 32 canvas and rendered at the sizes trees and toolbars use,
// so it stays crisp instead of being scaled from one bitmap.
using Drawing = std::function<void(QPainter &)>;

QIcon drawnIcon(const Drawing &draw)
{
    constexpr double canvas = 32.0;
    QIcon icon;
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Draw functions work in canvas units at every size: at 16 pixels the factor is 0.5, so
        // the point (29, 27) lands on (14.5, 13.5).
        painter.scale(size / canvas, size / canvas);
        draw(painter);
        // Painting must end before the icon takes the pixmap; left to its destructor, the painter
        // would still be active on it during addPixmap.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The width is in canvas units and shrinks with the picture: 1.5 becomes 0.75 pixel at size 16.
QPen outline(const QColor &color)
{
    return QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawFolder(QPainter &p)
{
    p.setPen(outline(QColor(150, 105, 20)));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(29, 11);
    back.lineTo(29, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.setBrush(QColor(226, 176, 60));
    p.drawPath(back);
    p.setBrush(QColor(250, 212, 102));
    // The front is painted over the back from y = 14 down, so only the tab and a darker strip
    // above it stay visible.
    p.drawRect(QRectF(3, 14, 26, 13));
}

// Also the base of the modify and history pictures. It leaves its last pen and the white brush
// set, so a caller sets its own before drawing on.
void drawDocument(QPainter &p)
{
    p.setPen(outline(QColor(60, 90, 140)));
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(page);
    // With the slanted page edge from (20, 3) to (26, 9), these two strokes close the triangle of
    // a folded corner.
    p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
    p.setPen(outline(QColor(120, 150, 200)));
    for (const int y : {14, 18, 22, 26})
        p.drawLine(QPointF(10, y), QPointF(23, y));
}

void drawFind(QPainter &p)
{
    p.setPen(QPen(QColor(90, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
    // The handle comes before the lens, which hides its inner end: (19, 19) lies about 8.5 from
    // the centre (13, 13), inside the radius of 9.
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(outline(QColor(40, 70, 120)));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this
    // highlight runs from 100 to 170 degrees, at the upper left.
    p.drawArc(QRectF(8, 8, 10, 10), 100 * 16, 70 * 16);
}

void drawModify(QPainter &p)
{
    drawDocument(p);
    p.setPen(outline(QColor(110, 70, 20)));
    p.setBrush(QColor(240, 190, 60));
    p.drawPolygon(QPolygonF({QPointF(14, 24), QPointF(27, 11), QPointF(31, 15), QPointF(18, 28)}));
    p.setBrush(QColor(90, 60, 30));
    // The tip shares the edge (14, 24) to (18, 28) with the pencil's body, so moving one means
    // moving the other.
    p.drawPolygon(QPolygonF({QPointF(14, 24), QPointF(18, 28), QPointF(12, 30)}));
}

void drawDelete(QPainter &p)
{
    p.setPen(QPen(QColor(200, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
}

void drawPrint(QPainter &p)
{
    p.setPen(outline(QColor(60, 60, 60)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(170, 170, 175));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    // Painted after the body so that the printed sheet covers its lower part, from y = 20 to 24.
    p.drawRect(QRectF(9, 20, 14, 9));
    p.setPen(outline(QColor(120, 150, 200)));
    p.drawLine(QPointF(12, 24), QPointF(20, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

// A broad green arrow pointing right; mirrored, it points back.
// A page with a clock over its corner: what was done to a record, and when.
void drawHistory(QPainter &p)
{
    drawDocument(p);
    p.setPen(outline(QColor(40, 70, 120)));
    p.setBrush(QColor(250, 235, 180));
    p.drawEllipse(QPointF(21, 22), 8, 8);
    p.setPen(QPen(QColor(40, 70, 120), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 22), QPointF(21, 17));
    p.drawLine(QPointF(21, 22), QPointF(25, 24));
}

void drawMoveRight(QPainter &p)
{
    p.setPen(outline(QColor(30, 110, 50)));
    p.setBrush(QColor(90, 190, 100));
    p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(17, 12), QPointF(17, 5), QPointF(29, 16),
                             QPointF(17, 27), QPointF(17, 20), QPointF(4, 20)}));
    p.setPen(QPen(QColor(200, 240, 200), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 14.5), QPointF(17, 14.5));
}

void drawMoveLeft(QPainter &p)
{
    // Together these turn x into 32 - x, so the arrow's tip moves from 29 to 3. The shift must
    // come first, and the transform is not restored because each painter serves one picture.
    p.translate(32, 0);
    p.scale(-1, 1);
    drawMoveRight(p);
}

} // namespace

void installFonts()
{
    // Both lists end in the same face, so without any of the AR PL fonts Kai and Song text look
    // alike.
    const QStringList kai = {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
                             QStringLiteral("AR PL KaitiM GB"), QStringLiteral("WenQuanYi Zen Hei")};
    const QStringList song = {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                              QStringLiteral("AR PL SungtiL GB"), QStringLiteral("WenQuanYi Zen Hei")};
    substitute({kaiFace, QStringLiteral(u"楷体"), QStringLiteral("KaiTi_GB2312"), QStringLiteral("KaiTi")},
               kai);
    substitute({songFace, QStringLiteral(u"新宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun")},
               song);
}

QFont font(const QString &family, double points, bool bold)
{
    QFont result(family);
    result.setPointSizeF(points);
    result.setBold(bold);
    return result;
}

QFont headingFont()
{
    return font(kaiFace, 18, true);
}

// Starts from the entry's present palette and replaces only some roles. Plain leaves the text
// roles untouched, so it does not turn an entry already made red back.
void styleEntry(QWidget *entry, EntryText text)
{
    QPalette palette = entry->palette();
    const QColor background = palette.color(QPalette::ToolTipBase);
    // A list-only combo box paints its face with the button roles, the others with the base roles.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    if (text == EntryText::Red) {
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, Qt::red);
    }
    entry->setPalette(palette);
    // The drop-down list is a window of its own and does not inherit the box's palette.
    if (auto *combo = qobject_cast<QComboBox *>(entry))
        combo->view()->setPalette(palette);
}

bool installChineseTranslations(QCoreApplication &application)
{
    if (application.findChild<QTranslator *>(translatorName, Qt::FindDirectChildrenOnly))
        return true;
    // The application owns the translator, which has to live as long as its texts are in use.
    auto *translator = new QTranslator(&application);
    translator->setObjectName(translatorName);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator left behind here would be found by the next call, which would then report
        // success with nothing loaded.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void useChineseLocale()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

// Nothing is cached: every call paints all sizes again, so code that fills many nodes does better
// to keep one icon.
QIcon folderIcon()
{
    return drawnIcon(drawFolder);
}

QIcon documentIcon()
{
    return drawnIcon(drawDocument);
}

QIcon findIcon()
{
    return drawnIcon(drawFind);
}

QIcon modifyIcon()
{
    return drawnIcon(drawModify);
}

QIcon deleteIcon()
{
    return drawnIcon(drawDelete);
}

QIcon printIcon()
{
    return drawnIcon(drawPrint);
}

QIcon historyIcon()
{
    return drawnIcon(drawHistory);
}

QIcon moveRightIcon()
{
    return drawnIcon(drawMoveRight);
}

QIcon moveLeftIcon()
{
    return drawnIcon(drawMoveLeft);
}

} // namespace ui
