// Small files made to freeze the editor, opened the way the editor opens them
// and laid out as a tab and a printed page lay them out: absurd lengths,
// tables nested thousands deep, long lists. Each opens whole, or with what
// could be read and the reason the rest is missing; none hangs or overflows.
#include "documentimport.h"
#include "documentopen.h"

#include "GZip.h"
#include "testenv.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QtTest/QtTest>

using DocumentOpen::Opened;
using ZuvoTest::TempEnv;

namespace {

// ---------------------------------------------------------------- ODT

QByteArray odtContent(const QByteArray &styles, const QByteArray &body)
{
    // Builds the content.xml text. It declares the office, style, text, table and fo namespaces
    // that the style and body fragments use. `styles` goes inside office:automatic-styles and
    // `body` inside office:text, with nothing escaped, so each fragment must already be
    // well-formed markup.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document-content"
           " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
           " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
           " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
           " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
           " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
           " office:version=\"1.2\">"
           "<office:automatic-styles>" +
        styles +
        "</office:automatic-styles>"
        "<office:body><office:text>" +
        body + "</office:text></office:body></office:document-content>";
}

// Wraps the content in a minimal ODT package. The archive holds just two entries, the mimetype
// first and then content.xml, with no manifest or styles.xml.
QByteArray odt(const QByteArray &styles, const QByteArray &body)
{
    QByteArray bytes;
    // The QBuffer writes straight into `bytes`, so the archive never touches the disk.
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    CZIP::QZipWriter zip(&device);
    // Every entry is stored compressed, the mimetype entry among them.
    zip.setCompressionPolicy(CZIP::QZipWriter::AlwaysCompress);
    zip.addFile(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    zip.addFile(QStringLiteral("content.xml"), odtContent(styles, body));
    // Closing finishes the archive inside `bytes` before they are copied out; the writer and
    // buffer go out of scope afterwards.
    zip.close();
    return bytes;
}

// For example, row 99 and column 9 give `<text:p>Row 99, seat 9</text:p>`. That is the last cell
// of wideBorders(), whose text opens() looks for.
QByteArray cellText(int row, int column)
{
    return "<text:p>Row " + QByteArray::number(row) + ", seat " + QByteArray::number(column) +
        "</text:p>";
}

// A table of 100 rows of 10 cells, each cell bordered a thousand kilometres
// wide.
QByteArray wideBorders()
{
    // ce1 gives each cell a border and padding of 100000000 cm, which is a thousand kilometres.
    // ta1 keeps a sane 17 cm width but carries the same border, so the huge length reaches both
    // the table and cell code paths.
    const QByteArray styles =
        "<style:style style:name=\"ce1\" style:family=\"table-cell\">"
        "<style:table-cell-properties fo:border=\"100000000cm solid #000000\""
        " fo:padding=\"100000000cm\"/></style:style>"
        "<style:style style:name=\"ta1\" style:family=\"table\">"
        "<style:table-properties style:width=\"17cm\" fo:border=\"100000000cm solid #000000\"/>"
        "</style:style>";
    // The single table-column element repeats ten times, matching the ten cells written in each
    // row.
    QByteArray body = "<text:p>The seating plan of the hall follows.</text:p>"
                      "<table:table table:style-name=\"ta1\">"
                      "<table:table-column table:number-columns-repeated=\"10\"/>";
    // This writes 100 rows of 10 cells, so 1,000 cells in all, each with style ce1.
    for (int row = 0; row < 100; ++row) {
        body += "<table:table-row>";
        for (int column = 0; column < 10; ++column)
            body += "<table:table-cell table:style-name=\"ce1\">" + cellText(row, column) +
                "</table:table-cell>";
        body += "</table:table-row>";
    }
    // The closing paragraph follows the table, so finding its text shows that reading went on past
    // the table.
    return odt(styles, body + "</table:table><text:p>The plan ends here.</text:p>");
}

// A table of 1,000 rows whose styles give every length the parser can be
// fooled with: too large for any page, too large for an int, not finite,
// negative.
QByteArray absurdWidths()
{
    // There are ten lengths. Each one yields styles numbered by its position, so "inf" at index 3
    // becomes ta3, co3, ce3 and P3.
    static const char *const lengths[] = {
        "1e308cm", "99999999in", "2147483648px", "inf",     "NaN",
        "-inf",    "-5cm",       "-1e308in",     "1e400mm", "nancm",
    };
    QByteArray styles;
    int n = 0;
    for (const char *length : lengths) {
        const QByteArray l(length);
        const QByteArray i = QByteArray::number(n++);
        // Each length fills every length property of its four styles: the table width and margins,
        // column width, cell padding and borders, and paragraph margins and indents. One bad value
        // therefore reaches every parser of lengths at once.
        styles += "<style:style style:name=\"ta" + i +
            "\" style:family=\"table\"><style:table-properties style:width=\"" + l +
            "\" fo:margin-left=\"" + l + "\" fo:margin-right=\"" + l +
            "\"/></style:style>"
            "<style:style style:name=\"co" +
            i +
            "\" style:family=\"table-column\"><style:table-column-properties "
            "style:column-width=\"" +
            l +
            "\"/></style:style>"
            "<style:style style:name=\"ce" +
            i + "\" style:family=\"table-cell\"><style:table-cell-properties fo:padding=\"" + l +
            "\" fo:padding-left=\"" + l + "\" fo:border=\"" + l +
            " solid #102030\" fo:border-top=\"" + l +
            " double #000000\"/></style:style>"
            "<style:style style:name=\"P" +
            i + "\" style:family=\"paragraph\"><style:paragraph-properties fo:margin-left=\"" + l +
            "\" fo:margin-right=\"" + l + "\" fo:margin-top=\"" + l + "\" fo:margin-bottom=\"" + l +
            "\" fo:text-indent=\"" + l + "\" fo:start-indent=\"" + l + "\"/></style:style>";
    }
    // kinds is 10, the number of lengths, because n was incremented once per entry.
    const int kinds = n;
    QByteArray body = "<text:p>A register of the village wells, by street.</text:p>"
                      "<table:table table:style-name=\"ta0\">";
    // The three columns take co0, co3 and co6, which are "1e308cm", "2147483648px" and "-inf".
    for (int column = 0; column < 3; ++column)
        body +=
            "<table:table-column table:style-name=\"co" + QByteArray::number(column * 3) + "\"/>";
    for (int row = 0; row < 1000; ++row) {
        body += "<table:table-row>";
        for (int column = 0; column < 3; ++column) {
            // The cell styles cycle with row plus column. Row 999, column 2 gives 1001 % 10 = 1,
            // so that cell gets ce1 and P1, whose length is "99999999in". Across the 1,000 rows,
            // each cell and paragraph style is used 300 times.
            const QByteArray k = QByteArray::number((row + column) % kinds);
            body += "<table:table-cell table:style-name=\"ce" + k +
                "\"><text:p text:style-name=\"P" + k + "\">Well " + QByteArray::number(row) +
                ", dug in the dry year</text:p>" + "</table:table-cell>";
        }
        body += "</table:table-row>";
    }
    body += "</table:table>";
    // Tables of their own carry the other table styles.
    for (int k = 1; k < kinds; ++k)
        body += "<table:table table:style-name=\"ta" + QByteArray::number(k) +
            "\"><table:table-column/><table:table-row><table:table-cell><text:p>Note " +
            QByteArray::number(k) + "</text:p></table:table-cell></table:table-row></table:table>";
    // ta0 is used by the big table and ta1 to ta9 by the one-cell tables before this point, so all
    // ten table styles end up in use.
    return odt(styles, body + "<text:p>The register ends here.</text:p>");
}

// Tables nested in each other's first cell, each cell saying how deep it is.
QByteArray nestedOdtTables(int depth)
{
    // Every table opens inside the still-open first cell of the one before it. With depth 3, Box 3
    // sits three tables deep, and all the closing tags come after the innermost box.
    QByteArray body = "<text:p>Boxes within boxes.</text:p>";
    for (int level = 1; level <= depth; ++level)
        body += "<table:table><table:table-column/><table:table-row><table:table-cell>"
                "<text:p>Box " +
            QByteArray::number(level) + "</text:p>";
    // Closes the row, cell and table once per level in reverse order, which keeps the markup
    // balanced for any depth.
    for (int level = depth; level >= 1; --level)
        body += "</table:table-cell></table:table-row></table:table>";
    return odt(QByteArray(), body + "<text:p>All boxes are closed.</text:p>");
}

// Sections in sections, each with a paragraph of its own.
QByteArray nestedSections(int depth)
{
    // Section S1 holds Chapter 1 and then section S2, and so on. Chapter n therefore sits n
    // sections deep, and only the final paragraph lies outside all of them.
    QByteArray body;
    for (int level = 1; level <= depth; ++level)
        body += "<text:section text:name=\"S" + QByteArray::number(level) + "\"><text:p>Chapter " +
            QByteArray::number(level) + "</text:p>";
    for (int level = depth; level >= 1; --level)
        body += "</text:section>";
    return odt(QByteArray(), body + "<text:p>The book ends here.</text:p>");
}

// The entries of the glossaries below, in turn.
const char *const glossary[] = {
    "akshara: a letter, written as one sign",
    "ottakshara: a consonant written below another",
    "kagunita: the table of a consonant with each vowel sign",
    "anusvara: the round sign of a nasal",
    "visarga: the two dots of a breath after a vowel",
};

// A glossary as one list, numbered or with bullets.
QByteArray odtList(int items, bool bullets)
{
    // The bullet form names a bullet character. The numbered form uses format "1" with suffix ".",
    // which is what makes the last label read "20000.".
    const QByteArray level = bullets
        ? "<text:list-level-style-bullet text:level=\"1\" text:bullet-char=\"\xE2\x97\x8F\"/>"
        : "<text:list-level-style-number text:level=\"1\" style:num-format=\"1\""
          " style:num-suffix=\".\"/>";
    // There is a single list style L1 with one level; every item uses it, so opens() expects one
    // list style throughout.
    const QByteArray styles = "<text:list-style style:name=\"L1\">" + level + "</text:list-style>";
    QByteArray body = "<text:list text:style-name=\"L1\">";
    // Item n takes entry n % 5. Item 1 is therefore "ottakshara", item 4 "visarga", and item 20000
    // "akshara".
    for (int n = 1; n <= items; ++n)
        body +=
            QByteArray("<text:list-item><text:p>") + glossary[n % 5] + "</text:p></text:list-item>";
    return odt(styles, body + "</text:list><text:p>The glossary ends here.</text:p>");
}

// ---------------------------------------------------------------- RTF

// The same in RTF: each level a paragraph of its cell, the cell ended after
// the tables inside it.
QByteArray nestedRtfTables(int depth)
{
    // Each level writes one paragraph marked as table text at nesting level \itap n, for example
    // "\pard\intbl\itap3 Box 3\par". The cells are ended only afterwards, innermost first.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Boxes within boxes.\\par\n";
    for (int level = 1; level <= depth; ++level)
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(level) + " Box " +
            QByteArray::number(level) + "\\par\n";
    // Levels depth down to 2 each end a nested cell and row. The cell boundary is 9000 minus the
    // level, so level 2 gives 8998 and level 10000 gives -1000 twips.
    for (int level = depth; level >= 2; --level)
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(level) +
            "\\nestcell{\\*\\nesttableprops\\trowd\\cellx" + QByteArray::number(9000 - level) +
            "\\nestrow}\n";
    // The outermost table is closed with an ordinary \cell and \row, and \pard then leaves the
    // table for the last paragraph.
    rtf += "\\pard\\intbl\\itap1\\cell\\trowd\\cellx9000\\row\n"
           "\\pard All boxes are closed.\\par}";
    return rtf;
}

// A list table of one list, numbered unless `label` says otherwise.
QByteArray listTable(const QByteArray &levelIndent,
                     const QByteArray &label = "\\levelnfc0{\\leveltext\\'02\\'00.;}")
{
    // Defines list 7 with a single level. The override table maps list 7 to \ls1, the number that
    // paragraphs refer to. `label` sets the numbering format and level text, and `levelIndent`
    // places the level.
    return "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel" + label +
        "\\levelstartat1{\\levelnumbers\\'01;}" + levelIndent +
        "}\\listid7}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}\n";
}

// A glossary, each entry with the label a writer puts before it for readers
// that know no lists: numbered, or with bullets.
QByteArray rtfList(int items, bool bullets)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" +
        (bullets ? listTable("\\li720\\fi-360", "\\levelnfc23{\\leveltext\\'01\\u8226 ?;}")
                 : listTable("\\li720\\fi-360")) +
        "\\f0 ";
    // Each paragraph repeats the list reference and indent, and writes its label in a \listtext
    // group ending in a tab. Item 7 gets "7." here, whatever the list table would number it.
    for (int n = 1; n <= items; ++n)
        rtf += "\\pard\\ls1\\ilvl0\\li720\\fi-360{\\listtext " +
            (bullets ? QByteArray("\\u8226 ?") : QByteArray::number(n) + ".") + "\\tab}" +
            glossary[n % 5] + "\\par\n";
    return rtf + "\\pard The glossary ends here.\\par}";
}

// Indents of list levels, paragraphs and cells at the ends of an int.
QByteArray rtfIndents(const QByteArray &levelIndent, const QByteArray &paragraph)
{
    // The list level indent and the paragraph controls are placed by the caller. The table row
    // then sets cell boundaries at INT_MAX and INT_MIN twips, so the cell widths derived from them
    // go out of int range.
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + listTable(levelIndent) +
        "\\f0\\pard\\ls1\\ilvl0" + paragraph +
        " The first entry.\\par"
        "\\pard\\intbl\\trowd\\cellx2147483647\\cellx-2147483648 One cell\\cell Another\\cell\\row"
        "\\pard The end.\\par}";
}

// ---------------------------------------------------------------- opening

Opened openOdt(const QString &path)
{
    // owner is the import's parent and the context of the connection, so both end when this
    // function returns.
    QObject owner;
    Opened opened;
    bool delivered = false;
    auto *import = new DocumentImport(path, 1, &owner);
    // The lambda writes into locals by reference. The wait loop below keeps the function alive
    // until it has run.
    QObject::connect(import, &DocumentImport::ready, &owner, [&](DocumentImport *ready) {
        opened = ready->finish();
        delivered = true;
    });
    import->start();
    // No bound on the time it takes: a file that freezes the reader fails
    // the run's own time limit.
    while (!delivered)
        QTest::qWait(10);
    // The import, done, goes with its owner.
    return opened;
}

// The choice is by extension alone and case-sensitive. Any name not ending in ".odt", ".rtf"
// included, goes to the RTF reader with the font given here.
Opened open(const QString &path)
{
    if (path.endsWith(QLatin1String(".odt")))
        return openOdt(path);
    return DocumentOpen::openRtf(path, QFont(QStringLiteral("Lohit Kannada"), 13), 12);
}

// Lays the document out as a tab shows it (as wide as its window, as long as
// it is) and as a printed page does (page by page).
void layOut(QTextDocument *document)
{
    // A negative page height lays the whole document out as one unpaged column 800 wide. Its
    // height must come out positive, which means the layout finished.
    document->setPageSize(QSizeF(800, -1));
    QVERIFY(document->documentLayout()->documentSize().height() > 0);
    // 595 by 842 is an A4 page in points, and at least one page must result. A QVERIFY that fails
    // here returns only from this helper, but the test is already marked failed.
    document->setPageSize(QSizeF(595, 842));
    QVERIFY(document->pageCount() >= 1);
}

// Counts the tables between each block and the root frame, which has no parent and is not counted.
// A block in a table inside a table gives 2. Frames that are not tables, such as sections, add
// nothing.
int deepestTable(const QTextDocument *document)
{
    int deepest = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        int depth = 0;
        for (QTextFrame *f = document->frameAt(b.position()); f && f->parentFrame();
             f = f->parentFrame())
            depth += qobject_cast<QTextTable *>(f) != nullptr;
        deepest = qMax(deepest, depth);
    }
    return deepest;
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void opens_data();
    void opens();
    void longListRenumbersAfterAnEdit_data();
    void longListRenumbersAfterAnEdit();
};

// Each row names the file, gives its bytes, and states what opening it must yield. A negative
// `tables` or `items` skips that check.
void TestHostileFiles::opens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure"); // empty: read whole
    QTest::addColumn<QStringList>("words"); // each in the text read
    QTest::addColumn<int>("tables"); // the deepest nesting of tables, -1 for any
    // The items of the document's lists, all in lists of one style, and
    // what the last item's label says (null: not looked at).
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("lastLabel");

    // The reader's failure text must match this exactly, because opens() compares it with
    // QCOMPARE.
    const QString nestedTooDeeply =
        QStringLiteral("It holds tables nested too deeply to be laid out in time: the text of the "
                       "inner ones is read as paragraphs.");
    // Read whole, with one table, since its cells hold no tables, and no lists looked at.
    QTest::newRow("ODT: borders 1,000 km wide")
        << "borders.odt" << wideBorders() << QString()
        << QStringList { QStringLiteral("Row 99, seat 9"), QStringLiteral("The plan ends here.") }
        << 1 << -1 << 0 << QString();
    QTest::newRow("ODT: absurd widths")
        << "widths.odt" << absurdWidths() << QString()
        << QStringList { QStringLiteral("Well 999, dug in the dry year"),
                         QStringLiteral("The register ends here.") }
        << 1 << -1 << 0 << QString();
    // The failure says the inner tables were read as paragraphs. Boxes 12, 13 and 10000 must still
    // be in the text, and the laid-out document holds a single table.
    QTest::newRow("ODT: 10,000 nested tables")
        << "nested.odt" << nestedOdtTables(10000) << nestedTooDeeply
        << QStringList { QStringLiteral("Boxes within boxes."), QStringLiteral("Box 12"),
                         QStringLiteral("Box 13"), QStringLiteral("Box 10000"),
                         QStringLiteral("All boxes are closed.") }
        << 1 << -1 << 0 << QString();
    // Beyond the reader's bound on nesting, what lies deeper is left out,
    // and the file opens as partly read.
    QTest::newRow("ODT: 1,000 nested sections")
        << "sections.odt" << nestedSections(1000)
        << QStringLiteral(
               "It is nested too deeply: what lies more than 256 levels deep was left out.")
        << QStringList { QStringLiteral("Chapter 1"), QStringLiteral("Chapter 250"),
                         QStringLiteral("The book ends here.") }
        << 0 << -1 << 0 << QString();
    // All 20,000 blocks must lie in decimal lists. The last one's label is "20000.", so the
    // numbering counted every item.
    QTest::newRow("ODT: 20,000 numbered items")
        << "glossary.odt" << odtList(20000, false) << QString()
        << QStringList { QStringLiteral("visarga: the two dots of a breath after a vowel"),
                         QStringLiteral("The glossary ends here.") }
        << -1 << 20000 << int(QTextListFormat::ListDecimal) << QStringLiteral("20000.");
    // Bulleted items must all be disc lists. The label is not compared, because lastLabel is null.
    QTest::newRow("ODT: 20,000 bulleted items")
        << "bullets.odt" << odtList(20000, true) << QString()
        << QStringList { QStringLiteral("visarga: the two dots of a breath after a vowel"),
                         QStringLiteral("The glossary ends here.") }
        << -1 << 20000 << int(QTextListFormat::ListDisc) << QString();
    // Read whole, with the nesting depth left unchecked.
    QTest::newRow("RTF: 10,000 nested tables")
        << "nested.rtf" << nestedRtfTables(10000) << QString()
        << QStringList { QStringLiteral("Box 1"), QStringLiteral("Box 10000"),
                         QStringLiteral("All boxes are closed.") }
        << -1 << -1 << 0 << QString();
    QTest::newRow("RTF: 20,000 numbered items")
        << "glossary.rtf" << rtfList(20000, false) << QString()
        << QStringList { QStringLiteral("visarga: the two dots of a breath after a vowel"),
                         QStringLiteral("The glossary ends here.") }
        << -1 << 20000 << int(QTextListFormat::ListDecimal) << QStringLiteral("20000.");
    QTest::newRow("RTF: 20,000 bulleted items")
        << "bullets.rtf" << rtfList(20000, true) << QString()
        << QStringList { QStringLiteral("visarga: the two dots of a breath after a vowel"),
                         QStringLiteral("The glossary ends here.") }
        << -1 << 20000 << int(QTextListFormat::ListDisc) << QString();
    // The level indents the list 2147483647 twips and pulls its first line back by INT_MIN. The
    // paragraph adds nothing of its own.
    QTest::newRow("RTF: list level indented 2147483647 twips")
        << "indent.rtf" << rtfIndents("\\li2147483647\\fi-2147483648", QByteArray()) << QString()
        << QStringList { QStringLiteral("The first entry."), QStringLiteral("The end.") } << -1
        << -1 << 0 << QString();
    // The level takes the other end of the range, and the paragraph sets its indents and space
    // before and after at INT_MAX and INT_MIN.
    QTest::newRow("RTF: paragraph indents at the ends of an int")
        << "paragraph.rtf"
        << rtfIndents("\\li-2147483648",
                      "\\li2147483647\\ri2147483647\\fi-2147483648\\sb2147483647\\sa-2147483648")
        << QString()
        << QStringList { QStringLiteral("The first entry."), QStringLiteral("The end.") } << -1
        << -1 << 0 << QString();
}

void TestHostileFiles::opens()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    QFETCH(QStringList, words);
    QFETCH(int, tables);
    QFETCH(int, items);
    QFETCH(int, style);
    QFETCH(QString, lastLabel);
    // TempEnv provides a directory for the file; the reader gets a real path, as it would when the
    // editor opens a file.
    TempEnv env;
    QVERIFY(env.writeFile(name, bytes));
    const Opened opened = open(env.filePath(name));
    QCOMPARE(opened.failure, failure);
    // Even a partly read file must yield a document.
    QVERIFY(opened.document);
    const QString text = opened.document->toPlainText();
    // The missing word itself is printed as the failure message.
    for (const QString &word : std::as_const(words))
        QVERIFY2(text.contains(word), qPrintable(word));
    if (tables >= 0)
        QCOMPARE(deepestTable(opened.document.get()), tables);
    // Counts the blocks that belong to any list and keeps the last one. Every list met must have
    // the expected style.
    if (items >= 0) {
        int listed = 0;
        QTextBlock last;
        for (QTextBlock b = opened.document->begin(); b.isValid(); b = b.next()) {
            if (!b.textList())
                continue;
            QCOMPARE(int(b.textList()->format().style()), style);
            ++listed;
            last = b;
        }
        QCOMPARE(listed, items);
        // A null lastLabel skips the label check; an empty but non-null one would be compared.
        if (!lastLabel.isNull())
            QCOMPARE(last.textList()->itemText(last), lastLabel);
    }
    // Layout comes last, so a document whose text checks fail is never laid out.
    layOut(opened.document.get());
}

void TestHostileFiles::longListRenumbersAfterAnEdit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Both rows hold 20,000 decimal items. The ODT row's items carry no \listtext labels, so its
    // numbers come only from the list.
    QTest::newRow("RTF") << "glossary.rtf" << rtfList(20000, false);
    QTest::newRow("ODT") << "glossary.odt" << odtList(20000, false);
}

// A long list read fast is still the toolkit's list: an item put into its
// middle, or taken out, renumbers every item after it, and the view is told
// to draw them again.
void TestHostileFiles::longListRenumbersAfterAnEdit()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    TempEnv env;
    QVERIFY(env.writeFile(name, bytes));
    const Opened opened = open(env.filePath(name));
    QVERIFY(opened.failure.isEmpty());
    QTextDocument *document = opened.document.get();
    layOut(document);
    // The last block is the closing paragraph "The glossary ends here.", so the block before it is
    // item 20000.
    QTextBlock last = document->lastBlock().previous();
    QVERIFY(last.textList());
    QCOMPARE(last.textList()->itemText(last), QStringLiteral("20000."));

    int changedTo = -1;
    // Records the furthest point any change reaches, from + charsAdded. Connecting after layOut
    // means only the edits below count.
    connect(document, &QTextDocument::contentsChange, this,
            [&](int from, int, int added) { changedTo = qMax(changedTo, from + added); });
    QTextCursor cursor(document);
    // Items are counted from zero, so item(9999) is the 10000th. The new block goes right after
    // it.
    cursor.setPosition(last.textList()->item(9999).position());
    cursor.movePosition(QTextCursor::EndOfBlock);
    // Grouping the insert makes the single undo() below remove both the block and its text.
    cursor.beginEditBlock();
    // insertBlock() keeps the list format of the block it splits, so the new block becomes item
    // 10001 of the same list.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("New entry"));
    cursor.endEditBlock();
    QCOMPARE(cursor.block().textList()->itemText(cursor.block()), QStringLiteral("10001."));
    const QTextBlock after = cursor.block().next();
    QCOMPARE(after.textList()->itemText(after), QStringLiteral("10002."));
    QCOMPARE(last.textList()->itemText(last), QStringLiteral("20001."));
    // The reported change must reach at least as far as the last item, so its new label "20001."
    // gets drawn.
    QVERIFY(changedTo >= last.position());

    changedTo = -1;
    // Undo removes the inserted block; `last` still refers to item 20000, whose label returns to
    // "20000.".
    document->undo();
    QCOMPARE(last.textList()->itemText(last), QStringLiteral("20000."));
    const QTextBlock first = last.textList()->item(0);
    // remove() takes the first block out of the list but keeps its text. Every later item moves
    // down by one, and the last becomes "19999.".
    first.textList()->remove(first);
    QCOMPARE(last.textList()->itemText(last), QStringLiteral("19999."));
    QVERIFY(changedTo >= last.position());
    // Lays the document out again, after the edits.
    layOut(document);
}

// QTEST_MAIN creates the QApplication that fonts and text layout need before the slots run.
QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
