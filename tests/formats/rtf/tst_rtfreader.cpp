/*
 * Exercises the RTF reader through Qt Test: each data function fills a table of RTF bytes and
 * expectations, and its paired slot reads the bytes into a fresh QTextDocument and compares the
 * outcome. Most slots go through RtfTest::readInto, which reports ok and an error text, then check
 * the document via RtfTest::dump, plain text, character formats or the local listDump. A few slots
 * drive RTF::Reader directly on a QBuffer to check its error state, its code page, undo grouping
 * and reuse across reads. Fixture files come from the ZUVO_RTF_FIXTURES directory, and the
 * cut-short rows also take input produced by RTF::Writer.
 */
#include "rtf/reader.h"
#include "rtf/writer.h"
#include "tst_rtfsupport.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QtTest/QtTest>

using RtfTest::dump;
using RtfTest::readInto;

namespace {
// Error texts compared verbatim with the reader's errorString: notSupported for a bad header or a
// null device, endOfFile for empty input or input that stops while groups are open. Changing
// either wording in the reader breaks these comparisons.
const QString notSupported = QStringLiteral("Not a supported RTF file.");
const QString endOfFile = QStringLiteral("Unexpectedly reached end of file.");
} // namespace

// Each private slot is a test function run by QTEST_MAIN; a slot named X_data runs first and fills
// the table that QFETCH reads in X, so X runs once per row and the row name appears in failures.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void skippedGroups_data();
    void skippedGroups();
    void officeDestinations_data();
    void officeDestinations();
    void deepNesting();
    void nullDevice();
    void secondReadStartsAfresh();
    void oneUndoableEdit();
    void codePage();
    void fontsAndSizes_data();
    void fontsAndSizes();
    void coloursAndLinks_data();
    void coloursAndLinks();
    void cutShort_data();
    void cutShort();
    void lists_data();
    void lists();
};

// The bulk of the reader's behaviour, one row per case, grouped by topic; every row is checked by
// read() with the same three comparisons.
void TestRtfReader::read_data()
{
    // The expected column is the document as RtfTest::dump renders it; an empty error column means
    // the read must succeed.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");

    // Lets most rows leave out the error; the default QString() makes read() require ok to be
    // true.
    const auto row = [](const char *name, const QByteArray &rtf, const QString &expected,
                        const QString &error = QString()) {
        QTest::newRow(name) << rtf << expected << error;
    };

    // Paragraphs and groups.
    row("one paragraph", "{\\rtf1 Hello}", "Hello");
    // A trailing \par closes the last paragraph without opening an empty one, so two paragraphs
    // come out, not three.
    row("final par adds nothing", "{\\rtf1 a\\par b\\par}", "a | b");
    // Two \par in a row leave an empty paragraph, shown as nothing between two separators.
    row("empty paragraphs", "{\\rtf1 a\\par\\par b}", "a |  | b");
    // A backslash followed by a line feed or a carriage return counts as a paragraph end, so each
    // letter gets its own paragraph.
    row("backslash line ends", "{\\rtf1 a\\\nb\\\rc}", "a | b | c");
    // Bytes after the brace that closes the outermost group are not read into the document.
    row("text after the document", "{\\rtf1 a}b", "a");
    // Closing a group restores the character format in force before it, so only "bold" is bold.
    row("group restores format", "{\\rtf1{\\b bold}plain}", "{b:bold}plain");
    // Each \cell adds a tab, which is why a tab follows B and D too, and each \row ends a
    // paragraph.
    row("cells stay apart",
        "{\\rtf1\\trowd\\cellx10\\cellx20 \\intbl A\\cell B\\cell\\row "
        "\\intbl C\\cell D\\cell\\row after\\par}",
        "A<09>B<09> | C<09>D<09> | after");

    // Nested tables: their cells stay apart, their rows are paragraphs, and
    // the text offered to readers without nested tables stays out.
    row("nested cells",
        "{\\rtf1\\intbl Coronararterie\\cell\\itap2 Calcium\\nestcell Score\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx1\\cellx2\\nestrow}{\\nonesttables\\par}\\itap1\\cell"
        "\\row after\\par}",
        "Coronararterie<09>Calcium<09>Score<09> | <09> | after");
    // Here the nested cells sit inside the starred nesttableprops group, yet their text still
    // comes through instead of being skipped with the group.
    row("nested cells in the row properties",
        "{\\rtf1\\intbl Court\\cell{\\*\\nesttableprops\\trowd\\cellx1\\cellx2 \\itap2 Judge "
        "A\\nestcell "
        "Judge B\\nestcell\\nestrow}\\itap1\\cell\\row after\\par}",
        "Court<09>Judge A<09>Judge B<09> | <09> | after");
    // Without a nesttableprops group, \nestrow still ends the paragraph.
    row("nested row unstarred", "{\\rtf1 A\\nestcell B\\nestcell\\nestrow C}", "A<09>B<09> | C");

    // Breaks end the paragraph; right after a paragraph end they add none.
    row("section, page and column breaks", "{\\rtf1 one\\sect two\\page three\\column four}",
        "one | two | three | four");
    // \sect and \page right after \par add no paragraph, and neither does the final \column after
    // \par, so only "a" and "b" remain.
    row("break after a paragraph end", "{\\rtf1 a\\par\\sect\\page b\\par\\column}", "a | b");

    // Fields show their result, never their instruction.
    row("field instruction",
        "{\\rtf1 A{\\field{\\fldinst HYPERLINK \"http://x.org\"}{\\fldrslt link}}B}", "AlinkB");
    // The instruction is dropped whether or not it is marked with \*.
    row("starred field instruction", "{\\rtf1 A{\\field{\\*\\fldinst PAGE}{\\fldrslt 2}}B}", "A2B");
    // With no fldrslt group the field contributes nothing at all.
    row("field without result", "{\\rtf1 A{\\field{\\fldinst PAGE}}B}", "AB");
    // A SYMBOL field without a result shows the character it names, in
    // Unicode for the symbol fonts.
    row("Symbol alpha",
        "{\\rtf1 {\\field{\\*\\fldinst SYMBOL 97 \\\\f \"Symbol\" \\\\s 12}{\\fldrslt}}}",
        QStringLiteral("α"));
    // The character code may be written in hexadecimal with a 0x prefix: 0x41 is 65, the same code
    // as the A in the row without a font.
    row("Symbol capital alpha, hexadecimal",
        "{\\rtf1 {\\field{\\*\\fldinst SYMBOL 0x41 \\\\f \"Symbol\"}{\\fldrslt }}x}",
        QStringLiteral("Αx"));
    // The expectation writes the character as its hexadecimal code in angle brackets, as dump
    // renders it, here U+221E.
    row("Symbol infinity", "{\\rtf1 {\\field{\\fldinst SYMBOL 165 \\\\f \"Symbol\"}}}", "<221e>");
    row("Wingdings check mark",
        "{\\rtf1 {\\field{\\fldinst SYMBOL 252 \\\\f \"Wingdings\" \\\\s 10}}}", "<2713>");
    // A code the Wingdings mapping lacks is kept in the private-use area: 33 is 0x21, which comes
    // out as U+F021.
    row("Wingdings unmapped keeps the font's code",
        "{\\rtf1 {\\field{\\fldinst SYMBOL 33 \\\\f \"Wingdings\"}}}", "<f021>");
    // Without an \f switch the number is taken as the character itself: 65 gives A.
    row("without a font", "{\\rtf1 {\\field{\\fldinst SYMBOL 65}}}", "A");
    row("Unicode", "{\\rtf1 {\\field{\\fldinst SYMBOL 8364 \\\\u}}}", "<20ac>");
    // A non-empty result wins over the character the instruction names.
    row("with a result it shows the result",
        "{\\rtf1 {\\field{\\fldinst SYMBOL 97 \\\\f \"Symbol\"}{\\fldrslt a}}}", "a");
    // A SYMBOL with no number inserts nothing, and reading goes on with the text after the field.
    row("no number", "{\\rtf1 {\\field{\\fldinst SYMBOL \\\\f \"Symbol\"}}x}", "x");
    // An embedded object shows its result text, not its data.
    row("object result",
        "{\\rtf1 a{\\object\\objemb{\\*\\objclass Equation}{\\*\\objdata 0102ff}"
        "{\\result {\\pict\\wmetafile8 0102}shown}}b}",
        "ashownb");
    // An object with no result group shows the text written directly in it, while its objdata
    // stays out.
    row("text straight in an object", "{\\rtf1 a{\\object\\objemb{\\*\\objdata 0102}inside}b}",
        "ainsideb");
    row("phonetic guide",
        "{\\rtf1 x{\\field{\\*\\fldinst EQ \\\\* jc2 \\\\o\\\\al(\\\\s\\\\up 9(kan),K)}{\\fldrslt "
        "}}y}",
        "xK(kan)y");
    row("phonetic guide, Unicode",
        "{\\rtf1 x{\\field{\\*\\fldinst {EQ \\\\o\\\\al(\\\\s\\\\up "
        "11(\\u12363\\'3f),\\u28450\\'3f)}}{\\fldrslt {}}}y}",
        QStringLiteral("x漢(か)y"));
    // As with SYMBOL, a non-empty result is shown instead of the equation's own text.
    row("equation with a result",
        "{\\rtf1 {\\field{\\fldinst EQ \\\\o\\\\al(\\\\s\\\\up 9(r),b)}{\\fldrslt shown}}}",
        "shown");
    // An EQ that is not the phonetic-guide form gives nothing when its result is empty.
    row("other equation", "{\\rtf1 a{\\field{\\fldinst EQ \\\\f(1,2)}{\\fldrslt }}b}", "ab");

    // Notes: the number at the citation, the text at the end.
    row("footnote",
        "{\\rtf1 word{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} body}next\\par end}",
        "word{^:1}next | end | {^:1} body");
    // \aftnnrlc numbers endnotes in lower-case roman while footnotes keep arabic; \ftnalt makes
    // the first note an endnote, so it is "i" and the later footnote "1". Each note's text follows
    // the body, after its number.
    row("endnote and footnote numbering",
        "{\\rtf1\\aftnnrlc a\\chftn{\\*\\footnote\\ftnalt\\chftn x}b\\chftn{\\footnote\\chftn y}c}",
        "aib1c | i x | 1 y");
    // \ftnnchi chooses symbol numbering and \ftnstart2 begins at the second symbol, which the
    // expectation gives as U+2020.
    row("note numbers: symbols from two",
        "{\\rtf1\\ftnnchi\\ftnstart2 a\\chftn{\\footnote\\chftn n}}", "a<2020> | <2020> n");
    // A start at the largest 32-bit int with letter numbering must not overflow; the expectation
    // pins the text the reader gives for it.
    row("note numbers: letters beyond reason",
        "{\\rtf1\\ftnnalc\\ftnstart2147483647 a\\chftn{\\footnote\\chftn n}}",
        "a100000 | 100000 n");
    // A note without \chftn still has its text moved after the body, with no number before it.
    row("note without a mark", "{\\rtf1 a{\\footnote text}b}", "ab | text");
    // \chftn outside any note inserts nothing.
    row("mark without a note", "{\\rtf1 a\\chftn b}", "ab");
    // A note inside a note is dropped with its text, while the outer note keeps the text around
    // it.
    row("note inside a note", "{\\rtf1 a{\\footnote b{\\footnote c}d}e}", "ae | bd");
    // A \par inside a note splits it, and each note starts a paragraph of its own after the body.
    row("two paragraphs of notes", "{\\rtf1 a{\\footnote b\\par c}{\\footnote d}}",
        "a | b | c | d");
    // \bin9 promises nine bytes but only two follow, so reading stops early; the body and the note
    // text read so far stay.
    row("note cut off", "{\\rtf1 a{\\footnote b\\bin9 xx", "a | b", endOfFile);
    // An empty note adds no paragraph after the body.
    row("empty note", "{\\rtf1 a{\\footnote }b}", "ab");

    // Character formats.
    row("bold off", "{\\rtf1\\b0 x}", "x");
    // dump wraps each run in braces with a letter per format: b, i, u, s, ^ for superscript and _
    // for subscript.
    row("each format", "{\\rtf1{\\b b}{\\i i}{\\ul u}{\\strike s}{\\super p}{\\sub q}}",
        "{b:b}{i:i}{u:u}{s:s}{^:p}{_:q}");
    row("underline kinds", "{\\rtf1{\\uldb a}{\\ulwave b}{\\ul\\ulnone c}{\\ulnone1 d}}",
        "{u:ab}c{u:d}");
    // A parameter of 0 turns each of the four formats off separately.
    row("switched off", "{\\rtf1\\b\\i\\ul\\strike x\\b0\\i0\\ul0\\strike0 y}", "{bius:x}y");
    // \plain clears all character formats at once.
    row("plain resets", "{\\rtf1\\b\\i x\\plain y}", "{bi:x}y");
    row("nosupersub", "{\\rtf1\\super x\\nosupersub y}", "{^:x}y");
    // \super with an unexpected parameter leaves the text at normal height rather than raising it.
    row("vertical nonsense is normal", "{\\rtf1\\super9 x}", "x");

    // Paragraph formats.
    row("right to left", "{\\rtf1\\rtlpar x}", "rtl ql!: x");
    // An explicit \qc stays centred in a right-to-left paragraph.
    row("right to left centred", "{\\rtf1\\rtlpar\\qc x}", "rtl qc: x");
    // Alignment carries from one paragraph to the next until \pard, so "l" ends up with no prefix.
    row("alignments", "{\\rtf1\\qc c\\par\\qr r\\par\\qj j\\par\\pard l}",
        "qc: c | qr!: r | qj: j | l");
    // \pard drops the indent of the previous paragraph.
    row("pard resets indent", "{\\rtf1\\li1200 a\\par\\pard b}", "li2: a | b");
    // Indents are dumped as levels, not twips: 720 twips give level 1.
    row("indent in twips", "{\\rtf1\\li720 x}", "li1: x");
    // A value just short of 720 still gives level 1.
    row("office list indent", "{\\rtf1\\li709 x}", "li1: x");
    // These rows fix the boundaries: 600 gives level 1, 3000 gives 5 and 2999 only 4, so a level
    // counts only once its full width is reached.
    row("indent levels", "{\\rtf1\\li600 a\\par\\li3000 b\\par\\li2999 c}",
        "li1: a | li5: b | li4: c");
    // These values give one level per 15: 15, 30 and 150 become levels 1, 2 and 10.
    row("old indent", "{\\rtf1\\li30 a\\par\\li150 b\\par\\li15 c}", "li2: a | li10: b | li1: c");
    // 140 and 165 give no level at all, so not every small value is read that way.
    row("small, not old", "{\\rtf1\\li140 a\\par\\li165 b}", "a | b");
    // Negative indents give no level.
    row("negative indent", "{\\rtf1\\li-720 a\\par\\li-30 b}", "a | b");

    // Symbols, Unicode and code pages.
    row("symbols", "{\\rtf1\\\\\\_\\{\\|\\}\\~\\-\\bullet\\emdash\\emspace\\endash\\enspace}",
        "\\<2011>{<b7>}<a0><ad><2022><2014><2003><2013><2002>");
    // Each word maps to one character; \line gives U+2028 rather than a new paragraph, and \tab a
    // tab, dumped as <09>.
    row("more symbols",
        "{\\rtf1\\ldblquote\\lquote\\line\\ltrmark\\qmspace\\rdblquote\\rquote\\rtlmark\\tab"
        "\\zwj\\zwnj}",
        "<201c><2018><2028><200e><2004><201d><2019><200f><09><200d><200c>");
    // A symbol word with a numeric parameter inserts that code instead: 65 is A.
    row("parameter overrides symbol", "{\\rtf1\\tab65 x}", "Ax");
    // \ansicpg selects the code page for \' escapes; 0xC0 in code page 1251 is U+0410.
    row("ansicpg", "{\\rtf1\\ansi\\ansicpg1251 \\'c0}", QString(QChar(0x410)));
    // An unknown code page number leaves the previous one in force.
    row("unknown ansicpg keeps code page", "{\\rtf1\\ansicpg1251\\ansicpg99999 \\'c0}",
        QString(QChar(0x410)));
    // With no \ansicpg the code page is 1252, where 0x80 is the euro sign and 0xE9 is é.
    row("cp1252 by default", "{\\rtf1 \\'80\\'e9}", QStringLiteral("<20ac>é"));
    // Code page 950 reads two escapes as one double-byte character.
    row("950 is Big5", "{\\rtf1\\ansicpg950 \\'a4\\'a4}", QString(QChar(0x4E2D)));
    // 65001 decodes the escaped bytes as UTF-8: the first three make one character, the last two
    // another.
    row("65001 is UTF-8", "{\\rtf1\\ansicpg65001 \\'e0\\'b2\\'95\\'c3\\'a9}", QStringLiteral("ಕé"));
    // What the editor wrote before: UTF-8 bytes, fonts without a character
    // set even where their name suggests one. And what it writes now: Unicode
    // with a fallback in the declared code page.
    row("older file of ours",
        "{\\rtf1\\ansi\\ansicpg65001\n\\deff0{\\fonttbl{\\f0\\fnil Sans;}{\\f1\\fnil Arial CE;}}\n"
        "{\\pard\\plain\\f0 {\\f1 za\\'c5\\'bc\\'c3\\'b3\\'c5\\'82\\'c4\\'87}\\par}\n}",
        QStringLiteral("zażółć"));
    row("file of ours",
        "{\\rtf1\\ansi\\ansicpg1252\\uc1\n\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Sans;}"
        "{\\f1\\fnil\\fcharset238 Arial CE;}}\n{\\pard\\plain\\f0 {\\f1 "
        "za\\u380?\\u243\\'f3\\u322?\\u263?}\\par}\n}",
        QStringLiteral("zażółć"));
    // The halves of one character beyond the BMP with a change of format
    // between them stay one character, in the first half's format.
    row("halves in two formats", "{\\rtf1\\ansi\\uc1 a\\u-10240?{\\b\\u-9216?}b\\par}",
        "a<d800><dc00>b");
    // The pair takes the format of its first half even when that half sits in a bold group and the
    // second outside it.
    row("halves, first one bold", "{\\rtf1\\ansi\\uc1 {\\b\\u-10240?}\\u-9216?b}",
        "{b:<d800><dc00>}b");
    // A first half with no second half before \par is kept alone.
    row("first half alone before a paragraph end", "{\\rtf1{\\b\\u-10240?}\\par b}",
        "{b:<d800>} | b");
    // The same holds when ordinary text follows the lone first half.
    row("first half alone before text", "{\\rtf1{\\b\\u-10240?}b}", "{b:<d800>}b");
    // A code page given only by its number, such as 20866, is still found; 0xE1 there gives
    // U+0410.
    row("Windows number only", "{\\rtf1\\ansicpg20866 \\'e1}", QString(QChar(0x410)));
    // \mac selects the Macintosh character set, where 0x8E is é.
    row("mac", "{\\rtf1\\mac \\'8e}", QStringLiteral("é"));
    // \pca selects another character set, where 0x82 is é.
    row("pca", "{\\rtf1\\pca \\'82}", QStringLiteral("é"));
    // 1200 is not used to decode single bytes, so plain ASCII text still comes through unchanged.
    row("UTF-16 is no code page", "{\\rtf1\\ansicpg1200 ab}", "ab");
    // A lead byte and a trail byte given as two separate escapes still combine into one character.
    row("Shift-JIS across escapes", "{\\rtf1\\ansicpg932 \\'82\\'a0}", QString(QChar(0x3042)));
    // A lead byte from an escape combines with the plain ASCII byte "A" that follows it.
    row("Shift-JIS lead escape, trail text", "{\\rtf1\\ansicpg932 \\'83A}", QString(QChar(0x30A2)));
    // The font name inside the font table is not inserted as text, even though its escapes are in
    // the same encoding.
    row("font table name stays out",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72;}}\\f0 \\'82\\'a0}",
        QString(QChar(0x3042)));
    // \deff0 makes font 0's character set apply before any \f, so 204 decodes the text.
    row("default font code page", "{\\rtf1\\deff0{\\fonttbl{\\f0\\fcharset204 Name;}}\\'c0}",
        QString(QChar(0x410)));
    // When a font gives both, \cpg wins over \fcharset, so 0xC1 reads as U+0391 rather than a
    // Cyrillic letter.
    row("cpg before fcharset", "{\\rtf1{\\fonttbl{\\f1\\cpg1253\\fcharset204 N;}}\\f1 \\'c1}",
        QString(QChar(0x391)));
    // Each \f changes the code page for escapes, and a group's end restores the font before it:
    // 0xE1 is á in font 0 and U+03B1 in font 1.
    row("font switch",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset161 G;}}"
        "\\f0 \\'e1\\f1 \\'e1{\\f0 \\'e1}\\'e1}",
        QStringLiteral("á") + QChar(0x3B1) + QStringLiteral("á") + QChar(0x3B1));
    // Font numbers at the 32-bit limit and negative ones are still matched by their numbers, one
    // too large for an int is ignored, and \f-2147483647 matches no font.
    row("hostile font numbers",
        "{\\rtf1{\\fonttbl{\\f2147483647\\fcharset204 X;}{\\f-1\\fcharset128 Y;}"
        "{\\f99999999999\\fcharset0 Z;}}\\f2147483647 \\'c0\\f-1 \\'82\\'a0\\f-2147483647 x}",
        QString(QChar(0x410)) + QChar(0x3042) + QStringLiteral("x"));
    row("unicode, one fallback", "{\\rtf1\\uc1\\u21487?x}", QString(QChar(0x53EF)) + "x");
    row("unicode, no fallback", "{\\rtf1\\uc0\\u21487?x}", QString(QChar(0x53EF)) + "?x");
    // The default skip count is 1 and an escape counts as one character: \'82 is dropped, while
    // \'a0 stays as U+00A0.
    row("unicode, fallback is an escape", "{\\rtf1\\u21487\\'82\\'a0x}",
        QString(QChar(0x53EF)) + "<a0>x");
    row("unicode, two fallback", "{\\rtf1\\uc2\\u21487\\'82\\'a0x}", QString(QChar(0x53EF)) + "x");
    // The start of a group ends the skipping early, so x comes through bold although it lies
    // within three characters.
    row("unicode, fallback cut by group", "{\\rtf1\\uc3\\u21487?{\\b x}}",
        QString(QChar(0x53EF)) + "{b:x}");
    // Two plain letters, "ab", are skipped, and "cd" stays.
    row("unicode, long fallback text", "{\\rtf1\\uc2\\u21487abcd}", QString(QChar(0x53EF)) + "cd");
    // A negative parameter is taken modulo 65536: -3913 becomes 61623, which is 0xF0B7.
    row("unicode negative", "{\\rtf1\\u-3913 ?}", "<f0b7>");
    // -10179 and -8704 become 55357 and 56832, 0xD83D and 0xDE00, one surrogate pair.
    row("surrogate pair signed", "{\\rtf1\\u-10179?\\u-8704?}", "<d83d><de00>");
    // The same pair given unsigned gives the same result.
    row("surrogate pair unsigned", "{\\rtf1\\u55357?\\u56832?}", "<d83d><de00>");
    row("code 0 inserts nothing", "{\\rtf1 a\\u0?b\\'00c\\tab0 d}", "abcd");
    // The explicit length 11 keeps the NUL byte inside the array; built from the literal alone,
    // the bytes would stop after "a".
    row("raw nul inserts nothing", QByteArray("{\\rtf1 a\0b}", 11), "ab");
    // \bin4 takes the four bytes after its delimiting space, "{}\z", as data, so the braces open
    // no group and only a and b remain.
    row("bin payload is not text", "{\\rtf1 a\\bin4 {}\\zb}", "ab");

    // Headers: version 1, none and 0 (libraries and older Mac writers).
    row("rtf1", "{\\rtf1 x}", "x");
    // The header word without a number is accepted.
    row("rtf without number", "{\\rtf\\ansi\\deff0 x}", "x");
    // Version 0 is accepted as well.
    row("rtf0", "{\\rtf0\\ansi x}", "x");
    // Under version 0 \mac selects the same character set as under version 1.
    row("rtf0 mac", "{\\rtf0 \\mac \\'8e}", QStringLiteral("é"));

    // A "\\*" that opens no group is no destination mark.
    row("star inside a link result",
        "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt \\*\\cs13\\ul link}}}",
        "{u:link}");
    // A \* that does not follow an opening brace is ignored, and the text around it stays.
    row("star before text", "{\\rtf1 a\\*b}", "ab");
    // At a group's start \* still makes an unknown destination be skipped together with its text.
    row("star still skips an unknown destination", "{\\rtf1 a{\\*\\unknown b}c}", "ac");
    // A character given in Unicode beside its ANSI form reads the Unicode one.
    row("upr reads ud", "{\\rtf1 a{\\upr{G}{\\*\\ud{\\u915?}}}b}", QStringLiteral("aΓb"));

    // Mac code pages and character sets, by the nearest codec there is.
    row("mac japanese", "{\\rtf1\\mac\\ansicpg10001{\\fonttbl\\f0\\fcharset128 X;}\\f0\\'83\\'56}",
        QStringLiteral("シ"));
    // Character set 78 reads with the same codec as 128 here.
    row("mac japanese charset",
        "{\\rtf1\\mac\\ansicpg10001{\\fonttbl\\f0\\fcharset78 X;}\\f0\\'83\\'56}",
        QStringLiteral("シ"));
    // With no font at all, code page 10001 alone is enough.
    row("mac japanese code page", "{\\rtf1\\mac\\ansicpg10001 \\'83\\'56}", QStringLiteral("シ"));
    // Each Mac code page number is decoded by the codec the reader picks for it; the expected
    // characters pin that choice.
    row("mac roman 10000", "{\\rtf1\\ansicpg10000 \\'8e}", QStringLiteral("é"));
    row("mac traditional chinese 10002", "{\\rtf1\\ansicpg10002 \\'a4\\'a4}", QStringLiteral("中"));
    row("mac korean 10003", "{\\rtf1\\ansicpg10003 \\'c7\\'d1}", QStringLiteral("한"));
    row("mac arabic 10004", "{\\rtf1\\ansicpg10004 \\'c7}", QStringLiteral("ا"));
    row("mac hebrew 10005", "{\\rtf1\\ansicpg10005 \\'e0}", QStringLiteral("א"));
    row("mac greek 10006", "{\\rtf1\\ansicpg10006 \\'a1}", QStringLiteral("Γ"));
    row("mac cyrillic 10007", "{\\rtf1\\ansicpg10007 \\'80}", QStringLiteral("А"));
    row("mac simplified chinese 10008", "{\\rtf1\\ansicpg10008 \\'d6\\'d0}", QStringLiteral("中"));
    row("mac central european 10029", "{\\rtf1\\ansicpg10029 \\'88}", QStringLiteral("ą"));
    // 0xDF, 0xDD and 0xA0 give þ, ð and Ý, while 0x8E stays é.
    row("mac icelandic 10079", "{\\rtf1\\ansicpg10079 \\'df\\'dd\\'a0\\'8e}",
        QStringLiteral("þðÝé"));
    row("mac turkish 10081", "{\\rtf1\\ansicpg10081 \\'da}", QStringLiteral("Ğ"));
    // Mac character sets given in \fcharset pick the same codecs as the matching code pages above.
    row("mac greek charset", "{\\rtf1{\\fonttbl{\\f1\\fcharset85 G;}}\\f1 \\'a1}",
        QStringLiteral("Γ"));
    row("mac cyrillic charset", "{\\rtf1{\\fonttbl{\\f1\\fcharset89 C;}}\\f1 \\'80}",
        QStringLiteral("А"));
    row("mac central european charset", "{\\rtf1{\\fonttbl{\\f1\\fcharset88 E;}}\\f1 \\'88}",
        QStringLiteral("ą"));
    row("mac big5 charset", "{\\rtf1{\\fonttbl{\\f1\\fcharset81 B;}}\\f1 \\'a4\\'a4}",
        QStringLiteral("中"));
    // 57008 is decoded so that 0xB3 gives the Kannada letter ಕ.
    row("ISCII Kannada 57008", "{\\rtf1\\ansicpg57008 \\'b3}", QStringLiteral("ಕ"));
    // 28591 decodes as ISO 8859-1, so 0xE9 is é.
    row("28591 is Latin-1", "{\\rtf1\\ansicpg28591 \\'e9}", QStringLiteral("é"));
    // Without a codec the text stays in the document's code page, never
    // another script's.
    row("johab has no codec", "{\\rtf1\\ansicpg1251{\\fonttbl{\\f1\\fcharset130 K;}}\\f1 \\'c0}",
        QString(QChar(0x410)));

    // Failures.
    row("rtf2", "{\\rtf2 x}", "", notSupported);
    // A header word other than rtf1, rtf or rtf0 fails with notSupported and leaves the document
    // empty.
    row("not rtf", "{\\rtx1 x}", "", notSupported);
    // The header must be a control word; "rtf1" as plain text fails.
    row("rtf without backslash", "{rtf1 x}", "", notSupported);
    // The input must open with a group.
    row("no group", "\\rtf1 x", "", notSupported);
    // A group without the header word fails.
    row("no rtf word", "{x}", "", notSupported);
    // Empty input reports the end of file, not an unsupported format.
    row("empty file", "", "", endOfFile);
    // Input that ends while groups are open was cut short: what was read
    // stays, and the reader tells that the rest is missing.
    row("ends in text", "{\\rtf1 abc", "abc", endOfFile);
    // The format of the closed inner group is kept in what was read before the end.
    row("unbalanced end", "{\\rtf1{\\b a}", "{b:a}", endOfFile);
    // The \bin9 with two bytes left stops reading inside the third paragraph, whose text so far
    // stays.
    row("ends after paragraphs", "{\\rtf1 a\\par b\\par c\\bin9 xx", "a | b | c", endOfFile);
}

// Reads one row into a fresh document and checks its dump, the error text, and that ok holds
// exactly when no error is expected.
void TestRtfReader::read()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QFETCH(QString, error);
    QTextDocument doc;
    const RtfTest::ReadResult result = readInto(doc, rtf);
    // The dump is compared even for failing rows, so partial text left by a failed read is part of
    // each row's expectation.
    QCOMPARE(dump(doc), expected);
    QCOMPARE(result.error, error);
    QCOMPARE(result.ok, error.isEmpty());
}

// Destination words whose groups must be dropped with everything inside them.
void TestRtfReader::skippedGroups_data()
{
    // A single column, the word that follows the opening brace; each row is named after its word.
    QTest::addColumn<QByteArray>("word");
    // The "*" row opens the group with a bare \*, and the last two rows pair \* with a word.
    for (const char *word : { "pict",
                              "nonshppict",
                              "objdata",
                              "themedata",
                              "colorschememapping",
                              "datastore",
                              "latentstyles",
                              "listtable",
                              "listoverridetable",
                              "revtbl",
                              "rsidtbl",
                              "xmlnstbl",
                              "pgdsctbl",
                              "generator",
                              "filetbl",
                              "colortbl",
                              "stylesheet",
                              "info",
                              "*",
                              "header",
                              "headerl",
                              "headerr",
                              "headerf",
                              "footer",
                              "footerl",
                              "footerr",
                              "footerf",
                              "ftnsep",
                              "ftnsepc",
                              "ftncn",
                              "aftnsep",
                              "aftnsepc",
                              "aftncn",
                              "xe",
                              "tc",
                              "tcn",
                              "nonesttables",
                              "*\\bkmkstart",
                              "*\\footnotex" })
        QTest::newRow(word) << QByteArray(word);
}

// Builds one small document around each word and checks that nothing of the group leaks into the
// text.
void TestRtfReader::skippedGroups()
{
    QFETCH(QByteArray, word);
    QTextDocument doc;
    // Nothing of the group comes through: text, symbols, Unicode characters,
    // formats or paragraph ends; the fallback of a skipped \u is skipped too.
    const QByteArray rtf =
        "{\\rtf1 a{\\" + word + " 0102ff\\'41\\u66?\\tab\\b\\par{\\i nested}text}b}";
    // The read must succeed: a skipped group still has to be balanced.
    QVERIFY(readInto(doc, rtf).ok);
    // Only the letters around the group remain, with no paragraph split and no format left over.
    QCOMPARE(dump(doc), QStringLiteral("ab"));
}

// Rows name a fixture pair, the notes that follow the body, and an optional full dump.
void TestRtfReader::officeDestinations_data()
{
    // The name selects NAME.rtf and NAME.txt in the fixture directory.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes"); // the notes, which follow the text here
    QTest::addColumn<QString>("expected"); // every paragraph, as dump() shows it
    // Written by the office suite from sources/NAME.fodt (make-fixtures.sh):
    // a picture in a paragraph (with its shape and its fallback), a
    // revision table with a deletion and an insertion, a bookmark, a header,
    // a footer and a footnote. The text comes out whole (the deleted words
    // too, as the suite's text shows them) and nothing of the picture, the
    // revision table or the page furniture comes with it.
    QTest::newRow("pictures, revisions, notes")
        << QStringLiteral("destinations") << QStringLiteral("1 Note text")
        << QStringLiteral("Opening wordsremoved words  and added words here. | "
                          "Picture  between words{^:1}. | ಕನ್ನಡ ಪದಗಳು ಕೊನೆಯಲ್ಲಿ | "
                          "{^:1}<09>Note text");
    // No notes, and the empty expected skips the dump comparison, so only the word check applies.
    QTest::newRow("picture") << QStringLiteral("image") << QString() << QString();
}

// The office suite's own RTF, whose text must come out whole: the same words
// as the suite's own text export of the same source.
void TestRtfReader::officeDestinations()
{
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QFETCH(QString, expected);
    // ZUVO_RTF_FIXTURES must expand to a string literal so that it joins "/" at compile time.
    const QString base = QStringLiteral(ZUVO_RTF_FIXTURES "/") + name;
    QFile rtf(base + QStringLiteral(".rtf"));
    QFile txt(base + QStringLiteral(".txt"));
    // A fixture that does not open fails the test here instead of comparing empty text.
    QVERIFY(rtf.open(QIODevice::ReadOnly));
    QVERIFY(txt.open(QIODevice::ReadOnly));
    QTextDocument doc;
    const RtfTest::ReadResult result = readInto(doc, rtf.readAll());
    QVERIFY2(result.ok, qPrintable(result.error));
    // The notes are appended after the exported text, with a space so the last word and the first
    // note word stay apart, since the reader places notes after the body.
    const QString text = QString::fromUtf8(txt.readAll()) + QLatin1Char(' ') + notes;
    // Both sides go through RtfTest::words, so the check is on the words that helper keeps, not on
    // the raw text.
    QCOMPARE(RtfTest::words(doc.toPlainText()), RtfTest::words(text));
    if (!expected.isEmpty())
        QCOMPARE(dump(doc), expected);
}

// One well-formed and one unclosed input, each with 100,000 nested groups.
void TestRtfReader::deepNesting()
{
    // Beyond 4,096 levels groups are only counted: reading stays bounded and
    // the text inside still arrives; the format set in the excess groups
    // holds until the innermost real group ends.
    const int depth = 100000;
    // All 100,000 opening braces close before "y", so the input is balanced and the read must
    // succeed.
    QByteArray rtf = "{\\rtf1 a";
    rtf += QByteArray(depth, '{') + "\\b x" + QByteArray(depth, '}');
    rtf += "y}";
    QTextDocument doc;
    QVERIFY(readInto(doc, rtf).ok);
    // x is bold while y, after the last closing brace, is not.
    QCOMPARE(dump(doc), QStringLiteral("a{b:x}y"));

    QTextDocument unclosed;
    // The same depth with no group closed must still end with the end-of-file error.
    const RtfTest::ReadResult result =
        readInto(unclosed, "{\\rtf1 " + QByteArray(depth, '{') + "z");
    QCOMPARE(result.error, endOfFile);
}

// A null device is refused without touching the document, with the same message as input that is
// not RTF.
void TestRtfReader::nullDevice()
{
    QTextDocument doc;
    RTF::Reader reader;
    QVERIFY(!reader.read(nullptr, QTextCursor(&doc)));
    QVERIFY(reader.hasError());
    QCOMPARE(reader.errorString(), notSupported);
    QCOMPARE(doc.toPlainText(), QString());
}

// One Reader used twice: the failed first read leaves state behind that the second read must not
// inherit.
void TestRtfReader::secondReadStartsAfresh()
{
    RTF::Reader reader;
    QByteArray broken = "{\\rtf1\\ansicpg1251 \\'c0 abc";
    QByteArray good = "{\\rtf1 \\'c0}";
    QBuffer first(&broken), second(&good);
    QVERIFY(first.open(QIODevice::ReadOnly));
    QVERIFY(second.open(QIODevice::ReadOnly));

    QTextDocument a, b;
    // The first input has no closing brace, so the read fails, yet the code page it set stays
    // readable until the next read.
    QVERIFY(!reader.read(&first, QTextCursor(&a)));
    QCOMPARE(reader.codePage(), QByteArray("CP1251"));
    // The second input names no code page, so 1252 applies again and 0xC0 is À; had 1251 carried
    // over, it would be U+0410.
    QVERIFY(reader.read(&second, QTextCursor(&b)));
    QVERIFY(!reader.hasError());
    QCOMPARE(reader.codePage(), QByteArray("CP1252"));
    QCOMPARE(b.toPlainText(), QStringLiteral("À"));
}

// Reading through a cursor into a document that already has text must form a single undo step.
void TestRtfReader::oneUndoableEdit()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("x"));
    // Clearing the stacks means the undo below can only take back the read, not the setPlainText.
    doc.clearUndoRedoStacks();
    QTextCursor cursor(&doc);
    // Reading at the end appends; the first paragraph joins the existing block, giving "xa".
    cursor.movePosition(QTextCursor::End);
    QByteArray rtf = "{\\rtf1 a\\par{\\b b}\\par c}";
    QBuffer device(&rtf);
    QVERIFY(device.open(QIODevice::ReadOnly));
    RTF::Reader reader;
    QVERIFY(reader.read(&device, cursor));
    QCOMPARE(doc.toPlainText(), QStringLiteral("xa\nb\nc"));
    doc.undo();
    // One undo takes back all three paragraphs and the bold run together.
    QCOMPARE(doc.toPlainText(), QStringLiteral("x"));
}

// codePage is CP1252 before any read; after a read it follows the file's \ansicpg, here 932 as
// "CP932".
void TestRtfReader::codePage()
{
    RTF::Reader reader;
    QCOMPARE(reader.codePage(), QByteArray("CP1252"));
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg932 x}";
    QBuffer device(&rtf);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QTextDocument doc;
    QVERIFY(reader.read(&device, QTextCursor(&doc)));
    QCOMPARE(reader.codePage(), QByteArray("CP932"));
}

void TestRtfReader::fontsAndSizes_data()
{
    // Columns give the expected plain text and the format of its first character.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family"); // empty: none set
    QTest::addColumn<double>("size"); // 0: none set

    // A font table written three ways: a plain group, a name broken by \*\panose and \*\falt
    // destinations, and a font with no group of its own before the closing brace.
    const QByteArray table = "{\\fonttbl{\\f0\\froman\\fcharset0 DejaVu Serif;}"
                             "{\\f1\\fnil{\\*\\panose 0}Lohit Kannada{\\*\\falt Tunga};}"
                             "\\f2\\fswiss Sans;}";
    // \fs counts half points: 48 gives 24.0.
    QTest::newRow("heading of another writer")
        << "{\\rtf1\\ansi" + table + "{\\pard\\f0\\fs48 Big text\\par}}"
        << "Big text"
        << "DejaVu Serif" << 24.0;
    QTest::newRow("name with destinations in it")
        << "{\\rtf1" + table + "\\f1 \\u3221?}" << QString::fromUtf8("ಕ") << "Lohit Kannada" << 0.0;
    // 21 half points give 10.5.
    QTest::newRow("table without groups") << "{\\rtf1" + table + "\\f2\\fs21 x}"
                                          << "x"
                                          << "Sans" << 10.5;
    // \deff0 puts no family on text that never uses \f.
    QTest::newRow("default font is not set on the text") << "{\\rtf1\\deff0" + table + "{\\b x}}"
                                                         << "x"
                                                         << "" << 0.0;
    // An \f number not in the table sets no family.
    QTest::newRow("unknown font") << "{\\rtf1" + table + "\\f9 x}"
                                  << "x"
                                  << "" << 0.0;
    // A size can be set with no font at all: 40 half points give 20.0.
    QTest::newRow("size alone") << QByteArray("{\\rtf1\\fs40 x}") << "x"
                                << "" << 20.0;
    // A size too large is dropped rather than set.
    QTest::newRow("size beyond reason") << QByteArray("{\\rtf1\\fs999999 x}") << "x"
                                        << "" << 0.0;
    // \plain removes both the family and the size.
    QTest::newRow("plain resets") << "{\\rtf1" + table + "\\f0\\fs40\\plain x}"
                                  << "x"
                                  << "" << 0.0;
}

// Font families from the font table and sizes in half points reach the text.
void TestRtfReader::fontsAndSizes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(double, size);
    QTextDocument doc;
    QVERIFY(readInto(doc, rtf).ok);
    QCOMPARE(doc.toPlainText(), text);
    QTextCursor cursor(&doc);
    // At position 1 charFormat returns the format of the character before the cursor, the first
    // one.
    cursor.setPosition(1);
    const QTextCharFormat format = cursor.charFormat();
    QCOMPARE(format.fontFamilies().toStringList(),
             family.isEmpty() ? QStringList() : QStringList { family });
    // A missing point size counts as 0 so that it matches the column's "none set".
    QCOMPARE(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0.0, size);
}

void TestRtfReader::coloursAndLinks_data()
{
    // Each row names one run of the text whose format is checked; empty colour or href columns
    // mean the run has none.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text"); // the whole text read
    QTest::addColumn<QString>("run"); // the run looked at
    QTest::addColumn<QString>("foreground"); // empty: none of its own
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("href"); // empty: no link

    // The first entry is empty, so \cf1 is 192/0/0 (#c00000), \cf2 255/255/0 (#ffff00) and \cf3
    // 18/52/86 (#123456); \cf0 means no colour of its own.
    const QByteArray colours = "{\\colortbl;\\red192\\green0\\blue0;\\red255\\green255\\blue0;"
                               "\\red18\\green52\\blue86;}";
    // Wraps a body in a header, a font table and the colour table above.
    const auto doc = [&colours](const QByteArray &body) {
        return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\n" + colours + "\n" + body + "}";
    };
    QTest::newRow("text colour") << doc("a{\\cf1 red}b") << "aredb"
                                 << "red"
                                 << "#c00000"
                                 << ""
                                 << "";
    QTest::newRow("colour ends with its group") << doc("{\\cf1 red}b") << "redb"
                                                << "b"
                                                << ""
                                                << ""
                                                << "";
    // \cf0 takes the colour away rather than using the table's empty entry.
    QTest::newRow("auto colour") << doc("\\cf1 a\\cf0 b") << "ab"
                                 << "b"
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("plain resets") << doc("\\cf1 a\\plain b") << "ab"
                                  << "b"
                                  << ""
                                  << ""
                                  << "";
    // \cf9 is past the table's last entry and sets nothing.
    QTest::newRow("number beyond the table") << doc("\\cf9 a") << "a"
                                             << "a"
                                             << ""
                                             << ""
                                             << "";
    // \chcbpat sets the background from the table, here entry 3.
    QTest::newRow("shading") << doc("{\\chcbpat3 x}") << "x"
                             << "x"
                             << ""
                             << "#123456"
                             << "";
    // \highlight also sets the background, here entry 2.
    QTest::newRow("highlight") << doc("{\\highlight2 x}") << "x"
                               << "x"
                               << ""
                               << "#ffff00"
                               << "";
    // \cb sets the background, while \cf2 gives the yellow foreground.
    QTest::newRow("background of older writers") << doc("{\\cb3\\cf2 x}") << "x"
                                                 << "x"
                                                 << "#ffff00"
                                                 << "#123456"
                                                 << "";
    // \highlight0 removes the background again.
    QTest::newRow("no highlight") << doc("\\highlight2 a\\highlight0 b") << "ab"
                                  << "b"
                                  << ""
                                  << ""
                                  << "";
    // Theme words before the components do not shift the entries: \cf2 still finds the green one.
    QTest::newRow("table of another writer, with theme words")
        << QByteArray("{\\rtf1{\\colortbl;\\ctextone\\ctint255\\cshade255\\red0\\green0\\blue0;"
                      "\\red0\\green128\\blue0;}\\cf2 g}")
        << "g"
        << "g"
        << "#008000"
        << ""
        << "";
    // Missing red and green count as 0, so \blue255 alone gives #0000ff.
    QTest::newRow("part not given is 0")
        << QByteArray("{\\rtf1{\\colortbl;\\blue255;}\\cf1 b}") << "b"
        << "b"
        << "#0000ff"
        << ""
        << "";

    // The query string with & must reach the href unchanged.
    const QByteArray link = "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/a?b=1&c=2\"}"
                            "{\\fldrslt {\\ul\\cf1 the link}}}";
    QTest::newRow("link") << doc("see " + link + " here") << "see the link here"
                          << "the link"
                          << "#c00000"
                          << ""
                          << "https://example.org/a?b=1&c=2";
    // The link ends with the field group: the text after it carries no href and no colour.
    QTest::newRow("text after a link is none of it")
        << doc("see " + link + " here") << "see the link here"
        << " here"
        << ""
        << ""
        << "";
    // The \l switch makes the target a place in the document, given as an href with a leading #.
    QTest::newRow("link to a place in the document")
        << doc("{\\field{\\*\\fldinst {HYPERLINK \\\\l \"intro\"}}{\\fldrslt Intro}}") << "Intro"
        << "Intro"
        << ""
        << ""
        << "#intro";
    // Eight backslashes in C++ become four in the RTF bytes, two after RTF reads its control
    // symbols and one after the instruction's own escape, giving C:\docs\a.rtf; the \o tooltip
    // stays out of the href.
    QTest::newRow("link with a tooltip and an escaped path")
        << doc("{\\field{\\*\\fldinst HYPERLINK \"C:\\\\\\\\docs\\\\\\\\a.rtf\" \\\\o \"tip\"}"
               "{\\fldrslt file}}")
        << "file"
        << "file"
        << ""
        << ""
        << "C:\\docs\\a.rtf";
    // An empty result links nothing, and the run after it is plain.
    QTest::newRow("link without a result shows nothing")
        << doc("a{\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\fldrslt }}b") << "ab"
        << "b"
        << ""
        << ""
        << "";
    // A PAGE field shows its result with no href.
    QTest::newRow("other fields are no links")
        << doc("{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}") << "7"
        << "7"
        << ""
        << ""
        << "";
}

// The colour table's colours reach the text and the background; a HYPERLINK
// field's result links to its address.
void TestRtfReader::coloursAndLinks()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QString, run);
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(QString, href);
    QTextDocument doc;
    const RtfTest::ReadResult result = readInto(doc, rtf);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(doc.toPlainText(), text);
    // Hands the run and the three expected values to RtfTest::compareRunFormat.
    RtfTest::compareRunFormat(doc, run, foreground, background, href);
}

void TestRtfReader::cutShort_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<int>("kept"); // bytes kept from the start
    QTest::addColumn<QString>("expected"); // the text read; null: some of the whole's

    // Keeps the whole input up to and including the marker: a marker found at offset 100 with 6
    // bytes keeps 106 bytes.
    const auto cutAfter = [](const char *name, const QByteArray &whole, const QByteArray &at,
                             const QString &expected) {
        const qsizetype found = whole.indexOf(at);
        // A marker missing from the input fails the data function at once, naming the row.
        QVERIFY2(found >= 0, name);
        QTest::newRow(name) << whole << int(found + at.size()) << expected;
    };
    // Mixes a font table, a skipped generator destination, an escape, a bold group, a picture and
    // a Unicode escape, so each kind of cut can be tried.
    const QByteArray plain = "{\\rtf1\\ansi\\ansicpg1252"
                             "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil Tunga;}}"
                             "{\\*\\generator Some writer;}"
                             "\\f0 First paragraph caf\\'e9\\par "
                             "{\\b Second} {\\pict\\pngblip 89504e47}paragraph\\u3221?\\par}";
    // The picture is skipped, so the second paragraph holds just the text read so far, "Second
    // para".
    cutAfter("inside text", plain, "Second} {\\pict\\pngblip 89504e47}para",
             "First paragraph café\nSecond para");
    // A cut inside \par keeps the text but opens no second paragraph.
    cutAfter("inside a paragraph mark", plain, "caf\\'e9\\pa", "First paragraph café");
    // A half escape inserts nothing.
    cutAfter("inside an escape", plain, "caf\\'e", "First paragraph caf");
    cutAfter("after an escape", plain, "caf\\'e9", "First paragraph café");
    // No text has been read yet; "" converts to an empty but non-null QString, so the read text
    // must be exactly empty.
    cutAfter("inside the font table", plain, "{\\f1\\fnil Tun", "");
    cutAfter("inside a destination", plain, "{\\*\\generator Some", "");
    // A cut inside the picture keeps the text before it, "Second ".
    cutAfter("inside a picture", plain, "pngblip 8950", "First paragraph café\nSecond ");
    cutAfter("inside a formatted group", plain, "{\\b Sec", "First paragraph café\nSec");
    // A half-read Unicode parameter inserts nothing.
    cutAfter("inside a Unicode escape", plain, "\\u32", "First paragraph café\nSecond paragraph");
    // All text is read, yet the outer group is still open, so the read still fails.
    cutAfter("before the last brace", plain, "\\u3221?\\par",
             QStringLiteral("First paragraph café\nSecond paragraphಕ"));

    // Two Kannada paragraphs as the editor saves them, cut at 40 per cent.
    QTextDocument kannada;
    kannada.setPlainText(QStringLiteral("ಕನ್ನಡ ನಾಡು ನುಡಿ ಮೊದಲ ಪ್ಯಾರಾ\n"
                                        "ಎರಡನೆಯ ಪ್ಯಾರಾ ಇಲ್ಲಿ ಕೊನೆಗೊಳ್ಳುತ್ತದೆ"));
    QBuffer written;
    QVERIFY(written.open(QIODevice::WriteOnly));
    // The editor's own writer produces the input, so these rows follow whatever it writes.
    QVERIFY(RTF::Writer("UTF-8").write(&written, kannada, true));
    const QByteArray saved = written.data();
    // Cut points scale with the written size: for 1,000 bytes, 400 and 900 are kept; QString() is
    // null, so cutShort checks bounds instead of exact text.
    QTest::newRow("Kannada at 40 per cent") << saved << int(saved.size() * 40 / 100) << QString();
    QTest::newRow("Kannada at 90 per cent") << saved << int(saved.size() * 90 / 100) << QString();
}

// Input that ends while groups are open was cut short, wherever the cut
// falls: what was read before the cut is kept, and the reader says that the
// file ended too soon, so that it is never taken for the whole document.
void TestRtfReader::cutShort()
{
    QFETCH(QByteArray, whole);
    QFETCH(int, kept);
    QFETCH(QString, expected);

    QTextDocument all;
    // The whole input must read without error; its text is what the cut read is measured against.
    QVERIFY(readInto(all, whole).ok);

    QTextDocument doc;
    const RtfTest::ReadResult result = readInto(doc, whole.left(kept));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, endOfFile);
    const QString read = doc.toPlainText();
    // A null expected only requires some text, and less than the whole gives.
    if (expected.isNull()) {
        QVERIFY2(!read.isEmpty(), qPrintable(read));
        QVERIFY2(read.size() < all.toPlainText().size(), qPrintable(read));
    } else {
        QCOMPARE(read, expected);
    }
    // The text read must be a prefix of the whole text, so a cut never yields characters the whole
    // input lacks.
    QVERIFY2(all.toPlainText().startsWith(read), qPrintable(read));
}

// Each paragraph, " | " between them: a list item as its list's style,
// indent and, for a numbered one, its number as the list shows it, then its
// text; a paragraph in no list as its text alone, a tab as "<09>".
static QString listDump(const QTextDocument &doc)
{
    // One entry per block, joined with " | " at the end.
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString text = RtfTest::render(b.text());
        if (const QTextList *list = b.textList()) {
            const QTextListFormat format = list->format();
            QString style;
            // Bullet styles are named; any numbered style shows the label the list computes for
            // this block, such as "1." or "a)".
            switch (format.style()) {
            case QTextListFormat::ListDisc:
                style = QStringLiteral("disc");
                break;
            case QTextListFormat::ListCircle:
                style = QStringLiteral("circle");
                break;
            case QTextListFormat::ListSquare:
                style = QStringLiteral("square");
                break;
            default:
                style = list->itemText(b);
                break;
            }
            // Label, list indent and text, as in "a)@2 Alpha".
            text = QStringLiteral("%1@%2 %3").arg(style).arg(format.indent()).arg(text);
        }
        // A block indent beside the list's own is prefixed as "liN: ", as in "li2: 1.@1 one".
        if (b.blockFormat().indent() != 0)
            text = QStringLiteral("li%1: ").arg(b.blockFormat().indent()) + text;
        out << text;
    }
    return out.join(QStringLiteral(" | "));
}

void TestRtfReader::lists_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // A fixture that does not open stops the data function.
    QFile word(QStringLiteral(ZUVO_RTF_FIXTURES "/wordlists.rtf"));
    QVERIFY(word.open(QIODevice::ReadOnly));
    // As Word writes them: a numbered list of three levels and a list of
    // bullets of three, each item with its label for readers that know no
    // lists.
    QTest::newRow("Word's lists")
        << word.readAll()
        << QStringLiteral("Before the lists | 1.@1 One | a.@2 Alpha | i.@3 Roman | 2.@1 Two | "
                          "disc@1 Dot | circle@2 Circle | square@3 Square | After the lists");

    // As LibreOffice writes lists nested under one list in styles of their
    // own: every nested list of another style is a list of the table, its
    // items at level 1 of it, each item with its label.
    QTest::newRow("nested lists of other styles, as an office suite writes them")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Liberation "
               "Serif;}}\n{\\*\\listtable{\\list\\listtemplateid1"
               "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow0"
               "{\\leveltext \\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}"
               "{\\listlevel\\levelnfc4\\leveljc0\\levelstartat1\\levelfollow0"
               "{\\leveltext \\'02\\'01);}{\\levelnumbers\\'01;}\\fi-360\\li1080}"
               "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow0"
               "{\\leveltext \\'02\\'02.;}{\\levelnumbers\\'01;}\\fi-360\\li1440}\\listid1}\n"
               "{\\list\\listtemplateid2"
               "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow0"
               "{\\leveltext \\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}"
               "{\\listlevel\\levelnfc1\\leveljc0\\levelstartat1\\levelfollow0"
               "{\\leveltext \\'02\\'01.;}{\\levelnumbers\\'01;}\\fi-360\\li1080}\\listid2}}\n"
               "{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
               "{\\listoverride\\listid2\\listoverridecount0\\ls2}}\n"
               "\\pard\\plain Before\n"
               "\\par \\pard\\plain {\\listtext\\pard\\plain  1.\\tab}\\ilvl0\\ls1 \\li720\\fi-360 "
               "One\n"
               "\\par \\pard\\plain {\\listtext\\pard\\plain  a)\\tab}\\ilvl1\\ls1 "
               "\\li1080\\fi-360 Alpha\n"
               "\\par \\pard\\plain {\\listtext\\pard\\plain  b)\\tab}\\ilvl1\\ls1 "
               "\\li1080\\fi-360 Beta\n"
               "\\par \\pard\\plain {\\listtext\\pard\\plain  2.\\tab}\\ilvl0\\ls1 \\li720\\fi-360 "
               "Two\n"
               "\\par \\pard\\plain {\\listtext\\pard\\plain  I.\\tab}\\ilvl1\\ls2 "
               "\\li1080\\fi-360 Roman\n"
               "\\par \\pard\\plain {\\listtext\\pard\\plain  II.\\tab}\\ilvl1\\ls2 "
               "\\li1080\\fi-360 Roman two\n"
               "\\par \\pard\\plain {\\listtext\\pard\\plain  3.\\tab}\\ilvl0\\ls1 \\li720\\fi-360 "
               "Three\n"
               "\\par \\pard\\plain {\\listtext\\pard\\plain  1.\\tab}\\ilvl2\\ls1 "
               "\\li1440\\fi-360 Deep\n"
               "\\par \\pard\\plain After\\par}")
        << QStringLiteral("Before | 1.@1 One | a)@2 Alpha | b)@2 Beta | 2.@1 Two | I.@2 Roman | "
                          "II.@2 Roman two | 3.@1 Three | 1.@3 Deep | After");

    // List 7 has two levels, whose labels the rows below expect as "1." and "a)"; list 8 has one
    // level which the row on levels without labels uses; ls1 and ls2 point at them.
    const QByteArray table =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}\\li720}"
        "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01);}\\li1440}\\listid7}"
        "{\\list{\\listlevel\\levelnfc255{\\leveltext\\'00;}\\li0}\\listid8}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}{\\listoverride\\listid8\\ls2}}";
    // Wraps a body in a header and the list tables above.
    const auto withTable = [&table](const char *body) {
        return "{\\rtf1\\ansi " + table + body + "}";
    };
    // The \listtext label is dropped once the paragraph joins list 7, and numbering continues
    // across paragraphs.
    QTest::newRow("label before the list")
        << withTable("{\\listtext 1.\\tab}\\ls1 one\\par{\\listtext 2.\\tab}\\ls1 two\\par")
        << QStringLiteral("1.@1 one | 2.@1 two");
    // The label group may also come after \ls and \ilvl.
    QTest::newRow("label after the list")
        << withTable("\\ls1\\ilvl1{\\listtext a)\\tab}one\\par") << QStringLiteral("a)@2 one");
    QTest::newRow("nested items number afresh under each outer item")
        << withTable("\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls1 c\\par"
                     "\\pard\\ls1\\ilvl1 d\\par\\pard\\ls1\\ilvl1 e\\par")
        << QStringLiteral("1.@1 a | a)@2 b | 2.@1 c | a)@2 d | b)@2 e");
    // Two lists with identical levels stay separate, so c starts again at 1.
    QTest::newRow("another list of the same style right after")
        << QByteArray(
               "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}"
               "\\li720}\\listid1}{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}\\li720}"
               "\\listid2}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}"
               "{\\listoverride\\listid2\\ls2}}"
               "\\pard\\ls1 a\\par\\pard\\ls1 b\\par\\pard\\ls2 c\\par}")
        << QStringLiteral("1.@1 a | 2.@1 b | 1.@1 c");
    // A paragraph outside the list ends it, and the next item starts at 1 again.
    QTest::newRow("a paragraph between lists ends them")
        << withTable("\\pard\\ls1 a\\par\\pard b\\par\\pard\\ls1 c\\par")
        << QStringLiteral("1.@1 a | b | 1.@1 c");
    // A paragraph whose level has no label is plain text, and its label group, only a tab, is
    // dropped.
    QTest::newRow("a level without labels is no item")
        << withTable("{\\listtext\\tab}\\ls2 plain\\par") << QStringLiteral("plain");
    // \ilvl40 is brought down to a level the list has, shown at indent 9 with label "1.".
    QTest::newRow("level out of range")
        << withTable("\\ls1\\ilvl40 deep\\par") << QStringLiteral("1.@9 deep");
    // An item still open when the document ends is still made a list item.
    QTest::newRow("last paragraph without a paragraph end")
        << withTable("{\\listtext 1.\\tab}\\ls1 last") << QStringLiteral("1.@1 last");
    // Groups around each paragraph do not break the list: "two" continues the numbering.
    QTest::newRow("in a group of its own")
        << withTable("{\\pard{\\listtext 1.\\tab}\\ls1 one\\par}{\\pard\\ls1 two\\par}")
        << QStringLiteral("1.@1 one | 2.@1 two");
    // 1920 twips against the level's 720 shows as a block indent of 2 beside the list's own
    // indent.
    QTest::newRow("item indented beyond its list")
        << withTable("\\ls1\\li1920 one\\par") << QStringLiteral("li2: 1.@1 one");
    // Without a list to belong to, the label is all that shows the
    // numbering: it stays.
    QTest::newRow("label without a list table")
        << QByteArray("{\\rtf1\\ansi{\\listtext 1.\\tab}First\\par}")
        << QStringLiteral("1.<09>First");
    // \ls9 has no override, so the label stays as text with its tab.
    QTest::newRow("list the table does not define")
        << withTable("{\\listtext 1.\\tab}\\ls9 First\\par") << QStringLiteral("1.<09>First");
    // A label with no \ls stays as text with its tab.
    QTest::newRow("label of a paragraph in no list")
        << withTable("{\\listtext 1.\\tab}First\\par") << QStringLiteral("1.<09>First");
    // Older writers' paragraph numbering.
    QTest::newRow("numbered body paragraphs")
        << QByteArray("{\\rtf1\\ansi{\\pntext\\f1 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1"
                      "\\pnindent360{\\pntxta .}}\\fi-360\\li360 First\\par"
                      "{\\pntext\\f1 2.\\tab}Second\\par\\pard After\\par}")
        << QStringLiteral("1.@1 First | 2.@1 Second | After");
    // \pnlvlblt makes a bulleted item, and its \pntext label is dropped.
    QTest::newRow("bulleted paragraph")
        << QByteArray("{\\rtf1\\ansi{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}"
                      "Dot\\par}")
        << QStringLiteral("disc@1 Dot");
    // \pnlvl1 outline numbering does not become a list, so its label text stays.
    QTest::newRow("outline numbering keeps its label")
        << QByteArray("{\\rtf1\\ansi{\\pntext 1.\\tab}{\\*\\pn\\pnlvl1\\pndec}Head\\par}")
        << QStringLiteral("1.<09>Head");
}

// Lists come back as lists, each item's text without the label written for
// readers that know no lists.
void TestRtfReader::lists()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    const RtfTest::ReadResult result = readInto(doc, rtf);
    QVERIFY2(result.ok, qPrintable(result.error));
    // listDump shows each block's list style, indent and label beside its text, so one comparison
    // covers structure and numbering.
    QCOMPARE(listDump(doc), expected);
}

// QTEST_MAIN supplies main for this single class; the .moc include after it is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
