/*
 * Sets up the browse form for vehicles: one grid page that reads and edits daftar_kendaraan, and a
 * printed list of the same records. Two functions describe the page and the print as plain data;
 * the constructor hands the first to the base class and the second to setListPrint. The depot name
 * is a lookup field, found by KD_DEPO in the depot query of app::DMFrm, and the grid's depot combo
 * offers its choices from that same query.
 */
#include "master/DaftarKendaraanFrm.h"
#include "master/MasterListPrint.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

namespace kalvora::master {

using app::BrowseList;
using app::ListPrint;

namespace {

// The size stays 0 and the type is set once the field is built. A format such as "#,#;(#,#);-" has
// separate parts for positive, negative and zero values.
db::Field typed(const char *name, db::FieldType type, const char *format = "") {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = type;
    return f;
}

BrowseList daftarKendaraan() {
    using T = db::FieldType;
    return {
        .caption = "Daftar &Kendaraan",
        .sql = "select * from daftar_kendaraan\n",
        .fields = {db::Field::data("NO_POLISI", 12), db::Field::data("JENIS", 12), typed("THN_PEROLEHAN", T::Number),
                   typed("HRG_PEROLEHAN", T::Number, "#,#;(#,#);-"), typed("TGL_STNK", T::DateTime, "dd mmm yyyy"),
                   typed("TGL_KIR", T::DateTime, "dd mmm yyyy"), typed("TGL_PENYUSUTAN", T::DateTime, "dd mmm yyyy"),
                   db::Field::data("ATAS_NAMA", 50), db::Field::data("PENAGGUNG_JAWAB", 50),
                   db::Field::data("KD_DEPO", 2), db::Field::data("FOTO", 100),
                   typed("STD_KG", T::Number, "0.0,0;(0.0,0);-"), typed("STD_M3", T::Number, "0.0,0;(0.0,0);-"),
                   db::Field::lookup("NAMA_DEPO", "KD_DEPO", &app::DMFrm->qDepo, "KD_DEPO", "NAMA_DEPO", 50)},
        .selected = {"NO_POLISI\t14\tNO_POLISI\tF", "JENIS\t8\tJENIS\tF", "THN_PEROLEHAN\t11\tTAHUN~PEROLEHAN\tF",
                     "TGL_STNK\t12\tSTNK\tF\tT A N G G A L", "TGL_KIR\t14\tUji Kir\tF\tT A N G G A L",
                     "TGL_PENYUSUTAN\t14\tPenyusutan\tF\tT A N G G A L", "ATAS_NAMA\t20\tATAS_NAMA\tF",
                     "PENAGGUNG_JAWAB\t18\tPENAGGUNG_JAWAB\tF", "HRG_PEROLEHAN\t11\tHARGA~PEROLEHAN\tF",
                     "KD_DEPO\t4\tKode\tF\tD E P O", "NAMA_DEPO\t12\tNama Depo\tT\tD E P O",
                     "STD_KG\t7\tTonase~KG\tF\tSTANDAR", "STD_M3\t7\tVolume~M3\tF\tSTANDAR"},
        .controlType = {"KD_DEPO;CustomEdit;dbcDepo;F"},
        .table = "daftar_kendaraan",
        .keyFields = {"NO_POLISI"},
        .clientOrder = "NO_POLISI",
    };
}

ListPrint listPrint() {
    const QString tanggal = "T A N G G A L";
    return {.columns = {{"NO. POLISI", "NO_POLISI", 70},
                        wrapping("JENIS", "JENIS", 60),
                        {"TAHUN PEROLEHAN", "THN_PEROLEHAN", 80, Qt::AlignHCenter},
                        {"STNK", "TGL_STNK", 70, Qt::AlignLeft, {}, tanggal},
                        {"UJI KIR", "TGL_KIR", 70, Qt::AlignLeft, {}, tanggal},
                        {"PENYUSUTAN", "TGL_PENYUSUTAN", 90, Qt::AlignLeft, {}, tanggal},
                        wrapping("ATAS NAMA", "ATAS_NAMA", 130),
                        wrapping("PENEMPATAN", "NAMA_DEPO", 100)},
            .verificationSentence = true};
}

// Runs during static initialisation, so the form is registered under this name before main starts,
// if this object file is linked in.
const app::FormRegistration registration = app::registerForm<TDaftarKendaraanFrm>("TDaftarKendaraanFrm");

} // namespace

TDaftarKendaraanFrm::TDaftarKendaraanFrm(QWidget *owner) : TBrowseFrm("DaftarKendaraanFrm", {daftarKendaraan()}, owner) {
    setListPrint(listPrint());
    // The name has to match the one in the controlType entry "KD_DEPO;CustomEdit;dbcDepo;F", which
    // ties the KD_DEPO column to this editor.
    dbGrid1->setCustomEditor("dbcDepo", [this](QWidget *parent) -> QWidget * {
        auto *combo = new ui::DBLookupCombo(parent);
        db::Query &depots = app::DMFrm->qDepo;
        // The result is not used: when the depots cannot be opened, the combo is still made and
        // returned.
        ui::Dialogs::attempt(this, [&] {
            if (!depots.isOpen()) depots.open();
        });
        combo->setLookupSource(&depots, "KD_DEPO", "KD_DEPO", {"KD_DEPO", "NAMA_DEPO"});
        return combo;
    });
}

} // namespace kalvora::master
