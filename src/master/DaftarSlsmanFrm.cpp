/*
 * Builds a browse form of three pages from list descriptions: an editable list of sales teams and
 * two read-only schedules. The constructor hands the lists to the base class in page order and
 * then relies on that order, since page(1) and page(2) are the schedules. Turning to tab index 1
 * copies the current team into labels and reopens qB2, whose beforeOpen handler turns that row and
 * the checkbox into parameters. Employee data comes from two queries of the same name: the one in
 * app::DMFrm fills the lookup columns, the form's own feeds the NIK editor.
 */
#include "master/DaftarSlsmanFrm.h"
#include "master/MasterListPrint.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/Lookups.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace kalvora::master {

using app::BrowseList;
using app::ListPrint;

namespace {

// Field names of the weekdays, paired by index with DayNames: D1 is captioned "Sen" and D7 "Min".
// Both lists must keep the same length and order, because the loops below join them by position.
const QStringList Days = {"D1", "D2", "D3", "D4", "D5", "D6", "D7"};
const QStringList DayNames = {"Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"};

db::Field date(const char *name) {
    db::Field f = db::Field::data(name, 0, {}, "dd mmm yyyy");
    f.type = db::FieldType::DateTime;
    return f;
}

db::Field count(const QString &name) {
    db::Field f = db::Field::data(name, 0, {}, "#,#");
    f.type = db::FieldType::Number;
    return f;
}

// Looks up an employee column through the row's NIK. The name serves twice, as the field's own
// name and as the column read from the shared list, so it must exist there under the same name.
// app::DMFrm has to be set before this runs.
db::Field karyawan(const char *name, int size) {
    return db::Field::lookup(name, "NIK", &app::DMFrm->qDaftarKaryawanLook, "NIK", name, size);
}

BrowseList daftarSlsman() {
    // An empty INISIAL makes the post fail with the field's caption before anything is sent to the
    // server.
    db::Field inisial = db::Field::data("INISIAL", 12);
    inisial.required = true;
    return {
        .caption = "Daftar &CLuster/ Sales",
        .sql = "select * from daftar_slsman\n",
        .fields = {db::Field::data("ID_SLSMAN", 8), db::Field::data("SLSMAN", 50), db::Field::data("NIK", 8),
                   db::Field::data("KD_DEPO", 2), db::Field::data("KD_DIV", 3), inisial, db::Field::data("TOP"),
                   db::Field::data("TGL_INSERT"), db::Field::data("OPR_INSERT", 50), db::Field::data("TGL_UPDATE"),
                   db::Field::data("OPR_UPDATE", 50),
                   db::Field::lookup("NAMA_DEPO", "KD_DEPO", &app::DMFrm->qDepo, "KD_DEPO", "NAMA_DEPO", 50),
                   karyawan("NAMA_KARYAWAN", 50), karyawan("JNS_KEL", 1), karyawan("ALAMAT", 255),
                   karyawan("KOTA", 50), karyawan("HP", 50)},
        .selected = {"KD_DEPO\t5\tKode\tF\tD E P O", "NAMA_DEPO\t20\tNama Depo\tT\tD E P O",
                     "ID_SLSMAN\t5\tNo. ID\tF\tCLUSTER", "SLSMAN\t13\tNama Cluster\tF\tCLUSTER", "TOP\t5\tTOP\tF",
                     "NIK\t9\tNIK\tF\tDATA KARYAWAN", "INISIAL\t12\tInisial\tF\tDATA KARYAWAN",
                     "NAMA_KARYAWAN\t13\tNama Karyawan\tT\tDATA KARYAWAN", "ALAMAT\t5\tAlamat\tT\tDATA KARYAWAN",
                     "KOTA\t3\tKota\tT\tDATA KARYAWAN", "HP\t2\tHP\tT\tDATA KARYAWAN",
                     "JNS_KEL\t7\tJns. Kel\tT\tDATA KARYAWAN", "KD_DIV\t7\tDIVISI\tF",
                     "TGL_INSERT\t18\tInput\tT\tEDITING", "OPR_INSERT\t6\tOperator\tT\tEDITING",
                     "TGL_UPDATE\t18\tUpdate\tT\tEDITING", "OPR_UPDATE\t6\tOperator\tT\tEDITING"},
        .controlType = {"NIK;CustomEdit;lcdKaryawan;F"},
        .table = "daftar_slsman",
        .keyFields = {"ID_SLSMAN"},
        .clientOrder = "ID_SLSMAN",
    };
}

// Lists single visits. The two LIKE parameters have no default here; qB2BeforeOpen sets them at
// each open, with "%" standing for no restriction.
BrowseList jadwalKunjungan() {
    BrowseList list{
        .caption = "Info &Jadwal Kunjungan Cluster/ Sales",
        .sql = "select * from (select * from vrute_slsman \n"
               "  where (kd_depo like :pkd_depo) and\n"
               "    (id_slsman like :pid_slsman)) q\n",
        .fields = {db::Field::data("NO_REG_RS"), db::Field::data("KD_DEPO", 2), db::Field::data("RUTE_SLSMAN", 20),
                   db::Field::data("ID_SLSMAN", 12), db::Field::data("SLSMAN", 50), db::Field::data("ID_OUTLET", 6),
                   db::Field::data("NAMA_OUTLET", 50), date("TGL"), db::Field::data("MINGGU"), date("TGL_AWAL"),
                   date("TGL_AKHIR")},
        .selected = {"NO_REG_RS\t7\tNO_REG\tF", "KD_DEPO\t5\tDEPO\tF", "RUTE_SLSMAN\t6\tRUTE\tF",
                     "ID_SLSMAN\t5\tNo. ID\tF\tCLUSTER", "SLSMAN\t13\tNama Cluster\tF\tCLUSTER",
                     "ID_OUTLET\t6\tNo. ID\tF\tO U T L E T", "NAMA_OUTLET\t27\tNama Outlet\tF\tO U T L E T",
                     "TGL\t10\tTGL\tF", "MINGGU\t3\tKe\tF\tM I N G G U", "TGL_AWAL\t10\tAwal\tF\tM I N G G U",
                     "TGL_AKHIR\t10\tAkhir\tF\tM I N G G U"},
        .sums = Days,
    };
    // Grid widths by day index; the array needs one entry for each name in Days.
    const int widths[] = {3, 2, 3, 3, 3, 3, 2};
    for (int d = 0; d < 7; ++d) {
        db::Field f = db::Field::data(Days[d]);
        // The day columns are declared here and not in the literal above, so that field, grid
        // column and checkbox stay together. For d = 1 the loop adds "D2" with width 2 and caption
        // "Sel", and the control "D2;CheckBox;1;0".
        f.type = db::FieldType::Text;
        list.fields.push_back(f);
        list.selected << Days[d] + "\t" + QString::number(widths[d]) + "\t" + DayNames[d] + "\tF\tH A R I";
        list.controlType << Days[d] + ";CheckBox;1;0";
    }
    return list;
}

// Takes no parameters, so this page lists all teams whatever the checkbox of the visit page says.
// The same day fields hold numbers here instead of ticks, hence count() in place of a text field.
BrowseList kunjunganMingguan() {
    BrowseList list{
        .caption = "Info Jumlah Kunjungan Cluster/ Sales Per Minggu",
        .sql = "select * from vrute_slsman_weekly\n",
        .fields = {db::Field::data("KD_DEPO", 2), db::Field::data("ID_SLSMAN", 12), db::Field::data("SLSMAN", 50),
                   db::Field::data("MINGGU"), date("TGL_AWAL"), date("TGL_AKHIR"), count("NOUTLET")},
        .selected = {"KD_DEPO\t5\tDEPO\tF", "ID_SLSMAN\t6\tNo. ID\tF\tCLUSTER", "SLSMAN\t18\tNama Cluster\tT\tCLUSTER",
                     "MINGGU\t5\tKe\tF\tM I N G G U", "TGL_AWAL\t12\tAwal\tF\tM I N G G U",
                     "TGL_AKHIR\t11\tAkhir\tF\tM I N G G U", "NOUTLET\t5\tTOTAL\tF"},
        .sums = Days,
    };
    for (int d = 0; d < 7; ++d) {
        list.fields.push_back(count(Days[d]));
        list.selected << Days[d] + "\t5\t" + DayNames[d] + "\tF\tH A R I";
    }
    return list;
}

// Prints the rows of the first page. NAMA_KARYAWAN, JNS_KEL, KOTA, HP and NAMA_DEPO are lookup
// fields, so the shared employee and depot lists must be open for their columns to be filled.
ListPrint listPrint() {
    return {.columns = {{"KODE", "ID_SLSMAN", 50},
                        wrapping("INISIAL", "SLSMAN", 90),
                        {"NIK", "NIK", 60},
                        wrapping("NAMA KARYAWAN", "NAMA_KARYAWAN", 130),
                        {"KEL", "JNS_KEL", 30, Qt::AlignHCenter},
                        wrapping("KOTA", "KOTA", 80),
                        {"TELEPON", "HP", 110},
                        wrapping("PENEMPATAN", "NAMA_DEPO", 100)},
            .verificationSentence = true};
}

// Runs during static initialization, when app::DMFrm cannot be relied on. The lists that
// dereference it are therefore built by functions, called only when a form is constructed.
const app::FormRegistration registration = app::registerForm<TDaftarSlsmanFrm>("TDaftarSlsmanFrm");

} // namespace

TDaftarSlsmanFrm::TDaftarSlsmanFrm(QWidget *owner)
    : TBrowseFrm("DaftarSlsmanFrm", {daftarSlsman(), jadwalKunjungan(), kunjunganMingguan()}, owner) {
    qB2 = page(1).qB;
    qB3 = page(2).qB;
    // The schedule pages list server views; only the teams are edited.
    qB2->setReadOnly(true);
    // With both schedules read-only, an insert, edit or delete on them throws instead of trying to
    // write to a view.
    qB3->setReadOnly(true);
    // Attached to the query rather than to the tab, so that each open binds the current team,
    // whichever code asked for it.
    qB2->beforeOpen.add([this](db::Query &q) { qB2BeforeOpen(q); });

    // The team of page 1 whose visits page 2 lists, and the switch between it and every team.
    auto *row = new QHBoxLayout(page(1).pTop);
    row->setContentsMargins(4, 2, 4, 2);
    row->addStretch();
    // Creates a label in the row and returns it. The value labels start empty and are kept in
    // members for TabSheet2Show to fill.
    auto caption = [&](const QString &text, const char *name) {
        auto *l = new QLabel(text, page(1).pTop);
        l->setObjectName(name);
        row->addWidget(l);
        return l;
    };
    caption("No. ID", "Label1");
    lIdSlsman = caption({}, "lIdSlsman");
    caption("Nama Slsman", "Label2");
    lSlsman = caption({}, "lSlsman");
    caption("Depo", "Label3");
    lDepo = caption({}, "lDepo");
    CheckBox1 = new QCheckBox("Selected", page(1).pTop);
    CheckBox1->setObjectName("CheckBox1");
    // Starts limited to one team. No handler is connected to the box here: its state is read when
    // qB2 next opens.
    CheckBox1->setChecked(true);
    row->addWidget(CheckBox1);

    // Only prepared here; lcdKaryawanEnter opens it when the NIK editor is first entered, so
    // opening the form does not wait for this list.
    qDaftarKaryawanLook = new db::Query(&app::DMFrm->OS, this);
    qDaftarKaryawanLook->setObjectName("qDaftarKaryawanLook");
    qDaftarKaryawanLook->setSql("select * from vdaftar_karyawan_look");
    lcdKaryawan = new ui::DBLookupEdit(this);
    lcdKaryawan->setObjectName("lcdKaryawan");
    // Stays hidden: it holds the dialog and the column set that the grid's own editors copy below.
    lcdKaryawan->hide();
    lcdKaryawan->setLookupSource(qDaftarKaryawanLook,
                                 {"NIK\t12\tNIK\tF", "NAMA_KARYAWAN\t30\tNAMA_KARYAWAN\tF", "JNS_KEL\t1\tJNS_KEL\tF",
                                  "NAMA_BAGIAN\t20\tNAMA_BAGIAN\tF", "NAMA_JABATAN\t20\tJABATAN\tF"},
                                 "NIK");
    lcdKaryawan->dialog()->addUserButton("&Refresh");
    connect(lcdKaryawan->dialog(), &ui::LookupDialog::userButtonClicked, this,
            [this](const QString &) { lcdKaryawanUserButton1Click(); });
    // The name must equal the one in the NIK control type of daftarSlsman(), which is how the
    // column is tied to this factory. Each editor made here reads the form's single employee
    // query, so they share the rows once loaded.
    dbGrid1->setLookupEditor("lcdKaryawan", [this](QWidget *parent) -> QWidget * {
        auto *edit = new ui::DBLookupEdit(parent);
        edit->setLookupSource(qDaftarKaryawanLook, lcdKaryawan->dialog()->grid()->selected(), "NIK");
        edit->onEnter = [this] {
            lcdKaryawanEnter();
            return true;
        };
        return edit;
    });

    // The employee columns of the first page read from this shared list; it is left alone if it is
    // open already.
    ui::Dialogs::attempt(this, [&] {
        if (!app::DMFrm->qDaftarKaryawanLook.isOpen()) app::DMFrm->qDaftarKaryawanLook.open();
    });
    setListPrint(listPrint());

    // Connected last, after the labels and the checkbox exist, because TabSheet2Show and the
    // handler of qB2 use them.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) TabSheet2Show();
        if (index == 2) dbGrid1UpdateFooter(page(2).dbGrid);
    });
}

// Only the shared employee list is read again here. The list behind the NIK editor has its own
// refresh button in the lookup dialog.
void TDaftarSlsmanFrm::tbRefreshClick() {
    if (PageControl1->currentIndex() == 0) app::reopenQuery(app::DMFrm->qDaftarKaryawanLook, this);
    TBrowseFrm::tbRefreshClick();
}

// The visits of the current team of page 1, or of every team when "Selected" is cleared.
void TDaftarSlsmanFrm::qB2BeforeOpen(db::Query &q) {
    // Without a current row the filter falls back to every team even when the box is ticked. With
    // depot 01 and team S05 current, the query asks for kd_depo like '01' and id_slsman like
    // 'S05'.
    const bool one = CheckBox1->isChecked() && qB1->currentRow() >= 0;
    q.setParam("pkd_depo", one ? qB1->text("KD_DEPO") : QStringLiteral("%"), db::ParamType::Text);
    q.setParam("pid_slsman", one ? qB1->text("ID_SLSMAN") : QStringLiteral("%"), db::ParamType::Text);
}

// Page 2 follows the current team at every showing.
void TDaftarSlsmanFrm::TabSheet2Show() {
    // The labels name the current team even when the box is cleared and all teams are listed; with
    // no row they are blanked.
    const bool team = qB1->currentRow() >= 0;
    lIdSlsman->setText(team ? qB1->text("ID_SLSMAN") : QString());
    lSlsman->setText(team ? qB1->text("SLSMAN") : QString());
    lDepo->setText(team ? qB1->value("NAMA_DEPO").toString() : QString());
    ui::Dialogs::attempt(this, [&] {
        // Closing first forces a fresh read, with the parameters of the team that is current now.
        qB2->close();
        qB2->open();
    });
}

void TDaftarSlsmanFrm::lcdKaryawanEnter() {
    ui::Dialogs::attempt(this, [&] {
        // Later entries reuse the rows already read, until the refresh button asks for them again.
        if (!qDaftarKaryawanLook->isOpen()) qDaftarKaryawanLook->open();
    });
}

void TDaftarSlsmanFrm::lcdKaryawanUserButton1Click() {
    ui::Dialogs::attempt(this, [&] {
        qDaftarKaryawanLook->close();
        qDaftarKaryawanLook->open();
    });
}

} // namespace kalvora::master
