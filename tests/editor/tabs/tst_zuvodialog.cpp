#include "zuvodialog.h"

#include "messageboxwatcher.h"
#include "testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTextStream>
#include <QtTest/QTest>

using ZuvoTest::MessageBoxWatcher;
using ZuvoTest::TempEnv;

namespace {

// Picks a file type the way the user does, so that the chooser reports it.
void chooseFilter(QFileDialog *dialog, const QString &filter)
{
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo);
    const int target = combo->findText(filter);
    QVERIFY2(target >= 0, qPrintable(filter));
    combo->setFocus();
    while (combo->currentIndex() != target)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

void typeName(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
}

// What this program does, started again with this option: prints the
// folder its first chooser opens in, as a new run of the editor would show
// it, and ends.
const char firstFolderOption[] = "--first-chooser-folder";

// The folder the first chooser of a new run opens in, the run started in the
// environment's folder (where the editor keeps the chooser's state) with its
// settings.
QString folderOfANewRun(const TempEnv &env)
{
    QProcess run;
    run.setWorkingDirectory(env.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.filePath(QStringLiteral("settings")));
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationFilePath(), { QLatin1String(firstFolderOption) });
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return QStringLiteral("(failed: %1)")
            .arg(QString::fromLocal8Bit(run.readAllStandardError()));
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

} // namespace

class TestZuvoDialog : public QObject
{
    Q_OBJECT

private slots:
    void modes();
    void saveAddsFilterExtension_data();
    void saveAddsFilterExtension();
    void saveCancelGivesEmpty();
    void saveAsksBeforeOverwrite_data();
    void saveAsksBeforeOverwrite();
    void openReturnsExistingFileOnly();
    void stateKeptHoweverTheChooserCloses_data();
    void stateKeptHoweverTheChooserCloses();
    void badStateFileIgnored();
};

void TestZuvoDialog::modes()
{
    TempEnv env;
    ZuvoDialog open(0, nullptr);
    QCOMPARE(open.windowTitle(), QStringLiteral("Zuvo - Open file"));
    QCOMPARE(open.fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(open.acceptMode(), QFileDialog::AcceptOpen);
    const QStringList filters = {
        QStringLiteral("All files (*.*)"),   QStringLiteral("Text files (*.txt)"),
        QStringLiteral("ODF file (*.od*)"),  QStringLiteral("HTML files (*.htm*)"),
        QStringLiteral("RTF files (*.rtf)"), QStringLiteral("Nudi files (*.nudi)"),
        QStringLiteral("BRH files (*.BRH)"),
    };
    QCOMPARE(open.nameFilters(), filters);
    QCOMPARE(open.selectedNameFilter(), filters.first());

    ZuvoDialog save(1, nullptr);
    QCOMPARE(save.windowTitle(), QStringLiteral("Zuvo - Save file"));
    QCOMPARE(save.fileMode(), QFileDialog::AnyFile);
    QCOMPARE(save.acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(!save.testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(save.nameFilters(), filters);
}

void TestZuvoDialog::saveAddsFilterExtension_data()
{
    QTest::addColumn<QString>("filter"); // empty: the user picks none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no filter") << QString() << "notes"
                               << "notes";
    QTest::newRow("text") << "Text files (*.txt)"
                          << "notes"
                          << "notes.txt";
    QTest::newRow("rtf") << "RTF files (*.rtf)"
                         << "notes"
                         << "notes.rtf";
    QTest::newRow("nudi") << "Nudi files (*.nudi)"
                          << "notes"
                          << "notes.nudi";
    QTest::newRow("brh") << "BRH files (*.BRH)"
                         << "notes"
                         << "notes.BRH";
    QTest::newRow("odf") << "ODF file (*.od*)"
                         << "notes"
                         << "notes.odt";
    QTest::newRow("html") << "HTML files (*.htm*)"
                          << "notes"
                          << "notes.html";
    QTest::newRow("all files") << "All files (*.*)"
                               << "notes"
                               << "notes";
    QTest::newRow("suffix kept, text") << "Text files (*.txt)"
                                       << "notes.rtf"
                                       << "notes.rtf";
    QTest::newRow("suffix kept, all") << "All files (*.*)"
                                      << "notes.rtf"
                                      << "notes.rtf";
    QTest::newRow("suffix kept, odf") << "ODF file (*.od*)"
                                      << "notes.rtf"
                                      << "notes.rtf";
    // The name typed first and the filter chosen after it.
    QTest::newRow("typed then filter") << "~Text files (*.txt)"
                                       << "notes.rtf"
                                       << "notes.rtf";
    QTest::newRow("typed then all") << "~All files (*.*)"
                                    << "notes.rtf"
                                    << "notes.rtf";
}

void TestZuvoDialog::saveAddsFilterExtension()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TempEnv env;
    QVERIFY(env.isValid());
    const bool typeFirst = filter.startsWith(QLatin1Char('~'));
    if (typeFirst)
        filter.remove(0, 1);

    MessageBoxWatcher watcher;
    QString title;
    watcher.setDialogHandler([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        QVERIFY(fd);
        title = fd->windowTitle();
        fd->setDirectory(env.path());
        if (typeFirst)
            typeName(fd, typed);
        if (!filter.isEmpty()) {
            // Move away and back so that a filter equal to the first entry
            // is still a choice of the user's.
            if (filter == fd->nameFilters().first())
                chooseFilter(fd, fd->nameFilters().at(1));
            chooseFilter(fd, filter);
        }
        if (!typeFirst)
            typeName(fd, typed);
        d->accept(); // QFileDialog::accept through the public base
    });
    const QString name = ZuvoDialog::saveFileName(QStringLiteral("Save File As"), nullptr);
    QCOMPARE(title, QStringLiteral("Save File As"));
    QCOMPARE(name, QDir(env.path()).filePath(expected));
}

void TestZuvoDialog::saveCancelGivesEmpty()
{
    TempEnv env;
    MessageBoxWatcher watcher;
    watcher.setDialogHandler([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        fd->setDirectory(env.path());
        typeName(fd, QStringLiteral("notes"));
        fd->reject();
    });
    QVERIFY(ZuvoDialog::saveFileName(QStringLiteral("Save File"), nullptr).isEmpty());
}

void TestZuvoDialog::saveAsksBeforeOverwrite_data()
{
    QTest::addColumn<QString>("filter"); // empty: the user picks none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("yes");

    for (const bool yes : { false, true }) {
        const QByteArray tag = yes ? " yes" : " no";
        QTest::newRow("full name" + tag) << QString() << "old.txt" << yes;
        // The extension the filter adds counts for the question.
        QTest::newRow("filter extension" + tag) << "Text files (*.txt)"
                                                << "old" << yes;
    }
}

void TestZuvoDialog::saveAsksBeforeOverwrite()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(bool, yes);
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("old.txt"), "x"));
    MessageBoxWatcher watcher;
    QStringList asked;
    watcher.setDialogHandler([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        fd->setDirectory(env.path());
        if (!filter.isEmpty())
            chooseFilter(fd, filter);
        typeName(fd, typed);
        // The question opens inside accept(), while the outer watcher is
        // still busy with the chooser: a second one answers it.
        MessageBoxWatcher inner;
        inner.setAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
        d->accept(); // QFileDialog::accept through the public base
        for (const auto &seen : inner.seen()) {
            if (seen.className == QLatin1String("QMessageBox"))
                asked << seen.className;
        }
    });
    const QString name = ZuvoDialog::saveFileName(QStringLiteral("Save File"), nullptr);
    QCOMPARE(asked, QStringList { QStringLiteral("QMessageBox") });
    QCOMPARE(name, yes ? env.filePath(QStringLiteral("old.txt")) : QString());
}

void TestZuvoDialog::openReturnsExistingFileOnly()
{
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("here.rtf"), "{\\rtf1}"));
    struct Case
    {
        QString typed;
        QString expected;
    };
    const QList<Case> cases = {
        { QStringLiteral("here.rtf"), env.filePath(QStringLiteral("here.rtf")) },
        { QStringLiteral("missing.rtf"), QString() },
    };
    for (const Case &c : cases) {
        MessageBoxWatcher watcher;
        watcher.setDialogHandler([&](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            QCOMPARE(fd->windowTitle(), QStringLiteral("Zuvo - Open file"));
            fd->setDirectory(env.path());
            typeName(fd, c.typed);
            MessageBoxWatcher inner; // answers "file not found"
            d->accept(); // QFileDialog::accept through the public base
        });
        QCOMPARE(ZuvoDialog::openFileName(nullptr), c.expected);
    }
}

// The toolkit also keeps a chooser's layout in its own settings, written
// when a chooser is destroyed; a chooser left in the given view mode makes
// that the toolkit's choice, so only the state file can bring back another.
static void setToolkitViewMode(QFileDialog::ViewMode mode)
{
    QFileDialog plain;
    plain.setOption(QFileDialog::DontUseNativeDialog);
    plain.setViewMode(mode);
}

void TestZuvoDialog::stateKeptHoweverTheChooserCloses_data()
{
    // "open": a file opened; "save": a name typed to save under; "typed
    // path": the full path of a file in another folder typed into the name
    // box; "cancel" and "window": the chooser left without a choice.
    QTest::addColumn<QString>("how");
    QTest::newRow("a file opened") << "open";
    QTest::newRow("a file saved") << "save";
    QTest::newRow("a path typed from another folder") << "typed path";
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("the window closed") << "window";
}

// However the chooser is left, the next one opens in the folder it was in
// (the chosen file's folder), in its layout, in this run and in the next.
void TestZuvoDialog::stateKeptHoweverTheChooserCloses()
{
    QFETCH(QString, how);
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("letters/a.txt"), "words"));
    QVERIFY(env.writeFile(QStringLiteral("other/b.txt"), "words"));
    const QString letters = QFileInfo(env.filePath(QStringLiteral("letters"))).canonicalFilePath();
    const QString other = QFileInfo(env.filePath(QStringLiteral("other"))).canonicalFilePath();
    // A new run starts among the program's own files without a state.
    QCOMPARE(folderOfANewRun(env), QFileInfo(env.path()).canonicalFilePath());

    MessageBoxWatcher watcher;
    watcher.setDialogHandler([&](QDialog *d) {
        auto *fd = static_cast<QFileDialog *>(d);
        fd->setViewMode(QFileDialog::Detail);
        fd->setDirectory(how == QLatin1String("typed path") ? other : letters);
        if (how == QLatin1String("open")) {
            typeName(fd, QStringLiteral("a.txt"));
            d->accept(); // QFileDialog::accept through the public base
        } else if (how == QLatin1String("save")) {
            typeName(fd, QStringLiteral("new.txt"));
            d->accept();
        } else if (how == QLatin1String("typed path")) {
            // Pasted, as a long path is: typed letter by letter, the
            // toolkit's chooser selects each folder of the path as its file
            // list loads them, so what it holds would depend on how fast
            // that list loads.
            auto *edit = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setFocus();
            edit->selectAll();
            QGuiApplication::clipboard()->setText(letters + QStringLiteral("/a.txt"));
            QTest::keySequence(edit, QKeySequence::Paste);
            d->accept();
        } else if (how == QLatin1String("cancel")) {
            d->reject();
        } else {
            d->close();
        }
    });
    const QString chosen = how == QLatin1String("save")
        ? ZuvoDialog::saveFileName(QStringLiteral("Save File"), nullptr)
        : ZuvoDialog::openFileName(nullptr);
    if (how == QLatin1String("open") || how == QLatin1String("typed path"))
        QCOMPARE(chosen, letters + QStringLiteral("/a.txt"));
    else if (how == QLatin1String("save"))
        QCOMPARE(chosen, letters + QStringLiteral("/new.txt"));
    else
        QVERIFY(chosen.isEmpty());
    QVERIFY(QFile::exists(env.filePath(QStringLiteral("ZuvoFD"))));

    // The next chooser of this run, open or save...
    setToolkitViewMode(QFileDialog::List);
    QString shownFolder;
    QFileDialog::ViewMode shownMode = QFileDialog::List;
    watcher.setDialogHandler([&](QDialog *d) {
        auto *fd = static_cast<QFileDialog *>(d);
        shownFolder = fd->directory().canonicalPath();
        shownMode = fd->viewMode();
        d->reject();
    });
    QVERIFY(ZuvoDialog::saveFileName(QStringLiteral("Save File"), nullptr).isEmpty());
    QCOMPARE(shownFolder, letters);
    QCOMPARE(shownMode, QFileDialog::Detail);
    setToolkitViewMode(QFileDialog::List);
    QVERIFY(ZuvoDialog::openFileName(nullptr).isEmpty());
    QCOMPARE(shownFolder, letters);
    QCOMPARE(shownMode, QFileDialog::Detail);
    // ...and the first of the next run.
    QCOMPARE(folderOfANewRun(env), letters);

    // Without the file the toolkit's own choice of layout stands.
    QVERIFY(QFile::remove(env.filePath(QStringLiteral("ZuvoFD"))));
    setToolkitViewMode(QFileDialog::List);
    QCOMPARE(ZuvoDialog(0, nullptr).viewMode(), QFileDialog::List);
}

void TestZuvoDialog::badStateFileIgnored()
{
    TempEnv env;
    QVERIFY(env.writeFile(QStringLiteral("ZuvoFD"), QByteArray("not a state\x00\xff", 13)));
    ZuvoDialog dialog(0, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Zuvo - Open file"));
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);

    // A folder in the state file's place can be neither read nor written.
    TempEnv other;
    QVERIFY(QDir(other.path()).mkpath(QStringLiteral("ZuvoFD")));
    MessageBoxWatcher watcher;
    watcher.setDialogHandler([](QDialog *d) { d->close(); });
    QVERIFY(ZuvoDialog::openFileName(nullptr).isEmpty());
    QVERIFY(QFileInfo(other.filePath(QStringLiteral("ZuvoFD"))).isDir());
    QCOMPARE(watcher.seen().size(), 1);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], firstFolderOption) == 0) {
        ZuvoDialog chooser(0, nullptr);
        QTextStream(stdout) << chooser.directory().canonicalPath() << Qt::endl;
        return 0;
    }
    TestZuvoDialog test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zuvodialog.moc"
