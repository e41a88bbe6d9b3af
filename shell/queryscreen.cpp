/*
 * Hands a query to the browser chosen in the hand-over and brings the operator back here when
 * nothing is found or no condition was entered; the flag the browser reads is raised on handing
 * over and lowered at closing only if its life is WhileOpen.
 */
#include "shell/queryscreen.h"

#include "platform/msgbox.h"

QueryScreen::QueryScreen(browser::HandOver handOver, QWidget *parent)
    : ui::Screen(parent), handOver_(std::move(handOver))
{
}

void QueryScreen::tellNothingFound()
{
    msg::msgbox(handOver_.nothingFound, msg::Icon::None, msg::Buttons::Ok, QStringLiteral("查询"));
    bringToFront();
    focusFirstEntry();
}

void QueryScreen::refuseWithoutCondition()
{
    msg::msgbox(QStringLiteral("你至少要输入一个条件以上才能查询！"), msg::Icon::None, msg::Buttons::Ok,
                QStringLiteral(" 警告"));
    focusFirstEntry();
}

void QueryScreen::focusFirstEntry() const
{
    if (QWidget *entry = firstEntry())
        entry->setFocus();
}

ui::Screen *QueryScreen::handOver(const db::Query &query)
{
    // Set first: the browser brings this window back in front whenever it becomes active.
    *handOver_.flag = true;
    // The browser is returned so that the calling screen can go on working with it.
    return handOver_.showResult(query, handOver_.resultCaption);
}

void QueryScreen::closing()
{
    if (handOver_.flagLife == browser::FlagLife::WhileOpen)
        *handOver_.flag = false;
}
