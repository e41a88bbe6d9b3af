#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>

#include <utility>

namespace ui {

// A node's picture in its tree's image list: by number, counted from 1 in the order the images were
// given, or by key. The default names no picture.
class ImageRef
{
public:
    ImageRef() = default;
    ImageRef(int number) : number_(number) {}
    ImageRef(const QString &key) : key_(key) {}

    int number() const { return number_; }
    const QString &key() const { return key_; }

private:
    int number_ = 0;
    QString key_;
};

// A tree of keyed nodes, with lines between the nodes and from the roots, and a picture for the normal
// and another for the selected state of each node. Keys are unique within the tree; a node may have
// none (an empty key), and then it cannot be found by key.
class KeyedTree : public QTreeWidget
{
    Q_OBJECT

public:
    using Images = QList<std::pair<QString, QIcon>>;

    explicit KeyedTree(QWidget *parent = nullptr);
    ~KeyedTree() override;

    // The image list the nodes name their pictures from. Nodes added before keep their pictures.
    void setImages(const Images &images);

    // The new node, or nullptr when the key is taken (or, for a child, no node bears parentKey).
    QTreeWidgetItem *addRoot(const QString &key, const QString &text, const ImageRef &image = {},
                             const ImageRef &selectedImage = {});
    QTreeWidgetItem *addChild(const QString &parentKey, const QString &key, const QString &text,
                              const ImageRef &image = {}, const ImageRef &selectedImage = {});

    // The node bearing this key, or nullptr. A school's tree can hold thousands of classes, each
    // added under a key found here: the nodes are kept by key, so a rebuild stays linear.
    QTreeWidgetItem *node(const QString &key) const;
    static QString key(const QTreeWidgetItem *node);

    bool hasSelection() const;
    // The text of the selected node; empty when none is selected.
    QString selectedText() const;

signals:
    // Any double-click in the tree, on a node or beside the nodes; the handler reads the selection.
    void treeDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    QIcon nodeIcon(const ImageRef &image, const ImageRef &selectedImage) const;
    QIcon image(const ImageRef &ref) const;
    void decorate(QTreeWidgetItem *node, const QString &key, const ImageRef &image,
                  const ImageRef &selectedImage);
    // Forgets the keys of the nodes about to go, with all below them.
    void forget(const QModelIndex &parent, int first, int last);
    void forgetBranch(const QTreeWidgetItem *node);

    Images images_;
    QHash<QString, QTreeWidgetItem *> nodes_;
};

} // namespace ui
