/*
 * Runs document approvals against the database by hooking TransaksiApproval into a dataset: begin
 * before the changed row is posted, commit after it, which returns the number. One test lets many
 * connections approve at once and compares the numbers handed out with the expected series and
 * with the stored rows. The other approves a single note beside a large stock ledger and measures
 * how many of its blocks were read. Both prepare and check the data through admin() and approve as
 * "demo".
 */
#include "app/templates/TransaksiApproval.h"
#include "sales/SalesFixture.h"
#include "support/TestDb.h"

#include <map>
#include <mutex>
#include <thread>

using namespace kalvora;

// Approvals from many clients at once, through the approval code the document forms run: every
// number is drawn once, each code's numbers run without a gap, and the ledger written by the
// posting carries the number drawn after it.
class ApprovalTest : public test::DbTest {};

TEST_F(ApprovalTest, SixteenConcurrentApproversOnTwoKindsGetGaplessDistinctNumbers) {
    // Half the clients approve each kind, so the script's %1 is 16 / 2 * 6 = 48 documents of each.
    constexpr int Clients = 16, Each = 6;
    test::addSalesAccounts(admin());
    grantRights("DEMO", {"OrderSales1", "PenjualanTunai1"}); // the approvers' rights rows
    // Delivery notes ("180") and contracts ("179"), one line each.
    admin().execScript(QStringLiteral(R"(
        set search_path = klv, public;
        insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, nama_outlet)
            select '180', timestamp '2017-10-15', '01', '1', 'TOKO UJI' from generate_series(1, %1);
        insert into order_sales_d (no_reg_os, kd_item, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d, mode_calc)
            select no_reg_os, 'A01', 'PCS', 0, 0, 1, '1', 'EXC', 1, 1000, '1' from order_sales;
        insert into kontrak (kd_form, tgl) select '179', timestamp '2017-10-15' from generate_series(1, %1);
        insert into kontrak_sales_d (no_reg_os, kd_item, qty_d) select no_reg_os, 'A01', 1 from kontrak;
    )")
                           .arg(Clients / 2 * Each));
    // The keys sort as text, which need not be numeric order. That is enough here: the slices
    // below only need a fixed list with no key twice.
    const db::Result notes = admin().exec("select no_reg_os::text from klv.order_sales order by 1");
    const db::Result contracts = admin().exec("select no_reg_os::text from klv.kontrak order by 1");

    // The mutex guards numbers, which all threads update. failures is atomic because it is counted
    // outside the lock. notes and contracts are shared as well, but only read.
    std::mutex mutex;
    std::map<QString, int> numbers;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < Clients; ++c) {
        // c is copied because the loop changes it while the threads run. The rest is taken by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, c] {
            const bool note = c % 2 == 0;
            try {
                // Each client has a connection of its own, so the approvals compete on the server
                // as those of separate users do.
                auto s = connectAs("demo");
                app::TransaksiApproval approval(*s, note ? "order_sales" : "kontrak", "NO_REG_OS");
                db::Dataset header(s.get());
                header.setSql(QStringLiteral("select * from %1\nwhere no_reg_os=:pno_reg_os")
                                  .arg(note ? "order_sales" : "kontrak"));
                header.setKeyFields({"NO_REG_OS"});
                // post() brackets the row's update between begin and commit, so number is filled
                // by the time post() returns.
                header.beforePost.add([&](db::Dataset &ds) { approval.begin(ds, note ? "180" : "179"); });
                QString number;
                header.afterPost.add([&](db::Dataset &) { number = approval.commit(); });
                for (int i = 0; i < Each; ++i) {
                    header.close();
                    // Client c takes six rows from c / 2 * 6 on: clients 4 and 5 both take rows 12
                    // to 17, one of the notes and the other of the contracts. No document is
                    // approved twice.
                    header.setParam("pno_reg_os", (note ? notes : contracts).text(c / 2 * Each + i, 0),
                                    db::ParamType::Number);
                    header.open();
                    header.setValue("ISPOST", "1");
                    header.post();
                    // Locked only after post() has returned. A lock around the approval would
                    // queue the clients and leave nothing concurrent to test.
                    const std::lock_guard lock(mutex);
                    ++numbers[number];
                }
            } catch (const db::DbError &e) {
                // An exception leaving a thread would end the whole process. The first error is
                // reported with its text, later ones are only counted, and a client that fails
                // skips its remaining documents.
                if (failures++ == 0) ADD_FAILURE() << e.message().toStdString();
            }
        });
    }
    for (std::thread &t : threads) t.join();
    ASSERT_EQ(failures, 0);

    // Listed in the order the map yields its keys: "179/1710/00001" to "179/1710/00048", then the
    // same for 180. Padding to five digits makes text order equal to number order.
    QStringList expected;
    for (const char *code : {"179", "180"})
        for (int n = 1; n <= Clients / 2 * Each; ++n)
            expected << QStringLiteral("%1/1710/%2").arg(code).arg(n, 5, 10, QChar('0'));
    QStringList got;
    // A number drawn twice is a single key in the map, so it shows in its count; a gap shows in
    // the comparison of the lists.
    for (const auto &[number, times] : numbers) {
        EXPECT_EQ(times, 1) << number.toStdString();
        got << number;
    }
    EXPECT_EQ(got, expected);

    // What the server stored is what each approval was given, with its stamps, also in the ledger.
    const db::Result stored = admin().exec(
        "select count(distinct no_bukti), count(*) filter (where tgl_approve is null or opr_approve <> 'DEMO')"
        " from (select no_bukti, tgl_approve, opr_approve from klv.order_sales union all"
        " select no_bukti, tgl_approve, opr_approve from klv.kontrak) d");
    // 16 * 6 = 96 over both tables. count(distinct) passes over nulls, so a document stored
    // without a number would lower it.
    EXPECT_EQ(stored.text(0, 0), QString::number(Clients * Each));
    EXPECT_EQ(stored.text(0, 1), "0");
    EXPECT_EQ(admin()
                  .exec("select count(*) from klv.kartu_stok_sales k join klv.order_sales h"
                        " on h.no_reg_os = k.no_reg_bukti where k.no_bukti = h.no_bukti")
                  .text(0, 0),
              QString::number(Clients / 2 * Each));
    // Three journal rows for each of the 48 notes make 144, and none for contracts. This is an
    // ASSERT because the next check compares two counts that would also agree at zero.
    ASSERT_EQ(admin().exec("select count(*) from klv.jurnal").text(0, 0), QString::number(Clients / 2 * Each * 3));
    EXPECT_EQ(admin()
                  .exec("select count(*) from klv.jurnal j join klv.order_sales h on h.no_reg_os = j.no_reg_os"
                        " where j.no_bukti = h.no_bukti and j.keterangan = 'PENJUALAN ' || h.no_bukti || ' TOKO UJI'")
                  .text(0, 0),
              admin().exec("select count(*) from klv.jurnal").text(0, 0));
}

// The posting and the late number find the note's own stock rows through the ledger's index, however
// many rows earlier documents left there: an approval touches a few of the ledger's blocks, not all.
TEST_F(ApprovalTest, AnApprovalReadsOnlyItsOwnRowsOfALargeStockLedger) {
    test::addSalesAccounts(admin());
    // The earlier ledger rows have keys above 1e9, far from the new note's, and the last query of
    // the test uses that limit to pick out the note's own row.
    admin().execScript(R"(
        set search_path = klv, public;
        insert into kartu_stok_sales (sumber, no_reg_bukti, kd_form, no_bukti, tgl, kd_item, qty_d, qty_x)
            select 'order_sales', 1e9 + g, '180', '180/1709/' || lpad(g::text, 5, '0'), timestamp '2017-09-01',
                   'A01', -1, -1
            from generate_series(1, 40000) g;
        insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, nama_outlet)
            values ('180', timestamp '2017-10-15', '01', '1', 'TOKO UJI');
        insert into order_sales_d (no_reg_os, kd_item, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d, mode_calc)
            select no_reg_os, 'A01', 'PCS', 0, 0, 1, '1', 'EXC', 1, 1000, '1' from order_sales;
    )");
    // Statistics as a server in use keeps them, and nothing left for the autovacuum to read.
    admin().exec("vacuum analyze klv.kartu_stok_sales");
    // Taken after the vacuum, whose own reading of the table would otherwise count towards the
    // approval.
    const qint64 before = blocksRead("klv.kartu_stok_sales");

    grantRights("DEMO", {"OrderSales1"});
    auto s = connectAs("demo");
    app::TransaksiApproval approval(*s, "order_sales", "NO_REG_OS");
    db::Dataset header(s.get());
    header.setSql("select * from order_sales");
    header.setKeyFields({"NO_REG_OS"});
    header.beforePost.add([&](db::Dataset &ds) { approval.begin(ds, "180"); });
    QString number;
    header.afterPost.add([&](db::Dataset &) { number = approval.commit(); });
    header.open();
    header.setValue("ISPOST", "1");
    header.post();
    ASSERT_EQ(number, "180/1710/00001");

    const qint64 touched = blocksRead("klv.kartu_stok_sales", *s) - before;
    const qint64 ledgerBlocks = admin()
                                    .exec("select (pg_relation_size('klv.kartu_stok_sales')"
                                          " + pg_indexes_size('klv.kartu_stok_sales')) / 8192")
                                    .text(0, 0)
                                    .toLongLong();
    // Zero would mean that nothing was measured, and the limit below would then pass for no
    // reason.
    EXPECT_GT(touched, 0);
    // The approval must stay under a twentieth of the table and its indexes: of 1000 blocks it may
    // read 49, as 50 * 20 is no longer less.
    EXPECT_LT(touched * 20, ledgerBlocks) << touched << " of " << ledgerBlocks << " blocks";
    EXPECT_EQ(admin()
                  .exec("select no_bukti from klv.kartu_stok_sales where no_reg_bukti < 1e9")
                  .text(0, 0),
              number);
}
