#pragma once

#include "scores/scorestatistics.h"

#include <QChartView>
#include <QImage>
#include <QString>

#include <array>

class QBarSet;

// A course's scores drawn as one bar per band (0-59, 60-69, 70-79, 80-89, 90-100), the failing band
// in red, each bar labelled with its count; the height is the number of students.
class ScoreDistribution : public QChartView
{
    Q_OBJECT
public:
    explicit ScoreDistribution(QWidget *parent = nullptr);

    // Draws the bands of the course; an empty course leaves the chart empty.
    void draw(const QString &course, const std::array<int, scores::bandCount> &bands);
    // How many scores each bar stands for, as drawn.
    std::array<int, scores::bandCount> drawnBands() const;
    // The chart laid out at size (in the screen's pixels), drawn pixelRatio times finer: a file to
    // look at on a screen wants 1, paper 2 or more.
    QImage picture(const QSize &size, double pixelRatio = 1);

    static QString bandCaption(int band);

private:
    QBarSet *failing_;
    QBarSet *passing_;
};
