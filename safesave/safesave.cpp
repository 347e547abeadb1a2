#include "safesave.h"

#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace SafeSave {

namespace {

// Why the file takes no more bytes, as the system words it. The toolkit
// loses the reason of a write that the system took in part before it failed
// (a disk that fills up half way): the file's error then says "Unknown
// error", or nothing at all. One more byte at the end of the file fails the
// same way and keeps errno. Empty when that byte is taken after all.
QString systemReason(QSaveFile &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return QString();
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0)
        return qt_error_string(errno);
    const char byte = 0;
    errno = 0;
    if (::pwrite(fd, &byte, 1, end) == 1 || errno == 0)
        return QString();
    return qt_error_string(errno);
}

bool failed(QSaveFile &file, QString *reason)
{
    if (reason) {
        const QString system = systemReason(file);
        if (!system.isEmpty())
            *reason = system;
        else if (file.error() != QFileDevice::NoError)
            *reason = file.errorString();
    }
    // The temporary file goes, whatever the probe left in it.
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
        file, [&bytes](QIODevice *device) { return device->write(bytes) == bytes.size(); }, reason);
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
