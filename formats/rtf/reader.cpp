#include "reader.h"

#include "codepage.h"
#include "destination.h"
#include "readsession.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextDecoder>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

namespace {

struct Function
{
    void (RTF::ReadSession::*handler)(int);
    int defaultArgument;
};

// The control words the reader understands, shared by all readers.
QHash<QByteArray, Function> &functions()
{
    static QHash<QByteArray, Function> table;
    return table;
}

// Deeper groups are only counted, so that hostile nesting cannot grow the
// state stack without bound.
const int MaxGroupDepth = 4096;
// Fonts beyond this count get no code page of their own.
const int MaxFonts = 32768;
// Decoded text is inserted in pieces of at most about this many characters.
const int MaxPendingText = 1 << 16;
// A field instruction is kept only this far: it is read for what it shows
// when its field has no result.
const int MaxInstruction = 4096;
// A colour table holds at most this many colours.
const int MaxColours = 32768;
// Numbering of notes starts at most here.
const int MaxNoteStart = 100000;
// A font's name is kept this far.
const int MaxFontName = 256;
// "\fs" is in half points; larger sizes are no sizes of text.
const int MaxFontHalfPoints = 3276;
// Lists and list overrides a file may define, and the levels of a list.
const int MaxLists = 32768;
const int MaxListLevels = 9;
// One indent level of the toolkit, in twips (40 px at 96 dpi).
const int IndentTwips = 600;
// The longest indent read, in twips: no page is wider (an A2 sheet's long
// side, 594 mm). Beyond it a few bytes would ask the layout for kilometres.
const int MaxIndentTwips = 33676;
// The deepest a list is indented, in levels.
const int MaxListIndent = MaxIndentTwips / IndentTwips;
// The toolkit marks every item of a list as changed each time an item joins
// it, which makes a long list take time with the square of its items. A list
// of bullets, whose items show no number, goes on in a list of its own
// (the same to the eye) every this many items.
const int MaxBulletRun = 256;
// The number format of a list level that shows no label at all.
const int NoNumber = 255;
// The "\\ls" whose items a list of the document holds, kept on the list
// while the file is read.
const char *const ListOverrideProperty = "rtfListOverride";
const int BulletNumber = 23;

// Destinations that a reader knowing them reads even when they are marked
// "\*" (ignorable by readers that do not).
bool isStarredDestination(const QByteArray &word)
{
    return word == "footnote" || word == "fldinst" || word == "nesttableprops" || word == "ud" ||
        word == "listtable" || word == "listoverridetable" || word == "pn";
}

// The list style of a level's number format ("\levelnfc") and, for a bullet,
// its character.
QTextListFormat::Style listStyleOf(int numberFormat, int bullet)
{
    switch (numberFormat) {
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case BulletNumber:
        switch (bullet & 0xFFFF) {
        case 'o':
        case 0x25E6:
        case 0x25CB:
            return QTextListFormat::ListCircle;
        case 0x25AA:
        case 0x25A0:
        case 0xA7:
        case 0xF0A7:
            return QTextListFormat::ListSquare;
        default:
            return QTextListFormat::ListDisc;
        }
    default:
        // Decimal, and the formats the toolkit has no style for.
        return QTextListFormat::ListDecimal;
    }
}

bool isBreak(const QByteArray &word)
{
    return word == "sect" || word == "page" || word == "column";
}

QString romanNumber(int n, bool upper)
{
    static const struct
    {
        int value;
        const char *digits;
    } table[] = { { 1000, "m" }, { 900, "cm" }, { 500, "d" }, { 400, "cd" }, { 100, "c" },
                  { 90, "xc" },  { 50, "l" },   { 40, "xl" }, { 10, "x" },   { 9, "ix" },
                  { 5, "v" },    { 4, "iv" },   { 1, "i" } };
    QString out;
    for (const auto &t : table) {
        while (n >= t.value) {
            out += QLatin1String(t.digits);
            n -= t.value;
        }
    }
    return upper ? out.toUpper() : out;
}

// A field that shows a phonetic guide ("EQ \o\al(\s\up 11(ruby),base)")
// carries its text only in the instruction: what it shows, the base with the
// guide after it in brackets, or empty for any other instruction.
QString shownByInstruction(const QString &instruction)
{
    static const QRegularExpression eq(QStringLiteral("^\\s*EQ\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ruby(
        QStringLiteral("\\\\s\\s*\\\\up\\s*-?\\d*\\s*\\(([^()]*)\\)\\s*,\\s*([^()]*)\\)"));
    if (!eq.match(instruction).hasMatch())
        return QString();
    const QRegularExpressionMatch m = ruby.match(instruction);
    if (!m.hasMatch())
        return QString();
    const QString base = m.captured(2).trimmed();
    const QString guide = m.captured(1).trimmed();
    if (guide.isEmpty())
        return base;
    return base + QLatin1Char('(') + guide + QLatin1Char(')');
}

// Adobe Symbol, by byte from 0x20 to 0xFF: the Unicode character, or 0 where
// the font has none to offer.
const char16_t SymbolFont[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7,
    0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
    0x2234, 0x005D, 0x22A5, 0x005F, 0,      0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
    0,      0,      0,      0,      0,      0,      0,      0,      0x20AC, 0x03D2, 0x2032, 0x2264,
    0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
    0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9,
    0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3,
    0x23A7, 0x23A8, 0x23A9, 0x23AA, 0,      0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

// The Wingdings characters documents use most (check marks, boxes, bullets,
// arrows, faces), by byte; 0 for the others.
char16_t wingdingsCharacter(uint code)
{
    static const QHash<uint, char16_t> table {
        { 0x4A, 0x263A }, { 0x4B, 0x2610 }, { 0x4C, 0x2639 }, { 0x6C, 0x25CF }, { 0x6E, 0x25A0 },
        { 0x6F, 0x25A1 }, { 0x71, 0x2751 }, { 0x75, 0x25C6 }, { 0x76, 0x2756 }, { 0x9F, 0x2022 },
        { 0xA1, 0x25CB }, { 0xA7, 0x25AA }, { 0xA8, 0x25FB }, { 0xD8, 0x27A2 }, { 0xE0, 0x2192 },
        { 0xE8, 0x2794 }, { 0xEF, 0x21E6 }, { 0xF0, 0x21E8 }, { 0xFB, 0x2717 }, { 0xFC, 0x2713 },
        { 0xFD, 0x2612 }, { 0xFE, 0x2611 },
    };
    return table.value(code, 0);
}

// What a SYMBOL field ("SYMBOL 65 \\f "Symbol" \\s 12") shows when its result
// is empty: the character it names, in Unicode where the font is Symbol or
// Wingdings and the character has a Unicode form; otherwise the code as the
// named font has it, and family receives that font. Empty for other fields.
QString shownBySymbol(const QString &instruction, QString *family)
{
    static const QRegularExpression symbol(
        QStringLiteral("^\\s*SYMBOL\\s+(0[xX][0-9A-Fa-f]+|\\d+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression font(QStringLiteral("\\\\f\\s*(?:\"([^\"]*)\"|(\\S+))"));
    const QRegularExpressionMatch m = symbol.match(instruction);
    if (!m.hasMatch())
        return QString();
    bool ok = false;
    const QString number = m.captured(1);
    const uint code = number.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        ? number.mid(2).toUInt(&ok, 16)
        : number.toUInt(&ok);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString();
    const QRegularExpressionMatch f = font.match(instruction, m.capturedEnd());
    const QString name =
        f.hasMatch() ? (f.captured(1).isNull() ? f.captured(2) : f.captured(1)) : QString();
    const bool unicode = instruction.contains(QLatin1String("\\u"));
    if (!unicode && code >= 0x20 && code <= 0xFF) {
        char16_t mapped = 0;
        if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
            mapped = SymbolFont[code - 0x20];
        else if (name.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive))
            mapped = wingdingsCharacter(code);
        if (mapped)
            return QString(QChar(mapped));
        if (!name.isEmpty()) {
            // The symbol fonts' own codes, for a font of that name to draw.
            *family = name;
            return QString(QChar(char16_t(0xF000 + code)));
        }
        return QString(QChar(char16_t(code)));
    }
    *family = name;
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

// The address of a HYPERLINK field ("HYPERLINK "url"", "HYPERLINK \l
// "mark"" for a place in the document); empty for other fields. In the
// instruction a backslash escapes the character after it.
QString linkAddress(const QString &instruction)
{
    const QString trimmed = instruction.trimmed();
    if (!trimmed.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return QString();
    QStringList arguments;
    QList<bool> quoted;
    const qsizetype size = trimmed.size();
    qsizetype i = 9;
    while (i < size) {
        const QChar c = trimmed.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        QString argument;
        const bool inQuotes = c == QLatin1Char('"');
        if (inQuotes)
            ++i;
        while (i < size) {
            const QChar d = trimmed.at(i);
            if (inQuotes ? d == QLatin1Char('"') : d.isSpace())
                break;
            // A switch ("\l") is no escape.
            if (d == QLatin1Char('\\') && i + 1 < size && (inQuotes || !argument.isEmpty())) {
                argument += trimmed.at(i + 1);
                i += 2;
                continue;
            }
            argument += d;
            ++i;
        }
        ++i;
        arguments << argument;
        quoted << inQuotes;
    }
    QString address;
    QString location;
    for (qsizetype n = 0; n < arguments.size(); ++n) {
        const QString &argument = arguments.at(n);
        if (!quoted.at(n) && argument.startsWith(QLatin1Char('\\'))) {
            // Switches with an argument: the place, the tooltip, the target
            // frame.
            const QString name = argument.mid(1).toLower();
            if (name == QLatin1String("l") && n + 1 < arguments.size())
                location = arguments.at(++n);
            else if ((name == QLatin1String("o") || name == QLatin1String("t")) &&
                     n + 1 < arguments.size())
                ++n;
            continue;
        }
        if (address.isEmpty())
            address = argument;
    }
    if (!location.isEmpty())
        address += QLatin1Char('#') + location;
    return address;
}

QString notSupported()
{
    return QCoreApplication::translate("Reader", "Not a supported RTF file.");
}

} // namespace

namespace RTF {

void ReadSession::fillFunctions()
{
    QHash<QByteArray, Function> &f = functions();
    const auto add = [&f](const char *word, void (ReadSession::*handler)(int),
                          int defaultArgument) {
        f.insert(QByteArray(word), Function { handler, defaultArgument });
    };
    add("\\", &ReadSession::insertSymbol, 0x005C);
    add("_", &ReadSession::insertSymbol, 0x2011);
    add("{", &ReadSession::insertSymbol, 0x007B);
    add("|", &ReadSession::insertSymbol, 0x00B7);
    add("}", &ReadSession::insertSymbol, 0x007D);
    add("~", &ReadSession::insertSymbol, 0x00A0);
    add("-", &ReadSession::insertSymbol, 0x00AD);
    add("bullet", &ReadSession::insertSymbol, 0x2022);
    add("emdash", &ReadSession::insertSymbol, 0x2014);
    add("emspace", &ReadSession::insertSymbol, 0x2003);
    add("endash", &ReadSession::insertSymbol, 0x2013);
    add("enspace", &ReadSession::insertSymbol, 0x2002);
    add("ldblquote", &ReadSession::insertSymbol, 0x201C);
    add("lquote", &ReadSession::insertSymbol, 0x2018);
    add("line", &ReadSession::insertSymbol, 0x2028);
    add("ltrmark", &ReadSession::insertSymbol, 0x200E);
    add("qmspace", &ReadSession::insertSymbol, 0x2004);
    add("rdblquote", &ReadSession::insertSymbol, 0x201D);
    add("rquote", &ReadSession::insertSymbol, 0x2019);
    add("rtlmark", &ReadSession::insertSymbol, 0x200F);
    add("tab", &ReadSession::insertSymbol, 0x0009);
    add("zwj", &ReadSession::insertSymbol, 0x200D);
    add("zwnj", &ReadSession::insertSymbol, 0x200C);
    add("'", &ReadSession::insertHexSymbol, 0);
    add("u", &ReadSession::insertUnicodeSymbol, 0);
    add("uc", &ReadSession::setSkipCharacters, 0);
    add("par", &ReadSession::endBlock, 0);
    add("\n", &ReadSession::endBlock, 0);
    add("\r", &ReadSession::endBlock, 0);
    // Table cells become tab-separated text, each row a paragraph; so do the
    // cells and rows of nested tables.
    add("cell", &ReadSession::insertCellEnd, 0);
    add("row", &ReadSession::endBlock, 0);
    add("nestcell", &ReadSession::insertCellEnd, 0);
    add("nestrow", &ReadSession::endBlock, 0);
    // The row properties of a nested table end with its "\nestrow"; text
    // some writers put there with its cells is read.
    add("nesttableprops", &ReadSession::readDestination, 0);
    // Section, page and column breaks end the paragraph.
    add("sect", &ReadSession::endBlock, 0);
    add("page", &ReadSession::endBlock, 0);
    add("column", &ReadSession::endBlock, 0);
    // Fields show their result; the instruction is no text of the document.
    add("field", &ReadSession::beginField, 0);
    add("fldinst", &ReadSession::beginFieldInstruction, 0);
    // Notes, their marks and how they are numbered.
    add("footnote", &ReadSession::beginNote, 0);
    add("ftnalt", &ReadSession::setEndnote, 0);
    add("chftn", &ReadSession::insertNoteNumber, 0);
    const struct
    {
        const char *suffix;
        NumberFormat format;
    } numbering[] = { { "ar", Arabic },      { "alc", LowerAlpha }, { "auc", UpperAlpha },
                      { "rlc", LowerRoman }, { "ruc", UpperRoman }, { "chi", Symbols } };
    for (const auto &n : numbering) {
        for (const char *prefix : { "ftnn", "sftnn" })
            f.insert(QByteArray(prefix) + n.suffix,
                     Function { &ReadSession::setFootnoteFormat, n.format });
        for (const char *prefix : { "aftnn", "saftnn" })
            f.insert(QByteArray(prefix) + n.suffix,
                     Function { &ReadSession::setEndnoteFormat, n.format });
    }
    add("ftnstart", &ReadSession::setFootnoteStart, 1);
    add("sftnstart", &ReadSession::setFootnoteStart, 1);
    add("aftnstart", &ReadSession::setEndnoteStart, 1);
    add("saftnstart", &ReadSession::setEndnoteStart, 1);
    add("pard", &ReadSession::resetBlockFormatting, 0);
    add("plain", &ReadSession::resetTextFormatting, 0);
    add("qc", &ReadSession::setBlockAlignment, int(Qt::AlignHCenter));
    add("qj", &ReadSession::setBlockAlignment, int(Qt::AlignJustify));
    add("ql", &ReadSession::setBlockAlignment, int(Qt::AlignLeft | Qt::AlignAbsolute));
    add("qr", &ReadSession::setBlockAlignment, int(Qt::AlignRight | Qt::AlignAbsolute));
    add("li", &ReadSession::setBlockIndent, 0);
    add("ltrpar", &ReadSession::setBlockDirection, 0);
    add("rtlpar", &ReadSession::setBlockDirection, 1);
    add("b", &ReadSession::setTextBold, 1);
    add("i", &ReadSession::setTextItalic, 1);
    add("strike", &ReadSession::setTextStrikeOut, 1);
    add("striked", &ReadSession::setTextStrikeOut, 1);
    for (const char *word : { "ul", "uld", "uldash", "uldashd", "uldb", "ulth", "ulw", "ulwave",
                              "ulhwave", "ululdbwave" })
        add(word, &ReadSession::setTextUnderline, 1);
    add("ulnone", &ReadSession::setTextUnderline, 0);
    add("sub", &ReadSession::setTextVerticalAlignment, 2);
    add("super", &ReadSession::setTextVerticalAlignment, 1);
    add("nosupersub", &ReadSession::setTextVerticalAlignment, 0);
    add("ansicpg", &ReadSession::setCodepage, 0);
    add("ansi", &ReadSession::setCodepage, 1252);
    add("mac", &ReadSession::setCodepage, 10000);
    add("pc", &ReadSession::setCodepage, 850);
    add("pca", &ReadSession::setCodepage, 850);
    add("deff", &ReadSession::selectFont, 0);
    add("f", &ReadSession::setFont, 0);
    add("fs", &ReadSession::setFontSize, 24);
    add("cpg", &ReadSession::setFontCodepage, 0);
    add("fcharset", &ReadSession::setFontCharset, 0);
    add("fonttbl", &ReadSession::beginFontTable, 0);
    // A character given in Unicode beside its ANSI form: the ANSI group is
    // skipped, the "\ud" destination read.
    add("upr", &ReadSession::ignoreText, 0);
    add("ud", &ReadSession::readDestination, 0);
    // Destinations that hold no document text (pictures, embedded objects,
    // tables of styles, lists, revisions and the like) are skipped whole.
    // So are headers and footers, the separators of notes, index and table
    // of contents entries, and the text a nested table offers to readers
    // that do not know nested tables.
    for (const char *word : {
             "filetbl",      "stylesheet",   "info",      "pict",
             "nonshppict",   "objdata",      "themedata", "colorschememapping",
             "datastore",    "latentstyles", "revtbl",    "rsidtbl",
             "xmlnstbl",     "pgdsctbl",     "generator", "header",
             "headerl",      "headerr",      "headerf",   "footer",
             "footerl",      "footerr",      "footerf",   "ftnsep",
             "ftnsepc",      "ftncn",        "aftnsep",   "aftnsepc",
             "aftncn",       "xe",           "tc",        "tcn",
             "nonesttables",
         })
        add(word, &ReadSession::ignoreGroup, 0);
    add("*", &ReadSession::ignoreStarred, 0);
    // Colours: the table, and text and background colours by their number
    // in it. A background is given as shading ("\chcbpat"), as a highlight
    // or, by older writers, as "\cb".
    add("colortbl", &ReadSession::beginColourTable, 0);
    add("red", &ReadSession::setRed, 0);
    add("green", &ReadSession::setGreen, 0);
    add("blue", &ReadSession::setBlue, 0);
    add("cf", &ReadSession::setTextColour, 0);
    add("cb", &ReadSession::setBackgroundColour, 0);
    add("chcbpat", &ReadSession::setBackgroundColour, 0);
    add("highlight", &ReadSession::setBackgroundColour, 0);
    // Lists: the list table and its overrides, each paragraph's list and
    // level, and the label a writer puts before an item for readers that
    // know no lists (left out of an item read as one). Older writers number
    // paragraphs with "\pn": a numbered or bulleted body paragraph is a list
    // item too.
    add("listtable", &ReadSession::beginListTable, 0);
    add("listoverridetable", &ReadSession::beginListOverrideTable, 0);
    add("ls", &ReadSession::setListOverride, 0);
    add("ilvl", &ReadSession::setListLevel, 0);
    add("listtext", &ReadSession::beginLabel, 0);
    add("pntext", &ReadSession::beginLabel, 0);
    add("pn", &ReadSession::beginNumbering, 0);
    add("pnlvlbody", &ReadSession::setNumberingKind, PnBody);
    add("pnlvlblt", &ReadSession::setNumberingKind, PnBullet);
    add("pnlvlcont", &ReadSession::setNumberingKind, 0);
    add("pnlvl", &ReadSession::setNumberingKind, 0);
    add("pndec", &ReadSession::setNumberingFormat, 0);
    add("pnucrm", &ReadSession::setNumberingFormat, 1);
    add("pnlcrm", &ReadSession::setNumberingFormat, 2);
    add("pnucltr", &ReadSession::setNumberingFormat, 3);
    add("pnlcltr", &ReadSession::setNumberingFormat, 4);
    // An embedded object shows its result: the text inside it, or in its
    // "\result", read as text; its data and picture are skipped.
    add("object", &ReadSession::readDestination, 0);
}

ReadSession::ReadSession()
{
    static const bool filled = (fillFunctions(), true);
    Q_UNUSED(filled);
    setCodepage(1252);
}

bool Reader::read(QIODevice *device, const QTextCursor &cursor)
{
    // Each read begins as the first: what one needs is made for it alone.
    ReadSession session;
    session.setWhileReading(whileReading);
    const bool read = session.read(device, cursor);
    failure = session.error();
    codePageName = session.codePage();
    return read;
}

bool ReadSession::read(QIODevice *device, const QTextCursor &textCursor)
{
    defaultBlockFormat = textCursor.blockFormat();
    state.blockFormat = defaultBlockFormat;
    state.destination = makeDestination("rtf");
    cursor = textCursor;
    cursor.beginEditBlock();
    tokenizer.setDevice(device);
    setBlockDirection(0);
    if (readHeader())
        readBody();
    flushAll();
    appendNotes();
    cursor.endEditBlock();
    return failure == Error::None;
}

bool ReadSession::readHeader()
{
    // Version 1, and the "\rtf" without a number or with 0 that libraries
    // and older Mac writers put there. Input that ends before that is no RTF
    // either.
    if (!tokenizer.readNext()) {
        failure = Error::CutShort;
        return false;
    }
    if (tokenizer.type != StartGroupToken) {
        failure = Error::NotSupported;
        return false;
    }
    pushState();
    if (!tokenizer.readNext()) {
        failure = Error::CutShort;
        return false;
    }
    if (tokenizer.type != ControlWordToken || tokenizer.text != "rtf" ||
        (tokenizer.hasValue && tokenizer.value != 0 && tokenizer.value != 1)) {
        failure = Error::NotSupported;
        return false;
    }
    return true;
}

void ReadSession::readBody()
{
    bool groupStart = false;
    while (failure == Error::None && !states.isEmpty() && tokenizer.hasNext()) {
        if (!tokenizer.readNext()) {
            failure = Error::CutShort;
            return;
        }
        // "\*" marks a destination only as the first thing in a group;
        // elsewhere (some writers put it before character styles) it is
        // no mark at all, and the text after it is read.
        const bool atGroupStart = groupStart;
        groupStart = tokenizer.type == StartGroupToken;
        readToken(atGroupStart);
    }
    // The document ends with the brace of its outermost group: input that
    // ends before it was cut short, and what it held after the cut is
    // missing.
    if (failure == Error::None && !states.isEmpty())
        failure = Error::CutShort;
}

void ReadSession::readToken(bool atGroupStart)
{
    if (tokenizer.type == EndGroupToken) {
        popState();
        return;
    }
    if (tokenizer.type == ControlWordToken && tokenizer.text == "*" && !atGroupStart)
        return;
    // A section, page or column break right after a paragraph end adds no
    // empty paragraph.
    const bool breakAfterEnd = !blockStarted && tokenizer.type == ControlWordToken &&
        !state.destination->skipsControlWords() && isBreak(tokenizer.text);
    if (!blockStarted && !breakAfterEnd) {
        flushAll();
        cursor.insertBlock(state.blockFormat);
        blockStarted = true;
        labelStart = labelEnd = -1;
    }
    switch (tokenizer.type) {
    case StartGroupToken:
        state.starred = false;
        pushState();
        break;
    case ControlWordToken:
        readControlWord();
        break;
    default:
        state.starred = false;
        state.destination->handlePlainText(tokenizer.text);
        break;
    }
}

void ReadSession::readControlWord()
{
    const QHash<QByteArray, Function> &table = functions();
    const auto it = table.constFind(tokenizer.text);
    if (state.starred) {
        // The word after "\*" names the destination: one the reader knows
        // is read, any other stays skipped.
        state.starred = false;
        if (it == table.constEnd() || !isStarredDestination(tokenizer.text))
            return;
        state.destination = state.destination->unskipped();
    } else if (state.destination->handleControlWord(tokenizer.text, tokenizer.hasValue,
                                                    tokenizer.value)) {
        return;
    }
    if (it == table.constEnd())
        return;
    (this->*(it->handler))(tokenizer.hasValue ? tokenizer.value : it->defaultArgument);
}

bool Reader::hasError() const
{
    return failure != Error::None;
}

Reader::Error Reader::error() const
{
    return failure;
}

QString Reader::errorString() const
{
    switch (failure) {
    case Error::NotSupported:
        return notSupported();
    case Error::CutShort:
        return Tokenizer::endOfFileMessage();
    case Error::None:
        break;
    }
    return QString();
}

QByteArray Reader::codePage() const
{
    return codePageName;
}

void Reader::setWhileReading(std::function<void()> hook)
{
    whileReading = std::move(hook);
}

void ReadSession::insertText(const QString &text)
{
    state.destination->handleText(text);
}

void ReadSession::addToInstruction(const QString &text)
{
    if (!fields.isEmpty() && fields.last().instruction.size() < MaxInstruction)
        fields.last().instruction += text.left(MaxInstruction);
}

void ReadSession::insertDocumentText(const QString &text)
{
    // The mark at the start of a note stays apart from the note's first word.
    if (afterNoteMark && !text.isEmpty()) {
        afterNoteMark = false;
        if (!text.front().isSpace())
            pendingText += QLatin1Char(' ');
    }
    if (!heldHalf.isNull()) {
        if (pendingText.isEmpty() && !text.isEmpty() && text.front().isLowSurrogate()) {
            const QTextCharFormat current = cursor.charFormat();
            cursor.insertText(QString(heldHalf) + text.front(), heldFormat);
            cursor.setCharFormat(current);
            inserted += 2;
            heldHalf = QChar();
            insertText(text.mid(1));
            return;
        }
        flushAll();
    }
    // Code 0 is no character of a document.
    if (text.contains(QChar(0)))
        pendingText += QString(text).remove(QChar(0));
    else
        pendingText += text;
    if (pendingText.size() >= MaxPendingText)
        flushText();
}

void ReadSession::insertBytes(const QByteArray &bytes)
{
    insertText(decoder ? decoder->toUnicode(bytes) : QString::fromLatin1(bytes));
}

void ReadSession::flushText()
{
    if (pendingText.isEmpty())
        return;
    // Text between a citation mark and its note: the mark belonged to no note.
    if (!inNote)
        citationPending = false;
    if (pendingText.back().isHighSurrogate()) {
        heldHalf = pendingText.back();
        heldFormat = cursor.charFormat();
        pendingText.chop(1);
    }
    cursor.insertText(pendingText);
    inserted += pendingText.size();
    pendingText.clear();
}

void ReadSession::flushAll()
{
    flushText();
    if (heldHalf.isNull())
        return;
    // No second half came: the first is inserted as it was read.
    const QTextCharFormat current = cursor.charFormat();
    cursor.insertText(QString(heldHalf), heldFormat);
    cursor.setCharFormat(current);
    inserted += 1;
    heldHalf = QChar();
}

void ReadSession::insertSymbol(int value)
{
    if (!state.destination->takesSymbols())
        return;
    insertText(QString(QChar(char16_t(value & 0xFFFF))));
}

void ReadSession::insertHexSymbol(int)
{
    // The decoder keeps a lead byte of a double-byte code page until the
    // escape that completes the character.
    if (state.destination->takesSymbols())
        insertBytes(tokenizer.hex);
}

void ReadSession::insertUnicodeSymbol(int value)
{
    insertSymbol(value);
    int n = state.skipCount;
    while (n > 0) {
        if (!tokenizer.readNext()) {
            failure = Error::CutShort;
            return;
        }
        switch (tokenizer.type) {
        case TextToken:
            if (tokenizer.text.size() <= n) {
                n -= tokenizer.text.size();
            } else {
                if (state.destination->takesText())
                    insertBytes(tokenizer.text.mid(n));
                n = 0;
            }
            break;
        case ControlWordToken:
            --n;
            break;
        case StartGroupToken:
            pushState();
            n = 0;
            break;
        default:
            popState();
            n = 0;
            break;
        }
    }
}

void ReadSession::insertCellEnd(int)
{
    insertSymbol('\t');
}

void ReadSession::setSkipCharacters(int value)
{
    state.skipCount = value;
}

void ReadSession::endBlock(int)
{
    if (blockStarted)
        endListParagraph();
    blockStarted = false;
}

void ReadSession::resetBlockFormatting(int)
{
    flushText();
    state.listOverride = 0;
    state.listLevel = 0;
    state.paragraphNumbering = -1;
    state.blockFormat = defaultBlockFormat;
    cursor.setBlockFormat(state.blockFormat);
}

void ReadSession::resetTextFormatting(int)
{
    flushText();
    state.charFormat = QTextCharFormat();
    cursor.setCharFormat(state.charFormat);
}

void ReadSession::setBlockAlignment(int value)
{
    flushText();
    state.blockFormat.setAlignment(Qt::Alignment(value));
    cursor.mergeBlockFormat(state.blockFormat);
}

void ReadSession::setBlockIndent(int value)
{
    // "\li" is in twips; one indent level is 600 twips (40 px at 96 dpi).
    // Files written before used 15 twips per level; their small values are
    // read the old way.
    value = qBound(0, value, MaxIndentTwips);
    const int level = (value <= 150 && value % 15 == 0) ? value / 15 : value / IndentTwips;
    flushText();
    state.blockFormat.setIndent(level);
    cursor.mergeBlockFormat(state.blockFormat);
}

void ReadSession::setBlockDirection(int value)
{
    flushText();
    state.blockFormat.setLayoutDirection(value != 0 ? Qt::RightToLeft : Qt::LeftToRight);
    if (!state.blockFormat.hasProperty(QTextFormat::BlockAlignment))
        state.blockFormat.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    else if (state.blockFormat.alignment() & Qt::AlignLeft)
        state.blockFormat.setAlignment(state.blockFormat.alignment() | Qt::AlignAbsolute);
    cursor.mergeBlockFormat(state.blockFormat);
}

void ReadSession::setTextBold(int value)
{
    flushText();
    state.charFormat.setFontWeight(value != 0 ? QFont::Bold : QFont::Normal);
    cursor.mergeCharFormat(state.charFormat);
}

void ReadSession::setTextItalic(int value)
{
    flushText();
    state.charFormat.setFontItalic(value != 0);
    cursor.mergeCharFormat(state.charFormat);
}

void ReadSession::setTextStrikeOut(int value)
{
    flushText();
    state.charFormat.setFontStrikeOut(value != 0);
    cursor.mergeCharFormat(state.charFormat);
}

void ReadSession::setTextUnderline(int value)
{
    flushText();
    state.charFormat.setFontUnderline(value != 0);
    cursor.mergeCharFormat(state.charFormat);
}

void ReadSession::setTextVerticalAlignment(int value)
{
    QTextCharFormat::VerticalAlignment alignment = QTextCharFormat::AlignNormal;
    if (value == 1)
        alignment = QTextCharFormat::AlignSuperScript;
    else if (value == 2)
        alignment = QTextCharFormat::AlignSubScript;
    flushText();
    state.charFormat.setVerticalAlignment(alignment);
    cursor.mergeCharFormat(state.charFormat);
}

void ReadSession::setCodepage(int value)
{
    QByteArray name;
    QTextCodec *c = codecForCodePage(value, &name);
    if (!c) {
        reportMissingCodec(value);
        return;
    }
    defaultCodec = c;
    codePageName = name;
    setCodec(c);
}

void ReadSession::selectFont(int value)
{
    state.activeFont = value;
    QTextCodec *fontCodec = nullptr;
    const auto it = fontCodecs.constFind(value);
    if (it != fontCodecs.constEnd())
        fontCodec = it.value();
    else if (fontCodecs.size() < MaxFonts)
        fontCodecs.insert(value, nullptr);
    setCodec(fontCodec ? fontCodec : defaultCodec);
}

void ReadSession::setFont(int value)
{
    selectFont(value);
    if (state.destination->isFontTable())
        return;
    // The text takes the font's family where the font table names it.
    const QString family = fontNames.value(value).trimmed();
    if (family.isEmpty())
        return;
    flushText();
    state.charFormat.setFontFamilies(QStringList { family });
    cursor.mergeCharFormat(state.charFormat);
}

void ReadSession::setFontSize(int value)
{
    if (value <= 0 || value > MaxFontHalfPoints)
        return;
    flushText();
    state.charFormat.setFontPointSize(value / 2.0);
    cursor.mergeCharFormat(state.charFormat);
}

void ReadSession::beginFontTable(int)
{
    state.destination = makeDestination("fonttbl");
}

void ReadSession::addToFontName(const QString &text)
{
    const int font = state.activeFont;
    if (namedFonts.contains(font) || !fontCodecs.contains(font))
        return;
    QString &name = fontNames[font];
    const qsizetype end = text.indexOf(QLatin1Char(';'));
    name += text.left(end < 0 ? text.size() : end);
    if (name.size() > MaxFontName)
        name.truncate(MaxFontName);
    // The name ends at its semicolon: what follows in the group is none of it.
    if (end >= 0)
        namedFonts.insert(font);
}

void ReadSession::readDestination(int) { }

void ReadSession::beginColourTable(int)
{
    state.destination = makeDestination("colortbl");
    colours.clear();
    colourParts[0] = colourParts[1] = colourParts[2] = -1;
    colourGiven = false;
}

void ReadSession::setRed(int value)
{
    if (state.destination->isColourTable()) {
        colourParts[0] = qBound(0, value, 255);
        colourGiven = true;
    }
}

void ReadSession::setGreen(int value)
{
    if (state.destination->isColourTable()) {
        colourParts[1] = qBound(0, value, 255);
        colourGiven = true;
    }
}

void ReadSession::setBlue(int value)
{
    if (state.destination->isColourTable()) {
        colourParts[2] = qBound(0, value, 255);
        colourGiven = true;
    }
}

void ReadSession::addToColourTable(const QString &text)
{
    // Each ";" ends a colour; one of no parts at all is "auto", the reader's
    // own colour, and a part not given is 0.
    for (const QChar c : text) {
        if (c != QLatin1Char(';'))
            continue;
        if (colours.size() < MaxColours)
            colours.append(colourGiven ? QColor(qMax(0, colourParts[0]), qMax(0, colourParts[1]),
                                                qMax(0, colourParts[2]))
                                       : QColor());
        colourParts[0] = colourParts[1] = colourParts[2] = -1;
        colourGiven = false;
    }
}

QColor ReadSession::colourAt(int value) const
{
    return value > 0 && value < colours.size() ? colours.at(value) : QColor();
}

void ReadSession::setTextColour(int value)
{
    if (state.destination->isColourTable())
        return;
    flushText();
    const QColor colour = colourAt(value);
    if (colour.isValid())
        state.charFormat.setForeground(colour);
    else
        state.charFormat.clearForeground();
    cursor.setCharFormat(state.charFormat);
}

void ReadSession::setBackgroundColour(int value)
{
    if (state.destination->isColourTable())
        return;
    flushText();
    const QColor colour = colourAt(value);
    if (colour.isValid())
        state.charFormat.setBackground(colour);
    else
        state.charFormat.clearBackground();
    cursor.setCharFormat(state.charFormat);
}

void ReadSession::reportMissingCodec(int codePage)
{
    if (reportedCodePages.contains(codePage) || reportedCodePages.size() >= MaxFonts)
        return;
    reportedCodePages.insert(codePage);
    qWarning("RTF: no codec for code page %d; its text is read in the document's code page",
             codePage);
}

void ReadSession::setFontCodepage(int value)
{
    const auto it = fontCodecs.find(state.activeFont);
    if (it != fontCodecs.end()) {
        if (QTextCodec *c = codecForCodePage(value)) {
            it.value() = c;
            setCodec(c);
        } else {
            reportMissingCodec(value);
        }
    }
    if (state.destination->isFontTable())
        return;
    state.destination = state.destination->skipped();
}

void ReadSession::setFontCharset(int value)
{
    const auto it = fontCodecs.find(state.activeFont);
    if (it == fontCodecs.end()) {
        if (!state.destination->isFontTable())
            state.destination = state.destination->textSkipped();
        return;
    }
    if (it.value()) {
        setCodec(it.value());
        if (!state.destination->isFontTable())
            state.destination = state.destination->textSkipped();
        return;
    }
    bool namesCodePage = false;
    QTextCodec *c = codecForCharset(value, &namesCodePage);
    if (!namesCodePage)
        return;
    if (c) {
        it.value() = c;
        setCodec(c);
    } else {
        reportMissingCodec(-value);
    }
    if (!state.destination->isFontTable())
        state.destination = state.destination->textSkipped();
}

void ReadSession::ignoreGroup(int)
{
    state.destination = state.destination->skipped();
}

void ReadSession::ignoreText(int)
{
    state.destination = state.destination->textSkipped();
}

void ReadSession::ignoreStarred(int)
{
    ignoreGroup(0);
    state.starred = true;
}

void ReadSession::beginField(int)
{
    // One field a group level: a run of "\field" words cannot grow the list.
    if (!fields.isEmpty() && fields.last().depth == states.size())
        return;
    flushText();
    Field field;
    field.depth = states.size();
    field.insertedBefore = inserted;
    field.document = cursor.document();
    // A first half held back goes in before the result.
    field.start = cursor.position() + (heldHalf.isNull() ? 0 : 1);
    fields.append(field);
}

void ReadSession::beginFieldInstruction(int)
{
    flushText();
    state.destination = makeDestination("fldinst");
}

void ReadSession::endField()
{
    const Field field = fields.takeLast();
    flushText();
    // A field whose result is empty may still show text of its instruction.
    if (inserted == field.insertedBefore) {
        const QString shown = shownByInstruction(field.instruction);
        if (!shown.isEmpty())
            insertText(shown);
        QString family;
        const QString symbol = shownBySymbol(field.instruction, &family);
        if (!symbol.isEmpty() && family.isEmpty()) {
            insertText(symbol);
        } else if (!symbol.isEmpty()) {
            QTextCharFormat format = cursor.charFormat();
            format.setFontFamilies(QStringList { family });
            cursor.insertText(symbol, format);
            cursor.setCharFormat(state.charFormat);
            inserted += symbol.size();
        }
    }
    // A link's result is the link.
    const QString address = linkAddress(field.instruction);
    if (!address.isEmpty() && field.document == cursor.document() &&
        cursor.position() > field.start) {
        QTextCursor result(cursor.document());
        result.setPosition(field.start);
        result.setPosition(cursor.position(), QTextCursor::KeepAnchor);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(address);
        result.mergeCharFormat(link);
    }
}

void ReadSession::beginNote(int)
{
    // Notes do not nest: a note inside a note is left out.
    if (inNote) {
        ignoreGroup(0);
        return;
    }
    flushAll();
    state.destination = makeDestination("footnote");
    inNote = true;
    noteKind = Footnote;
    noteNumber.clear();
    mainCursor = cursor;
    mainBlockStarted = blockStarted;
    // The first note fills the first block of the notes, every later one
    // starts a block of its own.
    blockStarted = notes == nullptr;
    if (notes == nullptr)
        notes = std::make_unique<QTextDocument>();
    cursor = QTextCursor(notes.get());
    cursor.movePosition(QTextCursor::End);
    cursor.setCharFormat(state.charFormat);
}

void ReadSession::setEndnote(int)
{
    if (inNote)
        noteKind = Endnote;
}

QString ReadSession::takeNoteNumber()
{
    if (!noteNumber.isEmpty())
        return noteNumber;
    const int n = noteStart[noteKind] + noteCount[noteKind]++;
    switch (noteFormat[noteKind]) {
    case LowerAlpha:
    case UpperAlpha: {
        // a ... z, then aa ... zz and so on, as far as that stays short.
        const int repeat = (n - 1) / 26 + 1;
        if (n < 1 || repeat > 10) {
            noteNumber = QString::number(n);
            break;
        }
        const char base = noteFormat[noteKind] == LowerAlpha ? 'a' : 'A';
        noteNumber = QString(repeat, QLatin1Char(char(base + (n - 1) % 26)));
        break;
    }
    case LowerRoman:
    case UpperRoman:
        noteNumber = n >= 1 && n < 4000 ? romanNumber(n, noteFormat[noteKind] == UpperRoman)
                                        : QString::number(n);
        break;
    case Symbols: {
        static const char16_t symbols[] = { u'*', u'\u2020', u'\u2021', u'\u00A7' };
        const int repeat = (n - 1) / 4 + 1;
        if (n < 1 || repeat > 10) {
            noteNumber = QString::number(n);
            break;
        }
        noteNumber = QString(repeat, QChar(symbols[(n - 1) % 4]));
        break;
    }
    case Arabic:
        noteNumber = QString::number(n);
        break;
    }
    if (citationPending) {
        citationPending = false;
        mainCursor.insertText(noteNumber, citationFormat);
        inserted += noteNumber.size();
    }
    return noteNumber;
}

void ReadSession::insertNoteNumber(int)
{
    if (!state.destination->takesText())
        return;
    if (inNote) {
        insertText(takeNoteNumber());
        afterNoteMark = true;
        return;
    }
    // The number is known once the note after the mark tells its kind.
    flushText();
    citationPending = true;
    citationFormat = cursor.charFormat();
}

void ReadSession::endNote()
{
    flushAll();
    // A note whose text has no mark of its own still numbers its citation.
    takeNoteNumber();
    cursor = mainCursor;
    mainCursor = QTextCursor();
    blockStarted = mainBlockStarted;
    inNote = false;
    afterNoteMark = false;
}

void ReadSession::appendNotes()
{
    if (inNote)
        endNote();
    if (notes == nullptr || notes->isEmpty()) {
        notes.reset();
        return;
    }
    flushAll();
    for (QTextBlock block = notes->begin(); block.isValid(); block = block.next()) {
        cursor.insertBlock(block.blockFormat(), block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            cursor.insertText(it.fragment().text(), it.fragment().charFormat());
    }
    notes.reset();
}

void ReadSession::setFootnoteFormat(int value)
{
    noteFormat[Footnote] = NumberFormat(qBound(int(Arabic), value, int(Symbols)));
}

void ReadSession::setEndnoteFormat(int value)
{
    noteFormat[Endnote] = NumberFormat(qBound(int(Arabic), value, int(Symbols)));
}

void ReadSession::setFootnoteStart(int value)
{
    noteStart[Footnote] = qBound(0, value, MaxNoteStart);
}

void ReadSession::setEndnoteStart(int value)
{
    noteStart[Endnote] = qBound(0, value, MaxNoteStart);
}

void ReadSession::pushState()
{
    if (states.size() >= MaxGroupDepth) {
        ++excessDepth;
        return;
    }
    states.push(state);
}

void ReadSession::popState()
{
    if (excessDepth > 0) {
        --excessDepth;
        return;
    }
    if (states.isEmpty())
        return;
    // The document's last paragraph may end with its group, with no "\par".
    if (states.size() == 1 && blockStarted)
        endListParagraph();
    // The group that began a destination ends it.
    const std::shared_ptr<Destination> ending = state.destination;
    const Destination *outer = states.top().destination.get();
    if (ending.get() != outer)
        ending->aboutToEndDestination(outer);
    else
        flushText();
    state = states.pop();
    cursor.setCharFormat(state.charFormat);
    selectFont(state.activeFont);
    while (!fields.isEmpty() && states.size() < fields.last().depth)
        endField();
    // After the fields, which may end in it, a note.
    if (ending.get() != outer)
        ending->destinationEnded(outer);
}

void ReadSession::setCodec(QTextCodec *newCodec)
{
    if (newCodec == codec)
        return;
    codec = newCodec;
    if (newCodec) {
        decoder.reset(newCodec->makeDecoder());
    }
}

} // namespace RTF

namespace RTF {

void ReadSession::beginListTable(int)
{
    state.destination = makeDestination("listtable");
}

void ReadSession::beginListOverrideTable(int)
{
    state.destination = makeDestination("listoverridetable");
    overrideListId = overrideNumber = 0;
}

void ReadSession::listTableWord(const ListTable &table, const QByteArray &word, bool hasValue,
                                int value)
{
    if (table.kind == Overrides) {
        listOverrideWord(word, hasValue, value);
        return;
    }
    if (word == "list") {
        if (listDefinitions.size() < MaxLists)
            listDefinitions.append(ListDefinition());
        return;
    }
    if (listDefinitions.isEmpty())
        return;
    ListDefinition &definition = listDefinitions.last();
    if (word == "listid") {
        if (hasValue && definition.id == 0 && value != 0) {
            definition.id = value;
            if (!listIds.contains(value))
                listIds.insert(value, int(listDefinitions.size() - 1));
        }
        return;
    }
    if (word == "listlevel") {
        // Levels beyond the ninth are no levels of a list, and their words
        // change nothing.
        definition.levels.append(ListLevel());
        return;
    }
    if (definition.levels.isEmpty() || definition.levels.size() > MaxListLevels)
        return;
    if (word == "leveltext") {
        state.destination = std::make_shared<ListTable>(*this, Definitions, true);
        levelTextSkip = 0;
        return;
    }
    listLevelWord(table.levelText, word, hasValue, value);
}

void ReadSession::listOverrideWord(const QByteArray &word, bool hasValue, int value)
{
    if (word == "listoverride") {
        overrideListId = overrideNumber = 0;
        return;
    }
    if (word == "listid" && hasValue)
        overrideListId = value;
    else if (word == "ls" && hasValue)
        overrideNumber = value;
    else
        return;
    if (overrideListId != 0 && overrideNumber != 0 &&
        (listOverrides.size() < MaxLists || listOverrides.contains(overrideNumber)))
        listOverrides.insert(overrideNumber, overrideListId);
}

void ReadSession::listLevelWord(bool levelText, const QByteArray &word, bool hasValue, int value)
{
    ListLevel &level = listDefinitions.last().levels.last();
    if (levelText && word == "'") {
        addToLevelText(QString::fromLatin1(tokenizer.hex));
        return;
    }
    if (levelText && word == "u" && hasValue) {
        addToLevelText(QString(QChar(char16_t(value & 0xFFFF))));
        levelTextSkip = state.skipCount;
    }
    if ((word == "levelnfc" || word == "levelnfcn") && hasValue)
        level.numberFormat = value;
    else if (word == "levelstartat" && hasValue)
        level.start = value;
    else if (word == "li" && hasValue)
        level.leftIndent = value >= 0 ? qMin(value, MaxIndentTwips) : -1;
    else if (word == "u" && hasValue && level.bullet == 0)
        level.bullet = value;
}

void ReadSession::addToLevelText(const QString &text)
{
    if (listDefinitions.isEmpty() || listDefinitions.last().levels.isEmpty())
        return;
    const int skipped = qMin<qsizetype>(levelTextSkip, text.size());
    levelTextSkip -= skipped;
    QString &levelText = listDefinitions.last().levels.last().text;
    // The length is one byte: 255 characters at most, and the ";".
    if (levelText.size() < 257)
        levelText += text.mid(skipped, 257 - levelText.size());
}

// The text before and after the number of a level whose label is that one
// number, as "\leveltext" gives it; false for other labels.
static bool numberAffixes(const QString &text, int level, QString *prefix, QString *suffix)
{
    if (text.isEmpty())
        return false;
    const QString label = text.mid(1, text.at(0).unicode());
    if (label.size() != text.at(0).unicode())
        return false;
    qsizetype at = -1;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i).unicode() >= MaxListLevels)
            continue;
        if (at >= 0 || label.at(i).unicode() != level)
            return false;
        at = i;
    }
    if (at < 0)
        return false;
    *prefix = label.left(at);
    *suffix = label.mid(at + 1);
    return true;
}

void ReadSession::setListOverride(int value)
{
    state.listOverride = value;
}

void ReadSession::setListLevel(int value)
{
    state.listLevel = qBound(0, value, MaxListLevels - 1);
}

void ReadSession::beginNumbering(int)
{
    state.destination = makeDestination("pn");
}

int ReadSession::paragraphNumbering(int kind, int format)
{
    return kind == PnBody ? format : kind == PnBullet ? BulletNumber : -1;
}

void ReadSession::setNumberingKind(int value)
{
    if (auto *numbering = dynamic_cast<Numbering *>(state.destination.get()))
        numbering->kind = value;
}

void ReadSession::setNumberingFormat(int value)
{
    if (auto *numbering = dynamic_cast<Numbering *>(state.destination.get()))
        numbering->format = value;
}

void ReadSession::beginLabel(int)
{
    flushAll();
    if (!dynamic_cast<Label *>(state.destination.get()))
        state.destination = makeDestination("listtext");
    if (labelStart < 0) {
        labelStart = cursor.position();
        labelEnd = -1;
        labelDocument = cursor.document();
    }
}

void ReadSession::endListParagraph()
{
    flushAll();
    const int start = labelStart;
    const int end = labelEnd;
    const QTextDocument *labelIn = labelDocument;
    labelStart = labelEnd = -1;
    labelDocument = nullptr;
    // The notes are read into a document of their own and keep no lists.
    if (inNote)
        return;

    // The paragraph's list, level and its format; a paragraph of a list the
    // file does not define, or of none, is no item.
    ListItem item;
    if (state.listOverride != 0)
        item = definedListItem();
    else if (state.paragraphNumbering >= 0)
        item = numberedParagraphItem();

    if (!item.inList || !item.item) {
        openLists.clear();
        openOverride = 0;
    }
    if (!item.inList)
        return;
    QTextDocument *document = cursor.document();
    if (labelIn == document && start >= 0 && end > start && end <= cursor.position() &&
        document->findBlock(start) == cursor.block()) {
        // The reading cursor moves with the removal and would forget the
        // format the text goes on in.
        const QTextCharFormat current = cursor.charFormat();
        QTextCursor label(document);
        label.setPosition(start);
        label.setPosition(end, QTextCursor::KeepAnchor);
        label.removeSelectedText();
        cursor.setCharFormat(current);
    }
    if (item.item)
        joinList(item);
}

ReadSession::ListItem ReadSession::definedListItem() const
{
    ListItem item;
    const auto id = listOverrides.constFind(state.listOverride);
    const auto index =
        id != listOverrides.constEnd() ? listIds.constFind(id.value()) : listIds.constEnd();
    if (index == listIds.constEnd())
        return item;
    const ListDefinition &definition = listDefinitions.at(index.value());
    item.inList = true;
    item.key = state.listOverride;
    item.levelNumber = state.listLevel;
    const ListLevel level = item.levelNumber < definition.levels.size()
        ? definition.levels.at(item.levelNumber)
        : ListLevel();
    // A level that shows no label is no item: its paragraph goes on the text
    // of the item above.
    item.item = level.numberFormat != NoNumber;
    // A bullet is given as a Unicode escape or as the label's one character
    // ("o" for a circle, a Wingdings square).
    const int bullet = level.bullet != 0 ? level.bullet
        : level.text.size() > 1          ? level.text.at(1).unicode()
                                         : 0;
    item.format.setStyle(listStyleOf(level.numberFormat, bullet));
    QString prefix;
    QString suffix;
    if (level.numberFormat != BulletNumber &&
        numberAffixes(level.text, item.levelNumber, &prefix, &suffix)) {
        item.format.setNumberPrefix(prefix);
        item.format.setNumberSuffix(suffix);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    item.format.setStart(level.start);
#endif
    // The list is as far in as its first level is in the file, each level
    // one further.
    const int firstIndent = definition.levels.isEmpty() ? -1 : definition.levels.first().leftIndent;
    const int root = firstIndent > 0
        ? qBound(1, (firstIndent + IndentTwips / 2) / IndentTwips, MaxListIndent)
        : 1;
    item.indent = root + item.levelNumber;
    return item;
}

ReadSession::ListItem ReadSession::numberedParagraphItem() const
{
    ListItem item;
    item.inList = true;
    item.item = true;
    item.key = -1 - state.paragraphNumbering;
    item.format.setStyle(listStyleOf(state.paragraphNumbering, 0));
    item.indent = qMax(1, state.blockFormat.indent());
    return item;
}

void ReadSession::joinList(ListItem &item)
{
    // The item joins the list its list's last item at that level is in;
    // items at deeper levels after it start lists of their own. A list of
    // another "\\ls" at a deeper level (office suites write a nested list
    // of a style of its own so) is nested in the item above it, whose list
    // goes on after it.
    openOverride = item.key;
    while (openLists.size() > item.levelNumber + 1)
        openLists.removeLast();
    while (openLists.size() < item.levelNumber + 1)
        openLists.append(QPointer<QTextList>());
    item.format.setIndent(item.indent);
    QTextBlockFormat indent;
    // The paragraph's own indent is the list's: only what goes beyond it is
    // the item's.
    indent.setIndent(qMax(0, qMax(0, state.blockFormat.indent()) - item.indent));
    cursor.mergeBlockFormat(indent);
    QTextList *list = openLists.at(item.levelNumber);
    const QTextListFormat::Style style = item.format.style();
    const bool bullets = style == QTextListFormat::ListDisc ||
        style == QTextListFormat::ListCircle || style == QTextListFormat::ListSquare;
    if (list && list->property(ListOverrideProperty).toInt() == item.key &&
        list->format().style() == style && list->format().indent() == item.indent &&
        !(bullets && list->count() >= MaxBulletRun)) {
        list->add(cursor.block());
    } else {
        list = cursor.createList(item.format);
        list->setProperty(ListOverrideProperty, item.key);
        openLists[item.levelNumber] = list;
    }
}

} // namespace RTF
