#include "master/DaftarItemImporFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/StoredProc.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QTabWidget>
#include <QToolButton>

namespace kalvora::master {

using app::BrowseList;

namespace {

db::Field text(const char *name, int size, bool required = false) {
    db::Field f = db::Field::data(name, size);
    f.required = required;
    return f;
}

db::Field number(const char *name, const char *format = "#,#;(#,#);-") {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::Number;
    return f;
}

BrowseList daftarItem() {
    return {
        .caption = "Daftar &Item Barang",
        .sql = "select * from daftar_item where isimpor='1' and kd_kel <> '40'\n",
        .fields = {text("KD_ITEM", 12),
                   text("NAMA_ITEM", 80),
                   text("KD_KEL", 12),
                   text("ID_PRINSIPAL", 6),
                   text("SUB_KELOMPOK", 50),
                   text("COLOR", 50),
                   text("SAT_A", 12),
                   text("SAT_D", 12),
                   number("RA"),
                   number("KG_A", "0.0,0;(0.0,0);-"),
                   text("PPN", 3),
                   text("BKP", 1),
                   text("ISIMPOR", 1, true),
                   text("AKTIF", 1),
                   text("BCODE_D", 20),
                   number("NO_PIB", {}),
                   text("KD_EXT", 20),
                   text("KD_PARENT", 12),
                   text("KETERANGAN", 255),
                   number("JML"),
                   number("HRG"),
                   text("MU", 3),
                   number("KURS", {}),
                   number("SUB_TOTAL", {}),
                   number("PPN_PSN", {}),
                   number("PPH", {}),
                   number("PPNBN", {}),
                   number("PPN_BBS", {}),
                   number("PPH_BBS", {}),
                   number("PPNBN_BBS", {}),
                   number("KG_BERSIH", "0.0,0;(0.0,0);-")},
        .selected = {"ID_PRINSIPAL\t5\tNo. ID\tT\tSUPLIER",
                     "PRINSIPAL\t14\tNama Suplier\tT\tSUPLIER",
                     "AKTIF\t5\tAKTIF",
                     "KD_KEL\t4\tKode\tF\tK E L O M P O K",
                     "KELOMPOK\t21\tKelompok\tT\tK E L O M P O K",
                     "NO_PIB\t8\tNO_PIB\tT",
                     "KD_EXT\t10\tKD_EXT\tF",
                     "KD_PARENT\t10\tKD_PARENT\tF",
                     "KD_ITEM\t8\tKode\tF\tITEM BARANG",
                     "NAMA_ITEM\t21\tKeterangan\tF\tITEM BARANG",
                     "KETERANGAN\t31\tSpesifikasi Teknis\tF\tITEM BARANG",
                     "COLOR\t5\tColor\tF\tITEM BARANG",
                     "SUB_KELOMPOK\t11\tSub Kelompok\tF\tITEM BARANG",
                     "SAT_D\t10\tSatuan\tF\tITEM BARANG",
                     "JML\t5\tJumlah\tT\tDATA PIB",
                     "HRG\t4\tHarga\tT\tDATA PIB",
                     "MU\t3\tMU\tT\tDATA PIB",
                     "KURS\t5\tKurs\tT\tDATA PIB",
                     "SUB_TOTAL\t10\tSub Total\tT\tDATA PIB",
                     "PPN_PSN\t3\tPPN\tT\tTARIF %",
                     "PPH\t3\tPPh\tT\tTARIF %",
                     "PPNBN\t6\tPPnBM\tT\tTARIF %",
                     "PPN_BBS\t3\tPPN\tT\tDIBEBASKAN",
                     "PPH_BBS\t3\tPPh\tT\tDIBEBASKAN",
                     "PPNBN_BBS\t6\tPPnBM\tT\tDIBEBASKAN",
                     "KG_BERSIH\t11\tBERAT~BERSIH (Kg)\tF",
                     "BKP\t3\tBKP\tF",
                     "PPN\t4\tPPN\tF",
                     "BCODE_D\t20\tKD_PERK_BB\tF"},
        .controlType = {"AKTIF;CheckBox;1;0"},
        .table = "daftar_item",
        .keyFields = {"KD_ITEM"},
    };
}

BrowseList daftarKelompok() {
    return {
        .caption = "Daftar Kelompok",
        .sql = "select * from daftar_item_kelompok\norder by kd_kel\n",
        .fields = {text("KD_KEL", 12), text("ID_PRINSIPAL", 2, true), text("BRAND", 50), text("KELOMPOK", 50),
                   text("SUB_KELOMPOK", 50), text("KD_EXT", 20)},
        .selected = {"ID_PRINSIPAL\t5\tPRIN~SIPAL\tF", "KD_KEL\t6\tKD_KEL\tF", "KD_EXT\t7\tKD_EXT\tF",
                     "KELOMPOK\t46\tKELOMPOK\tF", "SUB_KELOMPOK\t49\tSUB_KELOMPOK\tF", "BRAND\t43\tBRAND\tF"},
        .table = "daftar_item_kelompok",
        .keyFields = {"KD_KEL"},
    };
}

const char *const supplierSql =
    "select id_prinsipal, nama_prinsipal from vdaftar_prinsipal\nwhere jenis='PRINSIPAL'\n";
const char *const groupSql =
    "select kd_kel, id_prinsipal, brand, kelompok, sub_kelompok\nfrom vdaftar_item_kelompok\n"
    "order by kd_kel\n";

app::ListPrint listPrint() {
    return {.columns = {{"KODE", "KD_ITEM", 70},
                        {"KETERANGAN", "NAMA_ITEM", 260},
                        {"PRINSIPAL", "PRINSIPAL", 130},
                        {"BRAND", "BRAND", 100},
                        {"KELOMPOK", "KELOMPOK", 130},
                        {"SATUAN", {}, 120, Qt::AlignHCenter, "qrlSatuan"},
                        {"BERAT (kg)", "KG_A", 70, Qt::AlignRight}},
            .orientation = QPageLayout::Landscape};
}

const app::FormRegistration registration({
    .menuItem = "ItemBarangImpor1",
    .formClass = "TDaftarItemImporFrm",
    .rights = app::RightsKind::Five,
    .title = app::TitleRule::Caption,
    .pageCaption = {},
    .create = [](QWidget *owner) -> app::ChildForm * { return new TDaftarItemImporFrm(owner); },
    .pending = false,
});

} // namespace

TDaftarItemImporFrm::TDaftarItemImporFrm(QWidget *owner)
    : TBrowseFrm("DaftarItemImporFrm", {daftarItem(), daftarKelompok()}, owner) {
    qB2 = page(1).qB;
    sqDaftarPrinsipal = new db::Query(&app::DMFrm->OS, this);
    sqDaftarPrinsipal->setObjectName("sqDaftarPrinsipal");
    sqDaftarPrinsipal->setSql(supplierSql);
    sqDaftarItemKelompok = new db::Query(&app::DMFrm->OS, this);
    sqDaftarItemKelompok->setObjectName("sqDaftarItemKelompok");
    sqDaftarItemKelompok->setSql(groupSql);
    qB1->addField(db::Field::lookup("PRINSIPAL", "ID_PRINSIPAL", sqDaftarPrinsipal, "ID_PRINSIPAL",
                                    "NAMA_PRINSIPAL", 50));
    qB1->addField(db::Field::lookup("KELOMPOK", "KD_KEL", sqDaftarItemKelompok, "KD_KEL", "KELOMPOK", 50));
    qB1->addField(db::Field::lookup("BRAND", "KD_KEL", sqDaftarItemKelompok, "KD_KEL", "BRAND", 50));
    qB1->beforeOpen = [this](db::Query &) {
        for (db::Query *q : {sqDaftarPrinsipal, sqDaftarItemKelompok})
            if (!q->isOpen()) q->open();
    };
    qB1->newRecord = [this](db::Dataset &) { qB1NewRecord(); };
    qB1->beforePost = [this](db::Dataset &) { qB1BeforePost(); };
    qB2->newRecord = [](db::Dataset &ds) { ds.setValue("ID_PRINSIPAL", "01"); };
    dbGrid1->setReadOnly(true);
    dbGrid1->setPickList("PPN", {"EXC", "INC", "-"}, true);
    dbGrid1->setPickList("BKP", {"BKP\t1", "NON BKP\t0", "BEBAS PAJAK\t2"}, true);
    setListPrint(listPrint());
    for (QToolButton *b : {tbRefresh, tbExport})
        disconnect(b, &QToolButton::clicked, this, nullptr);
    connect(tbRefresh, &QToolButton::clicked, this, &TDaftarItemImporFrm::tbRefreshClick);
    connect(tbExport, &QToolButton::clicked, this, &TDaftarItemImporFrm::tbExportClick);
}

// Both pages export their own grid.
void TDaftarItemImporFrm::tbExportClick() {
    const Page &p = page(qMax(0, PageControl1->currentIndex()));
    p.dbGrid->exportWithDialog(p.decl.caption);
}

void TDaftarItemImporFrm::tbRefreshClick() {
    // The item list shows group names: the groups are read again first.
    if (PageControl1->currentIndex() == 0) {
        try {
            sqDaftarItemKelompok->close();
            sqDaftarItemKelompok->open();
        } catch (const db::DbError &e) {
            ui::Dialogs::error(e.message(), this);
            return;
        }
    }
    TBrowseFrm::tbRefreshClick();
}

void TDaftarItemImporFrm::qB1NewRecord() {
    qB1->setValue("PPN", "EXC");
    qB1->setValue("ISIMPOR", "1");
    qB1->setValue("NO_PIB", "19900000");
}

void TDaftarItemImporFrm::qB1BeforePost() {
    // Imported items take the item number alone, with no group prefix.
    if (qB1->text("KD_ITEM").isEmpty())
        qB1->setValue("KD_ITEM", QString::number(db::StoredProc::nextValue(app::DMFrm->OS, "seq_item")));
}

void TDaftarItemImporFrm::DetailBand1BeforePrint() {
    const QString ratio = db::DisplayFormat::format(printValue("RA"), "#,#;(#,#);-");
    printLabel("qrlSatuan")->caption =
        QStringList{printValue("SAT_A").toString(), ratio, printValue("SAT_D").toString()}
            .join(' ')
            .simplified();
}

// Items of the import declarations are deleted with their declaration, never here.
void TDaftarItemImporFrm::paintEvent(QPaintEvent *e) {
    TBrowseFrm::paintEvent(e);
    dbNavigator->button(ui::DBNavigator::Delete)->setVisible(false);
}

void TDaftarItemImporFrm::showEvent(QShowEvent *e) {
    TBrowseFrm::showEvent(e);
    dbNavigator->button(ui::DBNavigator::Delete)->setVisible(false);
}

} // namespace kalvora::master
