/*
 * Runs the dictionary window: the constructor builds the form, wires the buttons and the browser's
 * signals, and restores the size and position saved under "Geometry", which the destructor writes
 * back. search() renders a found entry with its headword as a heading, or a miss with links to
 * near-by words. Each recorded lookup is appended to history; goTo() steps through it from the
 * last index of lastWord, and clears record so the lookup it triggers is not appended again.
 * Status messages are cleared by a single-shot timer after statusMessageMs.
 */
#include "zavidodazdialog.h"
#include "makersite.h"
#include "ui_zavidodazdialog.h"

#include "dictionary.h"
#include "ts.h"
#include "utils.h"

#include <QFont>
#include <QMessageBox>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

namespace {

// Links of the near-by words; they only ever look words up here.
const QString WordLinkPrefix = QStringLiteral("kosha-word:");

} // namespace

// The button images live in the library's shared resource file; a static
// library would otherwise let the linker drop them.
static void initDictionaryDialogResources()
{
    Q_INIT_RESOURCE(dialogs_wiki);
}

ZaviDodazDialog::ZaviDodazDialog(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , form(new Ui_ZaviDodazDialog)
    , dictionary(new Dictionary)
{
    // The resources must be registered before setupUi loads the button images.
    initDictionaryDialogResources();
    form->setupUi(this);

    connect(form->searchButton, &QToolButton::clicked, this, &ZaviDodazDialog::onSearchClicked);
    connect(form->forwardButton, &QToolButton::clicked, this, &ZaviDodazDialog::onForwardClicked);
    connect(form->backwardButton, &QToolButton::clicked, this, &ZaviDodazDialog::onBackwardClicked);
    // Both start off because history is empty; search() and goTo() turn them on.
    form->forwardButton->setEnabled(false);
    form->backwardButton->setEnabled(false);

    // The browser's own history signals drive the same two buttons that goTo() sets.
    connect(form->textBrowser, &QTextBrowser::backwardAvailable, this,
            &ZaviDodazDialog::onBackwardAvailable);
    connect(form->textBrowser, &QTextBrowser::forwardAvailable, this,
            &ZaviDodazDialog::onForwardAvailable);
    connect(form->textBrowser, &QTextBrowser::anchorClicked, this,
            &ZaviDodazDialog::onAnchorClicked);
    // Finishing an edit in the box runs the same path as the search button.
    connect(form->wordLineEdit, &UnicodeLineEdit::editingFinished, this,
            &ZaviDodazDialog::onSearchClicked);
    connect(form->wordLineEdit, &UnicodeLineEdit::focusChanged, this,
            [this] { updateStatusMessage(); });

    QSettings settings(Ts::ORG_NAME, Ts::DCT_NAME);
    settings.beginGroup(QStringLiteral("Geometry"));
    // With nothing stored the window opens at 400 x 300, placed at 200, 200.
    resize(settings.value(QStringLiteral("size"), QSize(400, 300)).toSize());
    move(settings.value(QStringLiteral("pos"), QPoint(200, 200)).toPoint());
    settings.endGroup();

    updateStatusMessage();
}

ZaviDodazDialog::~ZaviDodazDialog()
{
    // Written under the same organisation, name and group the constructor reads, so the next
    // window opens where this one was.
    QSettings settings(Ts::ORG_NAME, Ts::DCT_NAME);
    settings.beginGroup(QStringLiteral("Geometry"));
    settings.setValue(QStringLiteral("size"), size());
    settings.setValue(QStringLiteral("pos"), pos());
    settings.endGroup();

    delete dictionary;
    delete form;
}

void ZaviDodazDialog::setLanguageAndKeyboard(int language, int keyboard)
{
    // Stored first: onLanguageActionToggled() reads both members.
    this->language = language;
    this->keyboard = keyboard;
    form->wordLineEdit->setLanguageAndKeyboard(language, keyboard);
    onLanguageActionToggled(true);
}

void ZaviDodazDialog::searchMe(const QString &word)
{
    form->wordLineEdit->setText(word);
    // simplified() trims and folds inner runs of white space to one blank, so "  a   b " is looked
    // up as "a b"; a blank word is shown but not looked up.
    const QString simplified = word.simplified();
    if (!simplified.isEmpty())
        search(simplified);
}

void ZaviDodazDialog::search(const QString &text)
{
    form->textBrowser->clear();
    form->wordLineEdit->selectAll();
    form->wordLineEdit->clean();
    const QString word = text.trimmed();

    QString meaning;
    // A failed lookup returns before history, lastWord and record are touched.
    if (!dictionary->findMeaningOf(word, meaning))
        return;

    if (!meaning.isEmpty()) {
        // The headword (the text before the first tag) becomes a heading.
        const qsizetype tag = meaning.indexOf(u'<');
        if (tag >= 0) {
            meaning.insert(tag, QStringLiteral("</font></h2>"));
            meaning.prepend(QStringLiteral("<h2><font color=\"darkblue\">&nbsp;&nbsp;"));
            form->textBrowser->setHtml(meaning);
        }
    } else {
        // An empty meaning from a successful lookup is how a miss reaches this branch.
        updateStatusMessage(tr("Word not found. Sorry!"));
        // The word and the headwords are text, not mark-up.
        form->textBrowser->append(
            QStringLiteral("<i><b><font color=\"red\">&nbsp;&nbsp;%1</font></b></i>")
                .arg(word.toHtmlEscaped()));
        const QStringList near = dictionary->nearByWords(word);
        // The headword is percent-encoded in the link: "%", "#", "?" and
        // blanks in it must come back from a click as they are.
        for (const QString &w : near) {
            // Example: "zq#1" gives "kosha-word:zq%231" and "zq a" gives "kosha-word:zq%20a".
            const QString href = WordLinkPrefix + QString::fromLatin1(QUrl::toPercentEncoding(w));
            form->textBrowser->append(QStringLiteral("<a href=\"%1\">%2</a>")
                                          .arg(href.toHtmlEscaped(), w.toHtmlEscaped()));
        }
    }

    // record is false only for a lookup started by goTo(); the same word twice in a row is kept
    // once, while a, b, a keeps three entries.
    if (record && word != lastWord) {
        history.append(word);
        if (history.size() > 1)
            form->backwardButton->setEnabled(true);
    }
    // lastWord is set even for an unrecorded lookup, so goTo() knows where it stands; record goes
    // back to true for the next typed word.
    lastWord = word;
    record = true;
}

void ZaviDodazDialog::showEvent(QShowEvent *event)
{
    activateWindow();
    form->wordLineEdit->selectAll();
    form->wordLineEdit->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void ZaviDodazDialog::onSearchClicked()
{
    const QString word = form->wordLineEdit->text();
    // Only an empty box is refused here; blank text goes on to search(), which trims it.
    if (word.isEmpty()) {
        updateStatusMessage(tr("You have not entered any word!"));
        return;
    }
    search(word);
}

void ZaviDodazDialog::onStopClicked() { }

void ZaviDodazDialog::onAnchorClicked(const QUrl &url)
{
    // Taken fully encoded and decoded once: what the link encoded comes back
    // exactly, "%41" in a headword included.
    const QString s = url.toString(QUrl::FullyEncoded);
    // The prefix test is case-sensitive; any other link is ignored here.
    if (!s.startsWith(WordLinkPrefix))
        return;
    // Example: the link for "zq%2" ends in "zq%252", which decodes once back to "zq%2".
    const QString word = QUrl::fromPercentEncoding(s.mid(WordLinkPrefix.size()).toLatin1());
    form->wordLineEdit->setText(word);
    // Going through onSearchClicked() records the word in history like a typed one.
    onSearchClicked();
}

void ZaviDodazDialog::onBackwardAvailable(bool available)
{
    form->backwardButton->setEnabled(available);
}

void ZaviDodazDialog::onForwardAvailable(bool available)
{
    form->forwardButton->setEnabled(available);
}

void ZaviDodazDialog::goTo(bool back)
{
    if (history.isEmpty())
        return;
    // Example: history a, b, c with lastWord c gives i = 2; Back picks j = 1, b, and leaves Back
    // on (1 > 0) and Forward on (1 < 2).
    const qsizetype i = history.lastIndexOf(lastWord);
    QString target;
    // When lastWord is not in history the walk restarts from the last entry.
    if (i == -1) {
        target = history.last();
        form->backwardButton->setEnabled(false);
        form->forwardButton->setEnabled(true);
    } else {
        const qsizetype j = back ? i - 1 : i + 1;
        if (j >= 0 && j < history.size())
            target = history.at(j);
        // After a step back Back stays on only if an earlier entry exists; a step forward always
        // leaves Back on.
        form->backwardButton->setEnabled(back ? j > 0 : true);
        form->forwardButton->setEnabled(j < history.size() - 1);
    }
    if (target.isEmpty())
        return;
    // The lookup below must not append the target to history a second time.
    record = false;
    form->wordLineEdit->setText(target);
    search(target);
}

void ZaviDodazDialog::onBackwardClicked()
{
    goTo(true);
}

void ZaviDodazDialog::onForwardClicked()
{
    goTo(false);
}

void ZaviDodazDialog::onTimeOut()
{
    form->statusBar->clear();
}

void ZaviDodazDialog::onLanguageActionToggled(bool on)
{
    if (!on)
        return;
    // Availability decides whether the box and the browser stay usable.
    const bool found = dictionary->isDictAvailable(language);
    if (found) {
        form->textBrowser->setFont(QFont(Utils::languageDefaultFont(language), 11));
        form->wordLineEdit->setLanguageAndKeyboard(language, keyboard);
    } else {
        QMessageBox::information(this, QStringLiteral("ZaviDodaz"),
                                 tr("Dictionary is not found for <b>%1</b>! <br/>Check here => %2")
                                     .arg(Utils::languageName(language),
                                          QStringLiteral("<a href=\"%1\">%2</a>")
                                              .arg(MakerSite::contactPage(), MakerSite::name())),
                                 QMessageBox::Ok);
    }
    form->wordLineEdit->setEnabled(found);
    form->textBrowser->setEnabled(found);
    updateStatusMessage();
}

void ZaviDodazDialog::onKeyboardActionToggled(bool) { }

void ZaviDodazDialog::onAboutClicked() { }

void ZaviDodazDialog::onExitClicked() { }

void ZaviDodazDialog::onActionInformationClicked() { }

void ZaviDodazDialog::updateStatusMessage(QString msg)
{
    // An empty message is replaced by the hint naming the current language.
    if (msg.isEmpty())
        msg = tr("Use \" F11\" key to toggle between %1 & English")
                  .arg(Utils::languageName(language));
    form->statusBar->setText(msg);
    // The timer is tied to this dialog, so it does not fire once the dialog is gone.
    QTimer::singleShot(statusMessageMs, this, &ZaviDodazDialog::onTimeOut);
}
