// The words of an exported PDF as three readers get them (pdftotext, MuPDF,
// pdfminer), script by script, from paragraphs of running prose with a
// heading, numbers with case endings and the joiners the keyboard layouts
// type; right-to-left text no worse than the toolkit's own PDF gives it;
// pages no different from the toolkit's.
#include "pdfreaders.h"
#include "printjob.h"

#include "testenv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

using ZuvoTest::TempEnv;

namespace {

// A heading and a paragraph of prose in each script.
struct Prose
{
    QString heading;
    QString body;
    QString family = {}; // the font's, where not the one the toolkit picks
};

// Prose lines are left as written: the formatter measures them in bytes.
// clang-format off
const Prose kannada = {
    QStringLiteral("ಇಂಟರ್‌ನೆಟ್ ಯುಗದಲ್ಲಿ ಕನ್ನಡ "
                   "ಸಾಹಿತ್ಯ"),
    QStringLiteral("ಕನ್ನಡ ಭಾಷೆಗೆ ಎರಡು ಸಾವಿರ ವರ್ಷಗಳಿಗೂ ಹೆಚ್ಚಿನ ಇತಿಹಾಸವಿದೆ. ಹಲ್ಮಿಡಿ ಶಾಸನವು ೪೫೦ರ ಸುಮಾರಿಗೆ "
                   "ಬರೆಯಲ್ಪಟ್ಟಿತು ಎಂದು ವಿದ್ವಾಂಸರು ಹೇಳುತ್ತಾರೆ. ಪಂಪ, ರನ್ನ ಮತ್ತು ಪೊನ್ನ ಹತ್ತನೆಯ ಶತಮಾನದ "
                   "ಪ್ರಮುಖ ಕವಿಗಳು. ೧೨ನೇ ಶತಮಾನದಲ್ಲಿ ಬಸವಣ್ಣನವರ ವಚನಗಳು ಜನರ ಮಾತಿನಲ್ಲೇ ಧರ್ಮವನ್ನು ತಿಳಿಸಿದವು. "
                   "ಇಂದು ಕರ್ನಾಟಕದ ಶಾಲೆಗಳಲ್ಲಿ ಮಕ್ಕಳು 2024ರಲ್ಲಿ ಬಂದ ಹೊಸ ಪುಸ್ತಕಗಳನ್ನು ಓದುತ್ತಿದ್ದಾರೆ; "
                   "ಅವರ ಪೋಷಕರು ಬ್ಯಾಂಕ್‌ನಲ್ಲಿ ಖಾತೆ ತೆರೆದು ಶುಲ್ಕ "
                   "ಕಟ್ಟುತ್ತಾರೆ. "
                   "ಸ್ತ್ರೀಯರ "
                   "ಶಿಕ್ಷಣ, "
                   "ವಿಜ್ಞಾನ "
                   "ಮತ್ತು "
                   "ತಂತ್ರಜ್ಞಾನದ ಕ್ಷೇತ್ರಗಳಲ್ಲಿ ಕನ್ನಡದ ಬಳಕೆ ಹೆಚ್ಚುತ್ತಿದೆ. "
                   "ಸೂರ್‍ಯನ "
                   "ಬೆಳಕಿನಲ್ಲಿ "
                   "ದ್ರಾಕ್ಷಿ "
                   "ತೋಟಗಳು "
                   "ಹಸಿರಾಗಿ ಕಾಣುತ್ತವೆ, ಶ್ರೀರಂಗಪಟ್ಟಣದ ಕೋಟೆ ಕೃಷ್ಣರಾಜಸಾಗರದ ಬಳಿ ಇದೆ."),
};
const Prose telugu = {
    QStringLiteral("తెలుగు భాష చరిత్ర"),
    QStringLiteral("తెలుగు భాష ద్రావిడ భాషా కుటుంబానికి చెందినది. దీనిని సుమారు ఎనిమిది కోట్ల "
                   "మంది మాట్లాడుతారు. నన్నయ 11వ శతాబ్దంలో మహాభారతాన్ని తెలుగులోకి అనువదించడం "
                   "ప్రారంభించాడు. 2011లో జరిగిన జనగణన ప్రకారం తెలుగు దేశంలో నాలుగో అతి పెద్ద "
                   "భాష. పిల్లలు బడిలో కథలు, పద్యాలు నేర్చుకుంటారు; "
                   "ఇంటర్‌నెట్‌లో "
                   "కూడా "
                   "తెలుగు "
                   "పత్రికలు విస్తృతంగా చదువుతున్నారు. శ్రీశ్రీ రాసిన కవిత్వం స్త్రీల హక్కుల గురించి "
                   "ప్రశ్నించింది."),
};
const Prose malayalam = {
    QStringLiteral("മലയാള സാഹിത്യം"),
    QStringLiteral("മലയാളം കേരളത്തിലെ ഔദ്യോഗിക ഭാഷയാണ്. എഴുത്തച്ഛൻ മലയാള ഭാഷയുടെ പിതാവ് "
                   "എന്നറിയപ്പെടുന്നു. 1956ൽ കേരള സംസ്ഥാനം രൂപീകരിക്കപ്പെട്ടു. "
                   "അവന്‍ "
                   "പറഞ്ഞ "
                   "കഥകൾ കുട്ടികൾ സ്കൂളിൽ പഠിക്കുന്നു; വിദ്യാർത്ഥികൾ ശാസ്ത്രവും ചരിത്രവും "
                   "മാതൃഭാഷയിൽ പഠിക്കുന്നത് പ്രധാനമാണ്. തിരുവനന്തപുരം സംസ്ഥാനത്തിന്റെ തലസ്ഥാനമാണ്."),
};
const Prose oriya = {
    QStringLiteral("ଓଡ଼ିଆ ଭାଷା ଓ ସାହିତ୍ୟ"),
    QStringLiteral("ଓଡ଼ିଆ ଭାରତର ଏକ ପ୍ରାଚୀନ ଭାଷା। ୨୦୧୪ରେ ଏହାକୁ ଶାସ୍ତ୍ରୀୟ ଭାଷାର ମାନ୍ୟତା ମିଳିଲା। "
                   "ଜଗନ୍ନାଥ ଦାସ ଷୋଡ଼ଶ ଶତାବ୍ଦୀରେ ଭାଗବତ ଲେଖିଥିଲେ। ପିଲାମାନେ ବିଦ୍ୟାଳୟରେ ଗୀତ ଓ କବିତା "
                   "ପଢ଼ନ୍ତି, ଏବଂ ସନ୍ଧ୍ୟାରେ ଜେଜେମା'ଙ୍କ ଠାରୁ ପୁରାଣର କାହାଣୀ ଶୁଣନ୍ତି। ପୁରୀର ରଥଯାତ୍ରା "
                   "ପୃଥିବୀ ପ୍ରସିଦ୍ଧ।"),
};
const Prose devanagari = {
    QStringLiteral(
        "हिन्दी भाषा और वाङ्‌मय का इतिहास"),
    QStringLiteral("हिन्दी भारत की सबसे अधिक बोली जाने वाली भाषा है। 14 सितम्बर 1949 को संविधान "
                   "सभा ने इसे राजभाषा के रूप में स्वीकार किया। प्रेमचंद ने गाँव के जीवन पर कई "
                   "कहानियाँ लिखीं, और 1936 तक उनकी रचनाएँ घर-घर में पढ़ी जाती थीं। आज बच्चे "
                   "स्कूल में विज्ञान और गणित हिन्दी में पढ़ते हैं; क्षेत्रीय पत्रिकाएँ भी "
                   "शुद्ध भाषा के प्रयोग पर ज़ोर देती हैं।"),
};
const Prose gujarati = {
    QStringLiteral("ગુજરાતી ભાષા અને સાહિત્ય"),
    QStringLiteral("ગુજરાતી ભાષા ગુજરાત રાજ્યની મુખ્ય ભાષા છે. નરસિંહ મહેતા પંદરમી સદીના મહાન "
                   "કવિ હતા. ૧૯૬૦માં ગુજરાત અલગ રાજ્ય બન્યું. બાળકો શાળામાં વાર્તાઓ અને "
                   "કવિતાઓ વાંચે છે, અને ગાંધીજીની આત્મકથા સત્યના પ્રયોગો આજે પણ ઘરોમાં "
                   "શ્રદ્ધાથી વંચાય છે."),
};
const Prose bengali = {
    QStringLiteral("উদ্‌যাপন ও বাংলা সাহিত্য"),
    QStringLiteral("বাংলা ভাষা পৃথিবীর অন্যতম প্রধান ভাষা। রবীন্দ্রনাথ ঠাকুর ১৯১৩ সালে নোবেল "
                   "পুরস্কার পেয়েছিলেন। ১৯৫২ সালের ২১শে ফেব্রুয়ারি ভাষা আন্দোলনের দিন হিসেবে "
                   "স্মরণ করা হয়। ছেলেমেয়েরা বিদ্যালয়ে গল্প ও কবিতা পড়ে, আর সন্ধ্যায় "
                   "র‍্যাব নামের পত্রিকাটি বাবার হাতে দেখা যায়। কৃষ্ণচূড়া "
                   "ফুলে "
                   "শহর "
                   "রঙিন "
                   "হয়ে "
                   "ওঠে।"),
};
const Prose gurmukhi = {
    QStringLiteral("ਪੰਜਾਬੀ ਬੋਲੀ ਅਤੇ ਸਾਹਿਤ"),
    QStringLiteral("ਪੰਜਾਬੀ ਭਾਸ਼ਾ ਗੁਰਮੁਖੀ ਲਿਪੀ ਵਿੱਚ ਲਿਖੀ ਜਾਂਦੀ ਹੈ। ਗੁਰੂ ਅੰਗਦ ਦੇਵ ਜੀ ਨੇ ਇਸ ਲਿਪੀ "
                   "ਨੂੰ ਪ੍ਰਚਲਿਤ ਕੀਤਾ। 1947 ਵਿੱਚ ਪੰਜਾਬ ਦੀ ਵੰਡ ਹੋਈ, ਅਤੇ 1966 ਤੋਂ ਬਾਅਦ ਨਵਾਂ ਰਾਜ "
                   "ਬਣਿਆ। ਬੱਚੇ ਸਕੂਲ ਵਿੱਚ ਕਹਾਣੀਆਂ ਅਤੇ ਕਵਿਤਾਵਾਂ ਪੜ੍ਹਦੇ ਹਨ; ਵਾਰਿਸ ਸ਼ਾਹ ਦੀ ਹੀਰ "
                   "ਅੱਜ ਵੀ ਪਿੰਡਾਂ ਵਿੱਚ ਗਾਈ ਜਾਂਦੀ ਹੈ।"),
};
const Prose tamil = {
    QStringLiteral("தமிழ் இலக்கியம்"),
    QStringLiteral("தமிழ் உலகின் மிகப் பழமையான மொழிகளில் ஒன்றாகும். திருவள்ளுவர் எழுதிய "
                   "திருக்குறள் 1330 குறட்பாக்களைக் கொண்டது. 2004ஆம் ஆண்டு தமிழ் செம்மொழியாக "
                   "அறிவிக்கப்பட்டது. குழந்தைகள் பள்ளியில் கதைகளும் பாடல்களும் கற்கிறார்கள்; "
                   "ஸ்ரீரங்கம் கோயிலின் கோபுரம் காவிரிக் கரையில் உயர்ந்து நிற்கிறது."),
};
const Prose urdu = {
    QStringLiteral("اردو زبان اور ادب"),
    QStringLiteral("اردو زبان برصغیر کی ایک اہم زبان ہے۔ یہ پاکستان کی قومی زبان ہے اور ہندوستان "
                   "میں بھی کروڑوں لوگ اسے بولتے ہیں۔ مرزا غالب اور علامہ اقبال اس کے مشہور شاعر "
                   "ہیں۔ بچے اسکول میں کہانیاں اور نظمیں پڑھتے ہیں۔"),
};
const Prose hebrew = {
    QStringLiteral("השפה העברית"),
    QStringLiteral("השפה העברית היא שפה שמית עתיקה. בשנת 1948 היא הפכה לשפה הרשמית של מדינת "
                   "ישראל. ילדים לומדים בבית הספר סיפורים ושירים, ומבוגרים קוראים עיתונים בכל "
                   "בוקר."),
};
const Prose english = {
    QStringLiteral("The Kannada Reader: A Short History"),
    QStringLiteral("The first printed grammar appeared in 1817, and by the 1890s presses in "
                   "Mangalore and Mysore were issuing weekly papers. Readers today search, copy "
                   "and quote these texts; each word they select must come back exactly as it "
                   "was written, whether it stands in a heading, a footnote or the 3rd column "
                   "of a table."),
};
// clang-format on

// The document: each heading large and bold, each paragraph in the body
// size.
QTextDocument *documentOf(const QList<Prose> &texts, const QString &lead = QString())
{
    auto *document = new QTextDocument;
    QTextCursor cursor(document);
    QTextCharFormat heading;
    heading.setFontPointSize(18);
    heading.setFontWeight(QFont::Bold);
    QTextCharFormat body;
    body.setFontPointSize(11);
    bool first = true;
    for (const Prose &prose : texts) {
        if (!prose.family.isEmpty()) {
            heading.setFontFamilies({ prose.family });
            body.setFontFamilies({ prose.family });
        }
        if (!first)
            cursor.insertBlock();
        cursor.insertText((first ? lead : QString()) + prose.heading, heading);
        cursor.insertBlock();
        cursor.insertText(prose.body, body);
        first = false;
    }
    return document;
}

// The PDF the toolkit's own writer makes of the document, with the pages
// the program lays out.
QByteArray plainPdfOf(QTextDocument *document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setPageLayout(QPrinter(QPrinter::HighResolution).pageLayout());
    Printing::Job job;
    Printing::printPages(document, &writer, &job);
    return bytes;
}

QString scriptName(int script)
{
    switch (script) {
    case QChar::Script_Kannada:
        return QStringLiteral("Kannada");
    case QChar::Script_Telugu:
        return QStringLiteral("Telugu");
    case QChar::Script_Malayalam:
        return QStringLiteral("Malayalam");
    case QChar::Script_Oriya:
        return QStringLiteral("Oriya");
    case QChar::Script_Devanagari:
        return QStringLiteral("Devanagari");
    case QChar::Script_Gujarati:
        return QStringLiteral("Gujarati");
    case QChar::Script_Bengali:
        return QStringLiteral("Bengali");
    case QChar::Script_Gurmukhi:
        return QStringLiteral("Gurmukhi");
    case QChar::Script_Tamil:
        return QStringLiteral("Tamil");
    case QChar::Script_Arabic:
        return QStringLiteral("Arabic");
    case QChar::Script_Hebrew:
        return QStringLiteral("Hebrew");
    case QChar::Script_Latin:
        return QStringLiteral("Latin");
    default:
        return QStringLiteral("numbers");
    }
}

// The share of the words MuPDF and pdfminer are to get: they ignore marked
// text, and go by the copies' texts, the widths the file and its fonts give
// them, and where the glyphs are drawn.
constexpr double leastShare = 0.95;

} // namespace

class TestPdfWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wordsComeBack_data();
    void wordsComeBack();
    void fullFontStillDraws();
};

// A font whose glyphs the shaper draws at advances it adjusts (GPOS), kept
// out of the system's fonts (install-deps takes it out of its package), so
// that it is used only where a row names it.
const QString adjustingFamily = QStringLiteral("Noto Serif Kannada");

void TestPdfWords::initTestCase()
{
    const QString file = QStringLiteral(TEST_FONTS "/NotoSerifKannada-Regular.ttf");
    if (QFile::exists(file))
        QVERIFY(QFontDatabase::addApplicationFont(file) >= 0);
}

void TestPdfWords::wordsComeBack_data()
{
    QTest::addColumn<QList<Prose>>("texts");
    // Put before the first heading.
    QTest::addColumn<QString>("lead");
    // The readers' figures no lower than with the toolkit's own PDF, where
    // a reader's own rules keep some words from it.
    QTest::addColumn<bool>("asPlain");

    QTest::newRow("Kannada") << QList<Prose> { kannada } << QString() << false;
    QTest::newRow("Telugu") << QList<Prose> { telugu } << QString() << false;
    QTest::newRow("Malayalam") << QList<Prose> { malayalam } << QString() << false;
    QTest::newRow("Oriya") << QList<Prose> { oriya } << QString() << false;
    QTest::newRow("Devanagari") << QList<Prose> { devanagari } << QString() << false;
    QTest::newRow("Gujarati") << QList<Prose> { gujarati } << QString() << false;
    QTest::newRow("Bengali") << QList<Prose> { bengali } << QString() << false;
    QTest::newRow("Gurmukhi") << QList<Prose> { gurmukhi } << QString() << false;
    QTest::newRow("Tamil") << QList<Prose> { tamil } << QString() << false;
    QTest::newRow("English") << QList<Prose> { english } << QString() << false;
    QTest::newRow("every script in one file")
        << QList<Prose> { english,    kannada,  telugu,  malayalam, oriya,
                          devanagari, gujarati, bengali, gurmukhi,  tamil }
        << QString() << false;
    // The joiners are drawn with the font's space glyph.
    QTest::newRow("ZWNJ before the first space") << QList<Prose> {
        { QStringLiteral("ಬ್ಯಾಂಕ್‌ನ ಖಾತೆ"), kannada.body }
    } << QString() << false;
    QTest::newRow("ZWJ before the first space") << QList<Prose> {
        { QStringLiteral("ಸೂರ್‍ಯ ಮತ್ತು ಚಂದ್ರ"), kannada.body }
    } << QString() << false;
    QTest::newRow("text led by U+FEFF")
        << QList<Prose> { english, kannada } << QStringLiteral("\uFEFF") << false;
    QTest::newRow("word ending in ZWNJ before a space") << QList<Prose> {
        { QStringLiteral("ಬ್ಯಾಂಕ್‌ ಖಾತೆ ಮತ್ತು ಸ್ತ್ರೀ "
                         "ಶಕ್ತಿ"),
          kannada.body }
    } << QString() << false;
    QTest::newRow("a letter no font has") << QList<Prose> {
        { QStringLiteral("ಹೊಸ ಅಕ್ಷರ ೝ ಮತ್ತು \uE000 ಚಿಹ್ನೆ"),
          kannada.body }
    } << QString() << false;
    // Joining forms no font's map names, a letter the font lacks (glyph 0),
    // a lam-alef; compared after NFKC.
    QTest::newRow("Noto-like adjusted advances")
        << QList<Prose> { { kannada.heading, kannada.body, adjustingFamily } } << QString()
        << false;
    QTest::newRow("Urdu") << QList<Prose> { urdu } << QString() << false;
    // MuPDF runs a number into the Hebrew word beside it, as it does with
    // the toolkit's own PDF.
    QTest::newRow("Hebrew") << QList<Prose> { hebrew } << QString() << true;
}

// The words of the document come back from each reader: from pdftotext every
// word of a left-to-right script, from MuPDF and pdfminer nearly every one;
// the pages are the toolkit's pages of the same document.
void TestPdfWords::wordsComeBack()
{
    QFETCH(QList<Prose>, texts);
    QFETCH(QString, lead);
    QFETCH(bool, asPlain);
    ZUVO_REQUIRE_PROGRAM(pdftotext, "pdftotext");
    ZUVO_REQUIRE_PROGRAM(mutool, "mutool");
    ZUVO_REQUIRE_PROGRAM(pdf2txt, "pdf2txt");
    ZUVO_REQUIRE_PROGRAM(pdftoppm, "pdftoppm");
    const bool adjusting = std::any_of(texts.cbegin(), texts.cend(), [](const Prose &prose) {
        return prose.family == adjustingFamily;
    });
    if (adjusting && !QFontDatabase::families().contains(adjustingFamily)) {
        if (ZuvoTest::inCI())
            QFAIL("the test font is missing in CI (scripts/install-deps --test takes it)");
        QSKIP("the test font is missing: scripts/install-deps --test takes it");
    }
    TempEnv env;
    const std::unique_ptr<QTextDocument> document(documentOf(texts, lead));
    const QStringList typed = ZuvoTest::wordsOf(document->toPlainText());

    const QString ours = env.filePath(QStringLiteral("ours.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    QObject owner;
    QCOMPARE(Printing::writePdf(document.get(), printer, ours, &owner, nullptr),
             Printing::PdfResult::Written);
    const std::unique_ptr<QTextDocument> again(documentOf(texts, lead));
    const QString plain = env.filePath(QStringLiteral("plain.pdf"));
    QVERIFY(env.writeFile(QStringLiteral("plain.pdf"), plainPdfOf(again.get())));

    // Every figure first, then what falls short.
    QStringList short_;
    for (const ZuvoTest::PdfReader &reader : ZuvoTest::pdfReaders()) {
        const QString text = ZuvoTest::readPdf(reader, ours);
        QVERIFY2(!text.isNull(), qPrintable(reader.name));
        const QMap<int, double> recall = ZuvoTest::recallByScript(typed, ZuvoTest::wordsOf(text));
        const QMap<int, double> floor =
            ZuvoTest::recallByScript(typed, ZuvoTest::wordsOf(ZuvoTest::readPdf(reader, plain)));
        for (auto it = recall.cbegin(); it != recall.cend(); ++it) {
            const QString figure = QStringLiteral("%1, %2: %3 of the words (the toolkit's "
                                                  "PDF: %4)")
                                       .arg(reader.name, scriptName(it.key()))
                                       .arg(*it, 0, 'f', 3)
                                       .arg(floor.value(it.key()), 0, 'f', 3);
            qInfo("%s", qPrintable(figure));
            if (it.key() == QChar::Script_Common)
                continue; // numbers alone: the page's number is the page's
            const bool enough = asPlain ? *it >= floor.value(it.key())
                : reader.name == QLatin1String("pdftotext")
                ? *it == 1.0
                : *it >= qMax(floor.value(it.key()), leastShare);
            if (!enough)
                short_ << figure + u'\n' + text;
        }
    }
    QVERIFY2(short_.isEmpty(), qPrintable(short_.join(u'\n')));

    const QString differ = ZuvoTest::pagesDiffer(ZuvoTest::pdfPages(pdftoppm, plain),
                                                 ZuvoTest::pdfPages(pdftoppm, ours));
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

// A document of more distinct characters without a glyph than a font can
// take copies of (each character's copy of the font's glyph 0 carries its
// text): the font stays within its glyph count, every page loads without a
// font error and is the toolkit's page.
void TestPdfWords::fullFontStillDraws()
{
    ZUVO_REQUIRE_PROGRAM(pdftoppm, "pdftoppm");
    QString text;
    constexpr int characters = 65530;
    text.reserve(characters * 2 + characters / 8);
    for (char32_t u = 0xF0000; u < 0xF0000 + characters; ++u) {
        text += QString::fromUcs4(&u, 1);
        if (u % 8 == 7)
            text += u' ';
    }
    const auto make = [&text] {
        auto *document = new QTextDocument;
        QTextCharFormat small;
        small.setFontPointSize(6);
        QTextCursor(document).insertText(text, small);
        return document;
    };
    TempEnv env;
    const std::unique_ptr<QTextDocument> document(make());
    const QString ours = env.filePath(QStringLiteral("ours.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    QObject owner;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("font is full")));
    QCOMPARE(Printing::writePdf(document.get(), printer, ours, &owner, nullptr),
             Printing::PdfResult::Written);
    const std::unique_ptr<QTextDocument> again(make());
    QVERIFY(env.writeFile(QStringLiteral("plain.pdf"), plainPdfOf(again.get())));

    const QString differ = ZuvoTest::pagesDiffer(
        ZuvoTest::pdfPages(pdftoppm, env.filePath(QStringLiteral("plain.pdf"))),
        ZuvoTest::pdfPages(pdftoppm, ours));
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

QTEST_MAIN(TestPdfWords)
#include "tst_pdfwords.moc"
