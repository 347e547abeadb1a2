/*
 * Tests for the export-to-PDF settings dialog and the dialog that opens the written PDF, driven
 * from outside. Each test finds child widgets by object name, clicks their buttons and checks the
 * dialog's accessors. MessageBoxWatcher records the message boxes and file choosers that open
 * during a click, and its handler can answer a chooser. UrlRecorder collects the URLs the open
 * buttons hand out, and TempEnv gives a scratch directory. Every slot builds its own parentless
 * dialogs, so no state carries from one test to the next, and QTest runs each `_data` slot to feed
 * rows to its namesake.
 */
#include "findchild.h"
#include "markingtranslator.h"
#include "openpdfdialog.h"
#include "printersettingsdialog.h"

#include "messageboxwatcher.h"
#include "testenv.h"
#include "urlrecorder.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTranslator>
#include <QtTest/QTest>

using ZuvoTest::MessageBoxWatcher;

class TestPdfExportDialogs : public QObject
{
    Q_OBJECT

private slots:
    void freshExportDialog();
    void valuesReadBack();
    void okNeedsFileName();
    void cancelSkipsFileNameCheck();
    void chooserSetsOrEmptiesFileName_data();
    void chooserSetsOrEmptiesFileName();
    void openButtons_data();
    void openButtons();
    void closeAccepts();
    void textsFollowLanguageChange();
};

// Looks the standard button up in the dialog's "buttonBox" child; QDialogButtonBox::button gives
// null when the box has no such button.
static QPushButton *dialogButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    return ZuvoTest::child<QDialogButtonBox>(dialog, "buttonBox")->button(which);
}

void TestPdfExportDialogs::freshExportDialog()
{
    PrinterSettingsDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Zuvo - Export to Pdf"));
    // Masking with these flags checks only that all three are set, so other flags the dialog adds
    // do not fail the comparison.
    const Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    QCOMPARE(dialog.windowFlags() & flags, flags);
    // A temporary OpenPdfDialog is built just to check its flags.
    QCOMPARE(OpenPdfDialog(nullptr).windowFlags() & flags, flags);
    // Orientation 0 is portrait, as valuesReadBack shows by toggling the radio buttons.
    QCOMPARE(dialog.pageOrientation(), 0);
    QCOMPARE(dialog.leftMargin(), 20.0);
    QCOMPARE(dialog.topMargin(), 20.0);
    QCOMPARE(dialog.rightMargin(), 0.0);
    QCOMPARE(dialog.bottomMargin(), 0.0);
    QVERIFY(dialog.filename().isEmpty());

    // The paper size is shown, fixed at A4, and never offered for change.
    auto *sizes = ZuvoTest::child<QComboBox>(&dialog, "papersizeComboBox");
    QStringList names;
    // Item texts are gathered in order, because the list comparison below is order-sensitive.
    for (int i = 0; i < sizes->count(); ++i)
        names << sizes->itemText(i);
    QStringList expected;
    // A0 to A9 (10) and B0 to B10 (11), then nine named sizes, for 30 items in all.
    for (int i = 0; i <= 9; ++i)
        expected << QStringLiteral("A%1").arg(i);
    for (int i = 0; i <= 10; ++i)
        expected << QStringLiteral("B%1").arg(i);
    expected << "C5E"
             << "Comm10E"
             << "DLE"
             << "Executive"
             << "Folio"
             << "Ledger"
             << "Legal"
             << "Letter"
             << "Tabloid";
    QCOMPARE(names, expected);
    QCOMPARE(sizes->currentText(), QStringLiteral("A4"));
    dialog.show();
    QVERIFY(!sizes->isEnabled());
    // The whole group box is disabled, not only the combo box inside it.
    QVERIFY(!ZuvoTest::child<QGroupBox>(&dialog, "groupBox_4")->isEnabled());

    // The page picture comes from the dialogs' own resources.
    QVERIFY(!ZuvoTest::child<QLabel>(&dialog, "label_2")->pixmap().isNull());
}

void TestPdfExportDialogs::valuesReadBack()
{
    PrinterSettingsDialog dialog(nullptr);
    // The name goes through the line edit, and filename() reads it back from there.
    dialog.setFilename(QStringLiteral("/tmp/out.pdf"));
    QCOMPARE(ZuvoTest::child<QLineEdit>(&dialog, "fileNameLineEdit")->text(),
             QStringLiteral("/tmp/out.pdf"));
    QCOMPARE(dialog.filename(), QStringLiteral("/tmp/out.pdf"));

    ZuvoTest::child<QRadioButton>(&dialog, "landscapeRadioButton")->setChecked(true);
    QCOMPARE(dialog.pageOrientation(), 1);
    // Switching back to portrait checks that the value follows the latest choice rather than
    // sticking at landscape.
    ZuvoTest::child<QRadioButton>(&dialog, "portraitRadioButton")->setChecked(true);
    QCOMPARE(dialog.pageOrientation(), 0);

    ZuvoTest::child<QDoubleSpinBox>(&dialog, "leftMargin")->setValue(31.5);
    ZuvoTest::child<QDoubleSpinBox>(&dialog, "topMargin")->setValue(5); // below the minimum of 20
    ZuvoTest::child<QDoubleSpinBox>(&dialog, "rightMargin")->setValue(12.25);
    ZuvoTest::child<QDoubleSpinBox>(&dialog, "bottonMargin")->setValue(150); // above 99.99
    // The spin boxes clamp their input and the accessors return the clamped values: top 5 reads
    // back as 20.0 and bottom 150 as 99.99.
    QCOMPARE(dialog.leftMargin(), 31.5);
    QCOMPARE(dialog.topMargin(), 20.0);
    QCOMPARE(dialog.rightMargin(), 12.25);
    QCOMPARE(dialog.bottomMargin(), 99.99);
}

void TestPdfExportDialogs::okNeedsFileName()
{
    // The watcher is made before the dialog so it records every box raised by the clicks below.
    MessageBoxWatcher watcher;
    PrinterSettingsDialog dialog(nullptr);
    dialog.show();
    // With an empty name, Ok raises one box with the dialog's title and leaves the dialog open;
    // result() is still QDialog's initial Rejected.
    dialogButton(&dialog, QDialogButtonBox::Ok)->click();
    QCOMPARE(watcher.titles(), QStringList { QStringLiteral("Zuvo") });
    QCOMPARE(watcher.texts(),
             QStringList { QStringLiteral("You must enter the name for the new file") });
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // Clearing the record lets the second click be judged on its own.
    watcher.clear();
    dialog.setFilename(QStringLiteral("doc.pdf"));
    dialogButton(&dialog, QDialogButtonBox::Ok)->click();
    QVERIFY(watcher.seen().isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPdfExportDialogs::cancelSkipsFileNameCheck()
{
    MessageBoxWatcher watcher;
    PrinterSettingsDialog dialog(nullptr);
    dialog.show();
    // Cancel closes with Rejected and raises no box, even though the name is empty.
    dialogButton(&dialog, QDialogButtonBox::Cancel)->click();
    QVERIFY(watcher.seen().isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestPdfExportDialogs::chooserSetsOrEmptiesFileName_data()
{
    // true makes the handler accept the chooser with the target file, and false cancels it.
    QTest::addColumn<bool>("pick");
    QTest::newRow("file picked") << true;
    QTest::newRow("chooser cancelled") << false;
}

void TestPdfExportDialogs::chooserSetsOrEmptiesFileName()
{
    QFETCH(bool, pick);
    ZuvoTest::TempEnv env;
    const QString target = env.filePath(QStringLiteral("chosen.pdf"));

    MessageBoxWatcher watcher;
    QString caption;
    QStringList filters;
    // The handler sees every dialog the watcher catches and skips any that is not a QFileDialog;
    // the caption and filters it records are checked after the click.
    watcher.setDialogHandler([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        if (!fd)
            return;
        caption = fd->windowTitle();
        filters = fd->nameFilters();
        if (pick) {
            // selectFile() leaves the name box alone while it has the focus.
            fd->selectFile(target);
            // The name box is filled directly so that the accept below returns the target.
            if (auto *nameBox = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                nameBox->setText(target);
            QVERIFY(QMetaObject::invokeMethod(fd, "accept")); // the chooser's own accept
        } else {
            fd->reject();
        }
    });

    PrinterSettingsDialog dialog(nullptr);
    // A name set beforehand shows that a cancelled chooser empties the box rather than leaving it
    // as it was.
    dialog.setFilename(QStringLiteral("earlier.pdf"));
    dialog.show();
    ZuvoTest::child<QToolButton>(&dialog, "chooseFileNameBtn")->click();
    QCOMPARE(caption, QStringLiteral("Save File"));
    QCOMPARE(filters, QStringList { QStringLiteral("PDF files (*.pdf)") });
    // A pick gives the target, and a cancel gives an empty name, not "earlier.pdf".
    QCOMPARE(dialog.filename(), pick ? target : QString());

    // With the box emptied by the cancelled chooser, Ok asks for a name.
    watcher.setDialogHandler(nullptr);
    watcher.clear();
    dialogButton(&dialog, QDialogButtonBox::Ok)->click();
    // One box and an open dialog when the name was emptied; none and a closed dialog when a file
    // was picked.
    QCOMPARE(watcher.seen().size(), pick ? 0 : 1);
    QCOMPARE(dialog.isVisible(), !pick);
}

void TestPdfExportDialogs::openButtons_data()
{
    // The four rows cover both buttons with the file present and absent.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("button");
    QTest::newRow("open existing") << true << "OpenBtn";
    QTest::newRow("folder of existing") << true << "OpenFolderBtn";
    QTest::newRow("open missing") << false << "OpenBtn";
    QTest::newRow("folder of missing") << false << "OpenFolderBtn";
}

void TestPdfExportDialogs::openButtons()
{
    QFETCH(bool, exists);
    QFETCH(QString, button);
    ZuvoTest::TempEnv env;
    // The file sits in a subfolder so the folder button's URL ("sub") differs from both the file's
    // URL and the scratch root.
    const QString pdf = env.filePath(QStringLiteral("sub/written.pdf"));
    if (exists)
        QVERIFY(env.writeFile(QStringLiteral("sub/written.pdf"), "%PDF-1.4\n"));

    ZuvoTest::UrlRecorder urls;
    MessageBoxWatcher watcher;
    OpenPdfDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Zuvo - Export to Pdf"));
    dialog.setFilename(pdf);
    QCOMPARE(ZuvoTest::child<QLineEdit>(&dialog, "lineEdit")->text(), pdf);
    QVERIFY(ZuvoTest::child<QLineEdit>(&dialog, "lineEdit")->isReadOnly());
    dialog.show();
    // The button's object name comes from the data row, converted to a Latin-1 C string for the
    // lookup.
    ZuvoTest::child<QPushButton>(&dialog, button.toLatin1().constData())->click();

    QList<QUrl> expected;
    // An existing file gives exactly one URL, the file itself or its folder, and a missing one
    // gives no URL and no message box.
    if (exists) {
        expected << QUrl::fromLocalFile(
            button == QLatin1String("OpenBtn") ? pdf : env.filePath(QStringLiteral("sub")));
    }
    QCOMPARE(urls.urls(), expected);
    QVERIFY(watcher.seen().isEmpty());
    // Neither open button closes the dialog.
    QVERIFY(dialog.isVisible());
}

void TestPdfExportDialogs::closeAccepts()
{
    OpenPdfDialog dialog(nullptr);
    QCOMPARE(ZuvoTest::child<QPushButton>(&dialog, "OpenBtn")->text(), QStringLiteral("Open"));
    QCOMPARE(ZuvoTest::child<QPushButton>(&dialog, "OpenFolderBtn")->text(),
             QStringLiteral("Open Containing folder"));
    QCOMPARE(ZuvoTest::child<QPushButton>(&dialog, "CloseBtn")->text(), QStringLiteral("Close"));
    dialog.show();
    ZuvoTest::child<QPushButton>(&dialog, "CloseBtn")->click();
    QVERIFY(!dialog.isVisible());
    // Close ends the dialog as Accepted, not Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPdfExportDialogs::textsFollowLanguageChange()
{
    PrinterSettingsDialog settings(nullptr);
    OpenPdfDialog open(nullptr);
    settings.setFilename(QStringLiteral("kept.pdf"));
    ZuvoTest::child<QRadioButton>(&settings, "landscapeRadioButton")->setChecked(true);

    // Only the two dialog contexts are translated, and the expected results are the source texts
    // with a leading "~".
    ZuvoTest::MarkingTranslator translator({ "PrinterSettingsDialog", "OpenPdfDialog" });
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Flushing the posted LanguageChange events makes the widgets retranslate now, before the
    // checks read them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(settings.windowTitle(), QStringLiteral("~Zuvo - Export to Pdf"));
    QCOMPARE(ZuvoTest::child<QLabel>(&settings, "label")->text(), QStringLiteral("~Filename :"));
    // The combo item is retranslated too, and A4 stays current.
    QCOMPARE(ZuvoTest::child<QComboBox>(&settings, "papersizeComboBox")->currentText(),
             QStringLiteral("~A4"));
    QCOMPARE(open.windowTitle(), QStringLiteral("~Zuvo - Export to Pdf"));
    QCOMPARE(ZuvoTest::child<QPushButton>(&open, "OpenBtn")->text(), QStringLiteral("~Open"));
    QCOMPARE(ZuvoTest::child<QPushButton>(&open, "OpenFolderBtn")->text(),
             QStringLiteral("~Open Containing folder"));
    QCOMPARE(ZuvoTest::child<QPushButton>(&open, "CloseBtn")->text(), QStringLiteral("~Close"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    // What the user entered survives the new texts.
    QCOMPARE(settings.filename(), QStringLiteral("kept.pdf"));
    // The landscape choice made before the translation is still 1.
    QCOMPARE(settings.pageOrientation(), 1);
    QCOMPARE(ZuvoTest::child<QPushButton>(&open, "OpenBtn")->text(), QStringLiteral("Open"));
}

QTEST_MAIN(TestPdfExportDialogs)
#include "tst_pdfexportdialogs.moc"
