#include "listdocument.h"

#include <QTextList>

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

class AppendingList : public QTextList
{
public:
    using QTextList::QTextList;

protected:
    void blockInserted(const QTextBlock &block) override
    {
        QTextBlockGroupPrivate *d = items();
        if (d && d->blocks.constLast() < block) {
            d->blocks.append(block);
            d->pieceTable->documentChange(block.position(), block.length());
            return;
        }
        QTextList::blockInserted(block);
    }

    // A reader that starts a paragraph in a list takes the list's format
    // for it, and takes the paragraph out again when it is not an item.
    void blockRemoved(const QTextBlock &block) override
    {
        QTextBlockGroupPrivate *d = items();
        if (d && d->blocks.size() > 1 && d->blocks.constLast() == block) {
            d->blocks.removeLast();
            d->pieceTable->documentChange(block.position(), block.length());
            return;
        }
        // The toolkit's way also deletes a list left empty.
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
};

} // namespace

ListDocument::ListDocument(QObject *parent)
    : QTextDocument(parent)
{
}

QTextObject *ListDocument::createObject(const QTextFormat &format)
{
    if (format.isListFormat())
        return new AppendingList(this);
    return QTextDocument::createObject(format);
}
