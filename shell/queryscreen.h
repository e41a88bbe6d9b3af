#pragma once

#include "platform/db/query.h"
#include "platform/ui/screen.h"

#include <QString>

#include <functional>

class BrowserScreen;

namespace browser {

// Where a query window sends what it finds.
struct HandOver
{
    // Set from the first result handed over until the query window closes; the browser defers to the
    // query window meanwhile.
    bool *flag;
    std::function<BrowserScreen *()> openBrowser;
    // The browser's caption while it shows a result.
    QString resultCaption;
    // Told when a query finds nothing, here or, later, in the browser.
    QString nothingFound;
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
    // the first entry.
    void tellNothingFound();

protected:
    QueryScreen(browser::HandOver handOver, QWidget *parent);

    // The entry the operator starts again in.
    virtual QWidget *firstEntry() const = 0;

    // "你至少要输入一个条件以上才能查询！": the entries give no condition.
    void refuseWithoutCondition();
    static bool findsARow(const db::Query &query);
    // The browser, opened with the flag set, lists the query's rows under the result caption.
    BrowserScreen *handOver(const db::Query &query);

    void closing() override;

private:
    const browser::HandOver handOver_;
};
