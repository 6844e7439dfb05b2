#pragma once

#include "platform/db/StoredProc.h"
#include "ppic/ProduksiTransferBase.h"

namespace kalvora::ui {
class DBEdit;
}

namespace kalvora::ppic {

class TSerahTerimaBJSlip;

// PPIC > Hasil Barang Jadi: finished garments of one style line handed over from cutting to the
// finished-goods store. The style line is chosen among those of a posted finishing load ("No.
// Load"); the quantities per size are typed in the header and the server writes the lines from
// them. A review may come before the approval; every save stamps the approval fields.
class TSerahTerimaBJFrm : public TProduksiTransferBaseFrm {
    Q_OBJECT
public:
    explicit TSerahTerimaBJFrm(QWidget *owner = nullptr);

    ui::DBEdit *DBEdit1; // "No. Load"
    QLabel *Label3;      // "Review Canceled"
    db::Query *qBom2;     // the style lines of the load
    db::Query *qBDetail2; // the slip's rows
    db::Query *qBDetail3; // the documents the handover was drawn from
    db::StoredProc procAmbilPemakaian, procPindahLokasiD1;
    TSerahTerimaBJSlip *slip;

    void tsInputShow() override;
    // On the entry page the documents drawn from are read again with the header and its lines.
    void tbRefreshClick() override;
    void BitBtn2Click() override;
    void lcdBOMEnter() override;
    void Label3Click();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void headerSaveRules() override;
    void previewSlip() override;
};

} // namespace kalvora::ppic
