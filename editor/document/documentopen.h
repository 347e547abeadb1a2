#ifndef ZUVO_EDITOR_DOCUMENT_DOCUMENTOPEN_H
#define ZUVO_EDITOR_DOCUMENT_DOCUMENTOPEN_H

#include "documentformat.h"
#include "textencoding.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class DocumentImport;
class QIODevice;
class QObject;
class QTextDocument;

// Reading a file into what a tab shows: open() decides by the format, the
// twin of DocumentSave::save(), with one function per format below it. Each
// takes the path and opens the file itself, in the one mode its format is
// read in; none needs an editor or a window. The OpenDocument format is read
// in a thread of its own (documentimport.h).
namespace DocumentOpen {

struct Opened
{
    // How the text goes into the editor.
    enum class Content {
        PlainText, // the text as it stands
        Html, // a page
        AnyText, // rich text when it looks like it, else plain
        Lines, // lines to be appended one by one
        Document, // a document of its own, shown as it is
        Import, // an OpenDocument import under way
    };
    Content content = Content::PlainText;
    QString text;
    QStringList lines;
    std::unique_ptr<QTextDocument> document;
    // Why the file could not be read whole; empty when it was.
    QString failure;
    // Whether the tab stays bound to the file: a save writes it back.
    bool bound = true;
    // The encoding a save writes back in, when the format has one.
    bool hasEncoding = false;
    TextEncoding::Position encoding = TextEncoding::Utf8;
    // Read as Windows-1252 because it was no UTF-8.
    bool latin1 = false;
    // For the text formats: the byte-order mark and line ends to write back
    // (`text` has "\n" alone), with the lines that end otherwise than most
    // by their number. Given to the shown document by keepTextForm().
    DocumentFormat::TextForm form;
    QList<std::pair<int, QString>> otherLineEnds;
    // The import that reads an OpenDocument file, started: its ready()
    // comes through the event loop, and is connected to before the loop
    // runs again.
    DocumentImport *import = nullptr;
};

struct Options
{
    // The font and margin of the tab's document, which a document read
    // into one of its own (RTF) takes.
    QFont font;
    qreal margin = 0;
    // The parent of an OpenDocument import and the token its caller knows
    // it by.
    QObject *importParent = nullptr;
    quint64 importToken = 0;
    // Called between blocks of a long RTF read; the layer never runs the
    // event loop itself.
    std::function<void()> whileReading;
};

// The file by its format (the suffix of its name).
Opened open(const QString &path, const Options &options);

// The form of the text file shown in the document, once its text is there.
void keepTextForm(QTextDocument *document, const Opened &opened);

// Plain text by its byte-order mark, else UTF-8, else Windows-1252.
Opened openText(const QString &path);
// A page read as a browser reads it (htmlpage.h), by its mark or declared
// charset; written back as UTF-8. A page with bytes that are no text in its
// encoding is not bound: a save would write U+FFFD in their place.
Opened openHtml(const QString &path);
// Into a document of its own in the given font and margin.
Opened openRtf(const QString &path, const QFont &font, qreal margin,
               const std::function<void()> &whileReading = {});
// Legacy Nudi text converted into Unicode; not bound, as the legacy file
// would open garbled if the Unicode text were written under its name.
Opened openNudi(const QString &path);
// The lines of a BRH file, to be converted; there is no file behind the
// converted text.
Opened openBrh(const QString &path);
// The lines of a BRH file already open; `failure` as in Opened.
QStringList brhLines(QIODevice *file, QString *failure);

} // namespace DocumentOpen

#endif
