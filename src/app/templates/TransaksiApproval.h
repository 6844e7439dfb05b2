#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

#include <QDateTime>

// Header only: the approval benchmark runs this same code without the application layer.
namespace kalvora::app {

// The approval of a document header: number, stamps and posted flag in one transaction on the
// header's session. begin() runs in the header's before-save when a save turns it posted; the
// save's write follows; commit() runs after the save, rollback() when the save failed, which also
// puts back the number and stamps the edit held before, so a retry never keeps a number that the
// server took back.
class TransaksiApproval {
public:
    // The number is kept when it was drawn in the month of the document date: characters 5 to 8
    // of "180/1710/00001" are the date's "YYMM".
    static bool keepsNumber(const QString &noBukti, const QDateTime &tgl) {
        return !noBukti.isEmpty() && noBukti.mid(4, 4) == tgl.toString("yyMM");
    }

    // fnoBukti: "select fno_bukti(:pkode_form, :ptgl) as no_bukti"; clock: the server clock
    // row with VUSER and VDATETIME, re-read inside the transaction so the stamps are its moment.
    TransaksiApproval(db::Session &session, db::Query &fnoBukti, db::Query &clock)
        : m_session(session), m_fnoBukti(fnoBukti), m_clock(clock) {}

    bool isOpen() const { return m_open; }

    void begin(db::Dataset &header, const QString &docCode) {
        if (m_open) rollback(header);
        m_header = &header;
        m_noBukti = header.value("NO_BUKTI");
        m_tglApprove = header.value("TGL_APPROVE");
        m_oprApprove = header.value("OPR_APPROVE");
        const QDateTime tgl = header.value("TGL").toDateTime();
        m_session.begin();
        m_open = true;
        try {
            if (keepsNumber(m_noBukti.toString(), tgl)) return;
            m_fnoBukti.close();
            m_fnoBukti.setParam("pkode_form", docCode, db::ParamType::Text);
            m_fnoBukti.setParam("ptgl", tgl, db::ParamType::DateTime);
            m_fnoBukti.open();
            const QString number = m_fnoBukti.text("NO_BUKTI");
            m_fnoBukti.close();
            m_clock.close();
            m_clock.open();
            header.setValue("NO_BUKTI", number, true);
            header.setValue("TGL_APPROVE", m_clock.value("VDATETIME"), true);
            header.setValue("OPR_APPROVE", m_clock.value("VUSER"), true);
        } catch (...) {
            rollback(header);
            throw;
        }
    }

    void commit() {
        if (!m_open) return;
        m_open = false;
        m_header = nullptr;
        m_session.commit();
    }

    // After a failed save; harmless when nothing is open.
    void rollback() {
        if (m_open && m_header) rollback(*m_header);
    }

private:
    void rollback(db::Dataset &header) {
        m_open = false;
        m_header = nullptr;
        try {
            m_session.rollback();
        } catch (const db::DbError &) {
            // A broken connection has nothing left to undo.
        }
        if (!header.isEditing()) return;
        header.setValue("NO_BUKTI", m_noBukti, true);
        header.setValue("TGL_APPROVE", m_tglApprove, true);
        header.setValue("OPR_APPROVE", m_oprApprove, true);
    }

    db::Session &m_session;
    db::Query &m_fnoBukti;
    db::Query &m_clock;
    db::Dataset *m_header = nullptr;
    bool m_open = false;
    QVariant m_noBukti, m_tglApprove, m_oprApprove;
};

} // namespace kalvora::app
