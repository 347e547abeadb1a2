// Saving of the tab editor's document: the questions asked before a file
// is written (which name, replace it?, drop what RTF cannot keep?). The
// writing is the document layer's; text formats are written in the codec
// the Encoding menu chose.

#include "unicodekaeditor.h"

#include "documentsave.h"
#include "ts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTextDocument>

bool UnicodeKaEditor::save()
{
    // The save under way decides; a second one asked for meanwhile (a
    // window closed while the first writes) is refused.
    if (m_saving)
        return false;
    const QScopedValueRollback<bool> during(m_saving, true);

    const DocumentFormat::Format format = DocumentFormat::formatOf(m_fileName);
    const auto fail = [this](const QString &message) {
        QMessageBox::information(this, Ts::APP_NAME, message, QMessageBox::Ok);
        return false;
    };
    const QString couldNotSave = tr("Couldn't save the file");
    if (m_fileName.isEmpty())
        return fail(couldNotSave);

    // Files of the legacy formats are read through their converters: the
    // Unicode text written under such a name would open garbled.
    if (DocumentFormat::isReadableOnly(format)) {
        const QFileInfo info(m_fileName);
        return fail(tr("Zuvo reads Nudi and BRH files but does not write them: the text saved "
                       "as %1 would open garbled.\n\nSave it under another name, for example "
                       "%2.")
                        .arg(info.fileName(), info.completeBaseName() + QStringLiteral(".txt")));
    }

    // The RTF writer keeps the text of tables and text boxes and leaves
    // pictures out: the user decides before anything is lost.
    if (DocumentSave::losesParts(document(), format)) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, Ts::APP_NAME,
            tr("The document holds tables, text boxes or pictures, which an RTF file saved here "
               "cannot keep: the text of the tables and text boxes would become plain "
               "paragraphs, and the pictures would be left out.\n\nSave it as RTF without "
               "them?"),
            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Yes)
            return false;
    }

    const TextEncoding::Position encoding = TextEncoding::position(m_textEncodingIndex);
    // The writing stops should the editor or its document go meanwhile.
    const QPointer<UnicodeKaEditor> self(this);
    const QPointer<QTextDocument> written(document());
    DocumentSave::Options options;
    // The window repaints while a long document is written; keys and clicks
    // wait.
    options.whileWriting = [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    options.keepWriting = [self, written] {
        return self && written && self->document() == written;
    };
    QString reason;
    switch (DocumentSave::save(document(), m_fileName, encoding, options, &reason)) {
    case DocumentSave::Result::Saved:
        break;
    case DocumentSave::Result::Unencodable:
        if (encoding == TextEncoding::Latin1)
            return fail(tr("Couldn't save the file: the text holds characters that Windows-1252 "
                           "(ANSI) cannot store, and they would be lost.\n\n"
                           "Choose UTF-8 in the Encoding menu to save them."));
        return fail(couldNotSave);
    case DocumentSave::Result::ReadableOnly:
        return fail(couldNotSave);
    case DocumentSave::Result::Failed:
        // The earlier file of the name is as it was, and the document stays
        // modified: the user saves it elsewhere or makes room first.
        if (reason.isEmpty())
            return fail(tr("Couldn't save the file %1").arg(m_fileName));
        return fail(tr("Couldn't save the file %1\n\n%2").arg(m_fileName, reason));
    }
    document()->setModified(false);
    updateWorkingDir();
    return true;
}

bool UnicodeKaEditor::nameWithSuffix(QString *name)
{
    const bool bare = QFileInfo(*name).suffix().isEmpty();
    const QString withSuffix = bare ? *name + QStringLiteral(".txt") : *name;
    // Before any question about replacing the file: a name the document may
    // not take is no file to replace.
    if (mayTakeFileName && !mayTakeFileName(withSuffix))
        return false;
    if (!bare)
        return true;
    // The file chooser asked about the name without the suffix, if at all:
    // the name the file is really written under gets its own question.
    if (QFileInfo::exists(withSuffix)) {
        const QMessageBox::StandardButton answer =
            QMessageBox::question(this, Ts::APP_NAME,
                                  tr("%1 already exists.\nDo you want to replace it?")
                                      .arg(QFileInfo(withSuffix).fileName()),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    *name = withSuffix;
    return true;
}

bool UnicodeKaEditor::onSaveFile(bool ask)
{
    // While a save writes, the tab may neither close nor save again.
    if (m_saving)
        return false;
    if (!document()->isModified())
        return true;
    if (ask) {
        const QMessageBox::StandardButton answer =
            QMessageBox::question(this, Ts::APP_NAME, tr("Unsaved changes. Do you want to save?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::No)
            return true;
        if (answer != QMessageBox::Yes)
            return false;
    }
    const QString previous = m_fileName;
    if (m_fileName.isEmpty()) {
        QString name = askSaveFileName ? askSaveFileName(tr("Save File")) : QString();
        if (name.isEmpty() || !nameWithSuffix(&name))
            return false;
        m_fileName = name;
    }
    if (save())
        return true;
    m_fileName = previous;
    return false;
}

bool UnicodeKaEditor::onSaveFileAs()
{
    if (m_saving)
        return false;
    if (m_fileName.startsWith(QLatin1Char(':')))
        return true;
    QString name = askSaveFileName ? askSaveFileName(tr("Save File As")) : QString();
    if (name.isEmpty() || !nameWithSuffix(&name))
        return false;
    const QString previous = m_fileName;
    m_fileName = name;
    if (save())
        return true;
    m_fileName = previous;
    return false;
}
