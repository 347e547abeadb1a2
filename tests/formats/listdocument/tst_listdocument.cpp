// The document files are read into keeps its lists as the toolkit's own
// document does, whatever is done to them afterwards: each row builds the
// same numbered list, as a reader does, in a ListDocument and in a plain
// QTextDocument, does the same to both, and compares every paragraph's list
// and label. The ListDocument must also report as changed every paragraph
// whose label changed, or the view would go on showing the old number.
#include "listdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

const int Items = 12;

using Edit = std::function<void(QTextDocument *)>;

QString entry(int n)
{
    return QStringLiteral("entry %1").arg(n);
}

// A heading, the list, a closing paragraph: each item started as a reader
// starts a paragraph (the new block takes the list's format from the one
// before, and is taken out of the list again when it is not an item), then
// made an item of the list.
void readInto(QTextDocument *document)
{
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.insertText(QStringLiteral("Glossary"));
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDecimal);
    QTextList *list = nullptr;
    for (int n = 1; n <= Items; ++n) {
        cursor.insertBlock();
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.insertText(entry(n));
        if (!list)
            list = cursor.createList(format);
        else
            list->add(cursor.block());
    }
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("The end."));
    document->setUndoRedoEnabled(true);
    document->setPageSize(QSizeF(600, -1));
    document->documentLayout()->documentSize();
}

QTextBlock blockOf(QTextDocument *document, const QString &text)
{
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        if (b.text() == text)
            return b;
    return QTextBlock();
}

QTextCursor atEndOf(QTextDocument *document, const QString &text)
{
    QTextCursor cursor(blockOf(document, text));
    cursor.movePosition(QTextCursor::EndOfBlock);
    return cursor;
}

// The paragraph as a line: its text, and the label of its item with the
// item's list told apart by the first item's text.
QString line(const QTextBlock &b)
{
    QTextList *list = b.textList();
    if (!list)
        return b.text();
    return QStringLiteral("%1 %2 [%3 of the list of %4, %5 items]")
        .arg(list->itemText(b), b.text())
        .arg(list->itemNumber(b))
        .arg(list->item(0).text())
        .arg(list->count());
}

QStringList lines(const QTextDocument *document)
{
    QStringList all;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        all << line(b);
    return all;
}

// The span of a document reported changed since the watch began, kept in
// the document's present positions as later changes move it.
struct ChangeWatch
{
    int from = -1;
    int to = -1;

    explicit ChangeWatch(QTextDocument *document)
    {
        QObject::connect(document, &QTextDocument::contentsChange, document,
                         [this](int at, int removed, int added) {
                             const int delta = added - removed;
                             if (from >= 0) {
                                 if (from >= at + removed)
                                     from += delta;
                                 else
                                     from = qMin(from, at);
                                 to = to >= at + removed ? to + delta : qMax(to, at + added);
                             }
                             from = from < 0 ? at : qMin(from, at);
                             to = qMax(to, at + added);
                         });
    }

    // The layout lays out again, and the view draws again, each paragraph
    // with a position in the span.
    bool covers(const QTextBlock &b) const
    {
        return from >= 0 && b.position() <= to && b.position() + b.length() > from;
    }
};

QMap<QString, QString> labels(const QTextDocument *document)
{
    QMap<QString, QString> byText;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        byText.insert(b.text(), b.textList() ? b.textList()->itemText(b) : QString());
    return byText;
}

} // namespace

class TestListDocument : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheToolkit();
    void edits_data();
    void edits();
};

void TestListDocument::readsAsTheToolkit()
{
    ListDocument document;
    QTextDocument toolkit;
    readInto(&document);
    readInto(&toolkit);
    QCOMPARE(lines(&document), lines(&toolkit));
    const QTextBlock last = blockOf(&document, entry(Items));
    QCOMPARE(last.textList()->itemText(last), QStringLiteral("%1.").arg(Items));
    QCOMPARE(blockOf(&document, QStringLiteral("The end.")).textList(), nullptr);
}

void TestListDocument::edits_data()
{
    QTest::addColumn<Edit>("edit");

    QTest::newRow("item appended") << Edit([](QTextDocument *d) {
        QTextCursor c = atEndOf(d, entry(Items));
        c.insertBlock();
        c.insertText(QStringLiteral("new"));
    });
    QTest::newRow("item put into the middle") << Edit([](QTextDocument *d) {
        QTextCursor c = atEndOf(d, entry(5));
        c.insertBlock();
        c.insertText(QStringLiteral("new"));
    });
    QTest::newRow("item put before the first") << Edit([](QTextDocument *d) {
        QTextCursor c(blockOf(d, entry(1)));
        c.insertText(QStringLiteral("new"));
        c.insertBlock();
    });
    QTest::newRow("last item split") << Edit([](QTextDocument *d) {
        QTextCursor c(blockOf(d, entry(Items)));
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 3);
        c.insertBlock();
    });
    QTest::newRow("middle item taken out of the list") << Edit([](QTextDocument *d) {
        const QTextBlock b = blockOf(d, entry(6));
        b.textList()->remove(b);
    });
    QTest::newRow("last item taken out of the list") << Edit([](QTextDocument *d) {
        const QTextBlock b = blockOf(d, entry(Items));
        b.textList()->remove(b);
    });
    QTest::newRow("every item taken out, last first") << Edit([](QTextDocument *d) {
        for (int n = Items; n >= 1; --n) {
            const QTextBlock b = blockOf(d, entry(n));
            b.textList()->remove(b);
        }
    });
    QTest::newRow("middle paragraph deleted") << Edit([](QTextDocument *d) {
        QTextCursor c(blockOf(d, entry(4)));
        c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
    QTest::newRow("last item joined to the one before") << Edit([](QTextDocument *d) {
        QTextCursor c = atEndOf(d, entry(Items - 1));
        c.deleteChar();
    });
    QTest::newRow("the list deleted") << Edit([](QTextDocument *d) {
        QTextCursor c(blockOf(d, entry(1)));
        c.setPosition(blockOf(d, QStringLiteral("The end.")).position(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
    QTest::newRow("the list deleted and the deletion undone") << Edit([](QTextDocument *d) {
        QTextCursor c(blockOf(d, entry(1)));
        c.setPosition(blockOf(d, QStringLiteral("The end.")).position(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        d->undo();
    });
    QTest::newRow("items appended, undone and done again") << Edit([](QTextDocument *d) {
        QTextCursor c = atEndOf(d, entry(Items));
        c.beginEditBlock();
        for (int n = 1; n <= 3; ++n) {
            c.insertBlock();
            c.insertText(QStringLiteral("new %1").arg(n));
        }
        c.endEditBlock();
        d->undo();
        d->redo();
    });
    QTest::newRow("items copied and pasted into the middle") << Edit([](QTextDocument *d) {
        QTextCursor from(blockOf(d, entry(2)));
        from.setPosition(atEndOf(d, entry(4)).position(), QTextCursor::KeepAnchor);
        const QTextDocumentFragment copied = from.selection();
        QTextCursor to = atEndOf(d, entry(8));
        to.insertBlock();
        to.insertFragment(copied);
    });
    QTest::newRow("items copied and pasted after the last") << Edit([](QTextDocument *d) {
        QTextCursor from(blockOf(d, entry(2)));
        from.setPosition(atEndOf(d, entry(4)).position(), QTextCursor::KeepAnchor);
        const QTextDocumentFragment copied = from.selection();
        QTextCursor to = atEndOf(d, entry(Items));
        to.insertBlock();
        to.insertFragment(copied);
    });
    QTest::newRow("the list's style changed") << Edit([](QTextDocument *d) {
        QTextList *list = blockOf(d, entry(1)).textList();
        QTextListFormat format = list->format();
        format.setStyle(QTextListFormat::ListUpperRoman);
        list->setFormat(format);
    });
}

void TestListDocument::edits()
{
    QFETCH(Edit, edit);
    ListDocument document;
    QTextDocument toolkit;
    readInto(&document);
    readInto(&toolkit);

    const QMap<QString, QString> before = labels(&document);
    const ChangeWatch changed(&document);
    const ChangeWatch toolkitChanged(&toolkit);
    edit(&document);
    edit(&toolkit);

    QCOMPARE(lines(&document), lines(&toolkit));
    // Printing and saving see the same document in the copy.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    const std::unique_ptr<QTextDocument> toolkitCopy(toolkit.clone());
    QCOMPARE(lines(copy.get()), lines(toolkitCopy.get()));
    QCOMPARE(document.toHtml(), toolkit.toHtml());

    // Every paragraph whose label is new or changed was reported changed,
    // as the toolkit's document reports it, so that the view lays it out
    // and draws it again.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QString label = b.textList() ? b.textList()->itemText(b) : QString();
        if (before.contains(b.text()) && before.value(b.text()) == label)
            continue;
        QVERIFY2(toolkitChanged.covers(toolkit.findBlockByNumber(b.blockNumber())),
                 "the toolkit's own report is read wrong");
        QVERIFY2(changed.covers(b),
                 qPrintable(QStringLiteral("\"%1\" (%2) at %3, changes reported in %4..%5")
                                .arg(b.text(), label)
                                .arg(b.position())
                                .arg(changed.from)
                                .arg(changed.to)));
    }
    document.documentLayout()->documentSize();
}

QTEST_MAIN(TestListDocument)
#include "tst_listdocument.moc"
