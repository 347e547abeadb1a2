#include "odfdombuilder.h"

#include "odflog.h"

#include <QDomElement>
#include <QDomText>
#include <QList>
#include <QXmlStreamReader>

namespace {

bool isParagraphTag(QStringView name)
{
    return name == QLatin1String("text:p") || name == QLatin1String("text:h");
}

bool isWhiteSpace(QStringView text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// Whether an element is left out with the table it belongs to: a table
// nested `tables` deep where `maxTables` are built, or any element of the
// tables inside one left out.
bool takenApart(QStringView name, int openTakenApart, int tables, int maxTables)
{
    if (!name.startsWith(QLatin1String("table:")))
        return false;
    return openTakenApart > 0 ||
        (maxTables >= 0 && tables >= maxTables && name == QLatin1String("table:table"));
}

// What an open element is to a streamed build.
enum class Role {
    Plain, // built as part of the tree
    Container, // the body's text or a section in it: its children are handed over
    Piece, // a child of a container: handed over when complete
    TakenApart, // an element of a table nested too deep: left out, its children kept
};

} // namespace

bool buildOdfDom(const QByteArray &xml, QDomDocument &doc, QString *error, int maxDepth,
                 const OdfBodyStream *stream)
{
    doc = QDomDocument();
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);

    QList<QDomNode> open; // the elements being filled, innermost last
    QList<Role> roles; // the role of each element of `open` after the document
    QList<Role> kept; // the same without the elements taken apart
    open.append(doc);
    int paragraphDepth = 0; // open elements from the outermost paragraph on
    int skipped = 0; // open elements below the depth bound
    bool warned = false;
    int tables = 0; // open tables built
    int openTakenApart = 0; // open elements of tables taken apart
    bool toldTakenApart = false;
    const int maxTables = stream != nullptr ? stream->maxTableDepth : -1;
    bool bodyTextSeen = false; // only the first text of the body is streamed

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            // Elements taken apart hold no place in the tree: they count for
            // no depth.
            if (skipped > 0 || open.size() - openTakenApart > maxDepth) {
                ++skipped;
                if (!warned) {
                    qCWarning(lcOdf) << "### content nested deeper than" << maxDepth
                                     << "elements: the inner part is left out";
                    warned = true;
                    if (stream != nullptr && stream->leftOut)
                        stream->leftOut();
                }
                break;
            }
            const QString name = reader.qualifiedName().toString();
            if (takenApart(name, openTakenApart, tables, maxTables)) {
                if (!toldTakenApart && stream->tablesTakenApart)
                    stream->tablesTakenApart();
                toldTakenApart = true;
                // Its children go where it would have stood.
                open.append(open.last());
                roles.append(Role::TakenApart);
                ++openTakenApart;
                break;
            }
            if (name == QLatin1String("table:table"))
                ++tables;
            QDomElement e = doc.createElement(name);
            if (open.size() == 1)
                open[0] = doc; // the document has its node only from its first element on
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &a : attributes)
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            open.last().appendChild(e);

            Role role = Role::Plain;
            const Role parent = kept.isEmpty() ? Role::Plain : kept.last();
            if (stream != nullptr) {
                if (parent == Role::Container) {
                    role = name == QLatin1String("text:section") ? Role::Container : Role::Piece;
                } else if (!bodyTextSeen && kept.size() == 2 &&
                           name == QLatin1String("office:text") &&
                           open.last().nodeName() == QLatin1String("office:body")) {
                    bodyTextSeen = true;
                    role = Role::Container;
                    if (stream->bodyStart)
                        stream->bodyStart(doc);
                }
            }
            open.append(e);
            roles.append(role);
            kept.append(role);
            if (paragraphDepth > 0 || isParagraphTag(name))
                ++paragraphDepth;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skipped > 0) {
                --skipped;
                break;
            }
            if (open.size() > 1) {
                const QDomNode done = open.takeLast();
                const Role role = roles.takeLast();
                if (role == Role::TakenApart) {
                    --openTakenApart;
                    break;
                }
                kept.removeLast();
                if (done.nodeName() == QLatin1String("table:table"))
                    --tables;
                if (paragraphDepth > 0)
                    --paragraphDepth;
                if (role == Role::Piece) {
                    if (stream->bodyElement)
                        stream->bodyElement(done.toElement());
                    open.last().removeChild(done);
                } else if (role == Role::Container && !kept.isEmpty() &&
                           kept.last() == Role::Container) {
                    open.last().removeChild(done); // a section: its pieces are gone already
                }
            }
            break;
        case QXmlStreamReader::Characters: {
            if (skipped > 0 || open.size() < 2)
                break;
            // Text between the pieces of a container is no part of any of them.
            if (!kept.isEmpty() && kept.last() == Role::Container)
                break;
            const QStringView text = reader.text();
            if (reader.isCDATA()) {
                open.last().appendChild(doc.createCDATASection(text.toString()));
                break;
            }
            if (paragraphDepth == 0 && isWhiteSpace(text))
                break;
            // The parser may hand one run of text over in pieces; they stay one node.
            QDomNode last = open.last().lastChild();
            if (last.isText() && !last.isCDATASection())
                last.toText().appendData(text.toString());
            else
                open.last().appendChild(doc.createTextNode(text.toString()));
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError()) {
        if (error != nullptr)
            *error = reader.errorString();
        doc = QDomDocument();
        return false;
    }
    return true;
}
