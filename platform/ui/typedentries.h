#pragma once

#include <QObject>
#include <QSet>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ui {

// Which entry boxes of a window hold what the operator typed (keys, a paste, an input method) rather
// than what the program put there. A box counts from the operator's edit until the program next
// writes it: a fill, a clear, a pick from a list. Read-only boxes never count.
class TypedEntries : public QObject
{
public:
    // Watches every box the window holds now: one-line boxes, those of editable lists among them,
    // and boxes of several lines.
    explicit TypedEntries(QWidget *window);

    bool any() const;
    // What the boxes hold now is taken (saved): only typing from here on counts.
    void forget();

private:
    void watch(QLineEdit *box);

    QSet<const QLineEdit *> typed_;
    const QLineEdit *editing_ = nullptr;
    QList<QPlainTextEdit *> texts_;
};

} // namespace ui
