#ifndef ZUVO_FORMATS_FRAGMENTTEXT_H
#define ZUVO_FORMATS_FRAGMENTTEXT_H

#include <QString>
#include <QTextBlock>

// The text a writer writes for one fragment of a block, with no character
// cut in two: where the two halves of a character beyond the BMP carry
// different formats, the whole character goes with the first half's
// fragment. `secondHalfTaken` carries from one fragment to the next that the
// next starts with a half already written; it starts false for each block.
inline QString wholeCharacters(const QTextBlock::iterator &it, bool *secondHalfTaken)
{
    QString text = it.fragment().text();
    if (*secondHalfTaken && !text.isEmpty())
        text.remove(0, 1);
    *secondHalfTaken = false;
    if (!text.isEmpty() && text.back().isHighSurrogate()) {
        QTextBlock::iterator next = it;
        ++next;
        if (!next.atEnd()) {
            const QString after = next.fragment().text();
            if (!after.isEmpty() && after.front().isLowSurrogate()) {
                text += after.front();
                *secondHalfTaken = true;
            }
        }
    }
    return text;
}

#endif
