/*
 * Reads and writes zip archives through zlib. A reader parses lazily: the first query runs
 * scanFiles(), which finds the end record and loads the central records into fileHeaders and a
 * path index. When the directory is missing, it rebuilds those records from the local headers
 * instead. fileData() inflates one member at a time, under a per-member limit and a running total
 * for the whole archive. extractAll() checks every path and link before it creates folders, then
 * links, then files. A writer appends each entry's local header and data at start_of_directory,
 * keeps its central record, and writes the directory and end record in close().
 */
#include "GZip.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <zlib.h>

#include <climits>
#include <cstring>

namespace CZIP {

namespace {

// Little-endian record signatures: local header, central directory record, and end of central
// directory.
constexpr quint32 LocalSignature = 0x04034b50;
constexpr quint32 CentralSignature = 0x02014b50;
constexpr quint32 EndSignature = 0x06054b50;
// Fixed parts of the three records, before their variable name, extra and comment fields. The end
// record's comment is at most 65535 bytes because its length field has 16 bits.
constexpr int LocalHeaderSize = 30;
constexpr int CentralHeaderSize = 46;
constexpr int EndRecordSize = 22;
constexpr int MaxCommentLength = 65535;
// Buffer size for each zlib read or write pass.
constexpr qint64 InflateChunk = 64 * 1024;

// The top byte is widened to uint before its shift, so a byte of 0x80 or more does not shift into
// an int's sign bit.
inline uint readUInt(const uchar *data)
{
    return data[0] + (data[1] << 8) + (data[2] << 16) + (uint(data[3]) << 24);
}

inline ushort readUShort(const uchar *data)
{
    return ushort(data[0] + (data[1] << 8));
}

inline void writeUInt(uchar *data, uint i)
{
    data[0] = i & 0xff;
    data[1] = (i >> 8) & 0xff;
    data[2] = (i >> 16) & 0xff;
    data[3] = (i >> 24) & 0xff;
}

inline void writeUShort(uchar *data, ushort i)
{
    data[0] = i & 0xff;
    data[1] = (i >> 8) & 0xff;
}

// Each owner bit sets both the Owner and the User flag. Example: 0644 gives read and write for
// owner and user, and read for group and others.
QFile::Permissions modeToPermissions(quint32 mode)
{
    QFile::Permissions ret;
    if (mode & 0400)
        ret |= QFile::ReadOwner | QFile::ReadUser;
    if (mode & 0200)
        ret |= QFile::WriteOwner | QFile::WriteUser;
    if (mode & 0100)
        ret |= QFile::ExeOwner | QFile::ExeUser;
    if (mode & 0040)
        ret |= QFile::ReadGroup;
    if (mode & 0020)
        ret |= QFile::WriteGroup;
    if (mode & 0010)
        ret |= QFile::ExeGroup;
    if (mode & 0004)
        ret |= QFile::ReadOther;
    if (mode & 0002)
        ret |= QFile::WriteOther;
    if (mode & 0001)
        ret |= QFile::ExeOther;
    return ret;
}

// Either the Owner or the User flag sets the owner bit, so a round trip through
// modeToPermissions() can add the flag that was missing.
quint32 permissionsToMode(QFile::Permissions perms)
{
    quint32 mode = 0;
    if (perms & (QFile::ReadOwner | QFile::ReadUser))
        mode |= 0400;
    if (perms & (QFile::WriteOwner | QFile::WriteUser))
        mode |= 0200;
    if (perms & (QFile::ExeOwner | QFile::ExeUser))
        mode |= 0100;
    if (perms & QFile::ReadGroup)
        mode |= 0040;
    if (perms & QFile::WriteGroup)
        mode |= 0020;
    if (perms & QFile::ExeGroup)
        mode |= 0010;
    if (perms & QFile::ReadOther)
        mode |= 0004;
    if (perms & QFile::WriteOther)
        mode |= 0002;
    if (perms & QFile::ExeOther)
        mode |= 0001;
    return mode;
}

} // namespace

// One central-directory record, laid out as in the archive.
struct GentralFileHeader
{
    // Every field is a byte array, so the struct has no padding and is read from and written to
    // the device as it stands, 46 bytes long.
    uchar signature[4];
    uchar version_made[2];
    uchar version_needed[2];
    uchar general_purpose_bits[2];
    uchar compression_method[2];
    uchar last_mod_file[4];
    uchar crc_32[4];
    uchar compressed_size[4];
    uchar uncompressed_size[4];
    uchar file_name_length[2];
    uchar extra_field_length[2];
    uchar file_comment_length[2];
    uchar disk_start[2];
    uchar internal_file_attributes[2];
    uchar external_file_attributes[4];
    uchar offset_local_header[4];

    // The local header repeats central bytes 6 to 31 behind its own signature.
    QByteArray toLocalHeader() const
    {
        // The 26 copied bytes run from version needed through the extra field length, in the same
        // order as the local header from offset 4. The local extra length therefore equals the
        // central one.
        QByteArray local(LocalHeaderSize, '\0');
        writeUInt(reinterpret_cast<uchar *>(local.data()), LocalSignature);
        std::memcpy(local.data() + 4, reinterpret_cast<const uchar *>(this) + 6, 26);
        return local;
    }
};
static_assert(sizeof(GentralFileHeader) == CentralHeaderSize, "central header must be packed");

struct FileHeader
{
    GentralFileHeader h;
    // The raw bytes as stored; path is the form that lookups use.
    QByteArray file_name;
    QByteArray extra_field;
    QByteArray file_comment;
    QString path; // file_name decoded once, when the directory is read
};

class QZipPrivate
{
public:
    // With ownDevice set, the device is deleted together with this object; the reader and writer
    // set it for the QFile they create from a file name.
    QZipPrivate(QIODevice *device, bool ownDevice)
        : device(device)
        , ownDevice(ownDevice)
    {
    }
    ~QZipPrivate()
    {
        if (ownDevice)
            delete device;
    }

    QZipReader::FileInfo fillFileInfo(int index) const;

    QIODevice *device;
    bool ownDevice;
    // Set until the directory has been read, and scanFiles() does its work only while it is set.
    // Writing an entry sets it again.
    bool dirtyFileTree = true;
    QList<FileHeader> fileHeaders;
    // Filled only by scanFiles() and recoverMembers(); the writer leaves it empty.
    QHash<QString, int> index; // path -> first header of that path
    QByteArray comment;
    // For a reader, the directory offset taken from the end record. For a writer, the offset where
    // the next entry goes, which close() then uses as the directory's offset.
    uint start_of_directory = 0;
};

QZipReader::FileInfo QZipPrivate::fillFileInfo(int index) const
{
    QZipReader::FileInfo info;
    const FileHeader &header = fileHeaders.at(index);
    // In archives made on Unix, the upper 16 bits of the external attributes hold a Unix mode; its
    // type nibble 0x4000, 0x8000 or 0xA000 marks a folder, file or link. An entry whose nibble is
    // none of these has all three flags false, and extraction then goes by its path.
    const quint32 mode = readUInt(header.h.external_file_attributes) >> 16;
    info.filePath = header.path;
    info.isDir = (mode & 0xF000) == 0x4000;
    info.isFile = (mode & 0xF000) == 0x8000;
    info.isSymLink = (mode & 0xF000) == 0xA000;
    info.permissions = modeToPermissions(mode);
    info.crc32 = readUInt(header.h.crc_32);
    // The size the directory claims, before any data is read.
    info.size = readUInt(header.h.uncompressed_size);
    return info;
}

class GZipReaderPrivate : public QZipPrivate
{
public:
    GZipReaderPrivate(QIODevice *device, bool ownDevice)
        : QZipPrivate(device, ownDevice)
    {
    }

    void scanFiles();
    // The members of an archive without its directory, as far as their
    // local headers and data are there, in the order they are stored.
    void recoverMembers(qint64 size);
    bool readDescriptor(qint64 *next, quint32 *crc);
    static void fillCentralHeader(FileHeader &header, const uchar *local, qint64 pos, quint32 crc,
                                  qint64 compressed, qint64 uncompressed);
    // Inflates the deflate stream at `start`, of at most `available` bytes,
    // without keeping what it makes: the bytes it takes, and in `produced`
    // what it makes, up to `limit`. `ended` tells whether the stream ended.
    qint64 measureDeflated(qint64 start, qint64 available, qint64 limit, qint64 *produced,
                           bool *ended);
    // `ended` tells whether the member's deflate stream came to its end.
    QByteArray inflateMember(const QString &name, qint64 compressed, qint64 expected, qint64 limit,
                             bool *tooLargeOut, bool *endedOut);

    QZipReader::Status status = QZipReader::NoError;
    qint64 bytesInflated = 0; // bytes handed out by fileData, for the archive bound
    // The directory was missing or cut, or a member's data were: what was
    // read of the archive is not all of it.
    bool damaged = false;
};

class GZipWriterPrivate : public QZipPrivate
{
public:
    GZipWriterPrivate(QIODevice *device, bool ownDevice)
        : QZipPrivate(device, ownDevice)
    {
    }

    enum EntryType { Directory, File, Symlink };
    void addEntry(EntryType type, const QString &fileName, const QByteArray &contents);
    // An entry whose data are given as they are written: deflated (method
    // 8) when `deflated`, else stored; crc and size are the contents'.
    void writeEntry(EntryType type, const QString &fileName, const QByteArray &data, bool deflated,
                    quint32 crc, qint64 size);

    QZipWriter::Status status = QZipWriter::NoError;
    // Mode bits given to every entry written after they are set; the default maps to 0600.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    QZipWriter::CompressionPolicy compressionPolicy = QZipWriter::AlwaysCompress;
};

void GZipReaderPrivate::scanFiles()
{
    // Later calls return at once, whatever the first call found.
    if (!dirtyFileTree)
        return;

    // A device the reader could not open leaves dirtyFileTree set, so the next query tries again.
    // A device open only for writing is refused.
    if (!(device->isOpen() || device->open(QIODevice::ReadOnly))) {
        status = QZipReader::FileOpenError;
        return;
    }
    if ((device->openMode() & QIODevice::ReadOnly) == 0) {
        status = QZipReader::FileReadError;
        return;
    }

    // Cleared before parsing, so a broken archive is not parsed again on every query.
    dirtyFileTree = false;

    device->seek(0);
    uchar tmp[4];
    // An archive with no members begins with its end record, so it reads as holding nothing,
    // without being marked damaged. So does a file that is not a zip at all.
    if (device->read(reinterpret_cast<char *>(tmp), 4) != 4 || readUInt(tmp) != LocalSignature) {
        qWarning("QZip: not a zip file!");
        return;
    }

    // The end record is searched from the last place it can be towards the start;
    // the tail of the file that can hold it is read once.
    const qint64 size = device->size();
    // At most 22 + 65535 bytes, since a record with the longest comment starts that far from the
    // end.
    const qint64 tailSize = qMin<qint64>(size, EndRecordSize + MaxCommentLength);
    const qint64 tailStart = size - tailSize;
    device->seek(tailStart);
    const QByteArray tail = device->read(tailSize);
    const uchar *end = nullptr;
    int behind = 0;
    // Candidates step back one byte at a time from the last possible place. i counts the bytes
    // behind the candidate, which is the comment length a sound record declares. Example: a
    // 1000-byte archive with a 5-byte comment has its record at 973, found at i = 5.
    for (int i = 0;; ++i) {
        const qint64 pos = size - EndRecordSize - i;
        // The tail check also covers a read that returned fewer bytes than it asked for.
        if (pos < 0 || i > MaxCommentLength || pos - tailStart + EndRecordSize > tail.size()) {
            qWarning("QZip: EndOfDirectory not found");
            // The directory is the last thing an archive holds: an archive
            // cut short has none, and what it still holds is found member by
            // member.
            damaged = true;
            recoverMembers(size);
            return;
        }
        const uchar *rec = reinterpret_cast<const uchar *>(tail.constData()) + (pos - tailStart);
        if (readUInt(rec) == EndSignature) {
            end = rec;
            behind = i;
            break;
        }
    }

    // A mismatch only raises a warning; the comment kept is cut to the bytes that really follow
    // the record.
    const int commentLength = readUShort(end + 20);
    if (commentLength != behind)
        qWarning("QZip: failed to parse zip file.");
    comment = QByteArray(reinterpret_cast<const char *>(end) + EndRecordSize,
                         qMin(commentLength, behind));

    // Offset 10 holds the archive's total entry count and offset 16 the directory's offset. The
    // count sizes both containers up front.
    const int numEntries = readUShort(end + 10);
    start_of_directory = readUInt(end + 16);
    if (!device->seek(start_of_directory)) {
        qWarning("QZip: Failed to read complete header, index may be incomplete");
        damaged = true;
        return;
    }
    fileHeaders.reserve(numEntries);
    index.reserve(numEntries);
    // Each record is the fixed 46 bytes followed by its name, extra field and comment, whose
    // lengths come from the fixed part. A short read or a wrong signature stops the walk, keeps
    // the records read so far, and marks the archive damaged.
    for (int i = 0; i < numEntries; ++i) {
        FileHeader header;
        const qint64 read =
            device->read(reinterpret_cast<char *>(&header.h), sizeof(GentralFileHeader));
        if (read < qint64(sizeof(GentralFileHeader))) {
            qWarning("QZip: Failed to read complete header, index may be incomplete");
            damaged = true;
            break;
        }
        if (readUInt(header.h.signature) != CentralSignature) {
            qWarning("QZip: invalid header signature, index may be incomplete");
            damaged = true;
            break;
        }

        const int nameLength = readUShort(header.h.file_name_length);
        header.file_name = device->read(nameLength);
        if (header.file_name.size() != nameLength) {
            qWarning("QZip: Failed to read filename from zip index, index may be incomplete");
            damaged = true;
            break;
        }
        const int extraLength = readUShort(header.h.extra_field_length);
        header.extra_field = device->read(extraLength);
        if (header.extra_field.size() != extraLength) {
            qWarning("QZip: Failed to read extra field in zip file, skipping file, index may be "
                     "incomplete");
            damaged = true;
            break;
        }
        const int commentLen = readUShort(header.h.file_comment_length);
        header.file_comment = device->read(commentLen);
        if (header.file_comment.size() != commentLen) {
            qWarning("QZip: Failed to read read file comment, index may be incomplete");
            damaged = true;
            break;
        }
        // Names are decoded as UTF-8, whatever the archive's flags say.
        header.path = QString::fromUtf8(header.file_name);
        fileHeaders.append(header);
    }
    // A path listed twice resolves to its first entry.
    index.clear();
    // Walking backwards, each insert of a repeated path overwrites the entry for a later index, so
    // the lowest index is what remains.
    for (int i = fileHeaders.size() - 1; i >= 0; --i)
        index.insert(fileHeaders.at(i).path, i);
}

// The data descriptor after a member's data, at `next`: its CRC, and `next`
// moved past it. False when the archive ends before the descriptor does.
bool GZipReaderPrivate::readDescriptor(qint64 *next, quint32 *crc)
{
    uchar tail[16];
    // A failed seek counts as nothing read.
    const qint64 got =
        device->seek(*next) ? device->read(reinterpret_cast<char *>(tail), sizeof tail) : 0;
    // The descriptor's signature is optional: with it the descriptor is 16 bytes (signature, CRC,
    // two sizes), without it 12. Only the CRC is taken; the caller keeps the sizes it measured.
    const bool signature = got >= 4 && readUInt(tail) == 0x08074b50;
    const qint64 length = signature ? 16 : 12;
    if (got < length)
        return false;
    *crc = readUInt(tail + (signature ? 4 : 0));
    *next += length;
    return true;
}

// The directory entry a member would have had, made from its local header
// (whose file name the header holds already) and what was found of it.
void GZipReaderPrivate::fillCentralHeader(FileHeader &header, const uchar *local, qint64 pos,
                                          quint32 crc, qint64 compressed, qint64 uncompressed)
{
    // Starts from zeros, so version made, the extra and comment lengths and the disk fields are
    // all 0. The copied fields sit at local offsets 4, 6, 8 and 10, and sizes above 32 bits are
    // clamped to UINT_MAX.
    std::memset(&header.h, 0, sizeof(GentralFileHeader));
    writeUInt(header.h.signature, CentralSignature);
    writeUShort(header.h.version_needed, readUShort(local + 4));
    writeUShort(header.h.general_purpose_bits, readUShort(local + 6));
    writeUShort(header.h.compression_method, readUShort(local + 8));
    std::memcpy(header.h.last_mod_file, local + 10, 4);
    writeUInt(header.h.crc_32, crc);
    writeUInt(header.h.compressed_size, uint(qMin<qint64>(compressed, UINT_MAX)));
    writeUInt(header.h.uncompressed_size, uint(qMin<qint64>(uncompressed, UINT_MAX)));
    writeUShort(header.h.file_name_length, ushort(header.file_name.size()));
    header.path = QString::fromUtf8(header.file_name);
    // A local header has no file mode: a path ending in "/" is a folder.
    const quint32 mode = header.path.endsWith(QLatin1Char('/')) ? 0x4000 | 0755 : 0x8000 | 0644;
    writeUInt(header.h.external_file_attributes, mode << 16);
    // The offset points back at this member's local header, which is where fileData() starts
    // reading.
    writeUInt(header.h.offset_local_header, uint(pos));
}

void GZipReaderPrivate::recoverMembers(qint64 size)
{
    // Bounded as the directory is (its count has 16 bits), and by the bytes
    // the walk may inflate to find where deflated members end.
    constexpr int MaxRecovered = 65535;
    qint64 pos = 0;
    qint64 inflated = 0;
    // Each pass reads one local header at pos and moves pos to the header after its data. The walk
    // stops at the first place that is not a local header, at the end of the file, or after a
    // member whose end could not be found.
    while (fileHeaders.size() < MaxRecovered && pos + LocalHeaderSize <= size) {
        uchar local[LocalHeaderSize];
        if (!device->seek(pos) ||
            device->read(reinterpret_cast<char *>(local), LocalHeaderSize) != LocalHeaderSize ||
            readUInt(local) != LocalSignature)
            break;
        const ushort flags = readUShort(local + 6);
        const ushort method = readUShort(local + 8);
        const int nameLength = readUShort(local + 26);
        const int extraLength = readUShort(local + 28);
        FileHeader header;
        header.file_name = device->read(nameLength);
        if (header.file_name.size() != nameLength)
            break;
        // The extra field is skipped, not read: dataStart lies past the header, the name and the
        // extra field.
        const qint64 dataStart = pos + LocalHeaderSize + nameLength + extraLength;
        if (dataStart > size)
            break;
        const qint64 available = size - dataStart;
        // With bit 3 set the sizes follow the data, in a descriptor: a
        // deflated member ends where its stream does; a stored one has no
        // end that can be found.
        const bool descriptor = flags & 0x08;
        // Without bit 3, the local header's sizes and CRC are used as they stand.
        qint64 compressed = readUInt(local + 18);
        qint64 uncompressed = readUInt(local + 22);
        quint32 crc = readUInt(local + 14);
        bool whole = true;
        // For a deflated member, the compressed length is what the inflater took before the stream
        // ended, and the size is what it produced. A stream that did not end, was cut, or went
        // past MaxMemberSize leaves whole false.
        if (method == 8 && descriptor) {
            bool ended = false;
            qint64 produced = 0;
            compressed =
                measureDeflated(dataStart, available, QZipReader::MaxMemberSize, &produced, &ended);
            uncompressed = produced;
            inflated += produced;
            whole = ended;
        } else if (descriptor) {
            break;
        } else if (compressed > available) {
            compressed = available;
            if (method == 0)
                uncompressed = available;
            whole = false;
        }
        qint64 next = dataStart + compressed;
        // A missing descriptor after the stream also ends the walk, once this member has been
        // recorded.
        if (whole && descriptor)
            whole = readDescriptor(&next, &crc);
        fillCentralHeader(header, local, pos, crc, compressed, uncompressed);
        fileHeaders.append(header);
        // The member is recorded before the walk stops, so a cut last member still appears in the
        // list. The running total of inflated bytes bounds the work, since every deflated member
        // with a descriptor is inflated once here.
        if (!whole || inflated > QZipReader::MaxArchiveSize)
            break;
        pos = next;
    }
    qWarning("QZip: the archive has no directory; %d members found by their local headers",
             int(fileHeaders.size()));
    index.clear();
    for (int i = fileHeaders.size() - 1; i >= 0; --i)
        index.insert(fileHeaders.at(i).path, i);
}

qint64 GZipReaderPrivate::measureDeflated(qint64 start, qint64 available, qint64 limit,
                                          qint64 *produced, bool *ended)
{
    *produced = 0;
    *ended = false;
    // A failed seek or zlib start gives 0 bytes taken, with ended false.
    if (!device->seek(start))
        return 0;
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    // A negative window size makes zlib read raw deflate data, with no zlib header or checksum,
    // which is how zip members store it.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return 0;
    // The output buffer is reused on every pass; only the count of bytes produced is kept.
    QByteArray in(InflateChunk, Qt::Uninitialized);
    QByteArray out(InflateChunk, Qt::Uninitialized);
    qint64 remaining = available;
    qint64 taken = 0;
    for (;;) {
        if (zs.avail_in == 0) {
            // Reads never go past available, so a stream with no end stops at the end of the file.
            const qint64 n =
                remaining > 0 ? device->read(in.data(), qMin<qint64>(in.size(), remaining)) : 0;
            if (n <= 0)
                break;
            remaining -= n;
            zs.next_in = reinterpret_cast<Bytef *>(in.data());
            zs.avail_in = uInt(n);
        }
        zs.next_out = reinterpret_cast<Bytef *>(out.data());
        zs.avail_out = uInt(out.size());
        const uInt before = zs.avail_in;
        const int ret = inflate(&zs, Z_NO_FLUSH);
        // taken counts only what inflate consumed, so input read beyond the stream's end is left
        // out. That makes taken the member's compressed length.
        taken += before - zs.avail_in;
        *produced += out.size() - zs.avail_out;
        if (ret == Z_STREAM_END) {
            *ended = true;
            break;
        }
        // Z_BUF_ERROR means no progress on this pass. The loop refills the input and stops when
        // none is left. The limit test ends the measuring once more than limit bytes have come
        // out.
        if ((ret != Z_OK && ret != Z_BUF_ERROR) || *produced > limit)
            break;
    }
    inflateEnd(&zs);
    return taken;
}

QByteArray GZipReaderPrivate::inflateMember(const QString &name, qint64 compressed, qint64 expected,
                                            qint64 limit, bool *tooLargeOut, bool *endedOut)
{
    *endedOut = false;
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return QByteArray();

    // Start at the recorded size (an honest member inflates without growing), but
    // never above what the compressed bytes can possibly expand to.
    qint64 capacity = qMax<qint64>(1, expected);
    // 1032 is deflate's largest expansion per input byte. A member claiming 1 GiB from 1000
    // compressed bytes starts at 1000 × 1032 + 64 = 1,032,064 bytes.
    capacity = qMin(capacity, compressed * 1032 + 64);
    // limit + 1 leaves room for one byte past the limit, which is how going over it is detected.
    capacity = qMin(capacity, limit + 1);
    QByteArray out(capacity, Qt::Uninitialized);
    // The input buffer is never larger than the compressed data, and is at least one byte.
    QByteArray in(qMin(InflateChunk, qMax<qint64>(compressed, 1)), Qt::Uninitialized);
    qint64 remainingIn = compressed;
    qint64 produced = 0;
    bool tooLarge = false;

    for (;;) {
        // A failed or empty read ends the input. inflate then makes no progress, and the loop ends
        // as for a truncated stream.
        if (zs.avail_in == 0 && remainingIn > 0) {
            const qint64 n = device->read(in.data(), qMin<qint64>(in.size(), remainingIn));
            if (n <= 0) {
                remainingIn = 0;
            } else {
                remainingIn -= n;
                zs.next_in = reinterpret_cast<Bytef *>(in.data());
                zs.avail_in = uInt(n);
            }
        }
        // A full buffer doubles, but never beyond limit + 1. A full buffer already past the limit
        // marks the member too large.
        if (produced == out.size()) {
            if (out.size() > limit) {
                tooLarge = true;
                break;
            }
            out.resize(qMin<qint64>(out.size() * 2, limit + 1));
        }
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        // Keeps each pass's space within zlib's uInt count, at most 1 GiB.
        zs.avail_out = uInt(qMin<qint64>(out.size() - produced, 1 << 30));
        const int ret = inflate(&zs, Z_NO_FLUSH);
        // produced is measured from the buffer's start because next_out is set from out.data() on
        // each pass, and growing may move the buffer.
        produced = reinterpret_cast<char *>(zs.next_out) - out.data();
        if (produced > limit) {
            tooLarge = true;
            break;
        }
        if (ret == Z_STREAM_END) {
            *endedOut = true;
            break;
        }
        if (ret == Z_OK)
            continue;
        if (ret == Z_BUF_ERROR && zs.avail_out == 0)
            continue; // output full: grow and go on
        if (ret == Z_BUF_ERROR || ret == Z_NEED_DICT || ret == Z_DATA_ERROR) {
            // No progress with input exhausted is a truncated stream.
            qWarning("QZip: Z_DATA_ERROR: Input data is corrupted");
            break;
        }
        if (ret == Z_MEM_ERROR) {
            qWarning("QZip: Z_MEM_ERROR: Not enough memory");
            break;
        }
        // Any other return also ends the loop, with ended false.
        break;
    }
    inflateEnd(&zs);

    *tooLargeOut = tooLarge;
    // A member over the limit gives no data at all. A broken stream gives what was inflated before
    // the error, with ended false.
    if (tooLarge) {
        qWarning("QZip: %s inflates beyond the size limit, skipping it", qUtf8Printable(name));
        return QByteArray();
    }
    out.truncate(produced);
    return out;
}

void GZipWriterPrivate::addEntry(EntryType type, const QString &fileName,
                                 const QByteArray &contents)
{
    // AutoCompress stores contents of 63 bytes or fewer and deflates larger ones.
    bool compress = false;
    switch (compressionPolicy) {
    case QZipWriter::AlwaysCompress:
        compress = true;
        break;
    case QZipWriter::NeverCompress:
        compress = false;
        break;
    case QZipWriter::AutoCompress:
        compress = contents.size() > 63;
        break;
    }

    QByteArray data = contents;
    if (compress) {
        z_stream zs;
        std::memset(&zs, 0, sizeof(zs));
        bool ok = false;
        // Raw deflate, as zip method 8 needs, at the default level with memory level 8.
        if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY) == Z_OK) {
            // deflateBound gives the most the output can need, so a single deflate call with
            // Z_FINISH can complete the stream. Any result other than Z_STREAM_END counts as
            // failure.
            QByteArray buffer(qsizetype(deflateBound(&zs, uLong(contents.size()))),
                              Qt::Uninitialized);
            zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(contents.constData()));
            zs.avail_in = uInt(contents.size());
            zs.next_out = reinterpret_cast<Bytef *>(buffer.data());
            zs.avail_out = uInt(buffer.size());
            const int ret = deflate(&zs, Z_FINISH);
            if (ret == Z_STREAM_END) {
                buffer.truncate(qsizetype(zs.total_out));
                data = buffer;
                ok = true;
            } else if (ret == Z_MEM_ERROR) {
                qWarning("QZip: Z_MEM_ERROR: Not enough memory to compress file, skipping");
            }
            deflateEnd(&zs);
        } else {
            qWarning("QZip: Z_MEM_ERROR: Not enough memory to compress file, skipping");
        }
        // What cannot be compressed is stored as it is: the entry keeps its contents.
        compress = ok;
        if (!ok)
            data = contents;
    }
    // The CRC always covers the original contents, stored or deflated, and the size passed on is
    // theirs.
    uLong crc = crc32(0L, nullptr, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef *>(contents.constData()), uInt(contents.size()));
    writeEntry(type, fileName, data, compress, quint32(crc), contents.size());
}

void GZipWriterPrivate::writeEntry(EntryType type, const QString &fileName, const QByteArray &data,
                                   bool compress, quint32 crc, qint64 size)
{
    // A device not yet open is opened for writing. If that fails, nothing is written and no record
    // is kept.
    if (!(device->isOpen() || device->open(QIODevice::WriteOnly))) {
        status = QZipWriter::FileOpenError;
        return;
    }
    // Each entry goes where the previous one ended, starting at offset 0. Only close() writes the
    // directory there.
    device->seek(start_of_directory);

    FileHeader header;
    std::memset(&header.h, 0, sizeof(GentralFileHeader));
    writeUInt(header.h.signature, CentralSignature);
    // 0x14 is format version 2.0, which deflated entries and folders require.
    writeUShort(header.h.version_needed, 0x14);
    writeUInt(header.h.uncompressed_size, uint(size));

    const QDateTime now = QDateTime::currentDateTime();
    uint time = 0;
    uint date = 0;
    if (now.isValid()) {
        const QTime t = now.time();
        const QDate d = now.date();
        // MS-DOS time: hours in bits 11-15, minutes in bits 5-10, halved seconds in bits 0-4.
        // 14:30:45 gives 14 × 2048 + 30 × 32 + 22 = 29654, so odd seconds round down.
        time = uint(t.hour() * 2048 + t.minute() * 32 + t.second() / 2);
        // MS-DOS date: years since 1980 in bits 9-15, month in bits 5-8, day in bits 0-4. A year
        // before 1980 is written as 1980.
        date = uint(qMax(0, d.year() - 1980) * 512 + d.month() * 32 + d.day());
    }
    // The time fills the field's first two bytes and the date the second two.
    writeUShort(header.h.last_mod_file, ushort(time));
    writeUShort(header.h.last_mod_file + 2, ushort(date));

    writeUShort(header.h.compression_method, compress ? 8 : 0);
    writeUInt(header.h.compressed_size, uint(data.size()));
    writeUInt(header.h.crc_32, uint(crc));

    header.file_name = fileName.toUtf8();
    // The name length field has 16 bits, so the UTF-8 name is cut to 65535 bytes, and path is
    // decoded from what is kept.
    if (header.file_name.size() > 0xffff) {
        qWarning("QZip: Filename too long, chopping it to 65535 characters");
        header.file_name = header.file_name.left(0xffff);
    }
    header.path = QString::fromUtf8(header.file_name);
    writeUShort(header.h.file_name_length, ushort(header.file_name.size()));
    // 0x0300 marks the entry as made on Unix, so readers take the upper half of the external
    // attributes as a Unix mode. The lines below fill that mode.
    writeUShort(header.h.version_made, 0x0300);

    quint32 mode = permissionsToMode(permissions);
    switch (type) {
    case Directory:
        mode |= 0x4000;
        break;
    case File:
        mode |= 0x8000;
        break;
    case Symlink:
        mode |= 0xA000;
        break;
    }
    writeUInt(header.h.external_file_attributes, mode << 16);
    // The local header starts where this entry starts, at the end of the previous entry's data.
    writeUInt(header.h.offset_local_header, start_of_directory);

    // The record is kept even when a write below fails; status then reports the failure.
    fileHeaders.append(header);

    // No extra field is written, and the copied extra length is 0 from the zeroed header, so the
    // data follow the name directly.
    const QByteArray local = header.h.toLocalHeader();
    bool ok = device->write(local) == local.size();
    ok = ok && device->write(header.file_name) == header.file_name.size();
    ok = ok && device->write(data) == data.size();
    if (!ok)
        status = QZipWriter::FileWriteError;
    // The next entry, or the directory, starts right after this data.
    start_of_directory = uint(device->pos());
    dirtyFileTree = true;
}

// ---------------------------------------------------------------- FileInfo

QZipReader::FileInfo::FileInfo()
    : isDir(false)
    , isFile(true)
    , isSymLink(false)
    , crc32(0)
    , size(0)
    , d(nullptr)
{
}

// A copy leaves d null; operator= copies every other field.
QZipReader::FileInfo::FileInfo(const FileInfo &other)
    : FileInfo()
{
    operator=(other);
}

QZipReader::FileInfo &QZipReader::FileInfo::operator=(const FileInfo &other)
{
    filePath = other.filePath;
    isDir = other.isDir;
    isFile = other.isFile;
    isSymLink = other.isSymLink;
    permissions = other.permissions;
    crc32 = other.crc32;
    size = other.size;
    return *this;
}

QZipReader::FileInfo::~FileInfo() = default;

// ---------------------------------------------------------------- QZipReader

namespace {

// Maps the file's open error to the reader's status. Error kinds without a status of their own
// become FileError.
QZipReader::Status readerStatus(QFile::FileError error)
{
    switch (error) {
    case QFile::NoError:
        return QZipReader::NoError;
    case QFile::ReadError:
        return QZipReader::FileReadError;
    case QFile::OpenError:
        return QZipReader::FileOpenError;
    case QFile::PermissionsError:
        return QZipReader::FilePermissionsError;
    default:
        return QZipReader::FileError;
    }
}

QZipWriter::Status writerStatus(QFile::FileError error)
{
    switch (error) {
    case QFile::NoError:
        return QZipWriter::NoError;
    case QFile::WriteError:
        return QZipWriter::FileWriteError;
    case QFile::OpenError:
        return QZipWriter::FileOpenError;
    case QFile::PermissionsError:
        return QZipWriter::FilePermissionsError;
    default:
        return QZipWriter::FileError;
    }
}

} // namespace

// The file is opened in the mode given, and a failure only sets status. scanFiles() tries to open
// it for reading again when it is first needed. The reader owns the QFile.
QZipReader::QZipReader(const QString &archive, QIODevice::OpenMode mode)
{
    auto *f = new QFile(archive);
    f->open(mode);
    d = new GZipReaderPrivate(f, true);
    d->status = readerStatus(f->error());
}

// The device stays the caller's, although the destructor closes it.
QZipReader::QZipReader(QIODevice *device)
    : d(new GZipReaderPrivate(device, false))
{
    Q_ASSERT(device);
}

QZipReader::~QZipReader()
{
    // Closes the device even when the caller supplied it.
    close();
    delete d;
}

bool QZipReader::isReadable() const
{
    return d->device->isReadable();
}

bool QZipReader::exists() const
{
    // Any device that is not a QFile counts as existing.
    auto *f = qobject_cast<QFile *>(d->device);
    if (f == nullptr)
        return true;
    return f->exists();
}

QList<QZipReader::FileInfo> QZipReader::fileInfoList() const
{
    // Each query first makes sure the directory has been read. A reader whose archive could not be
    // opened reports no entries.
    d->scanFiles();
    QList<FileInfo> files;
    files.reserve(d->fileHeaders.size());
    for (int i = 0; i < d->fileHeaders.size(); ++i)
        files.append(d->fillFileInfo(i));
    return files;
}

bool QZipReader::isDamaged() const
{
    // Also true once fileData() meets a member shorter than its records say, because reading sets
    // damaged as well.
    d->scanFiles();
    return d->damaged;
}

int QZipReader::count() const
{
    d->scanFiles();
    return d->fileHeaders.size();
}

QZipReader::FileInfo QZipReader::entryInfoAt(int index) const
{
    d->scanFiles();
    if (index >= 0 && index < d->fileHeaders.size())
        return d->fillFileInfo(index);
    // An index out of range gives an entry with no type and an empty path; the default constructor
    // alone would call it a file.
    FileInfo empty;
    empty.isFile = false;
    return empty;
}

QByteArray QZipReader::fileData(const QString &fileName) const
{
    // Bounded by MaxMemberSize and by whatever the archive's total still allows.
    return fileData(fileName, MaxMemberSize);
}

QByteArray QZipReader::fileData(const QString &fileName, qint64 maxSize, bool *tooLarge) const
{
    if (tooLarge != nullptr)
        *tooLarge = false;
    d->scanFiles();
    // A name that is not listed gives empty data, without setting tooLarge.
    const auto found = d->index.constFind(fileName);
    if (found == d->index.constEnd())
        return QByteArray();

    const FileHeader &header = d->fileHeaders.at(found.value());
    const qint64 compressedSize = readUInt(header.h.compressed_size);
    const qint64 uncompressedSize = readUInt(header.h.uncompressed_size);
    const qint64 start = readUInt(header.h.offset_local_header);
    // maxSize is clamped to 0..MaxMemberSize, and limit is further cut to what remains of
    // MaxArchiveSize after earlier calls. Each result is at most limit bytes, so bytesInflated
    // never exceeds MaxArchiveSize and limit never drops below 0.
    const qint64 memberLimit = qBound<qint64>(0, maxSize, MaxMemberSize);
    const qint64 limit = qMin(memberLimit, MaxArchiveSize - d->bytesInflated);

    // The three checks run from the fixed bound, to the caller's bound, to the archive's remaining
    // total. Each one sets tooLarge, and its warning names the bound that refused the member.
    if (uncompressedSize > MaxMemberSize) {
        qWarning("QZip: %s is larger than 256 MiB, skipping it", qUtf8Printable(fileName));
        if (tooLarge != nullptr)
            *tooLarge = true;
        return QByteArray();
    }
    if (uncompressedSize > memberLimit) {
        qWarning("QZip: %s is larger than %lld bytes, skipping it", qUtf8Printable(fileName),
                 static_cast<long long>(memberLimit));
        if (tooLarge != nullptr)
            *tooLarge = true;
        return QByteArray();
    }
    if (uncompressedSize > limit) {
        qWarning("QZip: the archive holds more than 512 MiB, skipping %s",
                 qUtf8Printable(fileName));
        if (tooLarge != nullptr)
            *tooLarge = true;
        return QByteArray();
    }

    // The data's position comes from the local header's own name and extra lengths, which can
    // differ from the directory's.
    QIODevice *device = d->device;
    uchar local[LocalHeaderSize];
    if (!device->seek(start) ||
        device->read(reinterpret_cast<char *>(local), LocalHeaderSize) != LocalHeaderSize) {
        qWarning("QZip: Failed to read the local header of %s", qUtf8Printable(fileName));
        return QByteArray();
    }
    if (readUInt(local) != LocalSignature) {
        qWarning("QZip: invalid local header signature of %s", qUtf8Printable(fileName));
        return QByteArray();
    }
    const int method = readUShort(local + 8);
    const qint64 dataStart =
        start + LocalHeaderSize + readUShort(local + 26) + readUShort(local + 28);
    // The directory may claim more bytes than the file holds.
    const qint64 available = qMax<qint64>(0, device->size() - dataStart);
    // A cut file yields fewer compressed bytes than recorded, and the seek lands no further than
    // the end of the file.
    const qint64 compressed = qMin(compressedSize, available);
    if (!device->seek(qMin(dataStart, device->size()))) {
        qWarning("QZip: Failed to read the local header of %s", qUtf8Printable(fileName));
        return QByteArray();
    }

    QByteArray result;
    if (method == 0) {
        // A stored member is read as it is, never beyond its recorded size.
        result = device->read(qMin(compressed, uncompressedSize));
        // Fewer bytes than the member has: the archive was cut short.
        if (result.size() < uncompressedSize)
            d->damaged = true;
    } else if (method == 8) {
        bool over = false;
        bool ended = false;
        // A deflated member is inflated within the remaining budget. An inflate that stops before
        // the stream's end, without going over the limit, marks the archive damaged.
        result = d->inflateMember(fileName, compressed, uncompressedSize, limit, &over, &ended);
        if (over && tooLarge != nullptr)
            *tooLarge = true;
        if (!over && !ended)
            d->damaged = true;
    } else {
        qWarning("QZip: Unknown compression method");
        return QByteArray();
    }
    // Stored bytes count against the archive's total just as inflated ones do.
    d->bytesInflated += result.size();
    return result;
}

namespace {

// A member path that stays below the folder it is extracted to: relative, no
// ".." segment, no drive letter.
bool isSafeRelativePath(const QString &path)
{
    // Refuses "/x", "\x", "C:..." and any ".." segment with either separator. "a/../b" and
    // "a\..\b" are refused; "a/..b" is not.
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')))
        return false;
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        return false;
    const QString unified = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList segments = unified.split(QLatin1Char('/'));
    for (const QString &s : segments) {
        if (s == QLatin1String(".."))
            return false;
    }
    return true;
}

bool isInside(const QString &base, const QString &cleanTarget)
{
    // The added slash keeps out a sibling with a longer name: with base "/d/out", "/d/out2/x" is
    // not inside.
    return cleanTarget == base || cleanTarget.startsWith(base + QLatin1Char('/'));
}

// True when a folder on the way from `base` to `target` (the target included
// when `withTarget`) is a symbolic link: writing there would leave the places
// the archive is allowed to write.
bool passesThroughLink(const QString &base, const QString &target, bool withTarget)
{
    // Expects target to lie below base, as allInside() has checked. With base "/d" and target
    // "/d/a/b", it tests "/d/a" and then "/d/a/b".
    const QString rel = target.mid(base.size() + 1);
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = base;
    for (int i = 0; i < parts.size(); ++i) {
        current += QLatin1Char('/') + parts.at(i);
        if (i == parts.size() - 1 && !withTarget)
            break;
        if (QFileInfo(current).isSymLink())
            return true;
    }
    return false;
}

// Every entry is checked before anything is written, so an archive that
// names a place outside the destination writes nothing at all.
bool allInside(const QZipReader &zip, const QString &base, const QList<QZipReader::FileInfo> &all)
{
    for (const QZipReader::FileInfo &fi : all) {
        // The path is cleaned before the prefix test, and the raw path is also checked for ".."
        // segments.
        const QString target = QDir::cleanPath(base + QLatin1Char('/') + fi.filePath);
        if (!isSafeRelativePath(fi.filePath) || !isInside(base, target)) {
            qWarning("QZip: refusing to extract %s outside the destination",
                     qUtf8Printable(fi.filePath));
            return false;
        }
        if (!fi.isSymLink)
            continue;
        // A link's target is its member's data, resolved from the link's own folder. With base
        // "/d", a link "a/l" pointing to "../../x" resolves to "/x" and is refused; a link that
        // resolves to base itself is refused too.
        const QString dest = QFile::decodeName(zip.fileData(fi.filePath));
        const QString resolved =
            QDir::cleanPath(QFileInfo(target).path() + QLatin1Char('/') + dest);
        if (dest.isEmpty() || QDir::isAbsolutePath(dest) || !isInside(base, resolved) ||
            resolved == base) {
            qWarning("QZip: refusing the link %s that points outside the destination",
                     qUtf8Printable(fi.filePath));
            return false;
        }
    }
    return true;
}

// An entry of no type is a folder when its path ends in "/", else a file.
bool isFolderEntry(const QZipReader::FileInfo &fi)
{
    const bool typeless = !fi.isDir && !fi.isFile && !fi.isSymLink;
    return fi.isDir || (typeless && fi.filePath.endsWith(QLatin1Char('/')));
}

bool isFileEntry(const QZipReader::FileInfo &fi)
{
    // A symbolic link counts as neither a folder entry nor a file entry.
    const bool typeless = !fi.isDir && !fi.isFile && !fi.isSymLink;
    return fi.isFile || (typeless && !fi.filePath.endsWith(QLatin1Char('/')));
}

bool makeFolders(const QString &base, const QList<QZipReader::FileInfo> &all)
{
    QDir baseDir(base);
    for (const QZipReader::FileInfo &fi : all) {
        if (!isFolderEntry(fi))
            continue;
        const QString target = QDir::cleanPath(base + QLatin1Char('/') + fi.filePath);
        // mkpath on an absolute path creates every missing folder down to target.
        if (passesThroughLink(base, target, true) || !baseDir.mkpath(target))
            return false;
        // Permissions are applied only when the entry has a real folder mode; a folder known only
        // by its slash keeps the default permissions.
        if (fi.isDir)
            QFile::setPermissions(target, fi.permissions);
    }
    return true;
}

bool makeLinks(const QZipReader &zip, const QString &base, const QList<QZipReader::FileInfo> &all)
{
    for (const QZipReader::FileInfo &fi : all) {
        if (!fi.isSymLink)
            continue;
        // The link's target is read from the archive again; allInside() has already refused empty,
        // absolute and outside targets.
        const QString dest = QFile::decodeName(zip.fileData(fi.filePath));
        if (dest.isEmpty())
            return false;
        const QString target = QDir::cleanPath(base + QLatin1Char('/') + fi.filePath);
        const QString parent = QFileInfo(target).path();
        if (passesThroughLink(base, target, true))
            return false;
        // QDir::root() with an absolute parent creates the whole chain of folders.
        if (!QFileInfo::exists(parent) && !QDir::root().mkpath(parent))
            return false;
        // Fails when something already exists at target, which stops the extraction.
        if (!QFile::link(dest, target))
            return false;
    }
    return true;
}

bool writeFile(const QZipReader &zip, const QString &base, const QZipReader::FileInfo &fi)
{
    const QString target = QDir::cleanPath(base + QLatin1Char('/') + fi.filePath);
    // Members of archives without folder entries still need their folders.
    if (passesThroughLink(base, target, true))
        return false;
    const QString parent = QFileInfo(target).path();
    if (!QFileInfo::exists(parent) && !QDir(base).mkpath(parent))
        return false;
    QFile f(target);
    // An existing file is truncated and replaced.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = zip.fileData(fi.filePath);
    // The buffer's last bytes reach the disk at the flush: a full disk
    // shows there, not in write().
    if (f.write(data) != data.size() || !f.flush())
        return false;
    // Only entries with a file mode get its permissions.
    if (fi.isFile)
        f.setPermissions(fi.permissions);
    f.close();
    return true;
}

} // namespace

bool QZipReader::extractAll(const QString &destinationDir) const
{
    // base is absolute and clean, which the prefix tests in isInside() rely on.
    const QString base = QDir::cleanPath(QDir(destinationDir).absolutePath());
    const QList<FileInfo> allFiles = fileInfoList();
    if (!allInside(*this, base, allFiles))
        return false;
    // Folders first, then links, then files.
    if (!makeFolders(base, allFiles) || !makeLinks(*this, base, allFiles))
        return false;
    // Extraction stops at the first failure and leaves in place whatever it has already written.
    for (const FileInfo &fi : allFiles) {
        if (isFileEntry(fi) && !writeFile(*this, base, fi))
            return false;
    }
    return true;
}

QZipReader::Status QZipReader::status() const
{
    return d->status;
}

void QZipReader::close()
{
    d->device->close();
}

// ---------------------------------------------------------------- QZipWriter

QZipWriter::QZipWriter(const QString &fileName, QIODevice::OpenMode mode)
{
    // Opened in the caller's mode; writeEntry() opens it for writing only if it is still not open.
    auto *f = new QFile(fileName);
    f->open(mode);
    d = new GZipWriterPrivate(f, true);
    d->status = writerStatus(f->error());
}

QZipWriter::QZipWriter(QIODevice *device)
    : d(new GZipWriterPrivate(device, false))
{
    Q_ASSERT(device);
}

QZipWriter::~QZipWriter()
{
    // close() writes the directory. After an explicit close(), the device is no longer open for
    // writing, so this call only closes it again and nothing is written twice.
    close();
    delete d;
}

bool QZipWriter::isWritable() const
{
    return d->device->isWritable();
}

bool QZipWriter::exists() const
{
    auto *f = qobject_cast<QFile *>(d->device);
    if (f == nullptr)
        return true;
    return f->exists();
}

QZipWriter::Status QZipWriter::status() const
{
    return d->status;
}

void QZipWriter::setCompressionPolicy(CompressionPolicy policy)
{
    // Applies to entries added after this call.
    d->compressionPolicy = policy;
}

QZipWriter::CompressionPolicy QZipWriter::compressionPolicy() const
{
    return d->compressionPolicy;
}

void QZipWriter::setCreationPermissions(QFile::Permissions permissions)
{
    d->permissions = permissions;
}

QFile::Permissions QZipWriter::creationPermissions() const
{
    return d->permissions;
}

void QZipWriter::addFile(const QString &fileName, const QByteArray &data)
{
    // Backslashes in the name become slashes, since the archive's paths use slashes.
    d->addEntry(GZipWriterPrivate::File, QDir::fromNativeSeparators(fileName), data);
}

void QZipWriter::addFile(const QString &fileName, QIODevice *device)
{
    Q_ASSERT(device);
    QIODevice::OpenMode opened = QIODevice::NotOpen;
    // A device that is not open, or not open for reading, is opened read-only and closed again
    // once its contents are taken. A device the caller had open for reading stays open.
    if (!device->isOpen() || !(device->openMode() & QIODevice::ReadOnly)) {
        if (!device->open(QIODevice::ReadOnly)) {
            d->status = FileOpenError;
            return;
        }
        opened = QIODevice::ReadOnly;
    }
    d->addEntry(GZipWriterPrivate::File, QDir::fromNativeSeparators(fileName), device->readAll());
    if (opened != QIODevice::NotOpen)
        device->close();
}

void QZipWriter::addDirectory(const QString &dirName)
{
    QString name = QDir::fromNativeSeparators(dirName);
    // The trailing slash marks a folder for readers that go by the path.
    if (!name.endsWith(QLatin1Char('/')))
        name.append(QLatin1Char('/'));
    d->addEntry(GZipWriterPrivate::Directory, name, QByteArray());
}

void QZipWriter::addSymLink(const QString &fileName, const QString &destination)
{
    // The link's target is stored as the entry's data, in the local 8-bit file name encoding,
    // which the reader decodes again.
    d->addEntry(GZipWriterPrivate::Symlink, QDir::fromNativeSeparators(fileName),
                QFile::encodeName(destination));
}

void QZipWriter::addDeflatedFile(const QString &fileName, const QByteArray &deflated, quint32 crc,
                                 qint64 size)
{
    // The data are taken as raw deflate and written as method 8 without any check; crc and size
    // must be those of the inflated contents.
    d->writeEntry(GZipWriterPrivate::File, QDir::fromNativeSeparators(fileName), deflated, true,
                  crc, size);
}

void QZipWriter::close()
{
    // A writer that is not open for writing writes no directory.
    if (!(d->device->openMode() & QIODevice::WriteOnly)) {
        d->device->close();
        return;
    }

    d->device->seek(d->start_of_directory);
    bool ok = true;
    // Writes the central records in the order their entries were added, each with its name, extra
    // field and comment, directly after the last entry's data.
    for (const FileHeader &header : qAsConst(d->fileHeaders)) {
        ok = ok &&
            d->device->write(reinterpret_cast<const char *>(&header.h),
                             sizeof(GentralFileHeader)) == qint64(sizeof(GentralFileHeader));
        ok = ok && d->device->write(header.file_name) == header.file_name.size();
        ok = ok && d->device->write(header.extra_field) == header.extra_field.size();
        ok = ok && d->device->write(header.file_comment) == header.file_comment.size();
    }
    // The directory's size is where writing stopped minus where it began.
    const uint dirSize = uint(d->device->pos()) - d->start_of_directory;
    uchar end[EndRecordSize];
    std::memset(end, 0, sizeof(end));
    writeUInt(end, EndSignature);
    // Offsets 4 to 7 stay 0, for a single disk. Offsets 8 and 10 hold the entry count on this disk
    // and in total, cut to 16 bits. Offset 12 holds the directory size, 16 its offset, and 20 the
    // comment length.
    writeUShort(end + 8, ushort(d->fileHeaders.size()));
    writeUShort(end + 10, ushort(d->fileHeaders.size()));
    writeUInt(end + 16, d->start_of_directory);
    writeUInt(end + 12, dirSize);
    writeUShort(end + 20, ushort(d->comment.size()));
    ok =
        ok && d->device->write(reinterpret_cast<const char *>(end), EndRecordSize) == EndRecordSize;
    ok = ok && d->device->write(d->comment) == d->comment.size();
    if (!ok)
        d->status = FileWriteError;
    d->device->close();
}

} // namespace CZIP
