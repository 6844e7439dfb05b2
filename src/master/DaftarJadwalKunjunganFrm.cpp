/*
 * Lists visit routes with a check box column for each of four weeks and seven days, and turns
 * those flags into short text when printing. The three name lists at the top drive both the grid
 * columns and the print, so their order ties a flag to its caption. The base form calls
 * DetailBand1BeforePrint for the row being printed.
 */
#include "master/DaftarJadwalKunjunganFrm.h"

#include "app/FormRegistry.h"
#include "platform/report/ReportElements.h"

namespace kalvora::master {

using app::BrowseList;
using app::ListPrint;

namespace {

const QStringList Weeks = {"M1", "M2", "M3", "M4"};
const QStringList Days = {"D1", "D2", "D3", "D4", "D5", "D6", "D7"};
// Runs parallel to Days: D1 is Sen and D7 is Min, so both lists must keep the same order and
// length.
const QStringList DayNames = {"Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"};

// The week and day flags are the database's: shown, never written here.
db::Field flag(const QString &name) {
    db::Field f = db::Field::data(name, 1);
    f.readOnly = true;
    return f;
}

db::Field date(const char *name) {
    db::Field f = db::Field::data(name, 0, {}, "dd mmm yyyy");
    f.type = db::FieldType::DateTime;
    return f;
}

BrowseList daftarKunjungan() {
    BrowseList list{
        .caption = "Daftar &Kunjungan",
        .sql = "select * from daftar_outlet_rute\n",
        .fields = {db::Field::data("RUTE_SLSMAN", 20), date("TGL_AWAL"), date("TGL_AKHIR")},
        .selected = {"RUTE_SLSMAN\t15\tRUTE\tF", "TGL_AWAL\t11\tTGL_AWAL\tF", "TGL_AKHIR\t12\tTGL_AKHIR\tT"},
        .table = "daftar_outlet_rute",
        .keyFields = {"RUTE_SLSMAN"},
    };
    // Every flag needs all three entries under one field name: the field, its grid column and its
    // check box with 1 for set and 0 for clear.
    for (const QString &m : Weeks) {
        list.fields.push_back(flag(m));
        list.selected << m + "\t2\t" + m + "\tF\tW E E K";
        list.controlType << m + ";CheckBox;1;0";
    }
    for (int d = 0; d < 7; ++d) {
        list.fields.push_back(flag(Days[d]));
        list.selected << Days[d] + "\t2\t" + DayNames[d] + "\tF\tD A Y  O F  W E E K";
        list.controlType << Days[d] + ";CheckBox;1;0";
    }
    return list;
}

// A route's own columns: its code, period, weeks and days.
ListPrint listPrint() {
    // The last two columns have no field behind them. Their labels are named so that
    // DetailBand1BeforePrint can find and fill them.
    return {.columns = {{"KODE", "RUTE_SLSMAN", 120},
                        {"TGL AWAL", "TGL_AWAL", 90},
                        {"TGL AKHIR", "TGL_AKHIR", 90},
                        {"MINGGU", {}, 80, Qt::AlignLeft, "qrlMinggu"},
                        {"HARI", {}, 200, Qt::AlignLeft, "qrlHari"}},
            .companyHeader = false};
}

const app::FormRegistration registration = app::registerForm<TDaftarJadwalKunjunganFrm>("TDaftarJadwalKunjunganFrm");

} // namespace

TDaftarJadwalKunjunganFrm::TDaftarJadwalKunjunganFrm(QWidget *owner)
    : TBrowseFrm("DaftarJadwalKunjunganFrm", {daftarKunjungan()}, owner) {
    setListPrint(listPrint());
}

// A route with M1, M3, D2 and D5 set prints "1 3" and "Sel Jum". With no flag set the caption
// becomes empty, which also clears the text of the row before.
void TDaftarJadwalKunjunganFrm::DetailBand1BeforePrint() {
    QStringList weeks, days;
    for (int m = 0; m < 4; ++m)
        if (printValue(Weeks[m]).toString() == "1") weeks << QString::number(m + 1);
    for (int d = 0; d < 7; ++d)
        if (printValue(Days[d]).toString() == "1") days << DayNames[d];
    printLabel("qrlMinggu")->caption = weeks.join(' ');
    printLabel("qrlHari")->caption = days.join(' ');
}

} // namespace kalvora::master
