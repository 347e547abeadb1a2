// The rules of the PDF text layer over fabricated runs (the glyphs a shaper
// would give for a conjunct, a vowel sign drawn before its consonant, a
// reph, a joiner, a right-to-left run), the engine's bytes it rewrites, and
// the end of a file written anew with its fonts' texts.
#include "pdfglyphtext.h"
#include "pdfreaders.h"
#include "pdftextlayer.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest/QtTest>

using namespace PdfGlyphText;

Q_DECLARE_METATYPE(PdfGlyphText::Run)

namespace {

// Glyphs as the test writes them: a number, its advance in pixels, and
// offsets; a mark drawn off the line has some.
struct G
{
    quint32 id;
    int advance;
    int dx = 0;
    int dy = 0;
    int own = -1; // the font's own advance, where it was adjusted
};

// A run at 20 pixels, its characters and the glyph each starts (-1: the
// same cluster as the one before), the font's own map given.
Run runOf(const QString &chars, const QList<int> &clusterStarts, const QList<G> &glyphs,
          const QHash<char32_t, quint32> &map, bool rightToLeft = false)
{
    Run run;
    run.chars = chars;
    run.pixelSize = 20;
    run.rightToLeft = rightToLeft;
    int last = 0;
    for (const int start : clusterStarts) {
        last = start < 0 ? last : start;
        run.logClusters.append(last);
    }
    for (const G &g : glyphs) {
        Glyph glyph;
        glyph.id = g.id;
        glyph.advance = g.advance * 64;
        glyph.ownAdvance = (g.own < 0 ? g.advance : g.own) * 64;
        glyph.xOffset = g.dx * 64;
        glyph.yOffset = g.dy * 64;
        run.glyphs.append(glyph);
    }
    run.glyphFor = [map](char32_t u) { return map.value(u); };
    return run;
}

// What readers get from the plan: each printed glyph's text in drawing
// order, through its copy or what the font learnt, and the marked spans.
QString readBack(const FontTexts &texts, const QList<uint> &subset, const Plan &plan,
                 const Run &run)
{
    QList<uint> codes = subset;
    const QStringList glyphTexts = texts.glyphTexts(codes, [](quint32) { return QString(); });
    QString out;
    int printed = 0;
    for (const Glyph &glyph : run.glyphs) {
        if (!glyph.prints)
            continue;
        const int code = plan.codes.at(printed++);
        if (code >= 0) {
            // A copy that stands for nothing is an unknown character to
            // MuPDF.
            out += glyphTexts.value(code).isEmpty() ? QStringLiteral("\uFFFD")
                                                    : glyphTexts.value(code);
            continue;
        }
        const qsizetype at = subset.indexOf(glyph.id);
        out += at >= 0 ? glyphTexts.value(at) : QStringLiteral("?");
    }
    for (const Plan::Span &span : plan.spans)
        out += QStringLiteral("[%1-%2:%3]").arg(span.from).arg(span.to).arg(span.text);
    return out;
}

// The subset the engine would hold after drawing the run: glyph 0, then
// each glyph as it is first drawn.
QList<uint> subsetOf(const Run &run)
{
    QList<uint> subset { 0 };
    for (const Glyph &glyph : run.glyphs) {
        if (!subset.contains(glyph.id))
            subset.append(glyph.id);
    }
    return subset;
}

const char32_t ka = 0x0C95, ssa = 0x0CB7, ra = 0x0CB0, virama = 0x0CCD, iSign = 0x0CBF,
               eSign = 0x0CC6, uSign = 0x0CC1, uuSign = 0x0CC2, anusvara = 0x0C82, zwnj = 0x200C,
               space = 0x20;

QString s(std::initializer_list<char32_t> chars)
{
    QString out;
    for (const char32_t u : chars)
        out += QString::fromUcs4(&u, 1);
    return out;
}

} // namespace

namespace {

// A TrueType font of six glyphs, with only the tables that give its glyphs'
// advances (2048 units to the em, every glyph 1000 wide).
QByteArray sixGlyphFont()
{
    QByteArray head(54, '\0');
    qToBigEndian(quint16(2048), head.data() + 18);
    QByteArray hhea(36, '\0');
    qToBigEndian(quint16(1000), hhea.data() + 10);
    qToBigEndian(quint16(6), hhea.data() + 34);
    QByteArray hmtx(6 * 4, '\0');
    for (int glyph = 0; glyph < 6; ++glyph)
        qToBigEndian(quint16(1000), hmtx.data() + 4 * glyph);
    const QList<std::pair<QByteArray, QByteArray>> tables { { "head", head },
                                                            { "hhea", hhea },
                                                            { "hmtx", hmtx } };
    QByteArray font(12 + 16 * tables.size(), '\0');
    qToBigEndian(quint16(tables.size()), font.data() + 4);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        char *entry = font.data() + 12 + 16 * i;
        memcpy(entry, tables.at(i).first.constData(), 4);
        qToBigEndian(quint32(font.size()), entry + 8);
        qToBigEndian(quint32(tables.at(i).second.size()), entry + 12);
        font += tables.at(i).second;
    }
    return font;
}

} // namespace

namespace {

// A file as the engine ends one: its objects, then one cross-reference
// table that places them, the trailer and startxref. `objects` by number,
// from 1.
QByteArray fileOf(const QByteArray &head, const QList<QByteArray> &objects)
{
    QByteArray file = head;
    QList<qint64> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(file.size());
        file += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "endobj\n";
    }
    const qint64 xref = file.size();
    file += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qint64 offset : offsets)
        file += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    file += "trailer\n<<\n/Size " + QByteArray::number(objects.size() + 1) +
        " \n/Root 1 0 R\n>>\nstartxref\n" + QByteArray::number(xref) + " \n%%EOF\n";
    return file;
}

} // namespace

class TestPdfGlyphText : public QObject
{
    Q_OBJECT

private slots:
    void clusters_data();
    void clusters();
    void glyphReusedForOtherText();
    void learningKeepsWhatItFound();
    void longClusterIsMarked();
    void fullFontMarksOnlyItsWord();
    void fontTables_data();
    void fontTables();
    void engineBytes();
    void engineStreamIsAsRead();
    void fontTexts();
};

void TestPdfGlyphText::clusters_data()
{
    QTest::addColumn<Run>("run");
    // What readers get: the glyphs' texts in drawing order, then the spans.
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("copies");
    // Marked with its word's text besides: readers stumble over a copy.
    QTest::addColumn<bool>("marked");

    const QHash<char32_t, quint32> font { { ka, 10 },     { ssa, 11 },   { ra, 12 },
                                          { virama, 13 }, { iSign, 14 }, { eSign, 15 },
                                          { uuSign, 16 }, { uSign, 17 }, { anusvara, 18 },
                                          { space, 3 } };
    // A conjunct drawn as one glyph that no character maps to.
    QTest::newRow("ಕ್ಷ") << runOf(s({ ka, virama, ssa }), { 0, -1, -1 }, { { 100, 30 } }, font)
                        << s({ ka, virama, ssa }) << false << false;
    // A consonant and its vowel sign drawn as one ligature.
    QTest::newRow("ಕಿ") << runOf(s({ ka, iSign }), { 0, -1 }, { { 101, 20 } }, font)
                       << s({ ka, iSign }) << false << false;
    // A reph drawn after the consonant it stands before, on the line.
    QTest::newRow("reph") << runOf(s({ ra, virama, ka }), { 0, -1, -1 }, { { 10, 20 }, { 102, 6 } },
                                   font)
                          << s({ ra, virama }) + s({ ka }) << true << false;
    // A split vowel: the sign's first part drawn before the consonant.
    QTest::newRow("split vowel") << runOf(s({ ka, eSign, uuSign }), { 0, -1, -1 },
                                          { { 103, 8 }, { 10, 20 }, { 104, 8 } }, font)
                                 << s({ ka }) + s({ eSign }) + s({ uuSign }) << true << false;
    // A mark drawn below the line, back under its letter: poppler would
    // start a word at it, so the word is marked with its text; the others
    // take each glyph's characters in drawing order.
    QTest::newRow("subjoined consonant")
        << runOf(s({ ka, virama, ka }), { 0, -1, -1 }, { { 10, 20 }, { 105, 0, -4, 12 } }, font)
        << s({ ka, virama }) + s({ ka }) << true << true;
    // A mark drawn past its cluster's end: marked, and in drawing order.
    QTest::newRow("mark past the end") << runOf(s({ ka, virama, ka, space }), { 0, -1, -1, 2 },
                                                { { 10, 20 }, { 105, 0, 3, 0 }, { 3, 8 } }, font)
                                       << s({ ka, virama, ka, space }) << true << true;
    // Two marks of no width over one letter, each the font's own: pdfminer
    // would end the line between them, so they are copied with a width.
    QTest::newRow("two marks of no width") << runOf(s({ ka, uSign, anusvara }), { 0, -1, -1 },
                                                    { { 10, 20 }, { 17, 0 }, { 18, 0 } }, font)
                                           << s({ ka, uSign, anusvara }) << true << true;
    // A joiner drawn with the space glyph before any real space: the glyph
    // keeps its space, the joiner goes with its word. The letter after it
    // starts where the joiner does, which poppler takes for a letter drawn
    // twice over: the word is marked.
    QTest::newRow("ZWNJ before the first space")
        << runOf(s({ ka, virama, zwnj, ka, space, ka }), { 0, -1, 1, 2, 3, 4 },
                 { { 106, 20 }, { 3, 0 }, { 10, 20 }, { 3, 8 }, { 10, 20 } }, font)
        << s({ ka, virama, zwnj, ka, space, ka }) << true << true;
    // A subjoined letter of little width, on the line, the font's own: its
    // text comes from the font's map, but the letter after it starts within
    // a tenth of the size of it, and the word is marked.
    QTest::newRow("letter close after a narrow mark")
        << runOf(s({ ka, virama, ka, ka }), { 0, -1, -1, 2 },
                 { { 10, 20 }, { 105, 1 }, { 10, 20 } }, { { ka, 10 }, { virama, 13 } })
        << s({ ka, virama, ka, ka }) << false << true;
    // A character no font has: glyph 0, which stands for other characters
    // elsewhere, gets a copy with this one's text.
    QTest::newRow("a letter no font has")
        << runOf(s({ 0x0CDD, space, ka }), { 0, 1, 2 }, { { 0, 20 }, { 3, 8 }, { 10, 20 } }, font)
        << s({ 0x0CDD, space, ka }) << true << false;
    // Drawn at an advance the font adjusted: a copy whose width is the
    // advance drawn.
    QTest::newRow("adjusted advance")
        << runOf(s({ ka, ka }), { 0, 1 }, { { 10, 28, 0, 0, 20 }, { 10, 20 } }, font)
        << s({ ka, ka }) << true << false;
    // Right-to-left runs are drawn as the engine draws them, unmarked: a
    // joining form the font's map does not name is learnt, a letter no font
    // has is copied, and a lam-alef keeps the font's own name for it (poppler
    // would reverse its two letters).
    QTest::newRow("right-to-left run")
        << runOf(s({ 0x0628, 0x0644, 0x0627, 0x06C1 }), { 0, 1, -1, 2 },
                 { { 30, 9 }, { 31, 9 }, { 0, 9 } }, { { 0x0628, 40 } }, true)
        << s({ 0x0628, 0x06C1 }) << true << false;
}

// Each cluster comes back in its characters: from the font's map where the
// glyphs give them, from copies where they cannot.
void TestPdfGlyphText::clusters()
{
    QFETCH(Run, run);
    QFETCH(QString, read);
    QFETCH(bool, copies);
    QFETCH(bool, marked);
    FontTexts texts;
    QList<uint> subset = subsetOf(run);
    const qsizetype before = subset.size();
    const Plan plan = texts.plan(run, &subset);
    QCOMPARE(subset.size() > before, copies);
    QCOMPARE(texts.copies() > 0, copies);
    QCOMPARE(!plan.spans.isEmpty(), marked);
    // The first word marked is the run's first word.
    if (marked)
        QCOMPARE(plan.spans.first().text, run.chars.trimmed().section(u' ', 0, 0));
    const Plan unmarked { plan.codes, {} };
    QCOMPARE(readBack(texts, subset, unmarked, run), read);
    // The widths given are those the glyphs are drawn at, and no two copies
    // in a row are of no width.
    const QHash<int, int> widths = texts.widths();
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        QVERIFY2(*it >= 0 && *it <= 2000, qPrintable(QString::number(*it)));
    for (qsizetype g = 1; g < plan.codes.size(); ++g)
        QVERIFY(plan.codes.at(g) < 0 || plan.codes.at(g - 1) < 0 ||
                widths.value(plan.codes.at(g), -1) != 0 ||
                widths.value(plan.codes.at(g - 1), -1) != 0);
}

// A glyph learnt for one text and drawn for another elsewhere (a ligature
// the font makes of either spelling) is copied there; the first place keeps
// the glyph.
void TestPdfGlyphText::glyphReusedForOtherText()
{
    const QHash<char32_t, quint32> font { { ka, 10 }, { virama, 13 }, { ssa, 11 } };
    FontTexts texts;
    const Run first = runOf(s({ ka, virama, ssa }), { 0, -1, -1 }, { { 100, 30 } }, font);
    QList<uint> subset = subsetOf(first);
    const Plan one = texts.plan(first, &subset);
    QVERIFY(!one.changes());
    const Run second = runOf(s({ ka, ssa }), { 0, -1 }, { { 100, 30 } }, font);
    const Plan two = texts.plan(second, &subset);
    QVERIFY(two.changes());
    QCOMPARE(readBack(texts, subset, one, first), s({ ka, virama, ssa }));
    QCOMPARE(readBack(texts, subset, two, second), s({ ka, ssa }));
}

// Learning a glyph's text while the cluster's earlier glyphs' texts are in
// hand: the store of texts grows and moves under them, hundreds of times
// over, and each cluster still reads as its characters (under ASan: no read
// of freed memory).
void TestPdfGlyphText::learningKeepsWhatItFound()
{
    QHash<char32_t, quint32> font;
    for (char32_t u = 0xE000; u < 0xE000 + 400; ++u)
        font.insert(u, quint32(1000 + u - 0xE000));
    FontTexts texts;
    QList<uint> subset { 0 };
    for (char32_t u = 0xE001; u < 0xE000 + 400; ++u) {
        const Run run =
            runOf(s({ 0xE000, u }), { 0, -1 }, { { 1000, 10 }, { font.value(u), 10 } }, font);
        const Plan plan = texts.plan(run, &subset);
        QVERIFY(!plan.changes());
    }
    QCOMPARE(texts.unknownGlyphs({ 0, 1000, 1399 }), QList<quint32>());
}

// A letter under thousands of marks no font has (glyph 0, drawn side by
// side): its word is marked with its text at once, not shared out among
// the glyphs at a cost that grows with the square of their number.
void TestPdfGlyphText::longClusterIsMarked()
{
    QString chars(QStringLiteral("a"));
    QList<int> starts { 0 };
    QList<G> glyphs { { 1, 20 } };
    for (int i = 1; i <= 20000; ++i) {
        chars += QChar(0x1AB0);
        starts << -1;
        glyphs.append({ 0, 20 });
    }
    const Run run = runOf(chars, starts, glyphs, { { U'a', 1 } });
    FontTexts texts;
    QList<uint> subset { 0, 1 };
    const Plan plan = texts.plan(run, &subset);
    QCOMPARE(subset.size(), 2);
    QCOMPARE(plan.spans.size(), 1);
    QCOMPARE(plan.spans.first().text, chars);
}

// A font that can take no more copies marks the words of the clusters left,
// each word on its own, and never grows past its limit.
void TestPdfGlyphText::fullFontMarksOnlyItsWord()
{
    const QHash<char32_t, quint32> font { { space, 3 } };
    // Three words of characters without a glyph; the last two fit no more.
    const Run run = runOf(s({ 0xE000, space, 0xE001, space, 0xE002 }), { 0, 1, 2, 3, 4 },
                          { { 0, 20 }, { 3, 8 }, { 0, 20 }, { 3, 8 }, { 0, 20 } }, font);
    QList<uint> subset { 0, 3 };
    FontTexts texts(3);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("font is full")));
    const Plan plan = texts.plan(run, &subset);
    QCOMPARE(subset.size(), 3);
    QVERIFY(texts.full());
    QCOMPARE(plan.spans.size(), 2);
    QCOMPARE(plan.spans.at(0).from, 2);
    QCOMPARE(plan.spans.at(0).to, 3);
    QCOMPARE(plan.spans.at(0).text, s({ 0xE001 }));
    QCOMPARE(plan.spans.at(1).from, 4);
    QCOMPARE(plan.spans.at(1).text, s({ 0xE002 }));
    QCOMPARE(plan.codes.at(0), 2);

    // A marked word that ends in a joiner keeps the space after it outside
    // its mark, where readers see it.
    const Run joined = runOf(s({ 0xE003, zwnj, space, 0xE004 }), { 0, 1, 2, 3 },
                             { { 0, 20 }, { 3, 0 }, { 3, 8 }, { 0, 20 } }, font);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("font is full")));
    FontTexts full(3);
    QList<uint> three { 0, 3, 7 };
    const Plan marked = full.plan(joined, &three);
    QCOMPARE(marked.spans.size(), 2);
    QCOMPARE(marked.spans.at(0).from, 0);
    QCOMPARE(marked.spans.at(0).to, 2);
    QCOMPARE(marked.spans.at(0).text, s({ 0xE003, zwnj }));
    QCOMPARE(marked.spans.at(1).from, 3);
}

// The engine's text object, rewritten: copies in place of glyph numbers,
// marked content round a word, every other byte as it was.
void TestPdfGlyphText::engineBytes()
{
    const QByteArray drawn = "q\nBT\n/F7 12 Tf 1 0 0 -1 0 0 Tm\n"
                             "10 20 Td <000A> Tj\n"
                             "5 0 Td <0003> Tj\n"
                             "5 0 Td <000B> Tj\n"
                             "ET\nQ\n";
    const auto lines = glyphLines(drawn, 3);
    QVERIFY(lines);
    QCOMPARE(lines->size(), 4);
    QVERIFY(!glyphLines(drawn, 2));
    QVERIFY(!glyphLines(QByteArray("q\nBT\n/F7 12 Tf\n10 20 Td <0A> Tj\nET\n"), 1));

    Plan plan;
    plan.codes = { 0x1234, -1, -1 };
    plan.spans.append({ 2, 3, QStringLiteral("ಕ") });
    const QByteArray out = rewritten(drawn, *lines, plan);
    QCOMPARE(out,
             QByteArray("q\nBT\n/F7 12 Tf 1 0 0 -1 0 0 Tm\n"
                        "10 20 Td <1234> Tj\n"
                        "5 0 Td <0003> Tj\n"
                        "/Span<</ActualText(\xFE\xFF\x0C\x95)>>BDC\n"
                        "5 0 Td <000B> Tj\n"
                        "EMC\n"
                        "ET\nQ\n"));
}

void TestPdfGlyphText::fontTables_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("Lohit Kannada") << QStringLiteral("Lohit Kannada");
    QTest::newRow("Lohit Devanagari") << QStringLiteral("Lohit Devanagari");
    QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans");
}

// What the font's own tables give is what the toolkit's font engine gives:
// each glyph's advance unhinted, and the first character of the basic plane
// the font maps to each glyph.
void TestPdfGlyphText::fontTables()
{
    QFETCH(QString, family);
    QFont font(family);
    font.setPixelSize(183);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), family);
    const FontTables tables(raw.fontTable("head"), raw.fontTable("hhea"), raw.fontTable("hmtx"),
                            raw.fontTable("cmap"));
    // The engine's map, asked character by character (but for the controls,
    // which it draws with the space glyph of its own accord).
    QHash<quint32, char32_t> engine;
    for (char32_t u = 0x20; u < 0xFFFF; ++u) {
        if ((u >= 0xD800 && u < 0xE000) || isZeroWidth(u) ||
            QChar::category(u) == QChar::Other_Control)
            continue;
        const QList<quint32> glyph = raw.glyphIndexesForString(QString::fromUcs4(&u, 1));
        if (glyph.size() == 1 && glyph.first() != 0 && !engine.contains(glyph.first()))
            engine.insert(glyph.first(), u);
    }
    const QByteArray maxp = raw.fontTable("maxp");
    QVERIFY(maxp.size() >= 6);
    QList<quint32> glyphs;
    for (quint32 glyph = 1; glyph < qFromBigEndian<quint16>(maxp.constData() + 4); ++glyph)
        glyphs.append(glyph);
    const auto first = tables.firstCharacters(glyphs);
    QVERIFY(first);
    for (const quint32 glyph : std::as_const(glyphs))
        QCOMPARE(first->value(glyph), engine.value(glyph));
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        QVERIFY2(qAbs(*tables.advance(glyphs.at(i), 183) - advances.at(i).x() * 64) <= 1,
                 qPrintable(QStringLiteral("glyph %1: %2, the engine's %3")
                                .arg(glyphs.at(i))
                                .arg(*tables.advance(glyphs.at(i), 183))
                                .arg(advances.at(i).x() * 64)));
    // Tables that are not there give nothing.
    QVERIFY(!FontTables({}, {}, {}, {}).advance(1, 183));
    QVERIFY(!FontTables({}, {}, {}, {}).firstCharacters(glyphs));
}

// The text object the toolkit's engine writes for a line of text, and the
// end of its file, are as the layer reads them: a change of the toolkit
// fails here by name.
void TestPdfGlyphText::engineStreamIsAsRead()
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(100);
        painter.setFont(font);
        painter.drawText(QPointF(200, 400), QStringLiteral("Words"));
    }
    // The page's content: the compressed stream with a text object.
    QByteArray content;
    for (qsizetype filter = pdf.indexOf("/Filter /FlateDecode"); filter >= 0 && content.isEmpty();
         filter = pdf.indexOf("/Filter /FlateDecode", filter + 1)) {
        const qsizetype at = pdf.indexOf("stream\n", filter);
        const qsizetype end = pdf.indexOf("\nendstream", at);
        if (at < 0 || end < 0)
            break;
        QByteArray zlib = pdf.mid(at + 7, end - at - 7);
        zlib.prepend(QByteArray("\x00\x10\x00\x00", 4)); // room enough for qUncompress
        const QByteArray inflated = qUncompress(zlib);
        if (inflated.contains("\nBT\n"))
            content = inflated;
    }
    QVERIFY2(!content.isEmpty(), "no page content with text");
    const qsizetype bt = content.indexOf("BT\n");
    const auto lines = glyphLines(QByteArrayView(content).sliced(bt), 5);
    QVERIFY2(lines, content.constData());

    // Through the program's device, which reads the engine's text objects
    // and the end of its file: nothing it reads is other than it expects.
    static QStringList complaints;
    complaints.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type >= QtWarningMsg && qstrcmp(context.category, "zuvo.pdf.textlayer") == 0)
                complaints << message;
        });
    QByteArray layered;
    {
        QBuffer out(&layered);
        out.open(QIODevice::WriteOnly);
        PdfTextLayer::Writer writer(&out);
        QPainter painter(&writer);
        QFont font(QStringLiteral("Lohit Kannada"));
        font.setPixelSize(100);
        painter.setFont(font);
        painter.drawText(QPointF(200, 400), QStringLiteral("ಕನ್ನಡ ಸಾಹಿತ್ಯ"));
    }
    qInstallMessageHandler(previous);
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(u'\n')));
    QVERIFY(ZuvoTest::tablePlacesObjects(layered));
}

// The file's end is written anew with new versions of the fonts' character
// maps, widths and files where the old ones stood; every other object is
// as it was, and the table places them all. The font's file gives the
// copies the widths the file does.
void TestPdfGlyphText::fontTexts()
{
    const QByteArray font = sixGlyphFont();
    const QByteArray fontFile = qCompress(font).sliced(4);
    const QByteArray head = "%PDF-1.4\n% the pages\n";
    const QByteArray file = fileOf(
        head,
        { "<< /Type /Catalog >>\n", "<< /Type /FontDescriptor\n/FontFile2 3 0 R\n>>\n",
          "<<\n/Length1 " + QByteArray::number(font.size()) +
              " \n/Length 4 0 R\n/Filter /FlateDecode\n>>\nstream\n" + fontFile + "\nendstream\n",
          QByteArray::number(fontFile.size()) + "\n",
          "<< /Type /Font\n/Subtype /CIDFontType2\n/FontDescriptor 2 0 R\n/DW 0\n"
          "/W [0 [500 600] 2 4 700 ]\n>>\n",
          "<< /Length 5 >>\nstream\nhello\nendstream\n",
          "<< /Type /Font\n/Subtype /Type0\n/DescendantFonts [5 0 R]\n/ToUnicode 6 0 R>>\n",
          "(after the fonts)\n" });
    FontText text;
    text.object = 7;
    text.glyphTexts = QStringList { QString(), QStringLiteral("a"), QStringLiteral("ಕ್ಷ") };
    text.widths.insert(5, 250);
    QString error;
    const QByteArray tail =
        tailWithFontTexts(QByteArrayView(file).sliced(head.size()), head.size(), { text }, &error);
    QVERIFY2(!tail.isEmpty(), qPrintable(error));
    const QByteArray written = head + tail;
    QVERIFY2(ZuvoTest::tablePlacesObjects(written), written.constData());
    QCOMPARE(written.count("\nxref\n"), 1);
    QVERIFY2(written.contains("/W [0 [500 600 700 700 700 250]]"), written.constData());
    QVERIFY(written.contains("<0002> <0C950CCD0CB7>"));
    QVERIFY(!written.contains("hello"));
    QVERIFY(written.contains("8 0 obj\n(after the fonts)\nendobj\n"));
    // The copy's advance in the font: 250 thousandths of 2048 units.
    const qsizetype object = written.indexOf("3 0 obj\n");
    const qsizetype data = written.indexOf("stream\n", object) + 7;
    const qsizetype length =
        written.mid(written.indexOf("/Length ", object) + 8).split('\n').first().toInt();
    QByteArray zlib(4, '\0');
    qToBigEndian(quint32(font.size()), zlib.data());
    const QByteArray patched = qUncompress(zlib + written.mid(data, length));
    QCOMPARE(patched.size(), font.size());
    const qsizetype hmtx = 12 + 16 * 3 + 54 + 36;
    QCOMPARE(qFromBigEndian<quint16>(patched.constData() + hmtx + 4 * 5), quint16(512));
    QCOMPARE(qFromBigEndian<quint16>(patched.constData() + hmtx + 4 * 4), quint16(1000));

    // An end that is not as expected is left to the caller, with the reason.
    QVERIFY(tailWithFontTexts("no table here", 0, { text }, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    text.object = 9;
    QVERIFY(
        tailWithFontTexts(QByteArrayView(file).sliced(head.size()), head.size(), { text }, &error)
            .isEmpty());
}

QTEST_MAIN(TestPdfGlyphText)
#include "tst_pdfglyphtext.moc"
