/*
 * Translates between RTF's numeric code pages and font character sets and the toolkit's QTextCodec
 * objects, in both directions. For reading, codecForCodePage() and codecForCharset() turn a number
 * into a codec name and look it up, with code page 10079 served by a table-driven codec built here
 * from Apple Roman. For writing, codePageOf() tries the numbers a codec's names suggest and keeps
 * the first that codecForCodePage() maps back to the same codec, while charsetOfCodePage() and
 * charsetOfFontName() give the "\fcharset" to declare. localeCodePage() picks a default code page
 * from the user's language, then from the C locale name and environment.
 */
#include "codepage.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QTextCodec>

#include <clocale>
#include <utility>

namespace {

// The codec name of a font's "\fcharset"; null for character sets that name
// no code page (symbol fonts and the like).
const char *codecNameOfCharset(int charset)
{
    // Charsets 0 and 1 both give CP1252; every number not listed gives null, which
    // codecForCharset() reports as naming no code page.
    switch (charset) {
    case 0:
    case 1:
        return "CP1252";
    case 77:
        return "Apple Roman";
    // The Mac character sets, as far as the toolkit has their codecs: the
    // double-byte ones are the same encodings as on Windows.
    case 78:
        return "Shift-JIS";
    case 79:
        return "EUC-KR";
    case 80:
        return "GB2312";
    case 81:
        return "Big5";
    case 82:
        return "Johab";
    case 83:
        return "ISO-8859-8";
    case 84:
        return "ISO-8859-6";
    case 85:
        return "x-mac-greek";
    case 86:
        return "x-mac-turkish";
    case 87:
        return "TIS-620";
    case 88:
        return "x-mac-centraleurroman";
    case 89:
        return "x-mac-cyrillic";
    case 128:
        return "Shift-JIS";
    case 129:
        return "eucKR";
    case 130:
        return "Johab";
    case 134:
        return "GB2312";
    case 136:
        return "Big5-HKSCS";
    case 161:
        return "CP1253";
    case 162:
        return "CP1254";
    case 163:
        return "CP1258";
    case 177:
        return "CP1255";
    case 178:
        return "CP1256";
    case 186:
        return "CP1257";
    case 204:
        return "CP1251";
    case 222:
        return "CP874";
    case 238:
        return "CP1250";
    case 255:
        return "CP850";
    default:
        return nullptr;
    }
}

// Mac OS Icelandic: Mac OS Roman but for six letters. The toolkit has no
// codec of it, and Mac Roman alone would turn "þ" and "ð" into ligatures.
class MacIcelandicCodec : public QTextCodec
{
public:
    // Each byte is first decoded by Apple Roman, or as the Latin-1 character of the same value
    // when that codec is missing, then six bytes are overridden, and the reverse map is built from
    // the finished table.
    MacIcelandicCodec()
    {
        QTextCodec *roman = QTextCodec::codecForName("Apple Roman");
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            m_table[byte] = roman ? roman->toUnicode(&c, 1).at(0) : QChar(byte);
        }
        const struct
        {
            unsigned char byte;
            char16_t letter;
        } icelandic[] = { { 0xA0, 0x00DD }, { 0xDC, 0x00D0 }, { 0xDD, 0x00F0 },
                          { 0xDE, 0x00DE }, { 0xDF, 0x00FE }, { 0xE0, 0x00FD } };
        for (const auto &i : icelandic)
            m_table[i.byte] = QChar(i.letter);
        // The bytes are inserted in rising order, so if two bytes decode to the same character,
        // the higher one is what that character encodes back to.
        for (int byte = 0; byte < 256; ++byte)
            m_bytes.insert(m_table[byte].unicode(), char(byte));
    }
    QByteArray name() const override { return QByteArrayLiteral("x-zuvo-mac-icelandic"); }
    int mibEnum() const override { return -10079; }

protected:
    // Each byte decodes on its own through the table, so no state is kept between calls and input
    // split at any point decodes the same.
    QString convertToUnicode(const char *in, int length, ConverterState *) const override
    {
        QString out(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            out[i] = m_table[uchar(in[i])];
        return out;
    }
    // One byte per character; a character with no byte becomes '?' and is counted in invalidChars
    // when a state is given. The two halves of a surrogate pair are looked up separately.
    QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *state) const override
    {
        QByteArray out(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i) {
            const auto it = m_bytes.constFind(in[i].unicode());
            if (it != m_bytes.constEnd()) {
                out[i] = it.value();
            } else {
                out[i] = '?';
                if (state)
                    ++state->invalidChars;
            }
        }
        return out;
    }

private:
    QChar m_table[256];
    QHash<char16_t, char> m_bytes;
};

// The first call makes the codec; every later lookup of code page 10079 gets the same object.
QTextCodec *macIcelandic()
{
    // Codecs belong to the toolkit's list of codecs once made.
    static QTextCodec *codec = new MacIcelandicCodec;
    return codec;
}

// Only the UTF-16 and UTF-32 MIB numbers count as not ASCII-based; every other codec, multi-byte
// ones included, is taken as ASCII-based.
bool isAsciiBased(const QTextCodec *codec)
{
    switch (codec->mibEnum()) {
    case 1013: // UTF-16BE
    case 1014: // UTF-16LE
    case 1015: // UTF-16
    case 1017: // UTF-32
    case 1018: // UTF-32BE
    case 1019: // UTF-32LE
        return false;
    default:
        return true;
    }
}

// Each language's Windows code page name, built once by localeCodePage(). Chinese and Serbian are
// left out because their code page depends on territory or script, which localeCodePage() decides
// itself.
QHash<QLocale::Language, QByteArray> mapCodePages()
{
    QHash<QLocale::Language, QByteArray> map;
    // QHash::insert replaces, so a language given twice would keep the later code page.
    const auto add = [&map](const char *codePage, std::initializer_list<QLocale::Language> list) {
        for (QLocale::Language language : list)
            map.insert(language, QByteArray(codePage));
    };
    add("CP874", { QLocale::Thai });
    add("CP932", { QLocale::Japanese });
    add("CP949", { QLocale::Korean });
    add("CP1250",
        { QLocale::Albanian, QLocale::Bosnian, QLocale::Croatian, QLocale::Czech,
          QLocale::Hungarian, QLocale::Polish, QLocale::Romanian, QLocale::Slovak,
          QLocale::Slovenian, QLocale::Turkmen });
    add("CP1251",
        { QLocale::Bashkir, QLocale::Bulgarian, QLocale::Belarusian, QLocale::Kazakh,
          QLocale::Kyrgyz, QLocale::Macedonian, QLocale::Mongolian, QLocale::Russian,
          QLocale::Tajik, QLocale::Tatar, QLocale::Ukrainian });
    add("CP1252",
        { QLocale::Afrikaans,
          QLocale::Basque,
          QLocale::Breton,
          QLocale::Corsican,
          QLocale::Danish,
          QLocale::Dutch,
          QLocale::English,
          QLocale::Faroese,
          QLocale::Finnish,
          QLocale::French,
          QLocale::WesternFrisian,
          QLocale::Gaelic,
          QLocale::Galician,
          QLocale::German,
          QLocale::Kalaallisut,
          QLocale::Hausa,
          QLocale::Icelandic,
          QLocale::Indonesian,
          QLocale::Inuktitut,
          QLocale::Irish,
          QLocale::Italian,
          QLocale::Kinyarwanda,
          QLocale::Malay,
          QLocale::NorwegianBokmal,
          QLocale::Occitan,
          QLocale::Portuguese,
          QLocale::Quechua,
          QLocale::Romansh,
          QLocale::SouthernSotho,
          QLocale::Tswana,
          QLocale::Spanish,
          QLocale::Swahili,
          QLocale::Swedish,
          QLocale::Filipino,
          QLocale::Welsh,
          QLocale::Wolof,
          QLocale::Xhosa,
          QLocale::Yoruba,
          QLocale::Zulu,
          QLocale::NorwegianNynorsk,
          QLocale::Igbo,
          QLocale::SwissGerman,
          QLocale::LowGerman,
          QLocale::NorthernSami,
          QLocale::CentralAtlasTamazight });
    add("CP1253", { QLocale::Greek });
    add("CP1254", { QLocale::Azerbaijani, QLocale::Turkish, QLocale::Uzbek });
    add("CP1255", { QLocale::Hebrew, QLocale::Yiddish });
    add("CP1256", { QLocale::Arabic, QLocale::Persian, QLocale::Urdu });
    add("CP1257", { QLocale::Estonian, QLocale::Latvian, QLocale::Lithuanian });
    add("CP1258", { QLocale::Vietnamese });
    return map;
}

// Names whose codec Qt knows under another name.
QByteArray codecNameFor(const QByteArray &codepage)
{
    // Only these four names are translated; any other name, "KOI8-R" or "CP1251", is looked up
    // unchanged.
    if (codepage == "CP932")
        return "Shift-JIS";
    if (codepage == "CP950")
        return "Big5";
    if (codepage == "CP10000")
        return "Apple Roman";
    if (codepage == "CP65001")
        return "UTF-8";
    return codepage;
}

// The positive number right after prefix, or 0 when the name lacks the prefix, has nothing after
// it, or has no positive number there: "windows-1251" with "windows-" gives 1251, "cp" alone with
// "cp" gives 0, and "ibm-866" with "ibm" gives 0, as "-866" reads as negative.
int digitsAfter(const QByteArray &name, const char *prefix)
{
    const QByteArray p(prefix);
    if (!name.startsWith(p) || name.size() == p.size())
        return 0;
    bool ok = false;
    const int number = name.mid(p.size()).toInt(&ok);
    return ok && number > 0 ? number : 0;
}

} // namespace

namespace RTF {

// name is set before any check, so the caller has "CP" and the number even when null is returned,
// including "CP0" for 0.
QTextCodec *codecForCodePage(int codePage, QByteArray *name)
{
    if (name)
        *name = "CP" + QByteArray::number(codePage);
    // Zero and negative numbers name no code page.
    if (codePage <= 0)
        return nullptr;
    QByteArray codecName;
    switch (codePage) {
    case 708:
        codecName = "ISO-8859-6";
        break;
    case 932:
        codecName = "Shift-JIS";
        break;
    case 950:
        codecName = "Big5";
        break;
    case 1361:
        codecName = "Johab";
        break;
    // The Mac code pages, each by the nearest codec the toolkit has: the
    // double-byte ones are the encodings of the same name on Windows, the
    // Arabic and Hebrew ones have their letters where ISO 8859 has them.
    case 10000:
        codecName = "Apple Roman";
        break;
    case 10001:
        codecName = "Shift-JIS";
        break;
    case 10002:
        codecName = "Big5";
        break;
    case 10003:
        codecName = "EUC-KR";
        break;
    case 10004:
        codecName = "ISO-8859-6";
        break;
    case 10005:
        codecName = "ISO-8859-8";
        break;
    case 10006:
        codecName = "x-mac-greek";
        break;
    case 10007:
        codecName = "x-mac-cyrillic";
        break;
    case 10008:
        codecName = "GB2312";
        break;
    case 10017:
        codecName = "x-mac-ukraine";
        break;
    case 10021:
        codecName = "TIS-620";
        break;
    case 10029:
        codecName = "x-mac-centraleurroman";
        break;
    case 10079:
        // Returned at once, so it bypasses the ASCII test at the end.
        return macIcelandic();
    case 10081:
        codecName = "x-mac-turkish";
        break;
    case 28591:
        codecName = "ISO-8859-1";
        break;
    // ISCII, the Indian scripts' own 8-bit code pages.
    case 57002:
        codecName = "iscii-dev";
        break;
    case 57003:
    case 57006:
        codecName = "iscii-bng";
        break;
    case 57004:
        codecName = "iscii-tml";
        break;
    case 57005:
        codecName = "iscii-tlg";
        break;
    case 57007:
        codecName = "iscii-ori";
        break;
    case 57008:
        codecName = "iscii-knd";
        break;
    case 57009:
        codecName = "iscii-mlm";
        break;
    case 57010:
        codecName = "iscii-gjr";
        break;
    case 57011:
        codecName = "iscii-pnj";
        break;
    case 65001:
        codecName = "UTF-8";
        break;
    // For example 1252 gives "CP1252".
    default:
        codecName = "CP" + QByteArray::number(codePage);
        break;
    }
    // Only the default case builds a name beginning with "CP", so only those names get the second
    // lookup under "windows-" and the number: 20866 is tried as "CP20866" and then as
    // "windows-20866".
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    // Some code pages are known only by their Windows name (20866 KOI8-R,
    // 28595 ISO 8859-5, 54936 GB18030).
    if (!codec && codecName.startsWith("CP"))
        codec = QTextCodec::codecForName("windows-" + QByteArray::number(codePage));
    // A codec found for the number is still refused when it is not ASCII-based.
    if (codec && !isAsciiBased(codec))
        return nullptr;
    return codec;
}

// namesCodePage is set whenever it is given. A null result means either that the charset names no
// code page or that the toolkit has no codec under the name.
QTextCodec *codecForCharset(int charset, bool *namesCodePage)
{
    const char *name = codecNameOfCharset(charset);
    if (namesCodePage)
        *namesCodePage = name != nullptr;
    return name ? QTextCodec::codecForName(name) : nullptr;
}

// Goes through codecNameFor(), so "CP932" finds the Shift-JIS codec and "CP65001" the UTF-8 one.
QTextCodec *codecForName(const QByteArray &name)
{
    return QTextCodec::codecForName(codecNameFor(name));
}

// Candidates are the codec's name and aliases. Each is lowercased and turned into a number,
// through the fixed names or else the largest of the numbers after "windows-", "cp" or "ibm", so
// "ibm878" gives 878. A number is kept only if codecForCodePage() gives back this codec.
int codePageOf(const QTextCodec *codec)
{
    // The Windows numbers come first: an office suite knows KOI8-R as 20866,
    // not by its IBM number 878.
    QList<QByteArray> names;
    QList<QByteArray> others;
    const QList<QByteArray> aliases = QList<QByteArray> { codec->name() } + codec->aliases();
    // The test lowercases only for comparing; the names are stored as they were, and each group
    // keeps its order.
    for (const QByteArray &alias : aliases)
        (alias.toLower().startsWith("windows-") ? names : others).append(alias);
    // Names beginning with "windows-" are tried first, all others after them.
    names += others;
    for (const QByteArray &original : std::as_const(names)) {
        const QByteArray name = original.toLower();
        int number = 0;
        if (name == "utf-8")
            number = 65001;
        else if (name == "shift_jis")
            number = 932;
        else if (name == "macintosh")
            number = 10000;
        else if (name == "tis-620")
            number = 874;
        else if (name == "gbk")
            number = 936;
        else if (name == "big5")
            number = 950;
        else if (name == "iso-8859-1")
            number = 28591;
        else
            number = qMax(digitsAfter(name, "windows-"),
                          qMax(digitsAfter(name, "cp"), digitsAfter(name, "ibm")));
        // A name that yields no number is passed over.
        if (number == 0)
            continue;
        const QTextCodec *back = codecForCodePage(number);
        // Comparing names as well accepts a different codec object of the same name.
        if (back && (back == codec || back->name() == codec->name()))
            return number;
    }
    // 0 when no candidate's number maps back to this codec.
    return 0;
}

// The Windows code pages' entries of the charset table read backwards; 437 and 850 both give 255,
// and every code page not listed, 1252 among them, gives 0.
int charsetOfCodePage(int codePage)
{
    switch (codePage) {
    case 874:
        return 222;
    case 932:
        return 128;
    case 936:
        return 134;
    case 949:
        return 129;
    case 950:
        return 136;
    case 1250:
        return 238;
    case 1251:
        return 204;
    case 1253:
        return 161;
    case 1254:
        return 162;
    case 1255:
        return 177;
    case 1256:
        return 178;
    case 1257:
        return 186;
    case 1258:
        return 163;
    case 1361:
        return 130;
    case 10000:
        return 77;
    case 437:
    case 850:
        return 255;
    default:
        return 0;
    }
}

// The name is trimmed and its ending compared without case, the first suffix in table order
// winning: " Arial cyr " gives 204. Each suffix begins with a space, so "ArialCE" keeps fallback.
int charsetOfFontName(const QString &name, int fallback)
{
    static const struct
    {
        const char *suffix;
        int charset;
    } suffixes[] = { { " CE", 238 },       { " Cyr", 204 },          { " Greek", 161 },
                     { " Baltic", 186 },   { " Tur", 162 },          { " (Hebrew)", 177 },
                     { " (Arabic)", 178 }, { " (Vietnamese)", 163 }, { " (Thai)", 222 } };
    const QString trimmed = name.trimmed();
    for (const auto &s : suffixes) {
        if (trimmed.endsWith(QLatin1String(s.suffix), Qt::CaseInsensitive))
            return s.charset;
    }
    return fallback;
}

QByteArray localeCodePage()
{
    static const QHash<QLocale::Language, QByteArray> codepages = mapCodePages();
    // A default QLocale, so the application's default locale decides.
    const QLocale locale;
    const auto it = codepages.constFind(locale.language());
    if (it != codepages.constEnd())
        return it.value();
    // Chinese goes by territory: Macao, Hong Kong and Taiwan give CP950, every other territory
    // CP936.
    if (locale.language() == QLocale::Chinese) {
        const QLocale::Territory t = locale.territory();
        if (t == QLocale::Macao || t == QLocale::HongKong || t == QLocale::Taiwan)
            return "CP950";
        return "CP936";
    }

    // Past the table, the C library's current LC_CTYPE name is used. When it is empty or "C",
    // LC_ALL, LC_CTYPE and LANG are read in that order until one is neither; the value of LANG is
    // kept whatever it is.
    const char *ctype = setlocale(LC_CTYPE, nullptr);
    QByteArray name = ctype ? QByteArray(ctype) : QByteArray();
    for (const char *variable : { "LC_ALL", "LC_CTYPE", "LANG" }) {
        if (!name.isEmpty() && name != "C")
            break;
        name = qgetenv(variable);
    }

    QByteArray codePage;
    // Serbian gives CP1250 when the locale name marks the Latin script and CP1251 otherwise; an
    // ISO 8859 part found below replaces either.
    if (locale.language() == QLocale::Serbian) {
        if (name.contains("@latin") || name.contains("Latn"))
            codePage = "CP1250";
        else
            codePage = "CP1251";
    }
    static const struct
    {
        const char *part;
        const char *codePage;
    } isoParts[] = { { "8859-2", "CP1250" }, { "8859-3", "CP1254" }, { "8859-4", "CP1257" },
                     { "8859-5", "CP1251" }, { "8859-6", "CP1256" }, { "8859-7", "CP1253" },
                     { "8859-8", "CP1255" }, { "8859-9", "CP1254" }, { "8859-11", "CP874" },
                     { "8859-13", "CP1257" } };
    // The first part found in table order wins: "sr_RS.ISO-8859-5" contains "8859-5" and gives
    // CP1251.
    for (const auto &iso : isoParts) {
        if (name.contains(iso.part)) {
            codePage = iso.codePage;
            break;
        }
    }
    // With nothing found, a name containing "UTF-8" gives CP65001 and every other name CP1252; the
    // test is case-sensitive and needs the hyphen.
    if (codePage.isEmpty())
        codePage = name.contains("UTF-8") ? "CP65001" : "CP1252";
    return codePage;
}

} // namespace RTF
