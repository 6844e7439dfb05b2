/*
 * Cuts SQL text into statements and executes them one after another. split walks the text once,
 * taking a whole quoted string, comment or dollar-quoted body as one piece, so that separators
 * inside it do not count. run sends the statements through the caller's Session and records
 * progress and the first DbError in an Outcome; runFile adds reading the file.
 */
#include "platform/db/Script.h"

#include <QFile>

namespace kalvora::db {

QStringList Script::split(const QString &text) {
    QStringList out;
    QString cur;
    bool hasCode = false;  // a piece holding only comments is no statement
    // Comments ahead of a statement stay in its text. A piece without code yields nothing, so ";;"
    // adds no empty entry.
    auto flush = [&] {
        if (hasCode) out << cur.trimmed();
        cur.clear();
        hasCode = false;
    };
    const qsizetype n = text.size();
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    bool lineStart = true;
    for (qsizetype i = 0; i < n;) {
        QChar c = text[i];
        // A line holding only "/" ends the statement (as in the old tool's scripts).
        if (lineStart) {
            qsizetype e = i;
            while (e < n && (text[e] == u' ' || text[e] == u'\t')) ++e;
            if (e < n && text[e] == u'/') {
                qsizetype f = e + 1;
                while (f < n && (text[f] == u' ' || text[f] == u'\t' || text[f] == u'\r')) ++f;
                if (f >= n || text[f] == u'\n') {
                    flush();
                    i = f < n ? f + 1 : f;
                    continue;
                }
            }
        }
        qsizetype end = i + 1;
        if (c == u'\'' || c == u'"') {
            while (end < n) {
                if (text[end] == c) {
                    if (end + 1 < n && text[end + 1] == c) { end += 2; continue; }
                    ++end;
                    break;
                }
                ++end;
            }
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            while (end < n && text[end] != u'\n') ++end;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            int depth = 1;
            end = i + 2;
            while (end < n && depth > 0) {
                if (text[end] == u'/' && end + 1 < n && text[end + 1] == u'*') { ++depth; end += 2; }
                else if (text[end] == u'*' && end + 1 < n && text[end + 1] == u'/') { --depth; end += 2; }
                else ++end;
            }
        } else if (c == u'$' && (i == 0 || !isIdent(text[i - 1]))) {
            // An opening tag looks like $$ or $body$. In $1 the scan stops at the digit, so a
            // parameter passes as ordinary text. A body that is never closed takes the rest of the
            // text.
            qsizetype t = i + 1;
            while (t < n && isIdent(text[t]) && !text[t].isDigit()) ++t;
            if (t < n && text[t] == u'$') {
                QString tag = text.mid(i, t - i + 1);
                qsizetype close = text.indexOf(tag, t + 1);
                end = close < 0 ? n : close + tag.size();
            }
        } else if (c == u';') {
            flush();
            i = end;
            lineStart = false;
            continue;
        }
        QStringView piece = QStringView(text).mid(i, end - i);
        bool comment = piece.startsWith(u"--") || piece.startsWith(u"/*");
        if (!comment && !piece.trimmed().isEmpty()) hasCode = true;
        cur += piece;
        lineStart = piece.endsWith(u'\n');
        i = end;
    }
    flush();
    return out;
}

// No rollback is issued on failure, so a transaction the script began is left for the caller to
// end. If the third statement fails, executed is 2 and failedStatement is 3.
Script::Outcome Script::run(Session &session, const QString &text) {
    Outcome outcome;
    const QStringList statements = split(text);
    for (int i = 0; i < statements.size(); ++i) {
        try {
            session.exec(statements[i]);
            ++outcome.executed;
        } catch (const DbError &e) {
            outcome.failedStatement = i + 1;
            outcome.failedSql = statements[i];
            outcome.error = e;
            break;
        }
    }
    return outcome;
}

Script::Outcome Script::runFile(Session &session, const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Outcome o;
        o.error = DbError(DbError::Kind::Other, QObject::tr("File %1 tidak bisa dibaca: %2").arg(path, f.errorString()));
        return o;
    }
    return run(session, QString::fromUtf8(f.readAll()));
}

} // namespace kalvora::db
