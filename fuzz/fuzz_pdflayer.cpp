// The PDF text layer: the input is a program that builds a document (real
// words of the nine Indic scripts and English, runs of any characters of
// those scripts, Arabic, emoji, the private use area and the joiners, long
// clusters, fonts, sizes, bold, table cells and lists); the document is
// printed by the print job through the program's PDF device. The file's
// table must place every object where it starts, and, where pdftotext
// is installed, parse without a complaint and give back every real word set
// outside tables and lists (where a narrow cell may break a word, and
// poppler may take a list's large numbers for a column and break the lines
// beside them into a word a line, as it does with the toolkit's own PDF of
// the same document). Any failure aborts.
//
// The program, a byte at a time: an operation, then its arguments.
//   0 word s i    the i-th word of script s, with a space on each side
//   1 run n c...  n characters of the alphabet below
//   2 space       3 paragraph
//   4 format f z b  family f, size 6 + z points, bold when b is odd
//   5 table       a table of 2 x 2 cells; the text goes into its first cell
//   6 cell        the next cell, or out of the table after the last
//   7 list        a numbered list from here
//   8 cluster h l a base and (h * 256 + l) combining marks no font has
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzzdocumentapp.h"
#include "fuzzinput.h"
#include "pdfreaders.h"
#include "pdftextlayer.h"
#include "printjob.h"

namespace {

// clang-format off
const char *const Words[][4] = {
    { "ಕನ್ನಡ", "ಸಾಹಿತ್ಯ", "ಬ್ಯಾಂಕ್‌ನಲ್ಲಿ", "೧೨ನೇ" },
    { "తెలుగు", "ప్రారంభించాడు", "ఇంటర్‌నెట్", "11వ" },
    { "മലയാളം", "കുട്ടികൾ", "അവന്‍", "1956ൽ" },
    { "ଓଡ଼ିଆ", "ଶାସ୍ତ୍ରୀୟ", "ବିଦ୍ୟାଳୟରେ", "୨୦୧୪ରେ" },
    { "हिन्दी", "क्षेत्रीय", "वाङ्‌मय", "कहानियाँ" },
    { "ગુજરાતી", "શ્રદ્ધાથી", "આત્મકથા", "૧૯૬૦માં" },
    { "বাংলা", "উদ্‌যাপন", "রবীন্দ্রনাথ", "কৃষ্ণচূড়া" },
    { "ਪੰਜਾਬੀ", "ਪ੍ਰਚਲਿਤ", "ਕਵਿਤਾਵਾਂ", "ਪੜ੍ਹਦੇ" },
    { "தமிழ்", "மொழிகளில்", "ஸ்ரீரங்கம்", "2004ஆம்" },
    { "printed", "Mangalore", "written", "1890s" },
};
// clang-format on
constexpr int Scripts = sizeof Words / sizeof Words[0];

// Characters of the nine scripts (letters, signs, viramas), Latin, Arabic,
// emoji, the private use area, the joiners and U+FEFF.
const char32_t Alphabet[] = {
    0x0C95, 0x0CB0,  0x0CCD, 0x0CBF, 0x0CC6,  0x0CCA, 0x0CDD, 0x0C82, 0x0C15, 0x0C4D, 0x0C3F,
    0x0D15, 0x0D4D,  0x0D46, 0x0D7A, 0x0B15,  0x0B4D, 0x0B3F, 0x0B55, 0x0915, 0x094D, 0x093F,
    0x0930, 0x0A95,  0x0ACD, 0x0AC0, 0x0995,  0x09CD, 0x09B0, 0x09CB, 0x0A15, 0x0A4D, 0x0A3F,
    0x0B95, 0x0BCD,  0x0BCA, 0x0BC6, u'a',    u'Z',   u'1',   0x00E9, 0x0628, 0x0644, 0x06CC,
    0x0627, 0x1F600, 0x2764, 0xE000, 0xF0001, 0x200C, 0x200D, 0xFEFF, u' ',   0x25CC,
};
constexpr int AlphabetSize = sizeof Alphabet / sizeof Alphabet[0];

const char *const Families[] = { "Lohit Tamil", "Lohit Kannada", "Lohit Devanagari", "DejaVu Sans",
                                 "DejaVu Serif" };

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz_pdflayer: %s\n%s\n", what, qPrintable(detail.left(2000)));
    std::abort();
}

struct Built
{
    QStringList words; // the real words set outside tables and lists
};

// The document the program builds, within bounds that keep a run short.
Built build(Input *in, QTextDocument *document)
{
    Built built;
    QTextCursor cursor(document);
    QTextCharFormat format;
    QTextTable *table = nullptr;
    bool listed = false; // the paragraphs from a list on are its items
    int cell = 0;
    qsizetype characters = 0;
    while (!in->atEnd() && characters < 70000) {
        switch (in->next() % 9) {
        case 0: {
            const int script = int(in->next() % Scripts);
            const QString word = QString::fromUtf8(Words[script][in->next() % 4]);
            cursor.insertText(QLatin1Char(' ') + word + QLatin1Char(' '), format);
            if (!table && !listed)
                built.words << word;
            characters += word.size() + 2;
            break;
        }
        case 1: {
            QString run;
            for (unsigned n = in->next() % 32; n > 0; --n) {
                const char32_t u = Alphabet[in->next() % AlphabetSize];
                run += QString::fromUcs4(&u, 1);
            }
            // A mark first would join the space before it, and one last
            // reaches over the space after it (a virama drawn with a dotted
            // circle): either would join a word with this run, for every
            // reader that goes by where the glyphs stand.
            if (!run.isEmpty() && run.front().isMark())
                run.prepend(u'x');
            if (!run.isEmpty() && (run.back().isMark() || run.back().isSpace()))
                run.append(u'x');
            cursor.insertText(run, format);
            characters += run.size();
            break;
        }
        case 2:
            cursor.insertText(QStringLiteral(" "), format);
            break;
        case 3:
            cursor.insertBlock();
            break;
        case 4: {
            format.setFontFamilies({ QString::fromLatin1(Families[in->next() % 5]) });
            format.setFontPointSize(6 + in->next() % 60);
            format.setFontWeight(in->next() % 2 ? QFont::Bold : QFont::Normal);
            break;
        }
        case 5:
            if (!table) {
                table = cursor.insertTable(2, 2);
                cell = 0;
                cursor = table->cellAt(0, 0).firstCursorPosition();
            }
            break;
        case 6:
            if (table && ++cell < 4) {
                cursor = table->cellAt(cell / 2, cell % 2).firstCursorPosition();
            } else if (table) {
                cursor = table->lastCursorPosition();
                cursor.movePosition(QTextCursor::NextCharacter);
                table = nullptr;
            }
            break;
        case 7: {
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListDecimal);
            cursor.insertList(list);
            listed = true;
            break;
        }
        case 8: {
            const unsigned marks = qMin(65535u, in->next() * 256 + in->next());
            QString cluster(QStringLiteral("a"));
            cluster += QString(qsizetype(marks), QChar(0x1AB0));
            cursor.insertText(QLatin1Char(' ') + cluster + QLatin1Char(' '), format);
            characters += cluster.size();
            break;
        }
        }
    }
    return built;
}

// The file's end, written anew with the fonts' texts: its table places
// every object where it starts.
void checkEnd(const QByteArray &pdf)
{
    if (!pdf.endsWith("%%EOF\n") || !ZuvoTest::tablePlacesObjects(pdf))
        fail("the table does not place the objects", QString::fromLatin1(pdf.right(400)));
}

void checkWords(const QByteArray &pdf, const Built &built)
{
    static const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        return;
    out.close();
    QProcess reader;
    reader.start(pdftotext, { file, QStringLiteral("-") });
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        fail("pdftotext failed", QString::fromUtf8(reader.readAllStandardError()));
    const QString complaints = QString::fromUtf8(reader.readAllStandardError()).trimmed();
    if (!complaints.isEmpty())
        fail("pdftotext complained", complaints);
    QStringList got = ZuvoTest::wordsOf(QString::fromUtf8(reader.readAllStandardOutput()));
    for (const QString &typed : built.words) {
        for (const QString &word : ZuvoTest::wordsOf(typed)) {
            const qsizetype at = got.indexOf(word);
            if (at < 0) {
                // Kept in the working folder, to be read by other means.
                QFile::copy(file, QStringLiteral("fuzz_pdflayer-failed.pdf"));
                fail("a word did not come back", word + QLatin1String("\n") + got.join(u' '));
            }
            got.removeAt(at);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzDocumentApp::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    Input in { data, size };
    QTextDocument document;
    const Built built = build(&in, &document);
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        PdfTextLayer::Writer writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        Printing::Job job;
        if (!Printing::printPages(&document, &writer, &job))
            fail("the print job failed", document.toPlainText());
    }
    checkEnd(pdf);
    checkWords(pdf, built);
    return 0;
}
