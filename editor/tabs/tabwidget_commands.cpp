// The command side of the tab controller: the main window's actions and
// toolbar controls, the action groups kept in step with the current editor,
// the status-bar texts, the tool dialogs and the whole-document commands.
#include "tabwidget.h"

#include "edituserdict.h"
#include "findandreplacedialog.h"
#include "openpdfdialog.h"
#include "printersettingsdialog.h"
#include "printjob.h"
#include "scriptconvertdialog.h"
#include "settingsdialog.h"
#include "spellcheckdialog.h"
#include "textencoding.h"
#include "ts.h"
#include "unicodekaeditor.h"
#include "utils.h"
#include "wiktionaryonline.h"
#include "zavidodazdialog.h"
#include "zuvoscriptconverter.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace {

// The program's own dialogs of the PDF export, for the printing layer to run.
Printing::PdfDialogs pdfDialogs()
{
    // The printing layer receives these callbacks rather than the dialogs themselves; each dialog
    // is built with no parent, runs modally inside its callback and is gone when the callback
    // returns.
    Printing::PdfDialogs dialogs;
    // Returns false when the settings dialog is cancelled, leaving the file name and the printer
    // untouched; on acceptance the name the user chose is written back through the pointer and the
    // dialog's page layout is applied to the printer.
    dialogs.askSettings = [](QString *fileName, QPrinter *printer) {
        PrinterSettingsDialog settings(nullptr);
        settings.setFilename(*fileName);
        if (settings.exec() != QDialog::Accepted)
            return false;
        *fileName = settings.filename();
        settings.applyPageLayout(*printer);
        return true;
    };
    // Runs once the PDF has been written; the dialog's exec result is not read and the callback
    // returns nothing.
    dialogs.offerToOpen = [](const QString &fileName) {
        OpenPdfDialog open(nullptr);
        open.setFilename(fileName);
        open.exec();
    };
    return dialogs;
}

} // namespace

// Turns the entries of a menu into one exclusive group and returns them in menu order; a missing
// menu gives an empty list and leaves the group pointer as it was.
QList<QAction *> TabWidget::addGroup(const char *menuName, QActionGroup *&group,
                                     void (TabWidget::*slot)(bool))
{
    QList<QAction *> list;
    QMenu *m = menu(menuName);
    if (!m)
        return list;
    // The group is parented to the menu, so it is destroyed with the menu.
    group = new QActionGroup(m);
    group->setExclusive(true);
    const QList<QAction *> actions = m->actions();
    for (QAction *a : actions) {
        // Separators are skipped, so a position in the returned list counts real entries only:
        // with entries A, separator, B, entry B is at position 1. The toggle slots rely on this
        // when they look up the checked action in the list.
        if (a->isSeparator())
            continue;
        list.append(a);
        a->setCheckable(true);
        group->addAction(a);
        // In an exclusive group, toggled fires for the action switched off as well as for the one
        // switched on; each slot ignores the off half.
        connect(a, &QAction::toggled, this, slot);
    }
    return list;
}

void TabWidget::addActions()
{
    // Each toolbar box is first looked up by object name and only created when absent, so a box
    // already on the toolbar is reused and a second call adds nothing twice.
    QToolBar *bar = toolBar();

    // Built only while the list is empty, which is before the first call or while the menu cannot
    // be found.
    if (m_languageActions.isEmpty())
        m_languageActions =
            addGroup("menuLanguage", m_languageGroup, &TabWidget::slotLanguageActionToggled);

    if (bar && !m_comboSize)
        m_comboSize = bar->findChild<QComboBox *>(QStringLiteral("comboSize"));
    if (bar && !m_comboSize) {
        // The size box is editable, so a size not in the list (10.5) can be typed as well as
        // picked.
        m_comboSize = new QComboBox(bar);
        m_comboSize->setObjectName(QStringLiteral("comboSize"));
        m_fontSizeLabel = new QLabel(tr(" Font Size: "), bar);
        bar->addWidget(m_fontSizeLabel);
        bar->addWidget(m_comboSize);
        m_comboSize->setEditable(true);
        const QList<int> sizes = QFontDatabase::standardSizes();
        for (int size : sizes)
            m_comboSize->addItem(QString::number(size));
        // textActivated fires only on the user's choice, not when showFontSize sets the box from
        // code.
        connect(m_comboSize.data(), &QComboBox::textActivated, this, &TabWidget::slotTextSize);
    }

    if (m_bulletsActions.isEmpty())
        m_bulletsActions =
            addGroup("menuBullets", m_bulletsGroup, &TabWidget::slotButtetsActionToggled);
    if (m_keyboardActions.isEmpty())
        m_keyboardActions =
            addGroup("menuKeyboard", m_keyboardGroup, &TabWidget::slotKeyboardActionToggled);

    if (bar && !m_comboFont)
        m_comboFont = bar->findChild<QFontComboBox *>(QStringLiteral("comboFontFamily"));
    if (bar && !m_comboFont) {
        m_comboFont = new QFontComboBox(bar);
        m_comboFont->setObjectName(QStringLiteral("comboFontFamily"));
        m_comboFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        bar->addSeparator();
        m_fontLabel = new QLabel(tr(" Font: "), bar);
        bar->addWidget(m_fontLabel);
        bar->addWidget(m_comboFont);
        connect(m_comboFont.data(), &QComboBox::textActivated, this,
                &TabWidget::slotTextFontFamily);
    }

    if (bar && !m_prefixLengthSpinBox)
        m_prefixLengthSpinBox = bar->findChild<QSpinBox *>(QStringLiteral("prefixLengthSpinBox"));
    if (bar && !m_prefixLengthSpinBox) {
        m_prefixLengthSpinBox = new QSpinBox(bar);
        m_prefixLengthSpinBox->setObjectName(QStringLiteral("prefixLengthSpinBox"));
        // The box holds 3 to 26; setAutoComplpetePrefixLength clamps a lower value to 3 as well.
        m_prefixLengthSpinBox->setRange(3, 26);
        bar->addSeparator();
        m_prefixBeforeLabel = new QLabel(tr(" Auto complete after "), bar);
        bar->addWidget(m_prefixBeforeLabel);
        bar->addWidget(m_prefixLengthSpinBox);
        m_prefixAfterLabel = new QLabel(tr(" keys"), bar);
        bar->addWidget(m_prefixAfterLabel);
        m_prefixLengthSpinBox->setToolTip(tr("Auto complete prefix length"));
        connect(m_prefixLengthSpinBox.data(), &QSpinBox::valueChanged, this,
                &TabWidget::setAutoComplpetePrefixLength);
    }

    // Every action of the menu, separators included, joins the group, so a position in this menu
    // counts separators too.
    if (QMenu *encoding = menu("menuEncoding")) {
        m_encodingGroup = new QActionGroup(encoding);
        m_encodingGroup->setExclusive(true);
        const QList<QAction *> actions = encoding->actions();
        for (QAction *a : actions) {
            a->setCheckable(true);
            m_encodingGroup->addAction(a);
        }
        // The menu's triggered signal, not each action's toggled, carries the choice, so checking
        // an action from code in showTextEncoding sends nothing back.
        connect(encoding, &QMenu::triggered, this, &TabWidget::onEncodingActionTriggered);
    }

    // Ctrl+W is the form's Close action's own shortcut: a second binding of
    // the key would make both ambiguous, and the key would do nothing.

    connect(this, &TabWidget::loadCompleter, this, &TabWidget::slotLoadCompleter);
}

void TabWidget::makeConnections()
{
    // A tab switch reaches slotCurrentChanged, which follows the new current editor.
    connect(this, &QTabWidget::currentChanged, this, &TabWidget::slotCurrentChanged);

    // The alignment group is parented to the toolbar when there is one, otherwise to this widget.
    m_alignmentGroup = new QActionGroup(toolBar() ? static_cast<QObject *>(toolBar()) : this);
    m_alignmentGroup->setExclusive(true);
    for (const char *name :
         { "actionJustify", "actionAlign_center", "actionAlign_left", "actionAlign_right" }) {
        if (QAction *a = action(name)) {
            a->setCheckable(true);
            m_alignmentGroup->addAction(a);
        }
    }
    // Connected to triggered rather than toggled: slotAlignmentChanged checks an action from code,
    // which emits toggled but not triggered, so showing the cursor's alignment never reapplies it
    // to the text.
    connect(m_alignmentGroup, &QActionGroup::triggered, this, &TabWidget::slotTextAlign);

    // Action names are looked up in the main window's form; a name the form lacks is skipped
    // without a connection.
    struct Command
    {
        const char *action;
        void (TabWidget::*slot)();
    };
    // clang-format off
    static const Command commands[] = {
        { "actionBold", &TabWidget::slotTextBold },
        { "actionUnderline", &TabWidget::slotTextUnderline },
        { "actionItalic", &TabWidget::slotTextItalic },
        { "actionText_color", &TabWidget::slotTextColor },
        { "actionBackground_Color", &TabWidget::slotBackgroundColor },
        { "actionCut", &TabWidget::slotCut },
        { "actionCopy", &TabWidget::slotCopy },
        { "actionPaste", &TabWidget::slotPaste },
        { "actionUndo", &TabWidget::slotUndo },
        { "actionRedo", &TabWidget::slotRedo },
        { "actionSelect_All", &TabWidget::slotSelectAll },
        { "actionClear", &TabWidget::slotClear },
        { "actionKeyboardLayout", &TabWidget::slotToggleKeyboardLayout },
        { "actionEnglishLanguage", &TabWidget::slotToggleLanguage },
        { "actionPicture", &TabWidget::slotInsertPicture },
        { "actionInsert_Table", &TabWidget::slotInsertTable },
        { "actionLink", &TabWidget::slotInsertHyperLink },
        { "actionFind", &TabWidget::onFind },
        { "actionFind_2", &TabWidget::onFind },
        { "actionFind_Next", &TabWidget::onFindNext },
        { "actionFind_Previous", &TabWidget::onFindPrevious },
        { "actionSpellCheck", &TabWidget::slotSpellCheck },
        { "actionSettings", &TabWidget::slotSettingsClicked },
        { "actionScriptConvert", &TabWidget::slotActionScriptConverter },
        { "actionZoomIn", &TabWidget::slotZoomIn },
        { "actionZoomOut", &TabWidget::slotZoomOut },
        { "actionSearch_Window", &TabWidget::slotShowWiktionaryOnline },
        { "actionAscending", &TabWidget::slotSortAscending },
        { "actionDescending", &TabWidget::slotSortDescending },
        { "actionZaviDodaz", &TabWidget::onActionZaviDodazClicked },
        { "actionAdd_Words_to_Dictionary", &TabWidget::onEditUserToDictionary },
    };
    // Switches pass on the checked state through toggled, so their slots learn the new state as
    // well as the click.
    struct Switch
    {
        const char *action;
        void (TabWidget::*slot)(bool);
    };
    static const Switch switches[] = {
        { "actionTabbar", &TabWidget::slotSetTabbarVisible },
        { "actionSpell_Check_As_You_Type", &TabWidget::setSpellCheckAsYouType },
    };
    // clang-format on
    for (const Command &command : commands)
        if (QAction *a = action(command.action))
            connect(a, &QAction::triggered, this, command.slot);
    // A switch toggled from code (setSpellCheckAsYouType) comes back through this same connection.
    for (const Switch &choice : switches)
        if (QAction *a = action(choice.action))
            connect(a, &QAction::toggled, this, choice.slot);
}

// Language

void TabWidget::slotLanguageActionToggled(bool on)
{
    // Only the action switched on matters; without a group there is nothing to read.
    if (!on || !m_languageGroup)
        return;
    const int index = m_languageActions.indexOf(m_languageGroup->checkedAction());
    // An entry at a position above Language::English selects English.
    if (index >= 0)
        slotChangeLanguage(qMin(index, int(Language::English)));
}

void TabWidget::slotChangeLanguage(int index)
{
    UnicodeKaEditor *editor = m_currentEditor;
    // With no editor, or with the language already set, nothing happens. This guard also ends the
    // round trip when slotLanguageChanged checks an action and its toggled comes back here with
    // the editor's own language.
    if (!editor || editor->language() == index)
        return;
    // The font box then lists the fonts of the language's writing system, as Utils maps the
    // language to it.
    if (m_comboFont)
        m_comboFont->setWritingSystem(
            QFontDatabase::WritingSystem(Utils::fontDatabaseIndexForLang(index)));
    editor->setLanguage(index);
    editor->setLanguageFont(index);
    editor->setFocus();
    // The keyboard layout help is disabled for Tamil, Oriya and English and enabled for the other
    // languages.
    if (QAction *help = action("actionKeyboardLayoutHelp"))
        help->setEnabled(index != Language::Tamil && index != Language::Oriya &&
                         index != Language::English);
    setLanguageStatus(index);
    // setLanguageStatus has just stored m_language, so the find dialog is given the new language;
    // the order of these two calls matters.
    retargetFindDialog();
}

// Follows a language an editor reports, showing it without sending it back to the editor.
void TabWidget::slotLanguageChanged(int index)
{
    // Only the current document's language is shown.
    if (fromBackgroundEditor())
        return;
    // An index with no action, such as -1, only updates the status line, where setLanguageStatus
    // names it by its default entry.
    if (index < 0 || index >= m_languageActions.size()) {
        setLanguageStatus(index);
        return;
    }
    // The action already checked means the toolbar already shows this language.
    if (m_languageGroup && m_languageActions.indexOf(m_languageGroup->checkedAction()) == index)
        return;
    // Checking emits toggled, which reaches slotChangeLanguage and stops at its guard, since the
    // editor already has this language.
    m_languageActions.at(index)->setChecked(true);
    if (m_comboFont)
        m_comboFont->setWritingSystem(
            QFontDatabase::WritingSystem(Utils::fontDatabaseIndexForLang(index)));
    setLanguageStatus(index);
}

void TabWidget::setLanguageStatus(int index)
{
    QString name;
    // Any index not listed, negative ones included, falls to the default and is named Kannada.
    switch (index) {
    case Language::Telugu:
        name = tr("Telugu");
        break;
    case Language::Malayalam:
        name = tr("Malayalam");
        break;
    case Language::Oriya:
        name = tr("Oriya");
        break;
    case Language::Hindi:
        name = tr("Hindi");
        break;
    case Language::Gujarati:
        name = tr("Gujarathi");
        break;
    case Language::Bengali:
        name = tr("Bengali");
        break;
    case Language::Gurmukhi:
        name = tr("Gurmukhi");
        break;
    case Language::Tamil:
        name = tr("Tamil");
        break;
    case Language::English:
        name = tr("English");
        break;
    default:
        name = tr("Kannada");
        break;
    }
    // m_language is stored here, so every path that shows a language also sets what language()
    // returns and what the tool dialogs receive.
    m_language = index;
    if (m_languageStatusLabel)
        m_languageStatusLabel->setText(tr("Language & Keyboard Layout : <b>") + name +
                                       QStringLiteral("</b>"));
    QAction *toggle = action("actionEnglishLanguage");
    if (index == Language::English) {
        if (toggle)
            toggle->setIcon(QIcon(QStringLiteral(":/resources/ts_english_32.png")));
    } else {
        if (toggle)
            toggle->setIcon(QIcon(QStringLiteral(":/resources/ts_kannada_32.png")));
        // Only a non-English language is remembered as the last Indic one; choosing English keeps
        // the previous value.
        m_lastIndicLanguage = index;
    }
}

void TabWidget::slotToggleLanguage()
{
    UnicodeKaEditor *editor = m_currentEditor;
    if (!editor)
        return;
    // The icon is picked from the state before the toggle: an Indic editor is about to switch to
    // English, so the English icon is shown, and the reverse.
    if (QAction *toggle = action("actionEnglishLanguage"))
        toggle->setIcon(QIcon(editor->isIndic() ? QStringLiteral(":/resources/ts_english_32.png")
                                                : QStringLiteral(":/resources/ts_kannada_32.png")));
    editor->slotToggleLanguage();
}

// Keyboard

void TabWidget::slotKeyboardActionToggled(bool on)
{
    // Only the action switched on matters; without a group there is nothing to read.
    if (!on || !m_keyboardGroup)
        return;
    const int index = m_keyboardActions.indexOf(m_keyboardGroup->checkedAction());
    if (index >= 0)
        slotChangeKeyboard(index);
}

void TabWidget::slotChangeKeyboard(int index)
{
    UnicodeKaEditor *editor = m_currentEditor;
    // Same guard as in slotChangeLanguage: it ends the round trip from slotKeyboardChanged.
    if (!editor || editor->keyboardLayout() == index)
        return;
    editor->setKeyboardLayout(index);
    // setKeyboardStatus stores m_keyboard before retargetFindDialog reads it.
    setKeyboardStatus(index);
    retargetFindDialog();
}

void TabWidget::slotKeyboardChanged(int index)
{
    // Toggling every editor reports every editor's layout: only the current
    // one's is shown (and so never given back to the current editor).
    if (fromBackgroundEditor())
        return;
    // Without a keyboard menu there are no actions to check; only the status changes.
    if (m_keyboardActions.isEmpty()) {
        setKeyboardStatus(index);
        return;
    }
    // The checked action already showing this layout means there is nothing to do.
    if (m_keyboardGroup && index >= 0 &&
        m_keyboardActions.indexOf(m_keyboardGroup->checkedAction()) == index)
        return;
    // An index without an action falls back to the first one: -1, or 7 with four entries, checks
    // entry 0 and the status shows that entry's name.
    if (index < 0 || index >= m_keyboardActions.size())
        index = 0;
    // Checking emits toggled, which reaches slotChangeKeyboard; for an index in range the editor
    // already has that layout, so the call stops at its guard.
    m_keyboardActions.at(index)->setChecked(true);
    setKeyboardStatus(index);
}

void TabWidget::retranslate()
{
    // Only labels that exist are retranslated; a box reused from the form has no label of this
    // class.
    if (m_fontSizeLabel)
        m_fontSizeLabel->setText(tr(" Font Size: "));
    if (m_fontLabel)
        m_fontLabel->setText(tr(" Font: "));
    if (m_prefixBeforeLabel)
        m_prefixBeforeLabel->setText(tr(" Auto complete after "));
    if (m_prefixAfterLabel)
        m_prefixAfterLabel->setText(tr(" keys"));
    if (m_prefixLengthSpinBox)
        m_prefixLengthSpinBox->setToolTip(tr("Auto complete prefix length"));
    if (m_closeButton)
        m_closeButton->setToolTip(tr("Close Current Tab"));
    // The status lines are rebuilt from the stored language and keyboard, since their names come
    // from tr().
    setLanguageStatus(m_language);
    setKeyboardStatus(m_keyboard);
}

void TabWidget::changeEvent(QEvent *event)
{
    // The base class handles the event first; the texts are then reset.
    QTabWidget::changeEvent(event);
    // Qt sends LanguageChange to widgets when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void TabWidget::setKeyboardStatus(int index)
{
    QString name;
    QString icon;
    // Any value not listed, negative ones included, is shown as Phonetic with its icon.
    switch (index) {
    case Keyboard::Nudi:
        name = tr("Nudi");
        icon = QStringLiteral(":/resources/ts_kagapa_32.png");
        break;
    case Keyboard::Phonetic2:
        name = tr("Phonetic-2");
        icon = QStringLiteral(":/resources/ts_inscript_32.png");
        break;
    case Keyboard::Transliteration:
        name = tr("Transliteration");
        icon = QStringLiteral(":/resources/ts_indlish_32.png");
        break;
    default:
        name = tr("Phonetic");
        icon = QStringLiteral(":/resources/ts_baraha_32.png");
        break;
    }
    if (QAction *layout = action("actionKeyboardLayout"))
        layout->setIcon(QIcon(icon));
    // m_keyboard is stored here, so keyboard() and the tool dialogs follow whatever the status
    // shows.
    m_keyboard = index;
    if (m_keyboardStatusLabel)
        m_keyboardStatusLabel->setText(QStringLiteral("<b>") + name + QStringLiteral("</b>"));
}

void TabWidget::slotToggleKeyboardLayout()
{
    UnicodeKaEditor *editor = m_currentEditor;
    if (!editor)
        return;
    // The icon is chosen from the current editor's layout before the toggle: a Phonetic editor
    // gets the icon setKeyboardStatus shows for Nudi, any other the Phonetic icon.
    if (QAction *layout = action("actionKeyboardLayout"))
        layout->setIcon(QIcon(editor->keyboardLayout() != Keyboard::Phonetic
                                  ? QStringLiteral(":/resources/ts_baraha_32.png")
                                  : QStringLiteral(":/resources/ts_kagapa_32.png")));
    // Every editor toggles, not only the current one; each reports its new layout, and
    // slotKeyboardChanged drops all reports but the current editor's.
    for (UnicodeKaEditor *e : std::as_const(m_editors))
        e->slotToggleKeyboardLayout();
}

// Bullets and alignment

void TabWidget::slotButtetsActionToggled(bool on)
{
    // Only the action switched on matters; its position in the bullets menu is the style index.
    if (!on || !m_bulletsGroup)
        return;
    const int index = m_bulletsActions.indexOf(m_bulletsGroup->checkedAction());
    if (index >= 0)
        slotTextStyle(index);
}

void TabWidget::slotTextAlign(QAction *a)
{
    // A default-constructed alignment holds no flags; a null or unknown action forwards it
    // unchanged.
    Qt::Alignment alignment;
    // AlignAbsolute keeps left and right from swapping in right-to-left text, as Qt treats plain
    // AlignLeft and AlignRight as relative to the layout direction.
    if (a && a == action("actionAlign_left"))
        alignment = Qt::AlignLeft | Qt::AlignAbsolute;
    else if (a && a == action("actionAlign_center"))
        alignment = Qt::AlignHCenter;
    else if (a && a == action("actionAlign_right"))
        alignment = Qt::AlignRight | Qt::AlignAbsolute;
    else if (a && a == action("actionJustify"))
        alignment = Qt::AlignJustify;
    // With no current editor the choice is dropped.
    if (m_currentEditor)
        m_currentEditor->slotTextAlign(alignment);
}

void TabWidget::slotAlignmentChanged(Qt::Alignment a)
{
    // Only the current editor's alignment is shown.
    if (fromBackgroundEditor())
        return;
    const char *name = nullptr;
    // The flags are tested left, centre, right, justify and the first match wins, so AlignLeft
    // with AlignAbsolute still selects left; an alignment with none of these flags checks nothing.
    if (a & Qt::AlignLeft)
        name = "actionAlign_left";
    else if (a & Qt::AlignHCenter)
        name = "actionAlign_center";
    else if (a & Qt::AlignRight)
        name = "actionAlign_right";
    else if (a & Qt::AlignJustify)
        name = "actionJustify";
    // Checking one action of the exclusive group unchecks the others and emits no triggered, so
    // the editor is not told again.
    if (name)
        if (QAction *checked = action(name))
            checked->setChecked(true);
}

// Encoding

// The menu's entries are the encoding positions, in their order. A choice applies to every open
// document and to the documents made after it; the menu shows the current
// document's encoding, which for a file read in another one is that file's.
void TabWidget::onEncodingActionTriggered(QAction *a)
{
    QMenu *encoding = menu("menuEncoding");
    // The triggered action's place in the menu, separators counted, is passed through
    // TextEncoding::position; with no menu it is given -1.
    const int index = TextEncoding::position(encoding ? int(encoding->actions().indexOf(a)) : -1);
    // The choice is stored for new documents and pushed to every open editor, not only the current
    // one.
    m_textEncodingIndex = index;
    for (UnicodeKaEditor *e : std::as_const(m_editors))
        e->setTextEncodingIndex(index);
}

void TabWidget::setTextEncodingIndex(int encodingIndex)
{
    // A value restored from the settings passes through the same TextEncoding::position as a menu
    // choice before it is stored and shown.
    m_textEncodingIndex = TextEncoding::position(encodingIndex);
    showTextEncoding(m_textEncodingIndex);
}

void TabWidget::showTextEncoding(int encodingIndex)
{
    QMenu *encoding = menu("menuEncoding");
    if (!encoding)
        return;
    const QList<QAction *> actions = encoding->actions();
    encodingIndex = TextEncoding::position(encodingIndex);
    // A position past the end of the menu leaves the checked entry as it was.
    if (encodingIndex < actions.size())
        actions.at(encodingIndex)->setChecked(true);
}

int TabWidget::textEncodingIndex()
{
    return m_textEncodingIndex;
}

// Character format

// The toolbar shows the format at the current editor's cursor; showing it
// never reaches back into an editor.
void TabWidget::slotFontChanged(const QFont &font)
{
    UnicodeKaEditor *editor = m_currentEditor;
    // Internal editors and editors in background tabs never move the toolbar.
    if (!editor || editor->isInternal() || fromBackgroundEditor())
        return;
    // The size box is updated before the family box and the style actions, all from the same font.
    showFontSize(editor, font);
    // The family the text asks for, which need not be installed; text
    // without a family of its own is in the document's font.
    const bool ownFamily = font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved);
    showFontFamily(ownFamily ? font.family() : editor->document()->defaultFont().family());
    // Bold is checked for weights above Medium: DemiBold and heavier check it, Medium and lighter
    // uncheck it. setChecked emits toggled, not triggered, so slotTextBold is not reached.
    if (QAction *a = action("actionBold"))
        a->setChecked(font.weight() > QFont::Medium);
    if (QAction *a = action("actionItalic"))
        a->setChecked(font.style() != QFont::StyleNormal);
    if (QAction *a = action("actionUnderline"))
        a->setChecked(font.underline());
    // The editor gets the focus back after the toolbar has been updated.
    editor->setFocus();
}

void TabWidget::slotFontFamilyChanged(const QString &family)
{
    if (fromBackgroundEditor())
        return;
    showFontFamily(family);
}

void TabWidget::showFontSize(const UnicodeKaEditor *editor, const QFont &font)
{
    // Nothing to show without a size box or an editor.
    if (!m_comboSize || !editor)
        return;
    // A font without a size of its own takes the document's default font for its size.
    const QFont sized =
        (font.resolveMask() & QFont::SizeResolved) ? font : editor->document()->defaultFont();
    qreal points = sized.pointSizeF();
    // A font sized in pixels is converted at the editor's vertical logical DPI: 16 px at 96 dpi
    // gives 16 * 72 / 96 = 12 points.
    if (points <= 0 && sized.pixelSize() > 0)
        points = sized.pixelSize() * 72.0 / editor->logicalDpiY();
    // Rounded to one decimal: 10.54 shows as "10.5" and 12.0 as "12"; no usable size gives an
    // empty text.
    const QString text = points > 0 ? QString::number(qRound(points * 10) / 10.0) : QString();
    // The blocker silences the box's signals until the function returns, so setting it from code
    // changes no text.
    const QSignalBlocker blocker(m_comboSize.data());
    // The exact, case-sensitive match compares the text with the list's entries as they are
    // written, such as "12".
    const int index = m_comboSize->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_comboSize->setCurrentIndex(index);
    // A size the list does not hold (10.5) is shown all the same.
    if (index < 0)
        m_comboSize->setEditText(text);
}

void TabWidget::showFontFamily(const QString &family)
{
    // A family already shown is left alone; the comparison ignores case, so "arial" does not reset
    // a box showing "Arial".
    if (!m_comboFont || m_comboFont->currentText().compare(family, Qt::CaseInsensitive) == 0)
        return;
    const QSignalBlocker blocker(m_comboFont.data());
    // MatchFixedString without a case flag matches the name ignoring case.
    const int index = m_comboFont->findText(family, Qt::MatchFixedString);
    if (index >= 0) {
        m_comboFont->setCurrentIndex(index);
    } else {
        // A font that is not installed is still the text's font: its name
        // is shown rather than an empty box.
        m_comboFont->setCurrentIndex(-1);
        m_comboFont->setEditText(family);
    }
}

// Forwarding to the current editor

namespace {
bool isChecked(QAction *a)
{
    // A missing action counts as unchecked, so the style is switched off.
    return a && a->isChecked();
}
} // namespace

void TabWidget::forward(const std::function<void(UnicodeKaEditor *)> &command)
{
    // The current editor is held through QPointer, which becomes null when that editor is
    // destroyed, so commands after the last tab has closed do nothing.
    if (m_currentEditor)
        command(m_currentEditor);
}

void TabWidget::slotTextBold()
{
    // For a checkable action triggered fires after the toggle, so the state read here is the new
    // one the click set.
    const bool on = isChecked(action("actionBold"));
    forward([on](UnicodeKaEditor *e) { e->slotTextBold(on); });
}

void TabWidget::slotTextItalic()
{
    const bool on = isChecked(action("actionItalic"));
    forward([on](UnicodeKaEditor *e) { e->slotTextItalic(on); });
}

void TabWidget::slotTextUnderline()
{
    const bool on = isChecked(action("actionUnderline"));
    forward([on](UnicodeKaEditor *e) { e->slotTextUnderline(on); });
}

// The toolbar's boxes give the text its focus back.
void TabWidget::slotTextFontFamily(const QString &family)
{
    // The lambda holds family by reference; forward calls it before returning, while the argument
    // still exists.
    forward([&family](UnicodeKaEditor *e) {
        e->slotTextFontFamily(family);
        e->setFocus();
    });
}

void TabWidget::slotTextSize(const QString &pointSize)
{
    // The size arrives as the box's text and is passed on as text to the editor.
    forward([&pointSize](UnicodeKaEditor *e) {
        e->slotTextSize(pointSize);
        e->setFocus();
    });
}

void TabWidget::slotTextStyle(int styleIndex)
{
    // The style index is the position of the checked entry in the bullets menu, separators not
    // counted.
    forward([styleIndex](UnicodeKaEditor *e) { e->slotTextStyle(styleIndex); });
}

void TabWidget::slotTextColor()
{
    // A pointer to a member converts to the std::function and is called with the editor as its
    // object.
    forward(&UnicodeKaEditor::slotTextColor);
}

void TabWidget::slotBackgroundColor()
{
    forward(&UnicodeKaEditor::slotBackgroundColor);
}

void TabWidget::slotInsertPicture()
{
    forward(&UnicodeKaEditor::slotInsertPicture);
}

void TabWidget::slotInsertTable()
{
    forward(&UnicodeKaEditor::slotInsertTable);
}

void TabWidget::slotInsertHyperLink()
{
    forward(&UnicodeKaEditor::slotInsertHyperLink);
}

void TabWidget::slotCut()
{
    // The QTextEdit members apply to each editor, since UnicodeKaEditor converts to QTextEdit
    // here.
    forward(&QTextEdit::cut);
}

void TabWidget::slotCopy()
{
    forward(&QTextEdit::copy);
}

void TabWidget::slotPaste()
{
    forward(&QTextEdit::paste);
}

void TabWidget::slotUndo()
{
    forward(&QTextEdit::undo);
}

void TabWidget::slotRedo()
{
    forward(&QTextEdit::redo);
}

void TabWidget::slotSelectAll()
{
    forward(&QTextEdit::selectAll);
}

void TabWidget::slotClear()
{
    // The whole text is replaced with nothing through the cursor, as an edit of the document
    // rather than a reset of it.
    forward([](UnicodeKaEditor *e) {
        e->selectAll();
        e->insertPlainText(QString());
    });
}

void TabWidget::slotZoomIn()
{
    // One zoom step per command, in both directions.
    forward([](UnicodeKaEditor *e) { e->zoomIn(1); });
}

void TabWidget::slotZoomOut()
{
    forward([](UnicodeKaEditor *e) { e->zoomOut(1); });
}

void TabWidget::slotSetTabbarVisible(bool visible)
{
    // Only the tab bar is hidden; the tabs and their editors stay, and the current one stays
    // shown.
    tabBar()->setVisible(visible);
}

// Preferences

void TabWidget::setAutoComplpetePrefixLength(int length)
{
    // The lower bound 3 is applied here as well as by the box, so callers without the box are
    // clamped too.
    if (length < 3)
        length = 3;
    // With the box at 4 and a call with 5, setValue(5) emits valueChanged(5), which re-enters with
    // 5, finds the box equal and reaches the editors; the outer call then returns. A value above
    // 26 is clamped by the box, and the editors get 26.
    if (m_prefixLengthSpinBox && m_prefixLengthSpinBox->value() != length) {
        // The box's valueChanged brings the call back with the same value.
        m_prefixLengthSpinBox->setValue(length);
        if (m_prefixLengthSpinBox->value() == length)
            return;
        length = m_prefixLengthSpinBox->value();
    }
    // Reached when the box already holds the length or there is no box at all; each open editor
    // gets the length.
    for (UnicodeKaEditor *e : std::as_const(m_editors))
        e->setAutoComplpetePrefixLength(length);
}

int TabWidget::autoComplpetePrefixLength()
{
    // Without the box the length is 3, the lowest the box allows.
    return m_prefixLengthSpinBox ? m_prefixLengthSpinBox->value() : 3;
}

void TabWidget::setSpellCheckAsYouType(bool yesNo)
{
    QAction *a = action("actionSpell_Check_As_You_Type");
    // When the action's state differs only the action changes here; its toggled brings the value
    // back and the second pass reaches the editors.
    if (a && a->isChecked() != yesNo) {
        // The action's toggled brings the call back.
        a->setCheckable(true);
        a->setChecked(yesNo);
        return;
    }
    // Reached when the action already shows the state or is missing, so every open editor gets it
    // once.
    for (UnicodeKaEditor *e : std::as_const(m_editors))
        e->setSpellCheckAsYouType(yesNo);
}

bool TabWidget::spellCheckAsYouType()
{
    QAction *a = action("actionSpell_Check_As_You_Type");
    // Without the action spell check as you type is reported as on.
    return a ? a->isChecked() : true;
}

int TabWidget::language() const
{
    return m_language;
}

int TabWidget::keyboard() const
{
    return m_keyboard;
}

// Tool dialogs

void TabWidget::retargetFindDialog()
{
    // Only an existing dialog is retargeted; none is created here.
    if (m_findAndReplace && m_currentEditor)
        m_findAndReplace->setEditor(m_currentEditor, m_language, m_keyboard);
}

void TabWidget::findAndReplaceDialog(bool show)
{
    // Without a current editor no dialog is created or shown.
    if (!m_currentEditor)
        return;
    if (!m_findAndReplace)
        m_findAndReplace = new FindAndReplaceDialog(this);
    if (show) {
        // The signal hands the dialog to whatever lays out the lower area of the window; it is
        // then made visible.
        emit showLowerWidget(m_findAndReplace);
        m_findAndReplace->setVisible(true);
    }
    // The dialog is given the current editor on every call, so it follows tab switches even when
    // it is not shown.
    m_findAndReplace->setEditor(m_currentEditor, m_language, m_keyboard);
}

void TabWidget::onFind()
{
    findAndReplaceDialog(true);
    // Type 0 is set by onFind and the find-next and find-previous slots, type 1 by
    // slotFindAndReplace.
    if (m_findAndReplace)
        m_findAndReplace->setOperationType(0);
}

void TabWidget::slotFindAndReplace()
{
    findAndReplaceDialog(true);
    if (m_findAndReplace)
        m_findAndReplace->setOperationType(1);
}

void TabWidget::onFindNext()
{
    findAndReplaceDialog(false);
    if (m_findAndReplace && m_currentEditor) {
        m_findAndReplace->setOperationType(0);
        // The flag is true from onFindNext and false from onFindPrevious; the dialog need not be
        // visible.
        m_findAndReplace->find(true);
    }
}

void TabWidget::onFindPrevious()
{
    findAndReplaceDialog(false);
    if (m_findAndReplace && m_currentEditor) {
        m_findAndReplace->setOperationType(0);
        m_findAndReplace->find(false);
    }
}

bool TabWidget::onEscapePressed()
{
    // True when Escape was used to close a visible find dialog, after its cursor has been put
    // back; false leaves the key to the caller.
    if (m_findAndReplace && m_findAndReplace->isVisible()) {
        m_findAndReplace->restoreCursorToOriginalPosition(true);
        m_findAndReplace->hide();
        return true;
    }
    return false;
}

void TabWidget::slotSpellCheck()
{
    // Created once and kept; each call gives it the current editor, language and keyboard, then
    // restarts it.
    if (!m_spellCheckDialog)
        m_spellCheckDialog = new SpellCheckDialog(m_utils, this);
    if (m_currentEditor) {
        m_spellCheckDialog->setEditor(m_currentEditor, m_language, m_keyboard);
        m_spellCheckDialog->restart();
    }
}

void TabWidget::slotShowWiktionaryOnline()
{
    // The window is created even without an editor, but shown only when there is one.
    if (!m_wiktionary)
        m_wiktionary = new WiktionaryOnline(this);
    if (!m_currentEditor)
        return;
    m_wiktionary->setLanguageAndKeyboard(m_language, m_keyboard);
    m_wiktionary->show();
    m_currentEditor->slotSearchString();
}

void TabWidget::slotSearchString(const QString &str)
{
    if (!m_wiktionary)
        m_wiktionary = new WiktionaryOnline(this);
    m_wiktionary->setLanguageAndKeyboard(m_language, m_keyboard);
    // An empty string shows the window without a search.
    if (!str.isEmpty())
        m_wiktionary->search(str);
    m_wiktionary->show();
}

void TabWidget::onActionZaviDodazClicked()
{
    if (!m_zaviDodaz)
        m_zaviDodaz = new ZaviDodazDialog(this);
    // The dialog is kept across calls and given the current language and keyboard each time it is
    // shown.
    m_zaviDodaz->setLanguageAndKeyboard(m_language, m_keyboard);
    m_zaviDodaz->show();
}

void TabWidget::onSearchInZaviDodaz()
{
    if (!m_zaviDodaz)
        m_zaviDodaz = new ZaviDodazDialog(this);
    if (!m_currentEditor)
        return;
    // The word at the cursor is trimmed and its inner runs of whitespace are collapsed; an empty
    // result shows nothing.
    const QString word = m_currentEditor->textUnderCursor().simplified();
    if (word.isEmpty())
        return;
    m_zaviDodaz->setLanguageAndKeyboard(m_language, m_keyboard);
    m_zaviDodaz->show();
    m_zaviDodaz->searchMe(word);
}

void TabWidget::onEditUserToDictionary()
{
    // A modal dialog on the stack with no parent, destroyed once exec returns.
    EditUserDict dialog(nullptr);
    dialog.setLanguageAndKeyboard(m_language, m_keyboard);
    dialog.exec();
}

void TabWidget::slotSettingsClicked()
{
    // Modal, on the stack and without a parent; its result is not read.
    SettingsDialog dialog(nullptr);
    dialog.exec();
}

// Whole-document commands

void TabWidget::slotActionScriptConverter()
{
    UnicodeKaEditor *source = m_currentEditor;
    if (!source)
        return;
    // Embedded objects are removed from the text first; text that is empty after that stops here
    // with a message.
    const QString text = UnicodeKaEditor::withoutObjects(source->toPlainText());
    if (text.isEmpty()) {
        QMessageBox::information(this, Ts::APP_NAME, tr("Input text is empty!"), QMessageBox::Ok);
        return;
    }
    ScriptConvertDialog dialog(m_language, this);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // The editor, its name and its tab are appended together, so m_editors, m_openDocuments and
    // the tab positions stay parallel.
    UnicodeKaEditor *editor = createNewEditor(false);
    m_editors.append(editor);
    const QString name = newFilename();
    m_openDocuments.append(name);
    const int tab = addTab(editor, name);
    setCurrentIndex(tab);
    showProgress(true);
    // The converted text goes into the new tab; the source tab is left unchanged, and the
    // conversion is told the input came from the Phonetic keyboard.
    editor->setPlainText(convertScript(text, dialog.toLanguage(), Keyboard::Phonetic));
    // Marked modified so that closing the new tab asks to save it.
    editor->document()->setModified(true);
    showProgress(false);
    // The new tab is current by now, so the target language is applied to its editor.
    slotChangeLanguage(dialog.toLanguage());
    QMessageBox::information(this, Ts::APP_NAME,
                             tr("Done. Check the output in <b>%1</b> tab!").arg(tabText(tab)),
                             QMessageBox::Ok);
}

void TabWidget::sortLines(bool descending)
{
    UnicodeKaEditor *editor = m_currentEditor;
    if (!editor)
        return;
    // Sorting replaces the whole text, so the user confirms first; any answer but Yes leaves the
    // document as it is.
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, descending ? tr("Sort Descending...") : tr("Sort File..."),
        tr("Are you sure you want to continue sorting...?"), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Objects are removed, the text is split at newlines and empty lines are dropped.
    QStringList lines = UnicodeKaEditor::withoutObjects(editor->toPlainText())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Example: "b\n\na\nb" gives [b, a, b], then [b, a] once duplicates go, then [a, b] sorted;
    // descending reverses it to [b, a]. The sort is case-sensitive, so "B" comes before "a".
    lines.removeDuplicates();
    lines.sort();
    if (descending)
        std::reverse(lines.begin(), lines.end());
    // The whole text is replaced as plain text, so the formatting of the lines does not survive.
    editor->selectAll();
    editor->insertPlainText(lines.join(QLatin1Char('\n')));
    editor->document()->setModified(true);
    // The wait cursor is restored before the message box appears.
    QApplication::restoreOverrideCursor();
    QMessageBox::information(
        this, descending ? tr("Zuvo- Sort Descending...") : tr("Zuvo- Sort Ascending..."),
        tr("Done! Check the output now!"));
}

void TabWidget::slotSortAscending()
{
    sortLines(false);
}

void TabWidget::slotSortDescending()
{
    sortLines(true);
}

void TabWidget::slotExportToPdf()
{
    // The export runs with this program's own settings and open dialogs; its outcome is reported
    // through reportPrinting.
    if (m_currentEditor)
        reportPrinting(Printing::exportPdf(m_currentEditor->document(), this, pdfDialogs()));
}

void TabWidget::slotPrint()
{
    if (m_currentEditor)
        reportPrinting(Printing::print(m_currentEditor->document(), this));
}

void TabWidget::slotPrintPreview()
{
    // The preview's outcome is not reported.
    if (m_currentEditor)
        Printing::preview(m_currentEditor->document(), this);
}

void TabWidget::slotPageSetup()
{
    // The page setup has no parent and is not tied to any document; it does not need a current
    // editor.
    Printing::pageSetup(nullptr);
}

void TabWidget::reportPrinting(const Printing::Outcome &outcome)
{
    using Status = Printing::Outcome::Status;
    // A PDF failure without a reason gets the short message, one with a reason has it appended
    // after a blank line, a print failure gets its own message, and any other status passes
    // without one.
    if (outcome.status == Status::PdfFailed && outcome.reason.isEmpty())
        QMessageBox::warning(this, Utils::appName(),
                             tr("Couldn't write the PDF file %1").arg(outcome.fileName),
                             QMessageBox::Ok);
    else if (outcome.status == Status::PdfFailed)
        QMessageBox::warning(
            this, Utils::appName(),
            tr("Couldn't write the PDF file %1\n\n%2").arg(outcome.fileName, outcome.reason),
            QMessageBox::Ok);
    else if (outcome.status == Status::PrintFailed)
        QMessageBox::warning(this, Utils::appName(), tr("Couldn't print the document"),
                             QMessageBox::Ok);
}
