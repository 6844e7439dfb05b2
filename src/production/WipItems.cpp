#include "production/WipItems.h"

#include "platform/db/Decimal.h"

namespace kalvora::production {

WipLookup bomItemLookup() {
    return {.field = "KD_ITEM",
            .sql = "select kd_item, nama_item, sat_d from daftar_item",
            .scope = "kd_kel = '40' and substr(kd_item, 1, 6) = cast(:pno_bom as varchar)",
            .scopeParams = {{"pno_bom", "NO_BOM"}},
            .columns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t30\tNAMA ITEM\tF", "SAT_D\t12\tSATUAN\tF"},
            .copies = {{"KETERANGAN", "NAMA_ITEM"}, {"SAT_D", "SAT_D"}}};
}

void baseQuantity(TWipFrm &form) {
    db::Dataset &line = *form.qBDetail;
    line.setValue("QTY_X", QVariant::fromValue(line.value("QTY_D").value<db::Decimal>() *
                                               line.value("RD").value<db::Decimal>()));
}

} // namespace kalvora::production
