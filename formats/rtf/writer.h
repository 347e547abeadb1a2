#ifndef ZUVO_FORMATS_RTF_WRITER_H
#define ZUVO_FORMATS_RTF_WRITER_H

#include <QByteArray>
#include <QHash>
#include <QString>

class QIODevice;
class QTextCodec;
class QTextDocument;
class QTextListFormat;

namespace RTF {

// Writes a rich-text document as RTF in one code page: a group per paragraph
// with its direction, alignment, indent and list, a group per formatted run
// with its colours, a field per link, and text as ASCII, control words or
// Unicode escapes with a fallback in the declared code page.
//
// As the OpenDocument writer does, it first collects what the text needs
// (the fonts, colours and lists, in Tables) and writes their tables, then
// the text (Body), a paragraph and a run at a time.
class Writer
{
public:
    // The codec of that name; an empty name takes the code page of the
    // locale, a name without a usable code page falls back to "CP1252".
    explicit Writer(const QByteArray &codepage);

    // Writes the whole document into the open device. False when there is no
    // codec or device, or when the device refused bytes.
    bool write(QIODevice *device, const QTextDocument &document, bool rich);

private:
    struct Lists;
    struct Tables;
    class Body;

    QByteArray fromUnicode(const QString &text) const;
    const QByteArray &encoded(char32_t codePoint, const QChar *units, int count) const;
    // What follows a Unicode escape for readers that know none.
    QByteArray fallbackOf(const QChar *units, int count) const;

    // The tables in front of the text.
    QByteArray fontTable(const Tables &tables) const;
    static QByteArray colourTable(const Tables &tables);
    // The list table and the list override table of the document's lists.
    QByteArray listTables(const Lists &lists) const;
    QByteArray listLevel(const QTextListFormat &format, int level, int rootIndent) const;

    QByteArray fieldArgument(const QString &address) const;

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
