/*
 * Checks document rules that the database itself enforces, by sending plain SQL and procedure
 * calls through real sessions. The fixture seeds accounts and rights, opens a session as demo, and
 * builds a posted delivery note for the tests to work on. Statements under test mostly run on that
 * session, while the stored state is mainly read back through admin(). The tests cover the lock on
 * posted notes, unposting with a right and a reason, and a document kind declared on the spot.
 */
#include "sales/SalesFixture.h"
#include "support/TestDb.h"

using namespace kalvora;

// Document rules the server keeps by declaration: keys, posting checks, the posted lock on headers
// and lines, and unposting only through the unpost procedures with the right and a reason.
class DocumentsTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        test::addSalesAccounts(admin());
        grantRights("DEMO", {"OrderSales1"});
        s = connectAs("demo");
    }

    // A posted delivery note with one line; returns its key.
    QString postedNote() {
        // The key is left out of the insert and comes back through returning, so the database
        // assigns it; later statements bind it as text and cast it to numeric.
        const QString key = s->exec("insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, jenis, mu, kurs,"
                                    " id_outlet, nama_outlet, top, no_bukti) values ('180', '2016-05-10', '01',"
                                    " '1', 'LOK', 'IDR', 1, 'C0001', 'TOKO UJI', 30, '180/1605/00007')"
                                    " returning no_reg_os")
                                .text(0, 0);
        // The line has to go in while the note is still unposted, because adding one to a posted
        // note is refused with P0001.
        s->exec("insert into order_sales_d (no_reg_os, kd_item, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d, mode_calc)"
                " values ($1::numeric, 'A01', 'PCS', 0, 0, 1, '1', 'EXC', 4, 1000, '1')",
                {key});
        s->exec("update order_sales set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    // Reads one header column as text through the admin session. The column name is spliced into
    // the SQL because an identifier cannot be a bound parameter, so pass only literal column
    // names; the key is bound.
    QString note(const QString &key, const QString &column) {
        return admin().exec("select " + column + "::text from order_sales where no_reg_os = $1::numeric", {key})
            .text(0, 0);
    }

    // Null until the last step of SetUp, so postedNote() depends on SetUp having finished.
    std::unique_ptr<db::Session> s;
};

TEST_F(DocumentsTest, PostedNoteRefusesPlainChangesAndKeepsDeclaredColumnsWritable) {
    const QString key = postedNote();
    struct Case {
        const char *what, *sql, *sqlState;
    };
    // The expected state depends on the kind of refusal: 42501 for clearing ispost directly, 55000
    // for changing a locked column on the header or line, and P0001 for adding or deleting rows.
    // The message opening is the same for all of them.
    const Case cases[] = {
        {"unpost by plain update", "update order_sales set ispost = '0' where no_reg_os = $1::numeric", "42501"},
        {"number", "update order_sales set no_bukti = '180/1605/00099' where no_reg_os = $1::numeric", "55000"},
        {"date", "update order_sales set tgl = '2016-05-11' where no_reg_os = $1::numeric", "55000"},
        {"amount", "update order_sales set nilai_faktur = 1 where no_reg_os = $1::numeric", "55000"},
        {"line quantity", "update order_sales_d set qty_d = 40 where no_reg_os = $1::numeric", "55000"},
        {"line price", "update order_sales_d set hrg_d = 1, mode_calc = '0' where no_reg_os = $1::numeric",
         "55000"},
        {"line added", "insert into order_sales_d (no_reg_os, kd_item, qty_d) values ($1::numeric, 'A02', 1)",
         "P0001"},
        {"line removed", "delete from order_sales_d where no_reg_os = $1::numeric", "P0001"},
        {"note removed", "delete from order_sales where no_reg_os = $1::numeric", "P0001"},
    };
    // Each statement should fail and leave the note as it was, so the cases can share one note.
    // ADD_FAILURE does not end the test, so the remaining cases still run, and the trace names the
    // one that failed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            s->exec(c.sql, {key});
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.sqlState(), c.sqlState);
            EXPECT_TRUE(e.message().startsWith("Maaf, data sudah di-POSTING")) << e.message().toStdString();
        }
    }
    // An error alone does not prove that nothing was written, so the values are read back: the
    // quantity is still 4, not the 40 that was tried.
    EXPECT_EQ(note(key, "ispost"), "1");
    EXPECT_EQ(note(key, "no_bukti"), "180/1605/00007");
    EXPECT_EQ(admin().exec("select qty_d::text from order_sales_d where no_reg_os = $1::numeric", {key}).text(0, 0),
              "4");
    // Posting the single line gave one stock card row, and the refused changes neither added nor
    // removed any.
    EXPECT_EQ(admin().exec("select count(*) from kartu_stok_sales where no_reg_bukti = $1::numeric", {key})
                  .text(0, 0),
              "1");

    // What happens to a note after posting stays open: notes, transfer and delivery marks, payment.
    s->exec("update order_sales set catatan = 'dikirim sore', isperalihan = '1', isterkirim = '1', bayar = 100,"
            " nilai_tagihan = nilai_faktur - 100 where no_reg_os = $1::numeric",
            {key});
    EXPECT_EQ(note(key, "catatan"), "dikirim sore");
    EXPECT_EQ(note(key, "isperalihan"), "1");
    // No statement here sets opr_update, so the database fills it, with the session's user in
    // upper case.
    EXPECT_EQ(note(key, "opr_update"), "DEMO");
}

TEST_F(DocumentsTest, UnpostNeedsTheRightOfTheFormsMenuItemAndLogsTheReason) {
    const QString key = postedNote();
    // A clerk whose rights row for the delivery note lacks ISUNPOST.
    createUser("clerk_unpost", "Rahasia-1");
    // The single minus, sixth of the ten marks, is the withheld right. Rights are stored under the
    // upper-case name, though the login is lower case.
    grantRights("CLERK_UNPOST", {"OrderSales1"}, "+++++-++++");
    auto clerk = connectAs("clerk_unpost");
    try {
        clerk->exec("call proc_unpost_os($1::numeric, 'OrderSalesFrm', 'salah harga')", {key});
        ADD_FAILURE() << "unposted without the right";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.sqlState(), "42501");
        EXPECT_EQ(e.message(), "Maaf, anda tidak punya hak UNPOST bukti ini !");
    }
    EXPECT_EQ(note(key, "ispost"), "1");
    // The count has no filter, so it also shows that posting wrote no entry. The single-row check
    // further down relies on the log being empty here.
    EXPECT_EQ(admin().exec("select count(*) from log_aktifitas").text(0, 0), "0");

    // Same call and arguments as the clerk's, so only the user and the rights differ.
    s->exec("call proc_unpost_os($1::numeric, 'OrderSalesFrm', 'salah harga')", {key});
    EXPECT_EQ(note(key, "ispost"), "0");
    EXPECT_EQ(note(key, "no_bukti"), "180/1605/00007");
    const db::Result log = admin().exec("select user_name, aktifitas, catatan, no_bukti::text from log_aktifitas");
    // ASSERT stops the test here if the row is missing, before the reads of row 0 below.
    ASSERT_EQ(log.rows(), 1);
    EXPECT_EQ(log.text(0, 0), "DEMO");
    EXPECT_EQ(log.text(0, 1), "UNPOST OrderSalesFrm");
    EXPECT_EQ(log.text(0, 2), "salah harga");
    // In the log, no_bukti holds the note's key, not its printed number 180/1605/00007.
    EXPECT_EQ(log.text(0, 3), key);
    // Unposting takes back the stock card row that posting had created.
    EXPECT_EQ(admin().exec("select count(*) from kartu_stok_sales where no_reg_bukti = $1::numeric", {key})
                  .text(0, 0),
              "0");
    // Reopened, the note and its lines can be changed again.
    s->exec("update order_sales_d set qty_d = 5 where no_reg_os = $1::numeric", {key});
}

// A new document kind is a pair of tables, its row and one call; no shared function changes.
TEST_F(DocumentsTest, NewDocumentKindGetsItsRulesFromItsDeclaration) {
    // The two array literals name the columns that stay writable after posting, catatan on the
    // header and cetak on the lines; the checks below rely on exactly these.
    admin().execScript(R"(
        set role klv;
        create sequence seq_uji_dok;
        create table uji_dok (no_reg_os numeric primary key, tgl timestamp(0), no_bukti varchar(15),
                              ispost varchar(1) not null default '0', isbatal varchar(1) not null default '0',
                              nilai numeric, catatan varchar(255));
        create table uji_dok_d (no_reg_d numeric primary key default nextval('no_reg_d'),
                                no_reg_os numeric not null references uji_dok, qty numeric, cetak numeric);
        call attach_document_triggers('uji_dok', 'uji_dok_d', 'no_reg_os', 'seq_uji_dok', '77', true,
                                      '{catatan}', '{cetak}');
        reset role;
    )");
    const QString key =
        s->exec("insert into uji_dok (tgl, nilai) values ('2016-05-10', 10) returning no_reg_os").text(0, 0);
    // The insert gives no key and the table has no default for it, so the attached rules supply
    // it: 16 matches the year of tgl, and 77 is the code passed in the declaration.
    EXPECT_TRUE(key.startsWith("1677")) << key.toStdString();
    // Posting is refused while the document has no lines; the same update passes once one is
    // added.
    EXPECT_THROW(s->exec("update uji_dok set ispost = '1' where no_reg_os = $1::numeric", {key}), db::DbError);
    s->exec("insert into uji_dok_d (no_reg_os, qty, cetak) values ($1::numeric, 3, 0)", {key});
    s->exec("update uji_dok set ispost = '1' where no_reg_os = $1::numeric", {key});
    // nilai and qty are in neither list, so both updates are refused, while catatan and cetak go
    // through.
    EXPECT_THROW(s->exec("update uji_dok set nilai = 11 where no_reg_os = $1::numeric", {key}), db::DbError);
    EXPECT_THROW(s->exec("update uji_dok_d set qty = 4 where no_reg_os = $1::numeric", {key}), db::DbError);
    s->exec("update uji_dok set catatan = 'ok' where no_reg_os = $1::numeric", {key});
    s->exec("update uji_dok_d set cetak = cetak + 1 where no_reg_os = $1::numeric", {key});
    EXPECT_EQ(admin().exec("select cetak::text from uji_dok_d").text(0, 0), "1");
    // Names reach the helper's statements only as plain identifiers.
    EXPECT_THROW(admin().execScript("set role klv; call attach_document_triggers('uji_dok; drop table uji_dok', null)"),
                 db::DbError);
    // The failing script sets a role and has no reset of its own, so the admin session's role is
    // restored before it is used again.
    admin().execScript("reset role");
    // The surviving row shows that the drop table text inside the name was never run.
    EXPECT_EQ(admin().exec("select count(*) from uji_dok").text(0, 0), "1");
}
