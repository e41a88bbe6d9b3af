/*
 * Tests KeyedTree: adding nodes under keys, finding and removing them, the pictures they show, and
 * the mouse and painting behaviour of a tree on screen. Most tests start from the same five nodes,
 * two keyed grades with three classes that have no key. The lookup tests work on the unshown tree,
 * while those that click or read pixels use a fixture that also expands and shows it. Pictures are
 * compared as rendered pixels.
 */
#include "platform/ui/keyedtree.h"
#include "platform/ui/look.h"

#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// The same printer as the other test folders use, so failures show texts, not bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using ui::ImageRef;
using ui::KeyedTree;

const QString gradeImage = QStringLiteral("class");
const QString classImage = QStringLiteral("cla2");

// Renders an icon at a fixed size and in a fixed pixel format, because QImage equality also
// compares size and format and would otherwise fail on pictures that look the same.
QImage picture(const QIcon &icon, QIcon::Mode mode)
{
    return icon.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage picture(const QIcon &icon)
{
    return picture(icon, QIcon::Normal);
}

// Two grades with their classes, built the way the browsers build their trees.
class GradeTree : public testing::Test
{
protected:
    void SetUp() override
    {
        // The list's order matters: nodes may name an image by its place, counted from one, so 1
        // is the folder and 2 the document.
        tree.setImages({{gradeImage, ui::folderIcon()}, {classImage, ui::documentIcon()}});
        tree.addRoot(QStringLiteral("g"), QStringLiteral("2006"), 1, 1);
        // An empty key adds a node without one. "a" and "b" both do so under the same parent, so
        // an empty key never counts as taken.
        tree.addChild(QStringLiteral("g"), {}, QStringLiteral("a"), 2, 2);
        tree.addChild(QStringLiteral("g"), {}, QStringLiteral("b"), 2, 2);
        tree.addRoot(QStringLiteral("g1"), QStringLiteral("2007"), 1, 1);
        tree.addChild(QStringLiteral("g1"), {}, QStringLiteral("c"), 2, 2);
    }

    KeyedTree tree;
};

TEST_F(GradeTree, PutsChildrenUnderTheirParentInTheOrderAdded)
{
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    const QTreeWidgetItem *first = tree.topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("2006"));
    ASSERT_EQ(first->childCount(), 2);
    EXPECT_EQ(first->child(0)->text(0), QStringLiteral("a"));
    EXPECT_EQ(first->child(1)->text(0), QStringLiteral("b"));
    EXPECT_EQ(tree.topLevelItem(1)->child(0)->text(0), QStringLiteral("c"));
}

TEST_F(GradeTree, FindsNodesByKeyButNotByAMissingOrEmptyKey)
{
    ASSERT_NE(tree.node(QStringLiteral("g1")), nullptr);
    EXPECT_EQ(tree.node(QStringLiteral("g1"))->text(0), QStringLiteral("2007"));
    EXPECT_EQ(KeyedTree::key(tree.node(QStringLiteral("g1"))), QStringLiteral("g1"));
    // A node added without a key answers with an empty text, not with its caption "a".
    EXPECT_EQ(KeyedTree::key(tree.topLevelItem(0)->child(0)), QString());
    // "g11" begins with the existing key "g1", so only a match of the whole key will do.
    EXPECT_EQ(tree.node(QStringLiteral("g11")), nullptr);
    EXPECT_EQ(tree.node(QString()), nullptr);
}

TEST_F(GradeTree, RefusesATakenKeyAndAChildOfAnUnknownParent)
{
    EXPECT_EQ(tree.addRoot(QStringLiteral("g1"), QStringLiteral("2008")), nullptr);
    // Keys are unique across the whole tree, not per parent: "g1" is a root, yet it cannot be used
    // for a child of "g".
    EXPECT_EQ(tree.addChild(QStringLiteral("g"), QStringLiteral("g1"), QStringLiteral("d")), nullptr);
    EXPECT_EQ(tree.addChild(QStringLiteral("g11"), {}, QStringLiteral("d")), nullptr);
    // The counts are those of SetUp, so a refused call leaves no unkeyed node behind.
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.node(QStringLiteral("g"))->childCount(), 2);
}

TEST_F(GradeTree, AKeyIsFreeAgainAfterClear)
{
    tree.clear();
    EXPECT_EQ(tree.node(QStringLiteral("g")), nullptr);
    EXPECT_NE(tree.addRoot(QStringLiteral("g"), QStringLiteral("2008")), nullptr);
}

// A keyed class under the grade "g1", and the ways a node leaves the tree: each takes its key along,
// and the branch's keys below it.
struct Removal
{
    // Becomes part of the test's name through the generator below, so it may hold only letters,
    // digits and underscores.
    const char *name;
    // Must take the grade "g1" out of the tree and destroy it, since the test owns nothing it
    // could delete afterwards.
    std::function<void(KeyedTree &)> remove;
};

void PrintTo(const Removal &removal, std::ostream *os)
{
    *os << removal.name;
}

class RemovedNode : public GradeTree, public testing::WithParamInterface<Removal>
{
};

TEST_P(RemovedNode, IsNoLongerFoundAndItsKeysAreFree)
{
    // Puts a key one level below "g1", so that removing the grade has to release two keys, its own
    // and the child's.
    ASSERT_NE(tree.addChild(QStringLiteral("g1"), QStringLiteral("k"), QStringLiteral("d")), nullptr);
    GetParam().remove(tree);
    EXPECT_EQ(tree.node(QStringLiteral("g1")), nullptr);
    EXPECT_EQ(tree.node(QStringLiteral("k")), nullptr);
    // The other grade must keep its key; emptying the whole key table on a removal would fail
    // here.
    EXPECT_NE(tree.node(QStringLiteral("g")), nullptr);
    // Adding under the old keys shows that they are free for use, which is more than lookup
    // returning nothing.
    EXPECT_NE(tree.addRoot(QStringLiteral("k"), QStringLiteral("2009")), nullptr);
    EXPECT_NE(tree.addRoot(QStringLiteral("g1"), QStringLiteral("2010")), nullptr);
}

// Deleting an item makes it leave its tree by itself, whereas takeTopLevelItem detaches it and
// passes ownership to the caller, hence the delete around it. Index 1 is "g1", the second root
// added.
INSTANTIATE_TEST_SUITE_P(
    KeyedTree, RemovedNode,
    testing::Values(Removal{"deleted", [](KeyedTree &keyed) { delete keyed.node(QStringLiteral("g1")); }},
                    Removal{"taken", [](KeyedTree &keyed) { delete keyed.takeTopLevelItem(1); }}),
    [](const auto &removal) { return std::string(removal.param.name); });

TEST_F(GradeTree, TellsTheSelectedNodesText)
{
    EXPECT_FALSE(tree.hasSelection());
    EXPECT_EQ(tree.selectedText(), QString());

    // Selects "c", the only class of the second grade; its text is told although the node has no
    // key.
    tree.setCurrentItem(tree.node(QStringLiteral("g1"))->child(0));

    EXPECT_TRUE(tree.hasSelection());
    EXPECT_EQ(tree.selectedText(), QStringLiteral("c"));
}

struct ImageCase
{
    // May contain spaces, unlike Removal's name, because it is only printed and never used in a
    // test name.
    const char *name;
    // Built from either a number or a key, which lets one test body cover both ways of naming an
    // image.
    ImageRef image;
    ImageRef selectedImage;

    friend void PrintTo(const ImageCase &c, std::ostream *os) { *os << c.name; }
};

class NodeImages : public testing::TestWithParam<ImageCase>
{
};

// Each node shows one picture normally and the other while selected, named by number or by key.
TEST_P(NodeImages, ShowTheNormalAndTheSelectedPicture)
{
    KeyedTree tree;
    tree.setImages({{gradeImage, ui::folderIcon()}, {classImage, ui::documentIcon()}});
    // Reads the item's single icon, which carries both pictures: the test asks it for the Normal
    // and the Selected mode in turn.
    const QIcon shown =
        tree.addRoot(QStringLiteral("k"), QStringLiteral("t"), GetParam().image, GetParam().selectedImage)
            ->icon(0);

    EXPECT_EQ(picture(shown, QIcon::Normal), picture(ui::folderIcon()));
    EXPECT_EQ(picture(shown, QIcon::Selected), picture(ui::documentIcon()));
}

INSTANTIATE_TEST_SUITE_P(KeyedTree, NodeImages,
                         testing::Values(ImageCase{"by number", 1, 2},
                                         ImageCase{"by key", gradeImage, classImage}));

class ShownGradeTree : public GradeTree
{
protected:
    // The base SetUp has to come first, as expandAll opens only nodes that already exist. Without
    // the expansion the classes would have no visible rectangle to click on or measure. The height
    // of 300 is meant to leave empty space below the five rows.
    void SetUp() override
    {
        GradeTree::SetUp();
        tree.expandAll();
        tree.resize(200, 300);
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    // A double-click of an item view needs the press of a first click on the same place.
    void doubleClick(const QPoint &place)
    {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, place);
    }
};

TEST_F(ShownGradeTree, ADoubleClickOnANodeSelectsItAndIsReported)
{
    const QSignalSpy doubleClicks(&tree, &KeyedTree::treeDoubleClicked);
    const QTreeWidgetItem *node = tree.node(QStringLiteral("g"))->child(1);

    doubleClick(tree.visualItemRect(node).center());

    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(tree.selectedText(), QStringLiteral("b"));
}

// The browsers clear their grid when the operator double-clicks beside every node.
TEST_F(ShownGradeTree, ADoubleClickBesideTheNodesIsReportedWithoutASelection)
{
    const QSignalSpy doubleClicks(&tree, &KeyedTree::treeDoubleClicked);

    // Five pixels above the lower edge of the viewport, below the last row.
    doubleClick({tree.viewport()->width() / 2, tree.viewport()->height() - 5});

    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_FALSE(tree.hasSelection());
}

// A dotted line joins the two grades down the first indentation step, across their classes.
TEST_F(ShownGradeTree, DrawsTheLineFromRootToRoot)
{
    // Grabs the viewport rather than the tree, so pixel positions agree with visualItemRect, which
    // uses viewport coordinates.
    const QImage shot = tree.viewport()->grab().toImage();
    // The row of "a" lies between the two roots, so ink at this height in the first step can only
    // belong to the line that joins them.
    const QRect firstClass = tree.visualItemRect(tree.node(QStringLiteral("g"))->child(0));
    const QColor background = tree.palette().color(QPalette::Base);
    // The middle of the first indentation step, where the line between roots runs.
    const int x = tree.indentation() / 2;
    int inked = 0;
    for (int y = firstClass.top(); y <= firstClass.bottom(); ++y)
        inked += shot.pixelColor(x, y) != background ? 1 : 0;
    // A dotted line leaves gaps, so not every pixel can be asked for. In a row 20 pixels high more
    // than 5 must be inked, and a line with every other pixel set gives about 10.
    EXPECT_GT(inked, firstClass.height() / 4);
}

} // namespace
