// Interoperation with a real office suite: RTF it made (committed fixtures,
// see fixtures/make-fixtures.sh and ../fixtures/others/make_others_fixtures.sh)
// reads into the same text as its own text export, and RTF our writer makes
// is judged by what the suite itself makes of it: its text export and its
// flat OpenDocument export.
#include "rtf/writer.h"
#include "rtfexporter.h"
#include "testenv.h"
#include "tst_rtfsupport.h"
#include "tst_wordrecall.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QXmlStreamReader>

#include <QtTest/QtTest>
#include <algorithm>

using RtfTest::dump;
using RtfTest::words;

namespace {

QString fixturePath(const QString &name)
{
    if (name.startsWith(QLatin1String("others/")))
        return QStringLiteral(ZUVO_OTHERS_FIXTURES "/") + name.mid(7);
    return QStringLiteral(ZUVO_RTF_FIXTURES "/") + name;
}

QByteArray fixture(const QString &name)
{
    return ZuvoTest::fileBytes(fixturePath(name));
}

// The flat ODT a fixture was made from.
QString sourceOf(const QString &name)
{
    const QString base = QFileInfo(name).completeBaseName();
    if (name.startsWith(QLatin1String("others/")))
        return QStringLiteral(ZUVO_OTHERS_FIXTURES "/src/") + base + QStringLiteral(".fodt");
    return QStringLiteral(ZUVO_RTF_FIXTURES "/sources/") + base + QStringLiteral(".fodt");
}

const QStringList SuiteSources { "kannada", "bolditalic", "list", "table", "image" };
const QString TextFilter = QStringLiteral("txt:Text (encoded):UTF8");
// Every codec the editor saves RTF with.
const char *const WrittenCodecs[] = { "ISO 8859-1", "UTF-8",  "UTF-16",   "UTF-16BE",
                                      "UTF-16LE",   "UTF-32", "UTF-32BE", "UTF-32LE" };

// List markers: in RTF they are symbol-font glyphs (private-use U+F0xx), in
// the suite's text export Unicode bullets. Neither is document text.
QString withoutMarkers(QString text)
{
    static const QRegularExpression markers(
        QStringLiteral("[\\x{F000}-\\x{F0FF}\\x{2022}\\x{25E6}\\x{25AA}]"));
    return words(text.remove(markers));
}

// What the suite makes of a set of files, one soffice call per target format
// for all of them, kept for the whole test run.
class Conversions
{
public:
    // The bytes of the conversion of input (a path) with the filter, or
    // empty; error receives the suite's output when something is missing.
    QByteArray get(const QString &soffice, const QStringList &inputs, const QString &input,
                   const QString &filter, const QString &suffix, QString *error)
    {
        const QString key = filter + QLatin1Char('|') + inputs.join(QLatin1Char('|'));
        if (!dirs.contains(key)) {
            const QString out = root.path() + QStringLiteral("/%1").arg(dirs.size());
            QString log;
            WordRecall::convertAll(soffice, inputs, filter, out, &log);
            dirs.insert(key, out);
            logs.insert(key, log);
        }
        QFile file(WordRecall::convertedPath(dirs.value(key), input, suffix));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("no %1 of %2: %3").arg(suffix, input, logs.value(key));
            return QByteArray();
        }
        return file.readAll();
    }

private:
    QTemporaryDir root;
    QHash<QString, QString> dirs;
    QHash<QString, QString> logs;
};

Conversions &conversions()
{
    static Conversions c;
    return c;
}

// Everything the suite must keep of ours: Kannada with its joiners, bold,
// italic and underline on Kannada and Latin runs, the alignments and indent
// levels.
void fillDocument(QTextDocument &doc)
{
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("ಕನ್ನಡ ನಾಡು ನುಡಿ ಶ್ರೀ ಕ್ಷೇತ್ರ ೧೨೩"));
    c.insertBlock(QTextBlockFormat());
    // ರ ZWJ ್ ಯ keeps the ra-form, ಕ ZWNJ ಕ keeps two letters apart.
    c.insertText(QStringLiteral("ಕಾರ\u200D್ಯ ಕ\u200Cಕ joiners"));
    c.insertBlock(QTextBlockFormat());
    const auto run = [&c](const QString &text, bool bold, bool italic, bool underline) {
        QTextCharFormat f;
        if (bold)
            f.setFontWeight(QFont::Bold);
        f.setFontItalic(italic);
        f.setFontUnderline(underline);
        c.insertText(text, f);
    };
    run(QStringLiteral("plain "), false, false, false);
    run(QStringLiteral("ದಪ್ಪ"), true, false, false);
    run(QStringLiteral(" mid "), false, false, false);
    run(QStringLiteral("ಓರೆ"), false, true, false);
    run(QStringLiteral(" "), false, false, false);
    run(QStringLiteral("ಎರಡೂ"), true, true, false);
    run(QStringLiteral(" "), false, false, false);
    run(QStringLiteral("ಗೆರೆ"), false, false, true);
    run(QStringLiteral(" bold"), true, false, false);
    run(QStringLiteral(" italic"), false, true, false);
    run(QStringLiteral(" and "), false, false, false);
    run(QStringLiteral("under"), false, false, true);
    run(QStringLiteral(" é€ end"), false, false, false);
    // Sizes and families, of Latin and of Kannada runs; the en and em spaces.
    c.insertBlock(QTextBlockFormat());
    const auto sized = [&c](const QString &text, const QString &family, double points) {
        QTextCharFormat f;
        if (!family.isEmpty())
            f.setFontFamilies(QStringList { family });
        if (points > 0)
            f.setFontPointSize(points);
        c.insertText(text, f);
    };
    sized(QStringLiteral("Big serif"), QStringLiteral("DejaVu Serif"), 20);
    sized(QStringLiteral(" W\u2002W\u2003W "), QString(), 0);
    sized(QStringLiteral("ದೊಡ್ಡ ಅಕ್ಷರ"), QStringLiteral("Lohit Kannada"), 16);
    for (const Qt::Alignment a : std::initializer_list<Qt::Alignment> {
             Qt::AlignHCenter, Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignJustify }) {
        QTextBlockFormat f;
        f.setAlignment(a);
        c.insertBlock(f);
        c.insertText(QStringLiteral("aligned text"));
    }
    for (int level = 1; level <= 3; ++level) {
        QTextBlockFormat f;
        f.setIndent(level);
        c.insertBlock(f);
        c.insertText(QStringLiteral("level %1").arg(level));
    }
    // Fonts whose names readers take for a character set, each with text of
    // its script; Kannada with its joiners in a Kannada font; Latin-1 and
    // typographic characters.
    const struct
    {
        const char *family;
        const char16_t *text;
    } scripts[] = {
        { "Arial CE", u"zażółć gęślą jaźń" },
        { "Times New Roman Cyr", u"Привіт, світ" },
        { "Arial Greek", u"Καλημέρα κόσμε" },
        { "Courier New Baltic", u"Ąžuolas ėjo į mišką" },
        { "Tahoma Tur", u"Iğdır'da şişe" },
        { "Lohit Kannada", u"ಕಾರ\u200D್ಯ ಕ\u200Cಕ ಶ್ರೀ" },
        { "DejaVu Sans", u"Ä ß ç ñ ¿ « » ° ± µ ¶ © ®" },
        { "DejaVu Sans", u"“quoted” ‘single’ – en — em • bullet … ‰ € ™" },
    };
    for (const auto &s : scripts) {
        c.insertBlock(QTextBlockFormat());
        QTextCharFormat f;
        f.setFontFamilies(QStringList { QString::fromLatin1(s.family) });
        c.insertText(QString::fromUtf16(s.text), f);
    }
}

// The formats of a flat ODT's body by text: for each span the text
// properties of its automatic style (fonts by their family), for each
// paragraph the paragraph properties of its own.
struct Styled
{
    QHash<QString, QXmlStreamAttributes> spans;
    QHash<QString, QXmlStreamAttributes> paragraphs;

    // Whether the run of that text has the text property with that value.
    bool has(const char *run, const char *property, const char *value) const
    {
        const QXmlStreamAttributes a = spans.value(QString::fromUtf8(run));
        return a.value(QLatin1String(property)) == QLatin1String(value);
    }
};

Styled styledText(const QByteArray &fodt)
{
    QHash<QString, QXmlStreamAttributes> textProperties;
    QHash<QString, QXmlStreamAttributes> paragraphProperties;
    QHash<QString, QString> faces; // font face name -> family
    Styled out;
    QXmlStreamReader xml(fodt);
    QString style;
    QString spanStyle, spanText, paragraphStyle, paragraphText;
    int inSpan = 0;
    bool inParagraph = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.qualifiedName();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            if (name == QLatin1String("style:font-face")) {
                QString family = a.value(QLatin1String("svg:font-family")).toString();
                family.remove(QLatin1Char('\''));
                faces.insert(a.value(QLatin1String("style:name")).toString(), family);
            } else if (name == QLatin1String("style:style")) {
                style = a.value(QLatin1String("style:name")).toString();
            } else if (name == QLatin1String("style:text-properties") && !style.isEmpty()) {
                // A font is named by its font face; the family is what counts.
                QXmlStreamAttributes resolved;
                for (const QXmlStreamAttribute &attribute : a) {
                    const QString key = attribute.qualifiedName().toString();
                    const QString value = attribute.value().toString();
                    resolved.append(key,
                                    key.startsWith(QLatin1String("style:font-name"))
                                        ? faces.value(value, value)
                                        : value);
                }
                textProperties.insert(style, resolved);
            } else if (name == QLatin1String("style:paragraph-properties") && !style.isEmpty()) {
                paragraphProperties.insert(style, a);
            } else if (name == QLatin1String("text:p")) {
                inParagraph = true;
                paragraphStyle = a.value(QLatin1String("text:style-name")).toString();
                paragraphText.clear();
            } else if (name == QLatin1String("text:span") && inSpan++ == 0) {
                spanStyle = a.value(QLatin1String("text:style-name")).toString();
                spanText.clear();
            }
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("style:style")) {
                style.clear();
            } else if (name == QLatin1String("text:span") && --inSpan == 0) {
                out.spans.insert(spanText, textProperties.value(spanStyle));
            } else if (name == QLatin1String("text:p")) {
                inParagraph = false;
                out.paragraphs.insert(paragraphText, paragraphProperties.value(paragraphStyle));
            }
        } else if (xml.isCharacters()) {
            if (inSpan > 0)
                spanText += xml.text();
            if (inParagraph)
                paragraphText += xml.text();
        }
    }
    return out;
}

// A length of a flat ODT in twips.
int twips(QStringView length)
{
    static const QRegularExpression re(QStringLiteral("^(-?[0-9.]+)(in|cm|mm|pt)$"));
    const QRegularExpressionMatch m = re.match(length);
    if (!m.hasMatch())
        return 0;
    const double v = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    const double perUnit = unit == QLatin1String("in") ? 1440
        : unit == QLatin1String("cm")                  ? 1440 / 2.54
        : unit == QLatin1String("mm")                  ? 144 / 2.54
                                                       : 20;
    return qRound(v * perUnit);
}

// Colours of text and background, a link and a list of two levels.
void fillColouredDocument(QTextDocument &doc)
{
    QTextCursor c(&doc);
    const auto run = [&c](const char *text, const char *foreground, const char *background,
                          const char *href) {
        QTextCharFormat f;
        if (foreground)
            f.setForeground(QColor(QLatin1String(foreground)));
        if (background)
            f.setBackground(QColor(QLatin1String(background)));
        if (href) {
            f.setAnchor(true);
            f.setAnchorHref(QLatin1String(href));
            f.setFontUnderline(true);
        }
        c.insertText(QString::fromUtf8(text), f);
    };
    run("plain ", nullptr, nullptr, nullptr);
    run("red", "#c00000", nullptr, nullptr);
    run(" ", nullptr, nullptr, nullptr);
    run("on yellow", nullptr, "#ffff00", nullptr);
    run(" ", nullptr, nullptr, nullptr);
    run("white on blue", "#ffffff", "#123456", nullptr);
    c.insertBlock();
    run("see ", nullptr, nullptr, nullptr);
    run("the link", "#0000ff", nullptr, "https://example.org/a?b=1&c=2");
    run(" here", nullptr, nullptr, nullptr);
    QTextListFormat outer;
    outer.setStyle(QTextListFormat::ListDecimal);
    outer.setIndent(1);
    QTextList *first = c.insertList(outer);
    c.insertText(QStringLiteral("first"));
    c.insertBlock();
    c.insertText(QStringLiteral("ಎರಡನೆಯದು"));
    QTextListFormat inner;
    inner.setStyle(QTextListFormat::ListLowerAlpha);
    inner.setIndent(2);
    c.insertList(inner);
    c.insertText(QStringLiteral("inner a"));
    c.insertBlock();
    c.insertText(QStringLiteral("inner b"));
    c.insertBlock();
    first->add(c.block());
    c.insertText(QStringLiteral("third"));
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("after"));
}

// What a flat ODT says of a text: the address of the link it is in, and, for
// a paragraph in a list, its level and the number format of that level in
// the outermost list's style ("bullet" for a bullet).
struct Linked
{
    QHash<QString, QString> links; // link text -> address
    QHash<QString, QPair<int, QString>> items; // paragraph text -> level, format
};

Linked linksAndLists(const QByteArray &fodt)
{
    Linked out;
    QHash<QString, QHash<int, QString>> listStyles;
    QHash<QString, QString> paragraphLists; // paragraph text -> its outermost list's style
    QHash<QString, int> levels;
    QXmlStreamReader xml(fodt);
    QString listStyle, outerList, href, linkText, paragraphText;
    int depth = 0;
    bool inLink = false, inParagraph = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.qualifiedName();
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.isStartElement()) {
            if (name == QLatin1String("text:list-style")) {
                listStyle = a.value(QLatin1String("style:name")).toString();
            } else if (name == QLatin1String("text:list-level-style-number") ||
                       name == QLatin1String("text:list-level-style-bullet")) {
                const int level = a.value(QLatin1String("text:level")).toInt();
                listStyles[listStyle][level] = name.endsWith(QLatin1String("bullet"))
                    ? QStringLiteral("bullet")
                    : a.value(QLatin1String("style:num-format")).toString();
            } else if (name == QLatin1String("text:list")) {
                if (depth++ == 0)
                    outerList = a.value(QLatin1String("text:style-name")).toString();
            } else if (name == QLatin1String("text:a")) {
                inLink = true;
                href = a.value(QLatin1String("xlink:href")).toString();
                linkText.clear();
            } else if (name == QLatin1String("text:p")) {
                inParagraph = true;
                paragraphText.clear();
            }
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("text:list")) {
                --depth;
            } else if (name == QLatin1String("text:a")) {
                inLink = false;
                out.links.insert(linkText, href);
            } else if (name == QLatin1String("text:p")) {
                inParagraph = false;
                if (depth > 0) {
                    paragraphLists.insert(paragraphText, outerList);
                    levels.insert(paragraphText, depth);
                }
            }
        } else if (xml.isCharacters()) {
            if (inLink)
                linkText += xml.text();
            if (inParagraph)
                paragraphText += xml.text();
        }
    }
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        out.items.insert(
            it.key(),
            qMakePair(it.value(),
                      listStyles.value(paragraphLists.value(it.key())).value(it.value())));
    return out;
}

// The text a reader ("soffice" or "abiword") makes of the input, converted
// with the other `inputs` where the reader takes several at once; AbiWord's
// is kept in `out`, and read from there once it is. Empty, with what the
// reader said, when it made none.
QByteArray textBy(const QString &reader, const QString &program, const QStringList &inputs,
                  const QString &input, const QString &out, QString *error)
{
    if (reader == QLatin1String("soffice"))
        return conversions().get(program, inputs, input, TextFilter, QStringLiteral(".txt"), error);
    if (!QFile::exists(out)) {
        QProcess process;
        process.start(program, { QStringLiteral("--to=txt"), input, QStringLiteral("-o"), out });
        if (!process.waitForFinished(120000)) {
            *error = QStringLiteral("AbiWord did not finish");
            return {};
        }
        *error = QString::fromLocal8Bit(process.readAllStandardError());
    }
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The program of the reader named ("soffice" or "abiword"): the test skips
// without it, or fails in CI.
#define REQUIRE_READER(var, reader)                                                                \
    QString var;                                                                                   \
    if ((reader) == QLatin1String("soffice")) {                                                    \
        ZUVO_REQUIRE_PROGRAM(found, "soffice");                                                    \
        var = found;                                                                               \
    } else {                                                                                       \
        ZUVO_REQUIRE_PROGRAM(found, "abiword");                                                    \
        var = found;                                                                               \
    }

class TestRtfOffice : public QObject
{
    Q_OBJECT

private slots:
    void suiteFixtures_data();
    void suiteFixtures();
    void suiteLive_data();
    void suiteLive();
    void everyWordOfLibreOffice_data();
    void everyWordOfLibreOffice();
    void writtenReadsTheSame_data();
    void writtenReadsTheSame();
    void abiWordReadsTheSame_data();
    void abiWordReadsTheSame();
    void exportedKeepsKannadaFormats();
    void suiteKeepsColoursLinksAndLists_data();
    void suiteKeepsColoursLinksAndLists();
    void listLabelsShowOnce_data();
    void listLabelsShowOnce();
    void fallbacksReadWithoutUnicode_data();
    void fallbacksReadWithoutUnicode();
};

void TestRtfOffice::suiteFixtures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // our picture of it, where it matters
    QTest::newRow("Kannada") << QStringLiteral("kannada")
                             << QStringLiteral("ಕನ್ನಡ ನಾಡು ನುಡಿ | ಶ್ರೀ ಕ್ಷೇತ್ರ ಅಕ್ಷರ ೧೨೩೪ | "
                                               "Mixed ಕನ್ನಡ and English.");
    QTest::newRow("bold and italic")
        << QStringLiteral("bolditalic")
        << QStringLiteral("plain {b:bold} {i:italic} {bi:both} end | {b:ದಪ್ಪ} {i:ಓರೆ}");
    // The suite's lists: a level of bullets and one nested in it.
    QTest::newRow("lists") << QStringLiteral("list") << QString();
    QTest::newRow("table")
        << QStringLiteral("table")
        << QStringLiteral("Before the table | A1<09>ಬಿ೧<09> | A2<09>B2<09> | After the table");
    QTest::newRow("image") << QStringLiteral("image") << QString();
}

// Our reading of the suite's RTF against the suite's own text of the same
// document.
static void checkSuiteRtf(const QString &name, const QByteArray &rtf, const QString &text,
                          const QString &expected)
{
    QVERIFY(!rtf.isEmpty() && !text.isEmpty());
    QTextDocument doc;
    const RtfTest::ReadResult result = RtfTest::readInto(doc, rtf);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(withoutMarkers(doc.toPlainText()), withoutMarkers(text));
    if (!expected.isEmpty())
        QCOMPARE(dump(doc), expected);
    // Its items are list items, the nested one a level further in, with no
    // label of their own in the text.
    if (name == QLatin1String("list")) {
        QCOMPARE(doc.begin().textList(), nullptr);
        QCOMPARE(doc.lastBlock().textList(), nullptr);
        for (QTextBlock b = doc.begin().next(); b.isValid() && b.next().isValid(); b = b.next()) {
            QVERIFY2(b.textList(), qPrintable(b.text()));
            QCOMPARE(b.textList()->format().style(), QTextListFormat::ListDisc);
            QCOMPARE(b.textList()->format().indent(),
                     b.text().startsWith(QLatin1String("nested")) ? 2 : 1);
            QCOMPARE(b.blockFormat().indent(), 0);
            QVERIFY2(!b.text().contains(QLatin1Char('\t')), qPrintable(b.text()));
            QCOMPARE(withoutMarkers(b.text()), words(b.text()));
        }
    }
}

void TestRtfOffice::suiteFixtures()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    checkSuiteRtf(name, fixture(name + QStringLiteral(".rtf")),
                  QString::fromUtf8(fixture(name + QStringLiteral(".txt"))), expected);
}

void TestRtfOffice::suiteLive_data()
{
    suiteFixtures_data();
}

// The same documents through the suite installed now, which may write its RTF
// differently from the one that made the fixtures.
void TestRtfOffice::suiteLive()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    QStringList sources;
    for (const QString &s : SuiteSources)
        sources << sourceOf(s);
    QString error;
    const QByteArray rtf = conversions().get(soffice, sources, sourceOf(name),
                                             QStringLiteral("rtf"), QStringLiteral(".rtf"), &error);
    QVERIFY2(!rtf.isEmpty(), qPrintable(error));
    const QByteArray text = conversions().get(soffice, sources, sourceOf(name), TextFilter,
                                              QStringLiteral(".txt"), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    checkSuiteRtf(name, rtf, QString::fromUtf8(text), expected);
}

void TestRtfOffice::everyWordOfLibreOffice_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &s : SuiteSources)
        QTest::newRow(qPrintable(s)) << s + QStringLiteral(".rtf");
    for (const char *s : { "others/fields.rtf", "others/indexes.rtf", "others/layout.rtf" })
        QTest::newRow(s) << QString::fromLatin1(s);
}

// Every word the suite shows of an RTF file it wrote is in what we read of
// it, as often as it shows it; and so is every word of the note bodies, which
// its text export leaves out.
void TestRtfOffice::everyWordOfLibreOffice()
{
    QFETCH(QString, name);
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    QStringList all;
    for (const QString &s : SuiteSources)
        all << fixturePath(s + QStringLiteral(".rtf"));
    for (const char *s : { "others/fields.rtf", "others/indexes.rtf", "others/layout.rtf" })
        all << fixturePath(QString::fromLatin1(s));
    QString error;
    const QByteArray text = conversions().get(soffice, all, fixturePath(name), TextFilter,
                                              QStringLiteral(".txt"), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));

    QTextDocument doc;
    const RtfTest::ReadResult result = RtfTest::readInto(doc, fixture(name));
    QVERIFY2(result.ok, qPrintable(result.error));
    QFile source(sourceOf(name));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QStringList notes = WordRecall::noteBodyWords(source.readAll());
    const QStringList ours = WordRecall::words(doc.toPlainText());
    const QStringList shown =
        WordRecall::words(WordRecall::withoutListLabels(QString::fromUtf8(text)));
    const WordRecall::Recall shownRecall = WordRecall::recall(shown, ours);
    const WordRecall::Recall allRecall = WordRecall::recall(shown + notes, ours);
    qInfo("%s: text %s; with the %d words of the notes %s", qPrintable(name),
          qPrintable(shownRecall.report()), int(notes.size()), qPrintable(allRecall.report()));
    QVERIFY2(shownRecall.missing.isEmpty(), qPrintable(shownRecall.report()));
    QVERIFY2(allRecall.missing.isEmpty(), qPrintable(allRecall.report()));
}

void TestRtfOffice::writtenReadsTheSame_data()
{
    // Every codec the editor saves RTF with.
    QTest::addColumn<QByteArray>("codec");
    for (const char *codec : WrittenCodecs)
        QTest::newRow(codec) << QByteArray(codec);
}

// What our writer makes, the suite reads into exactly our text, and its own
// OpenDocument of it shows our formats, the Kannada runs' included.
// Our writer's RTF of the test document in every codec, and the Save-as-RTF
// exporter's, written once: one soffice call reads them all.
static const QStringList &writtenFiles()
{
    static QTemporaryDir dir;
    static QStringList paths;
    if (!paths.isEmpty())
        return paths;
    QTextDocument original;
    fillDocument(original);
    for (const char *codec : WrittenCodecs) {
        const QString path = dir.filePath(QString::fromLatin1(codec).replace(' ', '_') + ".rtf");
        QFile file(path);
        RTF::Writer writer(codec);
        if (file.open(QIODevice::WriteOnly) && writer.write(&file, original, true))
            paths << path;
    }
    const QString exported = dir.filePath(QStringLiteral("exporter.rtf"));
    RtfExporter exporter(&original, exported);
    paths << exported;
    return paths;
}

void TestRtfOffice::writtenReadsTheSame()
{
    QFETCH(QByteArray, codec);
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    QTextDocument original;
    fillDocument(original);
    const QStringList &inputs = writtenFiles();
    const QString name = QLatin1Char('/') + QString::fromLatin1(codec).replace(' ', '_') + ".rtf";
    const auto written = std::find_if(inputs.cbegin(), inputs.cend(),
                                      [&name](const QString &path) { return path.endsWith(name); });
    QVERIFY2(written != inputs.cend(), "our writer wrote no file");
    const QString input = *written;
    QString error;
    const QByteArray text =
        conversions().get(soffice, inputs, input, TextFilter, QStringLiteral(".txt"), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    QString shown = QString::fromUtf8(text);
    shown.remove(QChar(0xFEFF));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    QCOMPARE(shown, original.toPlainText());

    const QByteArray fodt = conversions().get(soffice, inputs, input, QStringLiteral("fodt"),
                                              QStringLiteral(".fodt"), &error);
    QVERIFY2(!fodt.isEmpty(), qPrintable(error));
    const Styled styled = styledText(fodt);
    QVERIFY(styled.has("ದಪ್ಪ", "style:font-weight-complex", "bold"));
    QVERIFY(!styled.has("ದಪ್ಪ", "style:font-style-complex", "italic"));
    QVERIFY(styled.has("ಓರೆ", "style:font-style-complex", "italic"));
    QVERIFY(!styled.has("ಓರೆ", "style:font-weight-complex", "bold"));
    QVERIFY(styled.has("ಎರಡೂ", "style:font-weight-complex", "bold"));
    QVERIFY(styled.has("ಎರಡೂ", "style:font-style-complex", "italic"));
    QVERIFY(styled.has("ಗೆರೆ", "style:text-underline-style", "solid"));
    QVERIFY(styled.has(" bold", "fo:font-weight", "bold"));
    QVERIFY(styled.has(" italic", "fo:font-style", "italic"));
    QVERIFY(styled.has("under", "style:text-underline-style", "solid"));
    // Sizes and families reach Western and complex-script text.
    QVERIFY(styled.has("Big serif", "style:font-name", "DejaVu Serif"));
    QVERIFY(styled.has("Big serif", "fo:font-size", "20pt"));
    QVERIFY(styled.has("ದೊಡ್ಡ ಅಕ್ಷರ", "style:font-name-complex", "Lohit Kannada"));
    QVERIFY(styled.has("ದೊಡ್ಡ ಅಕ್ಷರ", "style:font-size-complex", "16pt"));
    // The suite took our indents as 600 twips a level, not as a few twips.
    for (int level = 1; level <= 3; ++level) {
        const QString text = QStringLiteral("level %1").arg(level);
        const int indent =
            twips(styled.paragraphs.value(text).value(QLatin1String("fo:margin-left")));
        QVERIFY2(qAbs(indent - 600 * level) <= 2, qPrintable(text));
    }
}

void TestRtfOffice::abiWordReadsTheSame_data()
{
    writtenReadsTheSame_data();
    QTest::newRow("exporter") << QByteArray("exporter");
}

// A second reader of another make reads what our writer makes into our text,
// line by line.
void TestRtfOffice::abiWordReadsTheSame()
{
    QFETCH(QByteArray, codec);
    ZUVO_REQUIRE_PROGRAM(abiword, "abiword");
    QTextDocument original;
    fillDocument(original);
    const QStringList &inputs = writtenFiles();
    const QString name = QLatin1Char('/') + QString::fromLatin1(codec).replace(' ', '_') + ".rtf";
    const auto written = std::find_if(inputs.cbegin(), inputs.cend(),
                                      [&name](const QString &path) { return path.endsWith(name); });
    QVERIFY2(written != inputs.cend(), "our writer wrote no file");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    QProcess process;
    process.start(abiword, { QStringLiteral("--to=txt"), *written, QStringLiteral("-o"), out });
    QVERIFY(process.waitForFinished(120000));
    QFile file(out);
    QVERIFY2(file.open(QIODevice::ReadOnly), process.readAllStandardError().constData());
    QString shown = QString::fromUtf8(file.readAll());
    shown.remove(QChar(0xFEFF));
    // The direction embeddings and overrides it puts around runs are no text.
    static const QRegularExpression embeddings(QStringLiteral("[\\x{202A}-\\x{202E}]"));
    shown.remove(embeddings);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    const QStringList expected = original.toPlainText().split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    QCOMPARE(lines.size(), expected.size());
}

// The Save-as-RTF exporter's bold and italic reach Kannada runs too.
void TestRtfOffice::exportedKeepsKannadaFormats()
{
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    const QStringList &inputs = writtenFiles();
    QString error;
    const QByteArray fodt = conversions().get(
        soffice, inputs, inputs.last(), QStringLiteral("fodt"), QStringLiteral(".fodt"), &error);
    QVERIFY2(!fodt.isEmpty(), qPrintable(error));
    const Styled styled = styledText(fodt);
    QVERIFY(styled.has("ದಪ್ಪ", "style:font-weight-complex", "bold"));
    QVERIFY(styled.has("ಓರೆ", "style:font-style-complex", "italic"));
    QVERIFY(styled.has("ಎರಡೂ", "style:font-weight-complex", "bold"));
    QVERIFY(styled.has("ಎರಡೂ", "style:font-style-complex", "italic"));
}

void TestRtfOffice::suiteKeepsColoursLinksAndLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("property"); // of the span; "href", "list" for the others
    QTest::addColumn<QString>("value"); // for a list item: level, then format

    QTest::newRow("text colour") << "red"
                                 << "fo:color"
                                 << "#c00000";
    QTest::newRow("highlight") << "on yellow"
                               << "fo:background-color"
                               << "#ffff00";
    QTest::newRow("background of no highlight") << "white on blue"
                                                << "fo:background-color"
                                                << "#123456";
    QTest::newRow("white text") << "white on blue"
                                << "fo:color"
                                << "#ffffff";
    QTest::newRow("link") << "the link"
                          << "href"
                          << "https://example.org/a?b=1&c=2";
    QTest::newRow("first item") << "first"
                                << "list"
                                << "1 1";
    QTest::newRow("Kannada item") << "ಎರಡನೆಯದು"
                                  << "list"
                                  << "1 1";
    QTest::newRow("nested item") << "inner a"
                                 << "list"
                                 << "2 a";
    QTest::newRow("second nested item") << "inner b"
                                        << "list"
                                        << "2 a";
    QTest::newRow("item after the nested ones") << "third"
                                                << "list"
                                                << "1 1";
}

// Colours, a link and a list of two levels our writer makes come back in the
// suite's own OpenDocument of the file, for each code page the editor saves.
void TestRtfOffice::suiteKeepsColoursLinksAndLists()
{
    QFETCH(QString, text);
    QFETCH(QString, property);
    QFETCH(QString, value);
    ZUVO_REQUIRE_PROGRAM(soffice, "soffice");
    static QTemporaryDir dir;
    static QStringList inputs;
    if (inputs.isEmpty()) {
        QTextDocument doc;
        fillColouredDocument(doc);
        for (const char *codec : { "UTF-8", "ISO 8859-1" }) {
            const QString path = dir.filePath(
                QStringLiteral("coloured-%1.rtf").arg(QString::fromLatin1(codec).left(3)));
            QFile file(path);
            RTF::Writer writer(codec);
            QVERIFY(file.open(QIODevice::WriteOnly) && writer.write(&file, doc, true));
            inputs << path;
        }
    }
    for (const QString &input : std::as_const(inputs)) {
        QString error;
        const QByteArray fodt = conversions().get(soffice, inputs, input, QStringLiteral("fodt"),
                                                  QStringLiteral(".fodt"), &error);
        QVERIFY2(!fodt.isEmpty(), qPrintable(error));
        if (property == QLatin1String("href")) {
            QCOMPARE(linksAndLists(fodt).links.value(text), value);
        } else if (property == QLatin1String("list")) {
            const QPair<int, QString> item = linksAndLists(fodt).items.value(text);
            QCOMPARE(QStringLiteral("%1 %2").arg(item.first).arg(item.second), value);
        } else {
            const QXmlStreamAttributes span = styledText(fodt).spans.value(text);
            QCOMPARE(span.value(property).toString(), value);
        }
    }
}

void TestRtfOffice::listLabelsShowOnce_data()
{
    QTest::addColumn<QString>("reader"); // "soffice" or "abiword"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label"); // what the reader's text shows before the item's
    // The suite's text shows each item's number; AbiWord's shows a tab
    // where the label is.
    const struct
    {
        const char *text;
        const char *label;
    } items[] = { { "first", "1." }, { "inner a", "a." }, { "inner b", "b." }, { "third", "3." } };
    for (const auto &item : items) {
        QTest::newRow(qPrintable(QStringLiteral("soffice %1").arg(QLatin1String(item.text))))
            << "soffice" << item.text << item.label;
        QTest::newRow(qPrintable(QStringLiteral("abiword %1").arg(QLatin1String(item.text))))
            << "abiword" << item.text << "";
    }
}

// The label our writer gives each list item for readers that know no lists
// is not shown as well as the label a reader that knows them makes.
void TestRtfOffice::listLabelsShowOnce()
{
    QFETCH(QString, reader);
    QFETCH(QString, text);
    QFETCH(QString, label);
    REQUIRE_READER(program, reader);
    static QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("lists.rtf"));
    if (!QFile::exists(input)) {
        QTextDocument doc;
        fillColouredDocument(doc);
        QFile file(input);
        RTF::Writer writer("UTF-8");
        QVERIFY(file.open(QIODevice::WriteOnly) && writer.write(&file, doc, true));
    }
    QString error;
    const QByteArray shown = textBy(reader, program, { input }, input,
                                    dir.filePath(QStringLiteral("abiword.txt")), &error);
    QVERIFY2(!shown.isEmpty(), qPrintable(error));
    const QStringList lines = QString::fromUtf8(shown).split(QLatin1Char('\n'));
    const auto line = std::find_if(lines.cbegin(), lines.cend(), [&text](const QString &l) {
        return l.trimmed().endsWith(text);
    });
    QVERIFY2(line != lines.cend(), shown.constData());
    QString before = line->trimmed();
    before.chop(text.size());
    QCOMPARE(before.trimmed(), label);
}

// A text in each of the code pages a reader that knows no Unicode reads
// through the fonts' character sets.
const struct
{
    const char *codec;
    const char *text;
} FallbackTexts[] = {
    { "CP1252", "Grüße, café, naïve" },
    { "CP1250", "Żółć, kůň, Łódź" },
    { "CP1251", "Привет, мир" },
    { "CP1253", "Καλημέρα κόσμε" },
};

void TestRtfOffice::fallbacksReadWithoutUnicode_data()
{
    QTest::addColumn<QString>("reader"); // "soffice" or "abiword"
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("text");
    for (const char *reader : { "soffice", "abiword" }) {
        for (const auto &t : FallbackTexts)
            QTest::newRow(qPrintable(
                QStringLiteral("%1 %2").arg(QLatin1String(reader), QLatin1String(t.codec))))
                << QString::fromLatin1(reader) << QByteArray(t.codec) << QString::fromUtf8(t.text);
    }
}

// Each Unicode escape is followed by the character's byte in the declared
// code page, and every font names the character set of that page: a reader
// that skips the escapes reads the bytes through the font's character set.
// The office suite and AbiWord read the escapes, so the test takes them out
// of what our writer made, and the readers see the bytes alone.
void TestRtfOffice::fallbacksReadWithoutUnicode()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);
    REQUIRE_READER(program, reader);
    static QTemporaryDir dir;
    static QStringList inputs;
    if (inputs.isEmpty()) {
        static const QRegularExpression escape(QStringLiteral("\\\\u-?[0-9]+"));
        for (const auto &t : FallbackTexts) {
            QTextDocument doc;
            QTextCursor(&doc).insertText(QString::fromUtf8(t.text));
            QBuffer written;
            written.open(QIODevice::WriteOnly);
            QVERIFY(RTF::Writer(t.codec).write(&written, doc, true));
            QByteArray bytes = written.data();
            QVERIFY2(bytes.contains("\\u"), bytes.constData());
            bytes = QString::fromLatin1(bytes).remove(escape).toLatin1();
            const QString path = dir.filePath(QLatin1String(t.codec) + QStringLiteral(".rtf"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            inputs << path;
        }
    }
    const QString input = dir.filePath(QLatin1String(codec) + QStringLiteral(".rtf"));
    QString error;
    const QByteArray shown =
        textBy(reader, program, inputs, input,
               dir.filePath(QLatin1String(codec) + QStringLiteral(".abiword.txt")), &error);
    QVERIFY2(!shown.isEmpty(), qPrintable(error));
    // AbiWord's direction embeddings around runs are no text.
    static const QRegularExpression embeddings(QStringLiteral("[\\x{202A}-\\x{202E}]"));
    QCOMPARE(QString::fromUtf8(shown).remove(QChar(0xFEFF)).remove(embeddings).trimmed(), text);
}

QTEST_MAIN(TestRtfOffice)
#include "tst_rtfoffice.moc"
