/*
 * Sets up the activity log as a browse form with one list, the rows of vlog_aktifitas, and
 * registers its class by name so that it can be opened through the form registry.
 */
#include "app/LogAktifitasFrm.h"

#include "app/FormRegistry.h"

namespace kalvora::app {

namespace {

// The type is set after construction; `format` is the display pattern, such as "dd mmm yyyy hh:mm"
// for JAM.
db::Field dateTime(const char *name, const char *format) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::DateTime;
    return f;
}

db::Field number(const char *name) {
    db::Field f = db::Field::data(name);
    f.type = db::FieldType::Number;
    return f;
}

BrowseList daftarAktifitas() {
    return {
        .caption = "Daftar Aktifitas",
        .sql = "select * from vlog_aktifitas\n",
        .fields = {dateTime("JAM", "dd mmm yyyy hh:mm"), db::Field::data("USER_NAME", 50), number("NO_BUKTI"),
                   db::Field::data("AKTIFITAS", 50), db::Field::data("CATATAN")},
        .selected = {"JAM\t16\tJAM\t", "USER_NAME\t11\tUSER_NAME\t", "NO_BUKTI\t10\tNO_BUKTI\t",
                     "AKTIFITAS\t19\tAKTIFITAS\t", "CATATAN\t79\tCATATAN\t"},
    };
}

// The constant exists for its initialiser: registering happens at program start, with no explicit
// call.
const FormRegistration registration = registerForm<TLogAktifitasFrm>("TLogAktifitasFrm");

} // namespace

TLogAktifitasFrm::TLogAktifitasFrm(QWidget *owner) : TBrowseFrm("LogAktifitasFrm", {daftarAktifitas()}, owner) {
    setWindowTitle("Log Aktifitas");
}

} // namespace kalvora::app
