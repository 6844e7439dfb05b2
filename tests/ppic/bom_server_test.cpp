// The bill of material on the server: totals of style lines and materials, the finished-goods items
// kept for every slot in use, BOM numbers, the posted lock of the materials and the realisation views.
#include "BomFixture.h"

namespace kalvora::test {
namespace {

// Works through SQL alone, with no form open, so the totals, items and stamps these tests find are
// the server's own doing.
class BomServerTest : public BomTest {
protected:
    // The finished items of a BOM number: "code|name|kd_kel|sat_d|rd|kd_ext", by code.
    QStringList items(const QString &line) {
        // The first six characters of an item code are the BOM number padded with zeros. concat_ws
        // leaves NULL fields out, so a missing field shortens the row and fails the comparison.
        const db::Result r = admin().exec(
            "select concat_ws('|', kd_item, nama_item, kd_kel, sat_d, rd::text, kd_ext) from daftar_item"
            " where substr(kd_item, 1, 6) = lpad($1, 6, '0') and kd_kel = '40' order by kd_item",
            {line});
        QStringList out;
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    }
};

TEST_F(BomServerTest, SlotsInUseMakeTheFinishedItemsAndTheTotals) {
    const QString key = bom();
    const QString line = styleLine(key, "OX1", {{"S", 10}, {"LS", "S"}, {"M", 20}, {"LM", "M"}, {"LL", "L"},
                                                {"SIZE03", 5}});
    // An item code is this six-digit number and a two-digit slot: 03 is S, 04 M, 05 L, 06 XL and
    // 13 SIZE03.
    const QString code = line.rightJustified(6, '0');
    EXPECT_EQ(line.size(), 6);
    // 10 + 20 + 5; the slot L has a label but no quantity and adds nothing, though it still gets
    // an item.
    EXPECT_EQ(one("select tot_qty::text from bom_d where no_reg_d = $1::numeric", {line}), "35");
    EXPECT_EQ(one("select tot_qty::text from bom where no_reg_os = $1::numeric", {key}), "35");
    // Labelled or non-zero slots only; an unlabelled slot is named by its code.
    EXPECT_EQ(items(line), QStringList({code + "03|KEMEJA OX1 WHITE S|40|PCS|1|" + line,
                                        code + "04|KEMEJA OX1 WHITE M|40|PCS|1|" + line,
                                        code + "05|KEMEJA OX1 WHITE L|40|PCS|1|" + line,
                                        code + "13|KEMEJA OX1 WHITE SIZE03|40|PCS|1|" + line}));

    // A relabel renames; a slot left without label and quantity loses its item unless the ledger
    // has rows of it.
    admin().exec("insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_item, qty_x) values ('uji', 1,"
                 " localtimestamp(0), $1, 1)",
                 {code + "13"});
    // One update covers four cases: M is relabelled, L loses its label, SIZE03 loses its quantity,
    // and XL gets a quantity without a label.
    admin().exec("update bom_d set lm = 'MEDIUM', ll = null, size03 = null, xl = 7 where no_reg_d = $1::numeric",
                 {line});
    // Item 05 is gone, while 13 stays because of the ledger row inserted above, although its slot
    // is now empty.
    EXPECT_EQ(items(line), QStringList({code + "03|KEMEJA OX1 WHITE S|40|PCS|1|" + line,
                                        code + "04|KEMEJA OX1 WHITE MEDIUM|40|PCS|1|" + line,
                                        code + "06|KEMEJA OX1 WHITE XL|40|PCS|1|" + line,
                                        code + "13|KEMEJA OX1 WHITE SIZE03|40|PCS|1|" + line}));
    // 10 + 20 + 7: the 5 of SIZE03 left the total and the 7 of XL came in.
    EXPECT_EQ(one("select tot_qty::text from bom where no_reg_os = $1::numeric", {key}), "37");

    // A deleted line takes its items along, but for those with ledger rows.
    admin().exec("delete from bom_d where no_reg_d = $1::numeric", {line});
    EXPECT_EQ(items(line), QStringList({code + "13|KEMEJA OX1 WHITE SIZE03|40|PCS|1|" + line}));
    // With its last line deleted the BOM totals 0, not NULL.
    EXPECT_EQ(one("select tot_qty::text from bom where no_reg_os = $1::numeric", {key}), "0");
}

// A line that gives up its slots asks the stock ledger about those items only, however many rows
// of other items it holds.
TEST_F(BomServerTest, GivingUpSlotsReadsOnlyThoseItemsLedgerRows) {
    const QString line = styleLine(bom(), "OX1", {{"S", 10}, {"LS", "S"}, {"M", 20}, {"LM", "M"}});
    // The 40000 rows are spread over 2000 codes starting with X, none of them an item of this
    // line. Reading the whole table would go far beyond the limit of 100 below.
    admin().exec("insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_item, qty_x)"
                 " select 'uji', g, localtimestamp(0), 'X' || (g % 2000), 1 from generate_series(1, 40000) g");
    // Gives the planner statistics of the filled table, so the delete is planned for its real
    // size.
    admin().exec("vacuum analyze kartu_stok_sales");
    const qint64 before = rowsRead("klv.kartu_stok_sales");
    admin().exec("delete from bom_d where no_reg_d = $1::numeric", {line});
    EXPECT_EQ(items(line), QStringList());
    // The limit applies to the difference from before the delete. items() queries daftar_item, so
    // it adds no ledger rows of its own.
    EXPECT_LT(rowsRead("klv.kartu_stok_sales") - before, 100);
}

TEST_F(BomServerTest, BomNumbersSkip400000AndNumbersTakenElsewhere) {
    const QString key = bom();
    // Takes a number by hand, without moving the sequence, so next_bom() has to notice it in the
    // table.
    admin().exec("insert into bom_d (no_reg_d, no_reg_os) values (100001, $1::numeric)", {key});
    EXPECT_EQ(one("select next_bom()::text"), "100002"); // 100001 is taken
    // After this the sequence would hand out 400000 next; next_bom() has to go on to 400001.
    admin().exec("select setval('seq_bj', 399999)");
    EXPECT_EQ(one("select next_bom()::text"), "400001");
    // The number is refused even when it is given by hand, not just skipped when numbers are
    // drawn.
    EXPECT_THROW(admin().exec("insert into bom_d (no_reg_d, no_reg_os) values (400000, $1::numeric)", {key}),
                 db::DbError);
    // A code that belongs to another item is refused, not overwritten.
    admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel) values ('10000304', 'BAHAN LAIN', '10')");
    // The line goes in without trouble because it uses no slot yet and so needs no item.
    admin().exec("insert into bom_d (no_reg_d, no_reg_os) values (100003, $1::numeric)", {key});
    // A quantity in M calls for item 100003 || 04, which is the code of the foreign item inserted
    // above.
    EXPECT_THROW(admin().exec("update bom_d set m = 1 where no_reg_d = 100003"), db::DbError);
    EXPECT_EQ(one("select nama_item from daftar_item where kd_item = '10000304'"), "BAHAN LAIN");
}

TEST_F(BomServerTest, MaterialsTakeTheirOwnStyleLineAndStayAsApproved) {
    const QString key = bom();
    const QString first = styleLine(key, "A", {{"M", 100}});
    const QString second = styleLine(key, "B", {{"M", 40}});
    const QString cloth = material(key, first, "12000001", 2, 5);
    const QString buttons = material(key, second, "11000002", 9, 10);
    auto totals = [&](const QString &m) {
        return one("select tot_qty::text || ' ' || qty_waste::float8::text from bom_bahan where no_reg_d = $1::numeric",
                   {m});
    };
    // 2 per piece on 100 pieces makes 200. The waste is taken on the quantity per piece, not on
    // the total: 5 % of 2 is 0.1. The second material gives 9 * 40 = 360 and 10 % of 9 = 0.9.
    EXPECT_EQ(totals(cloth), "200 0.1");
    EXPECT_EQ(totals(buttons), "360 0.9");
    // A style-line change reaches the materials at their next touch.
    admin().exec("update bom_d set m = 150 where no_reg_d = $1::numeric", {first});
    // Still 2 * 100, because nothing has written to the material row since the style line changed.
    EXPECT_EQ(totals(cloth).section(' ', 0, 0), "200");
    admin().exec("update bom_bahan set tgl_update = localtimestamp(0) where no_reg_os = $1::numeric", {key});
    // Now 2 * 150. The other material was touched too, but its own line still has 40 pieces, so it
    // keeps 360.
    EXPECT_EQ(totals(cloth).section(' ', 0, 0), "300");
    EXPECT_EQ(totals(buttons).section(' ', 0, 0), "360");

    // Approved, the materials refuse every change; the approval stamps are the server's now.
    approve(key);
    // approve() sets nothing but ispost, so neither stamp can come from the statement. The 60
    // seconds leave room for a slow run.
    EXPECT_EQ(one("select opr_approve = upper(session_user) and abs(extract(epoch from tgl_approve -"
                  " localtimestamp(0))) < 60 from bom where no_reg_os = $1::numeric",
                  {key}),
              "t");
    for (const char *change : {"update bom_bahan set qty = 3 where no_reg_d = $1::numeric",
                               "delete from bom_bahan where no_reg_d = $1::numeric"}) {
        SCOPED_TRACE(change);
        EXPECT_THROW(admin().exec(change, {cloth}), db::DbError);
    }
    // The update and the delete are tried above; this is the insert, which is refused as well.
    EXPECT_THROW(material(key, first, "11000002", 1), db::DbError);
    // An empty BOM is not approved.
    const QString empty = bom();
    EXPECT_THROW(approve(empty), db::DbError);
}

TEST_F(BomServerTest, RealisationCountsPostedHandoversToTheFinishedAndWasteStores) {
    const QString key = bom();
    const QString line = styleLine(key, "A", {{"S", 50}, {"LS", "S"}, {"M", 50}, {"LM", "M"}});
    const QString code = line.rightJustified(6, '0');
    const QString cloth = material(key, line, "12000001", 2);
    // (source, destination, item, quantity, posted)
    const struct {
        // The unposted move of 99 must not show up in the sums below. Two moves of the same item
        // to different stores must stay apart.
        const char *from, *to;
        QString item;
        int qty;
        bool posted;
    } moves[] = {{"65", "1", code + "03", 30, true}, {"65", "1", code + "04", 20, true},
                 {"65", "7", code + "04", 2, true},  {"65", "1", code + "03", 99, false},
                 {"5", "61", "12000001", 150, true}, {"61", "7", "12000001", 4, true}};
    for (const auto &m : moves) {
        const QString doc = one("insert into pindah_lokasi (kd_form, tgl, kd_depo, no_bom, kd_lokasi, kd_lokasi2) values"
                                " ('276', timestamp '2026-11-10', '01', $1::numeric, $2, $3) returning no_reg_os",
                                {line, m.from, m.to});
        admin().exec("insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, qty_d, qty_x, rd, mode_calc)"
                     " values (nextval('no_reg_d'), $1::numeric, $2, $3::numeric, $3::numeric, 1, '0')",
                     {doc, m.item, m.qty});
        // Posting comes after the document has its line, in an update of its own.
        if (m.posted) admin().exec("update pindah_lokasi set ispost = '1' where no_reg_os = $1::numeric", {doc});
    }
    const db::Result r = admin().exec("select nama_lokasi, s::text, m::text, l::text, tot_qty::text from"
                                      " vbom_d_realisasi_resume where no_bom = $1::numeric order by kd_lokasi",
                                      {line});
    ASSERT_EQ(r.rows(), 2);
    // L had no move and comes back empty rather than 0; the total is 30 + 20.
    EXPECT_EQ(QStringList({r.text(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3), r.text(0, 4)}),
              QStringList({"WIP --> GUDANG JADI", "30", "20", "", "50"}));
    EXPECT_EQ(QStringList({r.text(1, 0), r.text(1, 1), r.text(1, 2), r.text(1, 4)}),
              QStringList({"WIP --> GD WASTE", "", "2", "2"}));
    // 150 went into store 61 and 4 of them on to waste, which leaves 146 in work.
    EXPECT_EQ(one("select concat_ws(' ', pemakaian, wip, waste, finishing_goods) from vbom_bahan_realisasi"
                  " where no_reg_d = $1::numeric",
                  {cloth}),
              "150 146 4 0");
    // The planned total is 2 per piece on 50 + 50 pieces, shown beside the 150 really taken.
    EXPECT_EQ(one("select concat_ws(' ', sub_kelompok, satuan, tot_qty, bon_pemakaian, waste) from"
                  " vbom_bahan_realisasi2 where no_reg_os = $1::numeric",
                  {key}),
              "KAIN OXFORD 40S MTR 200 150 4");
}

} // namespace
} // namespace kalvora::test
