#pragma once

#include "platform/db/query.h"
#include "platform/ui/screen.h"

#include <QString>

#include <functional>

namespace browser {

// Lists the query's rows in the query window's browser, opened, under the caption; answers that
// browser. browser::listedIn<Browser>() (shell/browserscreen.h) gives the usual one.
using ShowResult = std::function<ui::Screen *(const db::Query &query, const QString &caption)>;

// How long the query flag stays set once a result was handed over.
enum class FlagLife { WhileOpen, WholeSession };

// Where a query window sends what it finds.
struct HandOver
{
    // Set from the first result handed over until the query window closes (or, for a WholeSession
    // flag, for as long as the program runs); the browser defers to the query window meanwhile.
    bool *flag;
    ShowResult showResult;
    // The browser's caption while it shows a result.
    QString resultCaption;
    // Told when a query finds nothing, here or, later, in the browser.
    QString nothingFound;
    FlagLife flagLife = FlagLife::WhileOpen;
};

} // namespace browser

// A query window: the operator's entries give the conditions, and what they find goes to a browser.
// The screen names its entries and builds its query; this window hands the result over and brings
// the operator back when there is none.
class QueryScreen : public ui::Screen
{
    Q_OBJECT
public:
    // The query found nothing: the operator reads why (title "查询") and is back here, in front, in
    // the first entry if the window has one to start again in.
    void tellNothingFound();

protected:
    QueryScreen(browser::HandOver handOver, QWidget *parent);

    // The entry the operator starts again in after a message; nullptr where the focus stays put.
    virtual QWidget *firstEntry() const = 0;

    // "你至少要输入一个条件以上才能查询！": the entries give no condition. Back to the first entry.
    void refuseWithoutCondition();
    // The browser, opened with the flag set, lists the query's rows under the result caption.
    ui::Screen *handOver(const db::Query &query);

    void closing() override;

private:
    void focusFirstEntry() const;

    const browser::HandOver handOver_;
};
