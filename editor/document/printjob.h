#ifndef ZUVO_EDITOR_DOCUMENT_PRINTJOB_H
#define ZUVO_EDITOR_DOCUMENT_PRINTJOB_H

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;
class QPagedPaintDevice;
class QPrinter;
class QTextDocument;
class QWidget;

// Printing and PDF export of a document. The pages are laid out and drawn
// in a thread of their own, from a copy of the document, while the window
// goes on repainting; after a moment a dialog shows the page being written
// and can cancel the job. The commands' entry points run their dialogs
// themselves: the toolkit's, and the program's own PDF dialogs through
// PdfDialogs.
namespace Printing {

// What a print or an export came to.
struct Outcome
{
    enum class Status { Done, Cancelled, PdfFailed, PrintFailed };
    Status status = Status::Done;
    // The PDF file that could not be written, and why, as the system words
    // it (empty when no error of the file itself was seen).
    QString fileName;
    QString reason;
};

// The program's dialogs of the PDF export.
struct PdfDialogs
{
    // Asks for the file name (given the proposed one) and the page layout,
    // which it gives the printer; false when the user cancelled.
    std::function<bool(QString *fileName, QPrinter *printer)> askSettings;
    // Offers the PDF just written to be opened.
    std::function<void(const QString &fileName)> offerToOpen;
};

// The commands. Each runs its dialogs over `parent`, which also owns the
// printing thread (its end waits for a thread still running). A document
// that goes while a dialog is open is not printed.
Outcome exportPdf(const QTextDocument *document, QWidget *parent, const PdfDialogs &dialogs);
Outcome print(const QTextDocument *document, QWidget *parent);
void preview(const QTextDocument *document, QWidget *parent);
void pageSetup(QWidget *parent);

// What a printing thread and the GUI thread share.
struct Job
{
    std::atomic<bool> cancelled { false };
    std::atomic<int> pagesDone { 0 };
    // Set by the printing thread when it is done; read once it has
    // finished.
    bool printed = false;
    // The screen's resolution, which the page margins are measured in; read
    // in the GUI thread before the printing starts.
    int sourceDpiX = 96;
    int sourceDpiY = 96;
};

// The document as printed: a copy without the editor's spelling marks,
// which the toolkit would print with the text.
QTextDocument *printCopy(const QTextDocument *document);
// Prints such a copy at once, in this thread (the print preview).
void printText(const QTextDocument *document, QPagedPaintDevice *device);

// Prints the document, which it lays out for the device, with the pages,
// margins and page numbers of the toolkit's own printing of a document
// without pages. The job is looked at between steps of the layout as well
// as at each new page: a long document is not laid out whole after a
// cancel. False when the job was cancelled or nothing could be printed.
bool printPages(QTextDocument *document, QPagedPaintDevice *device, Job *job);

// A printer that ends the printing at its next page once the job is
// cancelled, dropping what was printed so far.
std::shared_ptr<QPrinter> jobPrinter(Job *job);

// Runs `print` on a copy of the document in a thread of its own. The
// thread is made a child of `owner`, whose end waits for a thread still
// running; the dialog is shown over `dialogParent`. False when the job was
// cancelled.
bool run(const QTextDocument *document, QObject *owner, QWidget *dialogParent,
         const std::shared_ptr<Job> &job, const std::function<void(QTextDocument *)> &print);

enum class PdfResult { Written, Failed, Cancelled };
// The PDF made on the printer's page layout, resolution and page ranges,
// written through QSaveFile: a failed or cancelled export leaves an earlier
// file of that name as it was, and no part of the new one. When it failed,
// reason (if given) receives the system's reason of a failed write.
PdfResult writePdf(const QTextDocument *document, const QPrinter &printer, const QString &fileName,
                   QObject *owner, QWidget *dialogParent, QString *reason = nullptr);

} // namespace Printing

#endif
