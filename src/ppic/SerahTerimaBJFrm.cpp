/*
 * Drives the finished-goods handover from a typed load number to lines written by the server. The
 * load number kept in ALAMAT decides which BOM rows lcdBOM offers; BitBtn2Click then saves the
 * header, runs two stored procedures with its key and reads the document again. The header query
 * qBMaster is the shared state: the lookup, the query of drawn-from documents, the approval checks
 * and the slip take their key or values from it. Order counts, because the procedures receive keys
 * only, so the quantities must be saved before they run.
 */
#include "ppic/SerahTerimaBJFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/Lookups.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "ppic/BomGrids.h"
#include "ppic/SerahTerimaBJSlip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>

namespace kalvora::ppic {

namespace {

const app::FormRegistration registration = app::registerForm<TSerahTerimaBJFrm>("TSerahTerimaBJFrm");

const QString ComponentName = "SerahTerimaBJFrm";
const QString EntryCaption = "&Barang Jadi";

// The document code the registry gives the entry page: the handovers' kind.
QString registryCode() {
    // Runs while the constructor's base argument is being evaluated, so an error let through would
    // stop the form from being created. A database error therefore gives the same empty code as a
    // missing registry row.
    try {
        db::Query q(&app::DMFrm->OS);
        q.setSql("select kd_form from daftar_transaksi where nama_form=:pnama_form");
        // The name looked up is "SerahTerimaBJFrm/ BARANG JADI"; the space after the slash is part
        // of the key.
        q.setParam("pnama_form", ComponentName + "/ BARANG JADI", db::ParamType::Text);
        q.open();
        return q.isEmpty() ? QString() : q.text("KD_FORM");
    } catch (const db::DbError &) {
        return {};
    }
}

// Built anew for each form, so a document code changed in the registry reaches the next form
// opened.
ProduksiTransferDecl serahTerimaBJ() {
    return {
        .transfer = produksiTransfer(ComponentName, registryCode(), EntryCaption, "&Daftar Hasil Barang Jadi",
                                     "vpindah_lokasi_1", "61", "1"),
        .listSelected = {"NO_REG_OS\t10\tNO BUKTI\tF", "TGL\t15\tTGL\tF", "KETERANGAN\t40\tNAMA CUSTOMER\tF",
                         "ISPOST\t5\tPOST\tF", "JENIS\t6\tJENIS\tF", "NO_REFF\t15\tNO. BOM\tF",
                         "COLOR\t20\tCOLOR\tF", "ITEM\t20\tITEM\tF", "STYLE\t30\tSTYLE\tF",
                         "OPR_INSERT\t20\tOPR INSERT\tF\tLOG USER", "TGL_INSERT\t18\tTGL INSERT\tF\tLOG USER"},
        .sizeSlots = 25,
        .textColumns = false,
        .materialLookup = false,
        // Stamped on every save instead (headerSaveRules).
        .approvalStamps = false,
        .linePages = false,
        .stockTab = false,
        // Approved with or without lines.
        .emptyLinesMessage = {},
        .recapTitle = "REKAP SERAH TERIMA BARANG JADI",
        .adjust =
            [](app::TransaksiDecl &t) {
                t.postCaption = "Approved";
                t.unpostCaption = "Approve Canceled";
                t.dateNeedsReadRight = false;
                // The constructor and Label3Click use review->posting without a condition, so the
                // form counts on having a review declared.
                t.review = app::TransaksiReviewDecl{
                    .approvedEditRefusal = "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"};
            },
    };
}

} // namespace

// The base comes first because it makes qBMaster, pHeader and the controls that the queries, the
// slip and the layout changes below attach to.
TSerahTerimaBJFrm::TSerahTerimaBJFrm(QWidget *owner)
    : TProduksiTransferBaseFrm(serahTerimaBJ(), owner), qBom2(new db::Query(&app::DMFrm->OS, this)),
      qBDetail2(new db::Query(&app::DMFrm->OS, this)), qBDetail3(new db::Query(&app::DMFrm->OS, this)),
      procAmbilPemakaian(&app::DMFrm->OS, "proc_ambil_pemakaian"),
      procPindahLokasiD1(&app::DMFrm->OS, "proc_pindah_lokasi_d1") {
    qBom2->setObjectName("qBom2");
    // The statement stays fixed; lcdBOMEnter changes only no_load, which fwip_finishing_bom turns
    // into the BOM numbers to list.
    qBom2->setSql("select * from bom_d\nwhere no_reg_d in (select no_bom from fwip_finishing_bom(:no_load))"
                  "\norder by no_reg_d");
    // No load yet: nothing is offered, and "No. BOM" shows the number it holds.
    qBom2->setParam("no_load", QString(), db::ParamType::Text);
    qBDetail2->setObjectName("qBDetail2");
    // The slip's rows: the goods handed over, with their names and the store they leave.
    qBDetail2->setSql("select * from vprint_hasil_produksi\nwhere no_reg_bukti=:no_reg_os\norder by no_reg_d");
    qBDetail3->setObjectName("qBDetail3");
    qBDetail3->setSql("select * from pindah_lokasi_d1\nwhere no_reg_os=:no_reg_os\norder by no_reg_d");
    // Tied to the header's key here, unlike qBDetail2, whose key previewSlip sets by hand.
    qBDetail3->setMaster(qBMaster, {{"NO_REG_OS", "NO_REG_OS"}});
    // Names and types are declared once; BitBtn2Click fills the parameters by name, so the names
    // must agree in both places.
    procAmbilPemakaian.addParam("PNO_REG_OS", db::ParamType::Number);
    procAmbilPemakaian.addParam("PNO_BOM", db::ParamType::Number);
    procAmbilPemakaian.addParam("PID_PRINSIPAL", db::ParamType::Text);
    procPindahLokasiD1.addParam("PNO_REG_OS", db::ParamType::Number);
    procPindahLokasiD1.addParam("PNO_REFF", db::ParamType::Number);
    slip = new TSerahTerimaBJSlip(qBMaster, qBDetail2, this);

    // "No. BOM" offers the style lines of the load only.
    bomLookup = qBom2;
    // After the style fields come the first ten size columns at most, although the document
    // declares 25 size slots, and then the total.
    lcdBOM->setLookupSource(qBom2, "NO_REG_D", "NO_REG_D",
                            QStringList{"NO_REG_D", "STYLE", "ITEM", "COLOR", "SATUAN"} + SizeFields.mid(0, 10) +
                                QStringList{"TOT_QTY"});

    auto *grid = static_cast<QGridLayout *>(pHeader->layout());
    // The load number is kept in the header's ALAMAT field, which lcdBOMEnter reads back as the
    // query's parameter.
    DBEdit1 = headerEdit("DBEdit1", "ALAMAT");
    grid->addWidget(new QLabel("No. Load", pHeader), 1, 3);
    grid->addWidget(DBEdit1, 1, 4);
    // The review's box and label beside the approval's.
    Label3 = review->posting->unpostLabel;
    Label3->setObjectName("Label3");
    // A QLabel has no clicked signal, so its mouse releases are caught in eventFilter.
    Label3->installEventFilter(this);
    // Looks for the nested row that holds wwCheckBox1. With Label34 at position 1 the box goes to
    // 2 and Label3 to 3, the second offset allowing for the box just inserted. Only the inner row
    // grows, so the grid's own indexes stay valid during the loop.
    for (int i = 0; i < grid->count(); ++i)
        if (auto *row = qobject_cast<QHBoxLayout *>(grid->itemAt(i)->layout()); row && row->indexOf(wwCheckBox1) >= 0) {
            review->posting->checkBox->setParent(pHeader);
            Label3->setParent(pHeader);
            row->insertWidget(row->indexOf(Label34) + 1, review->posting->checkBox);
            row->insertWidget(row->indexOf(Label34) + 2, Label3);
        }
    // The stock value is the approver's, before the controls show the header.
    connect(qBMaster, &db::Query::opened, this, [this] {
        // CanUnpost is read at each opening, so rights given after construction still count. Both
        // the field and its editor are locked; a negative index means the header has no such
        // column.
        if (const int i = qBMaster->fieldIndex("SUB_TOTAL"); i >= 0) qBMaster->field(i).readOnly = !CanUnpost;
        dbe1->setReadOnly(!CanUnpost);
    });
    // The lines are the server's: no line grid.
    PageControl2->hide();
}

void TSerahTerimaBJFrm::tsInputShow() {
    TProduksiTransferBaseFrm::tsInputShow();
    // Reopened after the base call, so that it reads by the header as that call leaves it.
    app::reopenQuery(*qBDetail3, this);
}

void TSerahTerimaBJFrm::tbRefreshClick() {
    TProduksiTransferBaseFrm::tbRefreshClick();
    if (isEntryPage()) app::reopenQuery(*qBDetail3, this);
}

void TSerahTerimaBJFrm::lcdBOMEnter() {
    // Blanks alone count as no load number. qBom2 is closed before the message so that the rows of
    // an earlier load cannot be picked.
    if (!qBMaster->isOpen() || qBMaster->currentRow() < 0 || qBMaster->text("ALAMAT").trimmed().isEmpty()) {
        qBom2->close();
        ui::Dialogs::info("Nomor load belum diisi!", this);
        DBEdit1->setFocus();
        return;
    }
    // Closed and opened again on every entry, because the load number may have changed since the
    // last one.
    qBom2->close();
    qBom2->setParam("no_load", qBMaster->text("ALAMAT"), db::ParamType::Text);
    app::reopenQuery(*qBom2, this);
}

void TSerahTerimaBJFrm::headerSaveRules() {
    TProduksiTransferBaseFrm::headerSaveRules();
    // Every save is stamped, at the server's time of the save.
    db::Query &clock = app::DMFrm->qDateTime;
    // qDateTime is shared and may still be open with an earlier reading; closing it first makes
    // the server give the time again.
    clock.close();
    clock.open();
    qBMaster->setValue("TGL_APPROVE", clock.value("VDATETIME"), true);
    qBMaster->setValue("OPR_APPROVE", clock.value("VUSER"), true);
}

void TSerahTerimaBJFrm::BitBtn2Click() {
    // The procedures get the key and the BOM number but none of the typed quantities, so a failed
    // save ends the click here.
    if (!saveHeader() || !qBMaster->isOpen() || qBMaster->currentRow() < 0) return;
    // An approved handover takes nothing in, and says so to nobody.
    if (qBMaster->isNull("NO_REG_OS") || qBMaster->text("ISPOST") != "0") return;
    // An invalid variant means NO_REFF gave no BOM number, and neither procedure is started.
    const QVariant bom = bomNumber(qBMaster->text("NO_REFF"));
    if (!bom.isValid()) {
        ui::Dialogs::info("Data tidak ditemukan !", this);
        return;
    }
    reopenBom();
    // Both calls share one attempt, so an error in the first keeps the second from running. The
    // refresh below follows in either case and shows what the server holds.
    ui::Dialogs::attempt(this, [&] {
        procAmbilPemakaian.clearValues();
        procAmbilPemakaian.setParam("PNO_REG_OS", qBMaster->value("NO_REG_OS"));
        procAmbilPemakaian.setParam("PNO_BOM", bom);
        procAmbilPemakaian.setParam("PID_PRINSIPAL", "00");
        procAmbilPemakaian.execute();
        procPindahLokasiD1.clearValues();
        procPindahLokasiD1.setParam("PNO_REG_OS", qBMaster->value("NO_REG_OS"));
        procPindahLokasiD1.setParam("PNO_REFF", bom);
        procPindahLokasiD1.execute();
    });
    // The server wrote the header's BOM number and totals too: shown as it holds them, so that the
    // next save finds the header unchanged.
    CurrentKey = qBMaster->value("NO_REG_OS").value<db::Decimal>();
    tbRefreshClick();
    wwDBGrid2->setFocus();
}

// Stands before the review's own click handler: with ISPOST at "1" the review can no longer be
// cancelled, otherwise the click is passed on.
void TSerahTerimaBJFrm::Label3Click() {
    if (qBMaster->isOpen() && qBMaster->currentRow() >= 0 && qBMaster->text("ISPOST") == "1") {
        ui::Dialogs::info("Data sudah diapprove!", this);
        return;
    }
    review->posting->Label34Click();
}

bool TSerahTerimaBJFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == Label3 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        Label3Click();
        // Returning true ends the handling of this release; other events go on to the base.
        return true;
    }
    return TProduksiTransferBaseFrm::eventFilter(watched, e);
}

void TSerahTerimaBJFrm::previewSlip() {
    // The rows are fetched for the current header just before printing, so those of a document
    // printed earlier never reach the slip.
    qBDetail2->close();
    qBDetail2->setParam("no_reg_os", qBMaster->value("NO_REG_OS"), db::ParamType::Number);
    app::reopenQuery(*qBDetail2, this);
    slip->qrBukti->preview(this);
}

} // namespace kalvora::ppic
