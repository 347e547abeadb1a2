// The encodings of the Encoding menu: what each position writes, and what a
// text or HTML file is read as.
#include "textencoding.h"

#include <QtTest/QtTest>

namespace {
QByteArray hex(const char *spaced)
{
    // Spaces are removed before decoding, so "EF BB BF" gives three bytes.
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}
} // namespace

class TestTextEncoding : public QObject
{
    Q_OBJECT

private slots:
    void positions_data();
    void positions();
    void encode_data();
    void encode();
    void decodeText_data();
    void decodeText();
    void readBackKeepsTheBytes();
    void decodeHtml_data();
    void decodeHtml();
};

void TestTextEncoding::positions_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("charset");
    // The stored numbers are the menu's order; anything else is UTF-8.
    QTest::newRow("-3") << -3 << 1 << QByteArray("UTF-8") << QByteArray("UTF-8");
    // Position 0 is the only one whose codec name and charset name differ. The encode rows show
    // that it writes Windows-1252 bytes.
    QTest::newRow("0") << 0 << 0 << QByteArray("ISO 8859-1") << QByteArray("windows-1252");
    QTest::newRow("1") << 1 << 1 << QByteArray("UTF-8") << QByteArray("UTF-8");
    QTest::newRow("2") << 2 << 2 << QByteArray("UTF-16") << QByteArray("UTF-16");
    QTest::newRow("3") << 3 << 3 << QByteArray("UTF-16BE") << QByteArray("UTF-16BE");
    QTest::newRow("4") << 4 << 4 << QByteArray("UTF-32") << QByteArray("UTF-32");
    QTest::newRow("5") << 5 << 5 << QByteArray("UTF-32BE") << QByteArray("UTF-32BE");
    // Numbers outside 0 to 5, such as -3, 6 and 9, fall back to position 1, which is UTF-8.
    QTest::newRow("6") << 6 << 1 << QByteArray("UTF-8") << QByteArray("UTF-8");
    QTest::newRow("9") << 9 << 1 << QByteArray("UTF-8") << QByteArray("UTF-8");
}

void TestTextEncoding::positions()
{
    QFETCH(int, number);
    QFETCH(int, position);
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, charset);
    const TextEncoding::Position p = TextEncoding::position(number);
    QCOMPARE(int(p), position);
    QCOMPARE(TextEncoding::codecName(p), codec);
    QCOMPARE(TextEncoding::charsetName(p), charset);
}

void TestTextEncoding::encode_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<QByteArray>("bytes");
    // Positions 2 and 4 write in the machine's byte order, so the expected bytes depend on it.
    const bool little = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    QTest::newRow("8-bit, no mark") << 0 << QStringLiteral("café") << true << hex("63 61 66 E9");
    // The quotes, € and the other letters all lie in 0x80 to 0x9F, where Latin-1 has only control
    // codes. Writing them proves the 8-bit position is Windows-1252.
    QTest::newRow("8-bit is Windows-1252")
        << 0 << QStringLiteral("“€ Š Œ Ž ƒ”") << true << hex("93 80 20 8A 20 8C 20 8E 20 83 94");
    QTest::newRow("8-bit refuses Kannada") << 0 << QStringLiteral("ಕ") << false << QByteArray();
    // UTF-8 always writes the mark EF BB BF, followed here by U+0C95 as E0 B2 95.
    QTest::newRow("UTF-8 with its mark")
        << 1 << QStringLiteral("ಕ") << true << hex("EF BB BF E0 B2 95");
    // An unpaired surrogate cannot be written, so encode reports failure instead of writing a
    // replacement.
    QTest::newRow("UTF-8 refuses a lone low surrogate")
        << 1 << QString(QChar(0xDC00)) + QStringLiteral("x") << false << QByteArray();
    QTest::newRow("UTF-16 in the machine's order")
        << 2 << QStringLiteral("ಕ") << true << (little ? hex("FF FE 95 0C") : hex("FE FF 0C 95"));
    QTest::newRow("UTF-16BE") << 3 << QStringLiteral("ಕ") << true << hex("FE FF 0C 95");
    QTest::newRow("UTF-32 in the machine's order")
        << 4 << QStringLiteral("ಕ") << true
        << (little ? hex("FF FE 00 00 95 0C 00 00") : hex("00 00 FE FF 00 00 0C 95"));
    QTest::newRow("UTF-32BE, outside the BMP")
        << 5 << QString::fromUcs4(U"\U0001F600") << true << hex("00 00 FE FF 00 01 F6 00");
    QTest::newRow("UTF-8, empty text is the mark alone")
        << 1 << QString() << true << hex("EF BB BF");
}

void TestTextEncoding::encode()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(bool, encoded);
    QFETCH(QByteArray, bytes);
    QByteArray written;
    QCOMPARE(TextEncoding::encode(text, TextEncoding::position(position), &written), encoded);
    // Both sides are compared as spaced hex, so a failing row prints readable bytes. A row that is
    // refused has no bytes to check.
    if (encoded)
        QCOMPARE(written.toHex(' '), bytes.toHex(' '));
}

void TestTextEncoding::decodeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("latin1");
    QTest::newRow("UTF-8 mark") << hex("EF BB BF E0 B2 95") << QStringLiteral("ಕ") << 1 << false;
    // Line ends stay as they are: the opener keeps them to write back.
    QTest::newRow("UTF-8 without a mark")
        << hex("E0 B2 95 0D 0A 61") << QStringLiteral("ಕ\r\na") << 1 << false;
    // A lone 0x93 is not valid UTF-8, so the whole file falls back to Windows-1252 with latin1
    // set. 0x8D has no Windows-1252 character and comes through as U+008D.
    QTest::newRow("not UTF-8: Windows-1252")
        << hex("93 63 61 66 E9 94 20 80 8D") << QStringLiteral("“café” €\u008D") << 0 << true;
    QTest::newRow("UTF-16LE mark")
        << hex("FF FE 95 0C 0D 00 0A 00") << QStringLiteral("ಕ\r\n") << 2 << false;
    // Its carriage return byte is half of a Malayalam letter.
    QTest::newRow("UTF-16BE mark, 0D inside a letter")
        << hex("FE FF 0D 0D") << QStringLiteral("\u0D0D") << 3 << false;
    // FF FE 00 00 also starts like the UTF-16LE mark, so the four-byte mark has to be tested
    // first.
    QTest::newRow("UTF-32LE mark, not taken for UTF-16")
        << hex("FF FE 00 00 95 0C 00 00") << QStringLiteral("ಕ") << 4 << false;
    QTest::newRow("UTF-32BE mark")
        << hex("00 00 FE FF 00 00 0C 95") << QStringLiteral("ಕ") << 5 << false;
    // Only the first mark is stripped; a second one stays in the text as U+FEFF.
    QTest::newRow("a second mark is text")
        << hex("EF BB BF EF BB BF 61") << QStringLiteral("\uFEFFa") << 1 << false;
    // Empty input reads as UTF-8 with no mark.
    QTest::newRow("empty") << QByteArray() << QString() << 1 << false;
}

void TestTextEncoding::decodeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(bool, latin1);
    const TextEncoding::Decoded decoded = TextEncoding::decodeText(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(int(decoded.position), position);
    QCOMPARE(decoded.latin1, latin1);
    // The byteOrderMark flag has to agree with what markOf finds at the start of the same bytes.
    QCOMPARE(decoded.byteOrderMark, TextEncoding::markOf(bytes).size > 0);
}

// A file read and written back in the position it was read in keeps its
// bytes, in every encoding with a mark and in the 8-bit one.
void TestTextEncoding::readBackKeepsTheBytes()
{
    // The text mixes a ZWJ, U+0D0D (whose UTF-16BE bytes contain 0D), a line feed and an inner
    // U+FEFF, each of which could be lost or changed on a read or a write.
    const QString text = QStringLiteral("ಕನ್ನಡ \u0D0D\u200D x\n\uFEFFend");
    for (int p = 0; p < TextEncoding::PositionCount; ++p) {
        const TextEncoding::Position position = TextEncoding::Position(p);
        const QString written =
            position == TextEncoding::Latin1 ? QStringLiteral("caf\u00E9 \u20AC\u0081\n") : text;
        QByteArray bytes;
        QVERIFY(TextEncoding::encode(written, position, &bytes));
        const TextEncoding::Decoded decoded = TextEncoding::decodeText(bytes);
        QCOMPARE(decoded.text, written);
        QCOMPARE(decoded.position, position);
        QByteArray again;
        // Encoding again with the detected position must reproduce the file byte for byte.
        QVERIFY(TextEncoding::encode(decoded.text, decoded.position, &again));
        QCOMPARE(again, bytes);
    }
}

void TestTextEncoding::decodeHtml_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("charset");
    const QByteArray page = "<html><head>%1</head><body>%2</body></html>";
    // Puts the head and the body into the page skeleton, so each row differs from the others only
    // where it needs to.
    const auto html = [&](const char *head, const QByteArray &body) {
        return QByteArray(page).replace("%1", head).replace("%2", body);
    };
    QTest::newRow("UTF-8 without a declaration")
        << html("", "\xE0\xB2\x95") << QString::fromUtf8(html("", "\xE0\xB2\x95"))
        << QByteArray("UTF-8");
    // The bytes E9 and 93 are not valid UTF-8, so the undeclared page is read as Windows-1252. The
    // expected text is written from a UTF-8 literal.
    QTest::newRow("not UTF-8, undeclared: Windows-1252")
        << html("", "caf\xE9 \x93") << QString::fromUtf8(html("", "café “"))
        << QByteArray("windows-1252");
    // The declared charset turns 0x80 into €, which is inserted into the expected text after a
    // Latin-1 read of the markup.
    QTest::newRow("declared windows-1252")
        << html("<meta charset=\"windows-1252\">", "\x80")
        << QString::fromLatin1(html("<meta charset=\"windows-1252\">", ""))
               .replace(QStringLiteral("<body>"), QStringLiteral("<body>\u20AC"))
        << QByteArray("windows-1252");
    const QString kannada = QString::fromLatin1(page).arg(QString(), QStringLiteral("ಕ"));
    QByteArray utf16("\xFF\xFE", 2);
    // Builds the UTF-16LE file by hand: the mark FF FE, then the low byte and the high byte of
    // each code unit.
    for (const QChar c : kannada) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    QTest::newRow("UTF-16LE mark") << utf16 << kannada << QByteArray("UTF-16LE");
    // The declaration as a browser finds it.
    const QByteArray koi8 = html("<meta http-equiv=\"Content-Type\" "
                                 "content=\"text/html; charset=koi8-r\">",
                                 "\xF0\xD2\xC9");
    // The charset inside content counts only together with http-equiv Content-Type. The next row
    // shows the same meta without it declaring nothing.
    QTest::newRow("content type, KOI8-R")
        << koi8
        << QString::fromLatin1(koi8).replace(QStringLiteral("\u00F0\u00D2\u00C9"),
                                             QStringLiteral("При"))
        << QByteArray("KOI8-R");
    QTest::newRow("content without http-equiv declares nothing")
        << html("<meta content=\"text/html; charset=koi8-r\">", "")
        << QString::fromLatin1(html("<meta content=\"text/html; charset=koi8-r\">", ""))
        << QByteArray("UTF-8");
    // Text inside a comment and inside an attribute value is not markup, so a <meta in either
    // place is ignored.
    QTest::newRow("a <meta inside a comment is none")
        << html("<!-- <meta charset=koi8-r> -->", "")
        << QString::fromLatin1(html("<!-- <meta charset=koi8-r> -->", "")) << QByteArray("UTF-8");
    QTest::newRow("nor one inside an attribute")
        << html("<a title='<meta charset=koi8-r>'></a>", "")
        << QString::fromLatin1(html("<a title='<meta charset=koi8-r>'></a>", ""))
        << QByteArray("UTF-8");
    // The unknown label is skipped and the next meta is used. " Latin1 " is trimmed and taken as
    // Windows-1252, which turns 0x85 into U+2026.
    QTest::newRow("an unknown label, then a known one")
        << html("<meta charset=\"klingon\"><meta charset=\" Latin1 \">", "\x85")
        << QString::fromLatin1(html("<meta charset=\"klingon\"><meta charset=\" Latin1 \">", ""))
               .replace(QStringLiteral("<body>"), QStringLiteral("<body>\u2026"))
        << QByteArray("windows-1252");
    // An XML declaration also counts, and its ISO-8859-1 is read as Windows-1252, so 0x96 becomes
    // U+2013.
    QTest::newRow("the XML declaration")
        << QByteArray("<?xml version=\"1.0\" encoding='ISO-8859-1'?><p>\x96</p>")
        << QStringLiteral("<?xml version=\"1.0\" encoding='ISO-8859-1'?><p>\u2013</p>")
        << QByteArray("windows-1252");
    QByteArray late = html("<title>x</title>", "\x80");
    // 900 spaces still leave the meta inside the part of the page that is scanned for a
    // declaration.
    late.replace("<title>", QByteArray(900, ' ') + "<meta charset=cp1252><title>");
    QTest::newRow("a declaration after 900 bytes")
        << late
        << QString::fromLatin1(late).replace(QStringLiteral("\u0080"), QStringLiteral("\u20AC"))
        << QByteArray("windows-1252");
    QByteArray tooLate = html("", "\xE2\x82\xAC");
    // 1030 spaces push the meta past 1,024 bytes, so it is ignored. The body's E2 82 AC is then
    // read as UTF-8 €.
    tooLate.replace("<body>", QByteArray(1030, ' ') + "<meta charset=cp1252><body>");
    QTest::newRow("none after 1,024 bytes")
        << tooLate << QString::fromUtf8(tooLate) << QByteArray("UTF-8");
}

void TestTextEncoding::decodeHtml()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QByteArray, charset);
    const TextEncoding::DecodedPage page = TextEncoding::decodeHtml(bytes);
    QCOMPARE(page.text, text);
    QCOMPARE(page.charset, charset);
    // No row contains bytes that need a replacement character, so none may be flagged as damaged.
    QVERIFY(!page.damaged);
}

QTEST_GUILESS_MAIN(TestTextEncoding)
#include "tst_textencoding.moc"
