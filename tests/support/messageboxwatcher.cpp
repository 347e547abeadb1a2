/*
 * Answers modal dialogs as they appear, polling every 10 ms from whatever event loop is running,
 * including one inside a dialog's exec(). Each poll takes the first visible modal top-level dialog
 * that is not already being handled, deals with it, and returns. Message boxes and other dialogs
 * go through answer(), which records a Seen entry and makes sure the dialog closes. Progress
 * dialogs are only passed to the handler, once each, and m_progress tracks which ones have been
 * passed. m_answering holds the dialogs being handled, so a nested poll skips them; such a poll
 * runs while a handler or a button click spins an event loop of its own.
 */
#include "messageboxwatcher.h"

#include "findchild.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

namespace ZuvoTest {

MessageBoxWatcher::MessageBoxWatcher(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxWatcher::poll);
    m_timer.start();
}

MessageBoxWatcher::~MessageBoxWatcher() = default;

QStringList MessageBoxWatcher::titles() const
{
    QStringList out;
    for (const Seen &s : m_seen)
        out << s.title;
    return out;
}

QStringList MessageBoxWatcher::texts() const
{
    QStringList out;
    for (const Seen &s : m_seen)
        out << s.text;
    return out;
}

void MessageBoxWatcher::poll()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        auto *dialog = qobject_cast<QDialog *>(w);
        // Non-modal windows are left alone; only dialogs that block input are answered.
        if (!dialog || !dialog->isVisible() || dialog->windowModality() == Qt::NonModal)
            continue;
        if (m_answering.contains(dialog))
            continue;
        if (qobject_cast<QProgressDialog *>(dialog)) {
            // This drops the entries whose progress dialog has since been deleted.
            m_progress.removeAll(nullptr);
            if (m_progress.contains(dialog))
                continue;
            m_progress << dialog;
            // Without a handler, a progress dialog is still marked as handed over and is otherwise
            // left open.
            if (m_handler) {
                m_answering.insert(dialog);
                m_handler(dialog);
                m_answering.remove(dialog);
            }
            // Handling one dialog per tick keeps the loop from using a list of top-level widgets
            // that may now be out of date.
            return;
        }
        answer(dialog);
        // One at a time: answering may have opened or closed others.
        return;
    }
}

void MessageBoxWatcher::answer(QDialog *dialog)
{
    Seen seen;
    seen.className = QString::fromLatin1(dialog->metaObject()->className());
    seen.objectName = dialog->objectName();
    seen.title = dialog->windowTitle();

    // Clicking a button or running the handler can delete the dialog, and the guard detects that
    // afterwards.
    QPointer<QDialog> guard(dialog);
    m_answering.insert(dialog);
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        seen.icon = box->icon();
        m_seen << seen;
        QAbstractButton *button = nullptr;
        // The search goes: the chosen answer, then the escape button, then the default button. For
        // example, setAnswer(Yes) on a box with only OK finds no Yes button and falls back to the
        // escape button.
        if (m_answer != QMessageBox::NoButton)
            button = box->button(m_answer);
        if (!button)
            button = box->escapeButton();
        if (!button)
            button = box->defaultButton();
        if (button)
            button->click();
        else
            box->reject();
    } else {
        QStringList lines;
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            // Labels that are hidden inside the dialog, and empty labels, are left out of the
            // recorded text.
            if (label->isVisibleTo(dialog) && !label->text().isEmpty())
                lines << label->text();
        }
        seen.text = lines.join(QLatin1Char('\n'));
        m_seen << seen;
        if (m_handler)
            m_handler(dialog);
        // A dialog that the handler left open, or that is still open because there was no handler,
        // is rejected here.
        if (guard && guard->isVisible())
            guard->reject();
    }
    // Only the address is used, so removing it is fine even if the dialog has already been
    // deleted.
    m_answering.remove(dialog);
}

std::function<void(QDialog *)> printToFile(const QString &pdf, bool cancel, bool *asked)
{
    // The asked pointer is written only when a print dialog appears, so it must point to a live
    // bool at that time.
    return [pdf, cancel, asked](QDialog *dialog) {
        // The print dialog is the toolkit's own, known here by its class.
        if (dialog->inherits("QPrintDialog")) {
            // The printer combo box and the file name field are found by the print dialog's
            // internal object names.
            auto *printers = child<QComboBox>(dialog, "printers");
            printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
            child<QLineEdit>(dialog, "filename")->setText(pdf);
            *asked = true;
            dialog->accept();
        } else if (auto *progress = qobject_cast<QProgressDialog *>(dialog)) {
            if (cancel)
                progress->findChild<QPushButton *>()->click();
            else
                (void)QTest::qWaitFor([progress] { return !progress->isVisible(); }, 120000);
        }
    };
}

} // namespace ZuvoTest
