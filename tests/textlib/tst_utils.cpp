/*
 * Qt Test cases for Utils: its per-language lookup tables, reading, writing and appending word
 * files in several Unicode encodings, spelling checks against a word model, word-character classes
 * and word runs, and adding a word to the user dictionary. Each test builds a ZuvoTest::TempEnv
 * first and then gives Utils bare relative names such as "usr.dct", so those names are expected to
 * resolve inside that temporary folder. Spelling tests fill the model through loadModel, which
 * writes usr.dct and loads it, before probing isMisSpelled.
 */
#include "testenv.h"
#include "utils.h"

#include <QCompleter>
#include <QStringListModel>
#include <QtTest/QtTest>

namespace {

// The UTF-8 byte order mark; appended and written files are compared against it byte for byte.
const QByteArray Bom8("\xEF\xBB\xBF");

// Byte order mark FF FE, then each UTF-16 code unit low byte first: U+0CAE becomes AE 0C, so a
// surrogate pair becomes two such units.
QByteArray utf16le(const QString &s)
{
    QByteArray out("\xFF\xFE");
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// Same as utf16le but with mark FE FF and high byte first: U+0CAE becomes 0C AE.
QByteArray utf16be(const QString &s)
{
    QByteArray out("\xFE\xFF");
    for (QChar c : s) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xFF));
    }
    return out;
}

QByteArray utf32be(const QString &s)
{
    // The length 4 is needed because the literal starts with NUL bytes; without it the array would
    // stop at the first NUL and come out empty.
    QByteArray out("\0\0\xFE\xFF", 4);
    // toUcs4 joins surrogate pairs, so each code point becomes four big-endian bytes: U+0CAE
    // becomes 00 00 0C AE.
    for (char32_t c : s.toUcs4()) {
        out.append(char(c >> 24));
        out.append(char((c >> 16) & 0xFF));
        out.append(char((c >> 8) & 0xFF));
        out.append(char(c & 0xFF));
    }
    return out;
}

// A Utils whose word model holds exactly these words (through "usr.dct").
void loadModel(Utils &u, const ZuvoTest::TempEnv &env, const QStringList &words)
{
    // The mark is written so the file reads as UTF-8, and the words are joined without a final
    // line feed.
    QVERIFY(env.writeFile(QStringLiteral("usr.dct"), Bom8 + words.join(u'\n').toUtf8()));
    u.loadUnicodeWords();
    QVERIFY(u.wordModel());
    // QVERIFY and QCOMPARE here return from this helper only, so the calling test carries on after
    // a failure.
    QCOMPARE(u.wordModel()->stringList(), words);
}

} // namespace

class TestUtils : public QObject
{
    Q_OBJECT
private slots:
    void languageTables_data();
    void languageTables();
    void readWordFile_data();
    void readWordFile();
    void appendWords_data();
    void appendWords();
    void appendFailures_data();
    void appendFailures();
    void writeThenAppend();
    void spellingWithoutModel();
    void spellingWithModel();
    void modelUpdates();
    void modelChangedFromOutside();
    void provisionalModel();
    void wordChars_data();
    void wordChars();
    void wordRuns_data();
    void wordRuns();
    void addToDictionary();
    void addToDictionaryFailure();
};

void TestUtils::languageTables_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("writingSystem");
    // Indices 0 to 9 each have their own row; the English row shares the fallback writing system 1
    // but keeps its own font "arial".
    QTest::newRow("0") << 0 << "Kannada"
                       << "kn"
                       << "tunga" << 16;
    QTest::newRow("1") << 1 << "Telugu"
                       << "te"
                       << "gautami" << 15;
    QTest::newRow("2") << 2 << "Malayalam"
                       << "ml"
                       << "kartika" << 17;
    QTest::newRow("3") << 3 << "Oriya"
                       << "or"
                       << "ARIALUNI" << 13;
    QTest::newRow("4") << 4 << "Hindi"
                       << "hi"
                       << "mangal" << 9;
    QTest::newRow("5") << 5 << "Gujarati"
                       << "gu"
                       << "shruti" << 12;
    QTest::newRow("6") << 6 << "Bengali"
                       << "bn"
                       << "vrinda" << 10;
    QTest::newRow("7") << 7 << "Gurmukhi"
                       << "pa"
                       << "Arial Unicode MS" << 11;
    QTest::newRow("8") << 8 << "Tamil"
                       << "ta"
                       << "latha" << 14;
    QTest::newRow("9") << 9 << "English"
                       << ""
                       << "arial" << 1;
    // Out-of-range indices on both sides all expect empty name and prefix, font "tunga" and
    // writing system 1.
    QTest::newRow("-1") << -1 << ""
                        << ""
                        << "tunga" << 1;
    QTest::newRow("10") << 10 << ""
                        << ""
                        << "tunga" << 1;
    QTest::newRow("42") << 42 << ""
                        << ""
                        << "tunga" << 1;
}

void TestUtils::languageTables()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(QString, prefix);
    QFETCH(QString, font);
    QFETCH(int, writingSystem);
    QCOMPARE(Utils::languageName(language), name);
    QCOMPARE(Utils::languagePrefix(language), prefix);
    QCOMPARE(Utils::languageDefaultFont(language), font);
    QCOMPARE(Utils::fontDatabaseIndexForLang(language), writingSystem);
}

void TestUtils::readWordFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("words");
    // Blanks around a word, an empty line, a repeat, a CRLF line.
    const QString text = QStringLiteral("  ಮನೆ \n\nಮನೆ\r\nಕಾಡು\n");
    const QStringList words { QStringLiteral("ಮನೆ"), QStringLiteral("ಕಾಡು") };
    QTest::newRow("utf-8") << text.toUtf8() << words;
    QTest::newRow("utf-8 with mark") << Bom8 + text.toUtf8() << words;
    QTest::newRow("utf-16le") << utf16le(text) << words;
    QTest::newRow("utf-16be") << utf16be(text) << words;
    QTest::newRow("utf-32be") << utf32be(text) << words;
    // Malayalam letters hold the byte 0x0D in UTF-16: never a line end.
    const QString malayalam = QStringLiteral("കാട്\nവീട്");
    // For example ക is U+0D15, whose UTF-16LE bytes are 15 0D; a reader that split the raw bytes
    // at 0x0D before decoding would cut the word.
    QTest::newRow("utf-16le 0x0D bytes")
        << utf16le(malayalam) << QStringList { QStringLiteral("കാട്"), QStringLiteral("വീട്") };
    // An empty file gives an empty list rather than one empty word.
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void TestUtils::readWordFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, words);
    ZuvoTest::TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("words.txt"), bytes));
    QCOMPARE(Utils::wordsFromUnicodeFile(QStringLiteral("words.txt")), words);
    // A file that does not exist also gives an empty list, not an error.
    QCOMPARE(Utils::wordsFromUnicodeFile(QStringLiteral("missing.txt")), QStringList());
}

void TestUtils::appendWords_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QByteArray>("after");
    const QString mane = QStringLiteral("ಮನೆ");
    const QString kadu = QStringLiteral("ಕಾಡು");
    // Every appended word ends with its own line feed, and a file created by the append starts
    // with the UTF-8 mark.
    QTest::newRow("new file: mark, then words")
        << false << QByteArray() << QStringList { mane, kadu }
        << Bom8 + (mane + u'\n' + kadu + u'\n').toUtf8();
    QTest::newRow("empty file gets the mark")
        << true << QByteArray() << QStringList { mane } << Bom8 + (mane + u'\n').toUtf8();
    // A file holding only the mark must not get a second one.
    QTest::newRow("file of only the mark")
        << true << Bom8 << QStringList { mane } << Bom8 + (mane + u'\n').toUtf8();
    QTest::newRow("utf-8 without mark stays so")
        << true << (kadu + u'\n').toUtf8() << QStringList { mane }
        << (kadu + u'\n' + mane + u'\n').toUtf8();
    // Here a line feed is first put after "ಕಾಡು" so the new word starts a line of its own.
    QTest::newRow("last line without line feed")
        << true << Bom8 + kadu.toUtf8() << QStringList { mane }
        << Bom8 + (kadu + u'\n' + mane + u'\n').toUtf8();
    // The appended word is encoded like the existing text, and no second byte order mark is
    // written in the middle.
    QTest::newRow("utf-16le file keeps its encoding")
        << true << utf16le(kadu + u'\n') << QStringList { mane }
        << utf16le(kadu + u'\n' + mane + u'\n');
    QTest::newRow("utf-32be file without final line feed")
        << true << utf32be(kadu) << QStringList { mane } << utf32be(kadu + u'\n' + mane + u'\n');
}

void TestUtils::appendWords()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QStringList, words);
    QFETCH(QByteArray, after);
    ZuvoTest::TempEnv env;
    // Rows with exists false leave usr.dct absent so that the append has to create it.
    if (exists)
        QVERIFY(env.writeFile(QStringLiteral("usr.dct"), before));
    for (const QString &w : words)
        QVERIFY(Utils::appendWordToUnicodeFile(w, QStringLiteral("usr.dct")));
    QCOMPARE(env.readFile(QStringLiteral("usr.dct")), after);
    // Whatever the encoding, the file reads back with the new word last.
    QCOMPARE(Utils::wordsFromUnicodeFile(QStringLiteral("usr.dct")).constLast(), words.constLast());
}

void TestUtils::appendFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing folder") << QStringLiteral("no/such/folder/usr.dct");
    QTest::newRow("folder in the file's place") << QStringLiteral("taken");
}

void TestUtils::appendFailures()
{
    QFETCH(QString, path);
    ZuvoTest::TempEnv env;
    // The folder is made for every row; only the "taken" row puts it at the path given to Utils.
    QVERIFY(QDir(env.path()).mkdir(QStringLiteral("taken")));
    QVERIFY(!Utils::appendWordToUnicodeFile(QStringLiteral("ಮನೆ"), path));
    QVERIFY(!Utils::writeToUnicodeFile({ QStringLiteral("ಮನೆ") }, path));
    // Neither failing call may leave a regular file behind, and a missing folder must not be
    // created for it.
    QVERIFY(!QFileInfo(path).isFile());
}

void TestUtils::writeThenAppend()
{
    ZuvoTest::TempEnv env;
    QVERIFY(Utils::writeToUnicodeFile({ QStringLiteral("a"), QStringLiteral("b") },
                                      QStringLiteral("w.dct")));
    // writeToUnicodeFile puts the mark first and joins with line feeds, with none after the last
    // word.
    QCOMPARE(env.readFile(QStringLiteral("w.dct")), Bom8 + "a\nb");
    // The written file has no final line feed; an append must not glue "c" to "b".
    QVERIFY(Utils::appendWordToUnicodeFile(QStringLiteral("c"), QStringLiteral("w.dct")));
    QCOMPARE(Utils::wordsFromUnicodeFile(QStringLiteral("w.dct")), QStringList({ "a", "b", "c" }));
    QCOMPARE(Utils::toUnicode(QStringLiteral("ಮನೆ").toUtf8()), QStringLiteral("ಮನೆ"));
    // Empty input decodes to an empty string.
    QCOMPARE(Utils::toUnicode(QByteArray()), QString());
}

void TestUtils::spellingWithoutModel()
{
    ZuvoTest::TempEnv env;
    Utils u;
    u.appendIgnoredList(QStringLiteral("ಮನೆ"));
    QVERIFY(u.isIgnoredMissSpellWord(QStringLiteral("ಮನೆ")));
    // With no model every word counts as misspelled, even one on the ignored list and even the
    // empty string.
    QVERIFY(u.isMisSpelled(QStringLiteral("ಮನೆ")));
    QVERIFY(u.isMisSpelled(QString()));
    QCOMPARE(u.suggestions(QStringLiteral("ಮನೆ")), QStringList());
    // Before a model exists the updates have nothing to extend.
    QTest::ignoreMessage(QtWarningMsg, "Utils::updateStringModel: no word model yet");
    u.updateStringModel(QStringLiteral("ಮನೆ"));
    // The warning path must not create a model as a side effect.
    QVERIFY(!u.wordModel());
}

void TestUtils::spellingWithModel()
{
    ZuvoTest::TempEnv env;
    Utils u;
    loadModel(u, env, { QStringLiteral("ಮನೆ"), QStringLiteral("word") });
    QVERIFY(!u.isMisSpelled(QStringLiteral("ಮನೆ")));
    QVERIFY(!u.isMisSpelled(QStringLiteral("word")));
    // The lookup is an exact string match: case and surrounding blanks both matter.
    QVERIFY(u.isMisSpelled(QStringLiteral("Word"))); // case counts
    QVERIFY(u.isMisSpelled(QStringLiteral(" ಮನೆ"))); // no trimming
    QVERIFY(u.isMisSpelled(QStringLiteral("ಕಾಡು")));
    u.appendIgnoredList(QStringLiteral("ಕಾಡು"));
    // Adding the same ignored word twice is accepted.
    u.appendIgnoredList(QStringLiteral("ಕಾಡು"));
    QVERIFY(!u.isMisSpelled(QStringLiteral("ಕಾಡು")));

    // A second load keeps the model it has.
    QStringListModel *model = u.wordModel();
    QVERIFY(env.writeFile(QStringLiteral("usr.dct"), "other\n"));
    u.loadUnicodeWords();
    QCOMPARE(u.wordModel(), model);
    // The second load neither replaces the model object nor adds the new file's words to it.
    QVERIFY(u.isMisSpelled(QStringLiteral("other")));
}

void TestUtils::modelUpdates()
{
    ZuvoTest::TempEnv env;
    Utils u;
    loadModel(u, env, { QStringLiteral("a"), QStringLiteral("b") });
    QVERIFY(u.isMisSpelled(QStringLiteral("c")));
    u.updateStringModel(QStringLiteral("c"));
    // Words already present and repeats inside the list are not added again; the new ones land
    // after the loaded words in the order first given, giving a b c d e.
    u.updateStringModel(QStringList { "b", "d", "d", "a", "e" });
    u.updateStringModel(QStringLiteral("a"));
    QCOMPARE(u.wordModel()->stringList(), QStringList({ "a", "b", "c", "d", "e" }));
    for (const char *w : { "a", "c", "d", "e" })
        QVERIFY2(!u.isMisSpelled(QString::fromLatin1(w)), w);
}

void TestUtils::provisionalModel()
{
    // The empty model made before the words load counts added and ignored
    // words at once, and still takes the word file's words when they load.
    ZuvoTest::TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("usr.dct"), "file\n"));
    Utils u;
    u.ensureWordModel();
    QStringListModel *model = u.wordModel();
    QVERIFY(model);
    QCOMPARE(model->stringList(), QStringList());
    // The provisional model starts empty, so file words count as misspelled until loadUnicodeWords
    // runs.
    QVERIFY(u.isMisSpelled(QStringLiteral("file")));
    u.appendIgnoredList(QStringLiteral("ignored"));
    u.updateStringModel(QStringLiteral("added"));
    QVERIFY(!u.isMisSpelled(QStringLiteral("ignored")));
    QVERIFY(!u.isMisSpelled(QStringLiteral("added")));

    u.loadUnicodeWords();
    QCOMPARE(u.wordModel(), model);
    // The file's words come first, then words added before the load; ignored words never enter the
    // model.
    QCOMPARE(model->stringList(), QStringList({ "file", "added" }));
    QVERIFY(!u.isMisSpelled(QStringLiteral("file")));
    // Once loaded it is a model like any other: a second load keeps it.
    QVERIFY(env.writeFile(QStringLiteral("usr.dct"), "other\n"));
    u.loadUnicodeWords();
    // Neither a second load nor a second ensureWordModel changes the loaded list.
    u.ensureWordModel();
    QCOMPARE(model->stringList(), QStringList({ "file", "added" }));
}

void TestUtils::wordChars_data()
{
    // Code points are stored as uint and cast back to char32_t when each row is checked.
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("inWord");
    // clang-format off
    const struct { const char *name; char32_t c; bool inWord; } rows[] = {
        { "latin letter", U'a', true },
        { "kannada letter", 0x0C95, true },
        { "vowel sign", 0x0CBE, true },
        { "virama", 0x0CCD, true },
        { "anusvara", 0x0C82, true },
        { "digit", U'7', true },
        { "kannada digit", 0x0CE7, true },
        { "underscore", U'_', true },
        { "zwnj", 0x200C, true },
        { "zwj", 0x200D, true },
        { "letter beyond the BMP", 0x1D400, true },
        { "blank", U' ', false },
        { "comma", U',', false },
        { "apostrophe", U'\'', false },
        { "danda", 0x0964, false },
        { "double danda", 0x0965, false },
        { "curly quote", 0x201C, false },
        { "hyphen", U'-', false },
        { "no-break space", 0x00A0, false },
        { "backslash", U'\\', false },
    };
    // clang-format on
    for (const auto &row : rows)
        QTest::newRow(row.name) << uint(row.c) << row.inWord;
}

void TestUtils::wordChars()
{
    QFETCH(uint, c);
    QFETCH(bool, inWord);
    QCOMPARE(Utils::isWordChar(char32_t(c)), inWord);
}

void TestUtils::wordRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("runs");
    // Digits followed by a Kannada letter, "1990ರ", make one run, and the joiner keeps "ಬ್ಯಾಂಕ್"
    // and "ನಲ್ಲಿ" together as one word.
    QTest::newRow("prose with a joiner and a case ending")
        << QStringLiteral("ಬ್ಯಾಂಕ್\u200Cನಲ್ಲಿ 1990ರ ಖಾತೆ, ಹಣ.") << 0
        << QStringList { QStringLiteral("ಬ್ಯಾಂಕ್\u200Cನಲ್ಲಿ"), QStringLiteral("1990ರ"),
                         QStringLiteral("ಖಾತೆ"), QStringLiteral("ಹಣ") };
    // A letter beyond the basic plane is one character of the word, not two
    // halves that end it.
    QTest::newRow("letter beyond the basic plane")
        << QStringLiteral("a\U0001D400b \U0001F600 c") << 0
        << QStringList { QStringLiteral("a\U0001D400b"), QStringLiteral("c") };
    // The scan begins at from even inside a word: from 1 cuts off the first letter ಕ and yields
    // "ನ್ನಡ".
    QTest::newRow("from inside a word")
        << QStringLiteral("ಕನ್ನಡ ನುಡಿ") << 1
        << QStringList { QStringLiteral("ನ್ನಡ"), QStringLiteral("ನುಡಿ") };
    QTest::newRow("no words") << QStringLiteral(" , ।") << 0 << QStringList();
}

// The words the spelling checks look at: runs of word characters, by code
// point.
void TestUtils::wordRuns()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(QStringList, runs);
    QStringList got;
    // Each run is a start and an end offset in UTF-16 units with the end excluded, so mid(start,
    // end - start) gives the word.
    for (const auto &[start, end] : Utils::wordRuns(text, from))
        got << text.mid(start, end - start);
    QCOMPARE(got, runs);
}

void TestUtils::modelChangedFromOutside()
{
    // Whoever holds the model may change it; the spelling test follows.
    ZuvoTest::TempEnv env;
    Utils u;
    loadModel(u, env, { QStringLiteral("a"), QStringLiteral("b") });
    QVERIFY(!u.isMisSpelled(QStringLiteral("a")));
    QStringListModel *model = u.wordModel();
    // Spelling results follow each of these edits to the model, so isMisSpelled must read the
    // model's current contents rather than a copy taken at load time.
    model->setStringList({ QStringLiteral("x") });
    QVERIFY(u.isMisSpelled(QStringLiteral("a")));
    QVERIFY(!u.isMisSpelled(QStringLiteral("x")));
    // A row is inserted empty and then filled, and the new word must count as soon as setData
    // succeeds.
    QVERIFY(model->insertRows(1, 1));
    QVERIFY(model->setData(model->index(1), QStringLiteral("y")));
    QVERIFY(!u.isMisSpelled(QStringLiteral("y")));
    model->setData(model->index(0), QStringLiteral("z"));
    QVERIFY(u.isMisSpelled(QStringLiteral("x")));
    QVERIFY(!u.isMisSpelled(QStringLiteral("z")));
}

void TestUtils::addToDictionary()
{
    ZuvoTest::TempEnv env;
    Utils u;
    loadModel(u, env, { QStringLiteral("a") });
    QCompleter completer;
    // With a completer the word reaches both usr.dct and the live model.
    QVERIFY(u.addToDictionary(QStringLiteral("ಮನೆ"), &completer));
    QVERIFY(!u.isMisSpelled(QStringLiteral("ಮನೆ")));
    // Without a completer only the file learns the word.
    QVERIFY(u.addToDictionary(QStringLiteral("ಕಾಡು"), nullptr));
    // With no completer the model is left alone, so the word stays misspelled until the next load.
    QVERIFY(u.isMisSpelled(QStringLiteral("ಕಾಡು")));
    QCOMPARE(env.readFile(QStringLiteral("usr.dct")),
             Bom8 + QStringLiteral("a\nಮನೆ\nಕಾಡು\n").toUtf8());
}

void TestUtils::addToDictionaryFailure()
{
    ZuvoTest::TempEnv env;
    Utils u;
    loadModel(u, env, { QStringLiteral("a") });
    QVERIFY(QFile::remove(env.filePath(QStringLiteral("usr.dct"))));
    // A folder now stands where usr.dct was, so the append that addToDictionary makes cannot
    // succeed.
    QVERIFY(QDir(env.path()).mkdir(QStringLiteral("usr.dct")));
    QCompleter completer;
    QVERIFY(!u.addToDictionary(QStringLiteral("ಮನೆ"), &completer));
    // A word that is not in the file does not count in this run either: the
    // next start would not know it.
    QVERIFY(u.isMisSpelled(QStringLiteral("ಮನೆ")));
    // The failed add must leave the model unchanged as well as the spelling result.
    QVERIFY(!u.wordModel()->stringList().contains(QStringLiteral("ಮನೆ")));
}

QTEST_MAIN(TestUtils)
#include "tst_utils.moc"
