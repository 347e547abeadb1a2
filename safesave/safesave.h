#ifndef ZUVO_SAFESAVE_SAFESAVE_H
#define ZUVO_SAFESAVE_SAFESAVE_H

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QSaveFile;

// Finishing a QSaveFile so that the old file is replaced only by a whole new
// one. QSaveFile::commit() alone is not enough: it flushes its buffer while
// it closes, does not take a failed flush (a full disk, a file size limit)
// for a failure, renames the short file over the old one and returns true.
// Here the buffer is flushed and every error looked at before the commit;
// on any failure the writing is cancelled and the old file stays as it was.
namespace SafeSave {

// Writes the content into the file, which is open for writing, and commits
// it. `write` writes the content and returns false when it could not. False
// when anything failed; reason (if given) then receives the system's reason,
// or is left as it was when the failure was the writer's own and no I/O
// error happened.
bool commit(QSaveFile &file, const std::function<bool(QIODevice *)> &write,
            QString *reason = nullptr);
bool commit(QSaveFile &file, const QByteArray &bytes, QString *reason = nullptr);

// Opens a QSaveFile on path and does the same.
bool write(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

} // namespace SafeSave

#endif
