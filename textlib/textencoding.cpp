/*
 * Converts between text and bytes in the editor's encodings. A stored Position number maps to a
 * codec name, a charset name and a QStringConverter encoding, and markOf detects a byte-order
 * mark. encode writes text with or without that mark, and Windows-1252 goes through a local table
 * so that every byte value survives a read and write. decodeText reads plain files by their mark,
 * else as strict UTF-8, else as Windows-1252. decodeHtml first tries a mark, then a browser-style
 * prescan of the first 1024 bytes for a <meta> or XML declaration, whose label the labels table
 * resolves. The prescan helpers share one byte cursor passed by pointer, so each helper resumes
 * where the previous one stopped.
 */
#include "textencoding.h"

#include <QTextCodec>

namespace TextEncoding {

// Any number outside 0 to PositionCount-1 falls back to Utf8. For example, position(-1) and
// position(9) both give Utf8, so an out-of-range stored setting still yields a usable encoding.
Position position(int number)
{
    return number >= 0 && number < PositionCount ? Position(number) : Utf8;
}

// Utf8 leaves the switch and takes the shared final return, so every path returns a name. Latin1
// is spelled "ISO 8859-1" here, while charsetName spells it differently.
QByteArray codecName(Position position)
{
    switch (position) {
    case Latin1:
        return QByteArrayLiteral("ISO 8859-1");
    case Utf16:
        return QByteArrayLiteral("UTF-16");
    case Utf16BE:
        return QByteArrayLiteral("UTF-16BE");
    case Utf32:
        return QByteArrayLiteral("UTF-32");
    case Utf32BE:
        return QByteArrayLiteral("UTF-32BE");
    case Utf8:
        break;
    }
    return QByteArrayLiteral("UTF-8");
}

// This differs from codecName only for Latin1. Latin1 gives "windows-1252", which matches what
// fromWindows1252 actually reads, and Utf16BE gives "UTF-16BE" as codecName does.
QByteArray charsetName(Position position)
{
    return position == Latin1 ? QByteArrayLiteral("windows-1252") : codecName(position);
}

// Utf16 and Utf32 map to the converter's unsuffixed encodings, which are in host byte order,
// matching the positions' meaning.
QStringConverter::Encoding encoding(Position position)
{
    switch (position) {
    case Latin1:
        return QStringConverter::Latin1;
    case Utf16:
        return QStringConverter::Utf16;
    case Utf16BE:
        return QStringConverter::Utf16BE;
    case Utf32:
        return QStringConverter::Utf32;
    case Utf32BE:
        return QStringConverter::Utf32BE;
    case Utf8:
        break;
    }
    return QStringConverter::Utf8;
}

// The size is the byte length of the mark itself: 3 for EF BB BF, 2 for either UTF-16 mark and 4
// for either UTF-32 mark. decodeText slices exactly that many bytes off. The default branch keeps
// the switch total for any other encoding value, treating it as no mark.
Mark markOf(const QByteArray &head)
{
    const std::optional<QStringConverter::Encoding> found = QStringConverter::encodingForData(head);
    if (!found)
        return { QStringConverter::Utf8, 0 };
    switch (*found) {
    case QStringConverter::Utf8:
        return { *found, 3 };
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
        return { *found, 2 };
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        return { *found, 4 };
    default:
        return { QStringConverter::Utf8, 0 };
    }
}

namespace {

// Bytes 0x80 to 0x9F of Windows-1252. The five it leaves undefined stand
// for the C1 controls of their own numbers, as in browsers: every byte then
// has a character, and every such character its byte.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Windows-1252 both ways, every byte value to one character and back.
QString fromWindows1252(QByteArrayView bytes)
{
    // One QChar is written per byte, so the text is exactly as long as the input and no slot stays
    // uninitialized. For example, byte 0x80 becomes table entry 0, U+20AC; 0x81 becomes U+0081;
    // and 0xE9, outside the 0x80-0x9F band, becomes U+00E9 unchanged.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const uchar b = uchar(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? windows1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// False when a character has no byte; *bytes then holds what had one.
bool toWindows1252(QStringView text, QByteArray *bytes)
{
    // The output is rebuilt from scratch, and the reserve assumes one byte per character, which is
    // the exact size when every character maps.
    bytes->clear();
    bytes->reserve(text.size());
    bool whole = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Below 0x80 and from 0xA0 to 0xFF, a character's code equals its byte, so it is copied
        // directly.
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            bytes->append(char(u));
            continue;
        }
        // A linear search of the 32-entry table is used for the rest. For example, U+20AC is found
        // at index 0 and written as byte 0x80.
        int found = -1;
        for (int i = 0; i < 32 && found < 0; ++i)
            if (windows1252High[i] == u)
                found = i;
        // A character with no byte, such as U+0100, is dropped from the output and clears the
        // result flag, while the loop goes on converting the rest.
        if (found < 0)
            whole = false;
        else
            bytes->append(char(0x80 + found));
    }
    return whole;
}

} // namespace

bool encode(const QString &text, Position position, QByteArray *bytes)
{
    // The mark is written for every position except Latin1, whose branch ignores the flag anyway.
    return encode(text, position, position != Latin1, bytes);
}

bool encode(const QString &text, Position position, bool byteOrderMark, QByteArray *bytes)
{
    // In the 8-bit case the byteOrderMark argument is not consulted at all.
    if (position == Latin1)
        return toWindows1252(text, bytes);
    // The encoder is built without the write-mark flag, so the U+FEFF prepended here as an
    // ordinary character is the only mark. It comes out in the target's width and byte order, for
    // example FE FF for Utf16BE.
    QStringEncoder encoder(encoding(position));
    *bytes = encoder.encode(byteOrderMark ? QChar(0xFEFF) + text : text);
    // hasError reports characters the encoder could not represent. The bytes are still stored, and
    // the caller decides whether to use them.
    return !encoder.hasError();
}

namespace {

// This maps a detected mark back to a position so the file can be saved the way it was read.
// Utf16LE and Utf32LE become the host-order positions, and anything else, including Utf8, becomes
// Utf8.
Position positionOf(QStringConverter::Encoding encoding)
{
    switch (encoding) {
    case QStringConverter::Utf16LE:
        return Utf16;
    case QStringConverter::Utf16BE:
        return Utf16BE;
    case QStringConverter::Utf32LE:
        return Utf32;
    case QStringConverter::Utf32BE:
        return Utf32BE;
    default:
        return Utf8;
    }
}

// These are the ASCII whitespace bytes the prescan counts. Vertical tab is deliberately not among
// them.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// Only ASCII letters are lowered, so high bytes of other encodings pass through untouched.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The word must already be lower case, since only the scanned bytes are lowered. Running past the
// end of the bytes means no match.
bool startsWithNoCase(QByteArrayView bytes, qsizetype at, const char *word)
{
    for (qsizetype i = 0; word[i]; ++i)
        if (at + i >= bytes.size() || lower(bytes[at + i]) != word[i])
            return false;
    return true;
}

// The labels browsers know, each with the encoding it names. The Unicode
// ones and Windows-1252 are read here; the others through the toolkit's
// codecs, by the name given.
struct Label
{
    // Keys are stored lower case and trimmed, because charsetOfLabel normalizes its input the same
    // way before comparing.
    const char *label;
    // This is the name handed on to the local decoders or to QTextCodec::codecForName.
    const char *charset;
};
// The table is searched linearly by exact key. Note that "ascii", "latin1" and "iso-8859-1" all
// resolve to windows-1252, and "utf-16" resolves to UTF-16LE.
constexpr Label labels[] = {
    { "unicode-1-1-utf-8", "UTF-8" },
    { "unicode11utf8", "UTF-8" },
    { "unicode20utf8", "UTF-8" },
    { "utf-8", "UTF-8" },
    { "utf8", "UTF-8" },
    { "x-unicode20utf8", "UTF-8" },
    { "866", "IBM866" },
    { "cp866", "IBM866" },
    { "csibm866", "IBM866" },
    { "ibm866", "IBM866" },
    { "csisolatin2", "ISO-8859-2" },
    { "iso-8859-2", "ISO-8859-2" },
    { "iso-ir-101", "ISO-8859-2" },
    { "iso8859-2", "ISO-8859-2" },
    { "iso88592", "ISO-8859-2" },
    { "iso_8859-2", "ISO-8859-2" },
    { "iso_8859-2:1987", "ISO-8859-2" },
    { "l2", "ISO-8859-2" },
    { "latin2", "ISO-8859-2" },
    { "csisolatin3", "ISO-8859-3" },
    { "iso-8859-3", "ISO-8859-3" },
    { "iso-ir-109", "ISO-8859-3" },
    { "iso8859-3", "ISO-8859-3" },
    { "iso88593", "ISO-8859-3" },
    { "iso_8859-3", "ISO-8859-3" },
    { "iso_8859-3:1988", "ISO-8859-3" },
    { "l3", "ISO-8859-3" },
    { "latin3", "ISO-8859-3" },
    { "csisolatin4", "ISO-8859-4" },
    { "iso-8859-4", "ISO-8859-4" },
    { "iso-ir-110", "ISO-8859-4" },
    { "iso8859-4", "ISO-8859-4" },
    { "iso88594", "ISO-8859-4" },
    { "iso_8859-4", "ISO-8859-4" },
    { "iso_8859-4:1988", "ISO-8859-4" },
    { "l4", "ISO-8859-4" },
    { "latin4", "ISO-8859-4" },
    { "csisolatincyrillic", "ISO-8859-5" },
    { "cyrillic", "ISO-8859-5" },
    { "iso-8859-5", "ISO-8859-5" },
    { "iso-ir-144", "ISO-8859-5" },
    { "iso8859-5", "ISO-8859-5" },
    { "iso88595", "ISO-8859-5" },
    { "iso_8859-5", "ISO-8859-5" },
    { "iso_8859-5:1988", "ISO-8859-5" },
    { "arabic", "ISO-8859-6" },
    { "asmo-708", "ISO-8859-6" },
    { "csiso88596e", "ISO-8859-6" },
    { "csiso88596i", "ISO-8859-6" },
    { "csisolatinarabic", "ISO-8859-6" },
    { "ecma-114", "ISO-8859-6" },
    { "iso-8859-6", "ISO-8859-6" },
    { "iso-8859-6-e", "ISO-8859-6" },
    { "iso-8859-6-i", "ISO-8859-6" },
    { "iso-ir-127", "ISO-8859-6" },
    { "iso8859-6", "ISO-8859-6" },
    { "iso88596", "ISO-8859-6" },
    { "iso_8859-6", "ISO-8859-6" },
    { "iso_8859-6:1987", "ISO-8859-6" },
    { "csisolatingreek", "ISO-8859-7" },
    { "ecma-118", "ISO-8859-7" },
    { "elot_928", "ISO-8859-7" },
    { "greek", "ISO-8859-7" },
    { "greek8", "ISO-8859-7" },
    { "iso-8859-7", "ISO-8859-7" },
    { "iso-ir-126", "ISO-8859-7" },
    { "iso8859-7", "ISO-8859-7" },
    { "iso88597", "ISO-8859-7" },
    { "iso_8859-7", "ISO-8859-7" },
    { "iso_8859-7:1987", "ISO-8859-7" },
    { "sun_eu_greek", "ISO-8859-7" },
    { "csiso88598e", "ISO-8859-8" },
    { "csisolatinhebrew", "ISO-8859-8" },
    { "hebrew", "ISO-8859-8" },
    { "iso-8859-8", "ISO-8859-8" },
    { "iso-8859-8-e", "ISO-8859-8" },
    { "iso-ir-138", "ISO-8859-8" },
    { "iso8859-8", "ISO-8859-8" },
    { "iso88598", "ISO-8859-8" },
    { "iso_8859-8", "ISO-8859-8" },
    { "iso_8859-8:1988", "ISO-8859-8" },
    { "visual", "ISO-8859-8" },
    { "csiso88598i", "ISO-8859-8" },
    { "iso-8859-8-i", "ISO-8859-8" },
    { "logical", "ISO-8859-8" },
    { "csisolatin6", "ISO-8859-10" },
    { "iso-8859-10", "ISO-8859-10" },
    { "iso-ir-157", "ISO-8859-10" },
    { "iso8859-10", "ISO-8859-10" },
    { "iso885910", "ISO-8859-10" },
    { "l6", "ISO-8859-10" },
    { "latin6", "ISO-8859-10" },
    { "iso-8859-13", "ISO-8859-13" },
    { "iso8859-13", "ISO-8859-13" },
    { "iso885913", "ISO-8859-13" },
    { "iso-8859-14", "ISO-8859-14" },
    { "iso8859-14", "ISO-8859-14" },
    { "iso885914", "ISO-8859-14" },
    { "csisolatin9", "ISO-8859-15" },
    { "iso-8859-15", "ISO-8859-15" },
    { "iso8859-15", "ISO-8859-15" },
    { "iso885915", "ISO-8859-15" },
    { "iso_8859-15", "ISO-8859-15" },
    { "l9", "ISO-8859-15" },
    { "iso-8859-16", "ISO-8859-16" },
    { "cskoi8r", "KOI8-R" },
    { "koi", "KOI8-R" },
    { "koi8", "KOI8-R" },
    { "koi8-r", "KOI8-R" },
    { "koi8_r", "KOI8-R" },
    { "koi8-ru", "KOI8-U" },
    { "koi8-u", "KOI8-U" },
    { "csmacintosh", "macintosh" },
    { "mac", "macintosh" },
    { "macintosh", "macintosh" },
    { "x-mac-roman", "macintosh" },
    { "dos-874", "windows-874" },
    { "iso-8859-11", "windows-874" },
    { "iso8859-11", "windows-874" },
    { "iso885911", "windows-874" },
    { "tis-620", "windows-874" },
    { "windows-874", "windows-874" },
    { "cp1250", "windows-1250" },
    { "windows-1250", "windows-1250" },
    { "x-cp1250", "windows-1250" },
    { "cp1251", "windows-1251" },
    { "windows-1251", "windows-1251" },
    { "x-cp1251", "windows-1251" },
    { "ansi_x3.4-1968", "windows-1252" },
    { "ascii", "windows-1252" },
    { "cp1252", "windows-1252" },
    { "cp819", "windows-1252" },
    { "csisolatin1", "windows-1252" },
    { "ibm819", "windows-1252" },
    { "iso-8859-1", "windows-1252" },
    { "iso-ir-100", "windows-1252" },
    { "iso8859-1", "windows-1252" },
    { "iso88591", "windows-1252" },
    { "iso_8859-1", "windows-1252" },
    { "iso_8859-1:1987", "windows-1252" },
    { "l1", "windows-1252" },
    { "latin1", "windows-1252" },
    { "us-ascii", "windows-1252" },
    { "windows-1252", "windows-1252" },
    { "x-cp1252", "windows-1252" },
    { "cp1253", "windows-1253" },
    { "windows-1253", "windows-1253" },
    { "x-cp1253", "windows-1253" },
    { "cp1254", "windows-1254" },
    { "csisolatin5", "windows-1254" },
    { "iso-8859-9", "windows-1254" },
    { "iso-ir-148", "windows-1254" },
    { "iso8859-9", "windows-1254" },
    { "iso88599", "windows-1254" },
    { "iso_8859-9", "windows-1254" },
    { "iso_8859-9:1989", "windows-1254" },
    { "l5", "windows-1254" },
    { "latin5", "windows-1254" },
    { "windows-1254", "windows-1254" },
    { "x-cp1254", "windows-1254" },
    { "cp1255", "windows-1255" },
    { "windows-1255", "windows-1255" },
    { "x-cp1255", "windows-1255" },
    { "cp1256", "windows-1256" },
    { "windows-1256", "windows-1256" },
    { "x-cp1256", "windows-1256" },
    { "cp1257", "windows-1257" },
    { "windows-1257", "windows-1257" },
    { "x-cp1257", "windows-1257" },
    { "cp1258", "windows-1258" },
    { "windows-1258", "windows-1258" },
    { "x-cp1258", "windows-1258" },
    { "x-mac-cyrillic", "x-mac-cyrillic" },
    { "x-mac-ukrainian", "x-mac-cyrillic" },
    { "chinese", "GBK" },
    { "csgb2312", "GBK" },
    { "csiso58gb231280", "GBK" },
    { "gb2312", "GBK" },
    { "gb_2312", "GBK" },
    { "gb_2312-80", "GBK" },
    { "gbk", "GBK" },
    { "iso-ir-58", "GBK" },
    { "x-gbk", "GBK" },
    { "gb18030", "GB18030" },
    { "big5", "Big5-HKSCS" },
    { "big5-hkscs", "Big5-HKSCS" },
    { "cn-big5", "Big5-HKSCS" },
    { "csbig5", "Big5-HKSCS" },
    { "x-x-big5", "Big5-HKSCS" },
    { "cseucpkdfmtjapanese", "EUC-JP" },
    { "euc-jp", "EUC-JP" },
    { "x-euc-jp", "EUC-JP" },
    { "csiso2022jp", "ISO-2022-JP" },
    { "iso-2022-jp", "ISO-2022-JP" },
    { "csshiftjis", "Shift_JIS" },
    { "ms932", "Shift_JIS" },
    { "ms_kanji", "Shift_JIS" },
    { "shift-jis", "Shift_JIS" },
    { "shift_jis", "Shift_JIS" },
    { "sjis", "Shift_JIS" },
    { "windows-31j", "Shift_JIS" },
    { "x-sjis", "Shift_JIS" },
    { "cseuckr", "EUC-KR" },
    { "csksc56011987", "EUC-KR" },
    { "euc-kr", "EUC-KR" },
    { "iso-ir-149", "EUC-KR" },
    { "korean", "EUC-KR" },
    { "ks_c_5601-1987", "EUC-KR" },
    { "ks_c_5601-1989", "EUC-KR" },
    { "ksc5601", "EUC-KR" },
    { "ksc_5601", "EUC-KR" },
    { "windows-949", "EUC-KR" },
    { "csunicode", "UTF-16LE" },
    { "iso-10646-ucs-2", "UTF-16LE" },
    { "ucs-2", "UTF-16LE" },
    { "unicode", "UTF-16LE" },
    { "unicodefeff", "UTF-16LE" },
    { "utf-16", "UTF-16LE" },
    { "utf-16le", "UTF-16LE" },
    { "unicodefffe", "UTF-16BE" },
    { "utf-16be", "UTF-16BE" },
    { "x-user-defined", "x-user-defined" },
};

// A declared charset as the prescan takes it: a page whose bytes are being
// read as ASCII cannot be UTF-16, and the user-defined one is Windows-1252.
QByteArray prescanCharset(QByteArrayView label)
{
    // For example, "utf-16be" resolves to "UTF-16BE" and is returned as "UTF-8", "x-user-defined"
    // becomes "windows-1252", and an unknown label stays empty.
    const QByteArray charset = charsetOfLabel(label);
    if (charset.startsWith("UTF-16"))
        return QByteArrayLiteral("UTF-8");
    if (charset == "x-user-defined")
        return QByteArrayLiteral("windows-1252");
    return charset;
}

// The charset a <meta> content type names after "charset=", or empty.
QByteArray charsetInContent(QByteArrayView content)
{
    // A trace: for "text/html; charset = 'koi8-r'", "charset" is found at 11, the spaces are
    // skipped, then the '=', then more spaces. The quote ' opens the value, giving "koi8-r". An
    // unquoted value stops at whitespace or ';', so "charset=utf-8; x" gives "utf-8". An unclosed
    // quote gives empty. The search always resumes 7 bytes further on, so the loop ends.
    qsizetype at = 0;
    for (;;) {
        qsizetype found = -1;
        for (qsizetype i = at; i + 7 <= content.size() && found < 0; ++i)
            if (startsWithNoCase(content, i, "charset"))
                found = i;
        if (found < 0)
            return QByteArray();
        at = found + 7;
        while (at < content.size() && isSpace(content[at]))
            ++at;
        if (at >= content.size())
            return QByteArray();
        if (content[at] != '=')
            continue; // another "charset" may follow
        ++at;
        while (at < content.size() && isSpace(content[at]))
            ++at;
        if (at >= content.size())
            return QByteArray();
        const char quote = content[at];
        if (quote == '"' || quote == '\'') {
            const qsizetype end = content.sliced(at + 1).indexOf(quote);
            if (end < 0)
                return QByteArray();
            return content.sliced(at + 1, end).toByteArray();
        }
        qsizetype end = at;
        while (end < content.size() && !isSpace(content[end]) && content[end] != ';')
            ++end;
        return content.sliced(at, end - at).toByteArray();
    }
}

// One attribute of a tag as the prescan reads it, lower-cased name; false
// at the end of the tag (or of the bytes).
bool nextAttribute(QByteArrayView bytes, qsizetype *at, QByteArray *name, QByteArray *value)
{
    // Leading whitespace and slashes are skipped first. The cursor is written back on every path,
    // so repeated calls walk a tag's attributes in order.
    qsizetype i = *at;
    const qsizetype n = bytes.size();
    name->clear();
    value->clear();
    while (i < n && (isSpace(bytes[i]) || bytes[i] == '/'))
        ++i;
    if (i >= n || bytes[i] == '>') {
        *at = i;
        return false;
    }
    for (; i < n; ++i) {
        const char c = bytes[i];
        // '=' ends the name only once the name is non-empty. A leading '=' therefore becomes part
        // of the name, as the prescan rules require.
        if (c == '=' && !name->isEmpty())
            break;
        // After whitespace, the name can still be followed by '='. If it is not, the attribute has
        // an empty value and the cursor rests on the next byte.
        if (isSpace(c)) {
            while (i < n && isSpace(bytes[i]))
                ++i;
            break;
        }
        // '/' or '>' ends the name without a value. The cursor stays on that byte so the next call
        // can see the end of the tag.
        if (c == '/' || c == '>') {
            *at = i;
            return true;
        }
        name->append(lower(c));
    }
    if (i >= n || bytes[i] != '=') {
        *at = i;
        return i < n;
    }
    ++i;
    while (i < n && isSpace(bytes[i]))
        ++i;
    if (i >= n) {
        *at = i;
        return false;
    }
    // Values are lowered as well, so "Content-Type" compares equal to "content-type". A quoted
    // value runs to the matching quote, and the cursor moves past it.
    const char quote = bytes[i];
    if (quote == '"' || quote == '\'') {
        for (++i; i < n && bytes[i] != quote; ++i)
            value->append(lower(bytes[i]));
        *at = i + 1;
        return i < n;
    }
    // '=' directly followed by '>' gives an empty value, and the cursor is left on '>'.
    if (quote == '>') {
        *at = i;
        return true;
    }
    for (; i < n && !isSpace(bytes[i]) && bytes[i] != '>'; ++i)
        value->append(lower(bytes[i]));
    *at = i;
    return i < n;
}

// The encoding a <meta> element declares, its attributes read from *at.
QByteArray metaCharset(QByteArrayView bytes, qsizetype *at)
{
    QList<QByteArray> seen;
    bool gotPragma = false;
    int needPragma = -1; // unknown, false, true
    QByteArray charset;
    QByteArray name;
    QByteArray value;
    while (nextAttribute(bytes, at, &name, &value)) {
        if (seen.contains(name))
            continue;
        seen.append(name);
        if (name == "http-equiv") {
            if (value == "content-type")
                gotPragma = true;
        } else if (name == "content") {
            if (charset.isEmpty()) {
                const QByteArray found = charsetInContent(value);
                if (!found.isEmpty()) {
                    charset = prescanCharset(found);
                    needPragma = 1;
                }
            }
        } else if (name == "charset") {
            charset = prescanCharset(value);
            needPragma = 0;
        }
    }
    // needPragma < 0 means neither charset source was found. A label that resolves to nothing
    // still returns empty through charset.
    if (needPragma < 0 || (needPragma == 1 && !gotPragma))
        return QByteArray();
    return charset;
}

// The encoding the XML declaration names, or empty.
QByteArray xmlCharset(QByteArrayView bytes)
{
    // The declaration must start at the very first byte and is matched case-sensitively. For
    // example, <?xml version="1.0" encoding="ISO-8859-2"?> gives "ISO-8859-2".
    if (!bytes.startsWith("<?xml"))
        return QByteArray();
    const qsizetype end = bytes.indexOf('>');
    if (end < 0)
        return QByteArray();
    const QByteArrayView declaration = bytes.first(end);
    const qsizetype found = declaration.indexOf("encoding");
    if (found < 0)
        return QByteArray();
    qsizetype i = found + 8;
    // Any byte up to 0x20 counts as whitespace here. The indices coincide in bytes and declaration
    // because both start at 0.
    while (i < end && uchar(bytes[i]) <= 0x20)
        ++i;
    if (i >= end || bytes[i] != '=')
        return QByteArray();
    ++i;
    while (i < end && uchar(bytes[i]) <= 0x20)
        ++i;
    if (i >= end || (bytes[i] != '"' && bytes[i] != '\''))
        return QByteArray();
    const char quote = bytes[i];
    const qsizetype close = declaration.sliced(i + 1).indexOf(quote);
    // An empty quoted value (close == 0) is rejected along with a missing closing quote.
    if (close <= 0)
        return QByteArray();
    return prescanCharset(declaration.sliced(i + 1, close));
}

} // namespace

// ASCII whitespace is trimmed from both ends, then the label is lowered. For example, " Latin1 "
// becomes "latin1" and resolves to "windows-1252", while an unknown label returns empty.
QByteArray charsetOfLabel(QByteArrayView label)
{
    qsizetype from = 0;
    qsizetype to = label.size();
    while (from < to && isSpace(label[from]))
        ++from;
    while (to > from && isSpace(label[to - 1]))
        --to;
    QByteArray key;
    for (qsizetype i = from; i < to; ++i)
        key.append(lower(label[i]));
    for (const Label &known : labels)
        if (key == known.label)
            return QByteArray(known.charset);
    return QByteArray();
}

QByteArray declaredCharset(const QByteArray &bytes)
{
    // Only the first 1024 bytes are scanned, so a declaration placed later is never seen.
    const QByteArrayView head = QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), 1024));
    const qsizetype n = head.size();
    qsizetype at = 0;
    while (at < n) {
        if (head.sliced(at).startsWith("<!--")) {
            // To the first "-->", whose dashes may be those that opened it.
            const qsizetype end = head.sliced(at + 2).indexOf("-->");
            // An unclosed comment stops the scan, leaving only the XML-declaration check.
            if (end < 0)
                break;
            at += 2 + end + 3;
            continue;
        }
        // "<meta" must be followed by whitespace or '/', so a tag such as "<metadata" is not taken
        // for one. Adding 6 steps over that separator too.
        if (startsWithNoCase(head, at, "<meta") && at + 5 < n &&
            (isSpace(head[at + 5]) || head[at + 5] == '/')) {
            at += 6;
            const QByteArray charset = metaCharset(head, &at);
            if (!charset.isEmpty())
                return charset;
            // A <meta> without a usable charset lets the scan go on from where its attributes
            // ended.
            continue;
        }
        const auto letter = [&](qsizetype i) {
            return i < n &&
                ((head[i] >= 'a' && head[i] <= 'z') || (head[i] >= 'A' && head[i] <= 'Z'));
        };
        if (head[at] == '<' &&
            (letter(at + 1) || (at + 1 < n && head[at + 1] == '/' && letter(at + 2)))) {
            // Another tag: its attributes are skipped whole, so that a
            // "<meta" inside an attribute value is not taken for one.
            while (at < n && !isSpace(head[at]) && head[at] != '>')
                ++at;
            QByteArray name;
            QByteArray value;
            while (nextAttribute(head, &at, &name, &value)) { }
            // This steps past the '>' that ended the attribute loop.
            ++at;
            continue;
        }
        // "<!DOCTYPE …>", "</>" and "<?…>" forms that were not caught above are skipped to their
        // next '>'. If there is no '>', scanning stops.
        if (head[at] == '<' && at + 1 < n &&
            (head[at + 1] == '!' || head[at + 1] == '/' || head[at + 1] == '?')) {
            const qsizetype end = head.sliced(at).indexOf('>');
            if (end < 0)
                break;
            at += end + 1;
            continue;
        }
        ++at;
    }
    // The XML declaration is consulted only when no <meta> supplied a charset.
    return xmlCharset(head);
}

Decoded decodeText(const QByteArray &bytes)
{
    Decoded decoded;
    // The recorded position comes from the mark, and byteOrderMark is set, so saving with the mark
    // restores the original leading bytes.
    const Mark mark = markOf(bytes);
    if (mark.size > 0) {
        // What follows the mark is taken as it stands: a second U+FEFF is
        // a character of the text, written back as it was read.
        QStringDecoder decoder(mark.encoding, QStringConverter::Flag::ConvertInitialBom);
        decoded.text = decoder.decode(QByteArrayView(bytes).sliced(mark.size));
        decoded.position = positionOf(mark.encoding);
        decoded.byteOrderMark = true;
    } else {
        // Decoding is stateless, so a sequence cut off at the end of the file counts as an error
        // instead of being held back.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        decoded.text = utf8.decode(bytes);
        // Any invalid UTF-8 re-reads the whole file as Windows-1252, which cannot fail. For
        // example, "caf\xE9" becomes "café" with position Latin1. Empty input is valid UTF-8 and
        // stays Utf8.
        if (utf8.hasError()) {
            decoded.text = fromWindows1252(bytes);
            decoded.position = Latin1;
            decoded.latin1 = true;
        }
    }
    return decoded;
}

DecodedPage decodeHtml(const QByteArray &bytes)
{
    DecodedPage page;
    const Mark mark = markOf(bytes);
    if (mark.size > 0) {
        // Default flags make the decoder drop the leading mark, so the whole byte array is passed
        // and the text excludes U+FEFF.
        QStringDecoder decoder(mark.encoding);
        page.text = decoder.decode(bytes);
        page.damaged = decoder.hasError();
        page.charset = QStringConverter::nameForEncoding(mark.encoding);
        page.utf8Mark = mark.encoding == QStringConverter::Utf8;
        return page;
    }
    page.charset = declaredCharset(bytes);
    // With nothing declared, UTF-8 is tried first. Invalid input falls through as windows-1252
    // into the next branch.
    if (page.charset.isEmpty()) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        page.text = utf8.decode(bytes);
        page.charset = QByteArrayLiteral("UTF-8");
        if (!utf8.hasError())
            return page;
        page.charset = QByteArrayLiteral("windows-1252");
    }
    // A Windows-1252 page, declared or fallen back to, never counts as damaged, since every byte
    // has a character.
    if (page.charset == "windows-1252") {
        page.text = fromWindows1252(bytes);
        return page;
    }
    // A declared UTF-8 page is not given the Windows-1252 fallback. Its invalid bytes stay as
    // U+FFFD and mark the page damaged.
    if (page.charset == "UTF-8") {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        page.text = utf8.decode(bytes);
        page.damaged = utf8.hasError();
        return page;
    }
    // Other legacy encodings (Shift_JIS, KOI8-R …) through the toolkit's
    // codecs; one it lacks leaves the page to Windows-1252.
    QTextCodec *codec = QTextCodec::codecForName(page.charset);
    if (!codec) {
        page.charset = QByteArrayLiteral("windows-1252");
        page.text = fromWindows1252(bytes);
        return page;
    }
    // The converter state collects the count of invalid input, which decides whether the page is
    // marked damaged.
    QTextCodec::ConverterState state;
    page.text = codec->toUnicode(bytes.constData(), int(bytes.size()), &state);
    page.damaged = state.invalidChars > 0;
    return page;
}

} // namespace TextEncoding
