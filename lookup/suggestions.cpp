/*
 * Builds a popup that holds one list widget and nothing else. Return or Enter on the list is
 * caught by the event filter and takes the same path as a double-click: the chosen word is
 * emitted, then the popup closes and, with WA_DeleteOnClose set, deletes itself. The placeholder
 * row shown for an empty list has no flags, so neither path accepts it.
 */
#include "suggestions.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

Suggestions::Suggestions(const QStringList &words, QWidget *parent)
    : QWidget(parent, Qt::Popup)
    , m_list(new QListWidget)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setFont(QFont(QStringLiteral("Tunga"), 11));
    connect(m_list, &QListWidget::itemDoubleClicked, this, &Suggestions::onItemDoubleClicked);
    // The filter sees the list's key presses before the list does, which lets Return choose the
    // current row.
    m_list->installEventFilter(this);
    updateList(words);
    setAttribute(Qt::WA_DeleteOnClose);
}

void Suggestions::updateList(const QStringList &words)
{
    m_list->clear();
    m_list->addItems(words);
    if (words.isEmpty()) {
        auto *none = new QListWidgetItem(tr("No suggestions"), m_list);
        // With no flags the row cannot be selected or enabled, so the ItemIsEnabled checks below
        // refuse it.
        none->setFlags(Qt::NoItemFlags);
    } else {
        m_list->setCurrentRow(0);
    }
    setVisible(true);
    m_list->setFocus(Qt::PopupFocusReason);
}

bool Suggestions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QListWidgetItem *item = m_list->currentItem();
            if (item && (item->flags() & Qt::ItemIsEnabled))
                onItemDoubleClicked(item);
            // Return and Enter are swallowed even when no usable row is current, so they never
            // reach the list.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Suggestions::onItemDoubleClicked(QListWidgetItem *item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const QString word = item->text();
    // The signal goes out before the popup closes, so receivers run while this widget still
    // exists.
    emit wordSelected(word);
    m_list->clear();
    close();
}
