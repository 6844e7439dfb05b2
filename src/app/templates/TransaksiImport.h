#pragma once

#include "platform/db/StoredProc.h"

#include <QObject>

class QPushButton;

namespace kalvora::ui {
class DBEdit;
}

namespace kalvora::app {

class TTransaksiFrm;

// A document whose lines come from another document declares its import: the header field naming
// the source and the server's import procedure (key of the document, then the source).
struct TransaksiImportDecl {
    QString procedure;                     // "proc_ambil_po"; a plain or schema-qualified name
    QString sourceField = "NO_REG_OS_REFF"; // header field holding the source reference
    QString sourceCaption = "No. PO/ PIB";
    QString keyParam = "PNO_REG_OS";
    QString sourceParam = "PNO_REG_OS_PO";
    db::ParamType sourceType = db::ParamType::Number; // Text for a typed document number (PNO_BUKTI)
    QString buttonCaption = "&Add";
    QString focusControl = "DBMemo1"; // the "Keterangan" memo takes the focus afterwards
};

// The line import of a transaction form: the source reference's edit and the button "&Add"
// (BitBtn2) on the header panel. The button saves a header being edited, then asks the server's
// import procedure to copy the source's lines into this open document and shows what it copied.
// Whether a source is acceptable, and which of its lines are copied, is the procedure's business.
class TransaksiImport : public QObject {
    Q_OBJECT
public:
    TransaksiImport(TTransaksiFrm *form, TransaksiImportDecl decl);

    ui::DBEdit *dbeSource;
    QPushButton *BitBtn2;
    db::StoredProc proc_ImpData;

    const TransaksiImportDecl &decl() const { return m_decl; }
    void BitBtn2Click();

private:
    void focusAfter();

    TTransaksiFrm *m_form;
    TransaksiImportDecl m_decl;
};

} // namespace kalvora::app
