/*
 * Builds small Qt windows in code, runs clippedTexts over them and compares the lines it returns
 * with the control expected to be named. Each row of a table describes one control, built once
 * with enough room and once too small; the parameterized test wants no line for the first and
 * exactly one for the second. Two further tests cover a grid inside an MDI area and a control that
 * is hidden. Windows are filled first, then shown, then checked.
 */
#include "tests/support/clipping.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <ostream>

// The check every screenshot runs: a text cut off by its control, a control outside its window.
namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Puts a control into the window, at its place and size; `narrow` makes it too small for its text
// (or puts it partly outside the window).
using Build = std::function<void(QWidget *window, bool narrow)>;

// One row of the table below. The name also becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct ClippingCase
{
    const char *name;
    Build build;
    // What the report names for the narrow control.
    const char *reported;
};

// GoogleTest finds this function by argument lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ClippingCase &c, std::ostream *out)
{
    *out << c.name;
}

// The window takes ownership through setParent, so callers never delete the control. The pointer
// comes back with its own type, which lets a caller go on with calls such as setFixedHeight.
template <typename T> T *placed(QWidget *window, T *widget, int width, int height)
{
    widget->setParent(window);
    widget->setGeometry(10, 10, width, height);
    return widget;
}

// Pixels the text takes in the widget's own font, without any frame or margin; a caller who wants
// the whole control to fit has to add those.
int textWidth(const QWidget *widget, const QString &text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

QTableView *tableWith(QWidget *window, const QString &header, const QString &cell)
{
    // A view does not own its model, so the model is made a child of the window and goes away with
    // it.
    auto *model = new QStandardItemModel(1, 1, window);
    model->setHorizontalHeaderItem(0, new QStandardItem(header));
    model->setItem(0, 0, new QStandardItem(cell));
    auto *table = placed(window, new QTableView, 300, 200);
    table->setModel(model);
    // A stretched last section would fill the table and override the width a case gives its only
    // column.
    table->horizontalHeader()->setStretchLastSection(false);
    return table;
}

// A grid of four columns of that width, in a table of 300 pixels.
QTableView *gridOfColumns(QWidget *window, int columnWidth)
{
    auto *model = new QStandardItemModel(1, 4, window);
    for (int column = 0; column < 4; ++column)
        model->setHorizontalHeaderItem(column, new QStandardItem(u8("列")));
    auto *table = placed(window, new QTableView, 300, 200);
    table->setObjectName(QStringLiteral("MSF1"));
    table->setModel(model);
    table->horizontalHeader()->setStretchLastSection(false);
    // With 50 pixels each the columns take 200 and fit the table's 300; with 100 each they take
    // 400, and the last ones lie beyond the scroll bar.
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, columnWidth);
    return table;
}

// The lambdas run only inside a test, so no widget is created while this table is initialised,
// before a QApplication exists.
const ClippingCase cases[] = {
    {"Label",
     [](QWidget *window, bool narrow) {
         auto *label = new QLabel(u8("班级名称："));
         label->setObjectName(QStringLiteral("Label1"));
         // Only the width is cut, to half of what the text needs; the height stays at the size
         // hint.
         placed(window, label, narrow ? textWidth(label, label->text()) / 2 : label->sizeHint().width(),
                label->sizeHint().height());
     },
     "Label1"},
    {"WrappedLabelTooLow",
     [](QWidget *window, bool narrow) {
         auto *label = new QLabel(u8("在新增资料对话框中输入新的课和条目，按回车即可完成添加资料。"));
         label->setObjectName(QStringLiteral("Label2"));
         label->setWordWrap(true);
         // The width is 120 in both builds. heightForWidth gives the height of all wrapped lines
         // at that width, while 16 pixels cannot hold them.
         placed(window, label, 120, 0)->setFixedHeight(narrow ? 16 : label->heightForWidth(120));
     },
     "Label2"},
    {"PushButton",
     [](QWidget *window, bool narrow) {
         auto *button = new QPushButton(u8("打印收据(&P)"));
         button->setObjectName(QStringLiteral("Command1"));
         placed(window, button, narrow ? 40 : button->sizeHint().width(), button->sizeHint().height());
     },
     "Command1"},
    {"CheckBox",
     [](QWidget *window, bool narrow) {
         auto *box = new QCheckBox(u8("系统管理"));
         box->setObjectName(QStringLiteral("Check1"));
         placed(window, box, narrow ? 30 : box->sizeHint().width(), box->sizeHint().height());
     },
     "Check1"},
    {"GroupBoxTitle",
     [](QWidget *window, bool narrow) {
         auto *frame = new QGroupBox(u8("详细交费情况列表"));
         frame->setObjectName(QStringLiteral("Frame1"));
         // The minimum size hint of a group box takes its title into account, so the wide build
         // has room for it.
         placed(window, frame, narrow ? 40 : frame->minimumSizeHint().width(), 60);
     },
     "Frame1"},
    {"LineEditText",
     [](QWidget *window, bool narrow) {
         auto *edit = new QLineEdit(u8("2024---2025年度第一学期"));
         edit->setObjectName(QStringLiteral("Text1"));
         // The 20 extra pixels leave room for the frame and the inner margins around the text.
         placed(window, edit, narrow ? 60 : textWidth(edit, edit->text()) + 20, edit->sizeHint().height());
     },
     "Text1"},
    {"ColumnHeader",
     [](QWidget *window, bool narrow) {
         // The cell stays empty so that only the header text can be cut; the report then names the
         // header view, not the table MSF1.
         QTableView *table = tableWith(window, u8("操作员"), QString());
         table->setObjectName(QStringLiteral("MSF1"));
         table->setColumnWidth(0, narrow ? 20 : 200);
     },
     "QHeaderView"},
    {"GridCell",
     [](QWidget *window, bool narrow) {
         // The one-character header fits even at 60 pixels, which leaves the cell as the only text
         // cut.
         QTableView *table = tableWith(window, u8("名"), u8("计算机应用基础（第3版）"));
         table->setObjectName(QStringLiteral("MSF1"));
         table->setColumnWidth(0, narrow ? 60 : 250);
     },
     "MSF1"},
    {"GridColumnsBehindTheScrollBar",
     // The window, 400 pixels wide on the screen, has room to show them all.
     [](QWidget *window, bool narrow) { gridOfColumns(window, narrow ? 100 : 50); }, "MSF1"},
    {"TreeItem",
     [](QWidget *window, bool narrow) {
         auto *tree = placed(window, new QTreeWidget, narrow ? 90 : 280, 150);
         tree->setObjectName(QStringLiteral("TreeView1"));
         tree->setHeaderHidden(true);
         auto *grade = new QTreeWidgetItem(tree, {u8("2024级")});
         new QTreeWidgetItem(grade, {u8("2024级计算机应用1班")});
         // The child row holds the longer text and is shown only while its parent is expanded.
         tree->expandAll();
     },
     "TreeView1"},
    {"ControlOutsideItsFrame",
     [](QWidget *window, bool narrow) {
         auto *frame = placed(window, new QWidget, 200, 100);
         auto *button = new QPushButton(u8("退出"), frame);
         button->setObjectName(QStringLiteral("Command2"));
         // The frame is 200 wide, so a button starting at 170 has 30 pixels left and sticks out of
         // it, though it is still inside the 400 pixel window.
         button->setGeometry(narrow ? 170 : 10, 10, button->sizeHint().width(), button->sizeHint().height());
     },
     "Command2"},
};

class ClippedTexts : public ::testing::TestWithParam<ClippingCase>
{
protected:
    // Builds the case in a fresh window and returns the report. Controls are added before show()
    // because a child added to a visible window stays hidden until shown itself, and hidden
    // controls are not reported.
    QStringList found(bool narrow)
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        GetParam().build(window.get(), narrow);
        window->show();
        return clippedTexts(window.get());
    }

    // Holds the window of the latest call; the next call to found() replaces it and destroys its
    // controls.
    std::unique_ptr<QWidget> window;
};

TEST_P(ClippedTexts, NamesTheControlThatCutsItsTextAndNoneThatFits)
{
    EXPECT_EQ(found(false), QStringList());
    const QStringList narrow = found(true);
    // Exactly one line is required before first() is read, which must not be called on an empty
    // list.
    ASSERT_EQ(narrow.size(), 1) << narrow.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(narrow.first().startsWith(QString::fromUtf8(GetParam().reported)))
        << narrow.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Controls, ClippedTexts, ::testing::ValuesIn(cases),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

// In the main window's work area: a grid whose columns the window could show by widening is cut
// off; a grid whose columns are wider together than the work area scrolls sideways by need.
TEST(ClippedTextsOfGridsInTheWorkArea, NameAGridWithRoomToWidenAndNotOneWiderThanTheArea)
{
    QMdiArea area;
    area.resize(1366, 700);
    // Created without a parent: addSubWindow puts it into a sub-window that the area owns.
    auto *screen = new QWidget;
    // Four columns of 200 make 800 pixels: too wide for the 300 pixel table, yet within the area's
    // 1366, so the grid must be reported.
    QTableView *grid = gridOfColumns(screen, 200);
    screen->setFixedSize(400, 300);
    QMdiSubWindow *window = area.addSubWindow(screen);
    area.show();
    window->show();
    const QStringList cut = clippedTexts(&area);
    ASSERT_EQ(cut.size(), 1) << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cut.first().startsWith(QStringLiteral("MSF1"))) << cut.first().toStdString();

    // Now the columns take 1600 pixels, more than the 1366 of the area, so scrolling is accepted
    // and the report must be empty.
    for (int column = 0; column < 4; ++column)
        grid->setColumnWidth(column, 400);
    EXPECT_EQ(clippedTexts(&area), QStringList());
}

TEST(ClippedTextsOfHiddenControls, AreNotReported)
{
    QWidget window;
    window.resize(200, 100);
    auto *label = new QLabel(u8("很长很长很长很长很长很长的说明文字"), &window);
    label->setGeometry(10, 10, 20, 20);
    // An explicit hide() survives window.show(); without it this 20 pixel label would be shown
    // with its text cut.
    label->hide();
    window.show();
    EXPECT_EQ(clippedTexts(&window), QStringList());
}

} // namespace
