#ifndef ZUVO_LOOKUP_SUGGESTIONS_H
#define ZUVO_LOOKUP_SUGGESTIONS_H

#include <QStringList>
#include <QWidget>

class QListWidget;
class QListWidgetItem;

// A popup list of replacement words; a double-click on one, or Return on the
// current one, emits it and closes the popup, which deletes itself on
// closing. The first word is current when the list is shown. A list without
// words says so in a line that cannot be chosen. It is visible as soon as it
// is made.
class Suggestions : public QWidget
{
    Q_OBJECT

public:
    Suggestions(const QStringList &words, QWidget *parent = nullptr);

    // Shows these words, in this order.
    void updateList(const QStringList &words);

signals:
    void wordSelected(const QString &word);

public slots:
    void onItemDoubleClicked(QListWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *m_list;
};

#endif
