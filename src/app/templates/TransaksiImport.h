#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/StoredProc.h"

#include <QObject>
#include <functional>

class QFrame;
class QPushButton;

namespace kalvora::ui {
class DBEdit;
}

namespace kalvora::app {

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
    // Shown when the document is not saved and open; empty: nothing shows and the document is re-read.
    QString refusal = "Maaf, data sudah di-POSTING !";
    QString focusControl = "DBMemo1"; // the "Keterangan" memo takes the focus afterwards
};

// The line import of a transaction form: the source reference's edit and the button "&Add"
// (BitBtn2) on the header panel. The button saves a header being edited, then asks the server's
// import procedure to copy the source's lines into this open document and shows what it copied.
// Whether a source is acceptable, and which of its lines are copied, is the procedure's business.
class TransaksiImport : public QObject {
    Q_OBJECT
public:
    // What the import uses of its form: the header panel it joins (a grid layout), the document's
    // header and key field, the form's header save (false when refused) and its re-read of the
    // document of a key with its lines.
    struct Host {
        QWidget *form;
        QFrame *panel;
        db::Dataset *header;
        QString keyField;
        std::function<bool()> saveHeader;
        std::function<void(const db::Decimal &key)> showDocument;
    };
    TransaksiImport(Host host, TransaksiImportDecl decl);

    ui::DBEdit *dbeSource;
    QPushButton *BitBtn2;
    db::StoredProc proc_ImpData;

    const TransaksiImportDecl &decl() const { return m_decl; }
    void BitBtn2Click();

private:
    void focusAfter();

    Host m_host;
    TransaksiImportDecl m_decl;
};

} // namespace kalvora::app
