#include "htmlpage.h"

#include <gumbo.h>

#include <QByteArray>
#include <QList>

#include <cstring>

namespace HtmlPage {

namespace {

// Deeper than this the elements are left out and only their text is
// kept: the toolkit lays out nesting that deep no differently, and its
// reader is not made for it.
constexpr int maxDepth = 200;

void appendEscaped(QByteArray *out, const char *text, bool attribute)
{
    for (const char *c = text; *c; ++c) {
        switch (*c) {
        case '&':
            out->append("&amp;");
            break;
        case '<':
            out->append("&lt;");
            break;
        case '>':
            out->append("&gt;");
            break;
        case '"':
            if (attribute)
                out->append("&quot;");
            else
                out->append('"');
            break;
        default:
            out->append(*c);
            break;
        }
    }
}

bool isVoid(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

// A name the toolkit's reader takes for an attribute's; a page may have
// others (`<div "="">` has one named `"`), which a browser ignores too.
bool isPlainName(const char *name)
{
    if (!*name)
        return false;
    for (const char *c = name; *c; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        const bool other =
            (*c >= '0' && *c <= '9') || *c == '-' || *c == '_' || *c == ':' || *c == '.';
        if (!letter && !(other && c != name))
            return false;
    }
    return true;
}

QByteArray lowerNoSpace(const char *text)
{
    QByteArray out;
    for (const char *c = text; *c; ++c) {
        const char ch = *c;
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f')
            continue;
        out.append(ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch);
    }
    return out;
}

// Whether the element's own attributes hide it, as a browser reads them.
bool isHidden(const GumboElement &element)
{
    if (gumbo_get_attribute(&element.attributes, "hidden"))
        return true;
    if (element.tag == GUMBO_TAG_INPUT) {
        const GumboAttribute *type = gumbo_get_attribute(&element.attributes, "type");
        if (type && lowerNoSpace(type->value) == "hidden")
            return true;
    }
    const GumboAttribute *style = gumbo_get_attribute(&element.attributes, "style");
    if (!style)
        return false;
    // The last declaration of a property wins; "!important" changes nothing
    // among the declarations of one attribute.
    bool hidden = false;
    const QList<QByteArray> declarations = lowerNoSpace(style->value).split(';');
    for (QByteArray declaration : declarations) {
        declaration.replace("!important", "");
        if (declaration.startsWith("display:"))
            hidden = declaration == "display:none";
        else if (declaration.startsWith("visibility:"))
            hidden = declaration == "visibility:hidden" || declaration == "visibility:collapse";
    }
    return hidden;
}

// Elements whose content a browser never shows as text of the page.
bool isNeverShown(const GumboElement &element)
{
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG)
        return true;
    switch (element.tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
        return true;
    default:
        return isHidden(element);
    }
}

bool styleIsPlain(const GumboElement &element)
{
    for (unsigned i = 0; i < element.children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(element.children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
            if (std::strchr(child->v.text.text, '<'))
                return false;
        }
    }
    return true;
}

struct Open
{
    const GumboNode *node;
    unsigned next;
    // The tag to close after the children, empty when none was written.
    const char *close;
};

void writeStart(QByteArray *out, const GumboElement &element, const char *name)
{
    out->append('<');
    out->append(name);
    for (unsigned i = 0; i < element.attributes.length; ++i) {
        const auto *attribute = static_cast<const GumboAttribute *>(element.attributes.data[i]);
        if (!isPlainName(attribute->name))
            continue;
        out->append(' ');
        out->append(attribute->name);
        out->append("=\"");
        appendEscaped(out, attribute->value, true);
        out->append('"');
    }
    out->append('>');
}

} // namespace

QString clean(const QString &page)
{
    const QByteArray utf8 = page.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    // The page's errors are the rule on the web, not a reason to stop; none
    // is kept, so that a page of them costs no memory.
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    if (!output)
        return QString();

    QByteArray out;
    out.reserve(utf8.size());
    QList<Open> stack;
    stack.append({ output->document, 0, nullptr });
    while (!stack.isEmpty()) {
        Open &top = stack.last();
        const GumboVector &children = top.node->type == GUMBO_NODE_DOCUMENT
            ? top.node->v.document.children
            : top.node->v.element.children;
        if (top.next >= children.length) {
            if (top.close) {
                out.append("</");
                out.append(top.close);
                out.append('>');
            }
            stack.removeLast();
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(children.data[top.next++]);
        switch (child->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            appendEscaped(&out, child->v.text.text, false);
            break;
        case GUMBO_NODE_ELEMENT: {
            const GumboElement &element = child->v.element;
            if (isNeverShown(element))
                break;
            if (element.tag == GUMBO_TAG_STYLE) {
                if (!styleIsPlain(element))
                    break;
                // Its text is CSS, which has no character references.
                out.append("<style>");
                for (unsigned i = 0; i < element.children.length; ++i) {
                    const auto *text = static_cast<const GumboNode *>(element.children.data[i]);
                    if (text->type == GUMBO_NODE_TEXT || text->type == GUMBO_NODE_WHITESPACE)
                        out.append(text->v.text.text);
                }
                out.append("</style>");
                break;
            }
            // Elements the toolkit does not know (a page's own, MathML)
            // give their text alone, as do those nested beyond the bound.
            const bool known = element.tag != GUMBO_TAG_UNKNOWN &&
                element.tag_namespace == GUMBO_NAMESPACE_HTML && stack.size() <= maxDepth;
            const char *name = known ? gumbo_normalized_tagname(element.tag) : nullptr;
            if (name) {
                writeStart(&out, element, name);
                // A line feed that opens a <pre> is eaten by every reader of
                // markup: one that belongs to the text needs a second.
                if (element.tag == GUMBO_TAG_PRE || element.tag == GUMBO_TAG_TEXTAREA ||
                    element.tag == GUMBO_TAG_LISTING) {
                    if (element.children.length > 0) {
                        const auto *first =
                            static_cast<const GumboNode *>(element.children.data[0]);
                        if ((first->type == GUMBO_NODE_TEXT ||
                             first->type == GUMBO_NODE_WHITESPACE) &&
                            first->v.text.text[0] == '\n')
                            out.append('\n');
                    }
                }
                if (isVoid(element.tag))
                    break;
            }
            stack.append({ child, 0, name });
            break;
        }
        case GUMBO_NODE_DOCUMENT:
        case GUMBO_NODE_COMMENT:
        case GUMBO_NODE_TEMPLATE:
            break;
        }
    }
    gumbo_destroy_output(&options, output);
    return QString::fromUtf8(out);
}

} // namespace HtmlPage
