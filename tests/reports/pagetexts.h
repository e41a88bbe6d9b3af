#pragma once

#include "platform/report/document.h"

#include <QStringList>

// The texts placed on a page, in the order the bands placed them.
inline QStringList placedTexts(const report::Page &page)
{
    QStringList texts;
    for (const report::PlacedText &text : page.texts)
        texts << text.text;
    return texts;
}
