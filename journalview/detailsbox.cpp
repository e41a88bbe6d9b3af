/*
 * Builds the read-only text box for one journal line and its caption, and fills it with the line's
 * details joined as separate text lines.
 */
#include "journalview/detailsbox.h"

#include "journalview/changetext.h"
#include "platform/ui/entryform.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace journalview {

QPlainTextEdit *detailsBox(QWidget *owner)
{
    auto *box = new QPlainTextEdit(owner);
    box->setObjectName(QStringLiteral("Text2"));
    box->setReadOnly(true);
    ui::styleEntry(box, ui::EntryText::Plain);
    box->setFixedHeight(ui::twipsToPixels(1800, owner, Qt::Vertical));
    return box;
}

QLabel *detailsCaption(QPlainTextEdit *box)
{
    QLabel *caption = ui::fieldCaption(QStringLiteral("详细内容："), box);
    // Above the box, where the eye starts reading it.
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return caption;
}

void showLine(QPlainTextEdit *box, const journal::Line *line)
{
    // A null line empties the box, so the caller clears it by the same call when its grid has no
    // current line.
    box->setPlainText(line ? details(*line).join(u'\n') : QString());
}

} // namespace journalview
