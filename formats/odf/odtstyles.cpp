/*
 * Turns Qt text, block, list and other formats into OpenDocument automatic styles, list styles and
 * font-face declarations, and writes them out. Each style method builds property elements and
 * hands them to add(), which keys them by family, parent and every attribute in order, so equal
 * sets share one name such as "T1" or "P3". listStyle keeps its own table, keyed on the list's
 * label alone. fontFace records families in first-use order, the default first from the
 * constructor. Styles are collected while the document is written; writeFontFaces and
 * writeAutomaticStyles then output only what has been collected up to that call, and lengths go
 * out in inches through length().
 */
#include "odtstyles.h"

#include "FoColorName.h"
#include "odftextproperty.h"
#include "odfxmlwriter.h"

#include <QBrush>
#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cmath>

namespace {

// Office suites know ten list levels.
constexpr int ListLevels = 10;

// Maps a weight to a font-weight value: the two named weights by keyword, any other rounded to the
// nearest hundred and held to 100..900.
QString weightValue(int weight)
{
    // QFont::Normal and QFont::Bold are caught first, so their keywords are written, not "400" or
    // "700".
    if (weight == QFont::Normal)
        return QStringLiteral("normal");
    if (weight == QFont::Bold)
        return QStringLiteral("bold");
    // The numeric weights are the hundreds from 100 to 900.
    const int hundreds = qBound(1, (weight + 50) / 100, 9);
    return QString::number(hundreds * 100);
}

// An empty result means no underline; textProperties then writes none of the underline attributes.
QString underlineValue(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::NoUnderline:
        return QString();
    case QTextCharFormat::DashUnderline:
        return QStringLiteral("dash");
    case QTextCharFormat::DotLine:
        return QStringLiteral("dotted");
    case QTextCharFormat::DashDotLine:
        return QStringLiteral("dot-dash");
    case QTextCharFormat::DashDotDotLine:
        return QStringLiteral("dot-dot-dash");
    case QTextCharFormat::WaveUnderline:
    // A spell-check underline has no value of its own and is written as a wave.
    case QTextCharFormat::SpellCheckUnderline:
        return QStringLiteral("wave");
    case QTextCharFormat::SingleUnderline:
    default:
        return QStringLiteral("solid");
    }
}

// Any brush style but NoBrush counts, a fully transparent one included; only the background test
// looks at alpha.
bool hasColour(const QBrush &brush)
{
    return brush.style() != Qt::NoBrush;
}

// A background of a colour; a transparent one is none.
bool hasBackground(const QBrush &brush)
{
    return brush.style() != Qt::NoBrush && brush.color().alpha() != 0;
}

// The number format and bullet of a list, as the list styles name them.
struct ListKind
{
    bool bullet;
    QString value; // the bullet character or the number format
};

// Qt list styles the switch does not name fall to a disc bullet, so they share a list style with
// ListDisc.
ListKind listKind(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle:
        return { true, QString(QChar(0x25CB)) };
    case QTextListFormat::ListSquare:
        return { true, QString(QChar(0x25A0)) };
    case QTextListFormat::ListDecimal:
        return { false, QStringLiteral("1") };
    case QTextListFormat::ListLowerAlpha:
        return { false, QStringLiteral("a") };
    case QTextListFormat::ListUpperAlpha:
        return { false, QStringLiteral("A") };
    case QTextListFormat::ListLowerRoman:
        return { false, QStringLiteral("i") };
    case QTextListFormat::ListUpperRoman:
        return { false, QStringLiteral("I") };
    // Bullets "None": the items stand indented as a list, with no label.
    case QTextListFormat::ListStyleUndefined:
        return { false, QString() };
    case QTextListFormat::ListDisc:
    default:
        return { true, QString(QChar(0x25CF)) };
    }
}

// The hasProperty test tells a suffix never set apart from one set to empty; the empty one stays
// empty and no num-suffix is written.
QString numberSuffix(const QTextListFormat &format)
{
    // A list format made without a suffix of its own numbers "1." as Qt
    // draws it.
    return format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                             : QStringLiteral(".");
}

} // namespace

// Reads what the style and list methods need from the document once: default family, point size
// and the list indent step.
OdtStyles::OdtStyles(const QTextDocument &document)
{
    const QFont font = document.defaultFont();
    // The first of the font's families is preferred; family() is the fallback when the list is
    // empty.
    m_defaultFamily = font.families().value(0, font.family());
    if (m_defaultFamily.isEmpty())
        m_defaultFamily = QStringLiteral("Sans");
    // Point size first, else pixel size at 0.75 points per pixel (16 px gives 12 pt), else 12 pt.
    m_defaultPointSize = font.pointSizeF() > 0 ? font.pointSizeF()
        : font.pixelSize() > 0                 ? font.pixelSize() * 0.75
                                               : 12.0;
    m_indentWidth = document.indentWidth();
    // Registers the default family at once, so it heads the font-face declarations whatever runs
    // are named later.
    fontFace(m_defaultFamily);
}

// Non-finite input becomes 0 and the value is held to plus or minus a million pixels before it is
// turned to inches.
QString OdtStyles::length(double pixels)
{
    if (!std::isfinite(pixels))
        pixels = 0;
    pixels = qBound(-1e6, pixels, 1e6);
    // In inches: other readers ignore pixels in borders, padding, widths
    // and indents. An inch is as many pixels as the import makes of it, so
    // that the file reads back as it was written; six places keep that to
    // a ten-thousandth of a pixel.
    const double inches = pixels / unitPixelsPerInch();
    // Six fixed places, then trailing zeros and a bare point are cut: 1.500000 gives "1.5in",
    // 2.000000 gives "2in".
    QString text = QString::number(inches, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.0000001 prints as "-0.000000" and trims to "-0"; it is written as
    // "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text + QStringLiteral("in");
}

QString OdtStyles::colour(const QColor &colour)
{
    // HexRgb drops alpha, so a translucent colour is written as its opaque "#rrggbb".
    return colour.name(QColor::HexRgb);
}

QString OdtStyles::familyValue(const QString &family)
{
    // "Sans" is returned bare; "DejaVu Sans" becomes 'DejaVu Sans'.
    if (!family.contains(QLatin1Char(' ')) && !family.contains(QLatin1Char(',')))
        return family;
    // A family holding an apostrophe is wrapped in double quotes instead, so the quote does not
    // close early.
    const QChar quote = family.contains(QLatin1Char('\'')) ? QLatin1Char('"') : QLatin1Char('\'');
    return quote + family + quote;
}

// Keeps each family once, in first-use order, and returns the family itself as the face name that
// style:font-name refers to.
QString OdtStyles::fontFace(const QString &family)
{
    if (!m_fontFaces.contains(family))
        m_fontFaces.append(family);
    return family;
}

OdtStyles::Properties OdtStyles::textProperties(const QTextCharFormat &format)
{
    Properties p;
    p.element = "style:text-properties";
    auto &a = p.attributes;

    // A run naming no family takes the default one, so every run carries a font name.
    QString family = format.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = m_defaultFamily;
    const QString face = fontFace(family);
    double size = m_defaultPointSize;
    // The run's point size wins, then its pixel size at 0.75 (20 px gives 15 pt), then the default
    // size.
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        size = format.fontPointSize();
    else if (format.hasProperty(QTextFormat::FontPixelSize) &&
             format.intProperty(QTextFormat::FontPixelSize) > 0)
        size = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    // Two places, trimmed as in length(): 12 gives "12pt", 10.5 gives "10.5pt".
    QString sizeText = QString::number(size, 'f', 2);
    while (sizeText.endsWith(QLatin1Char('0')))
        sizeText.chop(1);
    if (sizeText.endsWith(QLatin1Char('.')))
        sizeText.chop(1);
    sizeText += QStringLiteral("pt");
    // Without a weight of its own the run is written as "normal", not as the default font's
    // weight.
    const QString weight = weightValue(
        format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : int(QFont::Normal));
    const QString style = format.fontItalic() ? QStringLiteral("italic") : QStringLiteral("normal");

    // Western, Asian and complex scripts alike: office suites set Kannada
    // in the complex-script font, weight and size.
    using T = OdfTextProperty;
    for (const T::Script script : { T::Western, T::Asian, T::Complex }) {
        a.append({ T::name(T::FontName, script), face });
        a.append({ T::name(T::FontSize, script), sizeText });
        a.append({ T::name(T::FontWeight, script), weight });
        a.append({ T::name(T::FontStyle, script), style });
    }

    // Underline type, width and colour are written only with a style; an underline without a
    // colour of its own follows the text colour.
    const QString underline = underlineValue(format.underlineStyle());
    if (!underline.isEmpty()) {
        a.append({ T::name(T::UnderlineStyle), underline });
        a.append({ T::name(T::UnderlineType), QStringLiteral("single") });
        a.append({ T::name(T::UnderlineWidth), QStringLiteral("auto") });
        a.append({ T::name(T::UnderlineColour),
                   format.underlineColor().isValid() ? colour(format.underlineColor())
                                                     : QStringLiteral("font-color") });
    }
    if (format.fontStrikeOut()) {
        a.append({ T::name(T::LineThroughStyle), QStringLiteral("solid") });
        a.append({ T::name(T::LineThroughType), QStringLiteral("single") });
    }
    if (format.fontOverline()) {
        a.append({ T::name(T::OverlineStyle), QStringLiteral("solid") });
        a.append({ T::name(T::OverlineWidth), QStringLiteral("auto") });
        a.append({ T::name(T::OverlineColour), QStringLiteral("font-color") });
    }
    // Superscript and subscript are both written at 58% of the size; any other alignment writes no
    // position.
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        a.append({ T::name(T::TextPosition), QStringLiteral("super 58%") });
        break;
    case QTextCharFormat::AlignSubScript:
        a.append({ T::name(T::TextPosition), QStringLiteral("sub 58%") });
        break;
    default:
        break;
    }
    if (format.hasProperty(QTextFormat::ForegroundBrush) && hasColour(format.foreground()))
        a.append({ T::name(T::Colour), colour(format.foreground().color()) });
    // A background is written only when it is present and not fully transparent.
    if (format.hasProperty(QTextFormat::BackgroundBrush) && hasBackground(format.background()))
        a.append({ T::name(T::Background), colour(format.background().color()) });
    return p;
}

// Finds or makes the style for a family, parent and property list; the key joins every part, so
// the same attributes in another order make a different style.
QString OdtStyles::add(const QString &family, const QString &prefix, const QString &parent,
                       const QList<Properties> &properties)
{
    // Separator characters keep family, parent, element names and attributes apart within the key.
    QString key = family + QChar(0x1F) + parent;
    for (const Properties &p : properties) {
        key += QChar(0x1E) + QLatin1String(p.element);
        for (const auto &a : p.attributes)
            key += QChar(0x1F) + a.first + QLatin1Char('=') + a.second;
    }
    const auto found = m_byKey.constFind(key);
    if (found != m_byKey.constEnd())
        return *found;
    // Counters are kept per prefix: the first text style is "T1", the first paragraph style "P1",
    // the next text style "T2".
    const QString name = prefix + QString::number(++m_counters[prefix]);
    m_byKey.insert(key, name);
    m_styles.append({ name, family, parent, properties });
    return name;
}

QString OdtStyles::textStyle(const QTextCharFormat &format)
{
    return add(QStringLiteral("text"), QStringLiteral("T"), QString(), { textProperties(format) });
}

// Builds paragraph properties, plus text properties when blockChars is given, under the "Standard"
// parent.
QString OdtStyles::paragraphStyle(const QTextBlockFormat &format, const QTextCharFormat *blockChars,
                                  bool inList)
{
    Properties p;
    p.element = "style:paragraph-properties";
    auto &a = p.attributes;
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    const bool absolute = format.alignment() & Qt::AlignAbsolute;
    // Centre is tested first, then justify, right, left; a block with none of these bits writes no
    // text-align.
    if (align & Qt::AlignHCenter)
        a.append({ QStringLiteral("fo:text-align"), QStringLiteral("center") });
    else if (align & Qt::AlignJustify)
        a.append({ QStringLiteral("fo:text-align"), QStringLiteral("justify") });
    else if (align & Qt::AlignRight)
        a.append({ QStringLiteral("fo:text-align"),
                   absolute ? QStringLiteral("right") : QStringLiteral("end") });
    else if (align & Qt::AlignLeft)
        a.append({ QStringLiteral("fo:text-align"),
                   absolute ? QStringLiteral("left") : QStringLiteral("start") });

    // In a list the left margin and first-line indent come from the list style's level, so the
    // block's own are left out.
    if (!inList) {
        // Margin plus indent steps: a 10 px margin, indent 2 and indent width 40 give 90 px.
        const double left = format.leftMargin() + format.indent() * m_indentWidth;
        if (left != 0)
            a.append({ QStringLiteral("fo:margin-left"), length(left) });
        if (format.textIndent() != 0)
            a.append({ QStringLiteral("fo:text-indent"), length(format.textIndent()) });
    }
    if (format.rightMargin() != 0)
        a.append({ QStringLiteral("fo:margin-right"), length(format.rightMargin()) });
    // Top and bottom margins are written even when zero, unlike left and right.
    a.append({ QStringLiteral("fo:margin-top"), length(format.topMargin()) });
    a.append({ QStringLiteral("fo:margin-bottom"), length(format.bottomMargin()) });

    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // A proportional height of 150 is written as "150%"; it is held to 1..10000 and rounded to
        // a whole number.
        a.append({ QStringLiteral("fo:line-height"),
                   QString::number(qBound(1.0, format.lineHeight(), 10000.0), 'f', 0) +
                       QLatin1Char('%') });
        break;
    case QTextBlockFormat::FixedHeight:
        a.append({ QStringLiteral("fo:line-height"), length(format.lineHeight()) });
        break;
    case QTextBlockFormat::MinimumHeight:
        a.append({ QStringLiteral("style:line-height-at-least"), length(format.lineHeight()) });
        break;
    case QTextBlockFormat::LineDistanceHeight:
        a.append({ QStringLiteral("style:line-spacing"), length(format.lineHeight()) });
        break;
    default:
        break;
    }
    const QTextFormat::PageBreakFlags breaks = format.pageBreakPolicy();
    if (breaks & QTextFormat::PageBreak_AlwaysBefore)
        a.append({ QStringLiteral("fo:break-before"), QStringLiteral("page") });
    if (breaks & QTextFormat::PageBreak_AlwaysAfter)
        a.append({ QStringLiteral("fo:break-after"), QStringLiteral("page") });
    if (format.hasProperty(QTextFormat::BackgroundBrush) && hasBackground(format.background()))
        a.append({ QStringLiteral("fo:background-color"), colour(format.background().color()) });

    // When there is no blockChars only the paragraph properties enter the key.
    QList<Properties> properties { p };
    if (blockChars)
        properties.append(textProperties(*blockChars));
    return add(QStringLiteral("paragraph"), QStringLiteral("P"), QStringLiteral("Standard"),
               properties);
}

QString OdtStyles::tableStyle(const Properties &table)
{
    return add(QStringLiteral("table"), QStringLiteral("Tb"), QString(), { table });
}

QString OdtStyles::columnStyle(const Properties &column)
{
    return add(QStringLiteral("table-column"), QStringLiteral("co"), QString(), { column });
}

QString OdtStyles::cellStyle(const Properties &cell)
{
    return add(QStringLiteral("table-cell"), QStringLiteral("ce"), QString(), { cell });
}

QString OdtStyles::graphicStyle(const Properties &graphic, const QString &parent)
{
    return add(QStringLiteral("graphic"), QStringLiteral("fr"), parent, { graphic });
}

// Keyed on bullet flag, label, prefix and suffix only; lists differing only in indent or other
// properties share one style, named "L" and a running count.
QString OdtStyles::listStyle(const QTextListFormat &format)
{
    const ListKind kind = listKind(format.style());
    // QString::number of the bool writes "1" for a bullet and "0" for a number, so "1" as a bullet
    // character cannot match "1" as a number format.
    const QString key = QString::number(kind.bullet) + kind.value + QChar(0x1F) +
        format.numberPrefix() + QChar(0x1F) + numberSuffix(format);
    const auto found = m_listByKey.constFind(key);
    if (found != m_listByKey.constEnd())
        return *found;
    const QString name = QStringLiteral("L") + QString::number(m_lists.size() + 1);
    m_listByKey.insert(key, name);
    m_lists.append({ name, format });
    return name;
}

void OdtStyles::writeFontFaces(OdfXmlWriter &out) const
{
    // Each family's declared name is the family itself; svg:font-family carries it quoted by
    // familyValue.
    out.writeStartElement("office:font-face-decls");
    for (const QString &family : m_fontFaces) {
        out.writeEmptyElement("style:font-face");
        out.writeAttribute("style:name", family);
        out.writeAttribute("svg:font-family", familyValue(family));
    }
    out.writeEndElement();
}

void OdtStyles::writeAutomaticStyles(OdfXmlWriter &out) const
{
    out.writeStartElement("office:automatic-styles");
    // Styles go out in the order they were made, so a name always matches the properties it was
    // first given.
    for (const Style &style : m_styles) {
        out.writeStartElement("style:style");
        out.writeAttribute("style:name", style.name);
        out.writeAttribute("style:family", style.family);
        if (!style.parent.isEmpty())
            out.writeAttribute("style:parent-style-name", style.parent);
        for (const Properties &p : style.properties) {
            out.writeEmptyElement(p.element);
            for (const auto &a : p.attributes)
                out.writeAttribute(a.first, a.second);
        }
        out.writeEndElement();
    }
    for (const auto &list : m_lists) {
        const QTextListFormat &format = list.second;
        const ListKind kind = listKind(format.style());
        out.writeStartElement("text:list-style");
        out.writeAttribute("style:name", list.first);
        // Every level alike: a list nested in another keeps its own kind at
        // whatever depth it stands.
        for (int level = 1; level <= ListLevels; ++level) {
            if (kind.bullet) {
                out.writeStartElement("text:list-level-style-bullet");
                out.writeAttribute("text:level", QString::number(level));
                out.writeAttribute("text:bullet-char", kind.value);
            } else {
                out.writeStartElement("text:list-level-style-number");
                out.writeAttribute("text:level", QString::number(level));
                // A list with no label (Bullets "None") gets neither prefix nor suffix and an
                // empty number format.
                if (!kind.value.isEmpty() && !format.numberPrefix().isEmpty())
                    out.writeAttribute("style:num-prefix", format.numberPrefix());
                if (!kind.value.isEmpty() && !numberSuffix(format).isEmpty())
                    out.writeAttribute("style:num-suffix", numberSuffix(format));
                out.writeAttribute("style:num-format", kind.value);
            }
            out.writeStartElement("style:list-level-properties");
            out.writeAttribute("text:list-level-position-and-space-mode",
                               QStringLiteral("label-alignment"));
            out.writeEmptyElement("style:list-level-label-alignment");
            // Each level stands one indent step further in: with an indent width of 40, level 3
            // has its margin and tab stop at 120 px and its label hanging 20 px to the left.
            const double margin = level * m_indentWidth;
            out.writeAttribute("text:label-followed-by", QStringLiteral("listtab"));
            out.writeAttribute("text:list-tab-stop-position", length(margin));
            out.writeAttribute("fo:text-indent", length(-m_indentWidth / 2));
            out.writeAttribute("fo:margin-left", length(margin));
            out.writeEndElement(); // list-level-properties
            out.writeEndElement(); // level style
        }
        out.writeEndElement();
    }
    out.writeEndElement();
}
