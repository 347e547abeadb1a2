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

bool isTableElement(QStringView name)
{
    return name.startsWith(QLatin1String("table:"));
}

// What an open element is to a streamed build.
enum class Role {
    Plain, // built as part of the tree
    Container, // the body's text or a section in it: its children are handed over
    Piece, // a child of a container: handed over when complete
    TakenApart, // an element of a table nested too deep: left out, its children kept
};

// One build: the elements open in the tree, what each is to a streamed
// build, and the bounds on depth and on tables within tables.
class OdfDomBuilder
{
public:
    OdfDomBuilder(QDomDocument &doc, int maxDepth, const OdfBodyStream *stream)
        : m_doc(doc)
        , m_maxDepth(maxDepth)
        , m_stream(stream)
        , m_maxTables(stream != nullptr ? stream->maxTableDepth : -1)
    {
        m_open.append(doc);
    }

    void startElement(const QXmlStreamReader &reader);
    void endElement();
    void characters(const QXmlStreamReader &reader);

private:
    bool skipsDeepElement();
    bool takesApart(const QString &name);
    Role roleOf(const QString &name) const;

    QDomDocument &m_doc;
    const int m_maxDepth;
    const OdfBodyStream *m_stream;
    const int m_maxTables;
    QList<QDomNode> m_open; // the elements being filled, innermost last
    QList<Role> m_roles; // the role of each element of `m_open` after the document
    QList<Role> m_kept; // the same without the elements taken apart
    int m_paragraphDepth = 0; // open elements from the outermost paragraph on
    int m_skipped = 0; // open elements below the depth bound
    bool m_warned = false;
    int m_tables = 0; // open tables built
    int m_takenApart = 0; // open elements of tables taken apart
    bool m_toldTakenApart = false;
    bool m_bodyTextSeen = false; // only the first text of the body is streamed
};

// Elements below the depth bound are left out with all they hold. Elements
// taken apart hold no place in the tree: they count for no depth.
bool OdfDomBuilder::skipsDeepElement()
{
    if (m_skipped == 0 && m_open.size() - m_takenApart <= m_maxDepth)
        return false;
    ++m_skipped;
    if (!m_warned) {
        qCWarning(lcOdf) << "### content nested deeper than" << m_maxDepth
                         << "elements: the inner part is left out";
        m_warned = true;
        if (m_stream != nullptr && m_stream->leftOut)
            m_stream->leftOut();
    }
    return true;
}

// An element of a table nested too deep, or of one inside it: its children
// go where it would have stood.
bool OdfDomBuilder::takesApart(const QString &name)
{
    if (!isTableElement(name))
        return false;
    const bool tooDeep =
        m_maxTables >= 0 && m_tables >= m_maxTables && name == QLatin1String("table:table");
    if (m_takenApart == 0 && !tooDeep)
        return false;
    if (!m_toldTakenApart && m_stream->tablesTakenApart)
        m_stream->tablesTakenApart();
    m_toldTakenApart = true;
    m_open.append(m_open.last());
    m_roles.append(Role::TakenApart);
    ++m_takenApart;
    return true;
}

// What a new element is to a streamed build; it opens the body's text when
// it is that text.
Role OdfDomBuilder::roleOf(const QString &name) const
{
    if (m_stream == nullptr)
        return Role::Plain;
    const Role parent = m_kept.isEmpty() ? Role::Plain : m_kept.last();
    if (parent == Role::Container)
        return name == QLatin1String("text:section") ? Role::Container : Role::Piece;
    if (!m_bodyTextSeen && m_kept.size() == 2 && name == QLatin1String("office:text") &&
        m_open.last().nodeName() == QLatin1String("office:body"))
        return Role::Container;
    return Role::Plain;
}

void OdfDomBuilder::startElement(const QXmlStreamReader &reader)
{
    if (skipsDeepElement())
        return;
    const QString name = reader.qualifiedName().toString();
    if (takesApart(name))
        return;
    if (name == QLatin1String("table:table"))
        ++m_tables;
    QDomElement e = m_doc.createElement(name);
    if (m_open.size() == 1)
        m_open[0] = m_doc; // the document has its node only from its first element on
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute &a : attributes)
        e.setAttribute(a.qualifiedName().toString(), a.value().toString());
    m_open.last().appendChild(e);

    const Role role = roleOf(name);
    if (role == Role::Container && (m_kept.isEmpty() || m_kept.last() != Role::Container)) {
        // The body's text begins: everything before it is complete.
        m_bodyTextSeen = true;
        if (m_stream->bodyStart)
            m_stream->bodyStart(m_doc);
    }
    m_open.append(e);
    m_roles.append(role);
    m_kept.append(role);
    if (m_paragraphDepth > 0 || isParagraphTag(name))
        ++m_paragraphDepth;
}

void OdfDomBuilder::endElement()
{
    if (m_skipped > 0) {
        --m_skipped;
        return;
    }
    if (m_open.size() <= 1)
        return;
    const QDomNode done = m_open.takeLast();
    const Role role = m_roles.takeLast();
    if (role == Role::TakenApart) {
        --m_takenApart;
        return;
    }
    m_kept.removeLast();
    if (done.nodeName() == QLatin1String("table:table"))
        --m_tables;
    if (m_paragraphDepth > 0)
        --m_paragraphDepth;
    if (role == Role::Piece) {
        if (m_stream->bodyElement)
            m_stream->bodyElement(done.toElement());
        m_open.last().removeChild(done);
    } else if (role == Role::Container && !m_kept.isEmpty() && m_kept.last() == Role::Container) {
        m_open.last().removeChild(done); // a section: its pieces are gone already
    }
}

void OdfDomBuilder::characters(const QXmlStreamReader &reader)
{
    if (m_skipped > 0 || m_open.size() < 2)
        return;
    // Text between the pieces of a container is no part of any of them.
    if (!m_kept.isEmpty() && m_kept.last() == Role::Container)
        return;
    const QStringView text = reader.text();
    if (reader.isCDATA()) {
        m_open.last().appendChild(m_doc.createCDATASection(text.toString()));
        return;
    }
    if (m_paragraphDepth == 0 && isWhiteSpace(text))
        return;
    // The parser may hand one run of text over in pieces; they stay one node.
    QDomNode last = m_open.last().lastChild();
    if (last.isText() && !last.isCDATASection())
        last.toText().appendData(text.toString());
    else
        m_open.last().appendChild(m_doc.createTextNode(text.toString()));
}

} // namespace

bool buildOdfDom(const QByteArray &xml, QDomDocument &doc, QString *error, int maxDepth,
                 const OdfBodyStream *stream)
{
    doc = QDomDocument();
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    OdfDomBuilder builder(doc, maxDepth, stream);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            builder.startElement(reader);
            break;
        case QXmlStreamReader::EndElement:
            builder.endElement();
            break;
        case QXmlStreamReader::Characters:
            builder.characters(reader);
            break;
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
