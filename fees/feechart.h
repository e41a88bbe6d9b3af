#pragma once

#include "fees/classfees.h"

#include <QChartView>
#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QValueAxis;

// 交费统计's picture: a pair of bars per class, what it owes (应交) and what it has paid (实交), with
// its arrears written in red over the pair; the classes stand grade by grade, each grade named under
// its classes. A click on a class's bars tells which class.
class FeeChart : public QChartView
{
    Q_OBJECT
public:
    explicit FeeChart(QWidget *parent = nullptr);

    void draw(const QString &title, const std::vector<fees::ClassFees> &classes);

    // A class's pair as drawn: its caption, the two heights in yuan and the figure over them.
    struct Bar
    {
        QString className;
        double owed = 0;
        double paid = 0;
        QString arrears;
    };
    std::vector<Bar> drawnBars() const;
    // The grades named under the classes, each with the number of classes it spans.
    QList<QPair<QString, int>> drawnGrades() const;
    // The middle of the class's bar of what it owes, in the view's viewport, where the operator clicks.
    QPoint owedBarCentre(int index) const;

    // Whether the class names and the figures over the bars are drawn: not when the classes are too
    // many for them to be read; the mouse resting on a class's bars then names it with its figures.
    bool classNamesShown() const;

    QImage picture(const QSize &size, double pixelRatio = 1);

signals:
    // The class at index of the classes drawn was clicked.
    void classClicked(int index);

private:
    void placeArrears();
    bool fitsClassNames(double classWidth) const;
    void showClassNames(bool shown);
    void nameHoveredClass(bool entered, int index);

    QBarSet *owed_;
    QBarSet *paid_;
    QBarSeries *series_;
    QBarCategoryAxis *classAxis_;
    QValueAxis *placeAxis_;
    QCategoryAxis *gradeAxis_;
    QValueAxis *amountAxis_;
    std::vector<QGraphicsSimpleTextItem *> arrears_;
};
