#ifndef ZUVO_FORMATS_RTF_WRITER_H
#define ZUVO_FORMATS_RTF_WRITER_H

#include <QByteArray>
#include <QHash>
#include <QString>

class QIODevice;
class QTextCodec;
class QTextDocument;

namespace RTF {

// Writes a rich-text document as RTF in one code page: a group per paragraph
// with its direction, alignment, indent and list, a group per formatted run
// with its colours, a field per link, and text as ASCII, control words or
// Unicode escapes with a fallback in the declared code page.
class Writer
{
public:
    // The codec of that name; an empty name takes the code page of the
    // locale, a name without a usable code page falls back to "CP1252".
    explicit Writer(const QByteArray &codepage);

    // Writes the whole document into the open device. False when there is no
    // codec, document or device, or when the device refused bytes.
    bool write(QIODevice *device, QTextDocument *document, bool rich);

private:
    struct Lists;

    QByteArray fromUnicode(const QString &text) const;
    // The list table and the list override table of the document's lists.
    QByteArray listTables(const Lists &lists) const;
    QByteArray fieldArgument(const QString &address) const;
    const QByteArray &encoded(char32_t codePoint, const QChar *units, int count) const;

    QByteArray codepage;
    QTextCodec *codec;
    // The declared ANSI code page's codec, for the fallback after each
    // Unicode escape; null where it is "?".
    QTextCodec *fallbackCodec;
    // The character set of a font nothing better is known of.
    int fontCharset;
    QByteArray header;
    // Printable ASCII maps to itself in the codec and is written unchanged.
    bool asciiCompatible;
    // The RTF form of each character met so far that is not plain ASCII.
    mutable QHash<char32_t, QByteArray> cache;
};

} // namespace RTF

#endif
