// The rights rows hold on the server: a login writes documents and master rows only as far as the
// rights row of the form owning the row allows, however the statement reaches the server. One table
// of attempts (login, statement, refusal) and the log rows they leave.
#include "sales/SalesFixture.h"
#include "support/TestDb.h"

#include <QCoreApplication>

using namespace kalvora;

namespace {

// The logins of this run carry the process id, because roles are shared by the databases of a
// cluster and two runs would otherwise claim the same names.
const QString Run = QString::number(QCoreApplication::applicationPid());
const QString Reader = "hak_baca_" + Run;     // every form of the table below: read only
const QString Clerk = "hak_tulis_" + Run;     // every right but unpost
const QString Adder = "hak_tambah_" + Run;    // read and add only
const QString Transfer = "hak_pindah_" + Run; // location transfers only, every right
const QString Booker = "hak_bayar_" + Run;    // receivable bookings only, every right
const QString Importer = "hak_pib_" + Run;    // import declarations only, every right

// Pembayaran1 and PIB1 are left out on purpose of the cases: the set-up gives them to Booker and
// Importer alone, so what those two may write comes from that one form.
const QStringList Forms = {"OrderSales1", "ItemBarang1", "PerkiraanCOA1", "DepoGudangLokasi1", "PindahLokasi1"};

// The set-up commits one posted and one open sales note, a cash voucher and an import declaration.
// The table test tries statements on them and rolls back; the second test lets its writes commit
// and reads the log they leave.
class WriteRightsTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        // Posting a sales note books it, so the accounts have to exist before the note further
        // down is posted.
        test::addSalesAccounts(admin());
        grantRights("DEMO", Forms);
        createUser(Reader, "Hanya_Baca_1");
        grantRights(Reader.toUpper(), Forms, "++--------");
        createUser(Clerk, "Tanpa_Unpost_2");
        grantRights(Clerk.toUpper(), Forms, "+++++-++++");
        createUser(Adder, "Hanya_Tambah_3");
        // Read and add, but no edit. This login shows the difference between a note of one's own,
        // which it may finish, and a note of another user, which it may not touch.
        grantRights(Adder.toUpper(), Forms, "+++-------");
        createUser(Transfer, "Pindah_Saja_4");
        // With no mask given the login gets the default rights of grantRights, here for a single
        // form.
        grantRights(Transfer.toUpper(), {"PindahLokasi1"});
        createUser(Booker, "Buku_Bayar_5");
        grantRights(Booker.toUpper(), {"Pembayaran1"});
        createUser(Importer, "Impor_Saja_6");
        grantRights(Importer.toUpper(), {"PIB1"});
        // The server assigns the key and "returning" hands it back. The cases name it as $D, and
        // the voucher's key as $V.
        declaration = admin().exec("insert into pib (kd_form, tgl) values ('274', '2016-03-10') returning no_reg_os").text(0, 0);
        voucher = admin().exec("insert into bukti_bayar (kd_form, tgl, jns_bayar, kd_depo)"
                               " values ('119', '2016-05-10', 'BAYAR AR', '01') returning no_reg_os").text(0, 0);
        // Several cases aim at item A01; without this row their updates would match nothing and
        // prove nothing.
        admin().exec("insert into daftar_item (kd_item, nama_item) values ('A01', 'KAOS')");
        // This session must be open before the first call of note(), which writes through it. It
        // stays open for the length of the test, and the second test cancels with it.
        demo = connectAs("demo");
        posted = note();
        // The line goes in while the note is still open, and the posting follows as an update of
        // its own. The second note stays open and has no lines.
        demo->exec("insert into order_sales_d (no_reg_os, kd_item, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d,"
                   " mode_calc) values ($1::numeric, 'A01', 'PCS', 0, 0, 1, '1', 'EXC', 4, 1000, '1')",
                   {posted});
        demo->exec("update order_sales set ispost = '1' where no_reg_os = $1::numeric", {posted});
        open = note();
    }

    // Adds an open sales note as demo and returns its key. Outside a transaction the insert
    // commits at once, so the sessions of the attempts can see it. That demo is the writer
    // matters: to Adder these are notes of another user.
    QString note() {
        return demo
            ->exec("insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, jenis, mu, kurs, id_outlet,"
                   " nama_outlet, top) values ('180', '2016-05-10', '01', '1', 'LOK', 'IDR', 1, 'C0001',"
                   " 'TOKO UJI', 30) returning no_reg_os")
            .text(0, 0);
    }

    // "" when the statement goes through, else "SQLSTATE message"; always rolled back.
    QString attempt(const QString &who, const QString &sql) {
        // Each attempt gets its own session, so a "set role" or a temporary table of one case
        // cannot reach the next.
        auto s = connectAs(who);
        try {
            s->exec("begin");
            // The keys are put in as text because a case may be a script of several statements,
            // which takes no bound values. They are numbers, so a replaced key cannot bring in
            // another placeholder, and the $$ quotes of the plpgsql case match none of the four.
            // The replacing works on a copy, leaving the table as written.
            s->execScript(QString(sql).replace("$P", posted).replace("$O", open).replace("$V", voucher).replace("$D", declaration));
            s->exec("rollback");
            return {};
        } catch (const db::DbError &e) {
            // A transaction that met an error accepts nothing but its end. The connection is asked
            // first, since the error may have been its loss.
            if (s->isConnected()) s->exec("rollback");
            return e.sqlState() + ' ' + e.message().section("\n\n", 0, 0);
        }
    }

    // Reads one column of a sales note through the admin session, so the result does not depend on
    // the rights under test. The column name is joined into the SQL and must be a plain
    // identifier; the cast makes numbers and flags comparable as text.
    QString noteColumn(const QString &key, const QString &column) {
        return admin().exec("select " + column + "::text from order_sales where no_reg_os = $1::numeric", {key})
            .text(0, 0);
    }

    std::unique_ptr<db::Session> demo;
    QString posted, open, voucher, declaration;
};

// The row decides which form's right counts, not just the table: Transfer may add a pindah_lokasi
// row of kd_form 276 but not one of 282. Lines belong to their note, so adding one to an open note
// asks for the edit right, not the add right. Statements sent through a procedure, a group role or
// a trigger meet the same refusals as direct ones.
TEST_F(WriteRightsTest, EveryWriteNeedsTheRightOfTheFormOwningTheRow) {
    const QString Edit = "42501 Maaf, anda tidak berhak EDIT data !";
    const QString Add = "42501 Maaf, anda tidak berhak TAMBAH data !";
    const QString Delete = "42501 Maaf, anda tidak berhak HAPUS data !";
    // Cancelling has its own right and text. A direct update of isbatal and proc_cancel_os must
    // both end in it, so neither way avoids the other's check.
    const QString Cancel = "42501 Maaf, anda tidak punya hak BATAL-kan bukti ini !";
    // An empty refusal means the statement must go through. The accepted cases stand beside
    // refused ones to show that a refusal comes from the missing right and not from the statement
    // itself. For the limits, 5e12 fits bayar, whose bound is 999,999,999,999,999, while 1e15 is
    // one more than the bound and is refused.
    const struct {
        QString who;
        const char *what, *sql;
        QString refusal;
    } cases[] = {
        {Reader, "cancel a posted note", "update order_sales set isbatal = '1' where no_reg_os = $P", Cancel},
        {Reader, "cancel it through the procedure", "call proc_cancel_os($P, 'OrderSalesFrm')", Cancel},
        {Clerk, "cancel it without the unpost right", "call proc_cancel_os($P, 'OrderSalesFrm')", Cancel},
        {"demo", "cancel it with the right", "call proc_cancel_os($P, 'OrderSalesFrm')", ""},
        {Reader, "write payments on a posted invoice",
         "update order_sales set bayar = 1, nilai_tagihan = 0, islunas = '1' where no_reg_os = $P", Edit},
        {Reader, "approve an open note", "update order_sales set ispost = '1' where no_reg_os = $O", Edit},
        {Reader, "add a note",
         "insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi) values ('180', '2016-05-10', '01', '1')", Add},
        {Reader, "add a line to an open note",
         "insert into order_sales_d (no_reg_os, kd_item, qty_d) values ($O, 'A01', 1)", Edit},
        {Reader, "delete an open note", "delete from order_sales where no_reg_os = $O", Delete},
        {Clerk, "delete an open note with the right", "delete from order_sales where no_reg_os = $O", ""},
        {Adder, "edit a note another user added", "update order_sales set keterangan = 'X' where no_reg_os = $O",
         Edit},
        {Reader, "edit the item master", "update daftar_item set nama_item = 'X' where kd_item = 'A01'", Edit},
        {Reader, "edit the chart of accounts", "update daftar_perkiraan set nama_perkiraan = 'X'", Edit},
        {Reader, "delete a location", "delete from daftar_lokasi", Delete},
        {Clerk, "edit the item master with the right", "update daftar_item set nama_item = 'X'", ""},
        {Reader, "edit as the users' group",
         "set role klv_user; update daftar_item set nama_item = 'X' where kd_item = 'A01'", Edit},
        {Transfer, "a transfer of another form's kind",
         "insert into pindah_lokasi (kd_form, tgl) values ('282', '2016-05-10')", Add},
        {Transfer, "a transfer of its own kind",
         "insert into pindah_lokasi (kd_form, tgl) values ('276', '2016-05-10')", ""},
        // A booking takes the cash voucher a step further: the booking form changes the voucher's row,
        // but adds no voucher.
        {Booker, "book a cash voucher", "update bukti_bayar set keterangan = 'X' where no_reg_os = $V", ""},
        {Reader, "book a cash voucher without a right", "update bukti_bayar set keterangan = 'X' where no_reg_os = $V",
         Edit},
        {Booker, "add a cash voucher",
         "insert into bukti_bayar (kd_form, tgl, jns_bayar, kd_depo) values ('119', '2016-05-10', 'BAYAR AR', '01')",
         Add},
        {Reader, "a write from a trigger of one's own",
         "create temp table t (x int);"
         " create function pg_temp.f() returns trigger language plpgsql as $$ begin"
         " update klv.order_sales set ispost = '1' where no_reg_os = new.x; return new; end $$;"
         " create trigger t after insert on t for each row execute function pg_temp.f();"
         " insert into t values ($O)",
         Edit},
        // The division's functions read their lines by the trigger's table name, here one of his own.
        {Reader, "a trigger of the division on a table of one's own",
         "create temp table baris_saya (like klv.order_sales_d including defaults);"
         " create trigger t after insert on baris_saya for each row"
         " execute function klv.ftr_sales_header_totals('order_sales', 'no_reg_os');"
         " insert into baris_saya (no_reg_os, sub_total) values ($O, 5e8)",
         Edit},
        {"demo", "a negative quantity", "update order_sales_d set qty_d = -4 where no_reg_os = $P",
         "22003 Maaf, QTY_D tidak boleh negatif !"},
        {"demo", "a price of 10^15",
         "insert into order_sales_d (no_reg_os, kd_item, qty_d, hrg_d) values ($O, 'A01', 1, 1e15)",
         "22003 Maaf, HRG_D terlalu besar (batas 999.999.999.999) !"},
        // The items a declaration brings in are its lines; the other items stay the item forms'.
        {Importer, "an item of one's declaration", "insert into daftar_item (kd_item, nama_item, no_pib) values ('I01', 'KAIN', $D)",
         ""},
        {Importer, "an item of the master", "update daftar_item set nama_item = 'X' where kd_item = 'A01'", Edit},
        {Importer, "an item naming no declaration there is",
         "insert into daftar_item (kd_item, nama_item, no_pib) values ('I02', 'KAIN', 19999999)", Add},
        {Importer, "an item of the master taken into a declaration", "update daftar_item set no_pib = $D where kd_item = 'A01'",
         Edit},
        // Amounts reach further: a large firm's year in rupiah passes 10^12.
        {"demo", "an amount of 5 * 10^12", "update order_sales set bayar = 5e12 where no_reg_os = $O", ""},
        {"demo", "an amount of 10^15", "update order_sales set bayar = 1e15 where no_reg_os = $O",
         "22003 Maaf, BAYAR terlalu besar (batas 999.999.999.999.999) !"},
        {"demo", "a text longer than its column",
         "update order_sales set keterangan = repeat('x', 100000) where no_reg_os = $O",
         "22001 Maaf, isian terlalu panjang, maksimal 255 karakter !"},
        // The ledgers are the postings' own: a sale's journal line by hand, or a ledger asked for an
        // open note, is refused; a posted note's ledger may be written again.
        {"demo", "a sale's journal line by hand",
         "insert into jurnal (no_reg_os, sumber, kd_form, kd_perk, debet, kredit) values ($O, 'order_sales', '180', '1122', 1, 0)",
         "42501 Maaf, jurnal hanya ditulis lewat posting bukti !"},
        {"demo", "the ledger of an open note", "select ledger_post('order_sales', $O)",
         "42501 Bukti $O belum diposting, jurnal dan kartu stok tidak ditulis !"},
        {"demo", "the ledger of a posted note again", "select ledger_post('order_sales', $P)", ""},
        {"demo", "the ledger of a table that is no document", "select ledger_post('daftar_item', $O)",
         "P0001 Sumber posting \"daftar_item\" tidak sah !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The refusal for the ledger of an open note quotes the note's key, known only at run
        // time, so $O is replaced in the expected text as it was in the statement.
        EXPECT_EQ(attempt(c.who, c.sql), QString(c.refusal).replace("$O", open));
    }
    // The table has accepted cancels and refused approvals, yet both notes must read as the set-up
    // left them.
    EXPECT_EQ(noteColumn(posted, "isbatal"), "0");
    EXPECT_EQ(noteColumn(open, "ispost"), "0");
}

// Nothing here opens a transaction, so each statement commits and can be read back from the admin
// session.
TEST_F(WriteRightsTest, AnAdderFinishesHisOwnNoteAndCancelsAreLoggedUnderTheCallersName) {
    auto adder = connectAs(Adder);
    // The note has to be added by the adder's own session, since being its writer is what lets him
    // go on with it.
    const QString own = adder->exec("insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, jenis, mu, kurs)"
                                    " values ('180', '2016-05-10', '01', '1', 'LOK', 'IDR', 1) returning no_reg_os")
                            .text(0, 0);
    // The reader is refused a line on a note for want of the edit right. Adder lacks that right
    // too, and may add this line because the note is his.
    adder->exec("insert into order_sales_d (no_reg_os, kd_item, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d,"
                " mode_calc) values ($1::numeric, 'A01', 'PCS', 0, 0, 1, '1', 'EXC', 2, 500, '1')",
                {own});
    adder->exec("update order_sales set keterangan = 'SELESAI' where no_reg_os = $1::numeric", {own});
    EXPECT_EQ(noteColumn(own, "keterangan"), "SELESAI");

    // A log row names its writer, whatever name it was sent with.
    adder->exec("insert into log_aktifitas (user_name, jam, aktifitas) values ('DEMO', '2001-01-01', 'PALSU')");
    // One note is cancelled through the procedure and the other by a direct update. Both must
    // leave the same kind of log row, under the name of the login.
    demo->exec("call proc_cancel_os($1::numeric, 'OrderSalesFrm')", {posted});
    demo->exec("update order_sales set isbatal = '1' where no_reg_os = $1::numeric", {open});
    // Ordered by id the rows come in the order written: the adder's own, the procedure's, the
    // update's. The time is compared with 2001-01-02 because the adder sent 2001-01-01; "true"
    // means the server put its own time in place of the one sent. A missing document number reads
    // as an empty text.
    const db::Result log = admin().exec("select user_name, aktifitas, coalesce(no_bukti::text, ''),"
                                        " (jam > '2001-01-02')::text from log_aktifitas order by id");
    // The checks below read rows 0 to 2, so a wrong count stops the test here. Exactly three also
    // means that adding and editing the note left no log rows.
    ASSERT_EQ(log.rows(), 3);
    // The row was sent under the name DEMO and must carry the adder's login, in upper case as the
    // log keeps it.
    EXPECT_EQ(log.text(0, 0), Adder.toUpper());
    EXPECT_EQ(log.text(0, 3), "true");
    for (int r : {1, 2}) {
        EXPECT_EQ(log.text(r, 0), "DEMO");
        EXPECT_EQ(log.text(r, 1), "BATAL OrderSalesFrm");
    }
    EXPECT_EQ(log.text(1, 2), posted);
    EXPECT_EQ(log.text(2, 2), open);
    // Unlike in the table test, the cancel was committed and must still stand.
    EXPECT_EQ(noteColumn(posted, "isbatal"), "1");
}

} // namespace
