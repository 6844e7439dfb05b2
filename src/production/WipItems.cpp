#include "production/WipItems.h"

#include "platform/db/Decimal.h"

namespace kalvora::production {

WipField bomLineLookup() {
    return {.caption = "BOM",
            .field = "NO_BOM",
            .edit = WipEdit::Lookup,
            .lookup = {.field = "NO_BOM",
                       .sql = "select d.no_reg_d, h.kd_produksi, d.item, d.style from bom_d d"
                              " join bom h on h.no_reg_os = d.no_reg_os",
                       .columns = {"NO_REG_D\t10\tBOM\tF", "KD_PRODUKSI\t10\tPO\tF", "ITEM\t20\tITEM\tF",
                                   "STYLE\t20\tSTYLE\tF"},
                       .copies = {{"NO_BOM", "NO_REG_D"}, {"KETERANGAN", "KD_PRODUKSI"}}}};
}

WipLookup bomItemLookup() {
    return {.field = "KD_ITEM",
            .sql = "select kd_item, nama_item, sat_d from daftar_item",
            .scope = "kd_kel = '40' and substr(kd_item, 1, 6) = lpad(cast(:pno_bom as varchar), 6, '0')",
            .scopeParams = {{"pno_bom", "NO_BOM"}},
            .columns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t30\tNAMA ITEM\tF", "SAT_D\t12\tSATUAN\tF"},
            .copies = {{"KETERANGAN", "NAMA_ITEM"}, {"SAT_D", "SAT_D"}}};
}

QStringList resultLines() {
    return {"KD_ITEM\t11\tKODE\tT", "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT", "QTY_D\t12\tQTY PCS\tF",
            "QTY_T\t12\tQTY YARD\tF", "KETERANGAN2\t50\tKETERANGAN\tF"};
}

void baseQuantity(TWipFrm &form) {
    db::Dataset &line = *form.qBDetail;
    line.setValue("QTY_X", QVariant::fromValue(line.value("QTY_D").value<db::Decimal>() *
                                               line.value("RD").value<db::Decimal>()));
}

} // namespace kalvora::production
