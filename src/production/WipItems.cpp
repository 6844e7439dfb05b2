#include "production/WipItems.h"

#include "platform/db/Decimal.h"

namespace kalvora::production {

WipField bomLineLookup(const QString &scope, const QString &note, bool color) {
    QStringList columns = {"NO_REG_D\t10\tBOM\tF", "KD_PRODUKSI\t10\tPO\tF", "ITEM\t20\tITEM\tF",
                           "STYLE\t20\tSTYLE\tF"};
    if (color) columns << "COLOR\t15\tCOLOR\tF";
    return {.caption = "BOM",
            .field = "NO_BOM",
            .edit = WipEdit::Lookup,
            .lookup = {.field = "NO_BOM",
                       .sql = "select d.no_reg_d, h.kd_produksi, d.item, d.style, d.color, " + note +
                              " as keterangan from bom_d d join bom h on h.no_reg_os = d.no_reg_os",
                       .scope = scope,
                       .columns = columns,
                       .copies = {{"NO_BOM", "NO_REG_D"}, {"KETERANGAN", "KETERANGAN"}}}};
}

WipLookup bomItemLookup() {
    return {.field = "KD_ITEM",
            .sql = "select kd_item, nama_item, sat_d, 1 as rd from daftar_item",
            .scope = "kd_kel = '40' and substr(kd_item, 1, 6) = lpad(cast(:pno_bom as varchar), 6, '0')",
            .scopeParams = {{"pno_bom", "NO_BOM"}},
            .columns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t30\tNAMA ITEM\tF", "SAT_D\t12\tSATUAN\tF"},
            .copies = {{"KETERANGAN", "NAMA_ITEM"}, {"SAT_D", "SAT_D"}, {"RD", "RD"}}};
}

WipLookup loadingLookup(const QString &sql, const QString &scope, bool bomColumn) {
    QStringList columns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t30\tNAMA ITEM\tF"};
    if (bomColumn) columns << "NO_BOM\t10\tBOM\tF";
    return {.field = "KD_ITEM",
            .sql = sql,
            .scope = scope,
            .columns = columns,
            .copies = {{"KETERANGAN", "NAMA_ITEM"}, {"RD", "RD"}, {"SAT_D", "SAT_D"}, {"NO_BOM", "NO_BOM"}}};
}

QStringList resultLines() {
    return {"KD_ITEM\t11\tKODE\tT", "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT", "QTY_D\t12\tQTY PCS\tF",
            "QTY_T\t12\tQTY YARD\tF", "KETERANGAN2\t50\tKETERANGAN\tF"};
}

QStringList loadingLines() {
    return {"KD_ITEM\t11\tKODE\tT", "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT", "SAT_D\t8\tSATUAN\tT",
            "QTY_D\t12\tJUMLAH\tF", "KETERANGAN2\t50\tKETERANGAN\tF", "NO_BOM\t10\tBOM\tT"};
}

void baseQuantity(TWipFrm &form) {
    db::Dataset &line = *form.qBDetail;
    line.setValue("QTY_X", QVariant::fromValue(line.value("QTY_D").value<db::Decimal>() *
                                               line.value("RD").value<db::Decimal>()));
}

QString bomOfItem(const QString &column) {
    return "case when substr(" + column + ", 1, 6) ~ '^[0-9]{6}$' then cast(substr(" + column +
           ", 1, 6) as numeric) end";
}

QStringList stageList() {
    return {"NO_BUKTI\t20\tNO. BUKTI\tF",
            "TGL\t11\tTGL\tF",
            "ISPOST\t5\tPOST\tF",
            "KD_ITEM\t12\tKODE BARANG\tF\tMATERIAL",
            "KETERANGAN\t30\tNAMA BARANG/BAHAN\tF\tMATERIAL",
            "SAT_D\t12\tSATUAN\tF\tMATERIAL",
            "QTY_D\t10\tJUMLAH\tF\tMATERIAL",
            "KETERANGAN2\t50\tKETERANGAN\tF\tMATERIAL",
            "OPR_INSERT\t12\tOPR\tF\tPREPARE BY",
            "TGL_INSERT\t20\tTGL\tF\tPREPARE BY",
            "OPR_APPROVE\t12\tOPR\tF\tAPPROVE BY",
            "TGL_APPROVE\t20\tTGL\tF\tAPPROVE BY"};
}

QStringList receiptLines() {
    return {"KD_ITEM\t11\tKODE\tT", "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT", "SAT_D\t8\tSATUAN\tT",
            "QTY_D\t12\tJUMLAH\tT", "KETERANGAN2\t50\tKETERANGAN\tT"};
}

QStringList receivedLines() {
    return receiptLines() << "NO_BOM\t10\tBOM\tT";
}

} // namespace kalvora::production
