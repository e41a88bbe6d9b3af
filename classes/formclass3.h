#pragma once

#include "platform/db/query.h"
#include "platform/ui/screen.h"

#include <array>

class QLineEdit;
class QPushButton;

// The class query: finds classes by grade, class name and major and shows them in the class
// browser. While it is open and its result stands there, classquery is set.
class Formclass3 : public ui::Screen
{
    Q_OBJECT
public:
    explicit Formclass3(QWidget *parent = nullptr);

    std::array<QLineEdit *, 3> Text1{};
    QPushButton *Command1;

    // "对不起，没有此班级的档案记录！"; the operator is back here, in the first entry.
    void tellNothingFound();

protected:
    void closing() override;

private:
    void Command1_Click();
    void handOver(const db::Query &query);
};
