/*
 * Exercises a zip reader and writer against prepared archives and freshly written ones: directory
 * listing, member data, entry metadata, size limits, damaged and cut-short archives, extraction,
 * and writer output checked both by reading it back and by Python's zipfile module. Each
 * data-driven test pairs a `_data` function that adds rows with a test function that fetches them.
 * Expected warnings are registered before the reader is built, so reading the directory and the
 * member are both covered. A reader is built either from a path or from a QIODevice such as a
 * QBuffer holding the bytes.
 */
#include "GZip.h"
#include "testenv.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <zlib.h>

using CZIP::QZipReader;
using CZIP::QZipWriter;

namespace {

// Joins the archive directory, given as a compile-time string macro, with the name; nothing checks
// that the file exists, so a missing file shows up only in the reader's status.
QString fixture(const QString &name)
{
    return QStringLiteral(ZUVO_ZIP_FIXTURES "/") + name;
}

// Keeps the reader's order and any repeated names, so a comparison with the expected list checks
// order and duplicates too.
QStringList paths(const QList<QZipReader::FileInfo> &infos)
{
    QStringList list;
    for (const auto &i : infos)
        list << i.filePath;
    return list;
}

// Each listed pattern is ignored once and must appear, or QtTest fails the test; the catch-all set
// afterwards turns any other warning into a failure.
void expectWarnings(const QStringList &warnings)
{
    for (const QString &w : warnings)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(w));
    // "." matches any non-empty message, so only the warnings listed above may be printed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}

} // namespace

class TstZip : public QObject
{
    Q_OBJECT
private slots:
    void listing_data();
    void listing();
    void memberData_data();
    void memberData();
    void fileInfo();
    void bounds();
    void manyEntries();
    void libreOfficeContainer();
    void openFailures();
    void deviceReader();
    void writerReadByPython();
    void writerRoundTrip();
    void extractAll();
    void extractRefuses_data();
    void extractRefuses();
    void cutShort_data();
    void cutShort();
};

// Rows give the archive, the names expected in directory order, and regular expressions for every
// warning that must appear; an empty list means the archive must read silently.
void TstZip::listing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("regular") << "regular.zip"
                             << QStringList { "stored.txt", "deflated.txt", "folder/",
                                              "folder/empty.txt", QString::fromUtf8("ಕನ್ನಡ.txt") }
                             << QStringList();
    QTest::newRow("comment found") << "comment.zip" << QStringList { "a.txt" } << QStringList();
    QTest::newRow("comment length wrong") << "comment-mismatch.zip" << QStringList { "a.txt" }
                                          << QStringList { "^QZip: failed to parse zip file\\.$" };
    QTest::newRow("preamble") << "preamble.zip" << QStringList()
                              << QStringList { "^QZip: not a zip file!$" };
    // A file too small for an end record gives two warnings, and the listing comes back empty.
    QTest::newRow("tiny") << "tiny.zip" << QStringList()
                          << QStringList { "^QZip: EndOfDirectory not found$",
                                           "^QZip: the archive has no directory; 0 members" };
    // Both records of a repeated name are listed; the reader does not merge them.
    QTest::newRow("duplicate") << "duplicate.zip" << QStringList { "same.txt", "same.txt" }
                               << QStringList();
    QTest::newRow("directory offset past the end")
        << "diroffset.zip" << QStringList()
        << QStringList { "^QZip: Failed to read complete header, index may be incomplete$" };
    QTest::newRow("fewer entries than promised")
        << "incomplete.zip" << QStringList { "one.txt" }
        << QStringList { "^QZip: Failed to read complete header, index may be incomplete$" };
}

void TstZip::listing()
{
    QFETCH(QString, file);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, warnings);

    expectWarnings(warnings);
    QZipReader reader(fixture(file));
    // Even the rows with warnings expect NoError, so a damaged directory shows in warnings and a
    // short listing, not in the status.
    QCOMPARE(reader.status(), QZipReader::NoError);
    QVERIFY(reader.exists());
    QCOMPARE(paths(reader.fileInfoList()), entries);
    QCOMPARE(reader.count(), entries.size());
    // The directory is read once: asking again warns no more.
    QCOMPARE(paths(reader.fileInfoList()), entries);
}

// An empty expected value covers absent names, directories, wrong case and every failure, since
// fileData returns no bytes in each of these cases.
void TstZip::memberData_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("stored") << "regular.zip"
                            << "stored.txt" << QByteArray("stored bytes\n") << QStringList();
    QTest::newRow("deflated") << "regular.zip"
                              << "deflated.txt" << QByteArray("deflated ").repeated(200)
                              << QStringList();
    QTest::newRow("utf-8 name") << "regular.zip" << QString::fromUtf8("ಕನ್ನಡ.txt")
                                << QString::fromUtf8("ಕನ್ನಡ").toUtf8() << QStringList();
    QTest::newRow("directory") << "regular.zip"
                               << "folder/" << QByteArray() << QStringList();
    QTest::newRow("missing name") << "regular.zip"
                                  << "nothing" << QByteArray() << QStringList();
    QTest::newRow("case matters") << "regular.zip"
                                  << "STORED.TXT" << QByteArray() << QStringList();
    // A name held twice yields the first record's data.
    QTest::newRow("first of two") << "duplicate.zip"
                                  << "same.txt" << QByteArray("first") << QStringList();
    QTest::newRow("unknown method")
        << "method.zip"
        << "bzip.txt" << QByteArray() << QStringList { "^QZip: Unknown compression method$" };
    // A member with an unknown method fails alone; the next member of the same archive still
    // reads.
    QTest::newRow("after unknown method")
        << "method.zip"
        << "ok.txt" << QByteArray("still readable") << QStringList();
    // The full 10000 bytes ("0123456789" repeated 1000 times) are expected back.
    QTest::newRow("understated size")
        << "understated.zip"
        << "under.txt" << QByteArray("0123456789").repeated(1000) << QStringList();
    QTest::newRow("good among damaged") << "damaged.zip"
                                        << "good.txt" << QByteArray("good") << QStringList();
    QTest::newRow("local header past the end")
        << "damaged.zip"
        << "far.txt" << QByteArray()
        << QStringList { "^QZip: Failed to read the local header of far.txt$" };
    QTest::newRow("wrong local signature")
        << "damaged.zip"
        << "badsig.txt" << QByteArray()
        << QStringList { "^QZip: invalid local header signature of badsig.txt$" };
    QTest::newRow("corrupt deflate data")
        << "damaged.zip"
        << "corrupt.bin" << QByteArray()
        << QStringList { "^QZip: Z_DATA_ERROR: Input data is corrupted$" };
    QTest::newRow("not a zip") << "preamble.zip"
                               << "a.txt" << QByteArray()
                               << QStringList { "^QZip: not a zip file!$" };
}

// A fresh reader per row means its directory warnings and the member's warnings both fall under
// the patterns registered just before.
void TstZip::memberData()
{
    QFETCH(QString, file);
    QFETCH(QString, member);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, warnings);

    expectWarnings(warnings);
    QZipReader reader(fixture(file));
    QCOMPARE(reader.fileData(member), expected);
}

// In regular.zip, index 1 is deflated.txt: "deflated " is 9 bytes, repeated 200 times gives 1800.
// Its crc32 must equal zlib's, seeded with 0, over those same bytes.
void TstZip::fileInfo()
{
    QZipReader regular(fixture(QStringLiteral("regular.zip")));
    const QList<QZipReader::FileInfo> infos = regular.fileInfoList();
    QCOMPARE(infos.size(), 5);
    QCOMPARE(infos.at(1).size, 1800);
    const QByteArray deflated = QByteArray("deflated ").repeated(200);
    QCOMPARE(infos.at(1).crc32,
             uint(::crc32(0, reinterpret_cast<const Bytef *>(deflated.constData()), 1800)));
    QVERIFY(infos.at(2).isDir && !infos.at(2).isFile && !infos.at(2).isSymLink);
    QCOMPARE(infos.at(2).size, 0);
    QVERIFY(infos.at(3).isFile && !infos.at(3).isDir);
    QCOMPARE(infos.at(3).permissions,
             QFile::ReadOwner | QFile::ReadUser | QFile::WriteOwner | QFile::WriteUser);

    // symlink.zip holds a link at index 0 and a plain file at index 1, each with its own Unix mode
    // bits.
    QZipReader links(fixture(QStringLiteral("symlink.zip")));
    const QZipReader::FileInfo link = links.entryInfoAt(0);
    QVERIFY(link.isSymLink && !link.isFile && !link.isDir);
    QCOMPARE(link.permissions,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                 QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                 QFile::ReadOther | QFile::ExeOther);
    QCOMPARE(links.entryInfoAt(1).permissions,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                 QFile::ReadGroup);

    // Out of range: an empty record.
    for (int index : { -1, 2, 1000 }) {
        // Out of range, isFile is false as well, unlike a default-constructed record, which counts
        // as a file (checked below).
        const QZipReader::FileInfo none = links.entryInfoAt(index);
        QVERIFY(none.filePath.isEmpty());
        QCOMPARE(none.size, 0);
        QVERIFY(!none.isFile && !none.isDir && !none.isSymLink);
    }

    // A default record is a regular file of size 0, and copies carry every field.
    QZipReader::FileInfo def;
    QVERIFY(def.isFile && !def.isDir && !def.isSymLink && def.size == 0 && def.crc32 == 0);
    QZipReader::FileInfo copy(link);
    QCOMPARE(copy.filePath, link.filePath);
    QCOMPARE(copy.permissions, link.permissions);
    QVERIFY(copy.isSymLink);
    // Assignment, like the copy constructor above, carries size and crc32 across.
    def = infos.at(1);
    QCOMPARE(def.size, 1800);
    QCOMPARE(def.crc32, infos.at(1).crc32);
}

// Without expectWarnings there is no catch-all here, but each ignored message must still appear
// exactly where it is registered.
void TstZip::bounds()
{
    {
        QZipReader bomb(fixture(QStringLiteral("bomb.zip")));
        // The default per-member limit refuses honest.bin.
        QTest::ignoreMessage(QtWarningMsg, "QZip: honest.bin is larger than 256 MiB, skipping it");
        QVERIFY(bomb.fileData(QStringLiteral("honest.bin")).isEmpty());
        // liar.bin is caught while inflating, with a message of its own.
        QTest::ignoreMessage(QtWarningMsg,
                             "QZip: liar.bin inflates beyond the size limit, skipping it");
        QVERIFY(bomb.fileData(QStringLiteral("liar.bin")).isEmpty());
        QCOMPARE(bomb.fileData(QStringLiteral("small.txt")), QByteArray("small"));

        // A bound of the caller's own, and whether it was the reason for an
        // empty result.
        bool tooLarge = true;
        // The limit includes its bound: "small" is 5 bytes, so a limit of 5 passes and 4 refuses.
        // tooLarge starts true to show that a success clears it.
        QCOMPARE(bomb.fileData(QStringLiteral("small.txt"), 5, &tooLarge), QByteArray("small"));
        QVERIFY(!tooLarge);
        QTest::ignoreMessage(QtWarningMsg, "QZip: small.txt is larger than 4 bytes, skipping it");
        QVERIFY(bomb.fileData(QStringLiteral("small.txt"), 4, &tooLarge).isEmpty());
        QVERIFY(tooLarge);
        QTest::ignoreMessage(QtWarningMsg,
                             "QZip: liar.bin inflates beyond the size limit, skipping it");
        // A caller's limit of 1 MiB (1 << 20) still stops liar.bin while it inflates, and reports
        // it through tooLarge.
        QVERIFY(bomb.fileData(QStringLiteral("liar.bin"), 1 << 20, &tooLarge).isEmpty());
        QVERIFY(tooLarge);
        // An absent name also clears tooLarge, telling "not there" apart from "too big".
        QVERIFY(bomb.fileData(QStringLiteral("absent"), 1 << 20, &tooLarge).isEmpty());
        QVERIFY(!tooLarge);
    }
    {
        // a.bin and b.bin each return 200 MiB (200 << 20); c.bin, read afterwards on the same
        // reader, is refused with the archive-total warning instead.
        QZipReader total(fixture(QStringLiteral("total.zip")));
        QCOMPARE(total.fileData(QStringLiteral("a.bin")).size(), 200 << 20);
        QCOMPARE(total.fileData(QStringLiteral("b.bin")).size(), 200 << 20);
        QTest::ignoreMessage(QtWarningMsg,
                             "QZip: the archive holds more than 512 MiB, skipping c.bin");
        QVERIFY(total.fileData(QStringLiteral("c.bin")).isEmpty());
    }
    {
        // A compressed size beyond the end of the file: only what is there is read.
        QFile f(fixture(QStringLiteral("damaged.zip")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        // The stub's data must be the file's own tail, starting with "short": the reader stops at
        // the end of the file rather than inventing bytes.
        QZipReader damaged(fixture(QStringLiteral("damaged.zip")));
        const QByteArray stub = damaged.fileData(QStringLiteral("stub.txt"));
        QVERIFY(stub.startsWith("short"));
        QVERIFY(all.endsWith(stub));
    }
}

void TstZip::manyEntries()
{
    // The most entries the end record can count; each is found by its name.
    constexpr int entries = 65535;
    // The writer sits in its own scope and is closed before the bytes are copied into a second
    // buffer, which the reader opens for itself.
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        QZipWriter writer(&buffer);
        writer.setCompressionPolicy(QZipWriter::NeverCompress);
        for (int i = 0; i < entries; ++i)
            writer.addFile(QStringLiteral("m/%1").arg(i), QByteArray::number(i));
        writer.close();
    }
    QBuffer in;
    in.setData(buffer.data());
    QZipReader reader(&in);
    QCOMPARE(reader.count(), entries);
    // 32768 crosses the signed 16-bit boundary, and entries - 1 is the last index.
    for (int i : { 0, 1, 32768, entries - 1 })
        QCOMPARE(reader.fileData(QStringLiteral("m/%1").arg(i)), QByteArray::number(i));
    // Names start at m/0, so the 65535th entry is m/65534 and m/65535 must not exist.
    QCOMPARE(reader.entryInfoAt(entries - 1).filePath, QStringLiteral("m/65534"));
    QVERIFY(reader.fileData(QStringLiteral("m/65535")).isEmpty());
}

// LibreOffice writes deflated members with data descriptors (the local header
// holds no sizes) and empty folder entries; the central directory has it all.
void TstZip::libreOfficeContainer()
{
    // No ignored messages: this container must read without a single warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QZipReader reader(QStringLiteral(ZUVO_ODF_FIXTURES "/styles.odt"));
    const QList<QZipReader::FileInfo> infos = reader.fileInfoList();
    QCOMPARE(infos.first().filePath, QStringLiteral("mimetype"));
    QCOMPARE(reader.fileData(QStringLiteral("mimetype")),
             QByteArray("application/vnd.oasis.opendocument.text"));
    int folders = 0;
    // Every member's data must match the directory's size and its zlib crc32; names ending in '/'
    // are folders of size 0.
    for (const QZipReader::FileInfo &info : infos) {
        const QByteArray data = reader.fileData(info.filePath);
        QCOMPARE(data.size(), info.size);
        QCOMPARE(
            uint(::crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()))),
            info.crc32);
        if (info.filePath.endsWith(QLatin1Char('/'))) {
            ++folders;
            QCOMPARE(info.size, 0);
        }
    }
    QVERIFY(folders > 0);
    QVERIFY(reader.fileData(QStringLiteral("content.xml")).contains("office:document-content"));
    QVERIFY(reader.fileData(QStringLiteral("META-INF/manifest.xml")).contains("manifest"));
}

void TstZip::openFailures()
{
    ZuvoTest::TempEnv env;
    // The parent folder does not exist, so opening fails.
    QZipReader missing(env.filePath(QStringLiteral("no/such.zip")));
    QCOMPARE(missing.status(), QZipReader::FileOpenError);
    QVERIFY(!missing.exists());
    QVERIFY(missing.fileInfoList().isEmpty());
    QVERIFY(missing.fileData(QStringLiteral("a")).isEmpty());
    // Failed later calls leave the open error in place.
    QCOMPARE(missing.status(), QZipReader::FileOpenError);

    // A device open for writing only cannot be listed.
    QBuffer buffer;
    // The buffer is open but cannot be read, so listing fails with a read error and a count of 0.
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QZipReader writeOnly(&buffer);
    QCOMPARE(writeOnly.count(), 0);
    QCOMPARE(writeOnly.status(), QZipReader::FileReadError);
}

void TstZip::deviceReader()
{
    QFile f(fixture(QStringLiteral("regular.zip")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QBuffer buffer;
    buffer.setData(f.readAll());
    {
        // The reader's scope ends before the checks below so that its destructor has run.
        QZipReader reader(&buffer);
        QVERIFY(reader.exists());
        QCOMPARE(reader.fileData(QStringLiteral("stored.txt")), QByteArray("stored bytes\n"));
    }
    // The reader closes a device it does not own, and leaves it alive.
    QVERIFY(!buffer.isOpen());
    // The buffer still holds all the bytes read from the file.
    QCOMPARE(buffer.data().size(), f.size());
}

void TstZip::writerReadByPython()
{
    // The macro declares `python` holding the interpreter program used below.
    ZUVO_REQUIRE_PROGRAM(python, "python3");
    ZuvoTest::TempEnv env;
    const QString path = env.filePath(QStringLiteral("written.zip"));
    {
        QZipWriter writer(path);
        QCOMPARE(writer.status(), QZipWriter::NoError);
        QVERIFY(writer.isWritable());
        // Written before any policy is set: the table below expects it deflated (method 8), even
        // at 1 byte.
        writer.addFile(QStringLiteral("always.txt"), QByteArray("a"));
        writer.setCompressionPolicy(QZipWriter::AutoCompress);
        // Under AutoCompress, the 63-byte member is expected stored and the 64-byte one deflated.
        writer.addFile(QStringLiteral("auto63.txt"), QByteArray(63, 'x'));
        writer.addFile(QStringLiteral("auto64.txt"), QByteArray(64, 'x'));
        writer.setCompressionPolicy(QZipWriter::NeverCompress);
        writer.addFile(QStringLiteral("never.txt"), QByteArray(5000, 'y'));
        // Mode 0744 applies only to the entries added after this call; the earlier ones keep 0600.
        writer.setCreationPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ReadOther);
        writer.addDirectory(QStringLiteral("dir"));
        writer.addSymLink(QStringLiteral("dir/link"), QStringLiteral("../never.txt"));
        QBuffer device;
        device.setData("from a device");
        // The device is handed over unopened; the check below expects it closed again afterwards.
        writer.addFile(QStringLiteral("dir/device.txt"), &device);
        QVERIFY(!device.isOpen());
        writer.close();
        QCOMPARE(writer.status(), QZipWriter::NoError);
    }

    // testzip checks every member's CRC; the top 16 bits of external_attr hold the Unix mode; the
    // list is printed as JSON on stdout.
    const char *script = R"(
import json, sys, zipfile
out = []
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    for i in z.infolist():
        out.append({'name': i.filename, 'method': i.compress_type,
                    'mode': i.external_attr >> 16, 'data': z.read(i).decode()})
print(json.dumps(out))
)";
    QProcess p;
    p.start(python, { QStringLiteral("-c"), QString::fromUtf8(script), path });
    QVERIFY(p.waitForFinished(30000));
    // A failed assertion or a bad archive makes Python exit non-zero, and its stderr becomes the
    // failure message.
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const QJsonArray entries = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    QCOMPARE(entries.size(), 7);

    struct Expect
    {
        const char *name;
        int method;
        int mode;
        QByteArray data;
    };
    // Method 0 is stored and 8 deflated; the mode's high bits give the type (0100000 file, 040000
    // folder, 0120000 link). The folder gains a trailing '/', and the link's data is its target.
    const Expect expected[] = {
        { "always.txt", 8, 0100600, "a" },
        { "auto63.txt", 0, 0100600, QByteArray(63, 'x') },
        { "auto64.txt", 8, 0100600, QByteArray(64, 'x') },
        { "never.txt", 0, 0100600, QByteArray(5000, 'y') },
        { "dir/", 0, 040744, "" },
        { "dir/link", 0, 0120744, "../never.txt" },
        { "dir/device.txt", 0, 0100744, "from a device" },
    };
    for (int i = 0; i < 7; ++i) {
        const QJsonObject e = entries.at(i).toObject();
        QCOMPARE(e.value(QLatin1String("name")).toString(), QLatin1String(expected[i].name));
        QCOMPARE(e.value(QLatin1String("method")).toInt(), expected[i].method);
        QCOMPARE(e.value(QLatin1String("mode")).toInt(), expected[i].mode);
        QCOMPARE(e.value(QLatin1String("data")).toString().toUtf8(), expected[i].data);
    }
}

void TstZip::writerRoundTrip()
{
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    // "ಕನ್ನಡ" is 5 code points of 3 UTF-8 bytes each, so 15 bytes plus " text " (6) makes 21
    // bytes; repeated 10000 times that is 210000 bytes.
    const QByteArray big = QByteArray("ಕನ್ನಡ text ").repeated(10000);
    {
        QZipWriter writer(&buffer);
        writer.addFile(QStringLiteral("big.txt"), big);
        writer.addFile(QStringLiteral("empty.txt"), QByteArray());
        writer.close();
    }
    // Under the default policy the archive must come to under 21000 bytes, a tenth of the input.
    QVERIFY(buffer.data().size() < big.size() / 10);
    QBuffer in;
    in.setData(buffer.data());
    QZipReader reader(&in);
    QCOMPARE(paths(reader.fileInfoList()), (QStringList { "big.txt", "empty.txt" }));
    QCOMPARE(reader.fileData(QStringLiteral("big.txt")), big);
    QCOMPARE(reader.entryInfoAt(0).size, big.size());
    // An empty member reads back as empty.
    QVERIFY(reader.fileData(QStringLiteral("empty.txt")).isEmpty());

    // A writer that cannot open its file reports it and writes nothing.
    ZuvoTest::TempEnv env;
    // The writer does not create missing folders; it reports FileOpenError and refuses writes.
    QZipWriter nowhere(env.filePath(QStringLiteral("missing/dir/out.zip")));
    QCOMPARE(nowhere.status(), QZipWriter::FileOpenError);
    QVERIFY(!nowhere.isWritable());
}

void TstZip::extractAll()
{
    ZuvoTest::TempEnv env;
    const QString dest = env.filePath(QStringLiteral("out"));
    QZipReader regular(fixture(QStringLiteral("regular.zip")));
    // extractAll creates the destination itself and recreates folders, including folder/, holding
    // an empty file.
    QVERIFY(regular.extractAll(dest));
    QCOMPARE(env.readFile(QStringLiteral("out/deflated.txt")),
             QByteArray("deflated ").repeated(200));
    QVERIFY(QFileInfo(dest + QStringLiteral("/folder")).isDir());
    QVERIFY(QFileInfo::exists(dest + QStringLiteral("/folder/empty.txt")));

    const QString linkDest = env.filePath(QStringLiteral("links"));
    QZipReader links(fixture(QStringLiteral("symlink.zip")));
    QVERIFY(links.extractAll(linkDest));
    const QFileInfo link(linkDest + QStringLiteral("/link"));
    QVERIFY(link.isSymLink());
    // The link is recreated as a real symbolic link, which resolves to target.txt inside the
    // destination.
    QCOMPARE(link.symLinkTarget(),
             QFileInfo(linkDest + QStringLiteral("/target.txt")).absoluteFilePath());
    // Reading through the link gives the target's content.
    QCOMPARE(env.readFile(QStringLiteral("links/link")), QByteArray("pointed at"));
}

// An empty warning means the row expects no message at all.
void TstZip::extractRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("warning");
    QTest::newRow("dot-dot") << "unsafe-dotdot.zip"
                             << "QZip: refusing to extract ../escape.txt outside the destination";
    QTest::newRow("absolute")
        << "unsafe-absolute.zip"
        << "QZip: refusing to extract /tmp/absolute.txt outside the destination";
    QTest::newRow("link outside")
        << "unsafe-link.zip"
        << "QZip: refusing the link out that points outside the destination";
    QTest::newRow("through a link") << "unsafe-through-link.zip" << QString();
}

void TstZip::extractRefuses()
{
    QFETCH(QString, file);
    QFETCH(QString, warning);
    ZuvoTest::TempEnv env;
    // The destination sits two levels deep, so "../escape.txt" would land in a/b, which is checked
    // below.
    const QString dest = env.filePath(QStringLiteral("a/b/dest"));
    QVERIFY(QDir().mkpath(dest));
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
    QZipReader reader(fixture(file));
    // Every row must make extractAll return false.
    QVERIFY(!reader.extractAll(dest));

    // Each row checks all four escapes, not just its own, so nothing lands outside whatever the
    // archive held.
    QVERIFY(!QFileInfo::exists(env.filePath(QStringLiteral("a/b/escape.txt"))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/absolute.txt")));
    QVERIFY(!QFileInfo(dest + QStringLiteral("/out")).isSymLink());
    // Nothing was written through the link into the folder it names.
    QVERIFY(!QFileInfo::exists(dest + QStringLiteral("/inner/file.txt")));
}

QTEST_GUILESS_MAIN(TstZip)
#include "tst_zip.moc"

void TstZip::cutShort_data()
{
    // Each row holds a whole archive and the number of bytes kept from its start.
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("kept"); // bytes kept from the start

    // Ours: sizes in the local headers, members stored and deflated.
    QBuffer ours;
    // Its members come in this order: mimetype stored first, content.xml deflated, stored.txt
    // stored.
    QVERIFY(ours.open(QIODevice::WriteOnly));
    {
        QZipWriter writer(&ours);
        writer.setCompressionPolicy(QZipWriter::NeverCompress);
        writer.addFile(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
        writer.setCompressionPolicy(QZipWriter::AlwaysCompress);
        writer.addFile(QStringLiteral("content.xml"),
                       QByteArray("<p>ಕನ್ನಡ text</p>").repeated(3000));
        writer.setCompressionPolicy(QZipWriter::NeverCompress);
        writer.addFile(QStringLiteral("stored.txt"), QByteArray("stored bytes ").repeated(200));
        writer.close();
    }
    // The office suite's: deflated members with their sizes after the data.
    QFile suite(QStringLiteral(ZUVO_ODF_FIXTURES "/styles.odt"));
    QVERIFY(suite.open(QIODevice::ReadOnly));
    const QByteArray theirs = suite.readAll();

    // Both archives get the same cuts. kept is size * percent / 100 rounded down; for 1000 bytes,
    // 2% keeps 20.
    for (const auto &[name, bytes] :
         { std::pair { "ours", ours.data() }, std::pair { "office suite's", theirs } }) {
        for (const int percent : { 2, 10, 40, 60, 90 })
            QTest::addRow("%s, %d%%", name, percent) << bytes << int(bytes.size() * percent / 100);
        // Only the directory, at the end, is cut.
        QTest::addRow("%s, directory", name) << bytes << int(bytes.size() - 30);
        QTest::addRow("%s, last byte", name) << bytes << int(bytes.size() - 1);
    }
}

// An archive cut short has no directory: the reader says that it is damaged
// and hands out what is there of its members, never bytes they do not hold.
void TstZip::cutShort()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, kept);

    // The whole archive is read first to learn each member's full data.
    QBuffer wholeDevice(&archive);
    QZipReader whole(&wholeDevice);
    QMap<QString, QByteArray> original;
    for (const QZipReader::FileInfo &info : whole.fileInfoList())
        original.insert(info.filePath, whole.fileData(info.filePath));
    // The uncut archive must not be counted as damaged.
    QVERIFY(!whole.isDamaged());

    QByteArray cut = archive.left(kept);
    QBuffer cutDevice(&cut);
    QZipReader reader(&cutDevice);
    const QList<QZipReader::FileInfo> infos = reader.fileInfoList();
    // A cut archive can lose entries but never gains any.
    QVERIFY(infos.size() <= original.size());
    int wholeMembers = 0;
    for (const QZipReader::FileInfo &info : infos) {
        QVERIFY2(original.contains(info.filePath), qPrintable(info.filePath));
        const QByteArray data = reader.fileData(info.filePath);
        const QByteArray &expected = original.value(info.filePath);
        // Each member's data must be a prefix of its full data (empty included); a bool adds 1
        // only when it is whole.
        QVERIFY2(expected.startsWith(data), qPrintable(info.filePath));
        wholeMembers += data == expected;
    }
    QVERIFY(reader.isDamaged());
    // A cut in the directory leaves every member whole.
    if (kept >= archive.size() - 30)
        QCOMPARE(wholeMembers, original.size());
    // The first member, stored at the start, is whole once its bytes are there.
    if (kept >= archive.size() / 10)
        QCOMPARE(reader.fileData(QStringLiteral("mimetype")),
                 QByteArray("application/vnd.oasis.opendocument.text"));
}
