// The text layer of the PDFs the program writes, as readers get it: the
// words of a document exported through the PDF command come back from
// pdftotext as they were typed, script by script, in paragraphs, table cells
// and lists, with the words of a line in their order; documents that give
// the export trouble still make a PDF that poppler reads, with the words it
// can show.
#include "findchild.h"
#include "messageboxwatcher.h"
#include "openpdfdialog.h"
#include "printersettingsdialog.h"
#include "printjob.h"
#include "sqlcipherdriver.h"
#include "tabsession.h"
#include "testenv.h"
#include "unicodekaeditor.h"
#include "zuvoscriptconverter.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>

using ZuvoTest::MessageBoxWatcher;
using ZuvoTest::Session;
using ZuvoTest::TempEnv;

namespace {

// A word as readers cut text into words: letters, marks, digits and the
// joiners that are part of Indic spellings; composed, as a reader may give
// a vowel sign drawn in two parts as its two canonical parts.
QStringList wordsOf(const QString &text)
{
    // Compiled once and shared by every call. A word is a run of letters, marks, digits,
    // underscores and the two zero-width joiners (U+200C, U+200D), so a virama or vowel sign never
    // splits a word. Punctuation, spaces and private-use characters end one.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{M}\\p{N}_\\x{200C}\\x{200D}]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList out;
    // Both the typed text and pdftotext's output pass through here, so NFC makes them agree. A
    // reader that gives Kannada ೊ (U+0CCA) as its parts U+0CC6 U+0CC2 still yields the same word
    // as the typed one.
    for (auto it = word.globalMatch(text.normalized(QString::NormalizationForm_C)); it.hasNext();)
        out << it.next().captured();
    return out;
}

// The words of each script, sorted: a multiset per script.
QMap<int, QStringList> wordsByScript(const QStringList &words)
{
    // Keyed by QChar::Script so that each script's words can be compared on their own.
    QMap<int, QStringList> out;
    for (const QString &w : words) {
        int script = QChar::Script_Common;
        for (const char32_t u : w.toUcs4()) {
            const QChar::Script s = QChar::script(u);
            if (s != QChar::Script_Common && s != QChar::Script_Inherited) {
                script = s;
                break;
            }
        }
        out[script] << w;
    }
    // Sorting turns each list into a multiset: order no longer counts, but a word typed twice must
    // still come back twice.
    for (QStringList &list : out)
        list.sort();
    return out;
}

// Kannada text holding conjunct clusters and a run of vowel signs on ಕ. It is both a document's
// content and, in several rows, the line whose word order is checked.
const QString kannada =
    QStringLiteral("ಕನ್ನಡ ಭಾಷೆಯ ಹೆಸರು ಕರ್ನಾಟಕದ ಸಂಸ್ಕೃತಿ ಜ್ಞಾನ ಶ್ರೀ ಸ್ತ್ರೀ ಅರ್ಥ ಪುಸ್ತಕ ಮಕ್ಕಳು "
                   "ಕಾ ಕಿ ಕೀ ಕು ಕೂ ಕೃ ಕೄ ಕೆ ಕೇ ಕೈ ಕೊ ಕೋ ಕೌ ಕಂ ಕಃ ಕ್ಷ ಮ್ಮಿ ತ್ತೈ ನ್ನೊ ಬೆಂಗಳೂರು "
                   "ಹೌದು ಕೊಡು ವೈದ್ಯ ಪ್ರಶ್ನೆ ದ್ರಾಕ್ಷಿ ಸೌಂದರ್ಯ ಕೃಷ್ಣ ಮೈಸೂರು");
// One line of plain words for each script. None of them has punctuation, so each line's words
// joined by spaces can be looked for directly in the simplified output.
const QString telugu = QStringLiteral("తెలుగు భాష ప్రపంచంలో అందమైన భాషలలో ఒకటి");
const QString malayalam = QStringLiteral("മലയാളം ഒരു ദ്രാവിഡ ഭാഷയാണ് കേരളത്തിലെ ജനങ്ങൾ");
const QString tamil = QStringLiteral("தமிழ் மொழி மிகவும் பழமையான மொழிகளில் ஒன்று");
const QString devanagari = QStringLiteral("हिन्दी भारत की राजभाषा है और किताब पढ़िए");
const QString gujarati = QStringLiteral("ગુજરાતી ભાષા ગુજરાતમાં બોલાય છે અને લખાય છે");
const QString bengali = QStringLiteral("বাংলা ভাষা পৃথিবীর অন্যতম প্রাচীন ভাষা");
const QString gurmukhi = QStringLiteral("ਪੰਜਾਬੀ ਭਾਸ਼ਾ ਗੁਰਮੁਖੀ ਲਿਪੀ ਵਿੱਚ ਲਿਖੀ ਜਾਂਦੀ ਹੈ");
const QString oriya = QStringLiteral("ଓଡ଼ିଆ ଭାଷା ଓଡ଼ିଶାର ସରକାରୀ ଭାଷା ଅଟେ");
const QString latin = QStringLiteral("The quick brown fox jumps over the lazy dog");

using Fill = std::function<void(QTextDocument *)>;

// Each string becomes its own block with the same character format. The first goes into the
// document's existing empty block, hence the i > 0 test; without it the document would open with
// an empty paragraph.
Fill paragraphs(const QStringList &lines, const QTextCharFormat &format = QTextCharFormat())
{
    return [lines, format](QTextDocument *document) {
        QTextCursor cursor(document);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            cursor.insertText(lines.at(i), format);
        }
    };
}

// Exports the editor's document through the PDF command to `pdf`; false
// when the program offered no written file.
bool exportThroughTheCommand(const Session &s, const QString &pdf, QStringList *warnings)
{
    // Answers the dialogs the command opens. The printer settings get the file name and are
    // accepted. The PDF-open dialog is the program's sign that a file was written, so seeing it
    // sets `offered`. The handler is set before the trigger because the dialogs come while the
    // command runs.
    MessageBoxWatcher watcher;
    bool offered = false;
    watcher.setDialogHandler([&](QDialog *dialog) {
        if (auto *settings = qobject_cast<PrinterSettingsDialog *>(dialog)) {
            settings->setFilename(pdf);
            settings->accept();
        } else if (qobject_cast<OpenPdfDialog *>(dialog)) {
            offered = true;
            dialog->accept();
        }
    });
    ZuvoTest::child<QAction>(&s.window, "actionPDF")->trigger();
    // Only plain message boxes count as warnings. The two dialogs answered above are not reported.
    for (const MessageBoxWatcher::Seen &seen : watcher.seen()) {
        if (seen.className == QLatin1String("QMessageBox"))
            *warnings << seen.text;
    }
    return offered;
}

// Runs a program and returns its standard output, waiting at most 120 seconds. On a timeout it
// returns an empty string and leaves *exitCode as the caller set it, which is why callers start it
// at -1. A crash also reads as -1.
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPdfTextLayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wordsComeBack_data();
    void wordsComeBack();
    void troubleStillMakesAPdf_data();
    void troubleStillMakesAPdf();
    void randomDocuments_data();
    void randomDocuments();
};

void TestPdfTextLayer::initTestCase()
{
    // A failed registration stops the whole test case before any session is opened.
    QVERIFY(registerSqlCipherDriver());
}

void TestPdfTextLayer::wordsComeBack_data()
{
    QTest::addColumn<Fill>("fill");
    // A line whose words must come back in their order.
    QTest::addColumn<QString>("line");
    QTest::newRow("Kannada paragraph") << paragraphs({ kannada }) << kannada;
    QTest::newRow("Telugu") << paragraphs({ telugu }) << telugu;
    QTest::newRow("Malayalam") << paragraphs({ malayalam }) << malayalam;
    QTest::newRow("Tamil") << paragraphs({ tamil }) << tamil;
    QTest::newRow("Devanagari") << paragraphs({ devanagari }) << devanagari;
    QTest::newRow("Gujarati") << paragraphs({ gujarati }) << gujarati;
    QTest::newRow("Bengali") << paragraphs({ bengali }) << bengali;
    QTest::newRow("Gurmukhi") << paragraphs({ gurmukhi }) << gurmukhi;
    QTest::newRow("Oriya") << paragraphs({ oriya }) << oriya;
    QTest::newRow("Latin") << paragraphs({ latin }) << latin;
    // All ten lines in one document: every script must come back, and the Gurmukhi line, from the
    // middle, must keep its order.
    QTest::newRow("every script") << paragraphs({ kannada, telugu, malayalam, tamil, devanagari,
                                                  gujarati, bengali, gurmukhi, oriya, latin })
                                  << gurmukhi;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTest::newRow("Kannada in bold") << paragraphs({ kannada }, bold) << kannada;
    QTest::newRow("Kannada among Latin words")
        << paragraphs({ QStringLiteral("Words of ಕನ್ನಡ ಭಾಷೆ and ಅರ್ಥ ಮ್ಮಿ in between") })
        << QStringLiteral("Words of ಕನ್ನಡ ಭಾಷೆ and ಅರ್ಥ ಮ್ಮಿ in between");
    // A heading, then a 3×2 table. Cell i sits at row i / 2, column i % 2 and gets words 3i to
    // 3i+2 of the Kannada line. For example, i = 3 fills row 1, column 1 with words 9 to 11. Only
    // the heading is checked for order; the cells are checked as words by script.
    const Fill table = [](QTextDocument *document) {
        QTextCursor cursor(document);
        cursor.insertText(QStringLiteral("ಪಟ್ಟಿ ಕೆಳಗಿದೆ"));
        QTextTable *cells = cursor.insertTable(3, 2);
        const QStringList words = kannada.split(u' ');
        for (int i = 0; i < 6; ++i)
            cells->cellAt(i / 2, i % 2)
                .firstCursorPosition()
                .insertText(words.mid(i * 3, 3).join(u' '));
    };
    QTest::newRow("table with Kannada cells") << table << QStringLiteral("ಪಟ್ಟಿ ಕೆಳಗಿದೆ");
    // A heading and a decimal list of three items; the last item, the Telugu line, is the one
    // checked for order. The list's numbers are digits and fall under Script_Common, so they drop
    // out of the comparison.
    const Fill list = [](QTextDocument *document) {
        QTextCursor cursor(document);
        cursor.insertText(QStringLiteral("ಸಾಮಾನುಗಳು"));
        cursor.insertBlock();
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDecimal);
        cursor.insertList(format);
        cursor.insertText(QStringLiteral("ಹಾಲು ಮೊಸರು"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("ದ್ರಾಕ್ಷಿ ಹಣ್ಣು"));
        cursor.insertBlock();
        cursor.insertText(telugu);
    };
    QTest::newRow("list") << list << telugu;
}

void TestPdfTextLayer::wordsComeBack()
{
    QFETCH(Fill, fill);
    QFETCH(QString, line);
    ZUVO_REQUIRE_PROGRAM(pdftotext, "pdftotext");
    TempEnv env;
    Session s;
    QVERIFY(!s.tabs->editors().isEmpty());
    QTextDocument *document = s.editor(0)->document();
    fill(document);
    // Taken from the document itself, so table cells and list items count exactly as the document
    // holds them.
    const QStringList typed = wordsOf(document->toPlainText());

    const QString pdf = env.filePath(QStringLiteral("words.pdf"));
    QStringList warnings;
    // The export must have offered its file and raised no message box. Otherwise the text read
    // below would be from a file the command did not stand behind.
    QVERIFY(exportThroughTheCommand(s, pdf, &warnings));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

    // With "-" as the output file, pdftotext writes the text to standard output.
    const QString text = run(pdftotext, { pdf, QStringLiteral("-") });
    // Numbers (the page's number, a list's) are the page's, not the text's.
    QMap<int, QStringList> want = wordsByScript(typed);
    QMap<int, QStringList> got = wordsByScript(wordsOf(text));
    want.remove(QChar::Script_Common);
    got.remove(QChar::Script_Common);
    // Comparing the scripts first makes a missing or extra script fail on its own, before any word
    // lists are compared.
    QCOMPARE(got.keys(), want.keys());
    for (auto it = want.cbegin(); it != want.cend(); ++it)
        QCOMPARE(got.value(it.key()), it.value());
    // simplified() folds line breaks and runs of spaces into single spaces, so a line that the
    // layout wrapped still matches as one run of words.
    QVERIFY2(text.normalized(QString::NormalizationForm_C)
                 .simplified()
                 .contains(wordsOf(line).join(u' ')),
             qPrintable(text));
}

void TestPdfTextLayer::troubleStillMakesAPdf_data()
{
    QTest::addColumn<Fill>("fill");
    // Nothing typed: the export must still make a one-page PDF.
    QTest::newRow("empty document") << Fill([](QTextDocument *) {});
    // Characters of the private use area: no installed font draws them.
    QTest::newRow("characters no font has")
        << paragraphs({ QStringLiteral("ಕನ್ನಡ \uE000\uE001 words \U000F0000 ಭಾಷೆ") });
    // An empty QImage under the resource name, shown at 40 by 40: the document holds a picture
    // with no pixels to encode.
    const Fill picture = [](QTextDocument *document) {
        // A picture of no size: there is nothing to encode.
        document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("empty.png")),
                              QImage());
        QTextCursor cursor(document);
        cursor.insertText(QStringLiteral("ಚಿತ್ರ ಕೆಳಗೆ "));
        QTextImageFormat image;
        image.setName(QStringLiteral("empty.png"));
        image.setWidth(40);
        image.setHeight(40);
        cursor.insertImage(image);
        cursor.insertText(QStringLiteral(" ಮುಗಿಯಿತು"));
    };
    QTest::newRow("picture that cannot be encoded") << picture;
    QTest::newRow("joiners alone") << paragraphs({ QStringLiteral("\u200c\u200d \u200d ಕ\u200d") });
}

// An export that meets characters no font has, nothing at all, or a picture
// with nothing to encode still writes a PDF that poppler reads, with the
// words its pages show; the earlier file is replaced only by such a PDF.
void TestPdfTextLayer::troubleStillMakesAPdf()
{
    QFETCH(Fill, fill);
    ZUVO_REQUIRE_PROGRAM(pdfinfo, "pdfinfo");
    ZUVO_REQUIRE_PROGRAM(pdftotext, "pdftotext");
    TempEnv env;
    // A file is there before the export, so the checks below read whatever the export left in its
    // place.
    QVERIFY(env.writeFile(QStringLiteral("trouble.pdf"), "%PDF-1.4 the earlier export\n"));
    Session s;
    QTextDocument *document = s.editor(0)->document();
    fill(document);

    const QString pdf = env.filePath(QStringLiteral("trouble.pdf"));
    QStringList warnings;
    QVERIFY(exportThroughTheCommand(s, pdf, &warnings));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    int exitCode = -1;
    const QString info = run(pdfinfo, { pdf }, &exitCode);
    QCOMPARE(exitCode, 0);
    // MultilineOption lets ^ and $ match at each line of pdfinfo's report; exactly one page is
    // required.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+1$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
    const QString text = run(pdftotext, { pdf, QStringLiteral("-") }, &exitCode);
    QCOMPARE(exitCode, 0);
    const QStringList read = wordsOf(text);
    // Every typed word with at least one letter must be among the words read back, by membership,
    // not by count. Private-use characters are not in the word pattern, so they split words rather
    // than being required.
    for (const QString &word : wordsOf(document->toPlainText())) {
        if (std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); }))
            QVERIFY2(read.contains(word), qPrintable(word + QLatin1String(": ") + text));
    }
}

void TestPdfTextLayer::randomDocuments_data()
{
    QTest::addColumn<quint32>("seed");
    // Sixteen fixed seeds, so a failing document can be made again from its row name.
    for (quint32 seed = 1; seed <= 16; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// Random documents of the nine scripts, words of random syllables (conjuncts,
// vowel signs, bold and large runs, table cells): every export is a PDF that
// poppler reads, and every word comes back.
void TestPdfTextLayer::randomDocuments()
{
    QFETCH(quint32, seed);
    ZUVO_REQUIRE_PROGRAM(pdfinfo, "pdfinfo");
    ZUVO_REQUIRE_PROGRAM(pdftotext, "pdftotext");
    QRandomGenerator random(seed);
    const QString consonants = QStringLiteral("ಕಖಗಘಙಚಛಜಝಞಟಠಡಢಣತಥದಧನಪಫಬಭಮಯರಲವಶಷಸಹಳ");
    const QString vowels = QStringLiteral("ಅಆಇಈಉಊಋಎಏಐಒಓಔ");
    const QStringList signs = QStringLiteral("ಾ ಿ ೀ ು ೂ ೃ ೆ ೇ ೈ ೊ ೋ ೌ ಂ ಃ").split(u' ');
    // Draws one character of `from`, each equally likely.
    const auto pick = [&random](const QString &from) {
        return from.at(random.bounded(int(from.size())));
    };
    // Builds one to four syllables. One syllable in eight is a bare vowel. The rest are a
    // consonant, with one chance in five of one or two more consonants joined by the virama, then
    // a vowel sign two times in three. For example, ಕ joined to ಷ with ಾ gives ಕ್ಷಾ.
    const auto word = [&]() {
        QString w;
        const int syllables = 1 + random.bounded(4);
        for (int i = 0; i < syllables; ++i) {
            if (random.bounded(8) == 0) {
                w += pick(vowels);
                continue;
            }
            w += pick(consonants);
            for (int joined = random.bounded(5) == 0 ? 1 + random.bounded(2) : 0; joined > 0;
                 --joined)
                w += QStringLiteral("್") + pick(consonants);
            if (random.bounded(3) != 0)
                w += signs.at(random.bounded(int(signs.size())));
        }
        return w;
    };
    static const QStringList latinWords =
        QStringLiteral("page letter words brown quick kingdom script poetry").split(u' ');

    ZuvoScriptConverter converter;
    QTextDocument document;
    QTextCursor cursor(&document);
    // One to six paragraphs, one in five of them a 2×2 table inserted at the cursor.
    const int paragraphs = 1 + random.bounded(6);
    for (int p = 0; p < paragraphs; ++p) {
        if (p > 0)
            cursor.insertBlock();
        QTextTable *table = random.bounded(5) == 0 ? cursor.insertTable(2, 2) : nullptr;
        // At most four runs, so in a table the runs fill the cells in order: (0,0), (0,1), (1,0),
        // (1,1). No cell is written twice.
        const int runs = 1 + random.bounded(4);
        for (int r = 0; r < runs; ++r) {
            if (table)
                cursor = table->cellAt(r % 4 / 2, r % 2).firstCursorPosition();
            QTextCharFormat format;
            if (random.bounded(4) == 0)
                format.setFontWeight(QFont::Bold);
            if (random.bounded(4) == 0)
                format.setFontPointSize(8 + random.bounded(30));
            // 0 is Kannada; 1 to 8 the other scripts; 9 Latin.
            const int script = random.bounded(10);
            QStringList words;
            // One to twelve words per run, each drawn anew. Scripts 1 to 8 pass a fresh Kannada
            // word through the converter with the script's number.
            for (int n = 1 + random.bounded(12); n > 0; --n) {
                if (script == 9)
                    words << latinWords.at(random.bounded(int(latinWords.size())));
                else if (script == 0)
                    words << word();
                else
                    words << converter.unicodeToUnicode(word(), script, 0);
            }
            // The trailing space keeps this run's last word from joining the next run's first one.
            cursor.insertText(words.join(u' ') + u' ', format);
        }
        // The cursor is still inside a cell. Moving it to the end puts the next paragraph after
        // the table.
        if (table)
            cursor.movePosition(QTextCursor::End);
    }
    // Read from the document, not from the word lists, so words are counted as the document
    // finally holds them.
    const QStringList typed = wordsOf(document.toPlainText());

    TempEnv env;
    const QString pdf = env.filePath(QStringLiteral("random.pdf"));
    // Written through writePdf directly, with no window or dialog; the result must be Written, not
    // Failed.
    QPrinter printer(QPrinter::HighResolution);
    QObject owner;
    QCOMPARE(Printing::writePdf(&document, printer, pdf, &owner, nullptr),
             Printing::PdfResult::Written);
    int exitCode = -1;
    // Only the exit code matters here: the file must be a PDF that poppler reads.
    run(pdfinfo, { pdf }, &exitCode);
    QCOMPARE(exitCode, 0);
    const QString text = run(pdftotext, { pdf, QStringLiteral("-") }, &exitCode);
    QCOMPARE(exitCode, 0);
    // No line is checked for order here. Every word of each script must come back the same number
    // of times.
    QMap<int, QStringList> want = wordsByScript(typed);
    QMap<int, QStringList> got = wordsByScript(wordsOf(text));
    want.remove(QChar::Script_Common);
    got.remove(QChar::Script_Common);
    QCOMPARE(got.keys(), want.keys());
    for (auto it = want.cbegin(); it != want.cend(); ++it)
        QCOMPARE(got.value(it.key()), it.value());
}

QTEST_MAIN(TestPdfTextLayer)
#include "tst_pdftextlayer.moc"
