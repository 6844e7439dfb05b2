#include "master/DaftarItem3Frm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/ReportElements.h"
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

db::Field number(const char *name, const char *format) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::Number;
    return f;
}

BrowseList daftarItem() {
    return {
        .caption = "Daftar &Item Barang",
        .sql = "select * from daftar_item where isimpor in ('0', '1',  '3')\n"
               "-- 0 = BJ ORDERAN LOKAL\n-- 1 = BJ ORDERAN MAKLON\n-- 3 = BJ ORDERAN EXPOR\n"
               "and kd_item <> '40000000' and kd_kel='40'\n",
        .fields = {text("KD_ITEM", 12), text("NAMA_ITEM", 80), text("KD_KEL", 12), text("ID_PRINSIPAL", 6),
                   text("SUB_KELOMPOK", 50), text("COLOR", 50), text("SAT_A", 12), text("SAT_D", 12),
                   number("RA", "#,#;(#,#);-"), number("KG_A", "0.0,0;(0.0,0);-"), text("ISIMPOR", 1, true),
                   text("AKTIF", 1), text("KD_EXT", 20)},
        .selected = {"ID_PRINSIPAL\t5\tID\tF\tCUSTOMER", "PRINSIPAL\t11\tNama\tT\tCUSTOMER",
                     "AKTIF\t5\tAKTIF", "KD_KEL\t6\tKode\tF\tK E L O M P O K",
                     "KELOMPOK\t13\tKelompok\tT\tK E L O M P O K", "KD_EXT\t11\tNO BOM\tF",
                     "KD_ITEM\t10\tKode\tT\tITEM BARANG", "NAMA_ITEM\t41\tKeterangan\tF\tITEM BARANG",
                     "COLOR\t8\tColor\tF\tITEM BARANG", "SUB_KELOMPOK\t11\tSub Kelompok\tF\tITEM BARANG",
                     "SAT_D\t5\tSATUAN\tF", "ISIMPOR\t10\tJENIS~KONTRAK\tF"},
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
    .menuItem = "ItemBarangJadi1",
    .formClass = "TDaftarItem3Frm",
    .rights = app::RightsKind::Five,
    .title = app::TitleRule::Caption,
    .pageCaption = {},
    .create = [](QWidget *owner) -> app::ChildForm * { return new TDaftarItem3Frm(owner); },
    .pending = false,
});

} // namespace

TDaftarItem3Frm::TDaftarItem3Frm(QWidget *owner)
    : TBrowseFrm("DaftarItem3Frm", {daftarItem(), daftarKelompok()}, owner) {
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
    qB1->beforeInsert = [this](db::Dataset &) { qB1BeforeInsert(); };
    qB2->newRecord = [](db::Dataset &ds) { ds.setValue("ID_PRINSIPAL", "01"); };
    dbGrid1->setReadOnly(true);
    dbGrid1->setPickList("ISIMPOR", {"LOKAL\t0", "MAKLON\t1", "EKSPOR\t3"}, true);
    setListPrint(listPrint());
    for (QToolButton *b : {tbRefresh, tbExport})
        disconnect(b, &QToolButton::clicked, this, nullptr);
    connect(tbRefresh, &QToolButton::clicked, this, &TDaftarItem3Frm::tbRefreshClick);
    connect(tbExport, &QToolButton::clicked, this, &TDaftarItem3Frm::tbExportClick);
}

// Both pages export their own grid.
void TDaftarItem3Frm::tbExportClick() {
    const Page &p = page(qMax(0, PageControl1->currentIndex()));
    p.dbGrid->exportWithDialog(p.decl.caption);
}

void TDaftarItem3Frm::tbRefreshClick() {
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

void TDaftarItem3Frm::qB1BeforeInsert() {
    TBrowseFrm::qB1BeforeInsert(*qB1);
    ui::Dialogs::info("Master barang jadi terbentuk otomatis saat membuat BOM !", this);
    throw db::Abort{};
}

void TDaftarItem3Frm::DetailBand1BeforePrint() {
    const QString ratio = db::DisplayFormat::format(printValue("RA"), "#,#;(#,#);-");
    printLabel("qrlSatuan")->caption =
        QStringList{printValue("SAT_A").toString(), ratio, printValue("SAT_D").toString()}
            .join(' ')
            .simplified();
}

} // namespace kalvora::master
