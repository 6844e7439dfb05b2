/*
 * Lets the administrator maintain the company record, transaction types, weekly calendar and edit
 * locks, and back up or restore a division. The data pages read through the main session and
 * re-read when shown; the four edited datasets are handed to writesAsOwner. Backup and restore
 * both go through runTool, which starts one PostgreSQL program at a time and returns at once. The
 * work that follows the program sits in a callback, whose result decides what the user is told. A
 * restore creates the new division first, fills it as its owner, then renames and grants, and
 * drops the division if a step after its creation fails.
 */
#include "app/DaftarKonstantaFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/db/Roles.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryFile>

namespace kalvora::app {

namespace {

// Read as the administrator: plain tables only, the catalog's operators and functions (see the
// menu administration).
const char *const RegistrySql =
    "select nama_form, kd_form, judul_laporan, departemen, jenis, ttd11, ttd12, ttd13, ttd21, ttd22, ttd23, ttd31, "
    "ttd32, ttd33, ttd41, ttd42, ttd43, distribusi, unpost1, unpost2, unpost3, unpost4\n"
    "from daftar_transaksi tablesample system (100)\n"
    "order by nama_form";
const QStringList RegistrySelected = {"KD_FORM\t5\tKODE\tF", "NAMA_FORM\t41\tNAMA_FORM\tF"};
// A sample of 100 percent returns every row. PostgreSQL accepts tablesample only on tables and
// materialized views, so the statement fails if an ordinary view stands under that name.
const char *const StartDaySql = "select * from Config_StartDay tablesample system (100)\norder by tahun";
const QStringList StartDaySelected = {"TAHUN\t6\tTAHUN\tF", "START_DOW\t12\tSTART_DAY\tF"};
// The weeks as the division's Daftar_WOM derives them, from the start days themselves: the view is
// the owner's, and what it calls would run as the administrator.
const char *const WeekSql =
    "select c.tahun, w.minggu::integer as minggu, w.tgl_awal,"
    " w.tgl_awal operator(pg_catalog.+) interval '6 days' as tgl_akhir\n"
    "from Config_StartDay c tablesample system (100)\n"
    "cross join lateral pg_catalog.generate_series(c.start_dow,"
    " coalesce((select n.start_dow from Config_StartDay n tablesample system (100)"
    " where n.tahun operator(pg_catalog.=) (c.tahun operator(pg_catalog.+) 1)),"
    " pg_catalog.make_timestamp(c.tahun operator(pg_catalog.+) 1, 1, 1, 0, 0, 0)) operator(pg_catalog.-) interval '1 second',"
    " interval '7 days') with ordinality w (tgl_awal, minggu)\n"
    "where c.tahun operator(pg_catalog.=) :ptahun and w.minggu operator(pg_catalog.<=) 54\norder by minggu";
const QStringList WeekSelected = {"MINGGU\t7\tMINGGU\tT", "TGL_AWAL\t9\tTGL_AWAL\tT", "TGL_AKHIR\t9\tTGL_AKHIR\tT"};
const char *const EditLockSql = "select * from config_hak_edit tablesample system (100)\norder by kd_transaksi";
const QStringList EditLockSelected = {"KD_TRANSAKSI\t4\tKODE\tT", "KETERANGAN\t16\tKETERANGAN\tT",
                                      "NHARI\t5\tNHARI\tF", "SUPERUSER\t12\tSUPERUSER\tF"};
// The order by sits on a line of its own in the statements of this form; wwDBGrid2TitleButtonClick
// replaces the last line of two of them.
const char *const UserSql = "select * from daftar_user tablesample system (100)\norder by nama_user";

// Company edits by group: (field, label); "" starts no label.
const std::vector<std::pair<const char *, std::vector<std::pair<const char *, const char *>>>> CompanyGroups = {
    {"Tampil di Laporan/ Bukti sebagai HEADER",
     {{"NAMA_PERUSAHAAN", "Nama Perusahaan"}, {"ID_PERUSAHAAN", ""}, {"ALAMAT1", "Alamat Baris 1"},
      {"ALAMAT2", "Alamat Baris 2"}, {"ALAMAT3", "Alamat Baris 3"}, {"KD_DEPO", "Depo"}, {"NAMA_DIVISI", "Divisi"},
      {"WEBSITE", "Website"}}},
    {"Tampil di Laporan Pajak",
     {{"NAMA_PERUSAHAAN_NPWP", "Nama Perusahaan"}, {"ALAMAT_NPWP", "Alamat"}, {"KOTA_NPWP", "Kota"},
      {"NPWP", "Nomer NPWP"}, {"DIR", "Nama Pejabat Yang Tandatangan"}, {"JAB", "Jabatan"}}},
    {"Info banner ke semua pengguna aplikasi",
     {{"BANNER2", "Informasi/ Pesan"}, {"TGL_BANNER2_AWAL", "Tanggal Publikasi"}, {"TGL_BANNER2_AKHIR", "S/D"},
      {"BANNER2_DEFAULT", "Informasi/ Pesan Jika Masa Publikasi Berakhir"}}},
    {"Info banner ini akan tercetak di faktur",
     {{"BANNER1", "Informasi/ Pesan"}, {"TGL_BANNER1_AWAL", "Tanggal Publikasi"}, {"TGL_BANNER1_AKHIR", "S/D"},
      {"BANNER1_DEFAULT", "Informasi/ Pesan Jika Masa Publikasi Berakhir"}}},
    {"Batas tanggal aplikasi yang bisa digunakan", {{"TGL_APLIKASI", "Semua aplikasi yang dipublikasikan sebelum "
                                                                     "tanggal ini tidak akan bisa digunakan"}}},
    {"", {{"TOP_RPP_SALES", "TOP Rpp Sales"}}},
};
// Paired by position with RegistryEditLabels: buildRegistryPage walks both with one index, so a
// field added here needs its label at the same place there.
const QStringList RegistryEdits = {"NAMA_FORM", "KD_FORM", "JUDUL_LAPORAN", "DISTRIBUSI"};
const QStringList RegistryEditLabels = {"Nama Form", "Kode", "Judul Laporan", "Distribusi Laporan"};
const QStringList Jenis = {"BUKTI", "REKAP BUKTI", "ORDER", "LAPORAN"};
const char *const DumpFilter = "*.dmp";

// Nothing calls this object; its initialisation is what enters the form in the registry under its
// class name.
const FormRegistration registration = registerForm<TDaftarKonstantaFrm>("TDaftarKonstantaFrm");

db::Field date(const char *name, const char *format) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::DateTime;
    return f;
}

// Takes the first directory that holds the program, so version 15 wins over 16 and 17 when several
// are installed. Without any of them the search path decides, and the result is empty if that
// fails too.
QString toolPath(const QString &name) {
    for (const char *dir : {"/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin", "/usr/lib/postgresql/17/bin"})
        if (QFile::exists(QString(dir) + '/' + name)) return QString(dir) + '/' + name;
    return QStandardPaths::findExecutable(name);
}

// A field of a libpq password file line: ":" and "\" escaped.
QString passField(QString s) { return s.replace('\\', "\\\\").replace(':', "\\:"); }

} // namespace

// Binds the datasets, then builds the pages. The page builders connect editors to the datasets, so
// statements, keys and fields are set before them.
TDaftarKonstantaFrm::TDaftarKonstantaFrm(QWidget *owner)
    : TAdminFrm("DaftarKonstantaFrm", owner), qPerusahaan(&DMFrm->OS), qJnsTransaksi(&DMFrm->OS),
      qConfig_StartDay(&DMFrm->OS), qconfig_hak_edit(&DMFrm->OS), qDaftar_WOM(&DMFrm->OS), qLookUser(&DMFrm->OS) {
    qPerusahaan.setSql("select * from perusahaan tablesample system (100)");
    qPerusahaan.setKeyFields({"ID"});
    qJnsTransaksi.setSql(RegistrySql);
    qJnsTransaksi.setKeyFields({"NAMA_FORM"});
    qConfig_StartDay.setSql(StartDaySql);
    qConfig_StartDay.setKeyFields({"TAHUN"});
    qConfig_StartDay.addField(db::Field::data("TAHUN"));
    qConfig_StartDay.addField(date("START_DOW", "dd mmm yyyy"));
    // Weeks run in steps of 7 days from the year's start day to one second before the next year's.
    // Start 1 January 2024 without a 2025 row: the end is 31 December 23:59:59, and week 53 starts
    // on 30 December. With 2025 starting on 30 December 2024 the series stops at week 52, from 23
    // December, because the second taken off keeps the next year's first day out.
    qDaftar_WOM.setSql(WeekSql);
    for (const db::Field &f : {db::Field::data("TAHUN"), db::Field::data("MINGGU"), date("TGL_AWAL", "dd mmm"),
                               date("TGL_AKHIR", "dd mmm")})
        qDaftar_WOM.addField(f);
    qconfig_hak_edit.setSql(EditLockSql);
    qconfig_hak_edit.setKeyFields({"KD_TRANSAKSI"});
    qLookUser.setSql(UserSql);
    // The datasets that are edited here. The weeks are computed and the user list only feeds
    // lookups, so neither is in the list.
    for (db::Dataset *ds : {&qPerusahaan, &qJnsTransaksi, &qConfig_StartDay, &qconfig_hak_edit}) writesAsOwner(*ds);

    // The order of these calls fixes the page numbers that pageShow switches on, so a page
    // inserted between them shifts the cases there.
    TabSheet1 = addPage("TabSheet1", "Pe&rusahaan");
    TabSheet2 = addPage("TabSheet2", "Daftar &Jenis Transaksi");
    TabSheet3 = addPage("TabSheet3", "Backup");
    TabSheet4 = addPage("TabSheet4", "Restore");
    TabSheet5 = addPage("TabSheet5", "Kalender Mingguan");
    TabSheet6 = addPage("TabSheet6", "Tutup Bukti");
    buildCompanyPage();
    buildRegistryPage();
    buildBackupPages();

    wwDBGrid4 = addGrid(TabSheet5, "wwDBGrid4", &qConfig_StartDay, StartDaySelected);
    wwDBGrid5 = addGrid(TabSheet5, "wwDBGrid5", &qDaftar_WOM, WeekSelected);
    wwDBGrid5->setReadOnly(true);
    BitBtn2 = new QPushButton("Open/ &Refresh >>", TabSheet5);
    BitBtn2->setObjectName("BitBtn2");
    auto *calendar = new QHBoxLayout(TabSheet5);
    calendar->addWidget(wwDBGrid4);
    calendar->addWidget(BitBtn2, 0, Qt::AlignTop);
    calendar->addWidget(wwDBGrid5);
    // The two calendar grids are tied by these handlers: opening the weeks takes the year from the
    // current row on the left, and moving to another row closes the weeks. The right grid thus
    // never shows the weeks of a year other than the selected one; BitBtn2 opens them again.
    qDaftar_WOM.beforeOpen.add([this](db::Query &q) { qDaftar_WOMBeforeOpen(q); });
    qConfig_StartDay.afterScroll.add([this](db::Query &) { qConfig_StartDayAfterScroll(); });
    connect(BitBtn2, &QPushButton::clicked, this, &TDaftarKonstantaFrm::BitBtn2Click);

    wwDBGrid3 = addGrid(TabSheet6, "wwDBGrid3", &qconfig_hak_edit, EditLockSelected);
    (new QVBoxLayout(TabSheet6))->addWidget(wwDBGrid3);
    // Only these two grids sort by a click on a title. Their statements end in an order by line
    // that the handler can replace.
    for (ui::DBGrid *g : {wwDBGrid2, wwDBGrid3})
        connect(g, &ui::DBGrid::titleButtonClick, this,
                [this, g](const QString &field) { wwDBGrid2TitleButtonClick(g, field); });

    resize(900, 600);
}

TDaftarKonstantaFrm::~TDaftarKonstantaFrm() {
    // A tool still running finishes on its own, keeping its password file until it ends.
    if (toolRunning()) {
        QProcess *tool = m_tool.release();
        // The handlers of runTool use the form's widgets and members, so they are cut off before
        // the form goes.
        tool->disconnect(this);
        // As a child of the process the file lives exactly as long as it does: deleteLater on the
        // process removes both.
        m_passFile.release()->setParent(tool);
        connect(tool, &QProcess::finished, tool, &QObject::deleteLater);
    }
}

// Builds the page from CompanyGroups, so a new company field needs only an entry there. The
// editor's object name is "e" plus the field name, and TabSheet1Show finds its first edit by that
// name.
void TDaftarKonstantaFrm::buildCompanyPage() {
    auto *grid = new QGridLayout(TabSheet1);
    int at = 0;
    for (const auto &[caption, fields] : CompanyGroups) {
        auto *box = new QGroupBox(caption, TabSheet1);
        auto *form = new QFormLayout(box);
        for (const auto &[field, label] : fields) {
            QWidget *editor;
            // The prefix of the field name alone selects the date editor; a date column named
            // otherwise would get a plain text edit.
            if (QString(field).startsWith("TGL_")) {
                auto *d = new ui::DBDateEdit(box);
                d->setDataSource(&qPerusahaan, field);
                editor = d;
            } else {
                auto *e = new ui::DBEdit(box);
                e->setDataSource(&qPerusahaan, field);
                e->installEventFilter(this);
                editor = e;
            }
            editor->setObjectName(QString("e") + field);
            form->addRow(label, editor);
        }
        // Two boxes to a row: the third group, index 2, goes to row 1, column 0.
        grid->addWidget(box, at / 2, at % 2);
        ++at;
    }
    BitBtn3 = new QPushButton("&Save", TabSheet1);
    BitBtn3->setObjectName("BitBtn3");
    // With six groups this is row 4, below the last boxes in row 2.
    grid->addWidget(BitBtn3, at / 2 + 1, 1, Qt::AlignRight);
    connect(BitBtn3, &QPushButton::clicked, this, &TDaftarKonstantaFrm::BitBtn3Click);
}

// Lays out the list of transaction types with the editors of its current row. All editors share
// the dataset of the grid, so moving in the grid changes what they show.
void TDaftarKonstantaFrm::buildRegistryPage() {
    wwDBGrid2 = addGrid(TabSheet2, "wwDBGrid2", &qJnsTransaksi, RegistrySelected);
    auto *detail = new QGroupBox("Deteil Field", TabSheet2);
    auto *form = new QFormLayout(detail);
    for (int i = 0; i < RegistryEdits.size(); ++i) {
        auto *e = new ui::DBEdit(detail);
        e->setObjectName("e" + RegistryEdits[i]);
        e->setDataSource(&qJnsTransaksi, RegistryEdits[i]);
        e->installEventFilter(this);
        form->addRow(RegistryEditLabels[i], e);
    }
    cbJenis = new ui::DBComboBox(detail);
    cbJenis->setObjectName("cbJenis");
    cbJenis->setMapItems(Jenis);
    cbJenis->setDataSource(&qJnsTransaksi, "JENIS");
    form->addRow("Jenis", cbJenis);

    auto *signatures = new QGroupBox("Nama pejabat yang memberi otorisasi/ tandatangan", TabSheet2);
    auto *table = new QGridLayout(signatures);
    const QStringList headings = {"Keterangan", "Nama Pejabat", "Bagian/ Jabatan"};
    for (int c = 0; c < 3; ++c) table->addWidget(new QLabel(headings[c], signatures), 0, c + 1);
    for (int r = 1; r <= 4; ++r) {
        table->addWidget(new QLabel(QStringLiteral("TTD %1").arg(r), signatures), r, 0);
        for (int c = 1; c <= 3; ++c) {
            auto *e = new ui::DBEdit(signatures);
            // Row and column form the field name: row 2, column 3 edits TTD23. The four rows match
            // the columns ttd11 to ttd43 that RegistrySql selects.
            const QString field = QStringLiteral("TTD%1%2").arg(r).arg(c);
            e->setObjectName("e" + field);
            e->setDataSource(&qJnsTransaksi, field);
            e->installEventFilter(this);
            table->addWidget(e, r, c);
        }
    }
    auto *unpost = new QGroupBox("User UNPOST/ CETAK ULANG", TabSheet2);
    auto *unpostRow = new QHBoxLayout(unpost);
    for (int i = 1; i <= 4; ++i) {
        auto *look = new ui::DBLookupEdit(unpost);
        look->setObjectName(QStringLiteral("wwLookUser%1").arg(i));
        // The four lookups share one user list, so opening or refreshing it through one of them
        // serves the others as well.
        look->setLookupSource(&qLookUser, {"NAMA_USER\t20\tNAMA_USER\tF"}, "NAMA_USER");
        look->setDataSource(&qJnsTransaksi, QStringLiteral("UNPOST%1").arg(i));
        look->onEnter = [this] {
            wwLookUserEnter();
            return true;
        };
        connect(look->dialog()->addUserButton("&Refresh"), &QPushButton::clicked, this,
                &TDaftarKonstantaFrm::wwLookUserUserButton1Click);
        wwLookUser.push_back(look);
        unpostRow->addWidget(look);
    }
    auto *preview = new QGroupBox("Preview di Laporan", TabSheet2);
    lPreview = new QLabel(preview);
    lPreview->setObjectName("lPreview");
    (new QVBoxLayout(preview))->addWidget(lPreview);
    // Both signals are needed: one reports a move to another row, the other a change within the
    // row.
    connect(&qJnsTransaksi, &db::Query::currentRowChanged, this, &TDaftarKonstantaFrm::showPreview);
    connect(&qJnsTransaksi, &db::Query::rowChanged, this, &TDaftarKonstantaFrm::showPreview);

    auto *right = new QVBoxLayout;
    right->addWidget(detail);
    right->addWidget(signatures);
    right->addWidget(unpost);
    right->addWidget(preview, 1);
    auto *page = new QHBoxLayout(TabSheet2);
    page->addWidget(wwDBGrid2, 2);
    page->addLayout(right, 3);
}

// Builds the backup and restore pages and the progress display they share. Both file lists are
// filled at once, from the home directory.
void TDaftarKonstantaFrm::buildBackupPages() {
    const char *warning = "PROSES INI HANYA BISA DIEKSEKUSI DI KOMPUTER SERVER !!!";
    // The list is handed over as a reference to the member pointer, so the slot that runs later
    // reads the member itself. The list's name follows from the folder's: "DirectoryListBox2"
    // gives "FileListBox2".
    auto folderBox = [this](QWidget *page, const char *name, QListWidget *&files) {
        auto *folder = new QLineEdit(QDir::homePath(), page);
        folder->setObjectName(name);
        files = new QListWidget(page);
        files->setObjectName(QString(name).replace("DirectoryListBox", "FileListBox"));
        connect(folder, &QLineEdit::editingFinished, this, [this, folder, &files] { listDumps(folder, files); });
        return folder;
    };
    auto *backup = new QFormLayout(TabSheet3);
    backup->addRow(new QLabel(warning, TabSheet3));
    backup->addRow(new QLabel("Hasil dari proses BACKUP adalah berupa 1 (satu) file dengan ekstensi *.DMP\n"
                              "1. Pilih tempat untuk simpan hasil backup\n"
                              "2. Isikan Nama DIVISI yang akan di-backup\n"
                              "3. Klik tombol BACKUP dan tunggu hingga selesai\n"
                              "4. Selesai. File baru akan terbentuk dan terlihat di list file berikut",
                              TabSheet3));
    DirectoryListBox1 = folderBox(TabSheet3, "DirectoryListBox1", FileListBox1);
    backup->addRow("Dir Path", DirectoryListBox1);
    backup->addRow("Files", FileListBox1);
    eDivisi = new QLineEdit(TabSheet3);
    eDivisi->setObjectName("eDivisi");
    backup->addRow("Divisi", eDivisi);
    ePass = new QLineEdit(TabSheet3);
    ePass->setObjectName("ePass");
    ePass->setEchoMode(QLineEdit::Password);
    backup->addRow("Isikan password user SYSTEM", ePass);
    BitBtn20 = new QPushButton("&Backup", TabSheet3);
    BitBtn20->setObjectName("BitBtn20");
    backup->addRow(BitBtn20);

    auto *restore = new QFormLayout(TabSheet4);
    restore->addRow(new QLabel(warning, TabSheet4));
    restore->addRow(new QLabel("1. Pilih tempat untuk simpan file master dmp\n2. Isikan Nama DIVISI baru\n"
                               "3. Klik tombol CREATE dan tunggu hingga selesai\n4. Selesai. Divisi baru sudah terbentuk",
                               TabSheet4));
    DirectoryListBox2 = folderBox(TabSheet4, "DirectoryListBox2", FileListBox2);
    restore->addRow("Dir Path", DirectoryListBox2);
    restore->addRow("Files", FileListBox2);
    lFile = new QLabel(TabSheet4);
    lFile->setObjectName("lFile");
    restore->addRow(lFile);
    eDivisi2 = new QLineEdit(TabSheet4);
    eDivisi2->setObjectName("eDivisi2");
    restore->addRow("Nama DIVISI baru", eDivisi2);
    ePass2 = new QLineEdit(TabSheet4);
    ePass2->setObjectName("ePass2");
    ePass2->setEchoMode(QLineEdit::Password);
    restore->addRow("Isikan password user SYSTEM", ePass2);
    cbHapus = new QCheckBox("Hapus jika sudah ada", TabSheet4);
    cbHapus->setObjectName("cbHapus");
    restore->addRow(cbHapus);
    BitBtn21 = new QPushButton("&CREATE", TabSheet4);
    BitBtn21->setObjectName("BitBtn21");
    restore->addRow(BitBtn21);

    // One progress bar and status line for whichever tool runs.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    // A range from 0 to 0 makes Qt show a busy bar without a percentage, since the tools' progress
    // is not read.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->hide();
    lStatus = new QLabel(this);
    lStatus->setObjectName("lStatus");
    body()->addWidget(ProgressBar1);
    body()->addWidget(lStatus);
    connect(BitBtn20, &QPushButton::clicked, this, &TDaftarKonstantaFrm::BitBtn20Click);
    connect(BitBtn21, &QPushButton::clicked, this, &TDaftarKonstantaFrm::BitBtn21Click);
    connect(FileListBox2, &QListWidget::currentRowChanged, this, &TDaftarKonstantaFrm::FileListBox2Change);
    listDumps(DirectoryListBox1, FileListBox1);
    listDumps(DirectoryListBox2, FileListBox2);
}

bool TDaftarKonstantaFrm::eventFilter(QObject *watched, QEvent *e) {
    // KeyControl: Enter in an edit moves on to the next control and goes no further.
    if (e->type() == QEvent::KeyPress && qobject_cast<ui::DBEdit *>(watched)) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return TAdminFrm::eventFilter(watched, e);
}

// Shows finished dumps only: a running backup writes to a name ending in ".dmp.part", which the
// filter does not match.
void TDaftarKonstantaFrm::listDumps(QLineEdit *folder, QListWidget *files) {
    files->clear();
    files->addItems(QDir(folder->text()).entryList({DumpFilter}, QDir::Files, QDir::Name));
}

// The numbers follow the addPage calls in the constructor. Page 3, the restore, has nothing to
// load when it is shown.
void TDaftarKonstantaFrm::pageShow(int index) {
    switch (index) {
    case 0: return TabSheet1Show();
    case 1: return TabSheet2Show();
    case 2: return TabSheet3Show();
    case 4: return TabSheet5Show();
    case 5: return TabSheet6Show();
    default: return;
    }
}

void TDaftarKonstantaFrm::TabSheet1Show() {
    // Painting is held back while the dataset is closed, so the emptied edits do not flicker.
    setUpdatesEnabled(false);
    qPerusahaan.close();
    qPerusahaan.open();
    setUpdatesEnabled(true);
    if (auto *name = TabSheet1->findChild<QWidget *>("eNAMA_PERUSAHAAN")) name->setFocus();
}

void TDaftarKonstantaFrm::BitBtn3Click() {
    if (!qPerusahaan.isEditing()) {
        ui::Dialogs::info("Tidak ada perubahan !", this);
        return;
    }
    try {
        // A post that returns false is turned into an exception, so both kinds of failure end in
        // the same message.
        if (!qPerusahaan.post()) throw db::DbError(db::DbError::Kind::Other, {});
        // The main window and every report header read the shared record.
        if (DMFrm->qPerusahaan.isOpen()) DMFrm->qPerusahaan.refresh();
        ui::Dialogs::info("Simpan sukses !", this);
    } catch (const db::DbError &) {
        ui::Dialogs::info("Simpan gagal, silahkan diulangi atau hub. tim IT !", this);
    }
}

void TDaftarKonstantaFrm::TabSheet2Show() {
    reopen(wwDBGrid2, qJnsTransaksi);
    wwDBGrid2->setFocus();
    showPreview();
}

// Composes the report title, the form code and the signature lines from the current row, including
// edits not yet posted. Empty signature fields keep their place between the slashes.
void TDaftarKonstantaFrm::showPreview() {
    // Below zero there is no current row, as in an empty list, and no value may be read.
    if (qJnsTransaksi.currentRow() < 0) return lPreview->clear();
    QString text = qJnsTransaksi.value("JUDUL_LAPORAN").toString() + "\nKode Form : " +
                   qJnsTransaksi.value("KD_FORM").toString() + "\n";
    for (int r = 1; r <= 4; ++r) {
        QStringList block;
        for (int c = 1; c <= 3; ++c) block << qJnsTransaksi.value(QStringLiteral("TTD%1%2").arg(r).arg(c)).toString();
        text += "\n" + block.join(" / ");
    }
    lPreview->setText(text);
}

// The user list is loaded at the first visit to one of the lookups and then kept; the refresh
// button is the way to see users added since.
void TDaftarKonstantaFrm::wwLookUserEnter() {
    if (!qLookUser.isOpen()) qLookUser.open();
}

void TDaftarKonstantaFrm::wwLookUserUserButton1Click() {
    qLookUser.close();
    qLookUser.open();
}

// Sorts by the clicked column by rewriting the last line of the statement, so that line has to be
// the order by. A click on NAMA_FORM gives order by "nama_form". The name is put in lower case
// because PostgreSQL folds unquoted column names that way and a quoted name must match exactly.
void TDaftarKonstantaFrm::wwDBGrid2TitleButtonClick(ui::DBGrid *grid, const QString &field) {
    db::Query *q = grid->dataSource();
    // Only a column of the list itself, quoted: the name never becomes SQL of its own.
    const int index = q->fieldIndex(field);
    if (index < 0 || !q->field(index).isDataField()) return;
    q->sql().last() = "order by \"" + q->field(index).name.toLower().replace('"', "\"\"") + "\"";
    reopen(grid, *q);
}

void TDaftarKonstantaFrm::TabSheet3Show() { eDivisi->setText(DMFrm->DivisionName); }

// The process object stays after its program has ended, so its state is tested and not just the
// pointer. A program still starting counts as running.
bool TDaftarKonstantaFrm::toolRunning() const { return m_tool && m_tool->state() != QProcess::NotRunning; }

// Starts a PostgreSQL program on the session's server and returns without waiting. The callback
// gets whether the program succeeded and returns whether the whole job did; it also runs with
// false when the program cannot be started. Callers test toolRunning() first, because a new run
// replaces m_tool, and destroying a QProcess kills a program still running in it.
void TDaftarKonstantaFrm::runTool(const QString &program, const QStringList &args, const QString &user,
                                  const QString &password, std::function<bool(bool ok)> done) {
    const db::ServerAddress server = db::ServerAddress::parse(DMFrm->OS.server);
    m_passFile = std::make_unique<QTemporaryFile>();
    // The permissions are narrowed to the owner before the password is written.
    if (!m_passFile->open() || !m_passFile->setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
        ui::Dialogs::error("Tidak bisa membuat file sementara !", this);
        return;
    }
    // The fields are separated by colons, so a password a:b is written as a\:b. Filling both
    // places with one arg call keeps a "%2" inside the user name from being taken for a place to
    // fill.
    m_passFile->write(QStringLiteral("*:*:*:%1:%2\n")
                          .arg(passField(user), passField(password))
                          .toUtf8());
    // Closing flushes the line to disk before the tool reads it. The file itself remains until the
    // QTemporaryFile object is destroyed.
    m_passFile->close();
    m_tool = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // libpq prefers this variable to a password file, so one inherited from the environment would
    // override the password just typed.
    env.remove("PGPASSWORD");
    env.insert("PGPASSFILE", m_passFile->fileName());
    // The tools check the server as the session does: the password goes only to the server the
    // certificate names.
    if (!server.host.startsWith('/')) {
        const QString &ca = DMFrm->OS.sslRootCert;
        // A setting already present in the environment wins over the one from the session.
        if (!env.contains("PGSSLROOTCERT") && !ca.isEmpty()) env.insert("PGSSLROOTCERT", ca);
        if (!env.contains("PGSSLMODE"))
            env.insert("PGSSLMODE", env.contains("PGSSLROOTCERT") ? "verify-full" : "require");
    }
    m_tool->setProcessEnvironment(env);
    // Error messages join the normal output, so the single readAll() below returns both for the
    // failure message.
    m_tool->setProcessChannelMode(QProcess::MergedChannels);
    // With --no-password the tool fails at once if the password file does not serve, instead of
    // waiting for input nobody can give.
    QStringList full = {"-h", server.host, "-p", server.port, "-U", user, "-d", server.database,
                        "--no-password"};
    // The caller's arguments come last, which keeps the dump file of pg_restore at the end as its
    // positional argument.
    full += args;
    ProgressBar1->show();
    lStatus->setText("Sedang berjalan ...");
    connect(m_tool.get(), &QProcess::finished, this, [this, done](int code, QProcess::ExitStatus status) {
        // The password file is deleted as soon as the tool has ended, before the callback and the
        // dialogs.
        m_passFile.reset();
        ProgressBar1->hide();
        const bool ok = status == QProcess::NormalExit && code == 0;
        const QString output = QString::fromLocal8Bit(m_tool->readAll()).trimmed();
        // The callback has the last word: a tool that ended with code 0 still counts as failed
        // when the work after it fails.
        const bool finished = done(ok);
        lStatus->setText(finished ? "Selesai." : QStringLiteral("Gagal (kode %1).").arg(code));
        if (finished) ui::Dialogs::info("Proses selesai !", this);
        else ui::Dialogs::error(QStringLiteral("Proses gagal (kode %1):\n%2").arg(code).arg(output), this);
        emit toolFinished(finished);
    });
    connect(m_tool.get(), &QProcess::errorOccurred, this, [this, done](QProcess::ProcessError error) {
        // Only a program that never started emits no finished signal, so this handler has to end
        // the run itself. A crash is followed by finished and is handled there; treating it here
        // too would run the callback twice.
        if (error != QProcess::FailedToStart) return;
        m_passFile.reset();
        ProgressBar1->hide();
        done(false);
        ui::Dialogs::error("Program " + m_tool->program() + " tidak bisa dijalankan !", this);
        emit toolFinished(false);
    });
    m_tool->start(program, full);
}

// Dumps one or more divisions, separated by commas, into one file. The names are checked before
// they become arguments and part of the file name.
void TDaftarKonstantaFrm::BitBtn20Click() {
    if (toolRunning()) return;
    QStringList divisions;
    for (const QString &d : eDivisi->text().split(',', Qt::SkipEmptyParts)) divisions << d.trimmed();
    for (const QString &d : divisions)
        if (!db::Session::isPlainIdentifier(d)) {
            ui::Dialogs::info("Nama divisi tidak sah: " + d, this);
            return;
        }
    if (divisions.isEmpty()) {
        ui::Dialogs::info("Isikan nama DIVISI !", this);
        return;
    }
    // "KLV, ABC" on 1 May 2024 becomes "KLV_ABC_20240501.dmp". The restore reads the source
    // division back from the part before "_20", so the two have to change together.
    const QString name = QString(eDivisi->text()).replace(',', '_').trimmed().remove(' ').trimmed() + "_" +
                         QDate::currentDate().toString("yyyyMMdd") + ".dmp";
    const QString path = QDir(DirectoryListBox1->text()).filePath(name);
    // Written under a working name: only a finished dump carries the name of one.
    const QString partial = path + ".part";
    // The dump reads the division as the backup role, which only the administrators may take on:
    // the administrator himself holds no right on the division's tables.
    QStringList args = {"-Fc", "--role", "kalvora_cadangan", "-f", partial};
    for (const QString &d : divisions) args << "-n" << d.toLower();
    // Control returns before the dump is done, so the callback captures copies of the paths, not
    // references.
    runTool(toolPath("pg_dump"), args, DMFrm->OS.userName, ePass->text(), [this, path, partial](bool ok) {
        if (ok) {
            QFile::remove(path);  // an older dump of the same day
            // QFile::rename does not overwrite an existing file, which is why the older dump is
            // removed first.
            ok = QFile::rename(partial, path);
        }
        // After a failure this deletes the partial dump; after a successful rename nothing is left
        // under that name.
        QFile::remove(partial);
        listDumps(DirectoryListBox1, FileListBox1);
        return ok;
    });
    // The field can be emptied at once, since runTool has already written the password to its
    // file.
    ePass->clear();
}

void TDaftarKonstantaFrm::FileListBox2Change() {
    QListWidgetItem *item = FileListBox2->currentItem();
    lFile->setText(item ? QDir(DirectoryListBox2->text()).filePath(item->text()) : QString());
}

// Restores a dump as a new division. Checks and prompts come first, then the owner and an empty
// schema are created, and pg_restore runs in the background; its callback renames, grants and
// commits. An error before the division is created drops nothing, and a later one removes the new
// division.
void TDaftarKonstantaFrm::BitBtn21Click() {
    if (toolRunning()) return;
    const QString division = eDivisi2->text().trimmed();
    if (!db::Session::isPlainIdentifier(division)) {
        ui::Dialogs::info("Nama divisi baru tidak sah !", this);
        return;
    }
    const QString file = lFile->text();
    const QString base = QFileInfo(file).fileName();
    // Example: "KLV_20240501.dmp" has "_20" at index 3, so the source is "KLV". The test cut > 0
    // keeps a name that begins with the mark from counting as a match.
    const int cut = base.indexOf("_20");
    const QString source = cut > 0 ? base.left(cut) : QString();
    if (!QFileInfo(file).isFile() || !db::Session::isPlainIdentifier(source)) {
        ui::Dialogs::info("Nama file backup tidak sah: " + base, this);
        return;
    }
    db::Session &os = DMFrm->OS;
    // Both names are used later in SQL text, where a schema name cannot be a bound parameter. They
    // come from strings that passed isPlainIdentifier above.
    const QString owner = db::Roles::roleName(division), from = source.toLower();
    QString ownerPassword;
    // Tells the handler below whether there is a division of this run to remove.
    bool created = false;
    try {
        // The dump brings its schema under the source's name; that name must be free here.
        if (from != owner && os.exec("select 1 from pg_namespace where nspname = $1", {from}).rows() > 0)
            throw db::DbError(db::DbError::Kind::Other,
                              QStringLiteral("Skema %1 masih ada di database ini !").arg(from.toUpper()));
        // The new owner's password is typed now and kept by no workstation: whoever holds it owns
        // the division.
        if (!ui::Dialogs::inputBox("DaftarKonstantaFrm", "Password schema " + owner.toUpper(), ownerPassword, this,
                                   true) ||
            ownerPassword.isEmpty())
            throw db::DbError(db::DbError::Kind::Other, "Password schema owner belum diisi !");
        // The administrator confirms with his own password before anything is dropped.
        db::Session confirm;
        // A separate session tries the typed password against the same server, so a wrong one
        // leaves the main session connected.
        confirm.userName = os.userName;
        confirm.password = ePass2->text();
        confirm.server = os.server;
        try {
            confirm.connect();
        } catch (const db::DbError &) {
            throw db::DbError(db::DbError::Kind::Other, "Password user SYSTEM salah !");
        }
        // The server drops only a division of that name, never a user or an administrator.
        db::Roles::createDivision(os, owner, ownerPassword, cbHapus->isChecked());
        // Set directly after the creation, so a failure to create the schema already leads to
        // removal.
        created = true;
        // The tool fills the schema but does not create it when it restores one schema of the file.
        ownerSession(owner, ownerPassword)->exec("create schema " + from);
    } catch (const db::DbError &e) {
        // Without this test, an error such as a wrong password would drop an existing division of
        // the same name that this run never touched.
        if (created) dropHalfRestored(owner);
        ui::Dialogs::error(e.message(), this);
        ePass2->clear();
        return;
    }
    lFile->setText(source);
    // The tool logs in as the new owner, and --no-owner makes the restored objects his. The dump's
    // grants are left out by --no-acl, and the callback issues new ones. Stopping at the first
    // error lets a faulty dump count as failed.
    runTool(toolPath("pg_restore"), {"--no-owner", "--no-acl", "-n", from, "--exit-on-error", file}, owner,
            ownerPassword, [this, from, owner, ownerPassword](bool ok) {
                try {
                    // Sends a failed tool run down the same path as a failed statement, to the
                    // removal below.
                    if (!ok) throw db::DbError(db::DbError::Kind::Other, "pg_restore");
                    auto s = ownerSession(owner, ownerPassword);
                    // Rename, grants and routine updates form one transaction, so none of them
                    // takes effect without the others.
                    s->begin();
                    // A dump of KLV restored as ABC fills a schema klv owned by abc, which becomes
                    // abc here. The statements after this use the new name only.
                    if (from != owner) s->exec(QStringLiteral("alter schema %1 rename to %2").arg(from, owner));
                    // Lets the unqualified function names below be found in the division's schema.
                    // Being local, the setting ends with the transaction.
                    s->exec(QStringLiteral("set local search_path to %1, public").arg(owner));
                    // A dump of any age: everything to the user group first, then narrowed by the
                    // table kinds the division declares.
                    s->execScript(QStringLiteral(
                        "grant usage on schema %1 to %2;"
                        "grant select, insert, update, delete on all tables in schema %1 to %2;"
                        "grant usage, select on all sequences in schema %1 to %2;"
                        "grant execute on all functions in schema %1 to %2;"
                        "alter default privileges in schema %1 grant select, insert, update, delete on tables to %2;"
                        "alter default privileges in schema %1 grant usage, select on sequences to %2;"
                        "alter default privileges in schema %1 grant execute on functions to %2;")
                                      .arg(owner, db::Roles::divisionGroup(owner)));
                    // The routines' search paths name the schema: the new name first, before they run.
                    s->exec("select public.fkunci_search_path($1)", {owner});
                    // to_regprocedure gives null for a function that does not exist, where a
                    // direct call would fail and abort the transaction. A dump without the
                    // function therefore just skips the step.
                    if (s->exec("select to_regprocedure('fhak_terapkan()') is not null").text(0, 0) == "t")
                        s->exec("select fhak_terapkan()");
                    // The rules that hold after every migration (the unpost bodies closed again).
                    if (s->exec("select to_regprocedure('fhak_akhir()') is not null").text(0, 0) == "t")
                        s->exec("select fhak_akhir()");
                    s->commit();
                    return true;
                } catch (const db::DbError &) {
                    dropHalfRestored(owner);
                    return false;
                }
            });
    ePass2->clear();
}

void TDaftarKonstantaFrm::dropHalfRestored(const QString &owner) {
    // A half-restored division is removed with its roles; what fails here was never usable anyway.
    try {
        db::Roles::dropDivision(DMFrm->OS, owner);
    } catch (const db::DbError &) {
    }
}

// Opens an extra connection as the division's owner and hands it to the caller, who ends it by
// letting the pointer go. A failed connect throws DbError, so callers keep this inside their try
// block.
std::unique_ptr<db::Session> TDaftarKonstantaFrm::ownerSession(const QString &owner, const QString &ownerPassword) {
    auto s = std::make_unique<db::Session>();
    s->userName = owner;
    s->password = ownerPassword;
    s->server = DMFrm->OS.server;
    s->connect();
    return s;
}

// The weeks are opened last: placing the cursor on the current year scrolls the left dataset, and
// a scroll closes them.
void TDaftarKonstantaFrm::TabSheet5Show() {
    reopen(wwDBGrid4, qConfig_StartDay);
    qConfig_StartDay.locate("TAHUN", QDate::currentDate().year());
    reopen(wwDBGrid5, qDaftar_WOM);
}

// Runs before each opening of the weeks, from the tab as well as from the button, so neither has
// to set the year itself.
void TDaftarKonstantaFrm::qDaftar_WOMBeforeOpen(db::Query &q) {
    q.setParam("ptahun", qConfig_StartDay.value("TAHUN"));
}

void TDaftarKonstantaFrm::qConfig_StartDayAfterScroll() { qDaftar_WOM.close(); }

// Reopening is enough to follow the selected year, because beforeOpen reads it anew.
void TDaftarKonstantaFrm::BitBtn2Click() { reopen(wwDBGrid5, qDaftar_WOM); }

void TDaftarKonstantaFrm::TabSheet6Show() {
    reopen(wwDBGrid3, qconfig_hak_edit);
    wwDBGrid3->setFocus();
}

} // namespace kalvora::app
