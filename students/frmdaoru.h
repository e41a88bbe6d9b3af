#pragma once

#include "platform/ui/screen.h"
#include "students/studentintake.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class Grid;
}

// 导入学生: the intake sheet read and shown row by row with what is wrong with each, then every
// correct row stored in one step, all of them or none.
class Frmdaoru : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmdaoru(QWidget *parent = nullptr);

    QPushButton *Command1; // 选择文件…
    QPushButton *Command2; // 导入正确的行
    QPushButton *Command3; // 下载导入模板…
    QCheckBox *Check1;     // 只看有错误的行
    QLabel *Label1;        // the counts
    ui::Grid *MSF1;

    // Reads the file and shows its rows; a file that cannot be read is refused with its reason.
    void preview(const QString &path);

private:
    void chooseFile();
    void saveTemplate();
    void importRows();
    void showRows();
    int correctRows() const;

    std::vector<students::intake::CheckedRow> rows_;
};
