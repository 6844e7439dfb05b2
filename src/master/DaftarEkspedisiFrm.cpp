/*
 * Shows forwarders and ports as two editable lists and keeps the application's shared port list in
 * step with the second. The base form receives both list declarations; the constructor then takes
 * the port page's dataset and hooks its post and delete. Either event rereads the data module's
 * port query if it is open, so what reads that query sees the change.
 */
#include "master/DaftarEkspedisiFrm.h"
#include "master/MasterListPrint.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/ui/Dialogs.h"

namespace kalvora::master {

using app::BrowseList;
using app::ListPrint;

namespace {

// data() is given just the name and size here, so the flag is set on the copy before it is
// returned.
db::Field required(const char *name, int size) {
    db::Field f = db::Field::data(name, size);
    f.required = true;
    return f;
}

BrowseList daftarEkspedisi() {
    // The format has a part each for positive, negative and zero: 1500 shows as 1,500, -1500 as
    // (1,500) and 0 as a dash.
    db::Field kredit = db::Field::data("KREDIT_LIMIT", 0, {}, "#,#;(#,#);-");
    kredit.type = db::FieldType::Number;
    return {
        .caption = "Daftar &Ekspedisi",
        .sql = "select * from daftar_ekspedisi\n",
        .fields = {db::Field::data("ID_EKSPEDISI", 6), db::Field::data("NAMA_EKSPEDISI", 50),
                   db::Field::data("ALAMAT", 255), db::Field::data("KOTA", 50), db::Field::data("PROPINSI", 50),
                   db::Field::data("KODEPOS", 6), db::Field::data("TELEPON", 50), db::Field::data("FAX", 50),
                   db::Field::data("EMAIL", 50), db::Field::data("CP", 50), db::Field::data("HP", 50), kredit,
                   db::Field::data("TOP"), db::Field::data("MAX_FAKTUR"), db::Field::data("PKP", 5),
                   db::Field::data("NPWP", 50), db::Field::data("NAMA_WP", 50), db::Field::data("ALAMAT_WP", 255),
                   db::Field::data("TGL_INSERT"), db::Field::data("OPR_INSERT", 50), db::Field::data("TGL_UPDATE"),
                   db::Field::data("OPR_UPDATE", 50)},
        .selected = {"ID_EKSPEDISI\t6\tNO. ID\tF", "NAMA_EKSPEDISI\t35\tNAMA_EKSPEDISI\tF", "ALAMAT\t24\tALAMAT\tF",
                     "KOTA\t14\tKOTA\tF", "PROPINSI\t8\tPROPINSI\tF", "KODEPOS\t8\tKODEPOS\tF",
                     "TELEPON\t8\tTELEPON\tF", "FAX\t3\tFAX\tF", "EMAIL\t5\tEMAIL\tF", "CP\t14\tCP\tF",
                     "HP\t13\tHP\tF", "KREDIT_LIMIT\t12\tKREDIT_LIMIT\tF", "TOP\t3\tTOP\tF",
                     "MAX_FAKTUR\t7\tMAX~FAKTUR\tF", "PKP\t3\tPKP\tF\tDATA PAJAK", "NPWP\t5\tNPWP\tF\tDATA PAJAK",
                     "NAMA_WP\t19\tNama WP\tF\tDATA PAJAK", "ALAMAT_WP\t31\tAlamat\tF\tDATA PAJAK",
                     "TGL_INSERT\t18\tInput\tT\tEDITING", "OPR_INSERT\t6\tOperator\tT\tEDITING",
                     "TGL_UPDATE\t18\tUpdate\tT\tEDITING", "OPR_UPDATE\t6\tOperator\tT\tEDITING"},
        .controlType = {"PKP;CheckBox;1;0"},
        .table = "daftar_ekspedisi",
        .keyFields = {"ID_EKSPEDISI"},
    };
}

BrowseList daftarPelabuhan() {
    return {
        .caption = "Daftar Pelabuhan",
        .sql = "select * from daftar_pelabuhan\n",
        .fields = {required("KD_PEL", 10), required("NAMA_PELABUHAN", 50)},
        .selected = {"KD_PEL\t9\tKD_PEL\tF", "NAMA_PELABUHAN\t50\tNAMA_PELABUHAN\tF"},
        .table = "daftar_pelabuhan",
        .keyFields = {"KD_PEL"},
    };
}

ListPrint listPrint() {
    return addressListPrint("ID_EKSPEDISI", "NAMA EKSPEDISI", "NAMA_EKSPEDISI", "TELEPON", true);
}

// Nothing reads this constant; it exists for its initialiser, which registers the form under the
// quoted name when the file's static objects are set up.
const app::FormRegistration registration = app::registerForm<TDaftarEkspedisiFrm>("TDaftarEkspedisiFrm");

} // namespace

TDaftarEkspedisiFrm::TDaftarEkspedisiFrm(QWidget *owner)
    : TBrowseFrm("DaftarEkspedisiFrm", {daftarEkspedisi(), daftarPelabuhan()}, owner) {
    // Pages count from zero, so page 1 is the second list handed to the base, the ports.
    qB2 = page(1).qB;
    setListPrint(listPrint());
    // Post and delete share one handler, because a removed port must leave the shared list just as
    // a new or changed one must enter it.
    qB2->afterPost.add([this](db::Dataset &ds) { qB2AfterPost(ds); });
    qB2->afterDelete.add([this](db::Dataset &ds) { qB2AfterPost(ds); });
}

// The port list of the data module is what the other forms pick from: it shows a change at once.
void TDaftarEkspedisiFrm::qB2AfterPost(db::Dataset &) {
    db::Query &ports = app::DMFrm->qPelabuhan;
    // A closed query holds no old rows to replace, and refreshing it here would read ports nobody
    // has asked for yet.
    if (!ports.isOpen()) return;
    // The port is already posted or deleted at this point, so a refresh that fails does not undo
    // the change.
    ui::Dialogs::attempt(this, [&] { ports.refresh(); });
}

} // namespace kalvora::master
