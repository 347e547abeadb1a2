// The style registry of the OpenDocument reader and the conversion of text and
// paragraph properties, over small hand-written streams and over the styles
// that LibreOffice writes.
#include "FoColorName.h"
#include "GZip.h"
#include "OOReader.h"
#include "libreoffice.h"
#include "testenv.h"

#include <QDomDocument>
#include <QFile>
#include <QTextListFormat>
#include <QTextTableCellFormat>
#include <QTextTableFormat>
#include <QtTest>

namespace {

// ZUVO_ODF_FIXTURES must expand to a string literal, since it is joined to "/" by literal
// concatenation before the name is appended.
QString fixture(const QString &name)
{
    return QStringLiteral(ZUVO_ODF_FIXTURES "/") + name;
}

// Reads a whole fixture. A missing or unreadable file aborts the entire run through qFatal rather
// than failing one test, so an empty stream never reaches the reader from here.
QByteArray readFixture(const QString &name)
{
    QFile f(fixture(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// One properties element written as its attributes: "fo:color=\"#ff0000\"".
QDomElement propertiesElement(const QString &tag, const QString &attributes)
{
    // Each parsed document is appended to this static list and kept for the whole run, so the
    // returned element still belongs to a live document after doc leaves scope. The list grows by
    // one entry per call.
    static QList<QDomDocument> keep; // elements share their document
    QDomDocument doc;
    // The attributes are pasted in as raw text, so callers write them already quoted. An empty
    // string gives an element with no attributes, such as "<style:text-properties />".
    const QString xml = QStringLiteral("<%1 %2/>").arg(tag, attributes);
    // Namespace processing is off (false), so prefixes such as "fo:" stay part of each name, and
    // undeclared prefixes do not make the text invalid.
    if (!doc.setContent(xml, false))
        qFatal("bad test element %s", qPrintable(xml));
    keep.append(doc);
    return doc.documentElement();
}

// Same non-namespace parse as propertiesElement, but for whole streams. Malformed input ends the
// run.
QDomDocument parse(const QByteArray &xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml, false))
        qFatal("bad test stream");
    return doc;
}

// Builds the registry the way an import does: the six name scans, the fonts,
// then the automatic styles of the content stream.
void buildRegistry(OOReader &reader, const QByteArray &content, const QByteArray &styles)
{
    // All three attribute kinds are scanned before anything is converted. The registry test
    // expects a style that no stream names ("Tunscanned") to stay out, so the scan has to mark
    // names first.
    for (const char *attr : { "text:style-name", "table:style-name", "draw:style-name" })
        reader.styleNameSetup(content, QLatin1String(attr));
    // Set before the styles stream is scanned. An empty styles argument, as in the fontFaces and
    // listStyles tests, marks the import as having no styles file and skips that scan.
    reader.noStylesFile = styles.isEmpty();
    if (!styles.isEmpty()) {
        for (const char *attr : { "text:style-name", "table:style-name", "draw:style-name" })
            reader.styleNameSetup(styles, QLatin1String(attr));
    }
    const QDomDocument dom = parse(content);
    const QDomElement root = dom.documentElement();
    // Fonts are registered before the automatic styles are converted, so a text style's
    // style:font-name, such as the one in "Tmono", can already be found in fontFaces.
    reader.registerFontDoc(root.firstChildElement(QStringLiteral("office:font-face-decls")));
    // Only the content stream's automatic styles are converted; the styles stream takes part in
    // the name scan alone.
    reader.convertStyleNameRoot(root.firstChildElement(QStringLiteral("office:automatic-styles")));
}

// The style name the body gives the first element holding exactly `text`.
QString styleOfText(const QDomElement &body, const QString &text)
{
    // Depth-first search over elements. e.text() joins all descendant text, so an outer element
    // whose whole text equals text is tried before its children. For <text:p
    // text:style-name="P1"><text:span text:style-name="T1">bold</text:span></text:p> the result is
    // "P1", and "T1" is reached only when the paragraph has neither attribute.
    for (QDomElement e = body.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.text() == text) {
            // text:style-name is checked before table:style-name; a draw:style-name is never
            // returned.
            for (const char *attr : { "text:style-name", "table:style-name" }) {
                if (e.hasAttribute(QLatin1String(attr)))
                    return e.attribute(QLatin1String(attr));
            }
        }
        // Recursion still runs after a matching element that has no style attribute, so a styled
        // descendant can answer.
        const QString inner = styleOfText(e, text);
        if (!inner.isEmpty())
            return inner;
    }
    // Empty when no element with exactly that text carries a style name; callers then look up this
    // empty name in css2.
    return QString();
}

// Absolute tolerance of 0.1 in whatever unit Unit() returns. For example, 28.30 and 28.35 count as
// equal, but 28.30 and 28.45 do not.
bool near(double a, double b)
{
    return qAbs(a - b) < 0.1;
}

// The default font handed to the reader. Its 11 points are the "size" column's default in
// charFormat_data, and "Standard Family" is the family that every char format without a face of
// its own is expected to carry.
QFont testFont()
{
    QFont f;
    f.setFamilies({ QStringLiteral("Standard Family") });
    f.setPointSize(11);
    return f;
}

} // namespace

class TstOoStyles : public QObject
{
    Q_OBJECT
private slots:
    // Each test runs with setUnitDpi(72), and cleanup resets it to 0 so the setting never carries
    // from one test function into the next.
    void init() { setUnitDpi(72); }
    void cleanup() { setUnitDpi(0); }
    void nameScan_data();
    void nameScan();
    void fontFaces();
    void registry();
    void listStyles_data();
    void listStyles();
    void charFormat_data();
    void charFormat();
    void blockFormat_data();
    void blockFormat();
    void alignment_data();
    void alignment();
    void defaults();
    void elementCopy();
    void libreOfficeStyles_data();
    void libreOfficeStyles();
};

// clang-format off
void TstOoStyles::nameScan_data()
{
    // Each row gives a content stream, a styles stream (empty when unused) and the distinct names
    // the byte scan should record.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("styles");
    QTest::addColumn<QStringList>("names");

    // Element text alone never counts as a name.
    QTest::newRow("none anywhere") << QByteArray("<text:p>plain</text:p>") << QByteArray()
                                   << QStringList();
    // One name per attribute kind shows that all three scans feed the same table.
    QTest::newRow("three kinds")
        << QByteArray("<text:p text:style-name=\"P1\"/><table:table table:style-name=\"Tb\"/>"
                      "<draw:frame draw:style-name=\"fr1\"/>")
        << QByteArray() << QStringList { "P1", "Tb", "fr1" };
    // "P1" appears three times across the two streams but is recorded once, so the count is 2.
    QTest::newRow("same name in both streams")
        << QByteArray("<text:p text:style-name=\"P1\"/><text:p text:style-name=\"P1\"/>")
        << QByteArray("<text:p text:style-name=\"P1\"/><text:span text:style-name=\"T9\"/>")
        << QStringList { "P1", "T9" };
    // The scan works on raw bytes: the attribute name matches regardless of case, and the value
    // may sit in single quotes.
    QTest::newRow("upper case, single quotes")
        << QByteArray("<text:p TEXT:STYLE-NAME='Loud'/>") << QByteArray() << QStringList { "Loud" };
    // Either quote character ends the value, so the apostrophe in Tom's cuts it to "Tom".
    QTest::newRow("apostrophe cuts the name")
        << QByteArray("<text:p text:style-name=\"Tom's\"/>") << QByteArray()
        << QStringList { "Tom" };
    // There is no XML decoding: the stored name keeps "&amp;" as written.
    QTest::newRow("entity stays escaped")
        << QByteArray("<text:p text:style-name=\"A&amp;B\"/>") << QByteArray()
        << QStringList { "A&amp;B" };
    // A NUL byte ends the scan, so the later "Hidden" is never seen.
    QTest::newRow("stops at a NUL byte")
        << QByteArray("<text:p text:style-name=\"Seen\"/>") + QByteArray(1, '\0') +
            QByteArray("<text:p text:style-name=\"Hidden\"/>")
        << QByteArray() << QStringList { "Seen" };
    // A value must be quoted. The unquoted P1 is skipped, and the scan goes on to find "P2" in the
    // same element.
    QTest::newRow("unquoted value is no match")
        << QByteArray("<x text:style-name=P1 text:style-name=\"P2\"/>") << QByteArray()
        << QStringList { "P2" };
    // A value with no closing quote before the end of the stream is not recorded.
    QTest::newRow("no closing quote")
        << QByteArray("<x text:style-name=\"A\"/><y text:style-name=\"open") << QByteArray()
        << QStringList { "A" };
    // Only the exact attribute names passed to the scan count; other names that merely end in
    // style-name do not.
    QTest::newRow("other attribute names do not count")
        << QByteArray("<style:style style:parent-style-name=\"Standard\" "
                      "style:list-style-name=\"L1\"/>")
        << QByteArray() << QStringList();
}
// clang-format on

void TstOoStyles::nameScan()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, styles);
    QFETCH(QStringList, names);

    // The reader is built with an empty string; the tests call its methods directly on streams and
    // elements.
    OOReader reader { QString() };
    // Both streams go through one reader in the same order as buildRegistry, minus the conversion,
    // so duplicates across streams meet in one table.
    for (const QByteArray &stream : { content, styles }) {
        for (const char *attr : { "text:style-name", "table:style-name", "draw:style-name" })
            reader.styleNameSetup(stream, QLatin1String(attr));
    }
    // styleNameCount and css2 must agree: each distinct name adds one entry, and a repeated name
    // adds nothing.
    QCOMPARE(reader.styleNameCount, names.size());
    QCOMPARE(reader.css2.size(), names.size());
    for (const QString &n : names) {
        // Every scanned entry is marked used and keeps its name exactly as scanned. The name
        // itself serves as the failure message.
        QVERIFY2(reader.css2.value(n).used, qPrintable(n));
        QCOMPARE(reader.css2.value(n).name, n);
    }
}

void TstOoStyles::fontFaces()
{
    OOReader reader { QString() };
    // Set beforehand so the test can see the first named face replace it.
    reader.standardFont = testFont();
    // There is no styles stream, so only the content stream's fonts and automatic styles are read.
    buildRegistry(reader, readFixture(QStringLiteral("registry/content.xml")), QByteArray());

    // The face without a name is not stored, but the one nested in it is; the
    // first named face sets the default font, the later ones do not.
    QCOMPARE(reader.fontFaceCount, 4);
    QCOMPARE(reader.fontFaces.keys(), (QStringList { "Inner", "Kannada", "Mono", "Serif" }));
    QCOMPARE(reader.standardFont.families(), QStringList { "Inner Face" });
    // The 10 points come from the fixture's first named face and replace testFont's 11.
    QCOMPARE(reader.standardFont.pointSize(), 10);
    QCOMPARE(reader.standardFont.weight(), QFont::Normal);
    QVERIFY(!reader.standardFont.italic());

    // A text style naming a face takes its family without the quotes and its pitch.
    const QTextCharFormat mono = reader.css2.value(QStringLiteral("Tmono")).charFormat;
    QCOMPARE(mono.fontFamilies().toStringList(), QStringList { "Liberation Mono" });
    QVERIFY(mono.fontFixedPitch());
    QCOMPARE(mono.fontPointSize(), 9.0);

    // A face nobody declared: no family at all, and the name is remembered empty.
    const QTextCharFormat unknown =
        reader.TextCharFormFromDom(propertiesElement(QStringLiteral("style:text-properties"),
                                                     QStringLiteral("style:font-name=\"Nowhere\"")),
                                   QTextCharFormat());
    // An unknown face leaves the family unset rather than falling back to standardFont. The lookup
    // also leaves a null entry under that name in fontFaces.
    QVERIFY(unknown.fontFamilies().toStringList().isEmpty());
    QVERIFY(!unknown.fontFixedPitch());
    QVERIFY(reader.fontFaces.contains(QStringLiteral("Nowhere")));
    QVERIFY(reader.fontFaces.value(QStringLiteral("Nowhere")).isNull());

    // reset() empties the tables and keeps the default font.
    reader.reset();
    QVERIFY(reader.fontFaces.isEmpty());
    QCOMPARE(reader.fontFaceCount, 0);
    // standardFont survives reset(), so a reused reader keeps the default font that the previous
    // document set.
    QCOMPARE(reader.standardFont.families(), QStringList { "Inner Face" });
}

void TstOoStyles::registry()
{
    OOReader reader { QString() };
    reader.standardFont = testFont();
    // With both fixture streams, the styles stream joins the name scan and noStylesFile ends up
    // false.
    buildRegistry(reader, readFixture(QStringLiteral("registry/content.xml")),
                  readFixture(QStringLiteral("registry/styles.xml")));
    // A reference into the reader's table. value() on a missing name gives a default-constructed
    // StyleInfo, which the negative checks below rely on.
    const QMap<QString, OOReader::StyleInfo> &css2 = reader.css2;
    QVERIFY(!reader.noStylesFile);

    // Text styles.
    QCOMPARE(css2.value(QStringLiteral("Tbold")).charFormat.fontWeight(), int(QFont::Bold));
    // Converted char formats carry PreferAntialias, the same strategy that DefaultCharFormats
    // sets.
    QCOMPARE(css2.value(QStringLiteral("Tbold")).charFormat.fontStyleStrategy(),
             QFont::PreferAntialias);
    // A style no stream names is not stored, and stays out of the registry.
    QVERIFY(!css2.value(QStringLiteral("Tunscanned")).used);
    // Since Tunscanned is absent, value() returns a blank StyleInfo, so its italic flag reads
    // false.
    QVERIFY(!css2.value(QStringLiteral("Tunscanned")).charFormat.fontItalic());

    // Paragraph styles: the block format, and the text properties beside it.
    const OOReader::StyleInfo centre = css2.value(QStringLiteral("Pcentre"));
    // For a paragraph style, format holds the block format and charFormat holds its text
    // properties.
    const QTextBlockFormat block = centre.format.toBlockFormat();
    QCOMPARE(block.alignment(), Qt::AlignCenter);
    QCOMPARE(block.bottomMargin(), 10.0);
    QCOMPARE(block.topMargin(), 4.0);
    QCOMPARE(centre.charFormat.foreground().color(), QColor(0, 255, 0));
    // Without paragraph properties the text properties are the paragraphs'
    // character format all the same (a paragraph bold as a whole).
    const OOReader::StyleInfo textOnly = css2.value(QStringLiteral("Ptextonly"));
    QVERIFY(textOnly.used);
    QCOMPARE(textOnly.charFormat.fontWeight(), int(QFont::Bold));
    // Both charFormat and statedCharFormat carry the bold of a paragraph style that has text
    // properties only.
    QCOMPARE(textOnly.statedCharFormat.fontWeight(), int(QFont::Bold));

    // Graphic styles: background, transparency, padding, border, and the copy.
    const OOReader::StyleInfo none = css2.value(QStringLiteral("Gnone"));
    // A transparent background gives a brush whose colour has alpha 0.
    QCOMPARE(none.format.brushProperty(QTextFormat::BackgroundBrush).color().alpha(), 0);
    QCOMPARE(none.format.doubleProperty(QTextFormat::FramePadding), 2 * 2.83465058);
    QVERIFY(!none.format.hasProperty(QTextFormat::FrameBorder));
    // styleXml holds the style element as text, its graphic-properties child included.
    QVERIFY(none.styleXml.contains("style:graphic-properties"));
    const OOReader::StyleInfo half = css2.value(QStringLiteral("Ghalf"));
    // An alpha of 127 shows that a partly transparent fill survives conversion.
    QCOMPARE(half.format.brushProperty(QTextFormat::BackgroundBrush).color(),
             QColor(255, 0, 0, 127));
    QCOMPARE(half.format.doubleProperty(QTextFormat::FramePadding), 20.0);
    QCOMPARE(half.format.doubleProperty(QTextFormat::FrameBorder), 2.0);
    QCOMPARE(half.format.intProperty(QTextFormat::FrameBorderStyle),
             int(QTextFrameFormat::BorderStyle_Solid));
    QCOMPARE(half.format.brushProperty(QTextFormat::FrameBorderBrush).color(), QColor(Qt::black));
    // Gtwoblanks keeps its blue background but gets no FrameBorder.
    const OOReader::StyleInfo blanks = css2.value(QStringLiteral("Gtwoblanks"));
    QCOMPARE(blanks.format.brushProperty(QTextFormat::BackgroundBrush).color(), QColor(Qt::blue));
    QVERIFY(!blanks.format.hasProperty(QTextFormat::FrameBorder));
    // A graphic style without graphic properties stores nothing, not even its copy.
    QVERIFY(css2.value(QStringLiteral("Gbare")).used);
    // Gbare is marked used by the scan, yet both its copy and its format stay empty.
    QVERIFY(css2.value(QStringLiteral("Gbare")).styleXml.isEmpty());
    QVERIFY(!css2.value(QStringLiteral("Gbare")).format.isValid());

    // Tables, columns and cells.
    const QTextTableFormat table1 = css2.value(QStringLiteral("Table1")).format.toTableFormat();
    // A fixed width stays a FixedLength, and the cell padding and spacing read back as zero.
    QCOMPARE(table1.width(), QTextLength(QTextLength::FixedLength, 300));
    QCOMPARE(table1.alignment(), Qt::AlignRight);
    QCOMPARE(table1.cellPadding(), 0.0);
    QCOMPARE(table1.cellSpacing(), 0.0);
    QCOMPARE(table1.border(), 0.2);
    QCOMPARE(table1.background().color(), QColor(0xee, 0xee, 0xee));
    // A table without a width of its own spans the page.
    const QTextTableFormat table2 = css2.value(QStringLiteral("Table2")).format.toTableFormat();
    // A missing width becomes a 100 percent length, and this table is centred.
    QCOMPARE(table2.width(), QTextLength(QTextLength::PercentageLength, 100));
    QCOMPARE(table2.alignment(), Qt::AlignCenter);
    // A column width is stored as FrameWidth on a plain format. A column style without a width
    // gives an invalid format, as Colnone shows.
    QCOMPARE(css2.value(QStringLiteral("Col40")).format.lengthProperty(QTextFormat::FrameWidth),
             QTextLength(QTextLength::FixedLength, 40));
    QVERIFY(!css2.value(QStringLiteral("Colnone")).format.isValid());
    const QTextTableCellFormat pad =
        css2.value(QStringLiteral("Cellpad")).format.toTableCellFormat();
    // Only the left padding differs; the other three sides share 2.0.
    QCOMPARE(pad.leftPadding(), 5.0);
    QCOMPARE(pad.rightPadding(), 2.0);
    QCOMPARE(pad.topPadding(), 2.0);
    QCOMPARE(pad.bottomPadding(), 2.0);
    QCOMPARE(pad.background().color(), QColor(0xcc, 0xcc, 0xcc));
    // No padding given: the cell sets none of its own (never a negative one).
    const QTextFormat bare = css2.value(QStringLiteral("Cellbare")).format;
    // Still a table cell format, just without padding properties.
    QVERIFY(bare.isTableCellFormat());
    for (auto p : { QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                    QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding })
        QVERIFY(!bare.hasProperty(p));
    // Row styles are not converted.
    QVERIFY(!css2.value(QStringLiteral("Row1")).format.isValid());
}

void TstOoStyles::listStyles_data()
{
    // Each row names a list style from the content fixture and the QTextListFormat style expected
    // for it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("style");
    // The bullet character is not always the style chosen: U+2022 maps to square, not disc.
    QTest::newRow("U+2022 is drawn square") << "Lbullet" << int(QTextListFormat::ListSquare);
    QTest::newRow("U+25CF disc") << "Ldisc" << int(QTextListFormat::ListDisc);
    QTest::newRow("U+25CB circle") << "Lcircle" << int(QTextListFormat::ListCircle);
    QTest::newRow("decimal") << "Ldecimal" << int(QTextListFormat::ListDecimal);
    QTest::newRow("lower alpha") << "Llower" << int(QTextListFormat::ListLowerAlpha);
    QTest::newRow("upper alpha") << "Lupper" << int(QTextListFormat::ListUpperAlpha);
    // Numbering formats other than decimal and the two alphabets fall back to square, as does a
    // list without a level style.
    QTest::newRow("roman is square") << "Lroman" << int(QTextListFormat::ListSquare);
    // A list with a numbered level beside a bullet level is expected to take the circle.
    QTest::newRow("number beside a bullet level") << "Lmixed" << int(QTextListFormat::ListCircle);
    QTest::newRow("no level style") << "Lempty" << int(QTextListFormat::ListSquare);
}

void TstOoStyles::listStyles()
{
    QFETCH(QString, name);
    QFETCH(int, style);
    OOReader reader { QString() };
    buildRegistry(reader, readFixture(QStringLiteral("registry/content.xml")), QByteArray());
    const QTextFormat f = reader.css2.value(name).format;
    QVERIFY(f.isListFormat());
    QCOMPARE(int(f.toListFormat().style()), style);
    // The converted list format never carries a ListIndent.
    QVERIFY(!f.hasProperty(QTextFormat::ListIndent));
}

// clang-format off
void TstOoStyles::charFormat_data()
{
    // Each row gives properties as attribute text, then the expected result of TextCharFormFromDom
    // over the default base.
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("lines"); // 1 underline, 2 overline, 4 strike-out
    QTest::addColumn<double>("size"); // 11 is the default font's
    QTest::addColumn<int>("valign");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background"); // invalid: none set
    QTest::addColumn<double>("spacing"); // 0: none set
    QTest::addColumn<QString>("href");

    // The values a row expects when its attributes say nothing about that property.
    const QColor black(Qt::black);
    const QColor none;
    const int normal = QTextCharFormat::AlignNormal;
    const int super = QTextCharFormat::AlignSuperScript;
    const int sub = QTextCharFormat::AlignSubScript;
    // A shortcut so each row fits a few lines; it returns the QTestData that the << chain fills.
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    // Empty attribute text: the format shows only the base and the default font.
    row("nothing") << "" << int(QFont::Normal) << false << 0 << 11.0 << normal << black << none
                   << 0.0 << "";
    row("bold") << "fo:font-weight=\"bold\"" << int(QFont::Bold) << false << 0 << 11.0 << normal
                << black << none << 0.0 << "";
    row("normal weight") << "fo:font-weight=\"normal\"" << int(QFont::Normal) << false << 0 << 11.0
                         << normal << black << none << 0.0 << "";
    // Bold also comes from style:font-style-name holding "Bold", not only from fo:font-weight.
    row("bold in any value") << "style:font-style-name=\"Bold\"" << int(QFont::Bold) << false << 0
                             << 11.0 << normal << black << none << 0.0 << "";
    row("italic") << "fo:font-style=\"italic\"" << int(QFont::Normal) << true << 0 << 11.0
                  << normal << black << none << 0.0 << "";
    row("oblique") << "fo:font-style=\"oblique\"" << int(QFont::Normal) << true << 0 << 11.0
                   << normal << black << none << 0.0 << "";
    row("underline solid") << "style:text-underline-style=\"solid\" "
                              "style:text-underline-width=\"auto\" "
                              "style:text-underline-color=\"font-color\""
                           << int(QFont::Normal) << false << 1 << 11.0 << normal << black << none
                           << 0.0 << "";
    // style:text-underline-type="single" on its own also underlines.
    row("underline type single") << "style:text-underline-type=\"single\"" << int(QFont::Normal)
                                 << false << 1 << 11.0 << normal << black << none << 0.0 << "";
    // With a width of auto beside it, style "none" still underlines; without the width, as in the
    // next row, "none" gives no underline.
    row("underline none, width auto") << "style:text-underline-style=\"none\" "
                                         "style:text-underline-width=\"auto\""
                                      << int(QFont::Normal) << false << 1 << 11.0 << normal
                                      << black << none << 0.0 << "";
    row("underline none") << "style:text-underline-style=\"none\"" << int(QFont::Normal) << false
                          << 0 << 11.0 << normal << black << none << 0.0 << "";
    row("line-through style") << "style:text-line-through-style=\"solid\" "
                                 "style:text-line-through-type=\"single\""
                              << int(QFont::Normal) << false << 4 << 11.0 << normal << black
                              << none << 0.0 << "";
    row("line-through none") << "style:text-line-through-style=\"none\"" << int(QFont::Normal)
                             << false << 0 << 11.0 << normal << black << none << 0.0 << "";
    row("overline style") << "style:text-overline-style=\"dotted\"" << int(QFont::Normal) << false
                          << 2 << 11.0 << normal << black << none << 0.0 << "";
    // Words inside fo:text-decoration set each line kind: overline (2) plus line-through (4) gives
    // 6.
    row("decoration words in values") << "fo:text-decoration=\"overline line-through\""
                                      << int(QFont::Normal) << false << 6 << 11.0 << normal
                                      << black << none << 0.0 << "";
    row("font size") << "fo:font-size=\"14pt\"" << int(QFont::Normal) << false << 0 << 14.0
                     << normal << black << none << 0.0 << "";
    // When both a western and a complex size are given, the larger wins: 14 and 16 gives 16, while
    // 18 and 16 gives 18.
    row("complex size is larger") << "fo:font-size=\"14pt\" style:font-size-complex=\"16pt\""
                                  << int(QFont::Normal) << false << 0 << 16.0 << normal << black
                                  << none << 0.0 << "";
    row("western size is larger") << "fo:font-size=\"18pt\" style:font-size-complex=\"16pt\""
                                  << int(QFont::Normal) << false << 0 << 18.0 << normal << black
                                  << none << 0.0 << "";
    // The complex size is found even without the style: prefix.
    row("complex size without prefix") << "fo:font-size=\"14pt\" font-size-complex=\"20pt\""
                                       << int(QFont::Normal) << false << 0 << 20.0 << normal
                                       << black << none << 0.0 << "";
    // Sizes that cannot be used leave the base 11: a percentage here, then 2pt, then a value that
    // overflows to infinity.
    row("percentage size") << "fo:font-size=\"150%\"" << int(QFont::Normal) << false << 0 << 11.0
                           << normal << black << none << 0.0 << "";
    row("size of 2pt") << "fo:font-size=\"2pt\"" << int(QFont::Normal) << false << 0 << 11.0
                       << normal << black << none << 0.0 << "";
    row("size not finite") << "fo:font-size=\"1e400pt\"" << int(QFont::Normal) << false << 0
                           << 11.0 << normal << black << none << 0.0 << "";
    // Very large sizes are capped: 9000pt gives 1638.
    row("size clamped") << "fo:font-size=\"9000pt\"" << int(QFont::Normal) << false << 0 << 1638.0
                        << normal << black << none << 0.0 << "";
    // At the 72 dpi that init sets, 1cm is 72 / 2.54 = 28.3465058 points.
    row("size in cm") << "fo:font-size=\"1cm\"" << int(QFont::Normal) << false << 0 << 28.3465058
                      << normal << black << none << 0.0 << "";
    // The first word of style:text-position picks the alignment: super, sub, a positive percentage
    // that raises, a negative one that lowers, and 0% that leaves the text normal.
    row("super") << "style:text-position=\"super 58%\"" << int(QFont::Normal) << false << 0
                 << 11.0 << super << black << none << 0.0 << "";
    row("sub") << "style:text-position=\"sub 58%\"" << int(QFont::Normal) << false << 0 << 11.0
               << sub << black << none << 0.0 << "";
    row("raised by a percentage") << "style:text-position=\"33% 58%\"" << int(QFont::Normal)
                                  << false << 0 << 11.0 << super << black << none << 0.0 << "";
    row("lowered by a percentage") << "style:text-position=\"-33% 58%\"" << int(QFont::Normal)
                                   << false << 0 << 11.0 << sub << black << none << 0.0 << "";
    row("not moved") << "style:text-position=\"0% 100%\"" << int(QFont::Normal) << false << 0
                     << 11.0 << normal << black << none << 0.0 << "";
    // fo:baseline-shift also sets superscript.
    row("baseline shift") << "fo:baseline-shift=\"super\"" << int(QFont::Normal) << false << 0
                          << 11.0 << super << black << none << 0.0 << "";
    row("colour") << "fo:color=\"#ff0000\"" << int(QFont::Normal) << false << 0 << 11.0 << normal
                  << QColor(Qt::red) << none << 0.0 << "";
    // A colour that cannot be read becomes black rather than being left unset.
    row("unreadable colour is black") << "fo:color=\"nonsense\"" << int(QFont::Normal) << false
                                      << 0 << 11.0 << normal << black << none << 0.0 << "";
    row("background") << "fo:background-color=\"#ffff00\"" << int(QFont::Normal) << false << 0
                      << 11.0 << normal << black << QColor(Qt::yellow) << 0.0 << "";
    // transparent is kept as a brush with alpha 0; the test compares rgba, so the alpha counts.
    row("transparent background") << "fo:background-color=\"transparent\"" << int(QFont::Normal)
                                  << false << 0 << 11.0 << normal << black
                                  << QColor(Qt::transparent) << 0.0 << "";
    // The link colour wins over fo:color whatever order the file writes them in.
    row("link and colour") << "fo:external-destination=\"http://a.example/\" fo:color=\"#00ff00\""
                           << int(QFont::Normal) << false << 0 << 11.0 << normal
                           << QColor(0xdc, 0, 0) << none << 0.0 << "http://a.example/";
    // text-scale becomes percentage letter spacing: 90% gives 90.
    row("text scale") << "style:text-scale=\"90%\"" << int(QFont::Normal) << false << 0 << 11.0
                      << normal << black << none << 90.0 << "";
    // A letter spacing given as a length sets no spacing.
    row("spacing as a length") << "fo:letter-spacing=\"0.1cm\"" << int(QFont::Normal) << false << 0
                               << 11.0 << normal << black << none << 0.0 << "";
    // The scale is rounded to a whole percent: 99.5 gives 100.
    row("99.5 becomes 100") << "style:text-scale=\"99.5%\"" << int(QFont::Normal) << false << 0
                            << 11.0 << normal << black << none << 100.0 << "";
}
// clang-format on

void TstOoStyles::charFormat()
{
    QFETCH(QString, attributes);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(int, lines);
    QFETCH(double, size);
    QFETCH(int, valign);
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(double, spacing);
    QFETCH(QString, href);

    OOReader reader { QString() };
    reader.standardFont = testFont();
    // The flag passed to DefaultCharFormats makes no difference here; the defaults test shows both
    // calls give equal formats.
    const QTextCharFormat base = DefaultCharFormats(false, QTextCharFormat());
    const QTextCharFormat f = reader.TextCharFormFromDom(
        propertiesElement(QStringLiteral("style:text-properties"), attributes), base);

    QCOMPARE(f.fontWeight(), weight);
    QCOMPARE(f.fontItalic(), italic);
    // Only a single underline counts as bit 1 of lines.
    QCOMPARE(f.underlineStyle() == QTextCharFormat::SingleUnderline, bool(lines & 1));
    QCOMPARE(f.fontOverline(), bool(lines & 2));
    QCOMPARE(f.fontStrikeOut(), bool(lines & 4));
    QCOMPARE(f.fontPointSize(), size);
    QCOMPARE(int(f.verticalAlignment()), valign);
    QCOMPARE(f.foreground().color(), foreground);
    // The background brush must be absent exactly when the row's colour is invalid, and its rgba
    // must match otherwise, so transparent is told apart from no background at all.
    QCOMPARE(f.hasProperty(QTextFormat::BackgroundBrush), background.isValid());
    if (background.isValid())
        QCOMPARE(f.background().color().rgba(), background.rgba());
    QCOMPARE(f.fontLetterSpacing(), spacing);
    QCOMPARE(f.anchorHref(), href);
    // The anchor flag follows href: set only when a link was given.
    QCOMPARE(f.isAnchor(), !href.isEmpty());
    // Without a face of its own, the text takes the document's default font.
    QCOMPARE(f.fontFamilies().toStringList(), QStringList { "Standard Family" });
    QCOMPARE(f.fontStyleStrategy(), QFont::PreferAntialias);
}

// clang-format off
void TstOoStyles::blockFormat_data()
{
    // Each row gives paragraph properties and the resulting margins, text indent, page break
    // policy and alignment, all in points.
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("indent");
    QTest::addColumn<int>("pageBreak");
    QTest::addColumn<int>("alignment");

    // cm is the point value of 1cm at 72 dpi, the same figure as the "size in cm" char row.
    const int left = Qt::AlignLeft;
    const double cm = 28.3465058;
    // With nothing stated, the DefaultMargin base shows through: bottom 4, left and right 0.
    QTest::newRow("nothing") << "" << 0.0 << 0.0 << 4.0 << 0.0 << 0 << left;
    // margin-top is given as 9pt, yet topMargin stays 4, as checked in blockFormat.
    QTest::newRow("margins") << "fo:margin-left=\"1cm\" fo:margin-right=\"2cm\" "
                                "fo:margin-bottom=\"6pt\" fo:margin-top=\"9pt\""
                             << cm << 2 * cm << 6.0 << 0.0 << 0 << left;
    // fo:space-start fills the right margin and fo:space-end the left: 3pt right, 5pt left.
    // space-after sets the bottom.
    QTest::newRow("space-start is the right margin")
        << "fo:space-start=\"3pt\" fo:space-end=\"5pt\" fo:space-after=\"7pt\"" << 5.0 << 3.0
        << 7.0 << 0.0 << 0 << left;
    // Attributes are taken in name order: margin-left before start-indent.
    QTest::newRow("start indent adds to the left margin")
        << "fo:start-indent=\"1cm\" fo:margin-left=\"1cm\"" << 2 * cm << 0.0 << 4.0 << cm << 0
        << left;
    // Page and column breaks map alike, to AlwaysBefore or AlwaysAfter.
    QTest::newRow("break before a page")
        << "fo:break-before=\"page\"" << 0.0 << 0.0 << 4.0 << 0.0
        << int(QTextFormat::PageBreak_AlwaysBefore) << left;
    QTest::newRow("break after a column")
        << "fo:break-after=\"column\"" << 0.0 << 0.0 << 4.0 << 0.0
        << int(QTextFormat::PageBreak_AlwaysAfter) << left;
    // auto sets no policy, which leaves 0.
    QTest::newRow("auto breaks nothing") << "fo:break-before=\"auto\" fo:break-after=\"auto\""
                                         << 0.0 << 0.0 << 4.0 << 0.0 << 0 << left;
    QTest::newRow("centred") << "fo:text-align=\"center\"" << 0.0 << 0.0 << 4.0 << 0.0 << 0
                             << int(Qt::AlignCenter);
    // A margin beyond MaxLength is held at MaxLength.
    QTest::newRow("huge margin at most a page")
        << "fo:margin-left=\"99999999in\"" << MaxLength << 0.0 << 4.0 << 0.0 << 0 << left;
    // A negative left margin becomes 0, while a negative bottom margin leaves the base 4 in place.
    QTest::newRow("negative margin is none")
        << "fo:margin-left=\"-5cm\" fo:margin-bottom=\"-1e308in\"" << 0.0 << 0.0 << 4.0 << 0.0 << 0
        << left;
    // A non-finite margin sets 0.
    QTest::newRow("margin not finite") << "fo:margin-left=\"infcm\"" << 0.0 << 0.0 << 4.0 << 0.0
                                       << 0 << left;
}
// clang-format on

void TstOoStyles::blockFormat()
{
    QFETCH(QString, attributes);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, bottom);
    QFETCH(double, indent);
    QFETCH(int, pageBreak);
    QFETCH(int, alignment);

    OOReader reader { QString() };
    // The base comes from DefaultMargin, so unstated fields show its values.
    const QTextBlockFormat f = reader.TextBlockFormFromDom(
        propertiesElement(QStringLiteral("style:paragraph-properties"), attributes),
        DefaultMargin(QTextBlockFormat()));
    QCOMPARE(f.leftMargin(), left);
    QCOMPARE(f.rightMargin(), right);
    QCOMPARE(f.bottomMargin(), bottom);
    QCOMPARE(f.topMargin(), 4.0); // never read from the file
    QCOMPARE(f.textIndent(), indent);
    QCOMPARE(int(f.pageBreakPolicy()), pageBreak);
    QCOMPARE(int(f.alignment()), alignment);

    // The background of a paragraph.
    const QTextBlockFormat coloured = reader.TextBlockFormFromDom(
        propertiesElement(QStringLiteral("style:paragraph-properties"),
                          QStringLiteral("fo:background-color=\"rgb(1,2,3)\"")),
        QTextBlockFormat());
    // rgb() notation is also read as a paragraph background colour.
    QCOMPARE(coloured.background().color(), QColor(1, 2, 3));
}

// clang-format off
void TstOoStyles::alignment_data()
{
    // Each row gives properties for the static TagAlignElement and the alignment it should return.
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("alignment");
    QTest::newRow("none") << "" << int(Qt::AlignLeft);
    // The value is matched regardless of case and trailing blanks: "Center " centres.
    QTest::newRow("capital and blank") << "fo:text-align=\"Center \"" << int(Qt::AlignCenter);
    QTest::newRow("end") << "fo:text-align=\"end\"" << int(Qt::AlignRight);
    QTest::newRow("right") << "fo:text-align=\"right\"" << int(Qt::AlignRight);
    QTest::newRow("justify") << "fo:text-align=\"justify\"" << int(Qt::AlignJustify);
    QTest::newRow("start") << "fo:text-align=\"start\"" << int(Qt::AlignLeft);
    // inside and inherit both give AlignAbsolute.
    QTest::newRow("inside") << "fo:text-align=\"inside\"" << int(Qt::AlignAbsolute);
    QTest::newRow("inherit") << "fo:text-align=\"inherit\"" << int(Qt::AlignAbsolute);
    // An unknown value falls back to left, as no attribute does.
    QTest::newRow("unknown") << "fo:text-align=\"sideways\"" << int(Qt::AlignLeft);
    // table:align wins over fo:text-align: centre together with right gives right.
    QTest::newRow("table align first") << "fo:text-align=\"center\" table:align=\"right\""
                                       << int(Qt::AlignRight);
    // With table:align left and fo:align right, right is returned.
    QTest::newRow("larger of the two") << "table:align=\"left\" fo:align=\"right\""
                                       << int(Qt::AlignRight);
    // fo:vertical-align middle replaces the horizontal value: the result is AlignVCenter alone,
    // without AlignRight.
    QTest::newRow("middle") << "fo:vertical-align=\"middle\" fo:text-align=\"right\""
                            << int(Qt::AlignVCenter);
    // fo:display-align center also gives AlignVCenter.
    QTest::newRow("display centre") << "fo:display-align=\"center\"" << int(Qt::AlignVCenter);
}
// clang-format on

void TstOoStyles::alignment()
{
    QFETCH(QString, attributes);
    QFETCH(int, alignment);
    // The int cast makes a failing QCOMPARE print plain numbers.
    QCOMPARE(int(OOReader::TagAlignElement(
                 propertiesElement(QStringLiteral("style:paragraph-properties"), attributes))),
             alignment);
}

void TstOoStyles::defaults()
{
    // seed carries an underline to show that DefaultCharFormats keeps properties already set.
    QTextCharFormat seed;
    seed.setFontUnderline(true);
    const QTextCharFormat c = DefaultCharFormats(true, seed);
    QCOMPARE(c.fontStyleStrategy(), QFont::PreferAntialias);
    QVERIFY(c.fontUnderline());
    // For this seed the flag makes no difference: both calls give equal formats.
    QCOMPARE(DefaultCharFormats(false, seed), c);

    // Margins added to an empty format: 4 at top and bottom, none at the sides, left aligned.
    const QTextBlockFormat b = DefaultMargin(QTextBlockFormat());
    QCOMPARE(b.topMargin(), 4.0);
    QCOMPARE(b.bottomMargin(), 4.0);
    QCOMPARE(b.leftMargin(), 0.0);
    QCOMPARE(b.rightMargin(), 0.0);
    QCOMPARE(b.alignment(), Qt::AlignLeft);

    // PreFormatChar applies a fixed look to an empty format: courier at 11pt, italic, dark blue,
    // 90 percent letter spacing.
    const QTextCharFormat pre = PreFormatChar(QTextCharFormat());
    QCOMPARE(pre.fontFamilies().toStringList(), QStringList { "courier" });
    QCOMPARE(pre.fontPointSize(), 11.0);
    QVERIFY(pre.fontItalic());
    QCOMPARE(pre.foreground().color(), QColor(Qt::darkBlue));
    QCOMPARE(pre.fontLetterSpacing(), 90.0);
}

void TstOoStyles::elementCopy()
{
    // The input mixes a capitalised attribute name, text, a nested element and a comment, to show
    // what the copy keeps.
    const QDomDocument doc =
        parse("<style:style Style:Name=\"G1\" style:family=\"graphic\">"
              "text<style:graphic-properties fo:padding=\"1pt\">"
              "<inner/></style:graphic-properties><!-- note --></style:style>");
    // The copy is parsed again, so the checks work on structure rather than on exact bytes.
    const QByteArray copy = CatDomElement(doc.documentElement());
    const QDomDocument back = parse(copy);
    const QDomElement root = back.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("style:style"));
    // Attribute names come out lower-cased: Style:Name reads back as style:name.
    QCOMPARE(root.attribute(QStringLiteral("style:name")), QStringLiteral("G1"));
    QVERIFY(!root.hasAttribute(QStringLiteral("Style:Name")));
    QCOMPARE(root.childNodes().count(), 1); // the text and the comment are dropped
    // The inner element survives inside the copied graphic-properties.
    QVERIFY(!root.firstChildElement().firstChildElement(QStringLiteral("inner")).isNull());
    // A null element gives an empty array.
    QVERIFY(CatDomElement(QDomElement()).isEmpty());
}

void TstOoStyles::libreOfficeStyles_data()
{
    // Two rows: the committed odt fixture, and a fresh odt that soffice converts from
    // src/styles.fodt.
    QTest::addColumn<bool>("fresh");
    QTest::newRow("committed fixture") << false;
    QTest::newRow("fresh LibreOffice conversion") << true;
}

// The registry over the streams LibreOffice writes for styles.fodt: its own
// style names, lengths in inches, fonts declared in the content stream.
void TstOoStyles::libreOfficeStyles()
{
    QFETCH(bool, fresh);
    // TempEnv provides the directory that the conversion writes into.
    ZuvoTest::TempEnv env;
    QString odt = fixture(QStringLiteral("styles.odt"));
    if (fresh) {
        // The fresh row needs the soffice program; the macro names it soffice for the conversion
        // call.
        ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
        const QString source = fixture(QStringLiteral("src/styles.fodt"));
        QString log;
        // If the conversion fails, its log becomes the failure message.
        QVERIFY2(
            ZuvoTest::officeConvert(soffice, { source }, QStringLiteral("odt"), env.path(), &log),
            qPrintable(log));
        // The converted file's path comes from the output directory and the source name.
        odt = ZuvoTest::officeOutput(env.path(), source, QStringLiteral("odt"));
    }

    // Both streams come straight from the archive; an empty one fails the test before any parsing.
    CZIP::QZipReader zip(odt);
    const QByteArray content = zip.fileData(QStringLiteral("content.xml"));
    const QByteArray styles = zip.fileData(QStringLiteral("styles.xml"));
    QVERIFY(!content.isEmpty());
    QVERIFY(!styles.isEmpty());

    OOReader reader { QString() };
    // standardFont is not set here, so the default font comes from the document's own font
    // declarations.
    buildRegistry(reader, content, styles);
    const QDomElement body =
        parse(content).documentElement().firstChildElement(QStringLiteral("office:body"));
    // Finds a style by the text that uses it. When none is found, it warns and looks up the empty
    // name, which gives a blank StyleInfo, so the next comparison fails next to that warning.
    auto styleOf = [&](const char *text) {
        const QString name = styleOfText(body, QString::fromUtf8(text));
        if (name.isEmpty())
            qWarning("no style for %s", text);
        return reader.css2.value(name);
    };

    QVERIFY(reader.fontFaceCount > 0);
    // The converted document's default font is 10 points, and its family is stored without quotes.
    QCOMPARE(reader.standardFont.pointSize(), 10);
    QVERIFY(!reader.standardFont.family().startsWith(QLatin1Char('\'')));

    const QTextBlockFormat centred = styleOf("centred paragraph").format.toBlockFormat();
    QCOMPARE(centred.alignment(), Qt::AlignCenter);
    // Lengths are compared against Unit() of the source's centimetre values through near(), since
    // the stream may write them in another unit.
    QVERIFY(near(centred.bottomMargin(), Unit(QStringLiteral("0.5cm"))));
    const OOReader::StyleInfo right = styleOf("right paragraph");
    QCOMPARE(right.format.toBlockFormat().alignment(), Qt::AlignRight);
    QVERIFY(near(right.format.toBlockFormat().leftMargin(), Unit(QStringLiteral("1cm"))));
    QCOMPARE(right.charFormat.foreground().color(), QColor(Qt::blue));
    QCOMPARE(styleOf("after the break").format.toBlockFormat().pageBreakPolicy(),
             QTextFormat::PageBreak_AlwaysBefore);

    QCOMPARE(styleOf("bold").charFormat.fontWeight(), int(QFont::Bold));
    QVERIFY(styleOf("italic").charFormat.fontItalic());
    QCOMPARE(styleOf("underlined").charFormat.underlineStyle(), QTextCharFormat::SingleUnderline);
    QCOMPARE(styleOf("red").charFormat.foreground().color(), QColor(Qt::red));
    QCOMPARE(styleOf("red").charFormat.background().color(), QColor(Qt::yellow));
    // The Kannada run is expected at 16 points.
    QCOMPARE(styleOf("ಕನ್ನಡ").charFormat.fontPointSize(), 16.0);
    QCOMPARE(styleOf("mono").charFormat.fontFamilies().toStringList(),
             QStringList { "Liberation Mono" });
    QVERIFY(styleOf("mono").charFormat.fontFixedPitch());
    // The "2" run is superscript.
    QCOMPARE(styleOf("2").charFormat.verticalAlignment(), QTextCharFormat::AlignSuperScript);

    // The table and both lists are looked up as children of the body's first element.
    const QString tableStyle = body.firstChildElement()
                                   .firstChildElement(QStringLiteral("table:table"))
                                   .attribute(QStringLiteral("table:style-name"));
    const QTextTableFormat table = reader.css2.value(tableStyle).format.toTableFormat();
    QCOMPARE(table.alignment(), Qt::AlignCenter);
    // Only rawValue is compared; the width's length type is not checked here.
    QVERIFY(near(table.width().rawValue(), Unit(QStringLiteral("12cm"))));
    const QTextTableCellFormat cell = styleOf("cell a").format.toTableCellFormat();
    QVERIFY(near(cell.leftPadding(), Unit(QStringLiteral("0.1cm"))));
    QCOMPARE(cell.background().color(), QColor(0xcc, 0xcc, 0xcc));
    // The grid: one border for all four sides.
    const struct
    {
        double width;
        QTextFrameFormat::BorderStyle style;
        QColor colour;
    } sides[] = {
        { cell.leftBorder(), cell.leftBorderStyle(), cell.leftBorderBrush().color() },
        { cell.rightBorder(), cell.rightBorderStyle(), cell.rightBorderBrush().color() },
        { cell.topBorder(), cell.topBorderStyle(), cell.topBorderBrush().color() },
        { cell.bottomBorder(), cell.bottomBorderStyle(), cell.bottomBorderBrush().color() },
    };
    for (const auto &side : sides) {
        QVERIFY(near(side.width, Unit(QStringLiteral("0.5pt"))));
        QCOMPARE(side.style, QTextFrameFormat::BorderStyle_Solid);
        QCOMPARE(side.colour, QColor(Qt::black));
    }
    // The shared grid border goes together with a collapsed table border.
    QVERIFY(table.borderCollapse());

    const QDomElement list =
        body.firstChildElement().firstChildElement(QStringLiteral("text:list"));
    // The first list is bullets (disc), and the next text:list sibling is numbered (decimal).
    QCOMPARE(reader.css2.value(list.attribute(QStringLiteral("text:style-name")))
                 .format.toListFormat()
                 .style(),
             QTextListFormat::ListDisc);
    const QDomElement numbered = list.nextSiblingElement(QStringLiteral("text:list"));
    QCOMPARE(reader.css2.value(numbered.attribute(QStringLiteral("text:style-name")))
                 .format.toListFormat()
                 .style(),
             QTextListFormat::ListDecimal);
}

// QTEST_MAIN supplies main; the moc include that follows compiles the Q_OBJECT code for a class
// defined in a .cpp file.
QTEST_MAIN(TstOoStyles)
#include "tst_oostyles.moc"
