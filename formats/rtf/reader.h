#ifndef ZUVO_FORMATS_RTF_READER_H
#define ZUVO_FORMATS_RTF_READER_H

#include "rtf/tokenizer.h"

#include <QByteArray>
#include <QString>
#include <QTextCursor>

class QIODevice;

namespace RTF {

// Reads an RTF file into a rich-text document through a text cursor: text,
// paragraph ends, bold, italic, underline, strike-out, super- and subscript,
// font families and sizes, text and background colours, links, alignment,
// indent, direction, lists and the code pages of the document and of its fonts. Table cells, also
// of nested tables, become tab-separated text, each row a paragraph. Footnotes and endnotes keep
// their number at the citation and their text as paragraphs at the end of what was read. Fields
// show their result. Headers, footers and everything else are skipped.
class Reader
{
public:
    Reader() = default;

    // Reads the whole document from the open device and inserts it at the
    // cursor as one undoable edit. True when no error was recorded; on an
    // error what was read before it stays in the document. Input that ends
    // before the document's outermost group is closed is an error: the file
    // was cut short.
    bool read(QIODevice *device, const QTextCursor &cursor);

    // Why the last read failed.
    enum class Error {
        None,
        NotSupported, // no RTF, or a version this reader does not know
        CutShort, // the input ended before the document did
    };
    Error error() const;
    bool hasError() const;
    // The message of error(), for the user; empty for none.
    QString errorString() const;
    // "CP" and the number of the document code page.
    QByteArray codePage() const;
    // Called between blocks of a long read: a caller with a window may let
    // it paint there. Reading never runs the event loop itself.
    void setWhileReading(std::function<void()> hook);

private:
    Error failure = Error::None;
    std::function<void()> whileReading;
    // Before any read, the code page a read begins in.
    QByteArray codePageName { "CP1252" };
};

} // namespace RTF

#endif
