/*
 * Shows the depots, locations and divisions as three pages of one browse form, each declared by
 * its query, columns, table and key. The order of the lists in the constructor fixes the page
 * numbers used throughout. The divisions are opened at once and read again whenever their page is
 * shown.
 */
#include "master/DaftarDepoFrm.h"
#include "master/MasterListPrint.h"

#include "app/FormRegistry.h"
#include "platform/ui/Dialogs.h"

#include <QTabWidget>

namespace kalvora::master {

using app::BrowseList;
using app::ListPrint;

namespace {

// For the key columns of locations and divisions, which may not stay empty.
db::Field required(const char *name, int size) {
    db::Field f = db::Field::data(name, size);
    f.required = true;
    return f;
}

// Declares no fields of its own, unlike the two lists below, so no column is marked as required
// here.
BrowseList daftarDepo() {
    return {
        .caption = "Daftar &Depo",
        .sql = "select * from daftar_depo\n",
        .fields = {},
        .selected = {"KD_DEPO\t5\tKODE\tF", "NAMA_DEPO\t13\tNAMA_DEPO\tF", "ALAMAT\t24\tALAMAT\tF",
                     "KOTA\t11\tKOTA\tF", "PROPINSI\t8\tPROPINSI\tF", "KODEPOS\t8\tKODEPOS\tF",
                     "TELEPON\t8\tTELEPON\tF", "FAX\t12\tFAX\tF", "EMAIL\t5\tEMAIL\tF",
                     "CP\t9\tSederhana\tF\tNO_SERI_PJK", "HP\t9\tGabungan\tF\tNO_SERI_PJK",
                     "TGL_INSERT\t18\tInput\tT\tEDITING", "OPR_INSERT\t6\tOperator\tT\tEDITING",
                     "TGL_UPDATE\t18\tUpdate\tT\tEDITING", "OPR_UPDATE\t6\tOperator\tT\tEDITING"},
        .table = "daftar_depo",
        .keyFields = {"KD_DEPO"},
        .clientOrder = "KD_DEPO",
    };
}

BrowseList daftarLokasi() {
    return {
        .caption = "Daftar &Lokasi",
        .sql = "select * from daftar_lokasi\n",
        .fields = {required("KD_LOKASI", 12), db::Field::data("NAMA_LOKASI", 50), db::Field::data("KD_EXT", 12)},
        .selected = {"KD_LOKASI\t9\tKD_LOKASI\tF", "KD_EXT\t7\tKD_EXT\tF", "NAMA_LOKASI\t50\tNAMA_LOKASI\tF"},
        .table = "daftar_lokasi",
        .keyFields = {"KD_LOKASI"},
        .clientOrder = "KD_LOKASI",
    };
}

// Sets no client order, unlike the other two lists, and its query has no order either.
BrowseList daftarDivisi() {
    return {
        .caption = "Divisi",
        .sql = "select * from daftar_divisi\n",
        .fields = {required("KD_DIV", 3), db::Field::data("DIVISI", 50)},
        .selected = {"KD_DIV\t3\tKD_DIV\tF", "DIVISI\t50\tDIVISI\tF"},
        .table = "daftar_divisi",
        .keyFields = {"KD_DIV"},
    };
}

ListPrint listPrint() {
    return addressListPrint("KD_DEPO", "NAMA DEPO", "NAMA_DEPO", "TELEPON", true);
}

// Constructing this object at program start registers the form under its class name.
const app::FormRegistration registration = app::registerForm<TDaftarDepoFrm>("TDaftarDepoFrm");

} // namespace

TDaftarDepoFrm::TDaftarDepoFrm(QWidget *owner)
    : TBrowseFrm("DaftarDepoFrm", {daftarDepo(), daftarLokasi(), daftarDivisi()}, owner) {
    // Pages count from 0, so these are the locations and the divisions.
    qB2 = page(1).qB;
    qB3 = page(2).qB;
    setListPrint(listPrint());
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // The counter of a list already open still shows the page shown before.
        if (index == 1) dbGrid1UpdateFooter(page(1).dbGrid);
        if (index == 2) TabSheet3Show();
    });
    ui::Dialogs::attempt(this, [&] { qB3->open(); });
}

// The divisions as the database holds them now, at every showing.
void TDaftarDepoFrm::TabSheet3Show() {
    ui::Dialogs::attempt(this, [&] {
        // Closing first makes the open run the query again. If that fails, the next showing of the
        // page tries once more.
        qB3->close();
        qB3->open();
    });
}

} // namespace kalvora::master
