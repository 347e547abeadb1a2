#ifndef ZUVO_EDITOR_DOCUMENT_DOCUMENTSAVE_H
#define ZUVO_EDITOR_DOCUMENT_DOCUMENTSAVE_H

#include "documentformat.h"
#include "textencoding.h"

#include <QString>

#include <functional>

class QTextDocument;

// Writing a document into a file, the twin of DocumentOpen. The format
// follows the file name's suffix; text formats are written in the encoding
// given. The file is written through QSaveFile: the previous file stays as
// it was unless the new content was written completely. No question is
// asked here: which name, whether to replace a file and whether to drop
// what a format cannot keep are the caller's to ask first.
namespace DocumentSave {

enum class Result {
    Saved,
    // Not written; an earlier file of the name is as it was.
    Failed,
    // A format that is read but never written (Nudi, BRH).
    ReadableOnly,
    // The encoding cannot hold the text; nothing was touched.
    Unencodable,
};

struct Options
{
    // Called between steps of a long write, before keepWriting is asked:
    // where the caller lets its window repaint (keys and clicks wait
    // meanwhile). The document layer never runs the event loop itself.
    std::function<void()> whileWriting;
    // Asked between steps of a long write: false stops the writing, and the
    // save fails. Left empty, the writing goes on to its end.
    std::function<bool()> keepWriting;
};

// Whether a file of the format would not keep all of the document: an RTF
// file keeps the text of tables but not the tables, and no pictures.
bool losesParts(const QTextDocument *document, DocumentFormat::Format format);

// When the file was not written (Failed), reason (if given) receives why,
// as the system words it ("No space left on device"); it stays as it was
// when the writing was stopped (Options::keepWriting) or the writer failed
// without an error of the file.
Result save(const QTextDocument *document, const QString &path, TextEncoding::Position encoding,
            const Options &options = {}, QString *reason = nullptr);

// The text of a plain-text file: the document's characters as they stand,
// each paragraph ended as its line was in the file read (textForm), and
// without the placeholder of each picture. Without `lineSeparators` (an
// encoding that has no byte for one) a line separator ends its line too.
QString plainText(const QTextDocument *document, bool lineSeparators = true);

// Plain text without the placeholder character that stands for each
// picture (or other object) in a document's text.
QString withoutObjects(QString text);

} // namespace DocumentSave

#endif
