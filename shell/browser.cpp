#include "shell/browser.h"

#include "classes/classstore.h"
#include "core/module1.h"
#include "platform/dates.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/screen.h"
#include "platform/ui/twips.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTreeWidgetItem>

#include <climits>
#include <memory>

namespace browser {

void gradetree(ui::KeyedTree *tree)
{
    tree->clear();
    QString key = QStringLiteral("年级");
    for (const classes::store::GradeClasses &grade : classes::store::gradesWithClasses()) {
        tree->addRoot(key, grade.grade, 1, 1);
        for (const QString &name : grade.classes)
            tree->addChild(key, QString(), name, 2, 2);
        key += QLatin1Char('1');
    }
}

void widenTreeToText(ui::KeyedTree *tree, int leastWidth)
{
    // Measured node by node rather than by the view, which sizes only the nodes it shows: a class
    // under a collapsed grade counts too.
    const QFontMetrics metrics(tree->font());
    const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1) + 2;
    const int icon = tree->iconSize().width() > 0 ? tree->iconSize().width()
                                                  : tree->style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int levelsBeforeRoots = tree->rootIsDecorated() ? 1 : 0;
    int widest = 0;
    for (int root = 0; root < tree->topLevelItemCount(); ++root) {
        const QTreeWidgetItem *grade = tree->topLevelItem(root);
        widest =
            qMax(widest, levelsBeforeRoots * tree->indentation() + metrics.horizontalAdvance(grade->text(0)));
        for (int child = 0; child < grade->childCount(); ++child)
            widest = qMax(widest, (levelsBeforeRoots + 1) * tree->indentation() +
                                      metrics.horizontalAdvance(grade->child(child)->text(0)));
    }
    // The frame and a vertical scroll bar, which a long list of classes brings.
    const int chrome =
        2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    tree->setFixedWidth(qMax(leastWidth, widest + icon + margin + chrome));
}

void layoutGrid(ui::Grid *grid, int marginTwips, const std::vector<GridColumn> &columns,
                Qt::Alignment headerAlignment)
{
    grid->clear();
    grid->setCols(int(columns.size()) + 1);
    grid->setFixedRows(1);
    grid->setColWidthTwips(0, marginTwips);
    for (int col = 1; col < grid->cols(); ++col) {
        const GridColumn &column = columns[size_t(col - 1)];
        grid->setText(0, col, QString::fromUtf8(column.header));
        grid->setColWidthTwips(col, column.widthTwips);
        grid->setColAlignment(col, column.alignment);
        grid->setHeaderAlignment(col, headerAlignment);
    }
    grid->setRow(1);
}

int fillGrid(ui::Grid *grid, const db::Query &statement, int emptyRowsBelow, const QList<int> &dateFields)
{
    // Each field goes from the engine's text straight into the grid's: a grade of thousands of
    // students holds tens of thousands of fields, and a string or a result set's value for each would
    // cost more than the read.
    std::optional<db::Statement> rows = Module1::readOnce(statement);
    if (!rows || !rows->onRow())
        return 0;
    const int fields = rows->columnCount();
    // A grade's students share a few hundred enrolment dates: each distinct one is written once.
    WrittenOnce<QString> shortDates([](const QString &stored) { return dates::storedAsShortText(stored); });
    // Down to the header first, so that no row of an earlier fill stays under the new one.
    grid->setRows(grid->fixedRows());
    const int count = grid->appendRows(1, [&](ui::GridRowWriter &cells) {
        for (bool more = true; more; more = rows->next()) {
            for (int field = 0; field < fields; ++field) {
                if (dateFields.contains(field))
                    cells.text() += shortDates(rows->text(field));
                else
                    rows->appendText(field, cells.text());
                cells.endCell();
            }
            cells.endRow();
        }
    });
    grid->setRows(grid->rows() + emptyRowsBelow);
    return count;
}

namespace {

// How wide a text is drawn, from the advances of its characters: a grade of three thousand students
// holds forty thousand texts, too many to lay out one by one, but only some hundred characters.
class TextWidths
{
public:
    explicit TextWidths(const QFont &font) : metrics_(font), advances_(0x10000, unknown) {}

    int estimate(QStringView text)
    {
        int width = 0;
        for (const QChar c : text) {
            qint16 &advance = advances_[c.unicode()];
            if (advance == unknown)
                advance = qint16(metrics_.horizontalAdvance(c));
            width += advance;
        }
        return width;
    }
    // Laid out as the grid draws it. A column's widest text is mostly the same fill after fill (the
    // longest name of a class), so each is laid out once.
    int exact(const QString &text)
    {
        return kept(exact_, text, [&] { return metrics_.horizontalAdvance(text); });
    }
    // What the header asks for a caption; the captions of a grid are the same at every fill.
    int caption(const QHeaderView *header, int section, const QString &text)
    {
        const QString key = (header->isSortIndicatorShown() ? QLatin1Char('v') : QLatin1Char('-')) + text;
        return kept(captions_, key, [&] { return header->sectionSizeHint(section); });
    }

private:
    static constexpr qint16 unknown = -1;
    // Enough for the widest texts of every grid an operator opens in a day.
    static constexpr qsizetype keptTexts = 4096;

    template <typename Measure>
    static int kept(QHash<QString, int> &widths, const QString &key, Measure measure)
    {
        if (const auto known = widths.constFind(key); known != widths.cend())
            return *known;
        if (widths.size() >= keptTexts)
            widths.clear();
        return *widths.insert(key, measure());
    }

    QFontMetrics metrics_;
    std::vector<qint16> advances_;
    QHash<QString, int> exact_;
    QHash<QString, int> captions_;
};

// Kept from fill to fill: a character's advance in a font does not change, and measuring the
// characters is most of what widening a small grid costs. The style, which draws the captions, is
// the same all the time the program runs.
TextWidths &widthsOf(const QFont &font)
{
    static QHash<QString, std::shared_ptr<TextWidths>> kept;
    // A font's key is spelt out anew each time it is asked for; the grids mostly share one font.
    static QFont last;
    static std::shared_ptr<TextWidths> lastWidths;
    if (lastWidths && font == last)
        return *lastWidths;
    std::shared_ptr<TextWidths> &widths = kept[font.key()];
    if (!widths)
        widths = std::make_shared<TextWidths>(font);
    last = font;
    lastWidths = widths;
    return *widths;
}

} // namespace

void widenColumnsToText(ui::Grid *grid)
{
    TextWidths &widths = widthsOf(grid->font());
    const QHeaderView *header = grid->horizontalHeader();
    TextWidths &captions = widthsOf(header->font());
    // The item view's text margin on both sides, the grid line and a pixel lost to rounding.
    const int padding = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    for (int col = grid->fixedCols(); col < grid->cols(); ++col) {
        QStringView widest;
        int widestEstimate = 0;
        for (int row = 0; row < grid->rows(); ++row) {
            const QStringView text = grid->textView(row, col);
            if (const int estimate = widths.estimate(text); estimate > widestEstimate) {
                widest = text;
                widestEstimate = estimate;
            }
        }
        // The header draws its text with margins of its own, wider than a cell's.
        const int section = col - grid->fixedCols();
        const int caption = grid->fixedRows() > 0 && !header->isSectionHidden(section)
                                ? captions.caption(header, section, grid->text(0, col))
                                : 0;
        const int needed = ui::pixelsToTwips(
            qMax(qMax(widths.exact(widest.toString()), widestEstimate) + padding, caption), grid);
        if (needed > grid->colWidthTwips(col))
            grid->setColWidthTwips(col, needed);
    }
}

int widthShowingEveryColumn(const ui::Grid *grid)
{
    const int margin = grid->verticalHeader()->isHidden() ? 0 : grid->verticalHeader()->width();
    return grid->horizontalHeader()->length() + margin + 2 * grid->frameWidth() +
           grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
}

void widenGridToText(ui::Screen *screen, ui::Grid *grid)
{
    widenColumnsToText(grid);
    // The room beside what the window holds besides the grid; a window outside the work area (in a
    // test) has no such bound.
    const QMdiSubWindow *window = screen->subWindow();
    const int besideGrid = window ? window->width() - grid->width() : 0;
    const int room =
        window && window->parentWidget() ? window->parentWidget()->width() - besideGrid : INT_MAX;
    const int wanted = qMin(widthShowingEveryColumn(grid), room);
    if (wanted > grid->width()) {
        grid->setFixedWidth(wanted);
        screen->widenToHold(grid);
    }
}

QString selectedCell(const ui::Grid *grid, int col)
{
    // The header row names the columns; it is never a record.
    if (grid->row() < grid->fixedRows())
        return QString();
    return grid->text(grid->row(), col).trimmed();
}

} // namespace browser
