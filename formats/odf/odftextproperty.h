#ifndef ZUVO_FORMATS_ODF_ODFTEXTPROPERTY_H
#define ZUVO_FORMATS_ODF_ODFTEXTPROPERTY_H

#include <QLatin1String>
#include <QStringView>
#include <QTextFormat>

// The attributes of "style:text-properties" that the reader and the writer
// know, each spelt once here with the character-format property it stands
// for and how its value converts. The font's name, size, weight and posture
// come in three variants, one for each kind of script: Kannada is set in the
// complex-script one.
struct OdfTextProperty
{
    enum Key {
        FontName,
        FontSize,
        FontWeight,
        FontStyle,
        Colour,
        Background,
        UnderlineStyle,
        UnderlineType,
        UnderlineWidth,
        UnderlineColour,
        LineThroughStyle,
        LineThroughType,
        OverlineStyle,
        OverlineType,
        OverlineWidth,
        OverlineColour,
        TextPosition,
        BaselineShift,
        LetterSpacing,
        TextScale,
        ExternalDestination,
        InternalDestination,
    };

    enum Script { Western, Asian, Complex };

    // How a value reads as the property and is written from it.
    enum Conversion {
        // The name of a face of "office:font-face-decls", whose
        // "svg:font-family" is the family.
        FontFace,
        // A length ("12pt", "0.5cm"; a percentage sets none) in points.
        Points,
        // "normal", "bold" or a hundred from 100 to 900; a value that says
        // "bold" makes the text bold.
        Weight,
        // "italic", "oblique" or "normal".
        Posture,
        // "#rrggbb" when written; a colour name or "rgb()" is read too.
        ColourValue,
        // A line's style, type or width: drawn unless "none"; "solid",
        // "single" and "auto" mean a single underline.
        Line,
        // A line's colour, or "font-color" for the text's.
        LineColour,
        // "super" or "sub" with a size ("super 58%"), or a percentage: above
        // 0 raises, below 0 lowers.
        Position,
        // A number (a percentage or a length): the letter spacing.
        Spacing,
        // A link's target.
        Href,
    };

    Key key;
    const char *western; // the attribute of western text, or of all text
    const char *asian; // null when the attribute has no variants
    const char *complex;
    QTextFormat::Property property;
    Conversion conversion;

    // The property of the key.
    static const OdfTextProperty &of(Key key);
    // The attribute's name for text of the script; the western name where
    // the attribute has no variants.
    static QLatin1String name(Key key, Script script = Western);
    // The property an attribute name (lower case) stands for, in any of its
    // variants; null when it is none of the table.
    static const OdfTextProperty *find(QStringView name);
};

#endif
