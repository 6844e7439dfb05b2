/*
 * Sets up the browse form for the chart of accounts: one grid page on daftar_perkiraan, which
 * starts with a lock button and is ordered by KD_PERK, and its printed list. Both are described as
 * data and handed over by the constructor; only the detail mark of the print is worked out in
 * code, row by row.
 */
#include "master/DaftarPerkiraanFrm.h"

#include "app/FormRegistry.h"
#include "platform/report/ReportElements.h"

namespace kalvora::master {

using app::BrowseList;
using app::ListPrint;

namespace {

db::Field number(const char *name) {
    db::Field f = db::Field::data(name);
    f.type = db::FieldType::Number;
    return f;
}

BrowseList daftarPerkiraan() {
    return {
        .caption = "Daftar &Perkiraan",
        .sql = "select * from daftar_perkiraan\n",
        .fields = {db::Field::data("KD_PERK", 20), db::Field::data("NAMA_PERKIRAAN", 100),
                   db::Field::data("NAMA_PERKIRAAN2", 255), number("LVL"), db::Field::data("ISDETAIL", 1),
                   db::Field::data("ISKAS_BESAR", 1), db::Field::data("IDX", 20), db::Field::data("IDX2", 20)},
        .selected = {"KD_PERK\t12\tKD_PERK\tF", "NAMA_PERKIRAAN2\t59\tNAMA_PERKIRAAN\tF", "LVL\t4\tLVL\tF",
                     "ISDETAIL\t8\tISDETAIL\tF", "ISKAS_BESAR\t10\tTAMPIL DI~KAS BESAR\tF", "IDX\t4\tIDX\tF",
                     "IDX2\t5\tIDX2\tF"},
        .controlType = {"ISDETAIL;CheckBox;1;0", "ISKAS_BESAR;CheckBox;1;0"},
        .table = "daftar_perkiraan",
        .keyFields = {"KD_PERK"},
        .lockButton = true,
        .clientOrder = "KD_PERK",
    };
}

// The DETAIL column names no field, only the label qrlDetail, whose text DetailBand1BeforePrint
// supplies.
ListPrint listPrint() {
    return {.columns = {{"KODE", "KD_PERK", 100},
                        {"NAMA PERKIRAAN", "NAMA_PERKIRAAN2", 420},
                        {"LEVEL", "LVL", 50, Qt::AlignHCenter},
                        {"DETAIL", {}, 50, Qt::AlignHCenter, "qrlDetail"}}};
}

const app::FormRegistration registration = app::registerForm<TDaftarPerkiraanFrm>("TDaftarPerkiraanFrm");

} // namespace

TDaftarPerkiraanFrm::TDaftarPerkiraanFrm(QWidget *owner) : TBrowseFrm("DaftarPerkiraanFrm", {daftarPerkiraan()}, owner) {
    setListPrint(listPrint());
}

void TDaftarPerkiraanFrm::DetailBand1BeforePrint() {
    // Both cases set the caption: a row with ISDETAIL "1" prints "D", and any other row clears the
    // label, which would otherwise still carry the "D" of an earlier row.
    printLabel("qrlDetail")->caption = printValue("ISDETAIL").toString() == "1" ? "D" : QString();
}

} // namespace kalvora::master
