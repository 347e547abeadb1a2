#ifndef ZUVO_EDITOR_DOCUMENT_DOCUMENTFORMAT_H
#define ZUVO_EDITOR_DOCUMENT_DOCUMENTFORMAT_H

#include "textencoding.h"

#include <QString>
#include <QTextFormat>

class QTextDocument;

// The format of a document file, decided once for opening and saving alike.
namespace DocumentFormat {

enum class Format { Text, Html, Rtf, Nudi, Brh, OpenDocument };

// By the file name's suffix; anything unknown is text.
Format formatOf(const QString &path);

// Nudi and BRH files are read through their converters and never written:
// the Unicode text written under such a name would open garbled.
bool isReadableOnly(Format format);

// What of a text file's bytes its characters do not tell: whether it began
// with a byte-order mark, and how its lines end. It stays with the document
// the file is shown in, so that a save in the encoding the file was read in
// writes the bytes that were read. A document without one (a new one) gets
// the mark unless the encoding is the 8-bit one, and "\n" after each
// paragraph; so does one saved in another encoding than it was read in,
// but with its own line ends.
struct TextForm
{
    // The encoding the file was read in, and whether it had the mark.
    TextEncoding::Position encoding = TextEncoding::Utf8;
    bool byteOrderMark = true;
    // The end of most of its lines; a line that ends otherwise carries its
    // own end in its block format, under lineEndProperty.
    QString lineEnd = QStringLiteral("\n");
};
constexpr int lineEndProperty = QTextFormat::UserProperty + 1;
void setTextForm(QTextDocument *document, const TextForm &form);
// The form a file read into the document had, or none.
bool hasTextForm(const QTextDocument *document);
TextForm textForm(const QTextDocument *document);

} // namespace DocumentFormat

#endif
