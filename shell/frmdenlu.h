#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

// The login window: the only way in. A successful login records the operator in curuser, opens the
// main window and closes this window.
class Frmdenlu : public QWidget
{
    Q_OBJECT
public:
    explicit Frmdenlu(QWidget *parent = nullptr);

    QLabel *Label4;
    QLabel *Label3;
    QFrame *Frame1;
    QLabel *Label1;
    QLineEdit *Text1;
    QLabel *Label2;
    QLineEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Command1_Click();
    void refuse(const QString &message, QLineEdit *field);
};
