/*
 * Tests the RTF writer in two ways: against exact output bytes, and by writing a document and
 * reading it back with the project's RTF reader. The helpers at the top produce the output and the
 * fixed parts of the expected text. `written` runs RTF::Writer into a memory buffer.
 * `defaultFontTable` and `paragraphFont` rebuild the font table and paragraph-start codes from
 * QTextDocument's default font, so expectations follow the test machine's font. `body` cuts a
 * one-paragraph output down to what follows the font table. Each `_data` slot feeds the slot of
 * the same name. localeCodePage changes the process-wide default locale and restores it before
 * comparing.
 */
#include "rtf/codepage.h"
#include "rtf/reader.h"
#include "rtf/writer.h"
#include "rtfexporter.h"
#include "tst_rtfsupport.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest/QtTest>

using RtfTest::dump;
using RtfTest::makeDocument;

namespace {

// The names the editor passes for its text encodings.
const char *const editorCodecs[] = { "ISO 8859-1", "UTF-8",  "UTF-16",   "UTF-16BE",
                                     "UTF-16LE",   "UTF-32", "UTF-32BE", "UTF-32LE" };

// Writes doc with a fresh writer for codec into a write-only QBuffer and returns the buffer's
// bytes. If write returns false, the result is the marker text "<write failed>", so a failing
// write shows in a QCOMPARE diff as that text rather than as partial output. rich is passed
// straight through; only the "not rich" rows of document() set it to false.
QByteArray written(const QByteArray &codec, QTextDocument &doc, bool rich = true)
{
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    RTF::Writer writer(codec);
    if (!writer.write(&device, doc, rich))
        return "<write failed>";
    return device.data();
}

// The font table of a document in the default font alone.
QByteArray defaultFontTable(int charset = 0)
{
    // For charset 204 and a default family named Sans this gives
    // \deff0{\fonttbl{\f0\fnil\fcharset204 Sans;}} and a newline. The family is taken from a fresh
    // QTextDocument, so the expectation matches whatever default font the platform supplies.
    return "\\deff0{\\fonttbl{\\f0\\fnil\\fcharset" + QByteArray::number(charset) + ' ' +
        QTextDocument().defaultFont().family().toLatin1() + ";}}\n";
}

// What every paragraph starts in: the document's font and size, in half
// points, for Western and complex-script text.
QByteArray paragraphFont()
{
    // The point size is doubled and rounded to whole half points: a 9-point default gives 18 and a
    // 10.5-point one gives 21. The same number follows both \afs and \fs.
    const QByteArray size =
        QByteArray::number(qRound(QTextDocument().defaultFont().pointSizeF() * 2));
    return "\\rtlch\\af0\\afs" + size + "\\ltrch\\f0\\fs" + size;
}

// The bytes of a document with one paragraph of the given text, after the
// header and the font table.
QByteArray body(const QByteArray &codec, const QString &text)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(text);
    const QByteArray bytes = written(codec, doc);
    // at is the start of the line after the header. With no newline, indexOf gives -1 and at
    // becomes 0; the output then starts with the header rather than \deff0, so the result is "<no
    // font table>".
    const qsizetype at = bytes.indexOf('\n') + 1;
    if (!bytes.mid(at).startsWith("\\deff0{\\fonttbl{\\f0\\fnil\\fcharset"))
        return "<no font table>";
    // The font table ends in "}}\n", and the 3 skips exactly those bytes, so the result begins
    // with the first paragraph group.
    return bytes.mid(bytes.indexOf("}}\n", at) + 3);
}

// One document holding everything the writer and reader carry: Kannada text,
// the special characters, each character format, the alignments, both
// directions and indent levels 0 to 5.
void fillRoundTripDocument(QTextDocument &doc)
{
    QTextCursor c(&doc);
    // An empty alignment leaves the property unset instead of storing a zero alignment; direction
    // and indent are always set explicitly.
    const auto block = [&c](Qt::Alignment alignment, Qt::LayoutDirection direction, int indent) {
        QTextBlockFormat f;
        if (alignment)
            f.setAlignment(alignment);
        f.setLayoutDirection(direction);
        f.setIndent(indent);
        return f;
    };
    // The cursor starts in the document's existing first block, which insertBlock does not create,
    // so that block's format is set directly.
    c.setBlockFormat(block({}, Qt::LeftToRight, 0));
    c.insertText(QStringLiteral("ಕನ್ನಡ ನುಡಿ: ಅಕ್ಷರ ಶ್ರೀ ಕ್ಷ ೧೨೩"));
    c.insertBlock(block({}, Qt::LeftToRight, 0));
    // Backslash and braces are RTF syntax characters, and tab has its own control word. The code
    // points below are the ones the "symbol words" rows of text_data expect as control words or
    // escapes.
    QString specials = QStringLiteral("\\{}\t");
    for (const char16_t u :
         { 0x00A0, 0x00AD, 0x00B7, 0x2002, 0x2003, 0x2004, 0x200C, 0x200D, 0x200E, 0x200F, 0x2011,
           0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2028 })
        specials += QChar(u);
    // The run holds one control byte, and one character beyond the BMP that QString stores as two
    // surrogate halves.
    specials += QStringLiteral("é ü Ω \x01 ") + QString::fromUcs4(U"\U0001F600");
    c.insertText(specials);

    c.insertBlock(block({}, Qt::LeftToRight, 0));
    // Each run starts from a fresh QTextCharFormat changed only by apply, so no property carries
    // over from the run before it.
    const auto run = [&c](const QString &text, const auto &apply) {
        QTextCharFormat f;
        apply(f);
        c.insertText(text, f);
    };
    run(QStringLiteral("plain "), [](QTextCharFormat &) {});
    run(QStringLiteral("ದಪ್ಪ"), [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); });
    run(QStringLiteral("black"), [](QTextCharFormat &f) { f.setFontWeight(QFont::Black); });
    run(QStringLiteral("italic"), [](QTextCharFormat &f) { f.setFontItalic(true); });
    run(QStringLiteral("under"), [](QTextCharFormat &f) { f.setFontUnderline(true); });
    run(QStringLiteral("struck"), [](QTextCharFormat &f) { f.setFontStrikeOut(true); });
    run(QStringLiteral("sup"),
        [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    run(QStringLiteral("sub"),
        [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
    // One run with every character format at once, to check that they combine in a single group.
    run(QStringLiteral("all"), [](QTextCharFormat &f) {
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setFontStrikeOut(true);
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    });
    run(QStringLiteral(" 2 end"), [](QTextCharFormat &) {});

    // AlignAbsolute makes Right mean the physical right side rather than the end of the line in
    // reading order.
    for (const Qt::Alignment a : std::initializer_list<Qt::Alignment> {
             Qt::AlignHCenter, Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignJustify }) {
        c.insertBlock(block(a, Qt::LeftToRight, 0));
        c.insertText(QStringLiteral("aligned"));
    }
    // The same alignments under right-to-left direction; the absolute flag keeps left and right
    // physical, so they cannot swap with the direction.
    for (const Qt::Alignment a : std::initializer_list<Qt::Alignment> {
             Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute,
             Qt::AlignHCenter }) {
        c.insertBlock(block(a, Qt::RightToLeft, 0));
        c.insertText(QStringLiteral("ﺎﺑ"));
    }
    // Block indents 0 to 5; document_data expects 600 twips per level, for example \li1200 for
    // level 2.
    for (int level = 0; level <= 5; ++level) {
        c.insertBlock(block({}, Qt::LeftToRight, level));
        c.insertText(QStringLiteral("level %1").arg(level));
    }
    // The round trip keeps this only if the empty block comes back, since toPlainText of the
    // original ends in a newline for it.
    c.insertBlock(block({}, Qt::LeftToRight, 0)); // an empty last paragraph
}

// Runs in colours and links: a text colour, a background of the highlight
// colours and one that is none, a link of two runs, two links side by side,
// and addresses with a quote and a backslash.
void fillColouredDocument(QTextDocument &doc)
{
    QTextCursor c(&doc);
    // A null colour leaves that property unset. A non-empty href makes the run an underlined
    // anchor with that address.
    const auto run = [&c](const QString &text, const char *foreground, const char *background,
                          const QString &href) {
        QTextCharFormat f;
        if (foreground)
            f.setForeground(QColor(QLatin1String(foreground)));
        if (background)
            f.setBackground(QColor(QLatin1String(background)));
        if (!href.isEmpty()) {
            f.setAnchor(true);
            f.setAnchorHref(href);
            f.setFontUnderline(true);
        }
        c.insertText(text, f);
    };
    run(QStringLiteral("plain "), nullptr, nullptr, QString());
    run(QStringLiteral("red"), "#c00000", nullptr, QString());
    run(QStringLiteral(" "), nullptr, nullptr, QString());
    run(QStringLiteral("on yellow"), nullptr, "#ffff00", QString());
    run(QStringLiteral(" "), nullptr, nullptr, QString());
    run(QStringLiteral("white on blue"), "#ffffff", "#123456", QString());
    c.insertBlock();
    run(QStringLiteral("see "), nullptr, nullptr, QString());
    // "one " and "link" share one address but differ in colour, so one link spans two formatted
    // runs.
    run(QStringLiteral("one "), "#0000ff", nullptr,
        QStringLiteral("https://example.org/a?b=1&c=2"));
    run(QStringLiteral("link"), "#c00000", nullptr,
        QStringLiteral("https://example.org/a?b=1&c=2"));
    // "next" has a different address and no text between it and the previous link, so two links
    // sit side by side.
    run(QStringLiteral("next"), nullptr, nullptr, QStringLiteral("https://example.org/next"));
    run(QStringLiteral(" and "), nullptr, nullptr, QString());
    // The quote and the backslash come back percent-encoded, as %22 and %5C, according to
    // coloursAndLinksComeBack_data.
    run(QStringLiteral("quoted"), nullptr, nullptr, QStringLiteral("https://example.org/\"q\""));
    run(QStringLiteral(" "), nullptr, nullptr, QString());
    run(QStringLiteral("path"), nullptr, nullptr, QStringLiteral("file:C:\\docs"));
}

} // namespace

// QTest runs the private slots in declaration order, feeding each slot from the _data function of
// the same name.
class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void header_data();
    void header();
    void text_data();
    void text();
    void document_data();
    void document();
    void localeCodePage_data();
    void localeCodePage();
    void codePages_data();
    void codePages();
    void charsets_data();
    void charsets();
    void roundTrip_data();
    void roundTrip();
    void coloursAndLinksComeBack_data();
    void coloursAndLinksComeBack();
    void lists_data();
    void lists();
    void listLevelsComeBack_data();
    void listLevelsComeBack();
    void characterBeyondTheBmpStaysWhole_data();
    void characterBeyondTheBmpStaysWhole();
    void failures();
};

// clang-format off
void TestRtfWriter::header_data()
{
    // For each codec name: the header line expected before the first newline, and the \fcharset
    // number expected in the font table.
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("charset");

    // UTF-8 is written as Unicode escapes under the Western code page.
    const QByteArray utf8 = R"({\rtf1\ansi\ansicpg1252\uc1)";
    // ISO 8859-1 is expected to be declared as Windows page 1252, and every UTF entry of
    // editorCodecs as that same Western header.
    QTest::newRow("ISO 8859-1 as CP1252") << QByteArray("ISO 8859-1") << QByteArray(R"({\rtf1\ansi\ansicpg1252\uc1)") << 0;
    for (const char *name : editorCodecs) {
        if (QByteArray(name).startsWith("UTF"))
            QTest::newRow(name) << QByteArray(name) << utf8 << 0;
    }
    QTest::newRow("CP1252") << QByteArray("CP1252") << QByteArray(R"({\rtf1\ansi\ansicpg1252\uc1)") << 0;
    QTest::newRow("CP1251") << QByteArray("CP1251") << QByteArray(R"({\rtf1\ansi\ansicpg1251\uc1)") << 204;
    QTest::newRow("Shift-JIS") << QByteArray("Shift-JIS") << QByteArray(R"({\rtf1\ansi\ansicpg932\uc1)") << 128;
    QTest::newRow("CP932") << QByteArray("CP932") << QByteArray(R"({\rtf1\ansi\ansicpg932\uc1)") << 128;
    QTest::newRow("CP936") << QByteArray("CP936") << QByteArray(R"({\rtf1\ansi\ansicpg936\uc1)") << 134;
    QTest::newRow("CP950 is Big5") << QByteArray("CP950") << QByteArray(R"({\rtf1\ansi\ansicpg950\uc1)") << 136;
    QTest::newRow("CP874") << QByteArray("CP874") << QByteArray(R"({\rtf1\ansi\ansicpg874\uc1)") << 222;
    // The OEM and Mac pages change the header's character set word (\pca, \mac) and use font
    // charsets 255 and 77.
    QTest::newRow("CP850") << QByteArray("CP850") << QByteArray(R"({\rtf1\pca\ansicpg850\uc1)") << 255;
    QTest::newRow("Apple Roman") << QByteArray("Apple Roman") << QByteArray(R"({\rtf1\mac\ansicpg10000\uc1)") << 77;
    QTest::newRow("CP65001") << QByteArray("CP65001") << utf8 << 0;
    // An unknown codec name falls back to the Western header and charset 0.
    QTest::newRow("unknown name") << QByteArray("no such codec") << QByteArray(R"({\rtf1\ansi\ansicpg1252\uc1)") << 0;
    // KOI8-R is declared by its Windows number 20866, while the font charset stays 0.
    QTest::newRow("KOI8-R by its Windows number")
        << QByteArray("KOI8-R") << QByteArray(R"({\rtf1\ansi\ansicpg20866\uc1)") << 0;
    // EUC-JP is expected to get the Western header, like an unknown name.
    QTest::newRow("codec without code page")
        << QByteArray("EUC-JP") << QByteArray(R"({\rtf1\ansi\ansicpg1252\uc1)") << 0;
}
// clang-format on

void TestRtfWriter::header()
{
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, header);
    QFETCH(int, charset);
    // An empty QTextDocument still holds one empty block, so the output has one paragraph group
    // before the document's closing brace.
    QTextDocument doc;
    QCOMPARE(written(codec, doc),
             header + "\n" + defaultFontTable(charset) + "{\\pard\\plain" + paragraphFont() +
                 "\\par}\n}");
}

// clang-format off
void TestRtfWriter::text_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Each row gives the codec, the document text and the bytes expected between the paragraph
    // codes and \par.
    const auto row = [](const char *name, const char *codec, const QString &text, const char *bytes) {
        QTest::newRow(name) << QByteArray(codec) << text << QByteArray(bytes);
    };
    // U+1F600 is stored as the halves 0xD83D and 0xDE00. As signed 16-bit numbers these are
    // 55357-65536 = -10179 and 56832-65536 = -8704, which the rows beyond the BMP expect.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    // Everything outside ASCII is a Unicode escape, followed by the
    // character in the declared code page where it has one byte there, else
    // by "?"; UTF-8 declares the Western page with "?" throughout.
    row("UTF-8 e acute", "UTF-8", QStringLiteral("é"), R"(\u233?)");
    row("CP1252 e acute", "CP1252", QStringLiteral("é"), R"(\u233\'E9)");
    row("ISO 8859-1 e acute", "ISO 8859-1", QStringLiteral("é"), R"(\u233\'E9)");
    // The euro sign is U+20AC, which is 8364. Its fallback byte \'80 is the CP1252 byte, because
    // ISO 8859-1 is declared as page 1252.
    row("ISO 8859-1 euro", "ISO 8859-1", QStringLiteral("€"), R"(\u8364\'80)");
    // U+0080 is 128. Byte 0x80 in CP1252 is the euro sign, not U+0080, so there is no byte and the
    // fallback is "?".
    row("ISO 8859-1 C1 control", "ISO 8859-1", QString(QChar(0x80)), R"(\u128?)");
    // The syntax characters become hex escapes (\'5C, \'7B, \'7D). The space after \tab ends the
    // control word and is not part of the text.
    row("RTF specials", "CP1252", QStringLiteral("a\\b{c}\td"), R"(a\'5Cb\'7Bc\'7D\tab d)");
    row("missing in code page", "CP1252", QStringLiteral("Ωx"), R"(\u937?x)");
    // The "?" fallback also separates the escape from a following digit, so "5" is not read as
    // part of the number 937.
    row("missing, then digit", "CP1252", QStringLiteral("Ω5"), R"(\u937?5)");
    row("UTF-8 Greek", "UTF-8", QStringLiteral("Ωx"), R"(\u937?x)");
    row("CP1253 Greek", "CP1253", QStringLiteral("Ωx"), R"(\u937\'D9x)");
    row("CP1250 Polish", "CP1250", QStringLiteral("zażółć"), R"(za\u380\'BF\u243\'F3\u322\'B3\u263\'E6)");
    row("Kannada in UTF-8", "UTF-8", QStringLiteral("ಕ"), R"(\u3221?)");
    row("Kannada in UTF-16", "UTF-16", QStringLiteral("ಕ"), R"(\u3221?)");
    row("Kannada in UTF-32LE", "UTF-32LE", QStringLiteral("ಕ"), R"(\u3221?)");
    row("Kannada in ISO 8859-1", "ISO 8859-1", QStringLiteral("ಕನ"), R"(\u3221?\u3240?)");
    // Control byte 0x01 is written as a hex escape, while 0x7F is expected to appear as the raw
    // byte.
    row("control byte", "CP1252", QString(QChar(0x01)), R"(\'01)");
    row("delete stays raw", "CP1252", QString(QChar(0x7F)), "\x7F");
    // U+FB01 is 64257, above 32767, so it is written as 64257-65536 = -1279.
    row("above 32767 is negative", "UTF-8", QString(QChar(0xFB01)), R"(\u-1279?)");
    row("outside the BMP in UTF-8", "UTF-8", smile, R"(\u-10179?\u-8704?)");
    row("outside the BMP in UTF-16", "UTF-16BE", smile, R"(\u-10179?\u-8704?)");
    row("outside the BMP in CP1252", "CP1252", smile, R"(\u-10179?\u-8704?)");
    row("outside the BMP in ISO 8859-1", "ISO 8859-1", smile + "x", R"(\u-10179?\u-8704?x)");
    // A lone surrogate half is written as its own escape, just like a half of a complete pair.
    row("lone high surrogate", "UTF-8", QString(QChar(0xD83D)) + "x", R"(\u-10179?x)");
    row("lone low surrogate", "CP1252", QString(QChar(0xDE00)) + "x", R"(\u-8704?x)");
    // U+FFFC, which a QTextDocument uses where an object such as an image sits, is expected to
    // produce no output.
    row("image placeholder dropped", "UTF-8", QStringLiteral("a") + QChar(0xFFFC) + "b", "ab");
    // Hiragana takes two bytes in Shift-JIS, so the fallback is "?". The half-width katakana
    // U+FF71 (65393, written as -143) has the single byte B1.
    row("Shift-JIS hiragana has two bytes", "Shift-JIS", QString(QChar(0x3042)), R"(\u12354?)");
    row("Shift-JIS half-width katakana", "Shift-JIS", QString(QChar(0xFF71)), R"(\u-143\'B1)");
    row("Shift-JIS yen has no exact byte", "Shift-JIS", QStringLiteral("¥"), R"(\u165?)");
    row("Apple Roman", "Apple Roman", QStringLiteral("é"), R"(\u233\'8E)");
    row("CP850", "CP850", QStringLiteral("é"), R"(\u233\'82)");
    // No-break space, soft hyphen and non-breaking hyphen become \~, \- and \_. The middle dot has
    // a CP1252 byte, and the remaining characters fall back to "?".
    row("symbol words", "CP1252",
        QString::fromUtf16(u"\u00A0\u00AD\u00B7\u2002\u2003\u2004\u200C\u200D\u200E\u200F\u2011"),
        R"(\~\-\u183\'B7\u8194?\u8195?\u8196?\u8204?\u8205?\u8206?\u8207?\_)");
    row("joiners in a Kannada word", "UTF-8", QString::fromUtf16(u"\u0CB0\u200D\u0CCD\u0CAF\u0C95\u200C\u0C95"),
        R"(\u3248?\u8205?\u3277?\u3247?\u3221?\u8204?\u3221?)");
    // Each symbol word ends with a space as its delimiter; U+2028 becomes \line.
    row("more symbol words", "UTF-8",
        QString::fromUtf16(u"\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2028"),
        R"(\endash \emdash \lquote \rquote \ldblquote \rdblquote \bullet \line )");
}
// clang-format on

void TestRtfWriter::text()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // The space after paragraphFont ends its last control word (\fs with its size) before the text
    // starts.
    QCOMPARE(body(codec, text), "{\\pard\\plain" + paragraphFont() + " " + bytes + "\\par}\n}");
}

// clang-format off
void TestRtfWriter::document_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<QByteArray>("bytes");

    // bytes leave out the font table and the paragraph font; document() adds both for rich rows.
    const auto row = [](const char *name, const QString &source, bool rich, const char *bytes) {
        QTest::newRow(name) << source << rich << QByteArray(bytes);
    };
    // Bold and italic for complex scripts (under \rtlch) and for Western text.
    row("bold then plain", "<p><b>B</b>p</p>", true, "{\\pard\\plain {\\rtlch\\ab\\ltrch\\b B}p\\par}\n}");
    row("each format", "<p><i>i</i><u>u</u><s>s</s><sup>p</sup><sub>q</sub></p>", true,
        "{\\pard\\plain {\\rtlch\\ai\\ltrch\\i i}{\\ul u}{\\strike s}{\\super p}{\\sub q}\\par}\n}");
    row("combined", "<p><b><i><u>x</u></i></b></p>", true,
        "{\\pard\\plain {\\rtlch\\ab\\ai\\ltrch\\b\\i\\ul x}\\par}\n}");
    // Weight 600 is expected to stay plain and 900 to be bold, so the bold cut-off lies between
    // these two weights.
    row("demibold is not bold", "<p><span style=\"font-weight:600\">d</span></p>", true,
        "{\\pard\\plain d\\par}\n}");
    row("black is bold", "<p><span style=\"font-weight:900\">k</span></p>", true,
        "{\\pard\\plain {\\rtlch\\ab\\ltrch\\b k}\\par}\n}");
    // The space after \b only ends the control word, so the text " x" shows as two spaces.
    row("space after codes", "<p>a<b> x</b></p>", true, "{\\pard\\plain a{\\rtlch\\ab\\ltrch\\b  x}\\par}\n}");
    // A right-to-left paragraph with no alignment of its own is expected to get \rtlpar and \ql.
    row("right to left", "<p dir=\"rtl\">r</p>", true, "{\\pard\\plain\\rtlpar\\ql r\\par}\n}");
    row("right to left, right", "<p dir=\"rtl\" align=\"right\">r</p>", true,
        "{\\pard\\plain\\rtlpar\\qr r\\par}\n}");
    row("centred", "<p align=\"center\">c</p>", true, "{\\pard\\plain\\qc c\\par}\n}");
    row("right", "<p align=\"right\">r</p>", true, "{\\pard\\plain\\qr r\\par}\n}");
    row("justified", "<p align=\"justify\">j</p>", true, "{\\pard\\plain\\qj j\\par}\n}");
    row("left", "<p align=\"left\">l</p>", true, "{\\pard\\plain l\\par}\n}");
    // Block indents are written at 600 twips per level: level 1 gives \li600 and level 2 gives
    // \li1200.
    row("indent 2", "<p style=\"-qt-block-indent:2\">x</p>", true, "{\\pard\\plain\\li1200 x\\par}\n}");
    row("indent, digits", "<p style=\"-qt-block-indent:1\">5</p>", true,
        "{\\pard\\plain\\li600 5\\par}\n}");
    // Three paragraphs with an empty one in the middle; the empty one still gets its own \pard
    // group.
    row("empty paragraph between", "a\n\nb", true,
        "{\\pard\\plain a\\par}\n{\\pard\\plain\\par}\n{\\pard\\plain b\\par}\n}");
    // Plain output drops \pard\plain, the alignment and the font table, but keeps character
    // formats. Each paragraph is a bare group, and the last has no \par.
    row("not rich", "<p align=\"center\">a</p><p><b>b</b></p>", false,
        "{a\\par}\n{{\\rtlch\\ab\\ltrch\\b b}}}");
    // Even an empty source is one block, so plain output is one empty group and the closing brace.
    row("not rich, one empty block", "", false, "{}}");
}
// clang-format on

void TestRtfWriter::document()
{
    QFETCH(QString, source);
    QFETCH(bool, rich);
    QFETCH(QByteArray, bytes);
    QTextDocument doc;
    makeDocument(doc, source);
    // CP1252 fixes the header, so every row compares against the same first line.
    const QByteArray out = written("CP1252", doc, rich);
    // A rich document names its fonts, and each paragraph starts in the
    // document's font and size.
    QByteArray expected = bytes;
    // replace changes expected in place before the font table is prepended. Plain output gets
    // neither the font table nor the paragraph font.
    if (rich)
        expected = defaultFontTable() +
            expected.replace("\\pard\\plain", "\\pard\\plain" + paragraphFont());
    QCOMPARE(out, QByteArray("{\\rtf1\\ansi\\ansicpg1252\\uc1\n") + expected);
}

// clang-format off
void TestRtfWriter::localeCodePage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("header");

    // An empty codec name makes the writer choose the page from the default locale, as
    // localeCodePage() passes it.
    QTest::newRow("Russian") << QLocale(QLocale::Russian) << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\uc1");
    QTest::newRow("Greek") << QLocale(QLocale::Greek) << QByteArray("{\\rtf1\\ansi\\ansicpg1253\\uc1");
    QTest::newRow("German") << QLocale(QLocale::German) << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\uc1");
    QTest::newRow("Belarusian, renamed")
        << QLocale(QLocale::Belarusian) << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\uc1");
    QTest::newRow("Filipino, renamed") << QLocale(QLocale::Filipino) << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\uc1");
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese) << QByteArray("{\\rtf1\\ansi\\ansicpg932\\uc1");
    QTest::newRow("Thai") << QLocale(QLocale::Thai) << QByteArray("{\\rtf1\\ansi\\ansicpg874\\uc1");
    QTest::newRow("Chinese, Taiwan") << QLocale(QLocale::Chinese, QLocale::Taiwan)
                                     << QByteArray("{\\rtf1\\ansi\\ansicpg950\\uc1");
    QTest::newRow("Chinese, China") << QLocale(QLocale::Chinese, QLocale::China)
                                    << QByteArray("{\\rtf1\\ansi\\ansicpg936\\uc1");
    // Without a table entry the locale string decides; the tests run under
    // C.UTF-8.
    QTest::newRow("Serbian, Cyrillic by default")
        << QLocale(QLocale::Serbian) << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\uc1");
    QTest::newRow("Kannada, UTF-8 locale, as Unicode") << QLocale(QLocale::Kannada)
                                           << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\uc1");
}
// clang-format on

void TestRtfWriter::localeCodePage()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, header);
    // The current default locale is copied so that it can be restored.
    const QLocale before;
    QLocale::setDefault(locale);
    QTextDocument doc;
    const QByteArray out = written(QByteArray(), doc);
    // The locale is restored before the QCOMPARE, because a failing QCOMPARE returns at once and
    // would leave the changed locale to later tests.
    QLocale::setDefault(before);
    // Only the header line is compared; the rest is covered by header().
    QCOMPARE(out.left(out.indexOf('\n')), header);
}

void TestRtfWriter::codePages_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<int>("declared");
    // The code page a file declares, the codec it is read with, and the
    // number the writer declares for that codec: the same page, or the one
    // an office suite knows for the same codec.
    QTest::newRow("1250") << 1250 << QByteArray("windows-1250") << 1250;
    QTest::newRow("1251") << 1251 << QByteArray("windows-1251") << 1251;
    QTest::newRow("932 Shift-JIS") << 932 << QByteArray("Shift_JIS") << 932;
    QTest::newRow("950 Big5") << 950 << QByteArray("Big5") << 950;
    QTest::newRow("10000 Mac Roman") << 10000 << QByteArray("macintosh") << 10000;
    // The Mac Icelandic codec is found for its page, but codePageOf gives 0 for it, so no page is
    // declared.
    QTest::newRow("10079 Mac Icelandic") << 10079 << QByteArray("x-zuvo-mac-icelandic") << 0;
    QTest::newRow("20866 KOI8-R") << 20866 << QByteArray("KOI8-R") << 20866;
    QTest::newRow("28591 Latin-1") << 28591 << QByteArray("ISO-8859-1") << 28591;
    QTest::newRow("65001 UTF-8") << 65001 << QByteArray("UTF-8") << 65001;
    // Page 1200, page 0 and an unknown page all give no codec.
    QTest::newRow("1200 UTF-16 refused") << 1200 << QByteArray() << 0;
    QTest::newRow("0") << 0 << QByteArray() << 0;
    QTest::newRow("unknown") << 4711 << QByteArray() << 0;
}

void TestRtfWriter::codePages()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, codec);
    QFETCH(int, declared);
    // name receives "CP" and the number even when no codec is found, as the rows for 0 and 4711
    // show.
    QByteArray name;
    QTextCodec *c = RTF::codecForCodePage(codePage, &name);
    QCOMPARE(name, "CP" + QByteArray::number(codePage));
    // A missing codec is compared as an empty name.
    QCOMPARE(c ? c->name() : QByteArray(), codec);
    if (!c)
        return;
    QCOMPARE(RTF::codePageOf(c), declared);
    // Looking up the declared page again must return the same codec pointer, so writing and
    // reading agree.
    if (declared)
        QCOMPARE(RTF::codecForCodePage(declared), c);
}

void TestRtfWriter::charsets_data()
{
    QTest::addColumn<int>("charset");
    QTest::addColumn<bool>("namesCodePage");
    QTest::addColumn<QByteArray>("codec");
    QTest::newRow("0 ANSI") << 0 << true << QByteArray("windows-1252");
    QTest::newRow("2 symbol") << 2 << false << QByteArray();
    QTest::newRow("77 Mac") << 77 << true << QByteArray("macintosh");
    QTest::newRow("128 Shift-JIS") << 128 << true << QByteArray("Shift_JIS");
    QTest::newRow("161 Greek") << 161 << true << QByteArray("windows-1253");
    QTest::newRow("162 Turkish") << 162 << true << QByteArray("windows-1254");
    QTest::newRow("186 Baltic") << 186 << true << QByteArray("windows-1257");
    QTest::newRow("204 Cyrillic") << 204 << true << QByteArray("windows-1251");
    QTest::newRow("238 Eastern Europe") << 238 << true << QByteArray("windows-1250");
    QTest::newRow("255 OEM") << 255 << true << QByteArray("IBM850");
    QTest::newRow("unknown") << 99 << false << QByteArray();
}

void TestRtfWriter::charsets()
{
    QFETCH(int, charset);
    QFETCH(bool, namesCodePage);
    QFETCH(QByteArray, codec);
    // names starts as the opposite of the expected value, so the check fails unless
    // codecForCharset sets the flag.
    bool names = !namesCodePage;
    QTextCodec *c = RTF::codecForCharset(charset, &names);
    QCOMPARE(names, namesCodePage);
    QCOMPARE(c ? c->name() : QByteArray(), codec);
}

void TestRtfWriter::roundTrip_data()
{
    QTest::addColumn<QByteArray>("codec");
    // Each editor codec, plus four code pages whose character sets differ.
    for (const char *name : editorCodecs)
        QTest::newRow(name) << QByteArray(name);
    QTest::newRow("CP1252") << QByteArray("CP1252");
    QTest::newRow("Shift-JIS") << QByteArray("Shift-JIS");
    QTest::newRow("Apple Roman") << QByteArray("Apple Roman");
    QTest::newRow("KOI8-R") << QByteArray("KOI8-R");
}

void TestRtfWriter::roundTrip()
{
    QFETCH(QByteArray, codec);
    QTextDocument original;
    fillRoundTripDocument(original);
    const QByteArray rtf = written(codec, original);

    QTextDocument copy;
    // RtfTest::readInto reads the RTF bytes into copy; ok is false on failure, and error holds the
    // reason.
    const RtfTest::ReadResult result = RtfTest::readInto(copy, rtf);
    QVERIFY2(result.ok, qPrintable(result.error));
    // What the writer keeps of a document, the reader gives back.
    QCOMPARE(dump(copy), dump(original));
    // The plain text is compared on its own as well.
    QCOMPARE(copy.toPlainText(), original.toPlainText());
}

void TestRtfWriter::coloursAndLinksComeBack_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("foreground"); // empty: none of its own
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("href"); // empty: no link
    QTest::newRow("text colour") << "red"
                                 << "#c00000"
                                 << ""
                                 << "";
    QTest::newRow("no colour") << "plain "
                               << ""
                               << ""
                               << "";
    QTest::newRow("highlight colour") << "on yellow"
                                      << ""
                                      << "#ffff00"
                                      << "";
    // #123456 is expected to come back exactly, although it is none of the highlight colours.
    QTest::newRow("background of no highlight") << "white on blue"
                                                << "#ffffff"
                                                << "#123456"
                                                << "";
    QTest::newRow("link, first run") << "one "
                                     << "#0000ff"
                                     << ""
                                     << "https://example.org/a?b=1&c=2";
    QTest::newRow("link, second run") << "link"
                                      << "#c00000"
                                      << ""
                                      << "https://example.org/a?b=1&c=2";
    QTest::newRow("link right after another") << "next"
                                              << ""
                                              << ""
                                              << "https://example.org/next";
    QTest::newRow("text after links") << " and "
                                      << ""
                                      << ""
                                      << "";
    // A quote or backslash would end or escape the field's argument.
    QTest::newRow("address with a quote") << "quoted"
                                          << ""
                                          << ""
                                          << "https://example.org/%22q%22";
    QTest::newRow("address with a backslash") << "path"
                                              << ""
                                              << ""
                                              << "file:C:%5Cdocs";
}

// Colours and links our writer writes, our reader reads back, in every codec
// the editor saves in.
void TestRtfWriter::coloursAndLinksComeBack()
{
    QFETCH(QString, run);
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(QString, href);
    QTextDocument original;
    fillColouredDocument(original);
    // Each row is checked in every codec the editor saves in.
    for (const char *codec : editorCodecs) {
        QTextDocument copy;
        const RtfTest::ReadResult result = RtfTest::readInto(copy, written(codec, original));
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(copy.toPlainText(), original.toPlainText());
        RtfTest::compareRunFormat(copy, run, foreground, background, href);
        // compareRunFormat's comparisons return only from the helper. The flag stops the loop at
        // the first failing codec, so later codecs do not add more failures.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestRtfWriter::lists_data()
{
    QTest::addColumn<QString>("paragraph");
    // When paragraph is empty, codes must appear somewhere in the whole output instead of in one
    // line.
    QTest::addColumn<QByteArray>("codes"); // in the paragraph's line
    // As our reader reads it back: the item's list style (0 for no list),
    // the list's indent and the item's label as the list numbers it (none
    // for a bullet).
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("indent");
    QTest::addColumn<QString>("label");

    // An item of a list with indent 1 gets \li600 and a hanging first line of \fi-300; its label
    // is written in a \pntext group.
    QTest::newRow("first item")
        << "first" << QByteArray("{\\pntext\\pard\\plain 1.\\tab}\\ls1\\ilvl0\\fi-300\\li600 first")
        << int(QTextListFormat::ListDecimal) << 1 << "1.";
    QTest::newRow("nested item")
        << "inner a"
        << QByteArray("{\\pntext\\pard\\plain a)\\tab}\\ls1\\ilvl1\\fi-300\\li1200 inner a")
        << int(QTextListFormat::ListLowerAlpha) << 2 << "a)";
    // The second inner list is a separate QTextList, but it is expected to use the same ls1 and
    // level 1, with numbering starting again at a).
    QTest::newRow("nested list numbered again")
        << "inner again" << QByteArray("{\\pntext\\pard\\plain a)\\tab}\\ls1\\ilvl1")
        << int(QTextListFormat::ListLowerAlpha) << 2 << "a)";
    // The outer list's items are first, second, between and third, so "third" is number 4.
    QTest::newRow("outer item after the nested ones")
        << "third" << QByteArray("{\\pntext\\pard\\plain 4.\\tab}\\ls1\\ilvl0")
        << int(QTextListFormat::ListDecimal) << 1 << "4.";
    QTest::newRow("list of bullets is another list")
        << "bullet" << QByteArray("{\\pntext\\pard\\plain \\bullet \\tab}\\ls2\\ilvl0")
        << int(QTextListFormat::ListDisc) << 1 << "";
    // The item's own block indent of 1 adds to its list's indent, giving \li1200 at the same level
    // of ls2.
    QTest::newRow("indented item")
        << "indented" << QByteArray("\\ls2\\ilvl0\\fi-300\\li1200 indented")
        << int(QTextListFormat::ListDisc) << 1 << "";
    // A list with indent 3 gets \li1800 as the first level of a third list.
    QTest::newRow("list of an indented paragraph")
        << "deep" << QByteArray("{\\pntext\\pard\\plain I.\\tab}\\ls3\\ilvl0\\fi-300\\li1800 deep")
        << int(QTextListFormat::ListUpperRoman) << 3 << "I.";
    // A paragraph outside any list has nothing between its paragraph font and its text; the row
    // takes the default size as 9 points (\fs18).
    QTest::newRow("no list") << "after" << QByteArray("\\fs18 after") << 0 << 0 << "";
    // The list table: the first list's levels, decimal, then lower alpha
    // with ")" after the number, the second's bullet.
    QTest::newRow("level 1 of the table")
        << ""
        << QByteArray("{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0\\leve"
                      "lstartat1\\levelspace0\\levelindent0{\\leveltext\\'02\\'00.;}{"
                      "\\levelnumbers\\'01;}\\fi-300\\li600\\lin600}")
        << 0 << 0 << "";
    QTest::newRow("level 2 of the table")
        << ""
        << QByteArray("{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}\\fi-300\\li1200\\lin1200}")
        << 0 << 0 << "";
    QTest::newRow("bullet level")
        << ""
        << QByteArray(
               "{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0\\levelstar"
               "tat1\\levelspace0\\levelindent0{\\leveltext\\'01\\u8226?;}{\\levelnumbers;}")
        << 0 << 0 << "";
    // One override per list, numbered ls1 to ls3.
    QTest::newRow("overrides")
        << ""
        << QByteArray("{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}{"
                      "\\listoverride\\listid2\\listoverridecount0\\ls2}"
                      "{\\listoverride\\listid3\\listoverridecount0\\ls3}}")
        << 0 << 0 << "";
}

// A list and the lists nested in it are one RTF list of levels, as office
// suites read them; each item carries its label for readers that know no
// lists. Our reader reads the lists back, each item's text without that
// label.
void TestRtfWriter::lists()
{
    QFETCH(QString, paragraph);
    QFETCH(QByteArray, codes);
    QFETCH(int, style);
    QFETCH(int, indent);
    QFETCH(QString, label);
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("before"));
    QTextListFormat outer;
    outer.setStyle(QTextListFormat::ListDecimal);
    outer.setIndent(1);
    // first is kept so that blocks after a nested list can be put back into the outer list.
    QTextList *first = c.insertList(outer);
    c.insertText(QStringLiteral("first"));
    c.insertBlock();
    c.insertText(QStringLiteral("second"));
    QTextListFormat inner;
    inner.setStyle(QTextListFormat::ListLowerAlpha);
    inner.setNumberSuffix(QStringLiteral(")"));
    inner.setIndent(2);
    // insertList starts a new block as the first item of a new list, so "second" stays item 2 of
    // the outer list.
    c.insertList(inner);
    c.insertText(QStringLiteral("inner a"));
    c.insertBlock();
    // The new block takes the inner list's format; adding it to first makes "between" the outer
    // list's third item.
    first->add(c.block());
    c.insertText(QStringLiteral("between"));
    // A second list with the same format is still a separate QTextList.
    c.insertList(inner);
    c.insertText(QStringLiteral("inner again"));
    c.insertBlock();
    first->add(c.block());
    c.insertText(QStringLiteral("third"));
    // A default block format takes the block out of every list.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("not in a list"));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    c.insertList(bullets);
    c.insertText(QStringLiteral("bullet"));
    c.insertBlock();
    // This block stays in the bullet list and adds one level of its own indent.
    QTextBlockFormat indented = c.blockFormat();
    indented.setIndent(1);
    c.setBlockFormat(indented);
    c.insertText(QStringLiteral("indented"));
    // A list the editor makes of a paragraph indented twice, after one in no
    // list.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("plain"));
    QTextListFormat deep;
    deep.setStyle(QTextListFormat::ListUpperRoman);
    deep.setIndent(3);
    c.insertList(deep);
    c.insertText(QStringLiteral("deep"));
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("after"));
    // The last block must be in no list for the "no list" row to hold.
    QCOMPARE(c.block().textList(), nullptr);

    const QByteArray rtf = written("UTF-8", doc);
    if (paragraph.isEmpty()) {
        QVERIFY2(rtf.contains(codes), rtf.constData());
        return;
    }
    const QList<QByteArray> lines = rtf.split('\n');
    // The line ends in a space, the text and \par}; the space is the delimiter after the last
    // control word.
    const auto line = std::find_if(lines.cbegin(), lines.cend(), [&paragraph](const QByteArray &l) {
        return l.endsWith(' ' + paragraph.toUtf8() + "\\par}");
    });
    QVERIFY(line != lines.cend());
    QVERIFY2(line->contains(codes), line->constData());

    QTextDocument copy;
    const RtfTest::ReadResult result = RtfTest::readInto(copy, rtf);
    QVERIFY2(result.ok, qPrintable(result.error));
    QTextBlock block = copy.begin();
    // The reader drops labels, so each block's text equals the paragraph text and can be matched
    // exactly.
    while (block.isValid() && block.text() != paragraph)
        block = block.next();
    QVERIFY2(block.isValid(), qPrintable(copy.toPlainText()));
    const QTextList *list = block.textList();
    // A block in no list is compared as style 0 and indent 0.
    QCOMPARE(list ? int(list->format().style()) : 0, style);
    QCOMPARE(list ? list->format().indent() : 0, indent);
    // A bullet has no label to number.
    if (!label.isEmpty())
        QCOMPARE(list ? list->itemText(block) : QString(), label);
    // An item's own indent beyond its list's comes back too.
    QCOMPARE(block.blockFormat().indent(),
             doc.findBlockByNumber(block.blockNumber()).blockFormat().indent());
}

void TestRtfWriter::listLevelsComeBack_data()
{
    QTest::addColumn<QList<int>>("styles"); // of each level, outermost first
    QTest::addColumn<QString>("read"); // each item: its label or style, indent and text
    using F = QTextListFormat;
    // Each item reads as label@indent text. The bullet styles are shown by their style number,
    // since they have no label.
    QTest::newRow("two levels numbered")
        << QList<int> { F::ListDecimal, F::ListLowerAlpha }
        << QStringLiteral("1.@1 one | a.@2 two | b.@2 three | 2.@1 four | a.@2 five");
    QTest::newRow("three levels numbered")
        << QList<int> { F::ListDecimal, F::ListLowerAlpha, F::ListLowerRoman }
        << QStringLiteral("1.@1 one | a.@2 two | i.@3 three | 2.@1 four | a.@2 five");
    QTest::newRow("three levels of bullets")
        << QList<int> { F::ListDisc, F::ListCircle, F::ListSquare }
        << QStringLiteral("-1@1 one | -2@2 two | -3@3 three | -1@1 four | -2@2 five");
}

// Lists of two and three levels our writer makes, read back by our reader:
// each level keeps its style, each item its text with no label in it.
void TestRtfWriter::listLevelsComeBack()
{
    QFETCH(QList<int>, styles);
    QFETCH(QString, read);
    // Items at these levels (deeper than the list has go to its last).
    const int levels[] = { 0, 1, 2, 0, 1 };
    const char *texts[] = { "one", "two", "three", "four", "five" };
    QTextDocument doc;
    QTextCursor c(&doc);
    QList<QTextList *> open;
    // open holds the lists from the outermost down to the current level.
    for (int i = 0; i < 5; ++i) {
        const int level = qMin(levels[i], int(styles.size()) - 1);
        if (i > 0)
            c.insertBlock();
        // Lists deeper than the item's level are closed.
        while (open.size() > level + 1)
            open.removeLast();
        // At an open level the block joins that list. Otherwise a new list is made with indent
        // level+1; this is why "five" starts at "a." again.
        if (open.size() == level + 1) {
            open.last()->add(c.block());
        } else {
            QTextListFormat format;
            format.setStyle(QTextListFormat::Style(styles.at(level)));
            format.setIndent(level + 1);
            // createList makes the current block the first item of the new list.
            open.append(c.createList(format));
        }
        c.insertText(QString::fromLatin1(texts[i]));
    }
    QTextDocument copy;
    const RtfTest::ReadResult result = RtfTest::readInto(copy, written("UTF-8", doc));
    QVERIFY2(result.ok, qPrintable(result.error));
    QStringList items;
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next()) {
        const QTextList *list = b.textList();
        QVERIFY2(list, qPrintable(b.text()));
        const QTextListFormat format = list->format();
        // Qt's bullet styles are -1 to -3 (ListSquare is -3) and the numbered styles are lower, so
        // only the bullets show a number.
        const QString label = format.style() >= QTextListFormat::ListSquare
            ? QString::number(format.style())
            : list->itemText(b);
        items << QStringLiteral("%1@%2 %3").arg(label).arg(format.indent()).arg(b.text());
    }
    QCOMPARE(items.join(QStringLiteral(" | ")), read);
}

void TestRtfWriter::characterBeyondTheBmpStaysWhole_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("run");
    // The halves of one character in two formats: the whole character goes
    // in the run of the first half, nothing in the second's.
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << QByteArray(R"(a\u-10240?\u-9216?)");
    QTest::newRow("CP1252") << QByteArray("CP1252") << QByteArray(R"(a\u-10240?\u-9216?)");
}

void TestRtfWriter::characterBeyondTheBmpStaysWhole()
{
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, run);
    const QString character = QString::fromUcs4(U"\U00010000");
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // The high half goes in plain text and the low half in bold, so the pair straddles a format
    // change.
    cursor.insertText(QStringLiteral("a") + character.at(0));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(character.mid(1), bold);
    // An empty QTextCharFormat makes "b" plain again.
    cursor.insertText(QStringLiteral("b"), QTextCharFormat());
    const QByteArray rtf = written(codec, doc);
    QVERIFY2(rtf.contains(paragraphFont() + ' ' + run + "b\\par}"), rtf.constData());
    // The bold run held only the second half, so no bold group is expected at all.
    QVERIFY2(!rtf.contains("\\b "), rtf.constData());
    QTextDocument copy;
    QVERIFY(RtfTest::readInto(copy, rtf).ok);
    QCOMPARE(copy.toPlainText(), QStringLiteral("a") + character + QStringLiteral("b"));

    // The exporter too.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exported.rtf"));
    QVERIFY(RtfExporter(&doc, path).isSaved());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray exported = file.readAll();
    // The exporter lays out paragraphs differently from the writer, so only the surrogate escapes
    // before \pard are checked.
    QVERIFY2(exported.contains(" a\\u-10240?\\u-9216?\\pard"), exported.constData());
}

void TestRtfWriter::failures()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("text"));
    RTF::Writer writer("UTF-8");
    // Writing to a null device returns false.
    QVERIFY(!writer.write(nullptr, doc, true));

    // A device that takes no bytes is a failed save, not a successful one.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // QTest fails the test if this warning is not printed, so the write must really be tried on
    // the device.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    QVERIFY(!writer.write(&readOnly, doc, true));

    // /dev/full opens, but every write to it fails. Unbuffered makes the failure come from the
    // write itself rather than a later flush. Where the file cannot be opened, the check is
    // skipped.
    QFile full(QStringLiteral("/dev/full"));
    if (full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QVERIFY(!writer.write(&full, doc, true));
}

// QTEST_MAIN creates the application object and runs every slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
