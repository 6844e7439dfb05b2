/*
 * Sets up a browse form with two grid pages, customers (daftar_outlet) and sales areas
 * (daftar_outlet_area), and the customers' address list print. The pages are described as data,
 * but the area lookups depend on queries that belong to the form, so the constructor adds them
 * after the base class has built the pages. Opening the customer list first opens the lists its
 * lookup fields read from. The cell editors are made by callbacks registered under the names used
 * in controlType, and these open or re-read their own choices when they are needed.
 */
#include "master/DaftarOutletFrm.h"
#include "master/MasterListPrint.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/Lookups.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QTabWidget>

namespace kalvora::master {

using app::BrowseList;
using app::ListPrint;

namespace {

db::Field money(const char *name) {
    db::Field f = db::Field::data(name, 0, {}, "#,#;(#,#);-");
    f.type = db::FieldType::Number;
    return f;
}

// The grid column AREA has no field here: it is a lookup into qArea, which does not exist until
// the constructor body runs and adds it. SLSMAN and NAMA_KARYAWAN are two lookups on the same key,
// ID_SLSMAN, each taking another column from the same row of qSlsman.
BrowseList daftarCustomer() {
    using F = db::Field;
    app::TDMFrm &dm = *app::DMFrm;
    return {
        .caption = "Daftar &Customer",
        .sql = "select * from daftar_outlet\n",
        .fields = {F::data("ID_OUTLET", 6), F::data("ID_EXT", 20), F::data("ID_LAMA", 50), F::data("ID_GRUP", 6),
                   F::data("NAMA_OUTLET", 50), F::data("ALAMAT", 255), F::data("KELURAHAN", 50),
                   F::data("KECAMATAN", 50), F::data("KOTA", 50), F::data("PROPINSI", 50), F::data("KODEPOS", 6),
                   F::data("TELEPON", 50), F::data("FAX", 50), F::data("EMAIL", 50), F::data("CP", 50),
                   F::data("HP", 50), F::data("KATEGORI", 12), F::data("CHANNEL", 6), F::data("KD_DEPO", 2),
                   F::data("KD_AREA", 8), F::data("ID_SLSMAN", 12), F::data("RUTE_SLSMAN", 20),
                   F::data("RUTE_PENGIRIMAN", 20), F::data("RUTE_PENAGIHAN", 20), F::data("TIPE_HARGA", 12),
                   money("KREDIT_LIMIT"), F::data("TOP"), F::data("MAX_FAKTUR"), F::data("MAX_KIRIM"),
                   F::data("PKP", 5), F::data("NPWP", 50), F::data("NAMA_WP", 100), F::data("ALAMAT_WP", 255),
                   F::data("AKTIF", 1), F::data("JARAK"), F::data("LAT"), F::data("LNG"), F::data("TGL_INSERT"),
                   F::data("OPR_INSERT", 50), F::data("TGL_UPDATE"), F::data("OPR_UPDATE", 50),
                   F::lookup("NAMA_DEPO", "KD_DEPO", &dm.qDepo, "KD_DEPO", "NAMA_DEPO", 50),
                   F::lookup("SLSMAN", "ID_SLSMAN", &dm.qSlsman, "ID_SLSMAN", "SLSMAN", 50),
                   F::lookup("NAMA_KARYAWAN", "ID_SLSMAN", &dm.qSlsman, "ID_SLSMAN", "NAMA_KARYAWAN", 50)},
        .selected = {"AKTIF\t5\tAKTIF\tF", "ID_OUTLET\t8\tNO_ID\tF", "ID_EXT\t6\tID_EXT\tF",
                     "NAMA_OUTLET\t28\tNAMA_CUSTOMER\tF", "ALAMAT\t24\tALAMAT\tF", "KOTA\t14\tKOTA\tF",
                     "PROPINSI\t8\tPROPINSI\tF", "KD_AREA\t4\tKode\tF\tA R E A", "AREA\t10\tArea\tT\tA R E A",
                     "KODEPOS\t8\tKODEPOS\tF", "TELEPON\t8\tTELEPON\tF", "FAX\t3\tFAX\tF", "EMAIL\t5\tEMAIL\tF",
                     "KATEGORI\t9\tKATEGORI\tF", "CP\t2\tCP\tF", "HP\t2\tHP\tF", "PKP\t3\tPKP\tF",
                     "NPWP\t5\tNPWP\tF\tDATA WAJIB PAJAK", "NAMA_WP\t8\tNama WP\tF\tDATA WAJIB PAJAK",
                     "ALAMAT_WP\t5\tAlamat\tF\tDATA WAJIB PAJAK", "TGL_INSERT\t18\tInput\tT\tEDITING",
                     "OPR_INSERT\t6\tOperator\tT\tEDITING", "TGL_UPDATE\t18\tUpdate\tT\tEDITING",
                     "OPR_UPDATE\t6\tOperator\tT\tEDITING"},
        .controlType = {"AKTIF;CheckBox;1;0", "PKP;CheckBox;1;0", "KD_AREA;CustomEdit;dbcArea;F",
                        "KATEGORI;CustomEdit;dbcKategori;F", "RUTE_SLSMAN;CustomEdit;dbcRute;F",
                        "RUTE_PENGIRIMAN;CustomEdit;dbcRute;F", "RUTE_PENAGIHAN;CustomEdit;dbcRute;F",
                        "ID_SLSMAN;CustomEdit;dbcSlsman;F"},
        .table = "daftar_outlet",
        .keyFields = {"ID_OUTLET"},
    };
}

BrowseList daftarArea() {
    return {
        .caption = "Daftar &Area",
        .sql = "select * from daftar_outlet_area\n",
        .fields = {db::Field::data("KD_AREA", 8), db::Field::data("AREA", 50), db::Field::data("KETERANGAN", 255),
                   db::Field::data("KD_DEPO", 2), db::Field::data("TOP"), db::Field::data("JARAK_MIN"),
                   db::Field::data("JARAK_MAX"),
                   db::Field::lookup("NAMA_DEPO", "KD_DEPO", &app::DMFrm->qDepo, "KD_DEPO", "NAMA_DEPO", 50)},
        .selected = {"KD_AREA\t7\tKode\tF\tA R E A", "AREA\t22\tArea\tF\tA R E A"},
        .controlType = {"KD_DEPO;CustomEdit;dbcDepo;F"},
        .table = "daftar_outlet_area",
        .keyFields = {"KD_AREA"},
    };
}

ListPrint listPrint() {
    return addressListPrint("ID_OUTLET", "NAMA OUTLET", "NAMA_OUTLET", "HP", true);
}

const app::FormRegistration registration = app::registerForm<TDaftarOutletFrm>("TDaftarOutletFrm");

} // namespace

TDaftarOutletFrm::TDaftarOutletFrm(QWidget *owner)
    : TBrowseFrm("DaftarOutletFrm", {daftarCustomer(), daftarArea()}, owner) {
    app::TDMFrm &dm = *app::DMFrm;
    qB2 = page(1).qB;
    // Makes a query on the shared connection, with the form as its owner. It is only prepared
    // here; each one is opened where its rows are first needed.
    auto query = [this, &dm](const char *name, const QString &sql) {
        auto *q = new db::Query(&dm.OS, this);
        q->setObjectName(name);
        q->setSql(sql);
        return q;
    };
    // The area names of the customer list, read once with it.
    qArea = query("qArea", "select kd_area, area, keterangan, kd_depo from daftar_outlet_area\norder by kd_area");
    // Offers the choices for one depot only, while qArea holds the areas of all depots. The two
    // stay apart because the names in the customer list must resolve for customers of every depot.
    // The parameter gets its value in dbcAreaEnter, so this query must not be opened before that.
    qAreaDepo = query("qAreaDepo", "select kd_area, area, keterangan from daftar_outlet_area\nwhere kd_depo=:pkd_depo");
    qRute = query("qRute", "select rute_slsman, tgl_awal, tgl_akhir, m1, m2, m3, m4, d1, d2, d3, d4, d5, d6, d7\n"
                           "from daftar_outlet_rute");
    // Both lookups go from KD_AREA to the same row of qArea: AREA shows its name and SUB_AREA its
    // KETERANGAN. They need qArea to exist, and they have to be in place before the customer list
    // is opened.
    qB1->addField(db::Field::lookup("AREA", "KD_AREA", qArea, "KD_AREA", "AREA", 50));
    qB1->addField(db::Field::lookup("SUB_AREA", "KD_AREA", qArea, "KD_AREA", "KETERANGAN", 255));
    qB1->beforeOpen.add([this](db::Query &q) { qB1BeforeOpen(q); });
    setListPrint(listPrint());

    // Opens a list only if it is still closed, so rows that are already loaded are kept and not
    // read again. A failed open ends inside the attempt, and the caller carries on.
    auto opened = [this](db::Query *list) {
        ui::Dialogs::attempt(this, [&] {
            if (!list->isOpen()) list->open();
        });
    };
    // Returns a factory, not a combo: the grid calls it when it needs the editor, long after this
    // constructor has returned. That is why the list pointer, key and columns are captured by
    // value; references to these parameters would dangle. The list is opened when the editor is
    // made, not when the form is.
    auto combo = [opened](db::Query *list, const QString &key, const QStringList &columns) {
        return [opened, list, key, columns](QWidget *parent) -> QWidget * {
            auto *c = new ui::DBLookupCombo(parent);
            opened(list);
            c->setLookupSource(list, key, key, columns);
            return c;
        };
    };
    dbGrid1->setCustomEditor("dbcKategori", combo(&dm.qOutletKategori, "KATEGORI", {"KATEGORI"}));
    // One registration serves three columns, since RUTE_SLSMAN, RUTE_PENGIRIMAN and RUTE_PENAGIHAN
    // all name dbcRute in controlType.
    dbGrid1->setCustomEditor("dbcRute", combo(qRute, "RUTE_SLSMAN", {"RUTE_SLSMAN"}));
    // Unlike the other editors, this one does not open its list when it is made: the rows depend
    // on the depot of the current customer, so each entry into the editor reads them through
    // dbcAreaEnter.
    dbGrid1->setCustomEditor("dbcArea", [this](QWidget *parent) -> QWidget * {
        auto *edit = new ui::DBLookupEdit(parent);
        edit->setLookupSource(qAreaDepo, {"KD_AREA\t8\tKODE\tF", "AREA\t50\tAREA\tF", "KETERANGAN\t80\tKETERANGAN\tF"},
                              "KD_AREA");
        edit->onEnter = [this] { return dbcAreaEnter(); };
        return edit;
    });
    // Capturing dm by reference is sound although dm is a local name, because it refers to the
    // data module itself and not to a variable of this constructor.
    dbGrid1->setCustomEditor("dbcSlsman", [this, opened, &dm](QWidget *parent) -> QWidget * {
        auto *edit = new ui::DBLookupEdit(parent);
        opened(&dm.qSlsman);
        edit->setLookupSource(&dm.qSlsman, {"ID_SLSMAN\t8\tNO. ID\tF", "SLSMAN\t20\tCLUSTER/ SLSMAN\tF"}, "ID_SLSMAN");
        edit->dialog()->addUserButton("&Refresh");
        // The editor is the context object of the connection, so the connection ends when the
        // editor is destroyed. The query has to be closed first for the open to fetch the rows
        // again.
        connect(edit->dialog(), &ui::LookupDialog::userButtonClicked, edit, [this, &dm] {
            ui::Dialogs::attempt(this, [&] {
                dm.qSlsman.close();
                dm.qSlsman.open();
            });
        });
        return edit;
    });
    dbGrid1->setPickList("TIPE_HARGA", {"H01", "H02", "H03", "H04", "H05", "H06", "H07", "H08", "H10"});
    page(1).dbGrid->setCustomEditor("dbcDepo", combo(&dm.qDepo, "KD_DEPO", {"KD_DEPO", "NAMA_DEPO"}));
    // The counter of the area list, already open, still shows the customers otherwise.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) dbGrid1UpdateFooter(page(1).dbGrid);
    });
}

// The team list is re-read only when the customer page (index 0) is showing; on the area page the
// base class refresh runs alone.
void TDaftarOutletFrm::tbRefreshClick() {
    if (PageControl1->currentIndex() == 0) app::reopenQuery(app::DMFrm->qSlsman, this);
    TBrowseFrm::tbRefreshClick();
}

// The lookup lists open with the customer list; the area names only the first time.
void TDaftarOutletFrm::qB1BeforeOpen(db::Query &) {
    app::TDMFrm &dm = *app::DMFrm;
    // The lookup fields of the customer list take their values from these two queries, so both
    // must be open before the customer rows arrive. No attempt wraps the calls, so a failure
    // reaches whoever is opening the customer list.
    for (db::Query *list : {qArea, &dm.qSlsman})
        if (!list->isOpen()) list->open();
}

// The areas of the customer's own depot, re-read at every entry.
bool TDaftarOutletFrm::dbcAreaEnter() {
    // The order matters: the old rows are closed, the depot is bound, then the query runs with it.
    // For a customer whose KD_DEPO is "01", the list holds just the areas with kd_depo "01";
    // binding as text keeps the leading zero. A failure makes the editor's onEnter return false.
    if (!ui::Dialogs::attempt(this, [&] {
            qAreaDepo->close();
            qAreaDepo->setParam("pkd_depo", qB1->text("KD_DEPO"), db::ParamType::Text);
            qAreaDepo->open();
        }))
        return false;
    return true;
}

} // namespace kalvora::master
