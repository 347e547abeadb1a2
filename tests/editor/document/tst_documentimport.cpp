// The OpenDocument import through the document layer, with no editor and
// no window: the reader's thread delivers the file as the openers do, each
// import its own, and an import let go while it reads stops.
#include "documentimport.h"

#include "testenv.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTextDocument>
#include <QThread>
#include <QtTest/QtTest>

using ZuvoTest::TempEnv;

namespace {

QByteArray tabFixture(const char *name)
{
    return ZuvoTest::fileBytes(QStringLiteral(TABS_FIXTURES "/") + QLatin1String(name));
}

// What an import's ready gives its receiver, taken as the tab controller
// takes it.
struct Delivered
{
    quint64 token = 0;
    QString path;
    DocumentOpen::Opened opened;
};

// Starts an import of the file and collects what it delivers.
DocumentImport *startImport(const QString &path, quint64 token, QObject *owner,
                            std::vector<Delivered> *delivered)
{
    auto *import = new DocumentImport(path, token, owner);
    QObject::connect(import, &DocumentImport::ready, owner, [delivered](DocumentImport *ready) {
        delivered->push_back({ ready->token(), ready->path(), ready->finish() });
    });
    import->start();
    return import;
}

} // namespace

class TestDocumentImport : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFile();
    void openerStartsTheImport();
    void importsAtOnceDeliverTheirOwn();
    void unreadableFileReportsTheFailure();
    void importLetGoWhileReadingStops();
};

// The document read, handed over whole to the thread that shows it; the
// import and its thread go once it is taken.
void TestDocumentImport::readsTheFile()
{
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("c.odt"), tabFixture("document.odt")));
    QObject owner;
    std::vector<Delivered> delivered;
    const QPointer<DocumentImport> import(
        startImport(env.filePath(QStringLiteral("c.odt")), 7, &owner, &delivered));
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), size_t(1), 30000);
    const Delivered &got = delivered.front();
    QCOMPARE(got.token, quint64(7));
    QCOMPARE(got.path, env.filePath(QStringLiteral("c.odt")));
    QCOMPARE(got.opened.content, DocumentOpen::Opened::Content::Document);
    QVERIFY2(got.opened.failure.isEmpty(), qPrintable(got.opened.failure));
    QVERIFY(got.opened.document);
    QCOMPARE(got.opened.document->thread(), QThread::currentThread());
    const QString text = got.opened.document->toPlainText();
    QVERIFY(text.contains(QStringLiteral("Opening words of the letter")));
    QVERIFY(text.contains(QStringLiteral("ಕನ್ನಡ ಒಂದು ಭಾಷೆ")));
    QTRY_VERIFY_WITH_TIMEOUT(!import, 30000);
    QVERIFY(owner.findChildren<QThread *>().isEmpty());
}

// The opener starts the import of an OpenDocument file; its report comes
// through the event loop, so that the caller connects to it afterwards (and
// before it lets the loop run).
void TestDocumentImport::openerStartsTheImport()
{
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("c.odt"), tabFixture("document.odt")));
    QObject owner;
    DocumentOpen::Options options;
    options.importParent = &owner;
    options.importToken = 9;
    const DocumentOpen::Opened opened =
        DocumentOpen::open(env.filePath(QStringLiteral("c.odt")), options);
    QCOMPARE(opened.content, DocumentOpen::Opened::Content::Import);
    QVERIFY(opened.import);
    QCOMPARE(opened.import->parent(), &owner);
    QCOMPARE(opened.import->token(), quint64(9));
    std::vector<Delivered> delivered;
    connect(opened.import, &DocumentImport::ready, &owner, [&delivered](DocumentImport *ready) {
        delivered.push_back({ ready->token(), ready->path(), ready->finish() });
    });
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), size_t(1), 30000);
    QVERIFY(delivered.front().opened.document);
    QVERIFY(delivered.front().opened.document->toPlainText().contains(
        QStringLiteral("Opening words of the letter")));
}

void TestDocumentImport::importsAtOnceDeliverTheirOwn()
{
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("c.odt"), tabFixture("document.odt")));
    QVERIFY(env.writeFile(QStringLiteral("d.odt"), tabFixture("cafe.odt")));
    QObject owner;
    std::vector<Delivered> delivered;
    startImport(env.filePath(QStringLiteral("c.odt")), 1, &owner, &delivered);
    startImport(env.filePath(QStringLiteral("d.odt")), 2, &owner, &delivered);
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), size_t(2), 30000);
    for (const Delivered &got : delivered) {
        QVERIFY(got.opened.document);
        const QString text = got.opened.document->toPlainText();
        if (got.token == 1) {
            QVERIFY(got.path.endsWith(QLatin1String("c.odt")));
            QVERIFY(text.startsWith(QStringLiteral("Opening words")));
        } else {
            QCOMPARE(got.token, quint64(2));
            QVERIFY(got.path.endsWith(QLatin1String("d.odt")));
            QVERIFY(text.startsWith(QStringLiteral("Café au lait")));
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(owner.findChildren<DocumentImport *>().isEmpty(), 30000);
}

void TestDocumentImport::unreadableFileReportsTheFailure()
{
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("bad.odt"), "no container\n"));
    QObject owner;
    std::vector<Delivered> delivered;
    startImport(env.filePath(QStringLiteral("bad.odt")), 3, &owner, &delivered);
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), size_t(1), 30000);
    const Delivered &got = delivered.front();
    QCOMPARE(got.opened.failure,
             QStringLiteral("The file is not an OpenDocument text: it has no content."));
    QVERIFY(!got.opened.document || got.opened.document->toPlainText().trimmed().isEmpty());
}

// As when its tab closes or the program ends: the reader is deleted in its
// own thread, which is waited for, and nothing is delivered.
void TestDocumentImport::importLetGoWhileReadingStops()
{
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("c.odt"), tabFixture("document.odt")));
    QObject owner;
    std::vector<Delivered> delivered;
    DocumentImport *import =
        startImport(env.filePath(QStringLiteral("c.odt")), 4, &owner, &delivered);
    delete import;
    QVERIFY(owner.findChildren<QThread *>(QString(), Qt::FindChildrenRecursively).isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(delivered.empty());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestDocumentImport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documentimport.moc"
