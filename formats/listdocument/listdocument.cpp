#include "listdocument.h"

#include <QTextList>

#include <algorithm>

// The list of a group's blocks lives in the toolkit's private classes; they
// were read for, and this was tested against, Qt 6.4.2. What is relied on:
// QTextBlockGroupPrivate keeps the group's blocks, in document order, in
// `blocks` (the list blockList() hands out), and its base's `pieceTable` is
// the document whose documentChange() marks a range for the layout, the one
// call QTextBlockGroup's blockInserted() and blockRemoved() make for each
// block the group holds.
#include <private/qtextdocument_p.h>
#include <private/qtextobject_p.h>

namespace {

class OneSpanList : public QTextList
{
public:
    using QTextList::QTextList;

protected:
    // The toolkit marks every item of a list changed when one joins or
    // leaves it, so that the numbers after that one are drawn again. The
    // layout takes all that is marked in an edit as one span anyway: one
    // span from the item that came or went to the end of the last item
    // covers the same numbers, at no cost per item.
    void blockInserted(const QTextBlock &block) override
    {
        QTextBlockGroupPrivate *d = items();
        if (!d) {
            QTextList::blockInserted(block);
            return;
        }
        if (d->blocks.constLast() < block)
            d->blocks.append(block);
        else
            d->blocks.insert(std::lower_bound(d->blocks.cbegin(), d->blocks.cend(), block), block);
        markFrom(d, block);
    }

    void blockRemoved(const QTextBlock &block) override
    {
        QTextBlockGroupPrivate *d = items();
        // The toolkit's way also deletes a list left empty.
        if (d && d->blocks.size() > 1) {
            const auto at = d->blocks.constLast() == block
                ? d->blocks.cend() - 1
                : std::lower_bound(d->blocks.cbegin(), d->blocks.cend(), block);
            if (at != d->blocks.cend() && *at == block) {
                d->blocks.erase(at);
                markFrom(d, block);
                return;
            }
        }
        QTextList::blockRemoved(block);
    }

private:
    // The list's items where the toolkit keeps them, or null when the list
    // is empty or the private list is not the one blockList() hands out:
    // should a later toolkit keep them elsewhere, every block goes the
    // toolkit's way.
    // The copy blockList() makes shares the items, and is gone when the
    // caller changes them: changed while shared, they would be copied whole.
    QTextBlockGroupPrivate *items()
    {
        auto *d = static_cast<QTextBlockGroupPrivate *>(QObjectPrivate::get(this));
        const QList<QTextBlock> handedOut = blockList();
        if (handedOut.isEmpty() || handedOut.constData() != d->blocks.constData() ||
            handedOut.size() != d->blocks.size())
            return nullptr;
        return d;
    }

    static void markFrom(QTextBlockGroupPrivate *d, const QTextBlock &block)
    {
        const QTextBlock last = d->blocks.constLast();
        const int from = block.position();
        const int to = qMax(from + block.length(), last.position() + last.length());
        d->pieceTable->documentChange(from, to - from);
    }
};

} // namespace

ListDocument::ListDocument(QObject *parent)
    : QTextDocument(parent)
{
}

QTextObject *ListDocument::createObject(const QTextFormat &format)
{
    if (format.isListFormat())
        return new OneSpanList(this);
    return QTextDocument::createObject(format);
}
