#pragma once

#include <QStringList>
#include <QTableView>

#include <memory>

class QSize;

// The limit for a grid that must be drawn: the strings the bare statements read, put into a minimal
// table model behind a plain QTableView of the program's grid's size, and painted once.
namespace bench {

class BareQt
{
public:
    explicit BareQt(const QSize &size);
    ~BareQt();
    BareQt(const BareQt &) = delete;
    BareQt &operator=(const BareQt &) = delete;

    void show(QList<QStringList> rows);

private:
    class Model;
    std::unique_ptr<Model> model_;
    QTableView view_;
};

} // namespace bench
