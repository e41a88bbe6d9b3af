#pragma once

class QWidget;

namespace ui {
class KeyedToolbar;
class KeyedTree;
} // namespace ui

// What the class, student and payment browsers share: the tree of grades and their classes, the
// browser toolbar, and the rights check before a change.
namespace browser {

// Sets the tree's images: 1 (key "class") for grade nodes, 2 (key "cla2") for class nodes.
void setTreeImages(ui::KeyedTree *tree);

// Rebuilds the tree: one root per grade in ascending order, keyed "年级", "年级1", "年级11" …, each
// with its classes in ascending order as children without keys. An empty class table gives an
// empty tree.
void gradetree(ui::KeyedTree *tree);

// The toolbar of every browser: "find", "modi", "del" and "print", the last with the drop-down
// entries "dang" (what is shown) and "all" (everything).
ui::KeyedToolbar *toolbar(QWidget *parent = nullptr);

} // namespace browser
