/*
 * Keeps a tree widget and a hash from key to node in step. A node gets its key, its place in the
 * hash and its icon in decorate, right after it is created, and the model's removal and reset
 * signals take the keys out again before the nodes go. The key is also stored in the node itself,
 * which is how a node about to be removed is traced back to its hash entry. Branch lines and
 * expander boxes are painted here instead of by the style.
 */
#include "platform/ui/keyedtree.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

constexpr int keyRole = Qt::UserRole;
constexpr int expanderBox = 9;

bool hasNextSibling(const QModelIndex &index)
{
    return index.row() + 1 < index.model()->rowCount(index.parent());
}

void drawExpander(QPainter *painter, const QPoint &centre, bool expanded, const QPalette &palette)
{
    // An outline drawn with a one-pixel pen is one pixel larger than its rectangle, hence the
    // minus one: around x = 20 the box starts at 16 and its outline ends at 24, nine pixels.
    const QRect box(centre.x() - expanderBox / 2, centre.y() - expanderBox / 2, expanderBox - 1,
                    expanderBox - 1);
    painter->setPen(palette.color(QPalette::Dark));
    painter->setBrush(palette.color(QPalette::Base));
    painter->drawRect(box);
    painter->setPen(palette.color(QPalette::Text));
    painter->drawLine(box.left() + 2, centre.y(), box.right() - 2, centre.y());
    if (!expanded)
        painter->drawLine(centre.x(), box.top() + 2, centre.x(), box.bottom() - 2);
}

} // namespace

KeyedTree::KeyedTree(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every way a node goes (clear, delete, take) passes through the model's signals.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { nodes_.clear(); });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, &KeyedTree::forget);
}

KeyedTree::~KeyedTree()
{
    // The tree's model outlives the keys by the base class's destructor, and clears its nodes there.
    disconnect(model(), nullptr, this, nullptr);
}

void KeyedTree::setImages(const Images &images)
{
    images_ = images;
}

QTreeWidgetItem *KeyedTree::addRoot(const QString &key, const QString &text, const ImageRef &image,
                                    const ImageRef &selectedImage)
{
    if (!key.isEmpty() && node(key))
        return nullptr;
    // The constructor puts the node into the tree at once, so a taken key has to be refused before
    // this.
    auto *root = new QTreeWidgetItem(this, {text});
    decorate(root, key, image, selectedImage);
    return root;
}

QTreeWidgetItem *KeyedTree::addChild(const QString &parentKey, const QString &key, const QString &text,
                                     const ImageRef &image, const ImageRef &selectedImage)
{
    QTreeWidgetItem *parentNode = node(parentKey);
    // An empty parentKey finds no node either, as keyless nodes are not in the hash.
    if (!parentNode || (!key.isEmpty() && node(key)))
        return nullptr;
    auto *child = new QTreeWidgetItem(parentNode, {text});
    decorate(child, key, image, selectedImage);
    return child;
}

QTreeWidgetItem *KeyedTree::node(const QString &key) const
{
    return nodes_.value(key);
}

QString KeyedTree::key(const QTreeWidgetItem *node)
{
    return node->data(0, keyRole).toString();
}

bool KeyedTree::hasSelection() const
{
    return !selectedItems().isEmpty();
}

QString KeyedTree::selectedText() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void KeyedTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class goes first, so its own double-click signals come before treeDoubleClicked.
    QTreeWidget::mouseDoubleClickEvent(event);
    emit treeDoubleClicked();
}

void KeyedTree::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // The rectangle spans one indentation step per level; the node's own step is the right-most.
    const int step = indentation();
    const int middleY = rect.top() + rect.height() / 2;
    // right() is the last pixel inside, hence the + 1. With right() at 59 and a step of 20 this
    // gives 50, the middle of the step from 40 to 59; the ancestors' lines then stand at 30 and
    // 10.
    int middleX = rect.right() + 1 - step + step / 2;

    painter->save();
    painter->setPen(QPen(palette().color(QPalette::Dark), 1, Qt::DotLine));
    const bool firstRoot = !index.parent().isValid() && index.row() == 0;
    // The line starts at the top to join the node above, which the first root does not have, and
    // goes on to the bottom only when a sibling follows.
    painter->drawLine(middleX, firstRoot ? middleY : rect.top(), middleX,
                      hasNextSibling(index) ? rect.bottom() : middleY);
    painter->drawLine(middleX, middleY, rect.right(), middleY);
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
        middleX -= step;
        // An ancestor's line crosses this row only if a later sibling of that ancestor stands
        // further down.
        if (hasNextSibling(ancestor))
            painter->drawLine(middleX, rect.top(), middleX, rect.bottom());
    }
    // The loop has moved middleX to the left, so the node's own centre is worked out again. The
    // box comes last so that its fill covers the dotted lines.
    if (model()->hasChildren(index))
        drawExpander(painter, {rect.right() + 1 - step + step / 2, middleY}, isExpanded(index), palette());
    painter->restore();
}

QIcon KeyedTree::image(const ImageRef &ref) const
{
    // A key takes precedence over a number, and the first image bearing it is used; an unknown key
    // gives an empty icon.
    if (!ref.key().isEmpty()) {
        for (const auto &[key, icon] : images_) {
            if (key == ref.key())
                return icon;
        }
        return {};
    }
    // Number 1 is the image at index 0. The default reference has number 0 and so ends in the
    // empty icon.
    return ref.number() >= 1 && ref.number() <= images_.size() ? images_.at(ref.number() - 1).second
                                                               : QIcon();
}

QIcon KeyedTree::nodeIcon(const ImageRef &image, const ImageRef &selectedImage) const
{
    const QIcon normal = this->image(image);
    const QIcon selected = this->image(selectedImage);
    QIcon icon;
    const QSize size = iconSize().isValid() ? iconSize() : QSize(16, 16);
    if (!normal.isNull())
        icon.addPixmap(normal.pixmap(size), QIcon::Normal);
    if (!selected.isNull())
        icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    return icon;
}

void KeyedTree::forget(const QModelIndex &parent, int first, int last)
{
    // Both ends of the range are included. The signal comes before the removal, so the items can
    // still be reached through their indexes.
    for (int row = first; row <= last; ++row)
        forgetBranch(itemFromIndex(model()->index(row, 0, parent)));
}

void KeyedTree::forgetBranch(const QTreeWidgetItem *node)
{
    if (!node)
        return;
    // The signal names only the top rows of what goes, so the children are walked here. For a
    // keyless node this removes nothing.
    nodes_.remove(key(node));
    for (int i = 0; i < node->childCount(); ++i)
        forgetBranch(node->child(i));
}

void KeyedTree::decorate(QTreeWidgetItem *node, const QString &key, const ImageRef &image,
                         const ImageRef &selectedImage)
{
    node->setData(0, keyRole, key);
    // Keyless nodes stay out of the hash, where they would replace one another under the empty
    // key.
    if (!key.isEmpty())
        nodes_.insert(key, node);
    node->setIcon(0, nodeIcon(image, selectedImage));
}

} // namespace ui
