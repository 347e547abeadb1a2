#ifndef LISTDOCUMENT_H
#define LISTDOCUMENT_H

#include <QTextDocument>

// A document for reading files into: its lists take an item appended after
// their last one in constant time.
//
// The toolkit's list, when a block joins it, marks every item it already
// holds as changed, so that the numbers after the newcomer are drawn again.
// A reader appends items one by one, and a list of n items then costs n²:
// 20,000 items took seconds. An item appended at the end renumbers nothing
// before it, so this document's lists mark only the newcomer. Everything
// else (an item put into the middle, removed, a list's format) goes the
// toolkit's own way, and to every caller the lists are plain QTextLists.
class ListDocument : public QTextDocument
{
public:
    explicit ListDocument(QObject *parent = nullptr);

protected:
    QTextObject *createObject(const QTextFormat &format) override;
};

#endif // LISTDOCUMENT_H
