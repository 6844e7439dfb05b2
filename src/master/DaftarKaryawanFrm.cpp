/*
 * Edits employees, sections and positions on three pages and prints the employees as a list or as
 * one data card each. The section and position datasets also serve as lookup and picker sources
 * for the employee grid, so they are opened in the constructor and tied to qB1 by lookup fields.
 * Grid editors are made on demand by small factories that open their list if it is still closed.
 * The card is laid out once at construction and previewed from its own tool button, which follows
 * the same print permission as the form.
 */
#include "master/DaftarKaryawanFrm.h"
#include "master/MasterListPrint.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QToolBar>
#include <QToolButton>

namespace kalvora::master {

using app::BrowseList;
using app::ListPrint;

namespace {

db::Field text(const char *name, int size, bool required = false) {
    db::Field f = db::Field::data(name, size);
    f.required = required;
    return f;
}

// The code of a section or a position: required, labelled "KODE".
db::Field code(const char *name) {
    db::Field f = db::Field::data(name, 8, "KODE");
    f.required = true;
    return f;
}

// Sets type and format together, for columns such as the birth date and the number of children
// whose display depends on both.
db::Field typed(const char *name, db::FieldType type, const char *format) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = type;
    return f;
}

// DEPO can be declared here because its lookup query belongs to the data module. BAGIAN and
// JABATAN appear among the columns but not the fields: their lookups need the datasets of the
// other pages, so the constructor adds them.
BrowseList daftarKaryawan() {
    using T = db::FieldType;
    // The names after CustomEdit must match those passed to setCustomEditor in the constructor.
    // The select has no order of its own; clientOrder asks for sorting by NIK instead.
    return {
        .caption = "Daftar &Karyawan",
        .sql = "select * from daftar_karyawan\n",
        .fields = {text("NIK", 12, true), text("KD_EXT", 20), text("NAMA_KARYAWAN", 50), text("EKTP", 20),
                   text("ALAMAT", 255), text("KELURAHAN", 50), text("KECAMATAN", 50), text("KOTA", 50),
                   text("PROPINSI", 50), text("DOMISILI_ALAMAT", 255), text("DOMISILI_KELURAHAN", 50),
                   text("DOMISILI_KECAMATAN", 50), text("DOMISILI_KOTA", 50), text("TMP_LAHIR", 50),
                   typed("TGL_LAHIR", T::DateTime, "dd mmm yyyy"), text("HP", 50), text("TELEPON", 50),
                   text("JNS_KEL", 1), text("GOL_DARAH", 5), text("STS_KAWIN", 2), typed("JML_ANAK", T::Number, "#,#;-"),
                   text("PENDIDIKAN", 50), text("KD_PJK", 6), text("NPWP", 50), text("JNS_KAR", 12),
                   text("STS_KAR", 12), text("KD_BAG", 50), text("KD_JAB", 50), text("KD_DEPO", 2, true),
                   text("BPJS_TK", 1), text("BPJS_KES", 1), text("PENJAMIN_NAMA", 50), text("PENJAMIN_HUBUNGAN", 50),
                   text("PENJAMIN_ALAMAT", 255), text("PENJAMIN_TELEPON", 50), db::Field::data("TGL_INSERT"),
                   text("OPR_INSERT", 50), db::Field::data("TGL_UPDATE"), text("OPR_UPDATE", 50),
                   db::Field::lookup("DEPO", "KD_DEPO", &app::DMFrm->qDepo, "KD_DEPO", "NAMA_DEPO", 50)},
        .selected = {"NIK\t7\tNIK\tF", "KD_EXT\t7\tKD_EXT\tF", "NAMA_KARYAWAN\t24\tNAMA_KARYAWAN\tF",
                     "ALAMAT\t37\tALAMAT\tF", "KELURAHAN\t17\tKELURAHAN\tF", "KECAMATAN\t23\tKECAMATAN\tF",
                     "KOTA\t13\tKOTA\tF", "PROPINSI\t12\tPROPINSI\tF", "EKTP\t18\tEKTP\tF",
                     "TMP_LAHIR\t14\tTMP_LAHIR\tF", "TGL_LAHIR\t10\tTGL_LAHIR\tF",
                     "DOMISILI_ALAMAT\t37\tAlamat\tF\tDOMISILI SAAT INI",
                     "DOMISILI_KELURAHAN\t19\tKelurahan\tF\tDOMISILI SAAT INI",
                     "DOMISILI_KECAMATAN\t25\tKecamatan\tF\tDOMISILI SAAT INI",
                     "DOMISILI_KOTA\t13\tKota\tF\tDOMISILI SAAT INI", "HP\t14\tHP\tF", "TELEPON\t14\tTELEPON\tF",
                     "JNS_KEL\t3\tJNS~KEL\tF", "GOL_DARAH\t6\tGOL~DARAH\tF", "STS_KAWIN\t6\tSTS~KAWIN\tF",
                     "JML_ANAK\t4\tJML~ANAK\tF", "PENDIDIKAN\t11\tPENDIDIKAN\tF", "KD_PJK\t5\tKODE~PJK\tF",
                     "NPWP\t18\tNPWP\tF", "JNS_KAR\t10\tGaji\tF\tJENIS PEGAWAI", "STS_KAR\t9\tStatus\tF\tJENIS PEGAWAI",
                     "KD_BAG\t7\tKode\tF\tB A G I A N", "BAGIAN\t11\tNama Bagian\tT\tB A G I A N",
                     "KD_JAB\t6\tKode\tF\tJ A B A T A N", "JABATAN\t22\tNama Jabatan\tT\tJ A B A T A N",
                     "KD_DEPO\t4\tKode\tF\tPENEMPATAN", "DEPO\t12\tDEPO\tT\tPENEMPATAN", "BPJS_TK\t2\tTK\tF\tBPJS",
                     "BPJS_KES\t3\tKes\tF\tBPJS", "PENJAMIN_NAMA\t18\tNama\tF\tPENJAMIN",
                     "PENJAMIN_HUBUNGAN\t23\tHubungan\tF\tPENJAMIN", "PENJAMIN_ALAMAT\t29\tAlamat\tF\tPENJAMIN",
                     "PENJAMIN_TELEPON\t13\tTelepon\tF\tPENJAMIN", "TGL_INSERT\t18\tInput\tT\tEDITING",
                     "OPR_INSERT\t6\tOperator\tT\tEDITING", "TGL_UPDATE\t18\tUpdate\tT\tEDITING",
                     "OPR_UPDATE\t6\tOperator\tT\tEDITING"},
        .controlType = {"BPJS_TK;CheckBox;1;0", "BPJS_KES;CheckBox;1;0", "KD_BAG;CustomEdit;dbcBagian;F",
                        "KD_JAB;CustomEdit;dbcJabatan;F", "PENDIDIKAN;CustomEdit;dbcPendidikan;F",
                        "KD_DEPO;CustomEdit;dbcDepo;F"},
        .table = "daftar_karyawan",
        .keyFields = {"NIK"},
        .clientOrder = "NIK",
    };
}

// KD_BAG is both the key here and the value stored with an employee, so changing a code leaves the
// employees that carry the old one without a section name.
BrowseList daftarBagian() {
    return {
        .caption = "&Bagian",
        .sql = "select * from daftar_karyawan_bagian\norder by kd_bag\n",
        .fields = {code("KD_BAG"), text("NAMA_BAGIAN", 100)},
        .selected = {"KD_BAG\t8\tKODE\tF", "NAMA_BAGIAN\t50\tNAMA_BAGIAN\tF"},
        .table = "daftar_karyawan_bagian",
        .keyFields = {"KD_BAG"},
    };
}

BrowseList daftarJabatan() {
    return {
        .caption = "&Jabatan",
        .sql = "select * from daftar_karyawan_jabatan\norder by kd_jab\n",
        .fields = {code("KD_JAB"), text("NAMA_JABATAN", 100)},
        .selected = {"KD_JAB\t8\tKODE\tF", "NAMA_JABATAN\t100\tNAMA_JABATAN\tF"},
        .table = "daftar_karyawan_jabatan",
        .keyFields = {"KD_JAB"},
    };
}

// BAGIAN, JABATAN and DEPO are lookup fields, so the print shows names where the employee table
// holds codes. The ten columns need the wide A3 sheet.
ListPrint listPrint() {
    return {.columns = {wrapping("PENEMPATAN", "DEPO", 90),
                        wrapping("BAGIAN", "BAGIAN", 95),
                        wrapping("JABATAN", "JABATAN", 100),
                        {"NIK", "NIK", 60},
                        wrapping("NAMA KARYAWAN", "NAMA_KARYAWAN", 120),
                        wrapping("A L A M A T", "ALAMAT", 165),
                        wrapping("K O T A", "KOTA", 85),
                        {"CONTAC", "HP", 110},
                        wrapping("JENIS", "JNS_KAR", 70),
                        wrapping("STATUS", "STS_KAR", 75)},
            .paper = report::Paper::A3};
}

const app::FormRegistration registration = app::registerForm<TDaftarKaryawanFrm>("TDaftarKaryawanFrm");

} // namespace

// The order matters: the base builds the pages, then the lookups are added to qB1, the editors are
// set up, and last the button and the card are made from what is there.
TDaftarKaryawanFrm::TDaftarKaryawanFrm(QWidget *owner)
    : TBrowseFrm("DaftarKaryawanFrm", {daftarKaryawan(), daftarBagian(), daftarJabatan()}, owner) {
    qBagian = page(1).qB;
    qBagian->setObjectName("qBagian");
    qJabatan = page(2).qB;
    qJabatan->setObjectName("qJabatan");
    // The section and position pages edit the very lists the employee grid looks names up in.
    qB1->addField(db::Field::lookup("BAGIAN", "KD_BAG", qBagian, "KD_BAG", "NAMA_BAGIAN", 100));
    // Looks up the name through the code held in the employee row, so it follows the position
    // page's own data rather than a second copy.
    qB1->addField(db::Field::lookup("JABATAN", "KD_JAB", qJabatan, "KD_JAB", "NAMA_JABATAN", 100));
    // Education levels have no page of their own, so this form creates the query with itself as
    // owner.
    auto *pendidikan = new db::Query(&app::DMFrm->OS, this);
    pendidikan->setObjectName("qPendidikan");
    pendidikan->setSql("select * from daftar_karyawan_pendidikan");
    // The field may hold 100 characters, but a width of 30 keeps the drop-down narrow.
    db::Field level = text("PENDIDIKAN", 100, true);
    level.displayWidth = 30;
    pendidikan->addField(level);
    // Returns a factory rather than an editor, since the grid makes the editor later with its own
    // parent.
    auto combo = [this](db::Query *list, const QString &key, const QStringList &columns) {
        // List, key and columns are captured by value because the factory is called after this
        // constructor has ended, when references to its arguments would be dead.
        return [this, list, key, columns](QWidget *parent) -> QWidget * {
            auto *c = new ui::DBLookupCombo(parent);
            // Opens the list at first use. This is where the education list gets opened, as the
            // constructor leaves it closed; a list that is already open keeps its rows.
            ui::Dialogs::attempt(this, [&] {
                if (!list->isOpen()) list->open();
            });
            c->setLookupSource(list, key, key, columns);
            return c;
        };
    };
    dbGrid1->setCustomEditor("dbcBagian", combo(qBagian, "KD_BAG", {"KD_BAG", "NAMA_BAGIAN"}));
    dbGrid1->setCustomEditor("dbcJabatan", combo(qJabatan, "KD_JAB", {"KD_JAB", "NAMA_JABATAN"}));
    dbGrid1->setCustomEditor("dbcPendidikan", combo(pendidikan, "PENDIDIKAN", {"PENDIDIKAN"}));
    dbGrid1->setCustomEditor("dbcDepo", combo(&app::DMFrm->qDepo, "KD_DEPO", {"KD_DEPO", "NAMA_DEPO"}));
    // These lists have no codes behind their captions, so the word picked is the word stored.
    dbGrid1->setPickList("JNS_KAR", {"HARIAN", "MINGGUAN", "BULANAN"});
    dbGrid1->setPickList("STS_KAR", {"KONTRAK", "MAGANG", "PERCOBAAN", "TETAP", "NON AKTIF"});

    // Opened ahead of use so that the employee rows can show section and position names.
    ui::Dialogs::attempt(this, [&] {
        qBagian->open();
        qJabatan->open();
    });
    setListPrint(listPrint());

    tbPrint2 = new QToolButton(MyToolBar);
    tbPrint2->setObjectName("tbPrint2");
    tbPrint2->setText("Print 2");
    tbPrint2->setToolTip("Print 2");
    tbPrint2->setFixedWidth(41);
    MyToolBar->addWidget(tbPrint2);
    // The button exists before the first show or paint, as both event handlers use it without a
    // check.
    connect(tbPrint2, &QToolButton::clicked, this, &TDaftarKaryawanFrm::tbPrint2Click);
    // Comes after the lookups are added, since the card names their fields.
    buildKartu();
}

// The report holds plain pointers to the data sources. The destructor body runs before the members
// are destroyed, so the report goes first and does not outlive what it points to.
TDaftarKaryawanFrm::~TDaftarKaryawanFrm() { delete qrKartu; }

void TDaftarKaryawanFrm::paintEvent(QPaintEvent *e) {
    TBrowseFrm::paintEvent(e);
    // Set after the base call, so the button takes the value CanPrint has once the base is done.
    // Setting the same state again changes nothing, so this does not keep the form repainting.
    tbPrint2->setEnabled(CanPrint);
}

// Gives the button its right state as the form appears, before any paint.
void TDaftarKaryawanFrm::showEvent(QShowEvent *e) {
    TBrowseFrm::showEvent(e);
    tbPrint2->setEnabled(CanPrint);
}

// The personal data card of every employee of the list, under the list's registry row.
void TDaftarKaryawanFrm::tbPrint2Click() { previewUnderRegistry(*qrKartu, formKey()); }

// Places everything by coordinates: x and y are measured within a band, and the running y inside
// the card moves down as lines are added. Inserting a line therefore shifts all that follows it,
// and the total must stay within the band's height.
void TDaftarKaryawanFrm::buildKartu() {
    using namespace report;
    app::TDMFrm &dm = *app::DMFrm;
    // The employee source wraps the grid's own dataset, so the card prints the employees of the
    // current list. The other three wrap shared queries of the data module for the company, the
    // form registry and the clock.
    m_kartuData = std::make_unique<QueryDataSource>(qB1);
    m_companyData = std::make_unique<QueryDataSource>(&dm.qPerusahaan);
    m_registryData = std::make_unique<QueryDataSource>(&dm.qJnsTransaksi);
    m_clockData = std::make_unique<QueryDataSource>(&dm.qDateTime);
    qrKartu = new Report;
    qrKartu->setObjectName("qrKartu");
    qrKartu->page.paper = Paper::Letter;
    // Only this source drives the report: one card for each employee row. The other sources just
    // supply values to single fields.
    qrKartu->dataSource = m_kartuData.get();
    const QFont plain("Arial", 9);
    QFont bold = plain;
    bold.setBold(true);
    auto label = [&](Band *b, double x, double y, double w, const QString &text, const QFont &f) {
        auto *l = new ReportLabel(b, {x, y, w, 16}, text);
        l->font = f;
    };
    auto field = [&](Band *b, double x, double y, double w, DataSource *ds, const QString &name) {
        auto *t = new ReportDBText(b, {x, y, w, 16}, ds, name);
        t->font = plain;
    };

    Band *header = qrKartu->addBand(BandType::PageHeader, 72);
    field(header, 0, 0, 420, m_companyData.get(), "NAMA_PERUSAHAAN");
    // Puts ALAMAT1, ALAMAT2 and ALAMAT3 at 16, 32 and 48 under the company name. The last ends at
    // 64, inside the band's 72.
    for (int i = 1; i <= 3; ++i) field(header, 0, 16.0 * i, 420, m_companyData.get(), "ALAMAT" + QString::number(i));
    label(header, 500, 0, 50, "Kode", plain);
    field(header, 560, 0, 140, m_registryData.get(), "KD_FORM");
    label(header, 500, 16, 50, "Bagian", plain);
    field(header, 560, 16, 140, m_registryData.get(), "DEPARTEMEN");

    // The last line of the card starts at 684 and is 16 high, so it ends at 700 and leaves 100
    // spare for further lines.
    Band *card = qrKartu->addBand(BandType::Detail, 800);
    double y = 0;
    // Draws a caption, a colon and a value on the current line without moving down, so two calls
    // can share a line. At x 0 the value ends at 350, at x 360 it runs from 520 to 710.
    auto row = [&](double x, const QString &caption, const QString &name) {
        label(card, x, y, 150, caption, plain);
        label(card, x + 150, y, 10, ":", plain);
        // A row given no field name still prints its caption and colon, with the value left out.
        if (!name.isEmpty()) field(card, x + 160, y, 190, m_kartuData.get(), name);
    };
    // The plain step is 18, two more than the height of a line; larger steps set sections apart.
    auto next = [&](double step = 18) { y += step; };
    label(card, 0, y, 700, "DATA KARYAWAN", bold);
    next();
    row(0, "N.I.K", "NIK");
    next(26);
    label(card, 0, y, 700, "1. DATA PRIBADI", bold);
    next();
    // Only the first entry spells out its type; the others take it from there, so the first must
    // keep std::pair.
    for (const auto &[caption, name] : {std::pair{"Nama Lengkap", "NAMA_KARYAWAN"}, {"Jns Kelamin", "JNS_KEL"}}) {
        row(0, caption, name);
        next();
    }
    row(0, "Tempat & Tanggal Lahir", "TMP_LAHIR");
    // The birth date shares the line of the birthplace and starts at 360, just past the end of
    // that value at 350.
    field(card, 360, y, 120, m_kartuData.get(), "TGL_LAHIR");
    next();
    for (const auto &[caption, name] : {std::pair{"No. Identitas", "EKTP"}, {"Status Perkawinan", "STS_KAWIN"},
                                        {"Jumlah Anak :", "JML_ANAK"}, {"Pendidikan", "PENDIDIKAN"}}) {
        row(0, caption, name);
        next();
    }
    // Added to the 18 already taken after the last row, this makes a gap of 26 before the next
    // heading.
    next(8);
    label(card, 0, y, 350, "ALAMAT SESUAI IDENTITAS", bold);
    label(card, 360, y, 350, "ALAMAT SAAT INI", bold);
    next();
    // Each entry fills both halves of a line: the address on the identity card on the left, the
    // present one on the right. The last pairs the telephone with the mobile number, as there is
    // no separate telephone for the present address.
    for (const auto &[caption, left, right] :
         {std::tuple{"Alamat", "ALAMAT", "DOMISILI_ALAMAT"}, {"Kelurahan", "KELURAHAN", "DOMISILI_KELURAHAN"},
          {"Kecamatan", "KECAMATAN", "DOMISILI_KECAMATAN"}, {"Kota", "KOTA", "DOMISILI_KOTA"},
          {"Telepon", "TELEPON", "HP"}}) {
        row(0, caption, left);
        row(360, caption, right);
        next();
    }
    next(8);
    label(card, 0, y, 700, "2. KELUARGA/ SEJAWAT YANG BISA DIHUBUNGI", bold);
    next();
    // The contact person's details come from the employee row too, from its PENJAMIN columns.
    for (const auto &[caption, name] :
         {std::pair{"Nama Lengkap", "PENJAMIN_NAMA"}, {"Hubungan", "PENJAMIN_HUBUNGAN"}, {"Alamat", "PENJAMIN_ALAMAT"},
          {"Kelurahan", ""}, {"Kecamatan", ""}, {"Kota", ""}, {"Telepon", "PENJAMIN_TELEPON"}}) {
        row(0, caption, name);
        next();
    }
    next(8);
    label(card, 0, y, 700, "3. DATA KEPEGAWAIAN", bold);
    next();
    // Four texts make one line: caption and field for the left half, then for the right. BAGIAN,
    // JABATAN and DEPO print the looked-up names, not the codes.
    for (const auto &[left, lname, right, rname] :
         {std::tuple{"Jenis", "JNS_KAR", "Bagian", "BAGIAN"}, {"Status", "STS_KAR", "Jabatan", "JABATAN"},
          {"Tgl. Masuk", "", "Penempatan", "DEPO"}, {"Keterangan", "", "Lama Bekerja", ""}}) {
        row(0, left, lname);
        row(360, right, rname);
        next();
    }
    next(16);
    label(card, 0, y, 450, "Dengan ini data yang disajikan adalah benar dan sudah diverifikasi", plain);
    // The print time comes from the data module's clock query, not from the employee row, and
    // stands beside the statement that ends at 450.
    field(card, 460, y, 240, m_clockData.get(), "VPRINT");
    next(26);
    label(card, 460, y, 240, "Kota      : .............................", plain);
    next();
    label(card, 460, y, 240, "Tanggal : .............................", plain);
    // Leaves room for a signature between the date line at 614 and the employee's name at 684.
    next(70);
    field(card, 460, y, 240, m_kartuData.get(), "NAMA_KARYAWAN");
}

} // namespace kalvora::master
