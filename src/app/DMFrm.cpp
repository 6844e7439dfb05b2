/*
 * Holds the shared datasets and runs the login. The constructor only configures the sessions and
 * declares statements and fields; pLogin then asks for the division, sets the schema and offers
 * the connect dialog up to three times. A successful connect signals OSAfterConnect, which
 * compares versions, opens the login datasets in the order their parameters need and prepares the
 * owner session. That slot cannot return a result, so it answers through m_afterConnectError and
 * m_ended, which pLogin reads right after connect(). When OS disconnects, the login datasets are
 * closed.
 */
#include "app/DMFrm.h"

#include "platform/db/Installer.h"
#include "platform/ui/Dialogs.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace kalvora::app {

// Null until a TDMFrm is constructed and again once it is destroyed. Forms dereference it without
// a test, so the data module has to be created before them and outlive them.
TDMFrm *DMFrm = nullptr;

namespace {

using db::Field;
using db::FieldType;

Field text(const char *name, int size, const char *label = "", bool visible = true) {
    Field f = Field::data(name, size, label);
    f.visible = visible;
    return f;
}
// Numbers carry no size; the type is set afterwards because Field::data takes none.
Field number(const char *name, const char *label = "", const char *format = "", bool visible = true) {
    Field f = Field::data(name, 0, label, format);
    f.type = FieldType::Number;
    f.visible = visible;
    return f;
}
Field dateTime(const char *name, const char *format = "") {
    Field f = Field::data(name, 0, {}, format);
    f.type = FieldType::DateTime;
    return f;
}
// A hidden field can still be read by name in code; only its visible flag differs from text().
Field hidden(const char *name, int size) { return text(name, size, "", false); }

void declare(db::Query &q, const QString &sql, std::initializer_list<Field> fields) {
    q.setSql(sql);
    for (const Field &f : fields) q.addField(f);
}

} // namespace

// The class declares OS ahead of the queries, so it is constructed before they are bound to it and
// destroyed after them. Moving it below them in the header would break that.
TDMFrm::TDMFrm(Settings s, QObject *parent)
    : QObject(parent), settings(std::move(s)), qPerusahaan(&OS), qDepoDefault(&OS), qDepo(&OS), qDivisi(&OS),
      qDateTime(&OS), qLokasi(&OS), qMenuUser(&OS), Fno_Bukti(&OS), FKD_Item_WIP(&OS), qJnsTransaksi(&OS),
      qJnsTransaksiCount(&OS), qJnsTransaksiInsert(&OS), qPrint(&OS), qPrintInput(&OS), qSeq(&OS), qLookMU(&OS),
      qSlsman(&OS), qOutletKategori(&OS), qDaftarKaryawanLook(&OS), qJenisSuplier(&OS), qTipeHrgJual(&OS),
      qSize(&OS), qPelabuhan(&OS), qItemAll(&OS), qOutlet(&OS), qRekananSubkon(&OS), qOutstandingOS2SJ(&OS),
      qOutstandingSJ2DO(&OS), qOutstandingDO2FT(&OS), qEkspedisi(&OS), BOM(&OS) {
    setObjectName("DMFrm");
    DMFrm = this;
    OS.setObjectName("OS");
    OS2.setObjectName("OS2");
    OS.userName = settings.initialUserName;
    OS.server = settings.serverAddress;
    OS.password = settings.initialPassword();
    OS.sslRootCert = OS2.sslRootCert = settings.sslRootCert;
    declareFields();
    MyIDR.setBahasa(report::TMyKonversi::Indonesia);
    MyIDR.setSatuan("Rupiah");
    MyIDR_en.setBahasa(report::TMyKonversi::Inggris);
    MyIDR_en.setSatuan("Rupiah");
    MyUSD.setBahasa(report::TMyKonversi::Inggris);
    MyUSD.setSatuan("US Dollar");
    // The signal arrives while OS.connect() is still running, so pLogin finds the slot's results
    // ready when connect() returns.
    connect(&OS, &db::Session::afterConnect, this, &TDMFrm::OSAfterConnect);
    // Datasets cannot outlive their connection.
    connect(&OS, &db::Session::afterDisconnect, this, &TDMFrm::closeLoginSet);
}

TDMFrm::~TDMFrm() {
    // The test keeps a later instance's pointer intact if an older instance is destroyed after it
    // was replaced.
    if (DMFrm == this) DMFrm = nullptr;
}

// Gives each dataset its statement and, for most, its fields. Nothing is sent to the server here;
// a dataset runs when it is opened, after its parameters are set.
void TDMFrm::declareFields() {
    declare(qPerusahaan, "select * from perusahaan",
            {text("NAMA_PERUSAHAAN", 50), text("NAMA_DIVISI", 50), text("ID_PERUSAHAAN", 5), text("WEBSITE", 50),
             text("ALAMAT1", 50), text("ALAMAT2", 50), text("ALAMAT3", 50), text("NPWP", 50), text("BANNER1", 255),
             text("BANNER2", 255), dateTime("TGL_BANNER2_AWAL"), dateTime("TGL_BANNER2_AKHIR"),
             dateTime("TGL_APLIKASI"), text("ALAMAT_NPWP", 50), text("KOTA_NPWP", 50),
             text("NAMA_PERUSAHAAN_NPWP", 50), text("DIR", 50), text("JAB", 50), dateTime("TGL_BANNER1_AWAL"),
             dateTime("TGL_BANNER1_AKHIR"), text("BANNER1_DEFAULT", 255), text("BANNER2_DEFAULT", 255),
             text("KD_DEPO", 2), number("TOP_RPP_SALES"), text("KD_DIV", 3)});
    // Takes the depot code from the company record, so it can only be opened after qPerusahaan.
    declare(qDepoDefault, "select * from daftar_depo\nwhere kd_depo=:pkd_depo",
            {text("KD_DEPO", 2, "KODE"), text("NAMA_DEPO", 50), hidden("ALAMAT", 255), hidden("KOTA", 50),
             hidden("PROPINSI", 50), hidden("KODEPOS", 6), hidden("TELEPON", 50), hidden("FAX", 50),
             hidden("EMAIL", 50), hidden("CP", 50), hidden("HP", 50)});
    declare(qDepo, "select kd_depo, nama_depo, alamat, kota, telepon from daftar_depo",
            {text("NAMA_DEPO", 50), text("KD_DEPO", 2, "KODE"), hidden("ALAMAT", 255), hidden("KOTA", 50),
             hidden("TELEPON", 50)});
    declare(qDivisi, "select kd_div, divisi from daftar_divisi", {text("DIVISI", 50), text("KD_DIV", 3)});
    // VPRINT joins user, day, month name and time: user "kasir" on 5 May 2024 at 14:30 gives
    // "Kasir, 05 Mei 2024 14:30". PostgreSQL arrays count from 1, so the month number picks its
    // name directly.
    declare(qDateTime,
            "select upper(session_user) as vuser, localtimestamp(0) as vdatetime,\n"
            // The print stamp names the month in Indonesian, whatever the server's language.
            "initcap(session_user)||', '||to_char(localtimestamp(0),'dd ')||(array['Jan','Feb','Mar','Apr','Mei',"
            "'Jun','Jul','Agu','Sep','Okt','Nov','Des'])[extract(month from localtimestamp(0))::int]||"
            "to_char(localtimestamp(0),' yyyy hh24:mi') as vprint,\n"
            "ftgl_bukti() as vtgl_bukti",
            {text("VUSER", 30), dateTime("VDATETIME"), text("VPRINT", 58), dateTime("VTGL_BUKTI")});
    Field kdLokasi = text("KD_LOKASI", 12, "KODE");
    kdLokasi.displayWidth = 6;
    declare(qLokasi, "select * from vdaftar_lokasi", {kdLokasi, text("NAMA_LOKASI", 50)});
    // Rights belong to a menu type, not to a user: the join finds the type of :puser and returns
    // that type's rows. Users of the same type therefore share their rights.
    declare(qMenuUser,
            "select a.nama_menu, a.isvis, a.isread, a.isadd, a.isedit, a.isdel, a.isunpost, a.isunpost2,\n"
            "a.isunpost3, a.isprint, a.isexport, a.tipe_menu, a.no_urut, a.no_urut_d\n"
            "from daftar_tipe_menu_detail a join daftar_user b on a.tipe_menu = b.tipe_menu\n"
            "where b.nama_user=:puser\n"
            "order by a.nama_menu",
            {text("NAMA_MENU", 100), text("ISVIS", 1), text("ISREAD", 1), text("ISADD", 1), text("ISEDIT", 1),
             text("ISDEL", 1), text("ISUNPOST", 1), text("ISUNPOST2", 1), text("ISUNPOST3", 1), text("ISPRINT", 1),
             text("ISEXPORT", 1), text("TIPE_MENU", 50), number("NO_URUT"), number("NO_URUT_D")});

    // The division's own entries to the shared numbering (klv.fno_bukti in the demo division).
    declare(Fno_Bukti, "select fno_bukti(:pkode_form, :ptgl) as no_bukti", {text("NO_BUKTI", 4000)});
    declare(FKD_Item_WIP, "select fkd_item_wip(:pkode_form, :ptgl) as no_bukti", {text("NO_BUKTI", 4000)});
    QString ttd;
    // Each pass adds one line of three columns: block 2 gives "ttd21, ttd22, ttd23,". Seven blocks
    // make 21 columns, and the comma that ends the last line is needed because "distribusi"
    // follows it.
    for (int block = 1; block <= 7; ++block)
        ttd += QStringLiteral("ttd%1%2, ttd%1%3, ttd%1%4,\n").arg(block).arg(1).arg(2).arg(3);
    qJnsTransaksi.setSql("select nama_form, kd_form, judul_laporan, proses, departemen, jenis,\n" + ttd +
                         "distribusi, unpost1, unpost2, unpost3, unpost4, ftgl_bukti() as vtgl_bukti "
                         "from daftar_transaksi\nwhere nama_form=:pnama_form");
    declare(qJnsTransaksiCount, "select count(*) as ndata from daftar_transaksi\nwhere nama_form=:pnama_form",
            {number("NDATA")});
    // The form code comes from the sequence on the server, so the caller supplies only the form's
    // name and title.
    qJnsTransaksiInsert.setSql("insert into daftar_transaksi\n(kd_form, nama_form, judul_laporan)\nvalues\n"
                               "(nextval('seq_daftar_transaksi'), :pnama_form, :pjudul_form)");
    // Returns the number of the next print, not of those made: with no row for the document it
    // gives 1, with two rows it gives 3. Reading it records nothing; qPrintInput adds the row that
    // raises the next count.
    declare(qPrint,
            "select (vcount+1) as vcount from\n"
            "(select count(*) as vcount from print_table\nwhere no_reg_os=:pno_reg_os) q",
            {number("VCOUNT")});
    qPrintInput.setSql("insert into print_table\n(no_reg_os)\nvalues\n(:pno_reg_os)");
    declare(qSeq, "select nextval('no_reg_global') as seq", {number("SEQ")});

    declare(qLookMU, "select mu, default_kurs from mu", {text("MU", 3), number("DEFAULT_KURS", "KURS", "0.0,0")});
    declare(qSlsman, "select * from vdaftar_slsman",
            {text("ID_SLSMAN", 8, "NO. ID"), text("SLSMAN", 50, "CLUSTER/ SLSMAN"), text("NIK", 8),
             text("NAMA_KARYAWAN", 12), text("KD_DEPO", 2), text("KD_DIV", 3)});
    declare(qOutletKategori, "select * from daftar_outlet_kategori", {text("KATEGORI", 12)});
    declare(qDaftarKaryawanLook, "select * from vdaftar_karyawan_look",
            {text("NIK", 12), text("NAMA_KARYAWAN", 50), text("JNS_KEL", 1), text("KD_BAG", 50),
             text("NAMA_BAGIAN", 100), text("KD_JAB", 50), text("NAMA_JABATAN", 100), text("KD_DEPO", 2),
             text("ALAMAT", 255), text("KOTA", 50), text("HP", 50)});
    declare(qJenisSuplier, "select * from daftar_prinsipal_jenis\norder by jns_prinsipal", {text("JNS_PRINSIPAL", 50)});
    declare(qTipeHrgJual, "select * from vtipe_hrg_jual",
            {text("TIPE_HARGA", 50), number("PROFIT", "", "0.0,0;;(0.0,0);-")});
    // Built by hand because the helpers above make no integer field.
    Field idx = Field::data("IDX");
    idx.type = FieldType::Integer;
    idx.visible = false;
    declare(qSize, "select * from daftar_size", {text("LSIZE", 50, "SIZE"), hidden("XSIZE", 12), idx});
    declare(qPelabuhan, "select * from daftar_pelabuhan", {text("KD_PEL", 10), text("NAMA_PELABUHAN", 50)});
    declare(qItemAll, "select * from vdaftar_item_all",
            {text("KD_ITEM", 12, "KODE"), text("NAMA_ITEM", 80), text("SAT_A", 12), text("SAT_T", 12),
             text("SAT_D", 12), number("RA"), number("RT"), number("RD"), hidden("ID_PRINSIPAL", 6),
             hidden("NAMA_PRINSIPAL", 50), hidden("KD_KEL", 12), hidden("BRAND", 50), hidden("KELOMPOK", 50),
             hidden("SUB_KELOMPOK", 50), hidden("BKP", 1), number("KG_A", "", "", false),
             number("KG_T", "", "", false), number("KG_D", "", "", false), number("P", "", "", false),
             number("T", "", "", false), number("L", "", "", false), hidden("PPN", 3)});
    declare(qEkspedisi,
            "select\n id_ekspedisi,\n nama_ekspedisi,\n alamat,\n kota,\n telepon,\n fax,\n cp,\n hp\n"
            "from vdaftar_ekspedisi",
            {text("ID_EKSPEDISI", 6, "NO. ID"), text("NAMA_EKSPEDISI", 50), text("KOTA", 50), text("TELEPON", 50),
             text("CP", 50), text("HP", 50), hidden("ALAMAT", 255), hidden("FAX", 50)});
    // The key by which this editable dataset identifies a row; the read-only lookups need none.
    qEkspedisi.setKeyFields({"ID_EKSPEDISI"});
    // The customer columns belong to the customer form; the list exposes what the server sends.
    qOutlet.setSql("select * from daftar_outlet");
    declare(qRekananSubkon,
            "select * from daftar_prinsipal\nwhere jenis = 'JASA SUBKON'\norder by id_prinsipal",
            {text("ID_PRINSIPAL", 6, "KODE"), text("NAMA_PRINSIPAL", 50, "NAMA"), text("ALAMAT", 255),
             text("KOTA", 50)});
    const char *qty = "#,#;(#,#);-";
    // The test on ispost stands in the join, not in a where clause, so a detail row whose header
    // is not posted stays in the list with an empty NO_REFF. The contract number is cast to text
    // rather than no_reff to a number, so a reference that is not numeric finds no contract
    // instead of failing the query.
    declare(BOM,
            "select a.*, b.no_reff, c.no_reff as no_reff2 from bom_d a\n"
            "left join bom b on a.no_reg_os=b.no_reg_os and b.ispost='1'\n"
            "left join kontrak c on b.no_reff=cast(c.no_reg_os as varchar)\n"
            "order by a.no_reg_os",
            {number("NO_REG_D", "NO_BOM"), text("NO_REFF", 20, "NO KONTRAK"), text("NO_REFF2", 50, "NO. REFF"),
             text("STYLE", 12), text("ITEM", 50), text("COLOR", 50), text("SATUAN", 12),
             number("TOT_QTY", "TOTAL QTY", qty), number("XXS", "", qty, false), number("XS", "", qty, false),
             number("S", "", qty, false), number("M", "", qty, false), number("L", "", qty, false),
             number("XL", "", qty, false), number("X0", "", qty, false), number("X1", "", qty, false),
             number("X2", "", qty, false), number("X3", "", qty, false), hidden("KELOMPOK", 50),
             number("NO_REG_OS", "NO_JOB_ORDER", "", false), hidden("KETERANGAN", 255)});
    BOM.setKeyFields({"NO_REG_D"});
    // The three views share one column list. Only the last one brings its own headings for the
    // reference number, the cluster and the salesman.
    for (auto [q, view, faktur, cluster, slsman] :
         {std::tuple{&qOutstandingOS2SJ, "voutstanding_os2sj", "", "", ""},
          std::tuple{&qOutstandingSJ2DO, "voutstanding_sj2do", "", "", ""},
          std::tuple{&qOutstandingDO2FT, "voutstanding_do2ft", "NO_FAKTUR", "CLUSTER", "NAMA SLSMAN"}}) {
        declare(*q, QStringLiteral("select * from %1").arg(view),
                {number("NO_REG_OS_REFF", faktur), dateTime("TGL", "dd mmm yyyy"), text("SLSMAN", 50, cluster),
                 text("NAMA_KARYAWAN", 50, slsman), text("NAMA_OUTLET", 50), number("NILAI_FAKTUR", "", qty)});
    }
}

// The flag is set before the call, so whatever still runs after endProgram returns, such as the
// rest of pLogin, can see that the program is ending.
void TDMFrm::endProgram(int code) {
    m_ended = true;
    ui::Dialogs::endProgram(code);
}

// Also runs when pLogin drops a rejected connection, so the next login never starts on rows of the
// previous one.
void TDMFrm::closeLoginSet() {
    for (db::Query *q : {&qPerusahaan, &qDepoDefault, &qDepo, &qDivisi, &qDateTime, &qLokasi, &qMenuUser}) q->close();
}

// Tells whether the configured home page can be fetched, waiting in a local event loop. The answer
// only chooses the caption of the connect dialog; a false one does not stop the login.
bool TDMFrm::homePageAnswers() {
    const QUrl url(settings.homePageUrl);
    // An address without a scheme, such as "example.com", is turned down here without any network
    // traffic.
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    QNetworkAccessManager net;
    QNetworkRequest request(url);
    // This limit concerns a transfer that stalls. The timer below bounds the whole request, so a
    // server that keeps sending a little at a time cannot hold the login longer than 5000 ms.
    request.setTransferTimeout(HomePageProbeMs);
    QNetworkReply *reply = net.get(request);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    // An unbounded wait here would stall the login behind a dead network.
    connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(HomePageProbeMs);
    // A reply already finished will not signal again, so entering the loop then would leave
    // nothing to end it. An abort by the timer also emits finished.
    if (!reply->isFinished()) loop.exec();
    // Qt reports HTTP errors such as 404 here too, so a server that answers with an error page
    // counts as not answering.
    const bool ok = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}

// The common end of every login that gives up: tried out, cancelled at the connect dialog, turned
// down after connecting, or given an invalid division name.
void TDMFrm::connectionFailed() {
    ui::Dialogs::error("Koneksi Bermasalah !, Hubungi Tim IT !");
    endProgram(1);
}

// Returns either connected or with m_ended set, so a caller has to test programEnded() before
// going on. Cancelling the division prompt ends with code 0, cancelling the connect dialog with
// code 1.
void TDMFrm::pLogin() {
    DivisionName = "KLV";
    // Closes the login datasets through afterDisconnect, before the division and schema change.
    OS.disconnect();
    QString division = DivisionName;
    if (!ui::Dialogs::inputBox("Pilih Divisi", "Divisi : ", division) || division.isEmpty()) {
        endProgram(0);
        return;
    }
    DivisionName = division;
    // The division becomes the schema only as a plain identifier; it never reaches a statement otherwise.
    if (!db::Session::isPlainIdentifier(DivisionName)) {
        connectionFailed();
        return;
    }
    OS.setSchema(DivisionName);
    m_connectCaption = homePageAnswers() ? "Trial Online, Server=" + settings.onlineServerAddress + ":5432:kalvora"
                                         : "Contoh isian Server=" + settings.exampleServerAddress + ":5432:kalvora";
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        // Copies are edited, so a cancelled dialog leaves the session's values alone. After a
        // failed attempt the dialog starts from the values last typed.
        QString user = OS.userName, password = OS.password, server = OS.server;
        if (!ui::Dialogs::login(m_connectCaption, user, password, server)) break;
        OS.userName = user;
        OS.password = password;
        OS.server = server;
        // Cleared for each attempt, since a message left from an earlier one would make a good
        // connection look rejected.
        m_afterConnectError.clear();
        try {
            OS.connect();
        } catch (const db::DbError &e) {
            // Only a failed connect is tried again. A connection that opens but is turned down by
            // OSAfterConnect leaves the loop at once, as another password would not cure it.
            ui::Dialogs::error(e.message());
            continue;
        }
        // Checked before the error text: a user without menu rights has already been told so, and
        // the program is ending.
        if (m_ended) return;
        if (m_afterConnectError.isEmpty()) return;
        ui::Dialogs::error(m_afterConnectError);
        OS.disconnect();
        break;
    }
    connectionFailed();
}

// Finishes the login on the fresh connection. A version mismatch or a missing menu returns early
// and leaves OS2 as it was; a database error is recorded and OS2 is still prepared.
void TDMFrm::OSAfterConnect() {
    if (!OS.isConnected()) return;
    try {
        // "SYS" is the administrative login: exact and case-sensitive.
        // A program and a database of different migrations would misread each other's tables; the
        // administrator still logs in, to look and to upgrade.
        if (OS.userName.toUpper() != "SYSTEM") {
            // For SYS the check gets an empty schema name in place of the division's.
            m_afterConnectError =
                db::Installer::versionMismatch(OS, DivisionName == "SYS" ? QString() : OS.schema());
            if (!m_afterConnectError.isEmpty()) return;
        }
        if (DivisionName != "SYS") {
            if (OS.userName.toUpper() != "SYSTEM") {
                qPerusahaan.open();
                // The order matters: the depot needs the company row, and the rights below need
                // VUSER from qDateTime.
                qDepoDefault.setParam("pkd_depo", qPerusahaan.text("KD_DEPO"));
                qDepoDefault.open();
                qDepo.open();
                qDivisi.open();
                qDateTime.open();
                qLokasi.open();
                qMenuUser.setParam("puser", qDateTime.text("VUSER"));
                qMenuUser.open();
            }
            // For SYSTEM qMenuUser was not opened above, so the isOpen test skips the check. For
            // others, no row means that no menu type with rights is assigned.
            if (qMenuUser.isOpen() && qDateTime.isOpen() && qMenuUser.isEmpty() &&
                qDateTime.text("VUSER") != "SYSTEM") {
                ui::Dialogs::info("Maaf, anda belum punya akses menu !, hub. tim IT !");
                endProgram(1);
                return;
            }
        }
    } catch (const db::DbError &e) {
        // Runs inside the connect's signal: the login reports it, nothing throws through Qt.
        m_afterConnectError = e.message();
    }
    // Ends any connection still held under the former owner before the new division's user and
    // schema are set.
    OS2.disconnect();
    // No password: only the administrator's update asks for the owner's, ordinary work never needs it.
    OS2.userName = OS.schema();
    OS2.password.clear();
    OS2.server = OS.server;
    OS2.setSchema(OS.schema());
}

// No value means that the login set is closed or the menu item has no row; a row without rights
// returns a MenuRights with all flags false. Callers can tell the two apart.
std::optional<MenuRights> TDMFrm::menuRights(const QString &menuItem) {
    if (!qMenuUser.isOpen() || !qMenuUser.locate("NAMA_MENU", menuItem)) return std::nullopt;
    // Reads the row that locate() has just made current. Anything but exactly "+" counts as not
    // granted.
    auto granted = [this](const char *column) { return qMenuUser.text(column) == "+"; };
    MenuRights r;
    r.isVis = granted("ISVIS");
    r.isRead = granted("ISREAD");
    r.isAdd = granted("ISADD");
    r.isEdit = granted("ISEDIT");
    r.isDel = granted("ISDEL");
    r.isUnpost = granted("ISUNPOST");
    r.isUnpost2 = granted("ISUNPOST2");
    r.isUnpost3 = granted("ISUNPOST3");
    r.isPrint = granted("ISPRINT");
    r.isExport = granted("ISEXPORT");
    return r;
}

} // namespace kalvora::app
