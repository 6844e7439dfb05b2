#include "ppic/PemakaianBahanFrm.h"

#include "app/FormRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "ppic/BomGrids.h"

#include <QGridLayout>

namespace kalvora::ppic {

namespace {

const app::FormRegistration registration = app::registerForm<TPemakaianBahanFrm>("TPemakaianBahanFrm");

ProduksiTransferDecl pemakaianBahan() {
    return {
        .transfer = produksiTransfer("PemakaianBahanFrm", "160", "&Pemakaian Bahan", "&Daftar Pemakaian Bahan",
                                     // The three stages' lists as one, so that filters and sorts apply to the whole.
                                     "(select * from vpindah_lokasi_61 union all select * from vpindah_lokasi_62"
                                     " union all select * from vpindah_lokasi_63) v",
                                     "5", "61"),
        .listSelected = {"NO_REG_OS\t12\tNO. BUKTI\tF", "TGL\t11\tTGL\tF", "ISPOST\t5\tPOST\tF",
                         "NO_REFF\t7\tNO. BOM\tF", "NAMA_LOKASI\t4\tASAL\tF\tLOKASI",
                         "NAMA_LOKASI2\t9\tTUJUAN\tF\tLOKASI", "KD_ITEM\t9\tKODE\tF\tMATERIAL",
                         "KETERANGAN\t27\tNAMA BARANG/BAHAN\tF\tMATERIAL", "SAT_D\t6\tSAT\tF\tMATERIAL",
                         "QTY_D\t6\tJUMLAH\tF\tMATERIAL", "KETERANGAN2\t60\tKETERANGAN\tF",
                         "OPR_INSERT\t18\tOPR\tF\tLOG INPUT", "TGL_INSERT\t18\tTGL\tF\tLOG INPUT",
                         "OPR_APPROVE\t18\tOPR\tF\tLOG APPROVE", "TGL_APPROVE\t18\tTGL\tF\tLOG APPROVE"},
        .sizeSlots = 25,
        .textColumns = false,
        .materialLookup = false,
        // The template stamps the approval with the number it draws.
        .approvalStamps = false,
        .journalTab = true,
        .emptyLinesMessage = "Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !",
        .slip = {.title = "Pemakaian Bahan",
                 .boxes = {{"Mengetahui", "PPIC"}, {"Diserahkan", "Gudang Bahan Baku"}, {"Penerima", "Produksi"}}},
        .destinationChoice = true,
        .recapTitle = "REKAP PEMAKAIAN BAHAN",
        .finishedGoodsCaption = " Finished Goods ",
        .finishedGoods = {"NO_REG_D\t8\tBOM\tF", "STYLE\t12\tSTYLE\tF", "ITEM\t20\tITEM\tF", "COLOR\t15\tCOLOR\tF",
                          "KELOMPOK\t15\tKELOMPOK\tF", "SATUAN\t5\tSAT\tF", "KETERANGAN\t15\tKET\tF"},
        .adjust =
            [](app::TransaksiDecl &t) {
                t.docCode = "160";
                t.postCaption = "Approved";
                t.unpostCaption = "Approve Canceled";
                // The box stays open to every user: a click without the right is refused with
                // its message and unticked.
                t.postRightTest = true;
                t.postNeedsUnpostRight = false;
            },
    };
}

} // namespace

TPemakaianBahanFrm::TPemakaianBahanFrm(QWidget *owner)
    : TProduksiTransferBaseFrm(pemakaianBahan(), owner), pemakaianSlip(new TPemakaianBahanSlip(qBMaster, qBDetail, qBom, this)) {
    // The printed number beside the key.
    DBText19->setDataSource(qBMaster, "NO_BUKTI");
    DBText19->setParent(pHeader);
    DBText19->setStyleSheet("color: red; font-weight: bold");
    static_cast<QGridLayout *>(pHeader->layout())->addWidget(DBText19, 0, 2);
    // "SIZE" is one of the style line's labelled slots.
    dbGridD->setControlType({});
    qBomD->afterOpen.add([this](db::Query &) { dbGridD->setPickList("NO_SERIAL", sizePickList(*qBomD)); });
    qBDetail->fieldChanged.add([this](db::Dataset &, const QString &f) {
        if (f.compare("QTY_D", Qt::CaseInsensitive) == 0) qBDetailQTY_DChange();
    });
}

void TPemakaianBahanFrm::newHeaderDefaults() {
    TProduksiTransferBaseFrm::newHeaderDefaults();
    qBMaster->setValue("NO_BUKTI", "#");
    qBMaster->setValue("STATUS", "CREATE");
}

void TPemakaianBahanFrm::printSlip() {
    // The slip heads with the entry page's own row.
    try {
        reopenBom();
        if (!openPrintRow(entryFormKey())) return;
        pemakaianSlip->qrBukti->preview(this);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

void TPemakaianBahanFrm::qBDetailQTY_DChange() {
    // A line without a purchase price is priced at 0, never left empty.
    qBDetail->setValue("HRG_D", qBDetail->isNull("HRG_BELI_D") ? QVariant::fromValue(db::Decimal(0))
                                                                : qBDetail->value("HRG_BELI_D"));
}

} // namespace kalvora::ppic
