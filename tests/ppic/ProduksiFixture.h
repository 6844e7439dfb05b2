#pragma once

// What the production-transfer tests share: an approved BOM with one style line of two sizes and
// two materials, the forms opened on it, "No. BOM" chosen as a user picks it, the lines and the
// stock ledger rows of a document.
#include "BomFixture.h"
#include "ppic/ProduksiTransferBase.h"


namespace kalvora::test {

using ppic::TProduksiTransferBaseFrm;

class ProduksiTransferTest : public BomTest {
protected:
    void SetUp() override {
        BomTest::SetUp();
        admin().exec("update daftar_item set kg_d = 0.25 where kd_item = '12000001'");
        key = bom();
        line = styleLine(key, "ST-01", {{"S", 10}, {"M", 20}, {"LS", "S"}, {"LM", "M"}});
        cloth = material(key, line, "12000001", 1.5);
        buttons = material(key, line, "11000002", 8);
        approve(key);
    }

    TProduksiTransferBaseFrm *openForm(const QString &menuItem, const QString &flags = All) {
        auto *f = openOn<TProduksiTransferBaseFrm>(menuItem, {}, flags);
        if (f) dialogs->shown.clear();
        return f;
    }

    QStringList lines(TProduksiTransferBaseFrm *f) {
        QStringList out;
        for (int r = 0; r < f->qBDetail->rowCount(); ++r)
            out << f->qBDetail->text(r, f->qBDetail->fieldIndex("KD_ITEM")) + " " +
                       f->qBDetail->text(r, f->qBDetail->fieldIndex("NO_SERIAL")) + " " +
                       f->qBDetail->text(r, f->qBDetail->fieldIndex("QTY_D_ORDER")) + " " +
                       f->qBDetail->text(r, f->qBDetail->fieldIndex("QTY_D"));
        return out;
    }

    QStringList ledger(const QString &document) {
        const db::Result r = admin().exec(
            "select concat_ws(' ', kd_lokasi, kd_item, trim_scale(qty_x)::text, kd_form) from kartu_stok_sales"
            " where sumber = 'pindah_lokasi' and no_reg_bukti = $1::numeric order by kd_lokasi, kd_item",
            {document});
        QStringList rows;
        for (int i = 0; i < r.rows(); ++i) rows << r.text(i, 0);
        return rows;
    }

    QString key, line, cloth, buttons;
};

} // namespace kalvora::test
