// VAT invoices are locked once posted like every document, written only with the rights of their
// form, and a serial names one invoice of either kind. One table of attempts (login, statement,
// refusal) on posted simple and combined invoices.
#include "support/TestDb.h"

#include <QCoreApplication>

using namespace kalvora;

namespace {

// Server roles belong to the whole PostgreSQL cluster, so the process id keeps apart the logins of
// test processes running side by side.
const QString Run = QString::number(QCoreApplication::applicationPid());
const QString Reader = "pjk_baca_" + Run; // both invoice forms: read only
const QString Clerk = "pjk_tulis_" + Run; // both invoice forms: every right but unpost

// The set-up leaves three posted invoices, keys 1 and 2 simple and key 3 combined. Attempts run
// against them on sessions of their own and roll back, so the cases start from the same state
// whatever their order.
class VatInvoiceLockTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        const QStringList forms = {"Sederhana1", "Gabungan1"};
        grantRights("DEMO", forms);
        createUser(Reader, "Pajak_Baca_1");
        // The mask holds one sign per right; set beside the clerk's mask, the sixth sign is
        // unpost, the right he lacks. Rights are given to the upper-case form of the login name,
        // while createUser and connectAs take the name as declared.
        grantRights(Reader.toUpper(), forms, "++--------");
        createUser(Clerk, "Pajak_Tulis_2");
        grantRights(Clerk.toUpper(), forms, "+++++-++++");
        // Posted invoices as the generation leaves them: written open with their lines, then posted.
        for (const auto &[header, lines, key, serial] :
             {std::tuple{"pjk_faktur_std", "pjk_faktur_detail_std", "1", "S1"},
              std::tuple{"pjk_faktur_std", "pjk_faktur_detail_std", "2", "S2"},
              std::tuple{"pjk_faktur_gabungan", "pjk_faktur_gabungan_d", "3", "G1"}}) {
            // A table name cannot be a bound parameter, so it goes in through arg(), while the key
            // and the serial are bound as $1 and $2.
            admin().exec(QStringLiteral("insert into %1 (no_reg_jual, tgl, nama_pejabat, no_seri_faktur)"
                                        " values ($1::numeric, '2026-12-01', 'SRI LESTARI', $2)")
                             .arg(header),
                         {key, serial});
            // The header's dpp is not written here, yet the closing check of the test finds 2000
            // in it, the 2 x 1000 of this line: the server derives it.
            admin().exec(QStringLiteral("insert into %1 (no_reg_jual, kd_item, jumlah, hrg) values ($1::numeric, 'K01', 2, 1000)")
                             .arg(lines),
                         {key});
            // Posting comes last because a posted invoice takes no more lines, as the clerk's "add
            // a line" case shows.
            admin().exec(QStringLiteral("update %1 set ispost = '1' where no_reg_jual = $1::numeric").arg(header), {key});
        }
    }

    // "" when the statements go through, else "SQLSTATE message"; always rolled back. The serial
    // is checked as the transaction ends: the attempts end theirs with the check.
    QString attempt(const QString &who, const QString &sql) {
        // Connecting stands outside the try, so a login that fails ends the test as an exception
        // instead of being returned as a refusal.
        auto s = connectAs(who);
        try {
            s->exec("begin");
            // Without the forced check the rollback would discard a duplicate serial unnoticed.
            // The swap case shows why the check has to wait: after its first update invoices 1 and
            // 2 both carry S2, after the second they carry S2 and S1, and no duplicate is left.
            // The semicolon is added here, so a case ends without one.
            s->execScript(sql + "; set constraints all immediate");
            s->exec("rollback");
            return {};
        } catch (const db::DbError &e) {
            // The failed statement leaves the transaction aborted until a rollback. After a lost
            // connection there is nothing to roll back, and another statement would throw out of
            // this handler.
            if (s->isConnected()) s->exec("rollback");
            // The message is cut at its first blank line, so the expected texts hold just the
            // SQLSTATE, a space and the opening paragraph.
            return e.sqlState() + ' ' + e.message().section("\n\n", 0, 0);
        }
    }
};

TEST_F(VatInvoiceLockTest, APostedInvoiceStaysAsItIsAndASerialNamesOneInvoice) {
    // The reader gets this text on posted invoices too, so a missing right is reported ahead of
    // the lock. The clerk has the edit right and therefore reaches the Locked text with the same
    // statement.
    const QString Edit = "42501 Maaf, anda tidak berhak EDIT data !";
    const QString Locked = "55000 Maaf, data sudah di-POSTING, tidak bisa di-EDIT !";
    const QString NoUnpost = "42501 Maaf, anda tidak punya hak UNPOST bukti ini !";
    const struct {
        QString who;
        const char *what, *sql;
        QString refusal;
    } cases[] = {
        {Reader, "rewrite a posted invoice's amounts", "update pjk_faktur_std set dpp = 1, ppn_rp = 0 where no_reg_jual = 1",
         Edit},
        {Reader, "renumber a posted invoice", "update pjk_faktur_std set no_seri_faktur = 'X' where no_reg_jual = 1", Edit},
        {Reader, "delete a posted invoice", "delete from pjk_faktur_std where no_reg_jual = 1",
         "42501 Maaf, anda tidak berhak HAPUS data !"},
        {Reader, "reopen a combined invoice", "update pjk_faktur_gabungan set ispost = '0' where no_reg_jual = 3", Edit},
        {Reader, "change a combined invoice's line", "update pjk_faktur_gabungan_d set hrg = 1", Edit},
        {Reader, "rewrite as the users' group", "set role klv_user; update pjk_faktur_std set dpp = 1 where no_reg_jual = 1",
         Edit},
        {Reader, "unpost", "call proc_unpost_os(1, 'FakturFrm')", NoUnpost},
        {Clerk, "rewrite a posted invoice's amounts", "update pjk_faktur_std set dpp = 1, ppn_rp = 0 where no_reg_jual = 1",
         Locked},
        {Clerk, "change its customer", "update pjk_faktur_std set nama_rekanan = 'X' where no_reg_jual = 1", Locked},
        {Clerk, "reopen it by a write", "update pjk_faktur_std set ispost = '0' where no_reg_jual = 1",
         "42501 Maaf, data sudah di-POSTING, UNPOST hanya lewat menu UnPOST !"},
        {Clerk, "delete it", "delete from pjk_faktur_std where no_reg_jual = 1",
         "P0001 Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !"},
        {Clerk, "add a line", "insert into pjk_faktur_detail_std (no_reg_jual, kd_item, jumlah, hrg) values (1, 'K9', 1, 1)",
         "P0001 Maaf, data sudah di-POSTING, tidak bisa di-TAMBAH !"},
        {Clerk, "change a line", "update pjk_faktur_detail_std set jumlah = 100 where no_reg_jual = 1", Locked},
        {Clerk, "change a combined invoice's line", "update pjk_faktur_gabungan_d set jumlah = 100", Locked},
        {Clerk, "delete a line", "delete from pjk_faktur_detail_std where no_reg_jual = 1",
         "P0001 Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !"},
        {Clerk, "unpost without the right", "call proc_unpost_os(1, 'FakturFrm')", NoUnpost},
        {Clerk, "correct the tax fields of a posted invoice",
         "update pjk_faktur_std set no_seri_faktur = 'S9', kode_pjk = '1', no_header = '02', kd_ket_tambahan = '5'"
         " where no_reg_jual = 1",
         ""},
        {Clerk, "give an invoice another's serial", "update pjk_faktur_std set no_seri_faktur = 'S2' where no_reg_jual = 1",
         "P0001 Maaf, nomor seri faktur S2 sudah dipakai !"},
        {Clerk, "give a combined invoice a simple one's serial",
         "update pjk_faktur_gabungan set no_seri_faktur = 'S1' where no_reg_jual = 3",
         "P0001 Maaf, nomor seri faktur S1 sudah dipakai !"},
        {Clerk, "add an invoice with a serial in use",
         "insert into pjk_faktur_std (no_reg_jual, tgl, nama_pejabat, no_seri_faktur) values (9, '2026-12-02', 'X', 'G1')",
         "P0001 Maaf, nomor seri faktur G1 sudah dipakai !"},
        {Clerk, "swap two serials in one renumbering",
         "update pjk_faktur_std set no_seri_faktur = 'S2' where no_reg_jual = 1;"
         " update pjk_faktur_std set no_seri_faktur = 'S1' where no_reg_jual = 2",
         ""},
        {"demo", "unpost with the right, then correct the lines",
         "call proc_unpost_os(1, 'FakturFrm'); call proc_unpost_os(3, 'FakturGabFrm');"
         " update pjk_faktur_detail_std set jumlah = 3 where no_reg_jual = 1;"
         " update pjk_faktur_gabungan_d set jumlah = 3 where no_reg_jual = 3",
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the trace
        // tells which case it was.
        EXPECT_EQ(attempt(c.who, c.sql), c.refusal);
    }
    // The admin session sees what was really stored: "S112000" is serial S1, ispost 1 and dpp
    // 2000. The accepted cases, such as the one writing serial S9 or the unposting by demo, must
    // have left nothing behind.
    EXPECT_EQ(admin().exec("select string_agg(no_seri_faktur || ispost || dpp::text, ' ' order by no_reg_jual)"
                           " from (select no_reg_jual, no_seri_faktur, ispost, dpp from pjk_faktur_std union all"
                           " select no_reg_jual, no_seri_faktur, ispost, dpp from pjk_faktur_gabungan) f")
                  .text(0, 0),
              "S112000 S212000 G112000");
}

} // namespace
