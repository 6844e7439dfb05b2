/*
 * Declares the waste handover and derives the quantity of a line from its weight. The base form
 * builds pages, lists and slip from serahTerimaWaste(); the one rule added here is a listener on
 * qBDetail that sets QTY_D when KG_D or RD changes.
 */
#include "ppic/SerahTerimaWasteFrm.h"

#include "app/FormRegistry.h"
#include "platform/db/Decimal.h"
#include "ppic/BomGrids.h"

namespace kalvora::ppic {

namespace {

const app::FormRegistration registration = app::registerForm<TSerahTerimaWasteFrm>("TSerahTerimaWasteFrm");

ProduksiTransferDecl serahTerimaWaste() {
    return {
        .transfer = produksiTransfer("SerahTerimaWasteFrm", "186", "&Waste Produksi", "&Daftar Waste Produksi",
                                     "vpindah_lokasi_7", "61", "7"),
        .listSelected = {"NO_REG_OS\t12\tNO_BUKTI\tF", "TGL\t11\tTGL\tF", "ISPOST\t5\tPosted\tF",
                         "NO_REFF\t7\tNO_BOM\tF", "NAMA_LOKASI\t4\tAsal\tF\tLOKASI",
                         "NAMA_LOKASI2\t9\tTujuan\tF\tLOKASI", "SESI_PRODUKSI\t50\tKETERANGAN\tF",
                         "KD_ITEM\t9\tKode\tF\tBAHAN BAKU", "KETERANGAN\t27\tNama Barang/ Bahan\tF\tBAHAN BAKU",
                         "SAT_D\t10\tSatuan\tF\tBAHAN BAKU", "QTY_D\t6\tJumlah\tF\tBAHAN BAKU",
                         "OPR_INSERT\t18\tOPR\tF\tLOG INPUT", "TGL_INSERT\t18\tTGL\tF\tLOG INPUT",
                         "OPR_APPROVE\t18\tOPR\tF\tLOG APPROVE", "TGL_APPROVE\t18\tTGL\tF\tLOG APPROVE"},
        .sizeSlots = 25,
        .textColumns = false,
        .materialLookup = false,
        .linePages = false,
        .stockTab = false,
        .journalTab = true,
        .lineSelected = {"KD_ITEM\t11\tKODE\tF", "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT", "KG_D\t12\tKG\tF\tWASTE (KG)",
                         "RD\t10\tRASIO\tF\tWASTE (KG)", "QTY_D\t8\tQTY\tF\tWASTE", "SAT_D\t7\tSATUAN\tT\tWASTE",
                         "KETERANGAN2\t20\tKETERANGAN\tT"},
        .requiredSlots = SizeFields.mid(10),
        .slip = {.title = "SERAH TERIMA WASTE/ SISA",
                 .boxes = {{"Mengetahui", "PPIC"}, {"Diserahkan", "Produksi"}, {"Penerima", "Gudang Waste"}}},
        .recapTitle = "REKAP WASTE/ SISA",
        .finishedGoodsCaption = " Finished goods ",
        .finishedGoods = {"NO_REG_D\t10\tBOM\tF", "STYLE\t12\tSTYLE\tF", "ITEM\t25\tITEM\tF", "COLOR\t12\tCOLOR\tF",
                          "KELOMPOK\t15\tKELOMPOK\tF", "SATUAN\t4\tSAT\tF", "KETERANGAN\t20\tKET\tF"},
    };
}

} // namespace

TSerahTerimaWasteFrm::TSerahTerimaWasteFrm(QWidget *owner) : TProduksiTransferBaseFrm(serahTerimaWaste(), owner) {
    // Listening on the dataset instead of the grid makes a value set by code count like a typed
    // one. Setting QTY_D does not start the calculation again, as it is neither of the two names
    // tested.
    qBDetail->fieldChanged.add([this](db::Dataset &, const QString &f) {
        if (f.compare("KG_D", Qt::CaseInsensitive) == 0 || f.compare("RD", Qt::CaseInsensitive) == 0)
            qBDetailKG_DChange();
    });
}

void TSerahTerimaWasteFrm::qBDetailKG_DChange() {
    // Without a ratio the quantity is left as it stands, so one entered by hand is kept.
    if (qBDetail->isNull("RD")) return;
    const db::Decimal rd = qBDetail->value("RD").value<db::Decimal>();
    // A ratio of 0 cannot divide, and a negative one would turn a weight into a negative count.
    if (rd <= db::Decimal(0)) return;
    // An empty weight counts as 0, so clearing KG_D sets QTY_D to 0, not to null.
    const db::Decimal kg = qBDetail->isNull("KG_D") ? db::Decimal(0) : qBDetail->value("KG_D").value<db::Decimal>();
    // RD is the weight of one unit: 12.5 in KG_D with 0.25 in RD gives 50.
    qBDetail->setValue("QTY_D", QVariant::fromValue(kg / rd));
}

} // namespace kalvora::ppic
