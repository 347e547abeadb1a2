#ifndef ZUVO_TEXTLIB_TEXTENCODING_H
#define ZUVO_TEXTLIB_TEXTENCODING_H

#include <QByteArray>
#include <QString>
#include <QStringConverter>

// The encodings a text or HTML file is read and written in. The Encoding
// menu's entries, the "Encoding" setting and each editor hold a Position;
// the numbers are stored, so they never change.
namespace TextEncoding {

enum Position {
    // The menu's ANSI: Windows-1252, whose five undefined bytes stand for
    // the C1 controls of the same numbers, so that every byte value is read
    // and written back as it was. Written without a byte-order mark.
    Latin1 = 0,
    Utf8 = 1,
    Utf16 = 2, // in the machine's byte order
    Utf16BE = 3,
    Utf32 = 4, // in the machine's byte order
    Utf32BE = 5,
};
constexpr int PositionCount = 6;

// The position a stored number names; anything else is UTF-8.
Position position(int number);
// The codec name of a position, as the RTF writer and an HTML page's
// declared charset spell it.
QByteArray codecName(Position position);
// The name an HTML page declares as its charset (the IANA name).
QByteArray charsetName(Position position);
QStringConverter::Encoding encoding(Position position);

// The byte-order mark at the start of the bytes: its encoding and length
// (UTF-32 is told from UTF-16 whose first character is U+0000). Without
// one, UTF-8 and 0.
struct Mark
{
    QStringConverter::Encoding encoding;
    int size;
};
Mark markOf(const QByteArray &head);

// The text in the position's encoding, with a byte-order mark unless it is
// the 8-bit one. False when the encoding cannot hold every character: a file
// of question marks would lose the user's words.
bool encode(const QString &text, Position position, QByteArray *bytes);
// The same with the mark written or left out as asked (never in 8 bits).
bool encode(const QString &text, Position position, bool byteOrderMark, QByteArray *bytes);

// The text of a plain-text file, its line ends as they stand: by its
// byte-order mark, else UTF-8, else (not valid UTF-8) Windows-1252, so that
// no byte of the file becomes a replacement character written over it at
// the next save.
struct Decoded
{
    QString text;
    // The position the file is written back in to keep its bytes.
    Position position = Utf8;
    // Whether it began with a byte-order mark.
    bool byteOrderMark = false;
    // Read as Windows-1252 because it was no UTF-8.
    bool latin1 = false;
};
Decoded decodeText(const QByteArray &bytes);

// The encoding a web page is in, found as a browser finds it: a byte-order
// mark, else a declaration among the first 1,024 bytes (a <meta> charset or
// content type, else the XML declaration), read by the names browsers know
// ("latin1", "us-ascii" and the like are Windows-1252, "utf-16" on bytes
// without a mark is UTF-8). An empty name when nothing is declared.
QByteArray declaredCharset(const QByteArray &bytes);
// The encoding a label names, by the names browsers know, empty when none.
QByteArray charsetOfLabel(QByteArrayView label);

// An HTML page, whole: a byte-order mark or a declared charset decides;
// without either it is UTF-8 when it is valid UTF-8, else Windows-1252.
struct DecodedPage
{
    QString text;
    // The encoding it was read in.
    QByteArray charset;
    // Whether it began with a UTF-8 byte-order mark.
    bool utf8Mark = false;
    // Bytes that are no text in that encoding, read as U+FFFD.
    bool damaged = false;
};
DecodedPage decodeHtml(const QByteArray &bytes);

} // namespace TextEncoding

#endif
