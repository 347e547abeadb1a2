#include "safesave.h"

#include <QSaveFile>

namespace SafeSave {

namespace {

bool failed(QSaveFile &file, QString *reason)
{
    if (reason && file.error() != QFileDevice::NoError)
        *reason = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace

bool commit(QSaveFile &file, const std::function<bool(QIODevice *)> &write, QString *reason)
{
    if (!file.isOpen() || !file.isWritable()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    if (!write(&file) || file.error() != QFileDevice::NoError)
        return failed(file, reason);
    // What the buffer still holds reaches the disk here, where a failure is
    // seen; the commit's own flush then has nothing left to write.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failed(file, reason);
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

bool commit(QSaveFile &file, const QByteArray &bytes, QString *reason)
{
    return commit(
        file, [&bytes](QIODevice *device) { return device->write(bytes) == bytes.size(); },
        reason);
}

bool write(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return commit(file, bytes, reason);
}

} // namespace SafeSave
