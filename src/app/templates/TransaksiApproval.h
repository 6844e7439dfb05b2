#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QRegularExpression>

// Header only: the approval benchmark runs this same code without the application layer.
namespace kalvora::app {

// The approval of a document header: posted flag, number and stamps in one transaction on the
// header's session. begin() runs in the header's before-save when a save turns it posted and opens
// the transaction; the save's write follows with all its server work; commit() then draws the
// number and writes it with the stamps in one statement sent together with the commit, so the
// month's counter row stays locked for one round trip only, whatever the posting costs.
// rollback() runs when the save failed.
class TransaksiApproval {
public:
    // The number is kept when it was drawn in the month of the document date: characters 5 to 8
    // of "180/1710/00001" are the date's "YYMM".
    static bool keepsNumber(const QString &noBukti, const QDateTime &tgl) {
        return !noBukti.isEmpty() && noBukti.mid(4, 4) == tgl.toString("yyMM");
    }

    // table and keyField name the header as its form declares them ("order_sales", "NO_REG_OS").
    TransaksiApproval(db::Session &session, const QString &table, const QString &keyField)
        : m_session(session), m_keyField(keyField) {
        static const QRegularExpression plain("^[a-z_][a-z0-9_]*$");
        const QString key = keyField.toLower();
        if (!plain.match(table).hasMatch() || !plain.match(key).hasMatch())
            throw db::DbError(db::DbError::Kind::Other,
                              QStringLiteral("Nama tabel atau kunci tidak sah: %1.%2").arg(table, keyField));
        // The stamps are the server's clock and user at this moment, as the clock row gives them.
        m_numberSql = QStringLiteral("update %1 set no_bukti = fno_bukti($1, tgl),"
                                     " tgl_approve = localtimestamp(0), opr_approve = upper(session_user)"
                                     " where %2 = $2 returning no_bukti")
                          .arg(table, key);
    }

    bool isOpen() const { return m_open; }

    void begin(db::Dataset &header, const QString &docCode) {
        if (m_open) rollback();
        const QDateTime tgl = header.value("TGL").toDateTime();
        m_docCode = keepsNumber(header.text("NO_BUKTI"), tgl) ? QString() : docCode;
        // Refused before anything is written, so the edit stays as the user left it.
        if (!m_docCode.isEmpty() && !tgl.isValid())
            throw db::DbError(db::DbError::Kind::BusinessRule, QStringLiteral("Tanggal bukti belum diisi !"));
        m_header = &header;
        m_session.begin();
        m_open = true;
    }

    // After the save: returns the number drawn, empty when the document kept its own. The
    // header's row then differs from what the dataset read back; the caller reads it again.
    QString commit() {
        if (!m_open) return {};
        QString number;
        try {
            if (m_docCode.isEmpty())
                m_session.commit();
            else
                number = m_session.execAndCommit(m_numberSql, {m_docCode, m_header->text(m_keyField)}).text(0, 0);
            m_open = false;
        } catch (const db::DbError &) {
            // A refused number leaves the transaction to undo; a failed commit has ended it.
            if (m_session.inTransaction()) rollback();
            m_open = false;
            throw;
        }
        return number;
    }

    // After a failed save; harmless when nothing is open.
    void rollback() {
        if (!m_open) return;
        m_open = false;
        try {
            m_session.rollback();
        } catch (const db::DbError &) {
            // A broken connection has nothing left to undo.
        }
    }

private:
    db::Session &m_session;
    QString m_keyField;
    QString m_numberSql;
    db::Dataset *m_header = nullptr;
    QString m_docCode;
    bool m_open = false;
};

} // namespace kalvora::app
