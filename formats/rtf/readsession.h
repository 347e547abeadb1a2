// One read of an RTF file (reader.h): what it needs is made afresh for each
// read and goes with it. Private to the reader.
#ifndef ZUVO_FORMATS_RTF_READSESSION_H
#define ZUVO_FORMATS_RTF_READSESSION_H

#include "reader.h"
#include "tokenizer.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStack>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDecoder>
#include <QTextDocument>
#include <QTextListFormat>

#include <memory>

class QIODevice;
class QTextCodec;
class QTextList;

namespace RTF {

class ReadSession
{
public:
    using Error = Reader::Error;

    ReadSession();
    ReadSession(const ReadSession &) = delete;
    ReadSession &operator=(const ReadSession &) = delete;

    // As Reader::read(), once.
    bool read(QIODevice *device, const QTextCursor &cursor);
    Error error() const { return failure; }
    QByteArray codePage() const { return codePageName; }
    void setWhileReading(std::function<void()> hook) { tokenizer.whileReading = std::move(hook); }

private:
    // What the text and the control words of a group are: the document's
    // text, a table of fonts, colours or lists, a field's instruction, a
    // group skipped (destination.h).
    class Destination;
    class DocumentText;
    class SkippedGroup;
    class TextSkipped;
    class FontTable;
    class ColourTable;
    class ListTable;
    class FieldInstruction;
    class Numbering;
    class Label;
    class Note;

    struct State
    {
        QTextBlockFormat blockFormat;
        QTextCharFormat charFormat;
        int skipCount = 1;
        int activeFont = 0;
        // Right after "\*": the next control word may name a destination
        // the reader knows, which it then reads instead of skipping.
        bool starred = false;
        // The destination of the group; a group begun inside another shares
        // its destination until it starts one of its own.
        std::shared_ptr<Destination> destination;
        // The paragraph's list ("\ls", 0 for none) and its level in it.
        int listOverride = 0;
        int listLevel = 0;
        // The paragraph's numbering by an older writer's "\pn" (a
        // "\levelnfc" number; -1 for none this reader makes a list of).
        int paragraphNumbering = -1;
    };

    enum ListTableKind { Definitions, Overrides };

    // A level of a list the list table defines.
    struct ListLevel
    {
        int numberFormat = 0; // "\levelnfc"
        int start = 1;
        int leftIndent = -1; // twips, -1 where not given
        int bullet = 0; // the character of a bullet, 0 where not given
        // "\leveltext": its length, then the label with each level's
        // number as a character of that level's code (0 to 8).
        QString text;
    };
    struct ListDefinition
    {
        int id = 0;
        QList<ListLevel> levels;
    };

    // A field being read: its group depth, its instruction and how much text
    // had been inserted when it began (to tell whether its result had any).
    struct Field
    {
        int depth = 0;
        QString instruction;
        qint64 insertedBefore = 0;
        // Where its result begins, in which document (the notes have their
        // own): a link's result becomes the link.
        const QTextDocument *document = nullptr;
        int start = 0;
    };

    enum NoteKind { Footnote = 0, Endnote = 1 };
    // The kinds of "\pn" numbering read as lists (the others are not).
    enum NumberingKind { PnBody = 100, PnBullet = 101 };
    enum NumberFormat { Arabic, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman, Symbols };

    static void fillFunctions();
    // A destination by the control word that begins it; a group skipped for
    // one the reader does not read.
    std::shared_ptr<Destination> makeDestination(const QByteArray &name);
    // The opening brace and "\rtf"; false (with the failure) when the input
    // does not begin so.
    bool readHeader();
    // The tokens after it, to the end of the document or the first failure.
    void readBody();
    void readToken(bool atGroupStart);
    void readControlWord();

    void insertSymbol(int value);
    void insertHexSymbol(int value);
    void insertUnicodeSymbol(int value);
    void insertCellEnd(int value);
    void setSkipCharacters(int value);
    void endBlock(int value);
    void resetBlockFormatting(int value);
    void resetTextFormatting(int value);
    void setBlockAlignment(int value);
    void setBlockIndent(int value);
    void setBlockDirection(int value);
    void setTextBold(int value);
    void setTextItalic(int value);
    void setTextStrikeOut(int value);
    void setTextUnderline(int value);
    void setTextVerticalAlignment(int value);
    void setCodepage(int value);
    void selectFont(int value);
    void setFont(int value);
    void setFontSize(int value);
    void beginFontTable(int value);
    void readDestination(int value);
    void setFontCodepage(int value);
    void setFontCharset(int value);
    void ignoreGroup(int value);
    void ignoreText(int value);
    void ignoreStarred(int value);
    void beginField(int value);
    void beginFieldInstruction(int value);
    void beginNote(int value);
    void setEndnote(int value);
    void insertNoteNumber(int value);
    void setFootnoteFormat(int value);
    void setEndnoteFormat(int value);
    void setFootnoteStart(int value);
    void setEndnoteStart(int value);
    void beginColourTable(int value);
    void setRed(int value);
    void setGreen(int value);
    void setBlue(int value);
    void setTextColour(int value);
    void setBackgroundColour(int value);
    void beginListTable(int value);
    void beginListOverrideTable(int value);
    void setListOverride(int value);
    void setListLevel(int value);
    void beginNumbering(int value);
    // The paragraph's numbering an older writer's "\pn" of that kind and
    // number format gives; -1 for none.
    static int paragraphNumbering(int kind, int format);
    void setNumberingKind(int value);
    void setNumberingFormat(int value);
    void beginLabel(int value);

    // A control word inside the list table or the list override table.
    void listTableWord(const ListTable &table, const QByteArray &word, bool hasValue, int value);
    void listOverrideWord(const QByteArray &word, bool hasValue, int value);
    void listLevelWord(bool levelText, const QByteArray &word, bool hasValue, int value);
    void addToLevelText(const QString &text);
    // Makes the paragraph just read an item of its list, if it has one.
    void endListParagraph();
    // What list the paragraph read is an item of, as "\ls" and "\ilvl" or
    // an older writer's "\pn" say.
    struct ListItem
    {
        bool inList = false; // of a list the file defines
        bool item = false; // an item of it, with a label of its own
        int key = 0; // the list: its "\ls", or a "\pn" numbering
        int levelNumber = 0;
        int indent = 1;
        QTextListFormat format;
    };
    ListItem definedListItem() const;
    ListItem numberedParagraphItem() const;
    void joinList(ListItem &item);

    void addToFontName(const QString &text);
    void addToInstruction(const QString &text);
    void addToColourTable(const QString &text);
    // The colour of that number in the colour table; invalid for the
    // reader's own colour ("auto", 0) and numbers the table does not have.
    QColor colourAt(int value) const;
    // Says once per code page (a charset as its negative) that no codec reads it.
    void reportMissingCodec(int codePage);
    void pushState();
    void popState();
    void setCodec(QTextCodec *codec);
    void insertBytes(const QByteArray &bytes);
    // Text for the destination of the group.
    void insertText(const QString &text);
    // Text of the document (or of the note being read).
    void insertDocumentText(const QString &text);
    void flushText();
    // Flushes the text and a first half held back, before the cursor moves.
    void flushAll();
    void endField();
    void endNote();
    QString takeNoteNumber();
    void appendNotes();

    Tokenizer tokenizer;
    bool blockStarted = true;
    QStack<State> states;
    State state;
    QTextBlockFormat defaultBlockFormat;
    QTextCodec *codec = nullptr;
    std::unique_ptr<QTextDecoder> decoder;
    QTextCodec *defaultCodec = nullptr;
    // Codec per font number, null where the font has none. A hash, because
    // font numbers come from the file (\f2147483647, \f-1).
    QHash<int, QTextCodec *> fontCodecs;
    // The family of each font the font table names, and the fonts whose name
    // is complete.
    QHash<int, QString> fontNames;
    QSet<int> namedFonts;
    QSet<int> reportedCodePages;
    // The colour table, and the parts given so far of the colour it defines.
    QList<QColor> colours;
    int colourParts[3] = { -1, -1, -1 };
    bool colourGiven = false;
    QByteArray codePageName;
    Error failure = Error::None;
    QTextCursor cursor;
    // Text decoded but not yet inserted: one insertion per run instead of one
    // per character keeps large files fast. Flushed before any change of
    // format or paragraph.
    QString pendingText;
    // The first half of a character beyond the BMP whose second half has not
    // come yet, and the format it was read in: a change of format between
    // the halves does not cut the character in two.
    QChar heldHalf;
    QTextCharFormat heldFormat;
    // Groups opened beyond the nesting limit: they are only counted.
    int excessDepth = 0;
    // Characters inserted so far (into the document or the notes).
    qint64 inserted = 0;
    QList<Field> fields;

    // The lists of the file, and which of them each "\ls" number names.
    QList<ListDefinition> listDefinitions;
    QHash<int, int> listIds; // "\listid" -> its definition
    QHash<int, int> listOverrides; // "\ls" -> "\listid"
    // The list override being read.
    int overrideListId = 0;
    int overrideNumber = 0;
    // Characters of a level text still to skip after a Unicode escape.
    int levelTextSkip = 0;
    // The lists the paragraphs read last are items of, by level, and the
    // "\ls" they belong to: the next item of that list at a level joins
    // the list there.
    int openOverride = 0;
    QList<QPointer<QTextList>> openLists;
    // Where the label of the paragraph being read begins and ends, -1 for
    // none.
    int labelStart = -1;
    int labelEnd = -1;
    const QTextDocument *labelDocument = nullptr;

    // Notes are read into a document of their own and added at the end.
    // While one is read, `cursor` writes there and `mainCursor` waits at the
    // citation.
    std::unique_ptr<QTextDocument> notes;
    QTextCursor mainCursor;
    bool mainBlockStarted = true;
    bool inNote = false;
    NoteKind noteKind = Footnote;
    QString noteNumber; // the number of the note being read, once known
    bool afterNoteMark = false; // the note's own mark was the last thing inserted
    int noteCount[2] = { 0, 0 };
    int noteStart[2] = { 1, 1 };
    NumberFormat noteFormat[2] = { Arabic, Arabic };
    // A citation mark was met in the text: its number is inserted there when
    // the note that follows it tells whether it is a footnote or an endnote.
    bool citationPending = false;
    QTextCharFormat citationFormat;
};

} // namespace RTF

#endif
