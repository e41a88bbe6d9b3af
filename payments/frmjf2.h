#pragma once

#include "shell/browserscreen.h"

#include <QString>

// The payments of a class's latest semester, picked in the tree of grades and classes, each with its
// student's debt over every semester. A double-click on a payment opens the student's detail.
class frmjf2 : public BrowserScreen
{
    Q_OBJECT
public:
    explicit frmjf2(QWidget *parent = nullptr);

    // The node last double-clicked: a class, or a grade.
    QString classtxt;
    // The school year of the latest semester found ("2006---2007"), then the semester shown.
    QString maxx;

    void jfshowtitle();
    void getmaxx();
    void xuefeidata();

protected:
    void showData() override { xuefeidata(); }

private:
    void MSF1_DblClick();
};
