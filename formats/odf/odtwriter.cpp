/*
 * Builds an OpenDocument text package in memory from a QTextDocument and writes it to a device.
 * package() has OdtBody write the body while a progress callback hands every filled piece to an
 * OdtDeflater. The content head (root, font faces, automatic styles) can only be written from the
 * styles OdtBody gathered, so it is deflated separately and put in front, with the closing tags
 * deflated after. The three deflated parts, with a CRC combined from theirs, go into the zip as
 * content.xml, beside the styles, meta and manifest streams built by the helpers above. m_error
 * holds the message of whichever step failed.
 */
#include "odtwriter.h"

#include "GZip.h"
#include "odfxmlwriter.h"
#include "odtbody.h"
#include "odtdeflater.h"
#include "odtstyles.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QIODevice>
#include <QTextDocument>
#include <QTextOption>

#include <utility>

namespace {

// Written twice: as the uncompressed "mimetype" entry and as the media type of the manifest's root
// entry, so the two always agree.
const QString MediaType = QStringLiteral("application/vnd.oasis.opendocument.text");
// The ODF version, put on every stream root and on the manifest and its root entry.
const QString Version = QStringLiteral("1.2");

// The namespaces of the streams, declared on each root element.
const struct
{
    const char *prefix;
    const char *uri;
} Namespaces[] = {
    { "office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0" },
    { "style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0" },
    { "text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0" },
    { "table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0" },
    { "draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" },
    { "fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" },
    { "xlink", "http://www.w3.org/1999/xlink" },
    { "dc", "http://purl.org/dc/elements/1.1/" },
    { "meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0" },
    { "svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" },
};

// Opens the XML document and its root and declares every prefix of Namespaces on it, so children
// may use any of them; the caller writes the children and ends the document. The manifest does not
// use it, as it declares only its own namespace.
void startRoot(OdfXmlWriter &out, const char *name)
{
    out.writeStartDocument();
    out.writeStartElement(name);
    for (const auto &ns : Namespaces)
        out.writeAttribute(QStringLiteral("xmlns:") + QLatin1String(ns.prefix),
                           QLatin1String(ns.uri));
    out.writeAttribute("office:version", Version);
}

// QString::number keeps at most six significant digits and drops trailing zeros, so 210 gives
// "210mm" and 25.4 gives "25.4mm".
QString mm(double millimetres)
{
    return QString::number(millimetres) + QStringLiteral("mm");
}

// The styles.xml stream: the default font face, the default paragraph style with its tab distance
// and font, the "Standard", "Frame" and "Graphics" styles, and one page layout used by the master
// page.
QByteArray stylesXml(const QTextDocument &document, const OdtStyles &styles)
{
    QByteArray bytes;
    OdfXmlWriter out(&bytes);
    startRoot(out, "office:document-styles");
    out.writeStartElement("office:font-face-decls");
    out.writeEmptyElement("style:font-face");
    out.writeAttribute("style:name", styles.defaultFamily());
    out.writeAttribute("svg:font-family", OdtStyles::familyValue(styles.defaultFamily()));
    // The empty style:font-face needs no closing, so this closes office:font-face-decls.
    out.writeEndElement();

    // The default font for every script, and the document's tab stops.
    out.writeStartElement("office:styles");
    out.writeStartElement("style:default-style");
    out.writeAttribute("style:family", QStringLiteral("paragraph"));
    out.writeEmptyElement("style:paragraph-properties");
    out.writeAttribute("style:tab-stop-distance",
                       OdtStyles::length(document.defaultTextOption().tabStopDistance()));
    out.writeEmptyElement("style:text-properties");
    const QString size = QString::number(styles.defaultPointSize()) + QStringLiteral("pt");
    // One pass per script: the empty suffix writes style:font-name and fo:font-size, while
    // "-asian" writes style:font-name-asian and style:font-size-asian, and "-complex" likewise.
    for (const QString &suffix :
         { QString(), QStringLiteral("-asian"), QStringLiteral("-complex") }) {
        out.writeAttribute(QStringLiteral("style:font-name") + suffix, styles.defaultFamily());
        out.writeAttribute(suffix.isEmpty() ? QStringLiteral("fo:font-size")
                                            : QStringLiteral("style:font-size") + suffix,
                           size);
    }
    out.writeEndElement(); // style:default-style
    out.writeEmptyElement("style:style");
    out.writeAttribute("style:name", QStringLiteral("Standard"));
    out.writeAttribute("style:family", QStringLiteral("paragraph"));
    out.writeAttribute("style:class", QStringLiteral("text"));
    // The common styles of text frames and pictures the frames' own styles
    // inherit from: office suites tell a text frame from a drawing shape by
    // them.
    for (const char *name : { "Frame", "Graphics" }) {
        out.writeEmptyElement("style:style");
        out.writeAttribute("style:name", QLatin1String(name));
        out.writeAttribute("style:family", QStringLiteral("graphic"));
    }
    out.writeEndElement(); // office:styles

    out.writeStartElement("office:automatic-styles");
    out.writeStartElement("style:page-layout");
    // The master page refers to this layout by the name "pm1", so the two names must stay the
    // same.
    out.writeAttribute("style:name", QStringLiteral("pm1"));
    out.writeEmptyElement("style:page-layout-properties");
    out.writeAttribute("fo:page-width", mm(OdtStyles::PageWidthMm));
    out.writeAttribute("fo:page-height", mm(OdtStyles::PageHeightMm));
    out.writeAttribute("style:print-orientation", QStringLiteral("portrait"));
    for (const char *side : { "top", "bottom", "left", "right" })
        out.writeAttribute(QStringLiteral("fo:margin-") + QLatin1String(side),
                           mm(OdtStyles::PageMarginMm));
    out.writeEndElement(); // style:page-layout
    out.writeEndElement(); // office:automatic-styles
    out.writeStartElement("office:master-styles");
    out.writeEmptyElement("style:master-page");
    out.writeAttribute("style:name", QStringLiteral("Standard"));
    out.writeAttribute("style:page-layout-name", QStringLiteral("pm1"));
    out.writeEndElement();
    out.writeEndDocument();
    return bytes;
}

// The meta.xml stream; a document without a title gets no dc:title element at all.
QByteArray metaXml(const QTextDocument &document)
{
    QByteArray bytes;
    OdfXmlWriter out(&bytes);
    startRoot(out, "office:document-meta");
    out.writeStartElement("office:meta");
    out.writeTextElement("meta:generator", QStringLiteral("Zuvo"));
    const QString title = document.metaInformation(QTextDocument::DocumentTitle);
    if (!title.isEmpty())
        out.writeTextElement("dc:title", title);
    out.writeEndDocument();
    return bytes;
}

// The manifest lists the root "/" with the package media type, the three XML streams, and then
// each picture by its path and type; those paths must be the names the pictures are stored under
// in package().
QByteArray manifestXml(const QList<OdtBody::Picture> &pictures)
{
    QByteArray bytes;
    OdfXmlWriter out(&bytes);
    out.writeStartDocument();
    out.writeStartElement("manifest:manifest");
    out.writeAttribute("xmlns:manifest",
                       QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"));
    out.writeAttribute("manifest:version", Version);
    const auto entry = [&out](const QString &path, const QString &type) {
        out.writeEmptyElement("manifest:file-entry");
        out.writeAttribute("manifest:full-path", path);
        // Only the root entry carries a manifest:version.
        if (path == QLatin1String("/"))
            out.writeAttribute("manifest:version", Version);
        out.writeAttribute("manifest:media-type", type);
    };
    entry(QStringLiteral("/"), MediaType);
    for (const char *stream : { "content.xml", "styles.xml", "meta.xml" })
        entry(QLatin1String(stream), QStringLiteral("text/xml"));
    for (const OdtBody::Picture &picture : pictures)
        entry(picture.path, picture.mediaType);
    out.writeEndDocument();
    return bytes;
}

} // namespace

// Returns the whole zip, or an empty array with m_error set. m_error is cleared first so that an
// earlier failure is not reported again.
QByteArray OdtWriter::package(const QTextDocument &document)
{
    m_error.clear();
    // The body is compressed in a thread of its own while it is written,
    // a piece at a time: the text is never held whole uncompressed.
    constexpr qsizetype Piece = 256 * 1024;
    OdtDeflater bodyDeflater;
    QByteArray body;
    // A piece is handed over only when a progress call finds it full, so the buffer may have grown
    // past Piece by then; the extra quarter leaves room for that.
    body.reserve(Piece + Piece / 4);
    // The handler is called every few milliseconds of work, however many
    // blocks that is.
    QElapsedTimer sinceCall;
    sinceCall.start();
    // Calls m_progress at most once every 8 ms and answers true without calling it when there is
    // none or too little time has passed; otherwise it passes on m_progress's answer and restarts
    // the clock.
    const auto handler = [this, &sinceCall] {
        if (!m_progress || sinceCall.elapsed() < 8)
            return true;
        const bool goOn = m_progress();
        sinceCall.restart();
        return goOn;
    };
    // Given to OdtBody as its progress callback. Once the body holds at least Piece bytes, all of
    // it moves to the deflater and body is left empty with its capacity reserved again; a body of
    // 300 KiB at a call hands over all 300 KiB and restarts at 0.
    const std::function<bool()> progress = [&] {
        if (body.size() >= Piece) {
            bodyDeflater.add(std::exchange(body, QByteArray()));
            body.reserve(Piece + Piece / 4);
        }
        return handler();
    };

    OdtStyles styles(document);
    QList<OdtBody::Picture> pictures;
    {
        // The writers live in this block only, so they are gone before the last of body is taken
        // below.
        OdfXmlWriter out(&body);
        OdtBody writer(document, styles, out, progress);
        // On failure the body written so far and the deflater are dropped, and the writer's
        // message is passed on.
        if (!writer.write()) {
            m_error = writer.errorString();
            return QByteArray();
        }
        // The pictures are copied out because the writer ends with the block.
        pictures = writer.pictures();
    }
    // The last piece, smaller than Piece, which no progress call handed over.
    bodyDeflater.add(std::exchange(body, QByteArray()));

    // The styles come before the body they serve, and are known only once
    // it is written: compressed apart and put in front of it.
    QByteArray head;
    {
        OdfXmlWriter out(&head);
        startRoot(out, "office:document-content");
        styles.writeFontFaces(out);
        styles.writeAutomaticStyles(out);
        out.writeStartElement("office:body");
        // The office:body start tag is finished here and never closed by the writer: the head ends
        // where the body's bytes begin, and foot closes body and root by hand.
        out.finishStartTag();
    }
    const QByteArray foot = QByteArrayLiteral("</office:body></office:document-content>\n");
    QByteArray headDeflated;
    QByteArray footDeflated;
    quint32 headCrc = 0;
    quint32 footCrc = 0;
    // Only the foot is deflated with Finish; the head and body end with Flush, so the three
    // outputs joined in this order form one compressed stream. The calls run in order and stop at
    // the first failure.
    const bool deflated = OdtDeflater::deflate(head, OdtDeflater::Flush, &headDeflated, &headCrc) &&
        bodyDeflater.finish(OdtDeflater::Flush, [&handler] { handler(); }) &&
        OdtDeflater::deflate(foot, OdtDeflater::Finish, &footDeflated, &footCrc);
    if (!deflated) {
        m_error = QStringLiteral("the text could not be compressed");
        return QByteArray();
    }
    // The uncompressed size of content.xml, the sum of its three parts.
    const qint64 contentSize = head.size() + bodyDeflater.size() + foot.size();
    // Each combine joins the CRC of what precedes with that of a following part, which needs that
    // part's length: head with body (bodyDeflater.size()), then the result with foot
    // (foot.size()).
    const quint32 contentCrc =
        OdtDeflater::combine(OdtDeflater::combine(headCrc, bodyDeflater.crc(), bodyDeflater.size()),
                             footCrc, foot.size());
    // content.xml is refused when its size exceeds 0xFFFFFFFF bytes.
    if (contentSize > qint64(0xFFFFFFFFu)) {
        m_error = QStringLiteral("the text is too long for the package");
        return QByteArray();
    }

    QByteArray archive;
    QBuffer buffer(&archive);
    buffer.open(QIODevice::WriteOnly);
    // The zip is written through buffer into archive.
    CZIP::QZipWriter zip(&buffer);
    // The media type comes first and uncompressed, where office suites look
    // for it; pictures are compressed already.
    zip.setCompressionPolicy(CZIP::QZipWriter::NeverCompress);
    zip.addFile(QStringLiteral("mimetype"), MediaType.toLatin1());
    // The parts are already deflated, so they are passed with their CRC and uncompressed size and
    // not compressed again.
    zip.addDeflatedFile(QStringLiteral("content.xml"),
                        headDeflated + bodyDeflater.deflated() + footDeflated, contentCrc,
                        contentSize);
    // styles.xml, meta.xml and the manifest are built whole here and left to the zip writer to
    // compress.
    zip.setCompressionPolicy(CZIP::QZipWriter::AutoCompress);
    zip.addFile(QStringLiteral("styles.xml"), stylesXml(document, styles));
    zip.addFile(QStringLiteral("meta.xml"), metaXml(document));
    zip.setCompressionPolicy(CZIP::QZipWriter::NeverCompress);
    for (const OdtBody::Picture &picture : std::as_const(pictures))
        zip.addFile(picture.path, picture.bytes);
    zip.setCompressionPolicy(CZIP::QZipWriter::AutoCompress);
    zip.addFile(QStringLiteral("META-INF/manifest.xml"), manifestXml(pictures));
    zip.close();
    // An empty archive counts as a failure too, since package() signals failure by an empty
    // result.
    if (zip.status() != CZIP::QZipWriter::NoError || archive.isEmpty()) {
        m_error = QStringLiteral("the package could not be made");
        return QByteArray();
    }
    return archive;
}

// An empty package means m_error is already set. A missing device, or a write shorter than the
// package, sets m_error from the device or from the fixed message.
bool OdtWriter::write(const QTextDocument &document, QIODevice *device)
{
    const QByteArray bytes = package(document);
    if (bytes.isEmpty())
        return false;
    if (!device || device->write(bytes) != bytes.size()) {
        m_error = device ? device->errorString() : QStringLiteral("no device to write to");
        return false;
    }
    return true;
}
