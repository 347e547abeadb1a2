#include "documentimport.h"

#include "OOReader.h"

#include <QTextDocument>
#include <QThread>

namespace {

// The import's thread only runs an event loop, in which the reader does its
// reading (and waits for remote pictures).
class ImportThread : public QThread
{
public:
    using QThread::QThread;

protected:
    void run() override { exec(); }
};

} // namespace

DocumentImport::DocumentImport(const QString &path, quint64 token, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_token(token)
    , m_thread(new ImportThread(this))
{
}

DocumentImport::~DocumentImport()
{
    if (m_thread->isRunning()) {
        // The reader goes with its thread's end (below), in that thread:
        // its timers and transfers cannot be stopped from this one.
        m_thread->quit();
        m_thread->wait();
    }
}

void DocumentImport::start()
{
    // Made here, where it learns what it must ask the screen, then handed
    // to the thread it reads in; it reads once that thread runs (started()
    // is emitted in the new thread: the connection is direct).
    auto *reader = new OOReader(m_path, OOReader::EditorDestination, nullptr);
    reader->moveToThread(m_thread);
    // Deleted in its thread as that ends, whether the import was shown or
    // stopped.
    connect(m_thread, &QThread::finished, reader, &QObject::deleteLater);
    connect(
        m_thread, &QThread::started, m_thread,
        [this, reader] {
            // Queued to this object's thread, behind the reader's last
            // report, ready() finds its error.
            connect(reader, &OOReader::setError, this,
                    [this](const QString &message) { m_error = message; });
            connect(reader, &OOReader::statusRead, this, &DocumentImport::progress);
            connect(
                reader, &OOReader::ready, m_thread, [this] { m_readerDone.store(true); },
                Qt::DirectConnection);
            connect(reader, &OOReader::ready, this, [this, reader] {
                m_reader = reader;
                emit ready(this);
            });
            reader->read();
        },
        Qt::DirectConnection);
    m_thread->start(QThread::InheritPriority);
}

DocumentOpen::Opened DocumentImport::finish()
{
    DocumentOpen::Opened opened;
    opened.content = DocumentOpen::Opened::Content::Document;
    opened.failure = m_error;
    if (m_finished || !m_reader)
        return opened;
    m_finished = true;
    opened.document.reset(m_reader->handOverDocument(thread()));
    m_reader = nullptr;
    // The reader, with the file's archive and what it built on the way, is
    // deleted as its thread ends; the import goes after it.
    connect(m_thread, &QThread::finished, this, &QObject::deleteLater);
    m_thread->quit();
    return opened;
}
