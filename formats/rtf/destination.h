// The destinations of the RTF reader: what the text and the control words of
// a group are. Each group's state holds its destination; a group begun inside
// another shares it until a control word starts a destination of its own.
// Private to the reader.
#ifndef ZUVO_FORMATS_RTF_DESTINATION_H
#define ZUVO_FORMATS_RTF_DESTINATION_H

#include "readsession.h"

#include <memory>

namespace RTF {

class ReadSession::Destination : public std::enable_shared_from_this<Destination>
{
public:
    explicit Destination(ReadSession &reader);
    virtual ~Destination();
    Destination(const Destination &) = delete;
    Destination &operator=(const Destination &) = delete;

    // A control word in the destination: true when the destination took it,
    // false when the reader's table of words gives its meaning.
    virtual bool handleControlWord(const QByteArray &word, bool hasValue, int value);
    // A run of text as the file has it.
    virtual void handlePlainText(const QByteArray &bytes);
    // Text decoded, or the character a control word stands for.
    virtual void handleText(const QString &text);
    // The group that began the destination ends, `outer` being the
    // destination of the group around it: before its state is dropped, and
    // after.
    virtual void aboutToEndDestination(const Destination *outer);
    virtual void destinationEnded(const Destination *outer);

    // What the destination becomes in a group skipped whole ("\*" before a
    // word the reader does not know, a picture), in one whose text alone is
    // skipped, and again when "\*" names a destination the reader knows.
    virtual std::shared_ptr<Destination> skipped();
    virtual std::shared_ptr<Destination> textSkipped();
    virtual std::shared_ptr<Destination> unskipped();
    // The text a skipped group inside it has.
    virtual void handleSkippedText(const QByteArray &bytes);

    // Whether the characters of control words ("\'e9", "\u3205", "\tab")
    // and the text after them go into the destination.
    virtual bool takesSymbols() const;
    virtual bool takesText() const;
    virtual bool skipsControlWords() const;
    virtual bool isFontTable() const;
    virtual bool isColourTable() const;

protected:
    ReadSession &reader;
};

// The text of the document (or of a note).
class ReadSession::DocumentText : public Destination
{
public:
    using Destination::Destination;
};

// A group whose text is skipped, its control words read.
class ReadSession::TextSkipped : public Destination
{
public:
    TextSkipped(ReadSession &reader, std::shared_ptr<Destination> base);
    bool handleControlWord(const QByteArray &word, bool hasValue, int value) override;
    void handlePlainText(const QByteArray &bytes) override;
    void handleText(const QString &text) override;
    void aboutToEndDestination(const Destination *outer) override;
    void destinationEnded(const Destination *outer) override;
    std::shared_ptr<Destination> textSkipped() override;
    std::shared_ptr<Destination> unskipped() override;
    bool takesSymbols() const override;
    bool takesText() const override;

protected:
    std::shared_ptr<Destination> base; // what the group was before it was skipped
};

// A group skipped whole: its control words too.
class ReadSession::SkippedGroup : public TextSkipped
{
public:
    using TextSkipped::TextSkipped;
    bool handleControlWord(const QByteArray &word, bool hasValue, int value) override;
    void handlePlainText(const QByteArray &bytes) override;
    void handleText(const QString &text) override;
    std::shared_ptr<Destination> skipped() override;
    bool skipsControlWords() const override;
};

// The font table: its text names the fonts.
class ReadSession::FontTable : public Destination
{
public:
    using Destination::Destination;
    void handleText(const QString &text) override;
    std::shared_ptr<Destination> textSkipped() override;
    void handleSkippedText(const QByteArray &bytes) override;
    bool takesText() const override;
    bool isFontTable() const override;
};

// The colour table: of its words only the parts of colours count, and each
// ";" of its text ends a colour.
class ReadSession::ColourTable : public Destination
{
public:
    using Destination::Destination;
    bool handleControlWord(const QByteArray &word, bool hasValue, int value) override;
    void handleText(const QString &text) override;
    std::shared_ptr<Destination> skipped() override;
    std::shared_ptr<Destination> textSkipped() override;
    bool takesSymbols() const override;
    bool takesText() const override;
    bool skipsControlWords() const override;
    bool isColourTable() const override;
};

// The list table or the list override table: its words define lists; the
// text of a level's "\leveltext" is the level's label.
class ReadSession::ListTable : public Destination
{
public:
    ListTable(ReadSession &reader, ListTableKind kind, bool levelText = false);
    bool handleControlWord(const QByteArray &word, bool hasValue, int value) override;
    void handlePlainText(const QByteArray &bytes) override;
    std::shared_ptr<Destination> textSkipped() override;
    void handleSkippedText(const QByteArray &bytes) override;
    bool takesSymbols() const override;
    bool takesText() const override;

    const ListTableKind kind;
    const bool levelText;
};

// A field's instruction: collected for what it shows, never inserted.
class ReadSession::FieldInstruction : public Destination
{
public:
    using Destination::Destination;
    void handleText(const QString &text) override;
};

// An older writer's paragraph numbering ("\pn"): its kind and number format
// become the paragraph's numbering when it ends.
class ReadSession::Numbering : public Destination
{
public:
    using Destination::Destination;
    void handlePlainText(const QByteArray &bytes) override;
    void destinationEnded(const Destination *outer) override;
    std::shared_ptr<Destination> textSkipped() override;
    bool takesSymbols() const override;
    bool takesText() const override;

    int kind = -1;
    int format = 0;
};

// The label a writer puts before a list item for readers that know no
// lists: read as text, and taken out again when the item becomes one.
class ReadSession::Label : public Destination
{
public:
    using Destination::Destination;
    void aboutToEndDestination(const Destination *outer) override;
};

// A footnote or an endnote: read into the notes, which are added at the end
// of the document; the citation gets its number when the note ends.
class ReadSession::Note : public Destination
{
public:
    using Destination::Destination;
    void destinationEnded(const Destination *outer) override;
};

} // namespace RTF

#endif
