// The OpenDocument writer, judged by LibreOffice: documents of the shapes a
// user makes (paragraphs, lists and tables inside table cells to any depth,
// spans, pictures, links, Kannada runs, lists that go on after a paragraph)
// are written, and LibreOffice's flat export and text export of our files
// must show every cell's text in its own cell and in order and every list
// item as a list item; our reader must read the same blocks and cells back.
// Also what a collapsing reader makes of our white space, the package's
// members, shared styles, and the failures the writer reports.
//
// All files are written and converted once, one soffice run per export.

#include "FoColorName.h"
#include "GZip.h"
#include "OOReader.h"
#include "libreoffice.h"
#include "odtwriter.h"
#include "testenv.h"
#include "tst_odtoutline.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Builds small QTextDocuments of the shapes listed in shapes, writes each once with OdtWriter in
// initTestCase, and has soffice convert all of them to flat ODF and to UTF-8 text. The data-driven
// slots then compare those exports, and what OOReader reads back, with the outline OdtOutline took
// from each source document. Each outline is kept in outlines under the file's name, so a test
// finds both the file and its expectation through fileName. The other slots build their own
// documents and inspect the package in memory or read a written file back, and only the slots
// guarded by ZUVO_REQUIRE_PROGRAM need soffice.
const QChar ZWJ(0x200D);
const QChar ZWNJ(0x200C);
// Kannada text with a zero-width joiner inside it, written bold in a cell;
// kannadaRunsKeepComplexScriptFonts looks for this exact string as a run, so the joiner has to
// survive writing.
const QString KannadaBold = QStringLiteral("\u0C95\u0CCD") + ZWJ + QStringLiteral("\u0C95\u0CA8");
// The same kind of text with a zero-width non-joiner, written italic in the second cell.
const QString KannadaItalic =
    QStringLiteral("\u0CA6\u0CCD") + ZWNJ + QStringLiteral("\u0CA6\u0CB0");
// Text of the third cell, the one run given a named family and size instead of only weight or
// style.
const QString KannadaNamed = QStringLiteral("\u0CA8\u0CBE\u0CA1\u0CC1");
// Used both when building the run and as the expected family in the test rows, so the two cannot
// drift apart.
const QString NamedFont = QStringLiteral("Noto Sans Kannada");
// Point size of the named run; the test row expects it back as "15pt".
constexpr int NamedSize = 15;

// Every shape's table gets a cell padding of 4 and nothing else; borderedTable builds its own
// format instead of using this helper.
QTextTable *table(QTextCursor &cursor, int rows, int columns)
{
    QTextTableFormat format;
    format.setCellPadding(4);
    return cursor.insertTable(rows, columns, format);
}

// The paragraphs of a cell, the first in the cell's first block.
void fill(QTextTable *table, int row, int column, const QStringList &paragraphs,
          Qt::Alignment second = Qt::Alignment())
{
    // Starts at the cell's first cursor position, so the first string fills the empty block a new
    // cell already holds; a second fill on the same cell would put its text before what the cell
    // already holds.
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    for (int i = 0; i < paragraphs.size(); ++i) {
        // Only strings after the first open a new block, so one string leaves one block in the
        // cell; the alignment in second goes to those new blocks only.
        if (i > 0) {
            cursor.insertBlock();
            // second defaults to an empty alignment, which is zero, and then no block format is
            // touched.
            if (second) {
                QTextBlockFormat format = cursor.blockFormat();
                format.setAlignment(second);
                cursor.setBlockFormat(format);
            }
        }
        cursor.insertText(paragraphs.at(i));
    }
}

// Turns the cursor's current block into the first item of a new list; indent is the nesting level,
// and the returned list is the one later blocks join with add().
QTextList *listAt(QTextCursor &cursor, QTextListFormat::Style style, int indent)
{
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(indent);
    return cursor.createList(format);
}

// One solid colour in RGB32, so every pixel has the colour exactly as given, which
// everyPictureInAFrameOfItsOwn checks at pixel (2,2).
QImage picture(QColor colour, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void afterTable(QTextCursor &cursor, const QString &text)
{
    // insertTable leaves the cursor in the table's first cell, so the cursor first moves to the
    // document's end, the block after the outermost table, and the text becomes the paragraph
    // after it.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// --- the shapes ------------------------------------------------------------

void cellParagraphsAligned(QTextDocument &d)
{
    QTextCursor c(&d);
    // A paragraph before the table, so the table is not the first thing in the document.
    c.insertText(QStringLiteral("before"));
    QTextTable *t = table(c, 2, 2);
    // The first cell gets a paragraph of default alignment followed by a centred one.
    fill(t, 0, 0, { QStringLiteral("first"), QStringLiteral("second") }, Qt::AlignHCenter);
    fill(t, 0, 1, { QStringLiteral("upper right") });
    fill(t, 1, 0, { QStringLiteral("lower left") });
    fill(t, 1, 1, { QStringLiteral("lower right") });
    afterTable(c, QStringLiteral("after"));
}

void threeParagraphsEveryCell(QTextDocument &d)
{
    QTextCursor c(&d);
    QTextTable *t = table(c, 3, 3);
    // Each of the nine cells holds three paragraphs named by row and column, e.g. "r1c2 two", so
    // any text shown in the wrong cell or order differs from the outline.
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            fill(t, r, col,
                 { QStringLiteral("r%1c%2 one").arg(r).arg(col),
                   QStringLiteral("r%1c%2 two").arg(r).arg(col),
                   QStringLiteral("r%1c%2 three").arg(r).arg(col) });
}

void listInCell(QTextDocument &d)
{
    QTextCursor c(&d);
    QTextTable *t = table(c, 1, 2);
    QTextCursor in = t->cellAt(0, 0).firstCursorPosition();
    in.insertText(QStringLiteral("one"));
    // The cell's first block becomes item one; blocks inserted after it inherit the list, so "two"
    // and "three" become its second and third items.
    listAt(in, QTextListFormat::ListDecimal, 1);
    in.insertBlock();
    in.insertText(QStringLiteral("two"));
    in.insertBlock();
    in.insertText(QStringLiteral("three"));
    fill(t, 0, 1, { QStringLiteral("beside") });
    afterTable(c, QStringLiteral("after"));
}

void tablesThreeDeep(QTextDocument &d)
{
    QTextCursor c(&d);
    QTextTable *outer = table(c, 2, 2);
    fill(outer, 0, 0, { QStringLiteral("outer") });
    QTextCursor in = outer->cellAt(0, 1).firstCursorPosition();
    in.insertText(QStringLiteral("above middle"));
    // A new block after the text, so the middle table is inserted below "above middle" inside the
    // outer cell.
    in.insertBlock();
    QTextTable *middle = table(in, 1, 2);
    fill(middle, 0, 0, { QStringLiteral("middle") });
    QTextCursor deeper = middle->cellAt(0, 1).firstCursorPosition();
    // deeper is at the start of the middle table's second cell, so the inner table is the first
    // thing in that cell, with no paragraph before it.
    QTextTable *inner = table(deeper, 2, 1);
    fill(inner, 0, 0, { QStringLiteral("deepest"), QStringLiteral("deepest two") });
    fill(inner, 1, 0, { QStringLiteral("deepest below") });
    // The outer table's last two cells are filled only after the nested tables were built in its
    // cell (0,1).
    fill(outer, 1, 0, { QStringLiteral("outer below") });
    fill(outer, 1, 1, { QStringLiteral("outer last") });
}

void spans(QTextDocument &d)
{
    QTextCursor c(&d);
    QTextTable *t = table(c, 3, 3);
    // Row 0 columns 0 and 1 become one cell, and column 2 rows 1 and 2 another; cellAt on a merged
    // position returns the spanning cell, so the fills below use each span's top-left coordinates.
    t->mergeCells(0, 0, 1, 2);
    t->mergeCells(1, 2, 2, 1);
    fill(t, 0, 0, { QStringLiteral("wide one"), QStringLiteral("wide two") });
    fill(t, 0, 2, { QStringLiteral("corner") });
    fill(t, 1, 0, { QStringLiteral("middle left") });
    fill(t, 1, 1, { QStringLiteral("middle") });
    fill(t, 1, 2,
         { QStringLiteral("tall one"), QStringLiteral("tall two"), QStringLiteral("tall three") });
    fill(t, 2, 0, { QStringLiteral("bottom left") });
    fill(t, 2, 1, { QStringLiteral("bottom") });
}

void imageInCell(QTextDocument &d)
{
    // The picture is registered under the same name insertImage uses, so the writer finds its
    // pixels in the document's resources.
    d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("cell.png")),
                  picture(Qt::green, 6, 4));
    QTextCursor c(&d);
    QTextTable *t = table(c, 1, 2);
    QTextCursor in = t->cellAt(0, 0).firstCursorPosition();
    in.insertText(QStringLiteral("picture "));
    in.insertImage(QStringLiteral("cell.png"));
    fill(t, 0, 1, { QStringLiteral("text beside") });
}

// Two equal pictures side by side are one fragment of the document; the
// third is named by the path it was inserted from.
void picturesSideBySide(QTextDocument &d)
{
    // The resource is named by an absolute path; everyPictureInAFrameOfItsOwn checks that no frame
    // name and no package member carries that folder.
    const QString path = QStringLiteral("/home/author/private/blue.png");
    d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("red.png")),
                  picture(Qt::red, 8, 6));
    d.addResource(QTextDocument::ImageResource, QUrl(path), picture(Qt::blue, 5, 5));
    QTextCursor c(&d);
    c.insertText(QStringLiteral("pictures "));
    // The same name twice in a row gives two adjacent image characters of equal format.
    c.insertImage(QStringLiteral("red.png"));
    c.insertImage(QStringLiteral("red.png"));
    c.insertImage(path);
    c.insertText(QStringLiteral(" end"));
}

void adjacentLinks(QTextDocument &d)
{
    QTextCursor c(&d);
    c.insertText(QStringLiteral("see "));
    QTextCharFormat link;
    link.setAnchor(true);
    link.setForeground(Qt::blue);
    link.setFontUnderline(true);
    // Both links share every property but the href, so only the href separates the two runs.
    link.setAnchorHref(QStringLiteral("https://example.org/first"));
    c.insertText(QStringLiteral("Hyperlink"), link);
    link.setAnchorHref(QStringLiteral("https://example.org/second"));
    // A single character right after the first link, to see the writer end one link and begin the
    // next.
    c.insertText(QStringLiteral("1"), link);
    // An empty format ends the anchor for the trailing text.
    c.insertText(QStringLiteral(" now"), QTextCharFormat());
}

void kannadaInCells(QTextDocument &d)
{
    QTextCursor c(&d);
    QTextTable *t = table(c, 1, 3);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Each cell holds exactly one run in its own format, so each word can be found as a run of its
    // own.
    t->cellAt(0, 0).firstCursorPosition().insertText(KannadaBold, bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    t->cellAt(0, 1).firstCursorPosition().insertText(KannadaItalic, italic);
    QTextCharFormat named;
    named.setFontFamilies({ NamedFont });
    named.setFontPointSize(NamedSize);
    t->cellAt(0, 2).firstCursorPosition().insertText(KannadaNamed, named);
}

void listInterrupted(QTextDocument &d)
{
    QTextCursor c(&d);
    c.insertText(QStringLiteral("one"));
    QTextList *list = listAt(c, QTextListFormat::ListDecimal, 1);
    c.insertBlock();
    c.insertText(QStringLiteral("two"));
    // The new block inherits the list; it is removed from it and its block format cleared so that
    // "between" is a plain paragraph.
    c.insertBlock();
    list->remove(c.block());
    c.setBlockFormat(QTextBlockFormat());
    c.insertText(QStringLiteral("between"));
    c.insertBlock();
    // The block after "between" is put back into the same list object, so its item continues the
    // numbering at 3, as listNumberingGoesOn expects.
    list->add(c.block());
    c.insertText(QStringLiteral("three"));
}

// Nested items that hold no text, followed by items of the outer list.
void emptyNestedItems(QTextDocument &d)
{
    QTextCursor c(&d);
    c.insertText(QStringLiteral("alpha"));
    QTextList *outer = listAt(c, QTextListFormat::ListDecimal, 1);
    c.insertBlock();
    // A nested circle list at indent 2 on a block that gets no text: an empty nested item.
    listAt(c, QTextListFormat::ListCircle, 2);
    c.insertBlock();
    // The next block goes back to the outer list, leaving the nested list with its one empty item.
    outer->add(c.block());
    c.insertText(QStringLiteral("gamma"));
    c.insertBlock();
    // A second nested list, this time with text in its first item.
    QTextList *nested = listAt(c, QTextListFormat::ListCircle, 2);
    c.insertText(QStringLiteral("delta"));
    c.insertBlock();
    // The block after "delta" is added to the nested list and given no text, a second empty nested
    // item.
    nested->add(c.block());
    c.insertBlock();
    // A block that goes back to the outer list, holding the last item, epsilon.
    outer->add(c.block());
    c.insertText(QStringLiteral("epsilon"));
}

// The same in a table cell: the item after the empty one was lost at save.
void emptyNestedItemInCell(QTextDocument &d)
{
    QTextCursor c(&d);
    QTextTable *t = table(c, 1, 2);
    QTextCursor in = t->cellAt(0, 0).firstCursorPosition();
    in.insertText(QStringLiteral("alpha"));
    QTextList *outer = listAt(in, QTextListFormat::ListDecimal, 1);
    in.insertBlock();
    // As in emptyNestedItems, an empty item of a nested list, then the outer list's next item,
    // here inside a table cell.
    listAt(in, QTextListFormat::ListCircle, 2);
    in.insertBlock();
    outer->add(in.block());
    in.insertText(QStringLiteral("gamma"));
    fill(t, 0, 1, { QStringLiteral("beside") });
}

void whiteSpace(QTextDocument &d)
{
    QTextCursor c(&d);
    // Ten paragraphs: leading, inner and trailing blanks, tabs, a U+2028 line separator, an empty
    // paragraph and no-break spaces.
    const QStringList paragraphs = {
        QStringLiteral("  two leading blanks"), QStringLiteral("a  b   c"),
        QStringLiteral("tab\tinside"),          QStringLiteral("\tleading tab"),
        QStringLiteral("blanks at the end  "),  QStringLiteral("x \t y"),
        QStringLiteral("line\u2028break"),      QStringLiteral(""),
        QStringLiteral("\u00A0no-break\u00A0"), QStringLiteral("last"),
    };
    for (int i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(paragraphs.at(i));
    }
    // Blanks on both sides of a change of format.
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // A lone bold blank right after "last", a bold run that begins and ends with blanks, then a
    // plain run that starts with one, so blanks meet on both sides of each change of format.
    c.insertText(QStringLiteral(" "), bold);
    c.insertText(QStringLiteral(" bold  "), bold);
    c.insertText(QStringLiteral(" plain"), QTextCharFormat());
}

// Qt's own writer made a file office suites read without such a table.
void tableAfterList(QTextDocument &d)
{
    QTextCursor c(&d);
    c.insertText(QStringLiteral("item"));
    // The list is made on the block holding "item", and the table is inserted from the same
    // cursor, directly after that item.
    listAt(c, QTextListFormat::ListDisc, 1);
    QTextTable *t = table(c, 1, 2);
    fill(t, 0, 0, { QStringLiteral("left") });
    fill(t, 0, 1, { QStringLiteral("right") });
    afterTable(c, QStringLiteral("after"));
}

void headings(QTextDocument &d)
{
    QTextCursor c(&d);
    QTextBlockFormat heading;
    // The first block is a level 1 heading holding "Title".
    heading.setHeadingLevel(1);
    c.setBlockFormat(heading);
    c.insertText(QStringLiteral("Title"));
    // An empty block format drops the heading level for the paragraph of body text.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("text under it"));
    heading.setHeadingLevel(2);
    // The third block is a level 2 heading.
    c.insertBlock(heading);
    c.insertText(QStringLiteral("Section"));
}

// A grid with padding in its cells and columns of set widths, as Insert >
// Table and the table's properties make it.
void borderedTable(QTextDocument &d)
{
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Prices of the season"));
    QTextTableFormat format;
    // Border width 2 and the padding of 6 below are among the lengths libreOfficeKeepsTheLengths
    // looks for.
    format.setBorder(2);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(0x80, 0x80, 0x80));
    format.setCellPadding(6);
    // No spacing between cells, so only the borders separate them.
    format.setCellSpacing(0);
    // Table width 360 and column widths 120 and 240 are the figures the length test expects back
    // in pixels of 1/96 inch.
    format.setWidth(QTextLength(QTextLength::FixedLength, 360));
    format.setColumnWidthConstraints(
        { QTextLength(QTextLength::FixedLength, 120), QTextLength(QTextLength::FixedLength, 240) });
    QTextTable *t = c.insertTable(2, 2, format);
    fill(t, 0, 0, { QStringLiteral("ಅಕ್ಕಿ") });
    fill(t, 0, 1, { QStringLiteral("೫೦ ರೂಪಾಯಿಗೆ ಒಂದು ಕಿಲೋ") });
    fill(t, 1, 0, { QStringLiteral("ಬೆಲ್ಲ") });
    fill(t, 1, 1, { QStringLiteral("೮೦ ರೂಪಾಯಿಗೆ ಒಂದು ಕಿಲೋ") });
    afterTable(c, QStringLiteral("after the table"));
}

// Items at two levels, each level indented further.
void twoLevelList(QTextDocument &d)
{
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Rice"));
    QTextList *outer = listAt(c, QTextListFormat::ListDecimal, 1);
    c.insertBlock();
    c.insertText(QStringLiteral("from Mandya"));
    // The block after "Rice" becomes a second list at indent 2; "from Raichur" joins it by
    // inheritance.
    listAt(c, QTextListFormat::ListDisc, 2);
    c.insertBlock();
    c.insertText(QStringLiteral("from Raichur"));
    c.insertBlock();
    // The last block goes back to the outer list, making "Jaggery" its second item.
    outer->add(c.block());
    c.insertText(QStringLiteral("Jaggery"));
}

// A named builder: the name labels a test row and, through fileName, the file; build fills an
// empty document.
struct Shape
{
    const char *name;
    void (*build)(QTextDocument &);
};

// Files are written and converted in this order. Tests pick a shape by the start of its name, and
// fileName takes the first entry that starts with it, so "Kannada", "three pictures", "numbered
// list", "bordered table" and "two-level list" each have to pick one entry.
const Shape shapes[] = {
    { "cell with two paragraphs of different alignment", cellParagraphsAligned },
    { "three paragraphs in every cell of a 3x3 table", threeParagraphsEveryCell },
    { "list of three items in a cell", listInCell },
    { "table in a cell in a table", tablesThreeDeep },
    { "row and column spans with several paragraphs", spans },
    { "image in a cell", imageInCell },
    { "three pictures side by side", picturesSideBySide },
    { "two adjacent links", adjacentLinks },
    { "Kannada bold, italic and named font in cells", kannadaInCells },
    { "numbered list interrupted by a paragraph", listInterrupted },
    { "empty nested list items", emptyNestedItems },
    { "empty nested list item in a cell", emptyNestedItemInCell },
    { "white space", whiteSpace },
    { "table right after a list item", tableAfterList },
    { "headings", headings },
    { "bordered table with padding and column widths", borderedTable },
    { "two-level list", twoLevelList },
};

// Maps a full shape name or its start to a file name with blanks turned into hyphens: "bordered
// table" gives "bordered-table-with-padding-and-column-widths.odt". A text that starts no shape
// name is used as it is.
QString fileName(const char *shape)
{
    // By the name or the start of it.
    for (const Shape &s : shapes) {
        if (QLatin1String(s.name).startsWith(QLatin1String(shape))) {
            shape = s.name;
            break;
        }
    }
    QString name = QString::fromLatin1(shape);
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return name + QStringLiteral(".odt");
}

// Joining lets QCOMPARE compare two outlines as single strings and print both in full when they
// differ.
QString joined(const QStringList &list)
{
    return list.join(QStringLiteral(" | "));
}

} // namespace

// Slots run in declaration order after initTestCase; the data-driven ones take their rows from
// shapes and read the files initTestCase wrote, and the others build their own documents.
class TestOdtWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void libreOfficeReadsEveryShape_data();
    void libreOfficeReadsEveryShape();
    void ourReaderReadsEveryShape_data();
    void ourReaderReadsEveryShape();
    void kannadaRunsKeepComplexScriptFonts_data();
    void kannadaRunsKeepComplexScriptFonts();
    void everyPictureInAFrameOfItsOwn();
    void listNumberingGoesOn();
    void whiteSpaceReadsBackExactly_data();
    void whiteSpaceReadsBackExactly();
    void characterBeyondTheBmpStaysWhole_data();
    void characterBeyondTheBmpStaysWhole();
    void packageMembers();
    void equalFormatsShareAStyle();
    void pictureThatCannotBeEncoded();
    void linkedPictureStaysALink();
    void listItemWithoutLabel();
    void cellBordersReadBack();
    void nestedListsKeepTheirFormats_data();
    void nestedListsKeepTheirFormats();
    void captionedPictureStaysAFrame_data();
    void captionedPictureStaysAFrame();
    void libreOfficeKeepsTheLengths_data();
    void libreOfficeKeepsTheLengths();

private:
    // Temporary folder for every written file and for soffice's output folders; it lives as long
    // as the test object, because later slots read from it.
    std::unique_ptr<ZuvoTest::TempEnv> env;
    QHash<QString, QStringList> outlines; // file -> the source document's outline
    // Output folders of the flat ODF and text exports, inside env.
    QString flatDir;
    QString textDir;
};

void TestOdtWriter::initTestCase()
{
    // Units are set to 96 per inch before any document is written, which the pixel figures of the
    // length tests assume.
    setUnitDpi(96);
    env = std::make_unique<ZuvoTest::TempEnv>();
    QStringList files;
    for (const Shape &shape : shapes) {
        // A fresh document per shape, so no format or resource of one shape reaches another's
        // file.
        QTextDocument document;
        shape.build(document);
        const QString name = fileName(shape.name);
        QFile out(env->filePath(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        OdtWriter writer;
        // Any write failure stops the test case with the writer's own error text.
        QVERIFY2(writer.write(document, &out), qPrintable(writer.errorString()));
        out.close();
        // The outline is taken from the source document, not from the file, so it is the
        // expectation against which every reader of the file is compared.
        outlines.insert(name, OdtOutline::ofDocument(&document));
        // out.fileName() is the full path under env that soffice is given.
        files << out.fileName();
    }
    flatDir = env->filePath(QStringLiteral("flat"));
    textDir = env->filePath(QStringLiteral("text"));
    const QString soffice = ZuvoTest::findProgram(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return; // the tests that need it skip, or fail in CI
    QString log;
    // Each conversion takes the whole list of files; officeOutput later finds a file's result in
    // flatDir or textDir.
    QVERIFY2(ZuvoTest::officeConvert(soffice, files, QStringLiteral("fodt"), flatDir, &log),
             qPrintable(log));
    QVERIFY2(ZuvoTest::officeConvert(soffice, files, QStringLiteral("txt:Text (encoded):UTF8"),
                                     textDir, &log),
             qPrintable(log));
}

void TestOdtWriter::libreOfficeReadsEveryShape_data()
{
    // One row per shape, named by the shape and carrying its file name.
    QTest::addColumn<QString>("name");
    for (const Shape &shape : shapes)
        QTest::newRow(shape.name) << fileName(shape.name);
}

// Every cell's text in its own cell and in order, every list item as a list
// item at its level, in LibreOffice's flat export; the same text, line by
// line, in its text export.
void TestOdtWriter::libreOfficeReadsEveryShape()
{
    QFETCH(QString, name);
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    // outlines.value gives an empty list for a name that was never written, which could match only
    // an empty export.
    const QStringList expected = outlines.value(name);
    const QByteArray flat = ZuvoTest::fileBytes(
        ZuvoTest::officeOutput(flatDir, env->filePath(name), QStringLiteral("fodt")));
    // An empty result means soffice produced no flat file for this document.
    QVERIFY2(!flat.isEmpty(), "no flat export");
    QString error;
    // error collects what stopped the flat XML from being read; it has to stay empty before the
    // outlines are compared.
    const QStringList shown = OdtOutline::ofOdf(flat, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(joined(shown), joined(expected));

    const QByteArray text = ZuvoTest::fileBytes(ZuvoTest::officeOutput(
        textDir, env->filePath(name), QStringLiteral("txt:Text (encoded):UTF8")));
    QVERIFY2(!text.isEmpty(), "no text export");
    // The text export is compared line by line with the lines the source outline yields.
    QCOMPARE(joined(OdtOutline::exportedLines(text)), joined(OdtOutline::lines(expected)));
}

void TestOdtWriter::ourReaderReadsEveryShape_data()
{
    // The same rows as the LibreOffice test, so each shape is also read back by OOReader.
    libreOfficeReadsEveryShape_data();
}

// Our reader reads headings as paragraphs.
void TestOdtWriter::ourReaderReadsEveryShape()
{
    QFETCH(QString, name);
    // Reads the written file straight back; this slot needs no soffice.
    OOReader reader(env->filePath(name));
    reader.read();
    // Both sides are normalized before they are compared.
    QStringList expected = OdtOutline::normalized(outlines.value(name));
    // Heading entries start with H, the level and a colon; replacing that with "P:" turns an entry
    // beginning "H2:" into one beginning "P:".
    static const QRegularExpression heading(QStringLiteral("^H\\d+:"));
    expected.replaceInStrings(heading, QStringLiteral("P:"));
    QCOMPARE(joined(OdtOutline::normalized(OdtOutline::ofDocument(reader.document))),
             joined(expected));
}

void TestOdtWriter::kannadaRunsKeepComplexScriptFonts_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("size");
    // The unnamed runs set only weight or style, so their expected family and size are the
    // defaults of a fresh QTextDocument.
    const QFont font = QTextDocument().defaultFont();
    const QString family = font.family();
    // The default point size as written, e.g. a default of 12 points would be expected as "12pt".
    const QString size = QString::number(font.pointSizeF()) + QStringLiteral("pt");
    QTest::newRow("bold, joiner") << KannadaBold << family << "bold"
                                  << "normal" << size;
    QTest::newRow("italic, non-joiner") << KannadaItalic << family << "normal"
                                        << "italic" << size;
    QTest::newRow("named font") << KannadaNamed << NamedFont << "normal"
                                << "normal" << QString::number(NamedSize) + QStringLiteral("pt");
}

// LibreOffice sets Indic text in the complex-script font, weight, style and size.
void TestOdtWriter::kannadaRunsKeepComplexScriptFonts()
{
    QFETCH(QString, word);
    QFETCH(QString, family);
    QFETCH(QString, weight);
    QFETCH(QString, style);
    QFETCH(QString, size);
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    OdtOutline::FlatOdt flat;
    // All three words live in the one Kannada file, converted in initTestCase.
    QVERIFY(flat.read(ZuvoTest::fileBytes(ZuvoTest::officeOutput(
        flatDir, env->filePath(fileName("Kannada")), QStringLiteral("fodt")))));
    // A null run fails the test, since the word has to stand alone in its own run.
    const OdtOutline::FlatOdt::Run *run = flat.runOf(word);
    QVERIFY2(run, "the word is not in a run of its own");
    QCOMPARE(run->text, word); // the joiners kept
    // Each property is checked twice: under style: names ending in -complex, and under the plain
    // fo: names, e.g. style:font-weight-complex and fo:font-weight.
    for (const bool complex : { true, false }) {
        QCOMPARE(flat.family(*run, complex), family);
        const QString suffix = complex ? QStringLiteral("-complex") : QString();
        const QString prefix = complex ? QStringLiteral("style:") : QStringLiteral("fo:");
        // A missing weight or style attribute counts as normal, so plain runs pass without one;
        // the size has no such default and has to be present.
        QCOMPARE(flat.property(*run, prefix + QStringLiteral("font-weight") + suffix).isEmpty()
                     ? QStringLiteral("normal")
                     : flat.property(*run, prefix + QStringLiteral("font-weight") + suffix),
                 weight);
        QCOMPARE(flat.property(*run, prefix + QStringLiteral("font-style") + suffix).isEmpty()
                     ? QStringLiteral("normal")
                     : flat.property(*run, prefix + QStringLiteral("font-style") + suffix),
                 style);
        QCOMPARE(flat.property(*run, prefix + QStringLiteral("font-size") + suffix), size);
    }
}

// Three pictures, two of them equal and side by side: three frames, each
// of a name of its own that holds no folder of the author's, each with its
// picture at its size.
void TestOdtWriter::everyPictureInAFrameOfItsOwn()
{
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    const QByteArray flat = ZuvoTest::fileBytes(ZuvoTest::officeOutput(
        flatDir, env->filePath(fileName("three pictures")), QStringLiteral("fodt")));
    QXmlStreamReader in(flat);
    QStringList names;
    QList<QImage> images;
    QList<QSizeF> sizes;
    bool inBinary = false;
    QByteArray binary;
    while (!in.atEnd()) {
        in.readNext();
        // Only frame elements of the draw namespace count, each giving its draw:name.
        if (in.isStartElement() && in.namespaceUri() == OdtOutline::drawNS &&
            in.name() == u"frame") {
            names << in.attributes().value(OdtOutline::drawNS, QLatin1String("name")).toString();
        } else if (in.isStartElement() && in.name() == u"binary-data") {
            inBinary = true;
            binary.clear();
        } else if (in.isEndElement() && in.name() == u"binary-data") {
            inBinary = false;
            images << QImage::fromData(QByteArray::fromBase64(binary));
        } else if (in.isCharacters() && inBinary) {
            binary += in.text().toLatin1();
        }
    }
    // Three frames with three distinct names: the two equal pictures may not share a frame or a
    // name.
    QCOMPARE(names.size(), 3);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 3);
    // No name may hold a slash or the word from the inserted folder path.
    for (const QString &name : std::as_const(names))
        QVERIFY2(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1String("author")),
                 qPrintable(name));
    QCOMPARE(images.size(), 3);
    // Pictures come in document order: two 8x6 red ones, then the 5x5 blue one; pixel (2,2) lies
    // inside both sizes.
    QCOMPARE(images.at(0).size(), QSize(8, 6));
    QCOMPARE(images.at(1).size(), QSize(8, 6));
    QCOMPARE(images.at(2).size(), QSize(5, 5));
    QCOMPARE(images.at(0).pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(images.at(2).pixelColor(2, 2), QColor(Qt::blue));
    // Nor does the package name a folder of the author's anywhere.
    CZIP::QZipReader zip(env->filePath(fileName("three pictures")));
    for (const CZIP::QZipReader::FileInfo &info : zip.fileInfoList())
        QVERIFY2(!zip.fileData(info.filePath).contains("/home/author"), qPrintable(info.filePath));
}

// The item after the paragraph is numbered 3, as in the document.
void TestOdtWriter::listNumberingGoesOn()
{
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    const QString text = QString::fromUtf8(ZuvoTest::fileBytes(
        ZuvoTest::officeOutput(textDir, env->filePath(fileName("numbered list")),
                               QStringLiteral("txt:Text (encoded):UTF8"))));
    QStringList lines;
    // Blank lines are dropped, and each line is trimmed and freed of byte order marks, so only the
    // four paragraphs remain to compare.
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed().remove(QChar(0xFEFF));
    // The item after "between" has to read 3, not 1.
    QCOMPARE(lines,
             (QStringList { QStringLiteral("1. one"), QStringLiteral("2. two"),
                            QStringLiteral("between"), QStringLiteral("3. three") }));
}

void TestOdtWriter::whiteSpaceReadsBackExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("blanks inside") << "a  b     c";
    QTest::newRow("leading blanks") << "   leading";
    QTest::newRow("trailing blanks") << "trailing   ";
    QTest::newRow("only a blank") << " ";
    QTest::newRow("only blanks") << "    ";
    QTest::newRow("only a tab") << "\t";
    QTest::newRow("tabs and blanks") << " \t \t  x\t";
    // Line separators at the start of a gap, doubled, and at the end.
    QTest::newRow("line breaks") << "one\u2028\u2028 two \u2028";
    QTest::newRow("no-break spaces") << "\u00A0 \u00A0";
    // Controls and non-characters cannot be written: nothing of them, not
    // even an empty run the reader would fill with a blank.
    QTest::newRow("only what XML cannot hold") << "\u0001\uFFFE\u001F";
    QTest::newRow("letters around what XML cannot hold") << "a\u0001 \uFFFF b";
    QTest::newRow("Kannada words")
        << QStringLiteral("\u0C95\u0CA8\u0CCD\u0CA8\u0CA1  \u0CA8\u0CBE\u0CA1\u0CC1");
}

// A reader that collapses white space as the format says reads every blank
// and tab back: ours (the body as the format reads it) and our own reader.
void TestOdtWriter::whiteSpaceReadsBackExactly()
{
    QFETCH(QString, text);
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(text);
    QString expected;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
            expected += c;
    }
    expected.remove(QChar(0xFFFE)).remove(QChar(0xFFFF));
    OdtWriter writer;
    // The whole package is built in memory; an empty result means the writer failed.
    const QByteArray package = writer.package(document);
    QVERIFY(!package.isEmpty());
    QBuffer buffer;
    buffer.setData(package);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CZIP::QZipReader zip(&buffer);
    const QByteArray content = zip.fileData(QStringLiteral("content.xml"));
    // The body has to read as one paragraph holding exactly the expected text, so every blank and
    // tab was written in a form that survives collapsing.
    QCOMPARE(OdtOutline::ofOdf(content), QStringList { QStringLiteral("P:") + expected });

    // The same bytes also go to a file, because OOReader reads from a path.
    const QString path = env->filePath(QStringLiteral("blanks.odt"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The whole package must be written before the file is read.
    QCOMPARE(out.write(package), package.size());
    out.close();
    OOReader reader(path);
    reader.read();
    QCOMPARE(OdtOutline::normalized(OdtOutline::ofDocument(reader.document)),
             OdtOutline::normalized({ QStringLiteral("P:") + expected }));
}

void TestOdtWriter::characterBeyondTheBmpStaysWhole_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The two halves of one character in different formats, as a reader of
    // others' files can make them: the character is written whole.
    const QString linear = QString::fromUcs4(U"\U00010000");
    const QString smile = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("second half bold") << "bold" << QStringLiteral("a") << QStringLiteral("b");
    // With nothing before or after, the pair is the whole text.
    QTest::newRow("second half italic, alone") << "italic" << QString() << QString();
    QTest::newRow("second half a link") << "link" << QStringLiteral("a") << QStringLiteral("b");
    // U+1F600 before and U+10000 after, so the split pair stands between two whole pairs.
    QTest::newRow("next to a whole one")
        << "bold" << smile << linear; // the halves between two whole characters
}

void TestOdtWriter::characterBeyondTheBmpStaysWhole()
{
    QFETCH(QString, property);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString character = QString::fromUcs4(U"\U00010000");
    QTextDocument document;
    QTextCursor cursor(&document);
    // Only the first code unit goes in with the default format.
    cursor.insertText(before + character.at(0));
    QTextCharFormat other;
    if (property == QLatin1String("bold"))
        other.setFontWeight(QFont::Bold);
    else if (property == QLatin1String("italic"))
        other.setFontItalic(true);
    else
        other.setAnchorHref(QStringLiteral("https://example.org/"));
    // setAnchor is true only for the link row, so the other rows differ only in weight or slant.
    other.setAnchor(property == QLatin1String("link"));
    // The second code unit alone gets the other format, splitting the pair across two formats.
    cursor.insertText(character.mid(1), other);
    cursor.insertText(after, QTextCharFormat());
    const QString expected = before + character + after;
    // The document's plain text still holds the pair whole, so it serves as the expectation.
    QCOMPARE(document.toPlainText(), expected);

    OdtWriter writer;
    const QByteArray package = writer.package(document);
    QVERIFY2(!package.isEmpty(), qPrintable(writer.errorString()));
    QBuffer buffer;
    buffer.setData(package);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CZIP::QZipReader zip(&buffer);
    const QByteArray content = zip.fileData(QStringLiteral("content.xml"));
    // The written body has to show one paragraph with the pair intact.
    QCOMPARE(OdtOutline::ofOdf(content), QStringList { QStringLiteral("P:") + expected });
}

void TestOdtWriter::packageMembers()
{
    QTextDocument document;
    // A named default font at 14 points, which styles.xml is expected to carry.
    document.setDefaultFont(QFont(QStringLiteral("Tunga"), 14));
    imageInCell(document);
    OdtWriter writer;
    QBuffer buffer;
    buffer.setData(writer.package(document));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // The media type first and stored, where office suites look for it.
    QVERIFY(buffer.data().mid(30, 8) == "mimetype");
    QCOMPARE(buffer.data().mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));
    // Byte 8 of the local header is the low byte of the compression method; 0 means stored.
    QCOMPARE(buffer.data().at(8), '\0'); // stored
    CZIP::QZipReader zip(&buffer);
    QStringList members;
    for (const CZIP::QZipReader::FileInfo &info : zip.fileInfoList())
        members << info.filePath;
    // The members and their order have to match exactly.
    QCOMPARE(members,
             (QStringList { QStringLiteral("mimetype"), QStringLiteral("content.xml"),
                            QStringLiteral("styles.xml"), QStringLiteral("meta.xml"),
                            QStringLiteral("Pictures/1.png"),
                            QStringLiteral("META-INF/manifest.xml") }));
    const QByteArray manifest = zip.fileData(QStringLiteral("META-INF/manifest.xml"));
    // The manifest has to name content.xml, styles.xml, meta.xml and Pictures/1.png; mimetype and
    // the manifest itself are not checked.
    for (const QString &member : members.mid(1, 4))
        QVERIFY2(manifest.contains("manifest:full-path=\"" + member.toUtf8() + '"'),
                 qPrintable(member));
    // The default font for every script and the page's margins.
    const QByteArray styles = zip.fileData(QStringLiteral("styles.xml"));
    // The font name under the plain, complex and asian attributes, the size, a page margin and the
    // page width.
    for (const char *attribute : { "style:font-name=\"Tunga\"", "style:font-name-complex=\"Tunga\"",
                                   "style:font-name-asian=\"Tunga\"", "fo:font-size=\"14pt\"",
                                   "fo:margin-left=\"20mm\"", "fo:page-width=\"210mm\"" })
        QVERIFY2(styles.contains(attribute), attribute);
    // The 6x4 green resource of imageInCell has to come back at its size.
    QVERIFY(QImage::fromData(zip.fileData(QStringLiteral("Pictures/1.png"))).size() == QSize(6, 4));
}

// A thousand runs in two formats: two text styles.
void TestOdtWriter::equalFormatsShareAStyle()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < 1000; ++i) {
        // A format equal in what is written, made afresh each time.
        QTextCharFormat format = i % 2 ? bold : QTextCharFormat();
        // A different user property on every run makes all thousand formats unequal in Qt, while
        // what the writer puts out stays one of two formats.
        format.setProperty(QTextFormat::UserProperty, i);
        cursor.insertText(QStringLiteral("w%1 ").arg(i), format);
    }
    OdtWriter writer;
    QBuffer buffer;
    buffer.setData(writer.package(document));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CZIP::QZipReader zip(&buffer);
    const QByteArray content = zip.fileData(QStringLiteral("content.xml"));
    // Only two text styles for the two written formats, yet every one of the thousand runs is
    // still its own span.
    QCOMPARE(content.count("style:family=\"text\""), 2);
    QCOMPARE(content.count("<text:span "), 1000);
}

void TestOdtWriter::pictureThatCannotBeEncoded()
{
    QTextDocument document;
    // A null QImage stands in the resources under the name the image refers to.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("broken.png")),
                         QImage());
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("text "));
    cursor.insertImage(QStringLiteral("broken.png"));
    QBuffer device;
    QVERIFY(device.open(QIODevice::WriteOnly));
    OdtWriter writer;
    // The write has to fail, give a reason, and leave the device empty rather than holding a
    // partial package.
    QVERIFY(!writer.write(document, &device));
    QVERIFY(!writer.errorString().isEmpty());
    QVERIFY(device.data().isEmpty());
}

// A picture the document does not hold is linked to where it is.
void TestOdtWriter::linkedPictureStaysALink()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextImageFormat image;
    // The name is a URL for which the document holds no resource.
    image.setName(QStringLiteral("https://example.org/logo.png"));
    image.setWidth(40);
    image.setHeight(20);
    cursor.insertImage(image);
    OdtWriter writer;
    QBuffer buffer;
    buffer.setData(writer.package(document));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CZIP::QZipReader zip(&buffer);
    const QByteArray content = zip.fileData(QStringLiteral("content.xml"));
    // The frame links to the picture by the name it was inserted with.
    QVERIFY2(content.contains("xlink:href=\"https://example.org/logo.png\""), content.constData());
    // Its size in a unit every reader takes, the same size to ours.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("svg:width=\"([0-9.]+in)\" svg:height=\"([0-9.]+in)\""))
            .match(QString::fromUtf8(content));
    QVERIFY2(size.hasMatch(), content.constData());
    // Each captured length, converted back with Unit, has to come within 0.001 of the 40 and 20
    // that were set.
    QVERIFY(qAbs(Unit(size.captured(1)) - 40) < 0.001);
    QVERIFY(qAbs(Unit(size.captured(2)) - 20) < 0.001);
    // Nothing is embedded for a linked picture.
    for (const CZIP::QZipReader::FileInfo &info : zip.fileInfoList())
        QVERIFY2(!info.filePath.startsWith(QLatin1String("Pictures/")), qPrintable(info.filePath));
}

// The Bullets menu's "None" leaves the paragraph a list item without a label:
// LibreOffice shows it without one, and our reader reads it back so.
void TestOdtWriter::listItemWithoutLabel()
{
    QTextDocument document;
    QTextCursor c(&document);
    QTextListFormat numbered;
    numbered.setStyle(QTextListFormat::ListDecimal);
    numbered.setIndent(1);
    // The first block becomes a decimal list item.
    c.createList(numbered);
    c.insertText(QStringLiteral("numbered"));
    c.insertBlock();
    // A copy of the numbered format with an undefined style, made into a separate list on the next
    // block.
    QTextListFormat none = numbered;
    none.setStyle(QTextListFormat::ListStyleUndefined);
    c.createList(none);
    c.insertText(QStringLiteral("unlabelled"));
    const QString path = env->filePath(QStringLiteral("unlabelled.odt"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(OdtWriter().write(document, &out));
    out.close();

    OOReader reader(path);
    reader.read();
    QVERIFY(reader.document);
    // The last block read back has to be the unlabelled one, still in a list whose style is
    // undefined.
    const QTextBlock last = reader.document->lastBlock();
    QCOMPARE(last.text(), QStringLiteral("unlabelled"));
    QVERIFY(last.textList());
    QCOMPARE(last.textList()->format().style(), QTextListFormat::ListStyleUndefined);

    // Only the soffice part needs the program, so the OOReader checks above run without it.
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    // This file is converted on its own, into a folder of its own.
    const QString dir = env->filePath(QStringLiteral("unlabelled"));
    QString log;
    QVERIFY2(ZuvoTest::officeConvert(soffice, { path }, QStringLiteral("txt:Text (encoded):UTF8"),
                                     dir, &log),
             qPrintable(log));
    const QString text = QString::fromUtf8(ZuvoTest::fileBytes(
        ZuvoTest::officeOutput(dir, path, QStringLiteral("txt:Text (encoded):UTF8"))));
    QStringList lines;
    // Each line is freed of byte order marks and trimmed, so a label shows up only as text.
    for (QString line : text.split(QLatin1Char('\n')))
        lines << line.remove(QChar(0xFEFF)).trimmed();
    // The numbered item keeps its "1." label while the unlabelled item shows none.
    QVERIFY2(lines.contains(QStringLiteral("1. numbered")), qPrintable(text));
    QVERIFY2(lines.contains(QStringLiteral("unlabelled")), qPrintable(text));
}

// A table keeps its grid when its file is opened again: every side of every
// cell comes back with the width, style and colour it was written with, be
// it the table's border or a cell's own.
void TestOdtWriter::cellBordersReadBack()
{
    QTextDocument document;
    QTextCursor c(&document);
    c.insertText(QStringLiteral("before"));
    QTextTableFormat tableFormat;
    // Border width 2, solid and blue on the table, expected on every side that sets nothing of its
    // own.
    tableFormat.setBorder(2);
    tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tableFormat.setBorderBrush(QColor(Qt::blue));
    QTextTable *table = c.insertTable(2, 2, tableFormat);
    // Cell (1,1) sets its own left, bottom and top sides; its right side is left to the table.
    QTextTableCellFormat own;
    own.setLeftBorder(3);
    own.setLeftBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
    own.setLeftBorderBrush(QColor(Qt::red));
    own.setBottomBorder(1.5);
    own.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Dotted);
    own.setBottomBorderBrush(QColor(0, 128, 0));
    // The top side has a width of 1 but style None, and is expected back as width 0 and style
    // None.
    own.setTopBorderStyle(QTextFrameFormat::BorderStyle_None);
    own.setTopBorder(1);
    table->cellAt(1, 1).setFormat(own);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 2; ++k)
            table->cellAt(r, k).firstCursorPosition().insertText(
                QStringLiteral("ಕೋಶ %1%2").arg(r).arg(k));

    // What each side was written with.
    struct Side
    {
        double width;
        QTextFrameFormat::BorderStyle style;
        QColor colour;
    };
    const Side tableSide { 2, QTextFrameFormat::BorderStyle_Solid, QColor(Qt::blue) };
    // Lists the four sides of a read cell format by name, for comparison with what was set.
    const auto sidesOf = [](const QTextTableCellFormat &f) {
        return QList<std::pair<const char *, Side>> {
            { "left", { f.leftBorder(), f.leftBorderStyle(), f.leftBorderBrush().color() } },
            { "right", { f.rightBorder(), f.rightBorderStyle(), f.rightBorderBrush().color() } },
            { "top", { f.topBorder(), f.topBorderStyle(), f.topBorderBrush().color() } },
            { "bottom",
              { f.bottomBorder(), f.bottomBorderStyle(), f.bottomBorderBrush().color() } },
        };
    };

    const QString path = env->filePath(QStringLiteral("borders.odt"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(OdtWriter().write(document, &out));
    out.close();
    OOReader reader(path);
    reader.read();
    QVERIFY(reader.document);
    QTextTable *read = nullptr;
    // The first table among the root frame's children is the one read back.
    for (QTextFrame *frame : reader.document->rootFrame()->childFrames())
        if ((read = qobject_cast<QTextTable *>(frame)))
            break;
    QVERIFY(read);
    QCOMPARE(read->rows(), 2);
    QCOMPARE(read->columns(), 2);
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 2; ++k) {
            const bool ownCell = r == 1 && k == 1;
            const auto sides = sidesOf(read->cellAt(r, k).format().toTableCellFormat());
            for (const auto &[name, side] : sides) {
                // Every side expects the table's border except the three that cell (1,1) set.
                Side expected = tableSide;
                if (ownCell && name == QByteArray("left"))
                    expected = { 3, QTextFrameFormat::BorderStyle_Dashed, QColor(Qt::red) };
                else if (ownCell && name == QByteArray("bottom"))
                    expected = { 1.5, QTextFrameFormat::BorderStyle_Dotted, QColor(0, 128, 0) };
                else if (ownCell && name == QByteArray("top"))
                    expected = { 0, QTextFrameFormat::BorderStyle_None, side.colour };
                const QByteArray where =
                    QByteArray::number(r) + ',' + QByteArray::number(k) + ' ' + name;
                // Widths within 0.01, so 1.5 read back as 1.495 still passes.
                QVERIFY2(qAbs(side.width - expected.width) < 0.01,
                         where + ": " + QByteArray::number(side.width));
                QVERIFY2(side.style == expected.style,
                         where + ": style " + QByteArray::number(int(side.style)));
                QVERIFY2(side.colour == expected.colour,
                         where + ": " + side.colour.name().toLatin1());
            }
        }
    }
    // The read table also has to collapse its borders.
    QVERIFY(read->format().borderCollapse());
}

void TestOdtWriter::nestedListsKeepTheirFormats_data()
{
    // The styles are held as ints so QList<int> can serve as the column type.
    QTest::addColumn<QList<int>>("styles");
    QTest::newRow("1. / a. / i.") << QList<int> { QTextListFormat::ListDecimal,
                                                  QTextListFormat::ListLowerAlpha,
                                                  QTextListFormat::ListLowerRoman };
    QTest::newRow("disc / 1. / A.")
        << QList<int> { QTextListFormat::ListDisc, QTextListFormat::ListDecimal,
                        QTextListFormat::ListUpperAlpha };
    QTest::newRow("I. / circle / a.")
        << QList<int> { QTextListFormat::ListUpperRoman, QTextListFormat::ListCircle,
                        QTextListFormat::ListLowerAlpha };
}

// Each level of a nested list reads back in its own format.
void TestOdtWriter::nestedListsKeepTheirFormats()
{
    QFETCH(QList<int>, styles);
    QTextDocument document;
    QTextCursor cursor(&document);
    // Each level's block starts a new list whose indent equals the level, nesting level 2 under 1
    // and 3 under 2.
    for (int level = 1; level <= styles.size(); ++level) {
        if (level > 1)
            cursor.insertBlock();
        QTextListFormat format;
        format.setStyle(QTextListFormat::Style(styles.at(level - 1)));
        format.setIndent(level);
        cursor.createList(format);
        cursor.insertText(QStringLiteral("level %1").arg(level));
    }
    const QString path = env->filePath(QStringLiteral("nested-formats.odt"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    OdtWriter writer;
    QVERIFY2(writer.write(document, &out), qPrintable(writer.errorString()));
    out.close();
    OOReader reader(path);
    reader.read();
    QList<int> read;
    QList<int> indents;
    // Records the style and indent of every list block in document order.
    for (QTextBlock b = reader.document->begin(); b.isValid(); b = b.next()) {
        if (b.textList()) {
            read << int(b.textList()->format().style());
            indents << b.textList()->format().indent();
        }
    }
    QCOMPARE(read, styles);
    // The indents have to come back as the levels 1, 2 and 3.
    QCOMPARE(indents, (QList<int> { 1, 2, 3 }));
}

// What LibreOffice's flat export shows of a frame that holds a text box: the
// common style its own style inherits from (a text frame's is "Frame"), its
// background, the pictures in it and the text of its paragraphs.
struct ShownFrame
{
    QString parentStyle;
    QString background;
    // Count of images inside the frame, including any inside frames nested in it.
    int pictures = 0;
    // All text inside the frame, joined without separators and without blank-only text.
    QString text;
};

// Reads styles and body in one pass: a graphic style is recorded as it appears, and a frame's
// style is looked up when its text box opens, so styles must come before the frames that use them.
// Only frames with a text box produce entries.
static QList<ShownFrame> framesWithTextBoxes(const QByteArray &flat)
{
    QHash<QString, QPair<QString, QString>> graphicStyles; // name -> parent, background
    QList<ShownFrame> frames;
    QXmlStreamReader xml(flat);
    // Name of the graphic style being read, empty outside one, so graphic properties are not given
    // to another family's style.
    QString style;
    // The frames open around the reader's place: their style and, for one
    // with a text box, its index in frames.
    QList<QPair<QString, int>> open;
    // True inside picture data, so base64 text is not taken for a frame's text.
    bool pictureData = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Names are compared with their prefixes, so the export has to use the usual draw:, style:
        // and fo: prefixes.
        const QStringView name = xml.qualifiedName();
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.isStartElement()) {
            if (name == QLatin1String("style:style") &&
                a.value(QLatin1String("style:family")) == QLatin1String("graphic")) {
                style = a.value(QLatin1String("style:name")).toString();
                graphicStyles[style].first =
                    a.value(QLatin1String("style:parent-style-name")).toString();
            } else if (name == QLatin1String("style:graphic-properties") && !style.isEmpty()) {
                graphicStyles[style].second =
                    a.value(QLatin1String("fo:background-color")).toString();
            } else if (name == QLatin1String("draw:frame")) {
                // Every frame is pushed with index -1; only one that holds a text box gets an
                // index into frames.
                open.append({ a.value(QLatin1String("draw:style-name")).toString(), -1 });
            } else if (name == QLatin1String("draw:text-box") && !open.isEmpty()) {
                ShownFrame frame;
                frame.parentStyle = graphicStyles.value(open.last().first).first;
                frame.background = graphicStyles.value(open.last().first).second;
                // The text box is given to the innermost open frame.
                open.last().second = int(frames.size());
                frames.append(frame);
            } else if (name == QLatin1String("office:binary-data")) {
                pictureData = true;
            } else if (name == QLatin1String("draw:image")) {
                // An image counts for every open frame that has a text box, so a picture in an
                // inner frame counts toward the captioned frame around it.
                for (const auto &outer : std::as_const(open))
                    if (outer.second >= 0)
                        ++frames[outer.second].pictures;
            }
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("style:style"))
                style.clear();
            else if (name == QLatin1String("office:binary-data"))
                pictureData = false;
            else if (name == QLatin1String("draw:frame") && !open.isEmpty())
                open.removeLast();
        } else if (xml.isCharacters() && !xml.isWhitespace() && !pictureData) {
            // Text counts for every open frame with a text box.
            for (const auto &outer : std::as_const(open))
                if (outer.second >= 0)
                    frames[outer.second].text += xml.text();
        }
    }
    return frames;
}

void TestOdtWriter::captionedPictureStaysAFrame_data()
{
    QTest::addColumn<QString>("file"); // empty: LibreOffice's, opened and saved by us
    // A picture and its caption in a frame, as LibreOffice's Insert > Caption
    // makes them (fixtures/odfimport/src/captioned.fodt).
    QTest::newRow("LibreOffice's own") << QStringLiteral(ZUVO_ODFIMPORT_FIXTURES "/captioned.odt");
    // An empty file means the fixture is first opened by OOReader and saved by OdtWriter.
    QTest::newRow("opened and saved by us") << QString();
}

// A frame holding a picture and its caption stays a text frame with the
// picture and the caption, without a background it never had, when our
// reader opens it and our writer saves it, as LibreOffice's own file shows.
void TestOdtWriter::captionedPictureStaysAFrame()
{
    QFETCH(QString, file);
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    // For the empty row the fixture is read, its caption checked, and the document written to a
    // file that the checks below then use.
    if (file.isEmpty()) {
        OOReader reader(QStringLiteral(ZUVO_ODFIMPORT_FIXTURES "/captioned.odt"));
        reader.read();
        QVERIFY(reader.document);
        QVERIFY(reader.document->toPlainText().contains(QStringLiteral("Figure 1: A red square")));
        file = env->filePath(QStringLiteral("captioned-saved.odt"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        OdtWriter writer;
        // out is closed when it goes out of scope at the end of this block, before soffice opens
        // the file.
        QVERIFY2(writer.write(*reader.document, &out), qPrintable(writer.errorString()));
    }
    const QString dir = env->filePath(QStringLiteral("captioned-flat"));
    QString log;
    QVERIFY2(ZuvoTest::officeConvert(soffice, { file }, QStringLiteral("fodt"), dir, &log),
             qPrintable(log));
    const QByteArray flat =
        ZuvoTest::fileBytes(ZuvoTest::officeOutput(dir, file, QStringLiteral("fodt")));
    QVERIFY2(!flat.isEmpty(), "no flat export");
    const QList<ShownFrame> frames = framesWithTextBoxes(flat);
    // Exactly one frame with a text box, inheriting from Frame, with no background, holding one
    // picture and the caption text.
    QCOMPARE(frames.size(), 1);
    const ShownFrame &frame = frames.first();
    QCOMPARE(frame.parentStyle, QStringLiteral("Frame"));
    QCOMPARE(frame.background, QString());
    QCOMPARE(frame.pictures, 1);
    QCOMPARE(frame.text, QStringLiteral("Figure 1: A red square"));
}

namespace {

// A length as LibreOffice writes it, in pixels of 1/96 inch; -1 for none or
// for a unit it does not take (pixels among them).
double physicalPixels(const QString &length)
{
    // Factor from each unit to pixels of 1/96 inch: 2.54cm is 96, 12pt is 16, and 1pc, twelve
    // points, is 16.
    static const struct
    {
        const char *unit;
        double pixels;
    } units[] = { { "in", 96.0 },
                  { "cm", 96.0 / 2.54 },
                  { "mm", 96.0 / 25.4 },
                  { "pt", 96.0 / 72.0 },
                  { "pc", 16.0 } };
    for (const auto &u : units) {
        // The first matching suffix decides; "px" ends none of them and so gives -1.
        if (length.endsWith(QLatin1String(u.unit))) {
            bool ok = false;
            // The unit's letters are cut off and the rest parsed: "0.5in" gives 0.5 × 96 = 48,
            // while a value that does not parse gives -1.
            const double value = length.chopped(int(qstrlen(u.unit))).toDouble(&ok);
            return ok ? value * u.pixels : -1;
        }
    }
    return -1;
}

// The lengths of every attribute of one of the names in the flat export
// (for a border, its width).
QList<double> lengthsOf(const QByteArray &flat, const QStringList &names)
{
    QList<double> out;
    QXmlStreamReader xml(flat);
    // The condition keeps reading past end tags and text until the document ends, so every start
    // element is visited.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        for (const QXmlStreamAttribute &a : xml.attributes()) {
            // Only the first word of the value is measured, so a border value such as "0.05in
            // solid #808080" gives 0.05in, i.e. 4.8 pixels.
            if (names.contains(a.qualifiedName().toString()))
                out << physicalPixels(a.value().toString().section(QLatin1Char(' '), 0, 0));
        }
    }
    return out;
}

} // namespace

void TestOdtWriter::libreOfficeKeepsTheLengths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("attributes"); // any of them
    QTest::addColumn<QList<double>>("pixels"); // each must be among the lengths

    // Both files were written and converted in initTestCase.
    const QString table = fileName("bordered table");
    const QString list = fileName("two-level list");
    QTest::newRow("table width") << table << QStringList { "style:width" } << QList<double> { 360 };
    QTest::newRow("column widths")
        << table << QStringList { "style:column-width" } << QList<double> { 120, 240 };
    // A border may be written for all sides or per side; a 2 pixel width under any of these names
    // passes.
    QTest::newRow("cell borders") << table
                                  << QStringList { "fo:border", "fo:border-left", "fo:border-top" }
                                  << QList<double> { 2 };
    // Padding too may be written for all sides or per side.
    QTest::newRow("cell padding") << table
                                  << QStringList { "fo:padding", "fo:padding-left",
                                                   "fo:padding-top" }
                                  << QList<double> { 6 };
    // A level's indent is the document's indent width per level.
    const double indent = QTextDocument().indentWidth();
    // Level 1 expects one indent width and level 2 two.
    QTest::newRow("list indents") << list << QStringList { "fo:margin-left" }
                                  << QList<double> { indent, 2 * indent };
}

// Lengths of tables and lists as LibreOffice takes them from our file: its
// flat export holds each with the value it has in the editor. (LibreOffice
// drops lengths in pixels, and with them a table's grid, padding and widths
// and a list's indents.)
void TestOdtWriter::libreOfficeKeepsTheLengths()
{
    QFETCH(QString, name);
    QFETCH(QStringList, attributes);
    QFETCH(QList<double>, pixels);
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    const QByteArray flat = ZuvoTest::fileBytes(
        ZuvoTest::officeOutput(flatDir, env->filePath(name), QStringLiteral("fodt")));
    QVERIFY2(!flat.isEmpty(), "no flat export");
    // Every length found under the row's names, -1 for those in units that are not taken.
    const QList<double> found = lengthsOf(flat, attributes);
    QStringList shown;
    for (double f : found)
        shown << QString::number(f);
    for (double expected : pixels) {
        // The tolerance is 2 % of the expected length, at least 0.1: 360 may be off by 7.2, while
        // 2 may be off only by 0.1.
        const bool there = std::any_of(found.cbegin(), found.cend(), [expected](double f) {
            return qAbs(f - expected) <= qMax(0.1, expected * 0.02);
        });
        // On failure the message shows all the lengths that were found.
        QVERIFY2(there,
                 qPrintable(QStringLiteral("%1 px not among %2")
                                .arg(expected)
                                .arg(shown.join(QLatin1String(", ")))));
    }
}

int main(int argc, char **argv)
{
    // QFont, QImage and the documents' default fonts need a QGuiApplication before any slot runs.
    QGuiApplication app(argc, argv);
    TestOdtWriter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_odtwriter.moc"
