/*
 * Turns checked dictionary entries into an SQLite file. writeDictionary validates every entry,
 * rejects repeated headwords, merges the headwords with the extra words into one sorted list
 * without duplicates, and hands a Content to write. blockRows sorts the entries and packs them
 * into compressed blocks, each keyed by the last headword of the block before it. write builds the
 * database in a ".part" file on its own connection and renames it over the target only after fill
 * has committed. fill creates each table only when the Content's flags ask for it.
 */
#include "dctwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace DctWriter {

namespace {

// Gives each write its own connection name, so repeated or concurrent writes never reuse a
// registered connection.
std::atomic<int> connectionCounter { 0 };

// Runs a statement that takes no bound values; on failure it puts both the statement and the
// driver's message into *error.
bool run(QSqlQuery &query, const QString &statement, QString *error)
{
    if (query.exec(statement))
        return true;
    *error = statement + QStringLiteral(": ") + query.lastError().text();
    return false;
}

bool fill(QSqlDatabase &db, const Content &content, QString *error)
{
    QSqlQuery query(db);
    // All tables and rows go in one transaction; any failure returns before COMMIT, and write then
    // deletes the file.
    if (!run(query, QStringLiteral("BEGIN"), error))
        return false;
    if (content.hasDictTable) {
        if (!run(query, QStringLiteral("CREATE TABLE Dict (word BLOB, data BLOB)"), error))
            return false;
        if (!query.prepare(
                QStringLiteral("INSERT INTO Dict (rowid, word, data) VALUES (?, ?, ?)"))) {
            *error = query.lastError().text();
            return false;
        }
        for (qsizetype i = 0; i < content.rows.size(); ++i) {
            // Rowids are set explicitly from 1, so row n holds block n in the order blockRows
            // produced them.
            query.bindValue(0, qint64(i + 1));
            query.bindValue(1, content.rows.at(i).word);
            query.bindValue(2, content.rows.at(i).data);
            if (!query.exec()) {
                *error = query.lastError().text();
                return false;
            }
        }
    }
    if (content.hasInfoTable) {
        if (!run(query,
                 QStringLiteral("CREATE TABLE DictInfo (wordcount INTEGER, creationdate TEXT, "
                                "languageName TEXT)"),
                 error))
            return false;
        if (content.hasInfoRow) {
            query.prepare(QStringLiteral("INSERT INTO DictInfo VALUES (?, ?, ?)"));
            query.bindValue(0, content.info.wordcount);
            query.bindValue(1, content.info.creationdate);
            query.bindValue(2, content.info.languageName);
            if (!query.exec()) {
                *error = query.lastError().text();
                return false;
            }
        }
    }
    if (content.hasAllWordsTable) {
        if (!run(query, QStringLiteral("CREATE TABLE AllUnicodeWords (word BLOB)"), error))
            return false;
        if (content.hasAllWordsRow) {
            query.prepare(QStringLiteral("INSERT INTO AllUnicodeWords VALUES (?)"));
            query.bindValue(0, content.allWords);
            if (!query.exec()) {
                *error = query.lastError().text();
                return false;
            }
        }
    }
    return run(query, QStringLiteral("COMMIT"), error);
}

} // namespace

QByteArray compressText(const QString &text)
{
    return qCompress(text.toUtf8());
}

QString checkEntry(const Entry &entry)
{
    const QString &w = entry.headword;
    if (w.isEmpty())
        return QStringLiteral("empty headword");
    if (w != w.trimmed())
        return QStringLiteral("white space around the headword");
    for (QChar c : w) {
        if (c == u'<' || c == u'\n' || c == u'\r' || c == u'\t')
            return QStringLiteral("headword holds '<', a tab or a line break");
    }
    if (!entry.meaning.startsWith(u'<'))
        return QStringLiteral("meaning does not start with an HTML tag");
    if (entry.meaning.contains(u'\n') || entry.meaning.contains(u'\r'))
        return QStringLiteral("meaning holds a line break");
    return QString();
}

QList<Row> blockRows(QList<Entry> entries, int blockSize)
{
    blockSize = qMax(1, blockSize);
    // Sorting a copy of the entries lets the blocks and their keys follow headword order whatever
    // order the caller passed.
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.headword < b.headword; });
    QList<Row> rows;
    QString previousLast; // the empty string: sorts first, never found
    for (qsizetype start = 0; start < entries.size(); start += blockSize) {
        const qsizetype end = qMin<qsizetype>(start + blockSize, entries.size());
        QStringList lines;
        for (qsizetype i = start; i < end; ++i)
            lines.append(entries.at(i).headword + entries.at(i).meaning);
        // With block size 2 and headwords a, b, c, the rows are ("", lines of a and b) and ("b",
        // line of c).
        rows.append({ compressText(previousLast), compressText(lines.join(u'\n')) });
        previousLast = entries.at(end - 1).headword;
    }
    return rows;
}

bool write(const QString &path, const Content &content, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    // Building beside the target means a failed build never leaves a partial database at path.
    const QString temp = path + QStringLiteral(".part");
    QFile::remove(temp);
    const QString name = QStringLiteral("dctwriter-%1").arg(connectionCounter.fetch_add(1));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(temp);
        if (!db.open())
            *error = db.lastError().text();
        else
            ok = fill(db, content, error);
        // The handle is closed and leaves scope before removeDatabase, so no live QSqlDatabase
        // still uses the connection when it is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // The rename runs only after a committed fill, replacing any existing file at path.
    if (ok &&
        std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) !=
            0) {
        *error = QStringLiteral("cannot replace ") + path;
        ok = false;
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}

bool writeDictionary(const QString &path, const QList<Entry> &entries, const QString &languageName,
                     const QString &creationDate, int blockSize, QString *error,
                     const QStringList &extraWords)
{
    QString ignored;
    if (!error)
        error = &ignored;
    QStringList headwords;
    for (const Entry &e : entries) {
        const QString why = checkEntry(e);
        if (!why.isEmpty()) {
            *error = e.headword + QStringLiteral(": ") + why;
            return false;
        }
        headwords.append(e.headword);
    }
    // Sorting puts equal headwords next to each other, so adjacent_find reports the first repeated
    // one.
    std::sort(headwords.begin(), headwords.end());
    const auto repeated = std::adjacent_find(headwords.cbegin(), headwords.cend());
    if (repeated != headwords.cend()) {
        *error = QStringLiteral("repeated headword: ") + *repeated;
        return false;
    }
    QStringList allWords = headwords;
    for (const QString &w : extraWords) {
        if (w.isEmpty() || w.contains(u'\n') || w.contains(u'\r')) {
            *error = QStringLiteral("word list entry empty or with a line break: ") + w;
            return false;
        }
        allWords.append(w);
    }
    std::sort(allWords.begin(), allWords.end());
    // Words that are both headwords and in the extra list are kept once.
    allWords.erase(std::unique(allWords.begin(), allWords.end()), allWords.end());
    Content content;
    content.rows = blockRows(entries, blockSize);
    // wordcount counts the entries only, not the extra words.
    content.info = { QString::number(entries.size()), creationDate, languageName };
    content.allWords = compressText(allWords.join(u'\n'));
    return write(path, content, error);
}

} // namespace DctWriter
