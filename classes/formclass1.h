#pragma once

#include "classes/classstore.h"
#include "platform/ui/entries.h"
#include "platform/ui/screen.h"

#include <QString>

#include <array>
#include <optional>

class QLabel;
class QPushButton;

// Class setup: adds a class, or changes the one chosen in the class browser. Box i holds the column
// at position i of table class; the remark, box 6, is the several-line one.
class Formclass1 : public ui::Screen
{
    Q_OBJECT
public:
    explicit Formclass1(QWidget *parent = nullptr);

    // Text1(0) to Text1(5) are one-line boxes (QLineEdit); Text1(6), the remark, is a box of
    // several lines (QPlainTextEdit).
    std::array<ui::Entry, 7> Text1{};
    std::array<QLabel *, 6> Label2{};
    QLabel *Label8;
    QPushButton *Command1;
    QPushButton *Command2;

    // Sets the window up for the mode in classmodify: empty for a new class, or holding the class
    // named `chosen`, the one the class browser's "修改" hands over.
    void classload(const QString &chosen = QString());

protected:
    void activated() override;

private:
    void Command1_Click();
    // The first check that fails shows its message and puts the focus where it says; false then.
    bool entriesAreValid();
    void refuseTakenName();
    // Replaces the loaded row, if there is one, by the row typed; all or nothing.
    bool save();
    classes::store::ClassRow typedRow() const;
    void loadClass(const QString &name);
    void emptyBoxes();

    // The mode, fixed by classload: the browser clears classmodify while this window may still be
    // open.
    bool modifying_ = false;
    // The name of the row being changed, as stored; none when adding, or when the class chosen in the
    // browser was gone by the time it was loaded.
    std::optional<QString> loadedName_;
};
