#include "writer.h"

#include "codepage.h"
#include "fragmenttext.h"

#include <QFont>
#include <QIODevice>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCodec>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <climits>

namespace {

// Characters RTF has control words for, where office suites read them back.
// The middle dot ("\|" is a formula character), the en, em and four-per-em
// spaces and the direction marks are not among them: they go as the code
// page's bytes or as Unicode escapes.
const char *specialFor(char16_t unit)
{
    switch (unit) {
    case 0x0009:
        return "\\tab ";
    case 0x005C:
        return "\\'5C";
    case 0x007B:
        return "\\'7B";
    case 0x007D:
        return "\\'7D";
    case 0x00A0:
        return "\\~";
    case 0x00AD:
        return "\\-";
    // The joiners as Unicode escapes: office suites drop "\zwj" and "\zwnj",
    // and with them the shape a Kannada word was typed in.
    case 0x200C:
        return "\\u8204?";
    case 0x200D:
        return "\\u8205?";
    case 0x2011:
        return "\\_";
    case 0x2013:
        return "\\endash ";
    case 0x2014:
        return "\\emdash ";
    case 0x2018:
        return "\\lquote ";
    case 0x2019:
        return "\\rquote ";
    case 0x201C:
        return "\\ldblquote ";
    case 0x201D:
        return "\\rdblquote ";
    case 0x2022:
        return "\\bullet ";
    case 0x2028:
        return "\\line ";
    default:
        return nullptr;
    }
}

// A text's family, its own or the document's.
QString familyOf(const QTextCharFormat &format, const QString &fallback)
{
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
    }
    return fallback;
}

// A text's size in half points, its own or the document's; 0 where neither
// is given in points.
int halfPointsOf(const QTextCharFormat &format, const QFont &fallback)
{
    double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0;
    if (points <= 0)
        points = fallback.pointSizeF();
    if (points <= 0)
        return 0;
    return qBound(1, qRound(points * 2), 3276);
}

// The colours Word offers for highlighting. A background of one of them goes
// as a highlight too, which readers that know no shading show.
bool isHighlightColour(QRgb rgb)
{
    static const QRgb palette[] = { 0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000,
                                    0xFFFF00, 0xFFFFFF, 0x000080, 0x008080, 0x008000, 0x800080,
                                    0x800000, 0x808000, 0x808080, 0xC0C0C0 };
    rgb &= 0xFFFFFF;
    for (const QRgb c : palette) {
        if (c == rgb)
            return true;
    }
    return false;
}

// The colour of a brush a format gives, or none.
bool brushColour(const QTextCharFormat &format, QTextFormat::Property property, QRgb *rgb)
{
    if (!format.hasProperty(property))
        return false;
    const QBrush brush = format.brushProperty(property);
    // A transparent colour is none.
    if (brush.style() == Qt::NoBrush || brush.color().alpha() == 0)
        return false;
    *rgb = brush.color().rgb() & 0xFFFFFF;
    return true;
}

// The address a run links to, or empty.
QString linkOf(const QTextCharFormat &format)
{
    return format.isAnchor() ? format.anchorHref() : QString();
}

// The level number format of a list style ("\levelnfc"): 23 is a bullet.
int numberFormatOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return 0;
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    default:
        return 23;
    }
}

char16_t bulletOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle:
        return 0x25E6;
    case QTextListFormat::ListSquare:
        return 0x25AA;
    default:
        return 0x2022;
    }
}

// One indent level of a list or a paragraph, in twips.
constexpr int IndentTwips = 600;
constexpr int ListLevels = 9;

void appendHex(QByteArray &out, unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    out += "\\'";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

// An indent of so many levels, in twips.
QByteArray twips(qint64 levels)
{
    return QByteArray::number(qMin<qint64>(levels * IndentTwips, INT_MAX));
}

// The font, size, bold and italic of a run under one set of control words:
// the Western ones ("\f", "\fs", "\b", "\i") or the complex-script ones
// ("\af", "\afs", "\ab", "\ai").
struct RunFont
{
    QByteArray font;
    QByteArray size;
    bool bold = false;
    bool italic = false;

    bool isEmpty() const { return !bold && !italic && font.isEmpty() && size.isEmpty(); }

    QByteArray codes(const char *prefix) const
    {
        QByteArray out;
        if (!font.isEmpty())
            out += QByteArray("\\") + prefix + 'f' + font;
        if (!size.isEmpty())
            out += QByteArray("\\") + prefix + "fs" + size;
        if (bold)
            out += QByteArray("\\") + prefix + 'b';
        if (italic)
            out += QByteArray("\\") + prefix + 'i';
        return out;
    }
};

} // namespace

namespace RTF {

Writer::Writer(const QByteArray &name)
    : codepage(name)
    , codec(nullptr)
    , fallbackCodec(nullptr)
    , fontCharset(0)
    , asciiCompatible(false)
{
    if (codepage.isEmpty())
        codepage = localeCodePage();
    codec = codecForName(codepage);
    if (codec) {
        // Latin-1 is written as its superset CP1252, which has a code page
        // number; the UTF-16 and UTF-32 forms, whose bytes are not ASCII, as
        // UTF-8.
        const QByteArray codecName = codec->name();
        if (codecName == "ISO-8859-1") {
            codepage = "CP1252";
            codec = codecForName(codepage);
        } else if (codecName.startsWith("UTF-16") || codecName.startsWith("UTF-32")) {
            codepage = "UTF-8";
            codec = codecForName(codepage);
        }
    }
    int number = codec ? codePageOf(codec) : 0;
    if (number == 0) {
        codepage = "CP1252";
        codec = codecForName(codepage);
        number = 1252;
    }
    if (!codec)
        return;

    // Text outside ASCII goes as Unicode escapes, each followed by one
    // character in the declared code page for readers that know no Unicode.
    // UTF-8 is no such code page: its files declare the Western one, and the
    // fallback is "?".
    if (number == 65001) {
        number = 1252;
        fallbackCodec = nullptr;
    } else {
        fallbackCodec = codec;
    }
    fontCharset = charsetOfCodePage(number);
    if (number == 850)
        header = "{\\rtf1\\pca\\ansicpg850\\uc1\n";
    else if (number == 10000)
        header = "{\\rtf1\\mac\\ansicpg10000\\uc1\n";
    else
        header = "{\\rtf1\\ansi\\ansicpg" + QByteArray::number(number) + "\\uc1\n";

    QString ascii;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        ascii += QChar(c);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    asciiCompatible =
        codec->fromUnicode(ascii.constData(), ascii.size(), &state) == ascii.toLatin1();
}

const QByteArray &Writer::encoded(char32_t codePoint, const QChar *units, int count) const
{
    auto it = cache.find(codePoint);
    if (it != cache.end())
        return it.value();

    QByteArray out;
    // ASCII control characters keep their byte.
    if (count == 1 && (units[0].unicode() < 0x20 || units[0].unicode() == 0x7F)) {
        if (units[0].unicode() == 0x7F)
            out = "\x7F";
        else
            appendHex(out, uchar(units[0].unicode()));
        return cache.insert(codePoint, out).value();
    }
    // "\u" takes a signed 16-bit number; a character beyond the BMP goes as
    // its two UTF-16 halves, the fallback after the first and "?" after the
    // second.
    const QByteArray fallback = count == 1 ? fallbackOf(units, count) : QByteArray("?");
    for (int i = 0; i < count; ++i) {
        out += "\\u" + QByteArray::number(qint16(units[i].unicode()));
        out += i == 0 ? fallback : QByteArray("?");
    }
    return cache.insert(codePoint, out).value();
}

// The character's byte in the code page, where it has exactly one that
// reads back as the same character: one byte, because "\uc1" skips one.
QByteArray Writer::fallbackOf(const QChar *units, int count) const
{
    if (!fallbackCodec)
        return "?";
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull | QTextCodec::IgnoreHeader);
    const QByteArray bytes = fallbackCodec->fromUnicode(units, count, &state);
    if (bytes.size() != 1 || state.invalidChars != 0 || state.remainingChars != 0)
        return "?";
    QTextCodec::ConverterState back(QTextCodec::IgnoreHeader);
    if (fallbackCodec->toUnicode(bytes.constData(), bytes.size(), &back) != QString(units, count))
        return "?";
    const uchar byte = uchar(bytes[0]);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '{' && byte != '}')
        return bytes;
    QByteArray escaped;
    appendHex(escaped, byte);
    return escaped;
}

QByteArray Writer::fromUnicode(const QString &text) const
{
    QByteArray out;
    out.reserve(text.size() + 16);
    const QChar *units = text.constData();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const char16_t unit = units[i].unicode();
        if (asciiCompatible && unit >= 0x20 && unit < 0x7F && unit != '\\' && unit != '{' &&
            unit != '}') {
            out += char(unit);
            continue;
        }
        if (const char *special = specialFor(unit)) {
            out += special;
            continue;
        }
        // The placeholder of an image has no text to write.
        if (unit == 0xFFFC)
            continue;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && units[i + 1].isLowSurrogate()) {
            out += encoded(QChar::surrogateToUcs4(unit, units[i + 1].unicode()), units + i, 2);
            ++i;
            continue;
        }
        out += encoded(unit, units + i, 1);
    }
    return out;
}

// The lists of a document as RTF lists: a list and the lists nested in it
// (each a QTextList of a greater indent) are one RTF list of several levels,
// each level in the format of the first list met at it.
struct Writer::Lists
{
    struct Group
    {
        int rootIndent = 1;
        QTextListFormat levels[ListLevels];
        bool defined[ListLevels] = {};

        // A level no list of the document reaches numbers as the one above
        // it would.
        QTextListFormat formatAt(int level) const
        {
            for (int l = level; l >= 0; --l) {
                if (defined[l])
                    return levels[l];
            }
            return QTextListFormat();
        }
    };
    QList<Group> groups;
    // Where each list is written: its RTF list and level.
    QHash<const QTextList *, QPair<int, int>> places;

    // A list met first right after an item of a list of smaller indent is
    // nested in it.
    void add(const QTextList *list, bool afterItem)
    {
        if (places.contains(list))
            return;
        const QTextListFormat format = list->format();
        const int indent = qBound(1, format.indent(), 1000);
        if (groups.isEmpty() || !afterItem || indent <= groups.last().rootIndent) {
            groups.append(Group());
            groups.last().rootIndent = indent;
        }
        Group &group = groups.last();
        const int level = qMin(ListLevels - 1, indent - group.rootIndent);
        if (!group.defined[level]) {
            group.levels[level] = format;
            group.defined[level] = true;
        }
        places.insert(list, qMakePair(int(groups.size() - 1), level));
    }
};

// What the text of a document needs in front of it: the families it is in,
// the document's own first, so that each run can name its font; the colours
// of text and background, by their number in the colour table (0 is the
// reader's own colour); and the lists.
struct Writer::Tables
{
    explicit Tables(const QTextDocument &document)
        : defaultFont(document.defaultFont())
        , defaultFamily(defaultFont.family())
    {
    }

    void collect(const QTextDocument &document)
    {
        addFamily(defaultFamily);
        bool afterItem = false;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextList *list = block.textList();
            if (list)
                lists.add(list, afterItem);
            afterItem = list != nullptr;
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                addFamily(familyOf(format, defaultFamily));
                addColour(format, QTextFormat::ForegroundBrush);
                addColour(format, QTextFormat::BackgroundBrush);
            }
        }
    }

    void addFamily(const QString &family)
    {
        if (!fonts.contains(family)) {
            fonts.insert(family, int(families.size()));
            families << family;
        }
    }

    void addColour(const QTextCharFormat &format, QTextFormat::Property property)
    {
        QRgb rgb;
        if (brushColour(format, property, &rgb) && !colours.contains(rgb)) {
            colourList << rgb;
            colours.insert(rgb, int(colourList.size()));
        }
    }

    const QFont defaultFont;
    const QString defaultFamily;
    QStringList families;
    QHash<QString, int> fonts;
    QList<QRgb> colourList;
    QHash<QRgb, int> colours;
    Lists lists;
};

QByteArray Writer::fontTable(const Tables &tables) const
{
    QByteArray out = "\\deff0{\\fonttbl";
    for (int i = 0; i < tables.families.size(); ++i) {
        QString name = tables.families.at(i);
        name.replace(QLatin1Char(';'), QLatin1Char(' '));
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" +
            QByteArray::number(charsetOfFontName(name, fontCharset)) + ' ' + fromUnicode(name) +
            ";}";
    }
    out += "}\n";
    return out;
}

QByteArray Writer::colourTable(const Tables &tables)
{
    if (tables.colourList.isEmpty())
        return QByteArray();
    QByteArray out = "{\\colortbl;";
    for (const QRgb rgb : tables.colourList)
        out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
            QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
    out += "}\n";
    return out;
}

QByteArray Writer::listTables(const Lists &lists) const
{
    if (lists.groups.isEmpty())
        return QByteArray();
    QByteArray out = "{\\*\\listtable";
    for (int n = 0; n < lists.groups.size(); ++n) {
        const Lists::Group &group = lists.groups.at(n);
        out += "\n{\\list\\listtemplateid" + QByteArray::number(n + 1);
        for (int level = 0; level < ListLevels; ++level)
            out += listLevel(group.formatAt(level), level, group.rootIndent);
        out += "{\\listname ;}\\listid" + QByteArray::number(n + 1) + '}';
    }
    out += "}\n{\\*\\listoverridetable";
    for (int n = 0; n < lists.groups.size(); ++n)
        out += "{\\listoverride\\listid" + QByteArray::number(n + 1) + "\\listoverridecount0\\ls" +
            QByteArray::number(n + 1) + '}';
    out += "}\n";
    return out;
}

QByteArray Writer::listLevel(const QTextListFormat &format, int level, int rootIndent) const
{
    const QTextListFormat::Style style = format.style();
    const int nfc = numberFormatOf(style);
    const QByteArray number = QByteArray::number(nfc);
    QByteArray out = "{\\listlevel\\levelnfc" + number + "\\levelnfcn" + number +
        "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1\\levelspace0\\levelindent0";
    if (nfc == 23) {
        out += "{\\leveltext\\'01\\u" + QByteArray::number(int(bulletOf(style))) +
            "?;}{\\levelnumbers;}";
    } else {
        const QString prefix = format.numberPrefix();
        const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix)
            ? format.numberSuffix()
            : QStringLiteral(".");
        QByteArray length;
        appendHex(length, uchar(qMin<qsizetype>(255, prefix.size() + 1 + suffix.size())));
        QByteArray placeholder;
        appendHex(placeholder, uchar(level));
        QByteArray position;
        appendHex(position, uchar(qMin<qsizetype>(255, prefix.size() + 1)));
        out += "{\\leveltext" + length + fromUnicode(prefix) + placeholder + fromUnicode(suffix) +
            ";}{\\levelnumbers" + position + ";}";
    }
    // As far in as the toolkit shows the list: its indent, in levels.
    const QByteArray left = QByteArray::number(IndentTwips * (rootIndent + level));
    out += "\\fi-300\\li" + left + "\\lin" + left + '}';
    return out;
}

// The text of a document after its tables: a group per paragraph, a group
// per formatted run, a field per link. The bytes go to the device a piece at
// a time; once it has refused some, no further paragraph is written.
class Writer::Body
{
public:
    Body(const Writer &writer, const Tables &tables, bool rich, QIODevice *device);

    // The tables' bytes, then the document's paragraphs and the end of the
    // file; false when the device refused bytes.
    bool write(const QByteArray &head, const QTextDocument &document);

private:
    void send(bool all);

    void writeParagraph(const QTextBlock &block, bool last);
    // Direction, alignment, indent and list of a paragraph.
    QByteArray paragraphCodes(const QTextBlock &block) const;
    static QByteArray alignmentCodes(const QTextBlockFormat &format);
    QByteArray listItemCodes(const QTextBlock &block, QPair<int, int> place, qint64 indent) const;
    QByteArray listLabel(const QTextBlock &block) const;

    void writeRuns(const QTextBlock &block);
    // Closes the field of the link written last and opens one of the next.
    void switchLink(QString *openLink, const QString &link);
    void writeRun(const QTextCharFormat &format, const QString &text);
    QByteArray runCodes(const QTextCharFormat &format) const;
    QByteArray fontCodes(const QTextCharFormat &format) const;
    QByteArray colourCodes(const QTextCharFormat &format) const;

    static constexpr int Chunk = 1 << 16;

    const Writer &m_writer;
    const Tables &m_tables;
    const bool m_rich;
    QIODevice *const m_device;
    QByteArray m_out;
    bool m_ok = true;
    // The document's size in half points; 0 where it is not in points.
    int m_defaultHalfPoints;
    // What each paragraph starts in: the document's font and size, for
    // Western and complex-script text alike.
    QByteArray m_paragraphFont;
};

Writer::Body::Body(const Writer &writer, const Tables &tables, bool rich, QIODevice *device)
    : m_writer(writer)
    , m_tables(tables)
    , m_rich(rich)
    , m_device(device)
    , m_defaultHalfPoints(halfPointsOf(QTextCharFormat(), tables.defaultFont))
{
    m_out.reserve(Chunk + 4096);
    const QByteArray size =
        m_defaultHalfPoints > 0 ? QByteArray::number(m_defaultHalfPoints) : QByteArray();
    m_paragraphFont = "\\rtlch\\af0";
    if (!size.isEmpty())
        m_paragraphFont += "\\afs" + size;
    m_paragraphFont += "\\ltrch\\f0";
    if (!size.isEmpty())
        m_paragraphFont += "\\fs" + size;
}

void Writer::Body::send(bool all)
{
    if (m_out.isEmpty() || (!all && m_out.size() < Chunk))
        return;
    if (m_device->write(m_out) != m_out.size())
        m_ok = false;
    m_out.resize(0);
}

bool Writer::Body::write(const QByteArray &head, const QTextDocument &document)
{
    m_out += head;
    for (QTextBlock block = document.begin(); block.isValid() && m_ok; block = block.next())
        writeParagraph(block, !block.next().isValid());
    m_out += '}';
    send(true);
    return m_ok;
}

void Writer::Body::writeParagraph(const QTextBlock &block, bool last)
{
    if (m_rich)
        m_out += "{\\pard\\plain" + m_paragraphFont + paragraphCodes(block);
    else
        m_out += '{';
    writeRuns(block);
    if (m_rich || !last)
        m_out += "\\par}\n";
    else
        m_out += '}';
    send(false);
}

QByteArray Writer::Body::paragraphCodes(const QTextBlock &block) const
{
    const QTextBlockFormat format = block.blockFormat();
    QByteArray codes = alignmentCodes(format);
    const qint64 indent = qMax(0, format.indent());
    const QTextList *list = block.textList();
    const auto place =
        list ? m_tables.lists.places.constFind(list) : m_tables.lists.places.constEnd();
    if (place != m_tables.lists.places.constEnd())
        codes += listItemCodes(block, *place, indent);
    else if (indent > 0)
        codes += "\\li" + twips(indent);
    return codes;
}

QByteArray Writer::Body::alignmentCodes(const QTextBlockFormat &format)
{
    QByteArray codes;
    const bool rtl = format.layoutDirection() == Qt::RightToLeft;
    if (rtl)
        codes += "\\rtlpar";
    const Qt::Alignment alignment = format.alignment();
    if (rtl && (alignment & Qt::AlignLeft))
        codes += "\\ql";
    else if (alignment & Qt::AlignRight)
        codes += "\\qr";
    else if (alignment & (Qt::AlignHCenter | Qt::AlignVCenter))
        codes += "\\qc";
    else if (alignment & Qt::AlignJustify)
        codes += "\\qj";
    return codes;
}

// The item's label, then its list and level: the list's place on the page
// and the item's own indent beyond it.
QByteArray Writer::Body::listItemCodes(const QTextBlock &block, QPair<int, int> place,
                                       qint64 indent) const
{
    const int level = place.second;
    indent += m_tables.lists.groups.at(place.first).rootIndent + level;
    return listLabel(block) + "\\ls" + QByteArray::number(place.first + 1) + "\\ilvl" +
        QByteArray::number(level) + "\\fi-300\\li" + twips(indent);
}

// The label for readers that know no lists; they show the label's text, the
// others number the item themselves and skip it. The label is given once,
// in the group the oldest readers know: one that knows none of the label
// groups shows each it is given.
QByteArray Writer::Body::listLabel(const QTextBlock &block) const
{
    const QTextList *list = block.textList();
    const QTextListFormat::Style style = list->format().style();
    const QString label =
        numberFormatOf(style) == 23 ? QString(QChar(bulletOf(style))) : list->itemText(block);
    return "{\\pntext\\pard\\plain " + m_writer.fromUnicode(label) + "\\tab}";
}

void Writer::Body::writeRuns(const QTextBlock &block)
{
    bool first = true;
    bool secondHalfTaken = false;
    // The link the runs written last belong to: a run of one address is one
    // field, its text the field's result.
    QString openLink;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QString text = wholeCharacters(it, &secondHalfTaken);
        if (text.isEmpty())
            continue;
        if (first && m_rich)
            m_out += ' ';
        first = false;
        const QTextCharFormat format = fragment.charFormat();
        if (m_rich)
            switchLink(&openLink, linkOf(format));
        writeRun(format, text);
        send(false);
    }
    if (!openLink.isEmpty())
        m_out += "}}";
}

void Writer::Body::switchLink(QString *openLink, const QString &link)
{
    if (link == *openLink)
        return;
    if (!openLink->isEmpty())
        m_out += "}}";
    if (!link.isEmpty())
        m_out +=
            "{\\field{\\*\\fldinst HYPERLINK \"" + m_writer.fieldArgument(link) + "\"}{\\fldrslt ";
    *openLink = link;
}

void Writer::Body::writeRun(const QTextCharFormat &format, const QString &text)
{
    const QByteArray codes = runCodes(format);
    if (codes.isEmpty()) {
        m_out += m_writer.fromUnicode(text);
    } else {
        m_out += '{';
        m_out += codes;
        m_out += ' ';
        m_out += m_writer.fromUnicode(text);
        m_out += '}';
    }
}

QByteArray Writer::Body::runCodes(const QTextCharFormat &format) const
{
    QByteArray codes = fontCodes(format);
    if (format.fontUnderline())
        codes += "\\ul";
    if (format.fontStrikeOut())
        codes += "\\strike";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        codes += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        codes += "\\sub";
    return codes + colourCodes(format);
}

// A font, size, bold and italic of the run's own ("\f", "\fs", "\b", "\i")
// reach Western text only: Kannada is a complex script, whose runs take them
// from the associated character properties ("\af", "\afs", "\ab", "\ai")
// given under "\rtlch".
QByteArray Writer::Body::fontCodes(const QTextCharFormat &format) const
{
    RunFont run;
    run.bold = format.fontWeight() >= QFont::Bold;
    run.italic = format.fontItalic();
    if (m_rich) {
        const int number = m_tables.fonts.value(familyOf(format, m_tables.defaultFamily));
        if (number != 0)
            run.font = QByteArray::number(number);
        const int halfPoints = halfPointsOf(format, m_tables.defaultFont);
        if (halfPoints != m_defaultHalfPoints && halfPoints > 0)
            run.size = QByteArray::number(halfPoints);
    }
    if (run.isEmpty())
        return QByteArray();
    return "\\rtlch" + run.codes("a") + "\\ltrch" + run.codes("");
}

// The text colour; the background as shading, which office suites read, and
// as "\cb" for older readers; a highlight where the colour is one.
QByteArray Writer::Body::colourCodes(const QTextCharFormat &format) const
{
    QByteArray codes;
    if (m_tables.colours.isEmpty())
        return codes;
    QRgb rgb;
    if (brushColour(format, QTextFormat::ForegroundBrush, &rgb))
        codes += "\\cf" + QByteArray::number(m_tables.colours.value(rgb));
    if (brushColour(format, QTextFormat::BackgroundBrush, &rgb)) {
        const QByteArray n = QByteArray::number(m_tables.colours.value(rgb));
        codes += "\\chcbpat" + n + "\\cb" + n;
        if (isHighlightColour(rgb))
            codes += "\\highlight" + n;
    }
    return codes;
}

bool Writer::write(QIODevice *device, const QTextDocument &document, bool rich)
{
    if (!codec || !device)
        return false;
    Tables tables(document);
    QByteArray head = header;
    if (rich) {
        tables.collect(document);
        head += fontTable(tables) + colourTable(tables) + listTables(tables.lists);
    }
    return Body(*this, tables, rich, device).write(head, document);
}

// An address as the quoted argument of a field instruction: a backslash or a
// quote would end or escape it, and goes percent-encoded as in any URL.
QByteArray Writer::fieldArgument(const QString &address) const
{
    QString escaped = address;
    escaped.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    escaped.replace(QLatin1Char('"'), QLatin1String("%22"));
    return fromUnicode(escaped);
}

} // namespace RTF
