// The OpenDocument body conversion and the import driver over content streams
// and containers written by the tests: paragraphs, spans, links, spaces,
// lists, tables, frames, pictures, the content loader and its bounds.
#include "FoColorName.h"
#include "OOReader.h"
#include "odfdombuilder.h"
#include "odtwriter.h"
#include "testenv.h"
#include "tst_odfimportsupport.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

using namespace OdfTest;

namespace {

// The no-break space, U+00A0. The ootrimmed rows expect it in place of outer blanks, and
// emptyBlocksKeepTheirHeight checks that no block holds one as a filler.
const QString Nbsp(QChar(0x00A0));

// Styles used by the format tests: bold and italic runs, an underlined one, a
// decimal list, a fixed column and a coloured cell.
const QString TestStyles = QStringLiteral(
    "<style:style style:name=\"T1\" style:family=\"text\">"
    "<style:text-properties fo:font-weight=\"bold\"/></style:style>"
    "<style:style style:name=\"T2\" style:family=\"text\">"
    "<style:text-properties fo:font-style=\"italic\"/></style:style>"
    "<style:style style:name=\"T3\" style:family=\"text\">"
    "<style:text-properties style:text-underline-style=\"solid\"/></style:style>"
    "<style:style style:name=\"P1\" style:family=\"paragraph\">"
    "<style:paragraph-properties fo:text-align=\"center\"/></style:style>"
    "<text:list-style style:name=\"L1\"><text:list-level-style-number text:level=\"1\" "
    "style:num-format=\"1\"/></text:list-style>"
    "<style:style style:name=\"Co1\" style:family=\"table-column\">"
    "<style:table-column-properties style:column-width=\"72pt\"/></style:style>"
    "<style:style style:name=\"Ce1\" style:family=\"table-cell\">"
    "<style:table-cell-properties fo:background-color=\"#00ff00\"/></style:style>"
    "<style:style style:name=\"fr1\" style:family=\"graphic\">"
    "<style:graphic-properties fo:background-color=\"#ffffff\"/></style:style>");

// The format of the character at the start of `needle` in the document.
QTextCharFormat formatAt(const QTextDocument *doc, const QString &needle)
{
    // QTextDocument::find searches from the document's start and gives the first match, or a null
    // cursor when the needle is absent. In that case a default format is returned, on which bold,
    // italic and anchor checks all read as unset.
    const QTextCursor found = doc->find(needle);
    if (found.isNull())
        return QTextCharFormat();
    QTextCursor c(found);
    // A cursor's charFormat is the format of the character before it, so the cursor goes one past
    // the match's start to read the needle's own first character. For "bold" found at 0, the
    // cursor sits at 1.
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

// Only direct children of the root frame are scanned, so a table nested in a cell or a frame is
// never returned. The first table in document order wins, and null means the document has none at
// top level.
QTextTable *firstTable(QTextDocument *doc)
{
    for (QTextFrame *f : doc->rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f))
            return t;
    return nullptr;
}

// Selects from the cell's first to its last cursor position. selectedText separates blocks with
// U+2029, which is mapped to '|'; a cell holding paragraphs "one" and "two" therefore reads
// "one|two".
QString cellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText().replace(QChar(QChar::ParagraphSeparator), QLatin1Char('|'));
}

} // namespace

// QTest runs initTestCase first, then each slot in declaration order. A slot ending in _data
// supplies the rows for the slot of the same stem, which runs once per row.
class TstOdfImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bodyText_data();
    void bodyText();
    void savedPictureBetweenWords();
    void runFormats();
    void paragraphStyleFormats();
    void notes();
    void links();
    void softPageBreakIsNoBreak();
    void emptyBlocksKeepTheirHeight_data();
    void emptyBlocksKeepTheirHeight();
    void preformatted();
    void lists();
    void listWithoutStyle();
    void tables_data();
    void tables();
    void tableColumns();
    void tableCells();
    void textBox();
    void pictures();
    void pictureFiles();
    void ootrimmed_data();
    void ootrimmed();
    void domBuilder();
    void driver_data();
    void driver();
    void contentBound_data();
    void contentBound();
    void damagedContent_data();
    void damagedContent();
    void signalsOfAnImport();
    void secondReadKeepsResult();
    void duplicateMember();
    void smallPieces();
    void packageCutShort_data();
    void packageCutShort();
};

void TstOdfImport::initTestCase()
{
    // Runs once before any test, so every conversion of lengths, such as the 72pt column and the
    // 144pt frame below, happens under the same resolution setting.
    setUnitDpi(96);
}

// clang-format off
void TstOdfImport::bodyText_data()
{
    // Each row pairs a body fragment with the text of every resulting block, in document order, as
    // blocks() returns them.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("expected");
    // A paragraph with the Standard style name; arg() fills in its content.
    const QString p = QStringLiteral("<text:p text:style-name=\"Standard\">%1</text:p>");
    QTest::newRow("three paragraphs fill the first block")
        << p.arg("a") + p.arg("b") + p.arg("c") << QStringList { "a", "b", "c" };
    // An empty paragraph still yields one block, with empty text.
    QTest::newRow("empty paragraph gets no character") << p.arg("") << QStringList { "" };
    QTest::newRow("spaces between spans are kept")
        << p.arg("<text:span text:style-name=\"T1\">bold</text:span> "
                 "<text:span text:style-name=\"T2\">italic</text:span>")
        << QStringList { "bold italic" };
    QTest::newRow("Kannada runs")
        << p.arg(QStringLiteral("<text:span>ಕನ್ನಡ</text:span> <text:span>ಭಾಷೆ</text:span>"))
        << QStringList { QStringLiteral("ಕನ್ನಡ ಭಾಷೆ") };
    // text:c gives the number of spaces to insert: a count of 3 yields three spaces between x and
    // y.
    QTest::newRow("text:s counted") << p.arg("x<text:s text:c=\"3\"/>y")
                                    << QStringList { "x   y" };
    // Without a count, text:s stands for one space. The next two rows expect that single space for
    // counts of zero and of minus four as well.
    QTest::newRow("text:s without count") << p.arg("x<text:s/>y") << QStringList { "x y" };
    QTest::newRow("text:s zero") << p.arg("x<text:s text:c=\"0\"/>y") << QStringList { "x y" };
    QTest::newRow("text:s negative") << p.arg("x<text:s text:c=\"-4\"/>y") << QStringList { "x y" };
    // A huge count is capped: the row expects exactly 1000 spaces for a count of 2000000000, not a
    // block of that size.
    QTest::newRow("text:s capped") << p.arg("x<text:s text:c=\"2000000000\"/>y")
                                   << QStringList { "x" + QString(1000, QLatin1Char(' ')) + "y" };
    // A line break stays inside the block as U+2028, the line separator, rather than starting a
    // new block.
    QTest::newRow("line break") << p.arg("a<text:line-break/>b")
                                << QStringList { "a" + QString(QChar(0x2028)) + "b" };
    // A tab becomes a tab character whether it stands in the paragraph or in a span.
    QTest::newRow("tab") << p.arg("a<text:tab/>b<text:span>c<text:tab/>d</text:span>")
                         << QStringList { "a\tbc\td" };
    // White space as the format defines it: a run of spaces, tabs and line
    // ends is one space, across spans; none at the paragraph's start or
    // after another; text:s, text:tab and text:line-break stay as they are.
    QTest::newRow("line feeds in a text node") << p.arg("one\ntwo\nthree")
                                               << QStringList { "one two three" };
    // The newline and indentation inside the span, and those before "three", each collapse to one
    // space. The three blanks between "three" and "four" collapse the same way.
    QTest::newRow("pretty-printed paragraph")
        << p.arg("one<text:span>\n          two</text:span>\n        three   four")
        << QStringList { "one two three four" };
    // The newline and blanks at the heading's start are dropped, and "\t " becomes one space. The
    // newline inside the span and the one before the end tag make one trailing space, which is
    // kept.
    QTest::newRow("pretty-printed heading")
        << QStringLiteral("<text:h text:outline-level=\"1\">\n  Title\t of <text:span>\n it</text:span>\n</text:h>")
        << QStringList { "Title of it " };
    // Traced: the leading blanks are dropped, and text:s adds one space before " s1 ". text:c="2"
    // adds two more, and the run "  s2" after it keeps one, giving four spaces between s1 and s2.
    // The blank after the tab and after the line break each stay as one.
    QTest::newRow("white space after text:s, tab and line break stays")
        << p.arg("   lead<text:s/> s1 <text:s text:c=\"2\"/>  s2<text:tab/> t1 <text:line-break/> lb ")
        << QStringList { "lead  s1    s2\t t1 " + QString(QChar(0x2028)) + " lb " };
    // The blanks ending "trail", the blank-only span and the blank opening the last span form one
    // run, so a single space separates "trail" from "x".
    QTest::newRow("white space across spans")
        << p.arg("trail   <text:span>  </text:span><text:span> x</text:span>")
        << QStringList { "trail x" };
    // Text of nested spans appears once each, in document order, not once per enclosing span.
    QTest::newRow("nested spans once each")
        << p.arg("<text:span text:style-name=\"T1\">a<text:span text:style-name=\"T2\">b</text:span>c</text:span>")
        << QStringList { "abc" };
    // An empty span is no character of the text.
    QTest::newRow("empty span") << p.arg("x<text:span/>y") << QStringList { "xy" };
    // An element that has no text, such as a bookmark, adds nothing and does not split the
    // paragraph.
    QTest::newRow("unknown inline element") << p.arg("a<text:bookmark text:name=\"m\"/>b")
                                            << QStringList { "ab" };
    // A heading becomes a block of its own, like a paragraph.
    QTest::newRow("headings are paragraphs")
        << QStringLiteral("<text:h text:outline-level=\"1\">Title</text:h>") + p.arg("x")
        << QStringList { "Title", "x" };
    // Declarations before the body add nothing; a list that comes first puts its item in the
    // document's first block.
    QTest::newRow("what precedes the first paragraph")
        << QStringLiteral("<text:sequence-decls/><text:list text:style-name=\"L1\"><text:list-item>"
                          "<text:p>item</text:p></text:list-item></text:list>")
               + p.arg("after")
        << QStringList { "item", "after" };
    // A section adds no block of its own; its paragraphs follow the surrounding ones.
    QTest::newRow("sections hold body text")
        << p.arg("a") + QStringLiteral("<text:section text:name=\"S\"><text:p>b</text:p></text:section>")
        << QStringList { "a", "b" };
    // A frame anchored to the page gives an empty block ahead of its own paragraph, so three
    // blocks come out for two paragraphs.
    QTest::newRow("frames anchored to the page")
        << QStringLiteral("<draw:frame text:anchor-type=\"page\"><draw:text-box><text:p>boxed</text:p>"
                          "</draw:text-box></draw:frame>")
               + p.arg("after")
        << QStringList { "", "boxed", "after" };
    // Paragraphs with no style name at all are still read as plain blocks.
    QTest::newRow("no style names at all")
        << QStringLiteral("<text:p>plain</text:p><text:p>text</text:p>")
        << QStringList { "plain", "text" };

    // Inline elements without a rule of their own show their text.
    QTest::newRow("references")
        << p.arg("A reference to <text:reference-ref text:ref-name=\"r\">Some text</text:reference-ref>, "
                 "<text:bookmark-ref text:ref-name=\"b\">A list item</text:bookmark-ref> and "
                 "<text:sequence-ref text:ref-name=\"s\">A header</text:sequence-ref>.")
        << QStringList { "A reference to Some text, A list item and A header." };
    // Each field shows the text stored inside it; the literal spaces between fields keep them
    // apart.
    QTest::newRow("fields")
        << p.arg("<text:page-number>3</text:page-number> <text:date>5/3/24</text:date> "
                 "<text:chapter>Intro</text:chapter> <text:title>T</text:title> "
                 "<text:sequence text:name=\"Figure\">2</text:sequence> "
                 "<text:expression text:formula=\"ooow:2+3\">5</text:expression> "
                 "<text:user-field-get text:name=\"u\">value</text:user-field-get> "
                 "<text:bibliography-mark text:identifier=\"K\">[K]</text:bibliography-mark> "
                 "<text:meta><text:span text:style-name=\"T1\">meta</text:span></text:meta>")
        << QStringList { "3 5/3/24 Intro T 2 5 value [K] meta" };
    // A variable shown as none and hidden text marked hidden add nothing. Hidden text marked as
    // not hidden shows its text.
    QTest::newRow("fields shown as nothing")
        << p.arg("a<text:variable-set text:display=\"none\">9</text:variable-set>"
                 "<text:hidden-text text:is-hidden=\"true\">hidden</text:hidden-text>"
                 "<text:hidden-text text:is-hidden=\"false\">shown</text:hidden-text>b")
        << QStringList { "ashownb" };
    // An annotation's paragraphs, and the marker ending it, add nothing to the paragraph.
    QTest::newRow("comments and descriptions stay out")
        << p.arg("a<office:annotation><text:p>comment</text:p></office:annotation>"
                 "<office:annotation-end/>b")
        << QStringList { "ab" };
    // The ruby base is followed by its reading in parentheses, and the text after the ruby keeps
    // its leading space.
    QTest::newRow("ruby: base and reading")
        << p.arg(QStringLiteral("<text:ruby><text:ruby-base>漢字</text:ruby-base>"
                                "<text:ruby-text>かんじ</text:ruby-text></text:ruby> x"))
        << QStringList { QStringLiteral("漢字(かんじ) x") };
    // The shape's title is dropped, and each of its paragraphs stands on a line of its own within
    // the same block, separated by U+2028.
    QTest::newRow("shape in the text: its paragraphs on lines of their own")
        << p.arg("a<draw:custom-shape><svg:title>no</svg:title><text:p>one</text:p>"
                 "<text:p>two</text:p></draw:custom-shape>b")
        << QStringList { "a\u2028one\u2028two\u2028b" };
    // A heading's number label comes first, followed by a space, then the heading's text.
    QTest::newRow("label of a numbered heading")
        << QStringLiteral("<text:h text:outline-level=\"1\"><text:number>2.</text:number>Title</text:h>")
        << QStringList { "2. Title" };

    // Containers of paragraphs besides sections.
    QTest::newRow("indexes")
        << QStringLiteral("<text:table-of-content><text:table-of-content-source>"
                          "<text:index-title-template>Template</text:index-title-template>"
                          "</text:table-of-content-source><text:index-body>"
                          "<text:index-title><text:p>Contents</text:p></text:index-title>"
                          "<text:p>Start<text:tab/>1</text:p></text:index-body></text:table-of-content>"
                          "<text:alphabetical-index><text:index-body><text:p>key, 1</text:p>"
                          "</text:index-body></text:alphabetical-index>"
                          "<text:illustration-index><text:index-body><text:p>Figure 1</text:p>"
                          "</text:index-body></text:illustration-index>")
        << QStringList { "Contents", "Start\t1", "key, 1", "Figure 1" };
    // Here the text:number label is not kept, unlike the label of the numbered heading above; only
    // the paragraph's text comes out.
    QTest::newRow("numbered paragraph")
        << QStringLiteral("<text:numbered-paragraph><text:number>1.</text:number>"
                          "<text:p>numbered</text:p></text:numbered-paragraph>")
        << QStringList { "numbered" };
    // A shape standing at body level gives its paragraph as a block before the next paragraph.
    QTest::newRow("shape anchored to the page")
        << QStringLiteral("<draw:custom-shape><text:p>shape text</text:p></draw:custom-shape>") + p.arg("x")
        << QStringList { "shape text", "x" };
    // Paragraphs inside a tracked deletion are left out; only the paragraph after them remains.
    QTest::newRow("deleted text stays out")
        << QStringLiteral("<text:tracked-changes><text:changed-region><text:deletion>"
                          "<text:p>gone</text:p></text:deletion></text:changed-region>"
                          "</text:tracked-changes>") + p.arg("kept")
        << QStringList { "kept" };
    // Nested sections flatten into their paragraphs in document order.
    QTest::newRow("sections in sections")
        << QStringLiteral("<text:section><text:p>a</text:p><text:section><text:p>b</text:p>"
                          "</text:section><text:p>c</text:p></text:section>")
        << QStringList { "a", "b", "c" };
}
// clang-format on

void TstOdfImport::bodyText()
{
    QFETCH(QString, body);
    QFETCH(QStringList, expected);
    // No file path is given here; importContent hands the content stream to the reader directly.
    OOReader reader { QString() };
    // content() wraps the body, with TestStyles as its automatic styles, into a whole content
    // stream. A fresh reader is built for each row.
    importContent(reader, content(body, TestStyles));
    QCOMPARE(blocks(reader.document), expected);
}

void TstOdfImport::runFormats()
{
    OOReader reader { QString() };
    importContent(
        reader,
        content("<text:p text:style-name=\"P1\"><text:span text:style-name=\"T1\">bold</text:span> "
                "<text:span text:style-name=\"T2\">italic</text:span> "
                "<text:span text:style-name=\"T3\">under</text:span>"
                "<text:span text:style-name=\"T1\">o<text:span text:style-name=\"T2\">x</text:span>"
                "<text:span text:style-name=\"Zz\">z</text:span></text:span></text:p>",
                TestStyles));
    const QTextDocument *doc = reader.document;
    // P1 centres its paragraph, and the first block takes that alignment.
    QVERIFY(doc->begin().blockFormat().alignment() & Qt::AlignHCenter);
    QCOMPARE(formatAt(doc, "bold").fontWeight(), int(QFont::Bold));
    QVERIFY(!formatAt(doc, "bold").fontItalic());
    QVERIFY(formatAt(doc, "italic").fontItalic());
    QVERIFY(formatAt(doc, "italic").fontWeight() != int(QFont::Bold));
    QVERIFY(formatAt(doc, "under").fontUnderline());
    // The blank between two runs is plain text of the paragraph.
    QTextCursor c(const_cast<QTextDocument *>(doc));
    // "bold" takes positions 0 to 3 and the blank sits at 4. A cursor at 5 therefore reports the
    // blank's format, which must be neither bold nor italic.
    c.setPosition(5);
    QCOMPARE(doc->characterAt(4), QChar(' '));
    QVERIFY(c.charFormat().fontWeight() != int(QFont::Bold));
    QVERIFY(!c.charFormat().fontItalic());
    // A nested span takes the outer style first and its own over it.
    QVERIFY(formatAt(doc, "x").fontItalic());
    // "z" names the unknown style Zz, so it keeps only the outer T1 format and stays bold.
    QCOMPARE(formatAt(doc, "z").fontWeight(), int(QFont::Bold));
}

void TstOdfImport::paragraphStyleFormats()
{
    // Paragraphs bold or italic as a whole: styles with text properties only,
    // or with them before the paragraph properties, under what spans state.
    const QString styles = TestStyles +
        QStringLiteral("<style:style style:name=\"PB\" style:family=\"paragraph\">"
                       "<style:text-properties fo:font-weight=\"bold\" "
                       "style:font-weight-complex=\"bold\"/></style:style>"
                       "<style:style style:name=\"PI\" style:family=\"paragraph\">"
                       "<style:text-properties fo:font-style=\"italic\"/>"
                       "<style:paragraph-properties fo:text-align=\"end\"/></style:style>"
                       "<style:style style:name=\"TN\" style:family=\"text\">"
                       "<style:text-properties fo:font-weight=\"normal\"/></style:style>");
    // PB makes its paragraphs bold through text properties alone; PI states italic ahead of its
    // paragraph properties. TN sets the weight back to normal for the runs it covers.
    OOReader reader { QString() };
    importContent(
        reader,
        content(QStringLiteral(
                    "<text:p text:style-name=\"PB\">bold <text:span text:style-name=\"T2\">"
                    "both</text:span> <text:span text:style-name=\"TN\">light</text:span> "
                    "<text:span text:style-name=\"T2\">outer<text:span text:style-name=\"TN\">"
                    "nest</text:span></text:span> ದಪ್ಪ</text:p>"
                    "<text:p text:style-name=\"PI\">slanted</text:p>"
                    "<text:p text:style-name=\"PB\"/>"),
                styles));
    const QTextDocument *doc = reader.document;
    // clang-format off
    const struct { const char *needle; bool bold; bool italic; } runs[] = {
        { "bold", true, false }, { "both", true, true }, { "light", false, false },
        { "outer", true, true }, { "nest", false, true }, { "ದಪ್ಪ", true, false }, { "slanted", false, true },
    };
    // clang-format on
    for (const auto &run : runs) {
        // Each needle's first character is checked against its expected weight and slant. A span's
        // own setting overrides the paragraph's, and a nested span overrides its outer one, as
        // "nest" shows.
        const QTextCharFormat f = formatAt(doc, QString::fromUtf8(run.needle));
        QVERIFY2((f.fontWeight() == int(QFont::Bold)) == run.bold, run.needle);
        QVERIFY2(f.fontItalic() == run.italic, run.needle);
    }
    // The second paragraph, styled PI, aligns to "end", which the row expects to read as right
    // alignment.
    QVERIFY(doc->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignRight);
    // An empty paragraph keeps its style's format for what is typed into it.
    const QTextBlock empty = doc->findBlockByNumber(2);
    QCOMPARE(empty.text(), QString());
    // The empty third paragraph has no character, yet both its block's char format and a cursor
    // placed in it report bold. What is typed there would therefore come out bold.
    QCOMPARE(empty.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(QTextCursor(empty).charFormat().fontWeight(), int(QFont::Bold));
}

void TstOdfImport::emptyBlocksKeepTheirHeight_data()
{
    QTest::addColumn<QString>("body");
    // The Big style, defined in the test below, sets a 36pt font that makes the height difference
    // plain.
    const QString big = QStringLiteral("<text:p text:style-name=\"Big\">%1</text:p>");
    // The first block of each pair is empty, the second holds a letter.
    QTest::newRow("paragraphs") << big.arg("") + big.arg("x");
    // An empty span inside the first paragraph must not count as content, so that block stays
    // empty.
    QTest::newRow("paragraphs with an empty span")
        << big.arg("<text:span text:style-name=\"T1\"/>") + big.arg("x");
    // The same pair placed in two cells of one table row.
    QTest::newRow("table cells")
        << QStringLiteral("<table:table><table:table-column table:number-columns-repeated=\"2\"/>"
                          "<table:table-row><table:table-cell>%1</table:table-cell>"
                          "<table:table-cell>%2</table:table-cell></table:table-row></table:table>")
               .arg(big.arg(""), big.arg("x"));
}

// Empty paragraphs and cells of a file are as high as their font makes
// them, without a character in them.
void TstOdfImport::emptyBlocksKeepTheirHeight()
{
    QFETCH(QString, body);
    const QString styles = TestStyles +
        QStringLiteral("<style:style style:name=\"Big\" style:family=\"paragraph\">"
                       "<style:text-properties fo:font-size=\"36pt\"/></style:style>");
    OOReader reader { QString() };
    importContent(reader, content(body, styles));
    QTextDocument *doc = reader.document;
    QTextBlock empty;
    QTextBlock filled;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // No block may fill its emptiness with a no-break space; the height must come from the
        // block's format alone.
        QVERIFY2(!b.text().contains(Nbsp), qPrintable(b.text()));
        // The empty block is taken as the one directly before "x", and only while no "x" has been
        // found yet. The first such pair in the document is the one compared.
        if (b.text() == QLatin1String("x"))
            filled = b;
        else if (!filled.isValid() && !empty.isValid() && b.next().isValid() &&
                 (b.next().text() == QLatin1String("x")))
            empty = b;
    }
    QVERIFY(empty.isValid() && filled.isValid());
    QCOMPARE(empty.text(), QString());
    // Both heights come from the layout's bounding rectangles. They must agree to within one unit,
    // the empty block being as high as the 36pt letter's block.
    const qreal emptyHeight = doc->documentLayout()->blockBoundingRect(empty).height();
    const qreal filledHeight = doc->documentLayout()->blockBoundingRect(filled).height();
    QVERIFY2(qAbs(emptyHeight - filledHeight) < 1,
             qPrintable(QStringLiteral("%1 against %2").arg(emptyHeight).arg(filledHeight)));
}

void TstOdfImport::notes()
{
    // The note's class, its citation and its body fill the three arguments in that order.
    const QString note = QStringLiteral(
        "<text:note text:note-class=\"%1\"><text:note-citation>%2</text:note-citation>"
        "<text:note-body>%3</text:note-body></text:note>");
    OOReader reader { QString() };
    importContent(
        reader,
        content(
            "<text:p text:style-name=\"Standard\">word" +
                note.arg("footnote", "1",
                         "<text:p>First note.</text:p><text:list text:style-name=\"L1\">"
                         "<text:list-item><text:p>listed</text:p></text:list-item></text:list>") +
                " more<text:span text:style-name=\"T1\">bold" +
                note.arg("endnote", "i",
                         "<text:p>End <text:span text:style-name=\"T2\">endword"
                         "</text:span>.</text:p>") +
                "</text:span></text:p>"
                "<table:table><table:table-column/><table:table-row><table:table-cell>"
                "<text:p>cell" +
                note.arg("footnote", "2", "<text:p>From a cell.</text:p>") +
                "</text:p></table:table-cell></table:table-row></table:table>"
                "<text:p>last</text:p>",
            TestStyles));
    const QTextDocument *doc = reader.document;
    QStringList all = blocks(doc);
    // The citation where it stands, the bodies after everything else, each
    // beginning with its citation.
    QCOMPARE(all.first(), QStringLiteral("word1 moreboldi"));
    // The note bodies follow everything else, in the order they appear. Footnote 1 spans two
    // blocks, its list item being the second; the endnote and the footnote from the table cell
    // follow.
    QCOMPARE(all.mid(all.size() - 4),
             (QStringList { "1 First note.", "listed", "i End endword.", "2 From a cell." }));
    QVERIFY(all.contains(QStringLiteral("cell2")));
    // "last" ends the body proper, so it sits directly before the four note blocks.
    QCOMPARE(all.indexOf(QStringLiteral("last")), all.size() - 5);
    // The citation that begins each note body is raised as a superscript.
    QCOMPARE(formatAt(doc, QStringLiteral("1 ")).verticalAlignment(),
             QTextCharFormat::AlignSuperScript);
    QCOMPARE(formatAt(doc, QStringLiteral("i End")).verticalAlignment(),
             QTextCharFormat::AlignSuperScript);
    QVERIFY(formatAt(doc, QStringLiteral("endword")).fontItalic());
    const QTextBlock listed = doc->findBlockByNumber(all.indexOf(QStringLiteral("listed")));
    QVERIFY(listed.textList() != nullptr);
    // The citation keeps the format of the run it stands in, raised.
    QTextCursor c(const_cast<QTextDocument *>(doc));
    // The cursor sits at the length of the first block's text, so the character before it is the
    // endnote citation "i". It stands inside the bold T1 run.
    c.setPosition(QStringLiteral("word1 moreboldi").size());
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(c.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

void TstOdfImport::links()
{
    OOReader reader { QString() };
    importContent(reader,
                  content("<text:p text:style-name=\"Standard\">one <text:a "
                          "xlink:href=\"http://example.org/x\">two</text:a> three "
                          "<text:a xlink:href=\"http://example.org/y\"><text:span "
                          "text:style-name=\"T1\">four</text:span></text:a></text:p>",
                          TestStyles));
    const QTextDocument *doc = reader.document;
    QCOMPARE(text(doc), QStringLiteral("one two three four"));
    const QTextCharFormat two = formatAt(doc, "two");
    QVERIFY(two.isAnchor());
    QCOMPARE(two.anchorHref(), QStringLiteral("http://example.org/x"));
    QCOMPARE(two.toolTip(), QStringLiteral("http://example.org/x"));
    // Link text gets the colour #dc0000, and its tooltip repeats the target.
    QCOMPARE(two.foreground().color(), QColor("#dc0000"));
    // Runs outside links keep no anchor, no tooltip and not the link colour.
    for (const char *plain : { "one", "three" }) {
        const QTextCharFormat f = formatAt(doc, plain);
        QVERIFY2(!f.isAnchor() && f.toolTip().isEmpty(), plain);
        QVERIFY(f.foreground().color() != QColor("#dc0000"));
    }
    // A span inside a link keeps both: the anchor with its target, and the span's bold weight.
    const QTextCharFormat four = formatAt(doc, "four");
    QVERIFY(four.isAnchor());
    QCOMPARE(four.anchorHref(), QStringLiteral("http://example.org/y"));
    QCOMPARE(four.fontWeight(), int(QFont::Bold));
}

void TstOdfImport::softPageBreakIsNoBreak()
{
    OOReader reader { QString() };
    importContent(
        reader,
        content("<text:p text:style-name=\"Standard\">a</text:p>"
                "<text:soft-page-break/>"
                "<text:p text:style-name=\"Standard\">b<text:soft-page-break/>c</text:p>"));
    // A soft page break adds no block and does not split "bc", whether it stands between
    // paragraphs or inside one.
    QCOMPARE(blocks(reader.document), (QStringList { "a", "bc" }));
    // No block is given a forced page break either; each keeps the automatic policy.
    for (QTextBlock b = reader.document->begin(); b.isValid(); b = b.next())
        QCOMPARE(int(b.blockFormat().pageBreakPolicy()), int(QTextFormat::PageBreak_Auto));
}

void TstOdfImport::preformatted()
{
    OOReader reader { QString() };
    // The CDATA section's content is read as text, so the "<" in it does not start an element.
    importContent(reader, content("<text:p text:style-name=\"Standard\"><![CDATA[a<b]]></text:p>"));
    // The section's text is text, not markup.
    QCOMPARE(text(reader.document).trimmed(), QStringLiteral("a<b"));
}

void TstOdfImport::lists()
{
    OOReader reader { QString() };
    importContent(reader,
                  content("<text:p text:style-name=\"Standard\">before</text:p>"
                          "<text:list text:style-name=\"L1\">"
                          "<text:list-item><text:p>parent</text:p>"
                          "<text:list><text:list-item><text:p>child one</text:p></text:list-item>"
                          "<text:list-item><text:p>child two</text:p></text:list-item></text:list>"
                          "<text:p>parent again</text:p></text:list-item>"
                          "<text:list-item><text:h>second</text:h></text:list-item>"
                          "<text:list-item><text:p>third</text:p></text:list-item>"
                          "</text:list>"
                          "<text:p text:style-name=\"Standard\">after</text:p>",
                          TestStyles));
    const QTextDocument *doc = reader.document;
    // Nested lists add no blocks of their own; their items follow their parent's first paragraph
    // in order.
    QCOMPARE(blocks(doc),
             (QStringList { "before", "parent", "child one", "child two", "parent again", "second",
                            "third", "after" }));
    // Each block's list indent is collected, 0 for blocks outside any list, along with its list
    // pointer to tell lists apart.
    QList<int> indents;
    QList<QTextList *> lists;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        indents << (b.textList() ? b.textList()->format().indent() : 0);
        lists << b.textList();
    }
    // Outer items sit at level 1 and nested items at level 2. "parent again", the heading "second"
    // and "third" return to level 1, while "before" and "after" have no list.
    QCOMPARE(indents, (QList<int> { 0, 1, 2, 2, 1, 1, 1, 0 }));
    // The second paragraph of an item joins the same list as the item's first paragraph and the
    // later items.
    QVERIFY(lists.at(1) == lists.at(4) && lists.at(1) == lists.at(6));
    QVERIFY(lists.at(2) == lists.at(3) && lists.at(2) != lists.at(1));
    QCOMPARE(lists.at(1)->format().style(), QTextListFormat::ListDecimal);
    // Four blocks belong to the outer list: "parent", "parent again", "second" and "third".
    QCOMPARE(lists.at(1)->count(), 4);
}

void TstOdfImport::listWithoutStyle()
{
    // A list whose style is missing or unknown keeps its text.
    OOReader reader { QString() };
    importContent(
        reader,
        content("<text:p text:style-name=\"Standard\">x</text:p>"
                "<text:list><text:list-item><text:p>a</text:p></text:list-item></text:list>"
                "<text:list "
                "text:style-name=\"Nowhere\"><text:list-item><text:p>b</text:p></text:list-item></"
                "text:list>"));
    QCOMPARE(blocks(reader.document), (QStringList { "x", "a", "b" }));
    // The block "a", from the list with no style name at all.
    QTextBlock b = reader.document->begin().next();
    QVERIFY(b.textList() != nullptr);
    // A list without a known style falls back to the disc bullet, yet keeps its items as list
    // items.
    QCOMPARE(b.textList()->format().style(), QTextListFormat::ListDisc);
}

// clang-format off
void TstOdfImport::tables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // firstRow joins the first row's cell texts with commas, including empty cells.
    QTest::addColumn<QString>("firstRow"); // cell texts joined by ","

    // A row of two cells, each holding one paragraph, filled by arg().
    const QString row2 = QStringLiteral("<table:table-row><table:table-cell><text:p>%1</text:p></table:table-cell>"
                                        "<table:table-cell><text:p>%2</text:p></table:table-cell></table:table-row>");
    // Three columns are declared, but each row has two cells, so the third cell of the first row
    // is empty and the joined text ends with a comma.
    QTest::newRow("three unstyled columns")
        << QStringLiteral("<table:table table:name=\"T\"><table:table-column table:number-columns-repeated=\"3\"/>%1%2</table:table>")
               .arg(row2.arg("a", "b"), row2.arg("c", "d"))
        << 2 << 3 << "a,b,";
    // Header rows, plain rows and nested row groups all become rows of the same table, four in
    // total.
    QTest::newRow("row groups")
        << QStringLiteral("<table:table><table:table-column table:number-columns-repeated=\"2\"/>"
                          "<table:table-header-rows>%1</table:table-header-rows>"
                          "<table:table-rows>%2</table:table-rows>"
                          "<table:table-row-group>%3<table:table-row-group>%4</table:table-row-group></table:table-row-group>"
                          "</table:table>")
               .arg(row2.arg("h1", "h2"), row2.arg("r1", "x"), row2.arg("g1", "x"), row2.arg("g2", "x"))
        << 4 << 2 << "h1,h2";
    // Without any column declaration, the column count comes from the cells of the row.
    QTest::newRow("no column declarations")
        << QStringLiteral("<table:table>%1</table:table>").arg(row2.arg("a", "b")) << 1 << 2 << "a,b";
    // With one column declared, the second cell of the row is dropped.
    QTest::newRow("cell beyond the columns is dropped")
        << QStringLiteral("<table:table><table:table-column/>%1</table:table>").arg(row2.arg("a", "b"))
        << 1 << 1 << "a";
}
// clang-format on

void TstOdfImport::tables()
{
    QFETCH(QString, table);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, firstRow);
    OOReader reader { QString() };
    importContent(reader,
                  content("<text:p text:style-name=\"Standard\">before</text:p>" + table +
                          "<text:p text:style-name=\"Standard\">after</text:p>"));
    // Only a table at the document's top level is found, which is where the body puts this one.
    QTextTable *t = firstTable(reader.document);
    QVERIFY(t != nullptr);
    QCOMPARE(t->rows(), rows);
    QCOMPARE(t->columns(), columns);
    QStringList first;
    for (int c = 0; c < columns; ++c)
        first << cellText(t, 0, c);
    QCOMPARE(first.join(','), firstRow);
    // The paragraphs before and after the table stay outside it, as the first and last blocks.
    QCOMPARE(blocks(reader.document).first(), QStringLiteral("before"));
    QCOMPARE(blocks(reader.document).last(), QStringLiteral("after"));
}

void TstOdfImport::tableColumns()
{
    OOReader reader { QString() };
    // Three tables follow: one with four declared columns, one with columns but no rows, and one
    // declaring 50000 columns with a single row.
    importContent(
        reader,
        content(
            "<text:p text:style-name=\"Standard\">x</text:p>"
            "<table:table table:style-name=\"Nope\"><table:table-column table:style-name=\"Co1\"/>"
            "<table:table-column table:number-columns-repeated=\"2\"/>"
            "<table:table-column table:style-name=\"Unknown\"/>"
            "<table:table-row><table:table-cell/></table:table-row></table:table>"
            "<table:table><table:table-column table:number-columns-repeated=\"7\"/></table:table>"
            "<table:table><table:table-column table:number-columns-repeated=\"50000\"/>"
            "<table:table-row><table:table-cell/></table:table-row></table:table>",
            TestStyles));
    QList<QTextTable *> tables;
    for (QTextFrame *f : reader.document->rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f))
            tables << t;
    // The table of columns without rows inserts no table.
    QCOMPARE(tables.size(), 2);
    const QTextTableFormat f = tables.at(0)->format();
    // An unknown table style still gives a table spanning the full width.
    QCOMPARE(f.width(), QTextLength(QTextLength::PercentageLength, 100));
    const QList<QTextLength> widths = f.columnWidthConstraints();
    // Co1 fixes the first column at 72; the other three, including the one with the unknown style,
    // each get a 25 per cent width, a quarter of the four declared.
    QCOMPARE(widths.size(), 4);
    QCOMPARE(widths.at(0), QTextLength(QTextLength::FixedLength, 72));
    for (int i = 1; i < 4; ++i)
        QCOMPARE(widths.at(i), QTextLength(QTextLength::PercentageLength, 25));
    // The 50000 declared columns are capped at the reader's column limit.
    QCOMPARE(tables.at(1)->columns(), int(OOReader::MaxTableColumns));
}

void TstOdfImport::tableCells()
{
    OOReader reader { QString() };
    importContent(
        reader,
        content("<text:p text:style-name=\"Standard\">x</text:p>"
                "<table:table><table:table-column table:number-columns-repeated=\"3\"/>"
                "<table:table-row><table:table-cell table:number-columns-spanned=\"2\" "
                "table:style-name=\"Ce1\"><text:p>wide</text:p></table:table-cell>"
                "<table:covered-table-cell><text:p>hidden</text:p></table:covered-table-cell>"
                "<table:table-cell "
                "table:number-rows-spanned=\"2\"><text:p>tall</text:p></table:table-cell></"
                "table:table-row>"
                "<table:table-row><table:table-cell table:number-columns-spanned=\"2\" "
                "table:number-rows-spanned=\"2\">"
                "<text:p>one</text:p><text:p>two</text:p></table:table-cell>"
                "<table:covered-table-cell/><table:covered-table-cell/></table:table-row>"
                "<table:table-row><table:covered-table-cell/><table:covered-table-cell/>"
                "<table:table-cell><table:table><table:table-column/>"
                "<table:table-row><table:table-cell><text:p>inner</text:p></table:table-cell></"
                "table:table-row></table:table>"
                "<text:p>below inner</text:p></table:table-cell></table:table-row>"
                "</table:table>",
                TestStyles));
    QTextTable *t = firstTable(reader.document);
    QVERIFY(t != nullptr);
    // The cell spanned over two columns keeps its span. The covered cell's paragraph is not read
    // into the document.
    QCOMPARE(t->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(cellText(t, 0, 0), QStringLiteral("wide"));
    QVERIFY(!text(reader.document).contains(QStringLiteral("hidden")));
    // Ce1's background colour, #00ff00, is given to the spanning cell.
    QCOMPARE(t->cellAt(0, 0).format().background().color(), QColor(0, 255, 0));
    QCOMPARE(t->cellAt(0, 2).rowSpan(), 2);
    // Both spans: the cell covers the rows and the columns.
    QCOMPARE(t->cellAt(1, 0).columnSpan(), 2);
    QCOMPARE(t->cellAt(1, 0).rowSpan(), 2);
    QCOMPARE(cellText(t, 1, 0), QStringLiteral("one|two"));
    // A table in a cell, and the cell's text after it.
    const QString last = cellText(t, 2, 2);
    QVERIFY2(last.contains(QStringLiteral("inner")) && last.endsWith(QStringLiteral("below inner")),
             qPrintable(last));
    // The nested table is the only child frame of the outer table.
    const QList<QTextFrame *> inCell = t->childFrames();
    QCOMPARE(inCell.size(), 1);
    QVERIFY(qobject_cast<QTextTable *>(inCell.first()) != nullptr);
}

void TstOdfImport::textBox()
{
    OOReader reader { QString() };
    importContent(reader,
                  content("<text:p text:style-name=\"Standard\">before<draw:frame "
                          "draw:style-name=\"fr1\" svg:width=\"144pt\" svg:height=\"72pt\">"
                          "<draw:text-box><text:p>box one</text:p><text:p>box "
                          "two</text:p></draw:text-box></draw:frame>after</text:p>"
                          "<text:p "
                          "text:style-name=\"Standard\">next<text:span><draw:frame><draw:text-box><"
                          "text:p>inline</text:p>"
                          "</draw:text-box></draw:frame></text:span></text:p>",
                          TestStyles));
    // A box in a span (anchored to a character of the run) is a box too.
    const QList<QTextFrame *> frames = reader.document->rootFrame()->childFrames();
    // A frame standing in the paragraph and one inside a span both become child frames of the root
    // frame.
    QCOMPARE(frames.size(), 2);
    // Collects the text of each block the box holds, skipping entries that are child frames rather
    // than blocks.
    const auto inside = [](QTextFrame *box) {
        QStringList texts;
        for (QTextFrame::iterator it = box->begin(); !it.atEnd(); ++it)
            if (it.currentBlock().isValid())
                texts << it.currentBlock().text();
        return texts;
    };
    QTextFrame *box = frames.first();
    // The frame's svg width and height, given in points, become fixed lengths of 144 and 72.
    QCOMPARE(box->frameFormat().width(), QTextLength(QTextLength::FixedLength, 144));
    QCOMPARE(box->frameFormat().height(), QTextLength(QTextLength::FixedLength, 72));
    QCOMPARE(inside(box), (QStringList { "box one", "box two" }));
    QCOMPARE(inside(frames.at(1)), QStringList { "inline" });
    const QStringList all = blocks(reader.document);
    // The text around the first box stays in the body: "before" is the first block, and "after"
    // and "next" appear in it as well.
    QCOMPARE(all.first(), QStringLiteral("before"));
    QVERIFY(all.contains(QStringLiteral("after")));
    QVERIFY(all.contains(QStringLiteral("next")));
}

void TstOdfImport::pictures()
{
    // A picture of five by seven pixels, so its size can be checked after the import.
    const QByteArray picture = png(5, 7);
    OOReader reader { QString() };
    // Four frames: one styled with a size in points, one reaching the same member by a "./" path,
    // one whose member is missing, and one from another folder of the package.
    importContent(
        reader,
        content("<text:p text:style-name=\"Standard\">"
                "<draw:frame draw:style-name=\"fr1\" svg:width=\"30pt\" "
                "svg:height=\"20pt\"><draw:image xlink:href=\"Pictures/a.png\"/></draw:frame>"
                "<draw:frame draw:style-name=\"Graphics\"><draw:image "
                "xlink:href=\"./Pictures/a.png\"/></draw:frame>"
                "<draw:frame svg:width=\"0cm\"><draw:image "
                "xlink:href=\"Pictures/missing.png\"/></draw:frame>"
                "<draw:frame><draw:image xlink:href=\"media/b.png\"/></draw:frame>"
                "</text:p>",
                TestStyles),
        { { QStringLiteral("Pictures/a.png"), picture },
          { QStringLiteral("media/b.png"), png(2, 2) } });
    // Image formats are collected from every fragment of every block, in document order.
    QList<QTextImageFormat> images;
    for (QTextBlock b = reader.document->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
    // Every frame yields an image format, even the one whose member is missing, and the reader
    // counts all four.
    QCOMPARE(images.size(), 4);
    QCOMPARE(reader.imageCount, 4);
    // Each image is given a generated name matching this pattern, and its tooltip repeats that
    // name.
    const QRegularExpression name(QStringLiteral("^\\d+-\\d{3}1-graphic-frame$"));
    QVERIFY2(name.match(images.at(0).name()).hasMatch(), qPrintable(images.at(0).name()));
    QCOMPARE(images.at(0).toolTip(), images.at(0).name());
    // The frame's width and height of 30pt and 20pt carry over to the image.
    QCOMPARE(images.at(0).width(), 30.0);
    QCOMPARE(images.at(0).height(), 20.0);
    // A width of 0cm sets no width property at all.
    QVERIFY(!images.at(2).hasProperty(QTextFormat::ImageWidth));
    // Only the frame naming the missing member has no image resource in the document.
    const QList<bool> present { true, true, false, true };
    for (int i = 0; i < images.size(); ++i) {
        const QVariant r =
            reader.document->resource(QTextDocument::ImageResource, QUrl(images.at(i).name()));
        QCOMPARE(r.isValid() && !r.value<QImage>().isNull(), present.at(i));
    }
    // The resource registered under the first name is the 5 by 7 picture itself.
    QCOMPARE(reader.document->resource(QTextDocument::ImageResource, QUrl(images.at(0).name()))
                 .value<QImage>()
                 .size(),
             QSize(5, 7));
}

void TstOdfImport::pictureFiles()
{
    ZuvoTest::TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("pics/near.png"), png(3, 3)));
    QVERIFY(env.writeFile(QStringLiteral("pics/not-a-picture.png"), "hello"));
    QDir().mkpath(env.filePath(QStringLiteral("pics/folder.png")));
    const QString docPath = env.filePath(QStringLiteral("pics/doc.odt"));
    const QString fileUrl =
        QUrl::fromLocalFile(env.filePath(QStringLiteral("pics/near.png"))).toString();
    // In order: an absolute file URL, a path relative to the package, a folder, a device, a file
    // that is not a picture, and a path to a file that does not exist.
    const QStringList links {
        fileUrl,
        QStringLiteral("../near.png"),
        QUrl::fromLocalFile(env.filePath(QStringLiteral("pics/folder.png"))).toString(),
        QStringLiteral("file:///dev/zero"),
        QUrl::fromLocalFile(env.filePath(QStringLiteral("pics/not-a-picture.png"))).toString(),
        QStringLiteral("../absent.png")
    };
    QString body = QStringLiteral("<text:p text:style-name=\"Standard\">");
    for (const QString &l : links)
        body += QStringLiteral("<draw:frame><draw:image xlink:href=\"%1\"/></draw:frame>").arg(l);
    body += QStringLiteral("</text:p>");
    // A package with a content and a styles stream, written into the pics folder next to near.png.
    QVERIFY(writeOdt(docPath, { { "content.xml", content(body) }, { "styles.xml", stylesXml() } }));
    OOReader reader(docPath);
    QSignalSpy ready(&reader, &OOReader::ready);
    reader.read();
    QCOMPARE(ready.count(), 1);
    QList<bool> present;
    for (QTextBlock b = reader.document->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                present << reader.document
                               ->resource(QTextDocument::ImageResource,
                                          QUrl(it.fragment().charFormat().toImageFormat().name()))
                               .isValid();
    // Only the two links reaching near.png give a resource. The relative one resolves from the
    // package's own folder, pics.
    QCOMPARE(present, (QList<bool> { true, true, false, false, false, false }));
}

// clang-format off
void TstOdfImport::ootrimmed_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("transform");
    QTest::addColumn<QString>("expected");
    // The blank runs collapse to one space each, and the blanks at either end become no-break
    // spaces.
    QTest::newRow("blanks") << "  a   b " << "none" << Nbsp + "a b" + Nbsp;
    // Capitalizing raises the first letter of each word and lowers the rest.
    QTest::newRow("capitalize") << "hELLO wORLD" << "capitalize" << "Hello world";
    QTest::newRow("uppercase") << "ab" << "uppercase" << "AB";
    QTest::newRow("lowercase") << "AB" << "lowercase" << "ab";
    // Entities in the input are turned into the characters they stand for.
    QTest::newRow("entities") << "a &amp; b &lt;c&gt;" << "none" << "a & b <c>";
    QTest::newRow("empty") << "" << "none" << "";
}
// clang-format on

void TstOdfImport::ootrimmed()
{
    QFETCH(QString, input);
    QFETCH(QString, transform);
    QFETCH(QString, expected);
    // The scope operator reaches the free function; an unqualified name here would mean this very
    // slot.
    QCOMPARE(::ootrimmed(input, transform), expected);
}

void TstOdfImport::domBuilder()
{
    QDomDocument doc;
    // Under a:p, the blank between the spans is dropped, leaving two children. Under text:p it is
    // kept as a third child, since the next checks count them that way.
    QVERIFY(buildOdfDom(
        "<r>\n <a:p><s>x</s> <s>y</s></a:p>\n <text:p><s>x</s> <s>y</s></text:p> <![CDATA[ ]]></r>",
        doc));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.childNodes().count(), 3); // no white space between the elements; CDATA stays
    QCOMPARE(root.firstChildElement("a:p").childNodes().count(), 2);
    QCOMPARE(root.firstChildElement("text:p").childNodes().count(), 3);
    QVERIFY(root.lastChild().isCDATASection());

    QString error;
    // Markup that is not well-formed makes the build fail, fills in the error text and leaves the
    // document null.
    QVERIFY(!buildOdfDom("<r><a></r>", doc, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(doc.isNull());

    // Nesting past the bound is left out, the rest stays.
    QByteArray deep = "<r><text:p>top";
    // Five thousand nested spans open inside the first paragraph and are closed in turn.
    for (int i = 0; i < 5000; ++i)
        deep += "<text:span>x";
    for (int i = 0; i < 5000; ++i)
        deep += "</text:span>";
    deep += "</text:p><text:p>next</text:p></r>";
    // With a nesting limit of 256, the build succeeds and the root keeps both paragraphs.
    QVERIFY(buildOdfDom(deep, doc, nullptr, 256));
    QCOMPARE(doc.documentElement().childNodes().count(), 2);
    int depth = 0;
    // Following first children down from the root counts the root plus at most 256 levels below
    // it.
    for (QDomElement e = doc.documentElement(); !e.isNull(); e = e.firstChildElement())
        ++depth;
    QVERIFY(depth <= 257);
    // And the whole import over it converts what is left.
    OOReader reader { QString() };
    // The mid call strips the 3-byte "<r>" at the front and the 4-byte "</r>" at the end, leaving
    // a body of two paragraphs.
    importContent(reader, content(QString::fromUtf8(deep.mid(3, deep.size() - 7))));
    QVERIFY(text(reader.document).startsWith(QStringLiteral("topx")));
    QVERIFY(text(reader.document).endsWith(QStringLiteral("next")));
}

// clang-format off
void TstOdfImport::driver_data()
{
    // A file starting with "zip:" is written as a package whose content stream is the rest of the
    // bytes; any other value is written as the file itself.
    QTest::addColumn<QByteArray>("file"); // bytes of the file, or a container marker
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("progress");
    QTest::addColumn<QString>("error");
    const QString notADocument = "The file is not an OpenDocument text: it has no content.";
    const QString damaged = "The document is damaged: only the text before the damage could be read.";
    // A plain text file is no package at all, so no progress is reported and the reader says it is
    // not an OpenDocument text.
    QTest::newRow("plain text named odt") << QByteArray("just text\n") << "" << false << notADocument;
    // A package with a styles stream but no content stream gets the same message.
    QTest::newRow("container without content") << QByteArray("zip:") << "" << false << notADocument;
    // Content that breaks off mid-paragraph reports progress, yields no text and is called
    // damaged.
    QTest::newRow("content not well-formed") << QByteArray("zip:<office:document-content><text:p>") << "" << true
                                             << damaged;
    // A body without paragraphs is no error; it just reports no progress.
    QTest::newRow("content without paragraphs")
        << QByteArray("zip:<office:document-content><office:body><office:text/></office:body></office:document-content>")
        << "" << false << "";
    QTest::newRow("only a heading")
        << QByteArray("zip:<office:document-content><office:body><office:text><text:h>H</text:h></office:text></office:body></office:document-content>")
        << "H" << true << "";
}
// clang-format on

void TstOdfImport::driver()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QFETCH(bool, progress);
    QFETCH(QString, error);
    ZuvoTest::TempEnv env;
    const QString path = env.filePath(QStringLiteral("doc.odt"));
    // The marker selects a package: with bytes after it, they become content.xml; with none, only
    // styles.xml is written.
    if (file.startsWith("zip:")) {
        QList<QPair<QString, QByteArray>> members;
        if (file.size() > 4)
            members.append({ QStringLiteral("content.xml"), file.mid(4) });
        members.append({ QStringLiteral("styles.xml"), stylesXml() });
        QVERIFY(writeOdt(path, members));
    } else {
        QVERIFY(env.writeFile(QStringLiteral("doc.odt"), file));
    }
    OOReader reader(path);
    QSignalSpy ready(&reader, &OOReader::ready);
    QSignalSpy status(&reader, &OOReader::statusRead);
    QSignalSpy errors(&reader, &OOReader::setError);
    reader.read();
    QCOMPARE(ready.count(), 1);
    // progress says whether statusRead was emitted at least once.
    QCOMPARE(!status.isEmpty(), progress);
    QCOMPARE(reader.document->toPlainText(), expected);
    // The message checked is the first argument of the first setError emission, or empty when none
    // came.
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), error);
}

void TstOdfImport::contentBound_data()
{
    QTest::addColumn<QString>("member"); // the stream made large
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("understated"); // the archive claims a small size
    QTest::addColumn<bool>("opened");
    // The size limit the reader sets for each XML stream of a package.
    const qint64 cap = OOReader::MaxXmlMemberSize;
    QTest::newRow("content at the bound") << "content.xml" << cap << false << true;
    QTest::newRow("content over the bound") << "content.xml" << cap + 1 << false << false;
    // The archive's headers are rewritten to claim a small size, yet the stream is still refused
    // once it is read past the limit.
    QTest::newRow("content over, size understated") << "content.xml" << cap + 1 << true << false;
    QTest::newRow("styles over the bound") << "styles.xml" << cap + 1 << false << false;
    // A settings stream over the limit leaves the document readable, though a warning is still
    // logged.
    QTest::newRow("settings over the bound") << "settings.xml" << cap + 1 << false << true;
}

// The streams of a document are bounded far below pictures: one over the
// bound is refused with a message, one at it is read. Both are mostly white
// space between elements, which costs little to convert.
void TstOdfImport::contentBound()
{
    QFETCH(QString, member);
    QFETCH(qint64, size);
    QFETCH(bool, understated);
    QFETCH(bool, opened);
    // Inserts blanks before the closing tag until the stream is exactly `size` bytes. A 300-byte
    // stream padded to the limit gains the limit minus 300 blanks.
    const auto padded = [size](QByteArray xml) {
        const qsizetype end = xml.lastIndexOf("</office:document-content>");
        xml.insert(end, QByteArray(size - xml.size(), ' '));
        return xml;
    };
    QByteArray contentXml = content("<text:p>kept</text:p>");
    QByteArray styles = stylesXml();
    QByteArray settings = "<office:document-settings/>";
    if (member == QLatin1String("content.xml"))
        contentXml = padded(contentXml);
    else if (member == QLatin1String("styles.xml"))
        styles.insert(styles.size() - int(sizeof("</office:document-styles>")) + 1,
                      QByteArray(size - styles.size(), ' '));
    else
        settings.append(QByteArray(size - settings.size(), ' '));
    ZuvoTest::TempEnv env;
    const QString path = env.filePath(QStringLiteral("big.odt"));
    CZIP::QZipWriter zip(path);
    zip.addFile(QStringLiteral("content.xml"), contentXml);
    zip.addFile(QStringLiteral("styles.xml"), styles);
    zip.addFile(QStringLiteral("settings.xml"), settings);
    zip.close();
    QVERIFY(zip.status() == CZIP::QZipWriter::NoError);
    // The large buffers are freed once the archive is written, before it is read back.
    contentXml.clear();
    styles.clear();
    settings.clear();
    if (understated) {
        // Central and local headers both claim 1000 bytes for the member.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const QByteArray name = member.toLatin1();
        // The signatures of a central-directory record and a local file header, as the ZIP format
        // defines them.
        for (const char *signature : { "PK\x01\x02", "PK\x03\x04" }) {
            // Where each header stores the member's uncompressed size: 24 bytes into a central
            // record, 22 into a local header.
            const int offset = qstrcmp(signature, "PK\x01\x02") == 0 ? 24 : 22;
            // Where each header's file name begins: 46 bytes in, or 30.
            const int nameAt = qstrcmp(signature, "PK\x01\x02") == 0 ? 46 : 30;
            for (qsizetype at = bytes.indexOf(signature); at >= 0;
                 at = bytes.indexOf(signature, at + 4)) {
                // Only the headers naming the enlarged member are rewritten.
                if (bytes.mid(at + nameAt, name.size()) == name) {
                    // ZIP stores its numbers low byte first.
                    bytes[at + offset] = char(0xe8);
                    bytes[at + offset + 1] = char(0x03);
                    bytes[at + offset + 2] = 0;
                    bytes[at + offset + 3] = 0;
                }
            }
        }
        f.seek(0);
        QVERIFY(f.write(bytes) == bytes.size());
    }

    OOReader reader(path);
    QSignalSpy ready(&reader, &OOReader::ready);
    QSignalSpy errors(&reader, &OOReader::setError);
    // A refused stream must log a QZip warning naming the member, whether it was found too large
    // or inflated past the limit; the test fails if that warning does not come.
    if (!opened)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^QZip: %1 (is larger|inflates)")
                                                    .arg(QRegularExpression::escape(member))));
    else if (member == QLatin1String("settings.xml"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QZip: settings")));
    reader.read();
    QCOMPARE(ready.count(), 1);
    // Refused streams leave the document empty and give the message saying the document is too
    // large.
    QCOMPARE(reader.document->toPlainText(), opened ? QStringLiteral("kept") : QString());
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(),
             opened ? QString() : QStringLiteral("The document is too large to open."));
    // The body is converted as it is read and not kept as a tree.
    if (opened)
        QVERIFY(reader.contentDom.documentElement()
                    .firstChildElement(QStringLiteral("office:body"))
                    .firstChildElement(QStringLiteral("office:text"))
                    .firstChild()
                    .isNull());
}

void TstOdfImport::damagedContent_data()
{
    // keep 0 cuts right after "third"; a negative value cuts before the first paragraph's start
    // tag.
    QTest::addColumn<int>("keep"); // bytes of the stream kept, from the end of "third"
    QTest::addColumn<QStringList>("expected");
    // The unfinished third paragraph is lost; the two complete ones are kept.
    QTest::newRow("cut inside a paragraph") << 0 << QStringList { "first", "second" };
    // Cut before the first paragraph begins: no text, but still damaged.
    QTest::newRow("cut before any paragraph") << -1 << QStringList { QString() };
}

void TstOdfImport::damagedContent()
{
    QFETCH(int, keep);
    QFETCH(QStringList, expected);
    // What comes before the damage is kept, and the user is told.
    QByteArray broken = content(QStringLiteral("<text:p>first</text:p><text:p>second</text:p>"
                                               "<text:p>third"));
    if (keep < 0)
        broken.truncate(broken.indexOf("<text:p>first"));
    else
        broken.truncate(broken.indexOf("third") + 5);
    OOReader reader { QString() };
    QSignalSpy errors(&reader, &OOReader::setError);
    QSignalSpy ready(&reader, &OOReader::ready);
    // The truncated stream is imported directly, without a package around it.
    importContent(reader, broken);
    QCOMPARE(blocks(reader.document), expected);
    QCOMPARE(ready.count(), 1);
    // Exactly one error is reported, and ready still comes once.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("The document is damaged: only the text before the damage could be "
                            "read."));
}

void TstOdfImport::signalsOfAnImport()
{
    ZuvoTest::TempEnv env;
    const QString path = env.filePath(QStringLiteral("doc.odt"));
    QVERIFY(
        writeOdt(path,
                 { { "content.xml",
                     content("<text:p text:style-name=\"Standard\">a</text:p>"
                             "<text:list "
                             "text:style-name=\"L1\"><text:list-item><text:p>b</text:p></"
                             "text:list-item></text:list>"
                             "<text:p text:style-name=\"Standard\">c<text:page-number/></text:p>",
                             TestStyles) },
                   { "styles.xml", stylesXml() } }));
    // A missing file still ends with one ready signal but reports no progress.
    OOReader missing(env.filePath(QStringLiteral("absent.odt")));
    QSignalSpy missingReady(&missing, &OOReader::ready);
    QSignalSpy missingStatus(&missing, &OOReader::statusRead);
    missing.read();
    QCOMPARE(missingReady.count(), 1);
    QCOMPARE(missingStatus.count(), 0);

    OOReader reader(path);
    QList<QString> order;
    // Progress reports and the final ready are recorded in the order they arrive.
    connect(&reader, &OOReader::statusRead, this, [&order](int current, int total) {
        order << QStringLiteral("%1/%2").arg(current).arg(total);
    });
    connect(&reader, &OOReader::ready, this, [&order] { order << QStringLiteral("ready"); });
    QSignalSpy error(&reader, &OOReader::setError);
    reader.read();
    // "<text:p" occurs four times (the page-number field too): the total.
    QCOMPARE(order, (QList<QString> { "0/4", "1/4", "3/4", "4/4", "4/4", "ready" }));
    QCOMPARE(error.count(), 0);
    QCOMPARE(blocks(reader.document), (QStringList { "a", "b", "c" }));
    // The reader marks that it went through the body.
    QVERIFY(reader.bodyRead);
}

void TstOdfImport::secondReadKeepsResult()
{
    ZuvoTest::TempEnv env;
    const QString path = env.filePath(QStringLiteral("doc.odt"));
    // A package with a content stream and no styles stream.
    QVERIFY(writeOdt(path, { { "content.xml", content("<text:p>kept</text:p>") } }));
    OOReader reader(path);
    QSignalSpy ready(&reader, &OOReader::ready);
    // Each of the two reads emits ready, and the text after the second read is "kept" once, not
    // doubled.
    reader.read();
    reader.read();
    QCOMPARE(ready.count(), 2);
    QCOMPARE(reader.document->toPlainText(), QStringLiteral("kept"));
    // The missing styles stream is recorded on the reader.
    QVERIFY(reader.noStylesFile);
}

void TstOdfImport::duplicateMember()
{
    ZuvoTest::TempEnv env;
    const QString path = env.filePath(QStringLiteral("doc.odt"));
    // Two members share the name content.xml.
    QVERIFY(writeOdt(path,
                     { { "content.xml", content("<text:p>first</text:p>") },
                       { "content.xml", content("<text:p>second</text:p>") } }));
    // The unpacked map holds the name once, next to the mimetype member the writer adds.
    const QMap<QString, QByteArray> members = unzipstream(path);
    QCOMPARE(members.keys(), (QStringList { "content.xml", "mimetype" }));
    OOReader reader(path);
    reader.read();
    // The reader shows the first member's text.
    QCOMPARE(reader.document->toPlainText(), QStringLiteral("first"));
    // A path that does not exist unpacks to an empty map.
    QVERIFY(unzipstream(env.filePath(QStringLiteral("none.odt"))).isEmpty());
}

void TstOdfImport::packageCutShort_data()
{
    QTest::addColumn<QByteArray>("cutAt"); // the package is cut where this begins
    QTest::addColumn<QStringList>("expected");
    // The members are stored as they are, content.xml last: a cut in it
    // leaves its start.
    QTest::newRow("in content.xml") << QByteArray("third") << QStringList { "first", "second" };
    // A cut at the central directory leaves every member's data whole, so all three paragraphs are
    // read.
    QTest::newRow("in the directory")
        << QByteArray("PK\x01\x02") << QStringList { "first", "second", "third" };
    // A cut at content.xml's local header leaves no text, yet the damage is still reported.
    QTest::newRow("before content.xml") << QByteArray("PK\x03\x04\x14") << QStringList {};
}

// A package cut short (a copy broken off) is damaged, not a document that
// happens to be shorter: what is there is shown and the user is told.
void TstOdfImport::packageCutShort()
{
    QFETCH(QByteArray, cutAt);
    QFETCH(QStringList, expected);
    ZuvoTest::TempEnv env;
    const QString path = env.filePath(QStringLiteral("doc.odt"));
    QVERIFY(writeOdt(path,
                     { { "styles.xml", stylesXml() },
                       { "content.xml",
                         content("<text:p>first</text:p><text:p>second</text:p>"
                                 "<text:p>third</text:p>") } }));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    // The last local header is content.xml's; "before" cuts at it.
    const qsizetype at =
        cutAt.startsWith("PK\x03") ? whole.lastIndexOf(cutAt) : whole.indexOf(cutAt);
    // The cut must leave some bytes; resize then truncates the file there.
    QVERIFY(at > 0);
    QVERIFY(file.resize(at));
    file.close();

    OOReader reader(path);
    QSignalSpy errors(&reader, &OOReader::setError);
    reader.read();
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("The document is damaged: only the text before the damage could be "
                            "read."));
    QStringList read = blocks(reader.document);
    // Empty blocks are dropped so only the text read is compared.
    read.removeAll(QString());
    QCOMPARE(read, expected);
}

void TstOdfImport::smallPieces()
{
    // A default-built buffer is open, writable and empty.
    const ReadWriteBuf empty;
    QVERIFY(empty.buffer->isOpen() && empty.buffer->isWritable() && empty.buffer->data().isEmpty());
    // A buffer built from a string holds its UTF-8 bytes and starts at position 0.
    const ReadWriteBuf filled(QStringLiteral("<ಕ/>"));
    QCOMPARE(filled.buffer->pos(), 0);
    QCOMPARE(filled.buffer->data(), QStringLiteral("<ಕ/>").toUtf8());

    // The default frame format has a solid blue border 0.6 wide.
    const QTextFrameFormat frame = DefaultFrameFormat();
    QCOMPARE(frame.borderBrush().color(), QColor(Qt::blue));
    QCOMPARE(frame.borderStyle(), QTextFrameFormat::BorderStyle_Solid);
    QCOMPARE(frame.border(), 0.6);

    // Start elements and texts are copied, white space dropped (but for a
    // CDATA section's, which becomes a comment), and one element closed.
    QByteArray in("<a:b x=\"1\">t <c/>\n <![CDATA[ ]]></a:b>");
    QBuffer source(&in);
    source.open(QIODevice::ReadOnly);
    QByteArray out;
    QBuffer sink(&out);
    sink.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&sink);
    ChildImport copier(&source);
    copier.copyDeep(&source, writer);
    // The copy leaves the source device closed.
    QVERIFY(!source.isOpen());
    // "t " is kept as text and the blank line is dropped. The CDATA section's blank becomes a
    // comment inside c, which is then closed, while a:b is left open.
    QCOMPARE(out, QByteArray("<a:b x=\"1\">t <c><!-- --></c>"));
}

// A picture between two words, saved and opened again: one space on each
// side, as typed.
void TstOdfImport::savedPictureBetweenWords()
{
    ZuvoTest::TempEnv env;
    QTextDocument doc;
    // The picture is registered as a resource under the name the image format below uses.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png")),
                    QImage::fromData(OdfTest::png()));
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("word "));
    QTextImageFormat image;
    image.setName(QStringLiteral("pic.png"));
    cursor.insertImage(image);
    cursor.insertText(QStringLiteral(" word"));
    const QString path = env.filePath(QStringLiteral("picture.odt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The document is written as an OpenDocument package, then read back from that file.
    QVERIFY(OdtWriter().write(doc, &file));
    file.close();

    OOReader reader(path);
    reader.read();
    QVERIFY(reader.document);
    // The picture reads back as one object replacement character, with one space on each side as
    // typed.
    QCOMPARE(OdfTest::text(reader.document),
             QStringLiteral("word ") + QChar(QChar::ObjectReplacementCharacter) +
                 QStringLiteral(" word"));
}

// Creates the application object and runs every test slot of the class.
QTEST_MAIN(TstOdfImport)
#include "tst_odfimport.moc"
