#ifndef LISTDOCUMENT_H
#define LISTDOCUMENT_H

#include <QTextDocument>

// A document for reading files into: an item joins or leaves its lists at
// a cost that does not grow with the list.
//
// The toolkit's list, when a block joins it or leaves it, marks every item
// it holds as changed, so that the numbers after that block are drawn
// again. A reader appends items one by one, and a list of n items then cost
// n²: 20,000 items took seconds to open, and as long to delete. This
// document's lists mark one span instead, from the block that came or went
// to the end of the list, which covers the same numbers. To every caller
// they are plain QTextLists; a copy of the document (clone(), a fragment of
// it) is the toolkit's own.
class ListDocument : public QTextDocument
{
public:
    explicit ListDocument(QObject *parent = nullptr);

protected:
    QTextObject *createObject(const QTextFormat &format) override;
};

#endif // LISTDOCUMENT_H
