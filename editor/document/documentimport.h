#ifndef ZUVO_EDITOR_DOCUMENT_DOCUMENTIMPORT_H
#define ZUVO_EDITOR_DOCUMENT_DOCUMENTIMPORT_H

#include "documentopen.h"

#include <QObject>
#include <QString>

#include <atomic>

class OOReader;
class QThread;

// One OpenDocument import: the reader in a thread of its own, the token
// its caller knows it by (the tab that waits for the document), and what
// the reader reported. The reader is made by start(), in the caller's
// thread (where it reads what it needs of the screen), is moved to its own
// thread, does its reading there and is deleted there; the thread ends and
// goes with the import.
class DocumentImport : public QObject
{
    Q_OBJECT

public:
    DocumentImport(const QString &path, quint64 token, QObject *parent = nullptr);
    // An import still running is stopped: its reader is deleted in its own
    // thread, which is waited for.
    ~DocumentImport() override;

    void start();

    QString path() const { return m_path; }
    quint64 token() const { return m_token; }
    // Whether the reader is done, though its report may still wait for this
    // thread's event loop.
    bool readerDone() const { return m_readerDone.load(); }

    // Once ready: the file as the openers give it, a document of its own
    // handed over to this thread whole (null when the reader has none) with
    // what the reader reported as the failure. The reader is then let go in
    // its thread, which ends, and the import deletes itself after it.
    DocumentOpen::Opened finish();

signals:
    void ready(DocumentImport *import);
    void progress(int now, int total);

private:
    QString m_path;
    quint64 m_token;
    // What the reader reported before it was ready; empty when nothing.
    QString m_error;
    QThread *m_thread = nullptr;
    // Lives and is deleted in m_thread; touched here only while that thread
    // waits in its event loop.
    OOReader *m_reader = nullptr;
    bool m_finished = false;
    std::atomic<bool> m_readerDone { false };
};

#endif
