// The dictionary builder with a spelling word list: the list's words join the
// headwords in the database's list of every word, and a list that cannot
// give words stops the build instead of leaving the headwords alone.
#include "dictionary.h"
#include "sqlcipherdriver.h"
#include "testenv.h"

#include <QProcess>
#include <QtTest>

namespace {

const QByteArray Source = "# two entries\n"
                          "ಮನೆ\t<i>house</i>\n"
                          "ನೀರು\t<i>water</i>\n";

// Runs the builder; its exit code, and its messages in *out.
int build(const QStringList &args, QString *out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(DCTBUILD), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    *out = QString::fromUtf8(p.readAll());
    return p.exitCode();
}

} // namespace

class TestDctBuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(registerSqlCipherDriver()); }
    void wordListJoinsTheHeadwords();
    void unusableWordListStops_data();
    void unusableWordListStops();
};

void TestDctBuild::wordListJoinsTheHeadwords()
{
    ZuvoTest::TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("kn.tsv"), Source));
    // As a spell checker dumps it: a lone joiner first, a word twice, one
    // that is a headword too, blanks around one.
    QVERIFY(
        env.writeFile(QStringLiteral("words.txt"), "\xE2\x80\x8C\nಮತ್ತು\nಮತ್ತು\nನೀರು\n  ಜನರು \n\n"));
    QVERIFY(QDir().mkdir(QStringLiteral("dct")));
    QString out;
    QCOMPARE(build({ QStringLiteral("--words"), env.filePath(QStringLiteral("words.txt")),
                     env.filePath(QStringLiteral("kn.tsv")),
                     env.filePath(QStringLiteral("dct/kannada.dct")) },
                   &out),
             0);
    Dictionary::setDictFolder(env.filePath(QStringLiteral("dct")));
    Dictionary d;
    QVERIFY(d.isDictAvailable(0));
    QCOMPARE(d.allUnicodeWords(), (QStringList { "ಜನರು", "ನೀರು", "ಮತ್ತು", "ಮನೆ" }));
    QCOMPARE(d.definedWords(), (QStringList { "ನೀರು", "ಮನೆ" }));
    QCOMPARE(d.dictInfo().value(0), QStringLiteral("2"));
    Dictionary::setDictFolder(QString());
}

void TestDctBuild::unusableWordListStops_data()
{
    QTest::addColumn<QByteArray>("list"); // empty: no such file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << "cannot read the word list";
    QTest::newRow("empty") << QByteArray("\n") << "no words in the word list";
    QTest::newRow("joiners and blanks only")
        << QByteArray("\xE2\x80\x8C\n  \n\xE2\x80\x8D\n") << "no words in the word list";
}

void TestDctBuild::unusableWordListStops()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, message);
    ZuvoTest::TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("kn.tsv"), Source));
    if (!list.isEmpty())
        QVERIFY(env.writeFile(QStringLiteral("words.txt"), list));
    QString out;
    QCOMPARE(
        build({ QStringLiteral("--words"), env.filePath(QStringLiteral("words.txt")),
                env.filePath(QStringLiteral("kn.tsv")), env.filePath(QStringLiteral("out.dct")) },
              &out),
        1);
    QVERIFY2(out.contains(message), qPrintable(out));
    QVERIFY(!QFile::exists(env.filePath(QStringLiteral("out.dct"))));
}

QTEST_MAIN(TestDctBuild)
#include "tst_dctbuild.moc"
