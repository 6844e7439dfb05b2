/*
 * Drives the sales tables through plain SQL and checks what the database makes of it: money
 * columns computed on insert, header totals, journal and stock rows written when ispost becomes
 * '1', and their removal on unposting or cancelling. Helpers insert a header and then lines under
 * the key it returned, and posting follows as an update of the header. The admin connection
 * prepares master data and bulk rows, while the session s acts as the user demo. Several tests
 * also limit the rows read from one table, taking a count before the query and another after it.
 */
#include "sales/SalesFixture.h"
#include "support/TestDb.h"

using namespace kalvora;

// Sales documents on the server: line money columns, posting effects, line removal, contracts,
// price lists and programmes. Each test writes its own rows; the template has no demo data.
class SalesTest : public test::DbTest {
protected:
    // The base set-up comes first because admin() is used right after it. Rights are granted to
    // the name in upper case while the login uses lower case, and the test with a second user
    // follows the same pattern.
    void SetUp() override {
        test::DbTest::SetUp();
        test::addSalesAccounts(admin());
        grantRights("DEMO", {"OrderSales1", "PenjualanTunai1", "SetingDiscount1"});
        s = connectAs("demo");
    }

    // An open delivery note; returns its key.
    QString newNote(const QString &tgl = "2016-05-10", const QString &jenis = "LOK", const QString &kurs = "1",
                    const QString &outlet = "C0001") {
        // Values are bound as text and cast in the statement, and the server draws the key. The
        // date, outlet and price type H04 set here are what addLine copies into its lines, so they
        // decide which prices and programmes a line gets. The 30 in top is the payment term that
        // later shows up in the due date.
        return s->exec("insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, jenis, mu, kurs, id_outlet,"
                       " nama_outlet, top, tipe_harga)"
                       " values ('180', cast($1 as timestamp), '01', '1', $2, 'IDR', cast($3 as numeric), $4,"
                       " 'TOKO UJI', 30, 'H04') returning no_reg_os",
                       {tgl, jenis, kurs, outlet})
            .text(0, 0);
    }

    // A line written as the client writes it (mode_calc '1'); returns its key.
    QString addLine(const QString &key, const QString &item, const QString &qtyD, const QString &hrgD,
                    const QString &ppn = "EXC", const QString &extra = {}, const QString &extraValues = {}) {
        // Selecting from the header makes a line inherit its date, outlet, depot, location and
        // price type; an unknown key inserts nothing. Only the piece level is filled, with rd 1.
        // The two extra arguments are pasted into the column list and the value list, so each must
        // start with a comma and both must name the same number of items, as ", disc_tpr_psn" with
        // ", 10".
        return s->exec(QStringLiteral("insert into order_sales_d (no_reg_os, tgl, id_outlet, kd_depo, kd_lokasi,"
                                      " kd_item, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d, mode_calc, tipe_harga%1)"
                                      " select no_reg_os, tgl, id_outlet, kd_depo, kd_lokasi, $2, 'PCS', 0, 0, 1,"
                                      " '1', $3, cast($4 as numeric), cast($5 as numeric), '1', tipe_harga%2"
                                      " from order_sales where no_reg_os = cast($1 as numeric)"
                                      " returning no_reg_d")
                           .arg(extra, extraValues),
                       {key, item, ppn, qtyD, hrgD})
            .text(0, 0);
    }

    double num(const QString &sql, const QVariantList &params = {}) {
        // Meant for queries that give one value, such as a count or a sum: the first column of the
        // first row is converted from text.
        return s->exec(sql, params).text(0, 0).toDouble();
    }

    // As a member of the derived class, the session is destroyed before the members of the base
    // fixture. A new fixture object is built for each test, so no session is carried over.
    std::unique_ptr<db::Session> s;
};

TEST_F(SalesTest, LineMoneyColumnsByQuantityPriceTaxAndDiscount) {
    struct Case {
        const char *name;
        // Inputs are held as text because they are bound as text and cast in the statement; bkp
        // and ppn are passed on as they stand.
        const char *qtyA, *qtyT, *qtyD, *hrgA, *hrgT, *hrgD, *bkp, *ppn, *tprPsn, *regPsn, *xPsn, *valRp;
        // The first case, worked through: 2 KOLI, 1 LUSIN and 5 PCS are 2 x 48 + 12 + 5 = 113
        // pieces. The gross is 2 x 480,000 + 120,000 + 5 x 10,000 = 1,130,000 and the weight 2 x
        // 12 + 3 + 5 x 0.25 = 28.25 kg. With ppn '-' there is no tax base, and the whole amount
        // counts as untaxed.
        double qtyX, gross, tpr, reg, x, val, subTotal, dpp, ppn10, berPpn, nonPpn, kgTot;
    };
    // Item: 1 KOLI = 48 PCS, 1 LUSIN = 12 PCS; 12 kg, 3 kg, 0.25 kg.
    const Case cases[] = {
        {"three levels, no tax", "2", "1", "5", "480000", "120000", "10000", "1", "-", "0", "0", "0", "0",
         113, 1130000, 0, 0, 0, 0, 1130000, 0, 0, 0, 1130000, 28.25},
        {"exclusive VAT after TPR then REG", "0", "0", "10", "0", "0", "15000", "1", "EXC", "10", "5", "0", "0",
         10, 150000, 15000, 6750, 0, 0, 128250, 128250, 12825, 128250, 0, 2.5},
        {"inclusive VAT", "0", "0", "11", "0", "0", "10000", "1", "INC", "0", "0", "0", "0",
         11, 110000, 0, 0, 0, 0, 100000, 100000, 10000, 100000, 0, 2.75},
        {"inclusive VAT, rounded base", "0", "0", "1", "0", "0", "1000", "1", "INC", "0", "0", "0", "0",
         1, 1000, 0, 0, 0, 0, 909.09, 909.09, 90.91, 909.09, 0, 0.25},
        {"non-taxable goods", "0", "0", "3", "0", "0", "1000", "0", "EXC", "0", "0", "0", "0",
         3, 3000, 0, 0, 0, 0, 3000, 0, 0, 0, 3000, 0.75},
        {"other discount then value discount", "0", "2", "0", "0", "120000", "0", "1", "EXC", "0", "0", "2", "500",
         24, 240000, 0, 0, 4800, 500, 234700, 234700, 23470, 234700, 0, 6},
        {"no quantity", "0", "0", "0", "0", "0", "5000", "1", "EXC", "10", "0", "0", "0",
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    // One open note can hold the lines of every case, because the checks read the columns returned
    // by each insert and not the note's totals.
    const QString key = newNote();
    // Discounts apply one after another, each to what the last one left. 150,000 less 10 % TPR
    // (15,000) is 135,000; 5 % REG of that is 6,750, leaving 128,250 and 12,825 VAT. In the other
    // discount case, 2 % of 240,000 is 4,800, and the fixed 500 then leaves 234,700.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // addLine fills only pieces, so the three unit levels need an insert of their own. For
        // inclusive VAT the base is the price divided by 1.1: 1,000 gives 909.09, and the tax is
        // the rest, 90.91, so the two add up to the price again. Goods with bkp '0' get no tax
        // even under EXC.
        const auto r = s->exec(
            "insert into order_sales_d (no_reg_os, kd_item, sat_a, sat_t, sat_d, ra, rt, rd, kg_a, kg_t, kg_d,"
            " qty_a, qty_t, qty_d, hrg_a, hrg_t, hrg_d, bkp, ppn, disc_tpr_psn, disc_reg_psn, disc_x_psn,"
            " disc_val_rp, mode_calc)"
            " values (cast($1 as numeric), 'X01', 'KOLI', 'LUSIN', 'PCS', 48, 12, 1, 12, 3, 0.25,"
            " cast($2 as numeric), cast($3 as numeric), cast($4 as numeric), cast($5 as numeric),"
            " cast($6 as numeric), cast($7 as numeric), $8, $9, cast($10 as numeric), cast($11 as numeric),"
            " cast($12 as numeric), cast($13 as numeric), '1')"
            " returning qty_x, sub_total_gross, disc_tpr_rp, disc_reg_rp, disc_x_rp, disc_val_rp, sub_total,"
            " dpp, ppn10, sub_total_ber_ppn, sub_total_non_ppn, kg_tot",
            {key, c.qtyA, c.qtyT, c.qtyD, c.hrgA, c.hrgT, c.hrgD, c.bkp, c.ppn, c.tprPsn, c.regPsn, c.xPsn,
             c.valRp});
        // This order must match the returning list above, since values are paired by position.
        const double want[] = {c.qtyX, c.gross, c.tpr, c.reg, c.x, c.val, c.subTotal,
                               c.dpp, c.ppn10, c.berPpn, c.nonPpn, c.kgTot};
        // The bound 12 is the length of both the returning list and the array; a column added to
        // one needs the other and this number changed too. The column name in the message tells
        // which amount is off.
        for (int col = 0; col < 12; ++col) {
            EXPECT_DOUBLE_EQ(r.text(0, col).toDouble(), want[col]) << r.columnName(col).toStdString();
        }
    }
    // A line saved without the calculation flag keeps what was written.
    const QString raw = s->exec("insert into order_sales_d (no_reg_os, kd_item, qty_d, hrg_d, sub_total)"
                                " values (cast($1 as numeric), 'X01', 5, 100, 7) returning sub_total",
                                {key})
                            .text(0, 0);
    // The calculation would have given 5 x 100 = 500, so 7 coming back shows that the insert
    // without mode_calc was left as written.
    EXPECT_EQ(raw, "7");
}

TEST_F(SalesTest, ContractLineIsQuantityTimesPriceTimesRate) {
    const QString key = s->exec("insert into kontrak (kd_form, tgl, kd_depo, id_outlet, jenis, jns_ppn, mu, kurs,"
                                " no_reff) values ('179', '2016-05-10', '01', 'C0001', 'EKS', '-', 'USD', 14000,"
                                " 'NWA-2016-031') returning no_reg_os")
                            .text(0, 0);
    // The key is the document code 179 followed by seven digits, which gives the range from
    // 1790000001 to 1799999999.
    EXPECT_GE(key.toLongLong(), 1790000001LL);
    EXPECT_LE(key.toLongLong(), 1799999999LL);
    const QString line = s->exec("insert into kontrak_sales_d (no_reg_os, tgl, kd_item, no_serial, color, sat_d,"
                                 " ra, rt, rd, bkp, ppn, qty_d, hrg_d, mode_calc)"
                                 " values (cast($1 as numeric), '2016-05-10', '40000000', 'NW-OX-01', 'WHITE',"
                                 " 'PCS', 48, 12, 1, '1', '-', 1200, 3.50, '1') returning no_reg_d",
                                 {key})
                             .text(0, 0);
    // Reads the same line again on each call, so the amounts can be compared before and after the
    // header changes. The gross is formatted by the server, which makes the expected text show its
    // two decimals and thousands separators.
    auto money = [&] {
        return s->exec("select to_char(sub_total_gross, 'FM999,999,999,990.00'), sub_total, dpp, ppn10, qty_x"
                       " from kontrak_sales_d where no_reg_d = cast($1 as numeric)",
                       {line});
    };
    auto r = money();
    // 1,200 pieces x 3.50 x rate 14,000 = 58,800,000. The ratios 48 and 12 have no effect here, as
    // no quantity is given on the two larger units.
    EXPECT_EQ(r.text(0, 0), "58,800,000.00");
    EXPECT_DOUBLE_EQ(r.text(0, 1).toDouble(), 58800000);
    // With ppn '-' the line has no tax base, although the goods are marked taxable by bkp '1'.
    EXPECT_DOUBLE_EQ(r.text(0, 2).toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.text(0, 4).toDouble(), 1200);

    // A new rate revalues the lines of the open contract.
    s->exec("update kontrak set kurs = 15000 where no_reg_os = cast($1 as numeric)", {key});
    // 1,200 x 3.50 x 15,000 = 63,000,000. Only the header was updated, so the new amount must have
    // been carried to the line by the server.
    EXPECT_EQ(money().text(0, 0), "63,000,000.00");

    // Approved, the contract offers its style to delivery notes, less what they delivered.
    s->exec("update kontrak set ispost = '1', no_bukti = '179/1605/00001' where no_reg_os = cast($1 as numeric)",
            {key});
    // The two views are joined by a union of select *, so they must keep the same columns in the
    // same order. The contract's key is matched against kd_parent.
    const char *offer = "select qty_order, hrg_jual_d, kurs, style, color from (select * from vdaftar_item_bj_40000000"
                        " union select * from vdaftar_item_bj) q where kd_parent = $1";
    r = s->exec(offer, {key});
    ASSERT_EQ(r.rows(), 1);
    EXPECT_DOUBLE_EQ(r.text(0, 0).toDouble(), 1200);
    // The offered price stays in the contract's currency, 3.50, and is not multiplied by the rate.
    EXPECT_DOUBLE_EQ(r.text(0, 1).toDouble(), 3.5);
    EXPECT_EQ(r.text(0, 3), "NW-OX-01");

    const QString note = newNote("2016-05-20", "EKS", "15000");
    // The link from a delivery note to its contract is the contract's key stored in no_reff. It is
    // set while the note is still open.
    s->exec("update order_sales set no_reff = $2 where no_reg_os = cast($1 as numeric)", {note, key});
    // The line repeats the style and colour of the contract line, which identify what has been
    // delivered.
    addLine(note, "40000000", "200", "3.50", "-", ", no_serial, color", ", 'NW-OX-01', 'WHITE'");
    s->exec("update order_sales set ispost = '1' where no_reg_os = cast($1 as numeric)", {note});
    // 1,200 ordered less the 200 on the posted note leaves 1,000. The same query text is used as
    // before the delivery, so the difference comes from the note alone.
    EXPECT_DOUBLE_EQ(s->exec(offer, {key}).text(0, 0).toDouble(), 1000);
}

// The delivery-note list of a month sums the lines of that month's notes only, however many lines
// earlier notes hold.
TEST_F(SalesTest, NoteListOfAMonthSumsOnlyItsOwnNotesLines) {
    // This is the only note dated in May 2016; its two lines hold 10 + 4 = 14 pieces.
    const QString note = newNote("2016-05-10");
    addLine(note, "A01", "10", "15000");
    addLine(note, "A02", "4", "2500");
    // In the replica role ordinary triggers and foreign key checks do not fire, so the 1,000 notes
    // and their 20,000 lines are stored as written, without posting effects. The role belongs to
    // the connection and must go back to origin, or later admin statements would skip the triggers
    // as well. The notes are dated June 2015, outside the month queried below.
    admin().execScript(R"(
        set search_path = klv, public;
        set session_replication_role = replica;
        insert into order_sales (no_reg_os, kd_form, tgl, ispost, isbatal)
            select 6e8 + g, '180', timestamp '2015-06-01', '1', '0' from generate_series(1, 1000) g;
        insert into order_sales_d (no_reg_os, kd_item, qty_d, qty_x)
            select 6e8 + g, 'A01', 1, 1 from generate_series(1, 1000) g, generate_series(1, 20) s;
        set session_replication_role = origin;
    )");
    // Fresh statistics let the planner see the real size of the table. VACUUM cannot run inside a
    // transaction block, so it is sent as a statement of its own.
    admin().exec("vacuum analyze klv.order_sales_d");
    // The count is taken after the load and the vacuum, so that their own reads do not enter the
    // difference.
    const qint64 before = rowsRead("klv.order_sales_d");
    // The upper bound is exclusive, so a note dated at any time on 31 May still belongs to the
    // month.
    const db::Result r = s->exec("select no_reg_os::text, ndetail, qty_d from vorder_sales_new"
                                 " where tgl >= '2016-05-01' and tgl < '2016-06-01'");
    ASSERT_EQ(r.rows(), 1);
    EXPECT_EQ(r.text(0, 0), note);
    EXPECT_EQ(r.text(0, 1), "2");
    EXPECT_DOUBLE_EQ(r.text(0, 2).toDouble(), 14);
    // One pass over the whole table would read more than 20,000 rows, while the note itself has
    // two lines. The limit of 100 leaves room for several reads of the same rows but not for a
    // scan.
    EXPECT_LT(rowsRead("klv.order_sales_d", *s) - before, 100);
}

// A contract's offer to a delivery note sums what remains of that contract alone, however many other
// contracts and their deliveries the tables hold.
TEST_F(SalesTest, ContractOfferReadsOnlyItsOwnContractLines) {
    // Builds 300 contracts of 20 lines with 100 pieces each, and one posted note per contract that
    // delivers 30 pieces of every line. All contracts share the same styles and colours, so mixing
    // up contracts would change the sums. The notes point to their contracts through no_reff, the
    // contract key as text.
    admin().execScript(R"(
        set search_path = klv, public;
        set session_replication_role = replica;
        insert into kontrak (no_reg_os, ispost, isbatal) select 5e8 + g, '1', '0' from generate_series(1, 300) g;
        insert into kontrak_sales_d (no_reg_os, kd_item, no_serial, color, qty_d, hrg_d)
            select 5e8 + g, '40000000', 'ST-' || s, 'C' || s, 100, 10
            from generate_series(1, 300) g, generate_series(1, 20) s;
        insert into order_sales (no_reg_os, kd_form, tgl, no_reff, ispost, isbatal)
            select 6e8 + g, '180', timestamp '2016-05-20', (5e8 + g)::text, '1', '0' from generate_series(1, 300) g;
        insert into order_sales_d (no_reg_os, kd_item, no_serial, color, qty_x)
            select 6e8 + g, '40000000', 'ST-' || s, 'C' || s, 30 from generate_series(1, 300) g, generate_series(1, 20) s;
        set session_replication_role = origin;
    )");
    admin().exec("vacuum analyze klv.kontrak_sales_d");
    const qint64 before = rowsRead("klv.kontrak_sales_d");
    // 500000150 is contract 150 of the 300, a key from the middle of the loaded range.
    const db::Result r = s->exec("select style, color, qty_order from vdaftar_item_bj_40000000 where kd_parent = $1"
                                 " order by style, color",
                                 {"500000150"});
    ASSERT_EQ(r.rows(), 20);
    // Styles are ordered as text, and ST-1 comes before ST-10 and ST-2.
    EXPECT_EQ(r.text(0, 0), "ST-1");
    // 100 ordered less 30 delivered is 70. Deliveries counted from the other contracts would push
    // the figure far lower.
    EXPECT_DOUBLE_EQ(r.text(0, 2).toDouble(), 70);
    // The contract's own 20 lines, read once for each of its lines, not the 6,000 lines of every contract.
    EXPECT_LT(rowsRead("klv.kontrak_sales_d", *s) - before, 1000);
}

// The finished goods made for a contract carry their stock, summed from each item's own rows of the
// stock ledger, however many rows of other items the ledger holds.
TEST_F(SalesTest, OfferedFinishedGoodsReadOnlyTheirOwnStockRows) {
    // The items get the codes 40000001 to 40000040 and share one kd_parent. The 40,000 ledger rows
    // are spread by g % 2000 over 2,000 codes, which makes 20 rows of one piece for each code; the
    // offered items are the first 40 of those codes.
    admin().execScript(R"(
        set search_path = klv, public;
        insert into daftar_item (kd_item, nama_item, kd_kel, kd_parent, sat_d, ra, rt, rd)
            select '4' || lpad(g::text, 7, '0'), 'KEMEJA ' || g, '40', '1790000001', 'PCS', 1, 1, 1
            from generate_series(1, 40) g;
        insert into kartu_stok_sales (sumber, no_reg_bukti, kd_form, tgl, kd_item, qty_d, qty_x)
            select 'order_sales', 1e9 + g, '180', timestamp '2017-09-01', '4' || lpad((g % 2000 + 1)::text, 7, '0'),
                   1, 1
            from generate_series(1, 40000) g;
    )");
    admin().exec("vacuum analyze klv.kartu_stok_sales");
    const qint64 before = rowsRead("klv.kartu_stok_sales");

    // The same union of views as a contract's offer, here finding items of the master through
    // their kd_parent.
    const db::Result offer = s->exec("select kd_item, kg_d from (select * from vdaftar_item_bj_40000000"
                                     " union select * from vdaftar_item_bj) q where kd_parent = $1 order by kd_item",
                                     {"1790000001"});
    ASSERT_EQ(offer.rows(), 40);
    EXPECT_EQ(offer.text(0, 0), "40000001");
    // The stock arrives in the column kg_d: 20 ledger rows of one piece each make 20.
    EXPECT_DOUBLE_EQ(offer.text(0, 1).toDouble(), 20);

    // The 40 items' 20 rows each, not the ledger's 40,000 rows once per item.
    const qint64 read = rowsRead("klv.kartu_stok_sales", *s) - before;
    // The lower bound of 40 x 20 = 800 shows that the ledger really was read and counted; without
    // it, a counter that had not moved would pass the upper limit too.
    EXPECT_GE(read, 800);
    EXPECT_LT(read, 4000) << read << " rows read";
}

// An item looked up by its code in a list that carries the current selling prices (the item lists
// join them on the item master's code) reads only its own rows of the price list, however many
// items the list prices.
TEST_F(SalesTest, AnItemFoundByCodeReadsOnlyItsOwnSellingPrices) {
    // A01 may already be in the master, hence the on conflict clause. The 20,000 other prices are
    // for codes X1 to X20000 under the same price type, so that type alone does not narrow the
    // search to A01.
    admin().execScript(R"(
        insert into klv.daftar_item (kd_item, nama_item, sat_d) values ('A01', 'KAOS POLOS', 'PCS')
            on conflict do nothing;
        insert into klv.daftar_tipe_harga (tipe_harga, profit) values ('H04', 10);
        insert into klv.daftar_hrg_jual (kategori, kd_item, hrg_d, tgl_berlaku, tgl_akhir)
            select 'H04', 'X' || g, 1, timestamp '2000-01-01', timestamp '2100-12-31' from generate_series(1, 20000) g;
        insert into klv.daftar_hrg_jual (kategori, kd_item, hrg_d, tgl_berlaku, tgl_akhir)
            values ('H04', 'A01', 20000, timestamp '2000-01-01', timestamp '2100-12-31');
    )");
    admin().exec("vacuum analyze klv.daftar_hrg_jual");
    const qint64 before = rowsRead("klv.daftar_hrg_jual");
    // The item is filtered on the master's side only. To read few prices, the planner has to carry
    // the code through the join into the price view.
    const db::Result r = s->exec("select j.hrg_jual_d from vdaftar_item_aktif a"
                                 " left join vdaftar_hrg_jual_uptodate j on (j.kd_item = a.kd_item and j.kd_th = $2)"
                                 " where a.kd_item = $1",
                                 {"A01", "H04"});
    ASSERT_EQ(r.rows(), 1);
    // The left join would return the item even if no price matched, so it is this value, not the
    // row count, that shows the price was found.
    EXPECT_DOUBLE_EQ(r.text(0, 0).toDouble(), 20000);
    // A01 has exactly one price row, and one read is all the lookup may cost.
    EXPECT_LE(rowsRead("klv.daftar_hrg_jual", *s) - before, 1);
}

TEST_F(SalesTest, PostingWritesBalancedJournalAndStockAndUnpostingRemovesThem) {
    const QString key = newNote();
    EXPECT_TRUE(key.startsWith("162100")) << key.toStdString();
    // Two lines with different tax treatment make the posting split its amounts: the first has a
    // 10 % discount and exclusive VAT, the second no tax.
    addLine(key, "A01", "10", "15000", "EXC", ", disc_tpr_psn", ", 10");
    addLine(key, "A02", "4", "2500", "-");

    // The two tables name the document key differently: no_reg_os in jurnal, no_reg_bukti in
    // kartu_stok_sales. The table is wrapped in a QString so that its text is compared and not the
    // pointer.
    auto count = [&](const char *table) {
        return num(QStringLiteral("select count(*) from %1 where %2 = cast($1 as numeric)")
                       .arg(table, QString(table) == "jurnal" ? "no_reg_os" : "no_reg_bukti"),
                   {key});
    };
    // Posting is a plain update of ispost; the journal and stock rows are written by the server as
    // a result of it.
    auto post = [&](const char *flag) {
        s->exec("update order_sales set ispost = $2 where no_reg_os = cast($1 as numeric)", {key, flag});
    };
    post("1");

    // 10 x 15,000 less 10 % = 135,000 + 13,500 VAT; 4 x 2,500 = 10,000 without tax.
    auto h = s->exec("select nilai_faktur, ppn10, sub_total2, nilai_tagihan, to_char(tgl_jth_tempo, 'YYYY-MM-DD')"
                     " from order_sales where no_reg_os = cast($1 as numeric)",
                     {key});
    EXPECT_DOUBLE_EQ(h.text(0, 0).toDouble(), 158500);
    EXPECT_DOUBLE_EQ(h.text(0, 1).toDouble(), 13500);
    // 135,000 after discount plus 10,000 gives the net 145,000; adding the 13,500 VAT gives the
    // invoice value of 158,500.
    EXPECT_DOUBLE_EQ(h.text(0, 2).toDouble(), 145000);
    EXPECT_DOUBLE_EQ(h.text(0, 3).toDouble(), 158500);
    // The note's date of 10 May plus the 30 days in top falls on 9 June.
    EXPECT_EQ(h.text(0, 4), "2016-06-09");

    // Accounts are sorted as text, which puts 1122 before 212 and 212 before 42. The row numbers
    // used below depend on that order.
    auto j = s->exec("select kd_perk, sum(debet), sum(kredit) from jurnal where no_reg_os = cast($1 as numeric)"
                     " and sumber = 'order_sales' group by kd_perk order by kd_perk",
                     {key});
    ASSERT_EQ(j.rows(), 3);
    EXPECT_EQ(j.text(0, 0), "1122");
    // The debit on 1122 is the full invoice, 158,500. The credits below split it into 13,500 VAT
    // on 212 and 145,000 net on 42.
    EXPECT_DOUBLE_EQ(j.text(0, 1).toDouble(), 158500);
    EXPECT_EQ(j.text(1, 0), "212");
    EXPECT_DOUBLE_EQ(j.text(1, 2).toDouble(), 13500);
    EXPECT_EQ(j.text(2, 0), "42");
    EXPECT_DOUBLE_EQ(j.text(2, 2).toDouble(), 145000);
    EXPECT_EQ(num("select sum(debet) - sum(kredit) from jurnal where no_reg_os = cast($1 as numeric)", {key}), 0);

    auto k = s->exec("select kd_item, qty_x, kd_lokasi, jns_transaksi from kartu_stok_sales"
                     " where sumber = 'order_sales' and no_reg_bukti = cast($1 as numeric) order by kd_item",
                     {key});
    ASSERT_EQ(k.rows(), 2);
    EXPECT_EQ(k.text(0, 0), "A01");
    // Stock leaves the location, so the ledger quantity carries the opposite sign of the quantity
    // on the line.
    EXPECT_DOUBLE_EQ(k.text(0, 1).toDouble(), -10);
    EXPECT_EQ(k.text(0, 2), "1");
    EXPECT_EQ(k.text(0, 3), "JUAL");
    EXPECT_DOUBLE_EQ(k.text(1, 1).toDouble(), -4);
    EXPECT_EQ(num("select sum(qty_d_sj) from order_sales_d where no_reg_os = cast($1 as numeric)", {key}), 14);

    // A posted note takes no new line and cannot be deleted.
    EXPECT_THROW(addLine(key, "A03", "1", "1000"), db::DbError);
    EXPECT_THROW(s->exec("delete from order_sales where no_reg_os = cast($1 as numeric)", {key}), db::DbError);
    EXPECT_EQ(num("select count(*) from order_sales_d where no_reg_os = cast($1 as numeric)", {key}), 2);

    // Unposting through the unpost procedure removes both; posting again writes them once.
    s->exec("call proc_unpost_os(cast($1 as numeric), 'OrderSalesFrm', 'salah harga')", {key});
    EXPECT_EQ(count("jurnal"), 0);
    EXPECT_EQ(count("kartu_stok_sales"), 0);
    post("1");
    EXPECT_EQ(count("jurnal"), 3);
    EXPECT_EQ(count("kartu_stok_sales"), 2);

    // Cancelling a posted note removes its effects too, is logged, and it cannot be posted again.
    s->exec("call proc_cancel_os(cast($1 as numeric), 'OrderSalesFrm')", {key});
    EXPECT_EQ(s->exec("select isbatal from order_sales where no_reg_os = cast($1 as numeric)", {key}).text(0, 0), "1");
    EXPECT_EQ(count("jurnal"), 0);
    EXPECT_EQ(count("kartu_stok_sales"), 0);
    // The log entry is found by the note's key and by the text BATAL followed by the page name
    // that was passed to the procedure.
    EXPECT_EQ(num("select count(*) from vlog_aktifitas where no_bukti = cast($1 as numeric)"
                  " and aktifitas = 'BATAL OrderSalesFrm'",
                  {key}),
              1);
    // Unposting first makes sure that the refusal on the next line comes from the cancellation and
    // not from the note being posted already.
    s->exec("call proc_unpost_os(cast($1 as numeric), 'OrderSalesFrm', 'batal')", {key});
    EXPECT_THROW(post("1"), db::DbError);
    EXPECT_THROW(s->exec("call proc_cancel_os(1, 'TidakAdaFrm')"), db::DbError);

    // A note without lines is not posted.
    const QString empty = newNote();
    // EXPECT_THROW would check only the type; the exact message matters here, so the exception is
    // caught by hand. FAIL ends the test if the update goes through.
    try {
        s->exec("update order_sales set ispost = '1' where no_reg_os = cast($1 as numeric)", {empty});
        FAIL() << "an empty note was posted";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), "Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !");
    }
}

// A posting names its accounts from the chart through the chart's key, however many accounts the
// chart holds, rather than reading the chart in order up to its highest account.
TEST_F(SalesTest, PostingReadsOnlyItsOwnAccountsOfALargeChart) {
    // The codes run from 100301 to 1000001, longer than the accounts 1122, 212 and 42, so none of
    // them clashes. As text they sort before 42, which means that a read in code order would pass
    // through all 3,000.
    admin().execScript(R"(
        insert into klv.daftar_perkiraan (kd_perk, nama_perkiraan, lvl, isdetail)
            select (1000 + g * 3)::text || '01', 'AKUN ' || g, 4, '1' from generate_series(1, 3000) g;
    )");
    admin().exec("vacuum analyze klv.daftar_perkiraan");
    const QString key = newNote();
    // A line with exclusive VAT is needed to bring in the third account, the one for tax.
    addLine(key, "A01", "10", "15000", "EXC");
    const qint64 before = rowsRead("klv.daftar_perkiraan");
    s->exec("update order_sales set ispost = '1' where no_reg_os = cast($1 as numeric)", {key});

    // A journal row whose account was not found in the chart would have no name, so this count
    // checks the lookup as well as the number of rows.
    EXPECT_EQ(num("select count(*) from jurnal where no_reg_os = cast($1 as numeric) and nama_perkiraan is not null",
                  {key}),
              3);
    // The three accounts' rows, each read a few times (the posting's accounts, their names, their
    // key checks), not the chart's rows up to "42".
    EXPECT_LT(rowsRead("klv.daftar_perkiraan", *s) - before, 30);
}

// A document's lines name their items from the item master through its key, however many items it
// holds; the item lists still show the master in code order.
TEST_F(SalesTest, LinesReadOnlyTheirOwnItemsOfALargeMaster) {
    // ZZ01 sorts after the 20,000 M codes, so a read of the master in code order would reach it
    // last. Its group ZZ supplies the brand expected from both views.
    admin().execScript(R"(
        insert into klv.daftar_item (kd_item, nama_item, sat_d)
            select 'M' || lpad(g::text, 5, '0'), 'BAHAN ' || g, 'PCS' from generate_series(1, 20000) g;
        insert into klv.daftar_item_kelompok (kd_kel, brand, kelompok) values ('ZZ', 'MERK ZZ', 'KAOS');
        insert into klv.daftar_item (kd_item, nama_item, kd_kel, sat_d) values ('ZZ01', 'KAOS ZZ', 'ZZ', 'PCS');
    )");
    admin().exec("vacuum analyze klv.daftar_item");
    const QString note = newNote();
    addLine(note, "ZZ01", "2", "15000");
    const QString programme = s->exec("insert into disc_tpr (tgl, jenis, dasar_disc, dasar_ring, kelompok)"
                                      " values ('2016-05-01', 'TPR UANG %', 'HARGA SATUAN', 'JUMLAH (DASAR)', 'TPR')"
                                      " returning no_reg_os")
                                  .text(0, 0);
    // The programme stays open, as it only has to supply a second kind of document line that names
    // an item.
    s->exec("insert into disc_tpr_item (no_reg_os, kd_item) values (cast($1 as numeric), 'ZZ01')", {programme});

    // Delivery notes and programmes reach the item master through different views, so both are
    // measured, each with the key of its own document.
    const struct {
        const char *view;
        QString key;
    } cases[] = {{"vorder_sales_d", note}, {"vdisc_tpr_d", programme}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        // A new starting count for each view keeps the reads of the first out of the second's
        // limit.
        const qint64 before = rowsRead("klv.daftar_item");
        const db::Result r = s->exec(QStringLiteral("select kd_item, brand from %1 where no_reg_os = cast($1 as numeric)")
                                         .arg(c.view),
                                     {c.key});
        ASSERT_EQ(r.rows(), 1);
        EXPECT_EQ(r.text(0, 0), "ZZ01");
        // The brand is not stored on the line; it comes from the item's group, which shows that
        // the master was really consulted.
        EXPECT_EQ(r.text(0, 1), "MERK ZZ");
        EXPECT_LT(rowsRead("klv.daftar_item", *s) - before, 20);
    }

    const db::Result list = s->exec("select kd_item from vdaftar_item_aktif");
    // More than 20,000 rows are needed, since the list must hold ZZ01 in addition to the 20,000 M
    // items.
    ASSERT_GT(list.rows(), 20000);
    // Each code is compared with the one before it as UTF-8 bytes, independent of any language's
    // sorting rules. The strict comparison also rules out a code listed twice, and the first break
    // in the order ends the test.
    for (int row = 1; row < list.rows(); ++row)
        ASSERT_LT(list.text(row - 1, 0).toUtf8(), list.text(row, 0).toUtf8()) << "row " << row;
}

TEST_F(SalesTest, ExportInvoiceIsJournalledInRupiahOnExportSales) {
    // The type EKS together with a rate of 14,000 makes this an export invoice; the prices on its
    // line are in foreign currency.
    const QString key = newNote("2016-05-10", "EKS", "14000");
    addLine(key, "40000000", "1200", "3.50", "-");
    s->exec("update order_sales set ispost = '1' where no_reg_os = cast($1 as numeric)", {key});
    auto j = s->exec("select kd_perk, debet, kredit from jurnal where no_reg_os = cast($1 as numeric)"
                     " order by kd_perk",
                     {key});
    // With ppn '-' there is no VAT account, so two rows remain: the full value in debit and in
    // credit.
    ASSERT_EQ(j.rows(), 2);
    EXPECT_EQ(j.text(0, 0), "1122");
    // 1,200 x 3.50 x 14,000 = 58,800,000 rupiah.
    EXPECT_DOUBLE_EQ(j.text(0, 1).toDouble(), 58800000);
    // Export sales go to account 41, whereas the local note in the posting test credits 42.
    EXPECT_EQ(j.text(1, 0), "41");
    EXPECT_DOUBLE_EQ(j.text(1, 2).toDouble(), 58800000);
}

TEST_F(SalesTest, DeleteLinesRemovesLinesAndFreeGoodsOfThatNoteOnly) {
    const QString key = newNote();
    // The second note holds the same item, so a deletion that went by item instead of by note
    // would be noticed.
    const QString other = newNote();
    const QString line = addLine(key, "A01", "2", "1000");
    addLine(key, "A02", "3", "1000");
    addLine(other, "A01", "1", "1000");
    // The free item hangs on its line through no_reg_d_reff and also carries the note's key, by
    // which it is counted after the deletion.
    s->exec("insert into order_sales_d_hadiah (no_reg_os, no_reg_d_reff, kd_item, qty_d, qty_x)"
            " values (cast($1 as numeric), cast($2 as numeric), 'G01', 1, 1)",
            {key, line});

    s->exec("call proc_del_osd(cast($1 as numeric))", {key});
    EXPECT_EQ(num("select count(*) from order_sales_d where no_reg_os = cast($1 as numeric)", {key}), 0);
    EXPECT_EQ(num("select count(*) from order_sales_d_hadiah where no_reg_os = cast($1 as numeric)", {key}), 0);
    EXPECT_EQ(num("select count(*) from order_sales_d where no_reg_os = cast($1 as numeric)", {other}), 1);

    // The lines of a posted note stay: its stock and journal rest on them.
    s->exec("update order_sales set ispost = '1' where no_reg_os = cast($1 as numeric)", {other});
    // The refusal must also leave the line in place, which the count after it checks.
    EXPECT_THROW(s->exec("call proc_del_osd(cast($1 as numeric))", {other}), db::DbError);
    EXPECT_EQ(num("select count(*) from order_sales_d where no_reg_os = cast($1 as numeric)", {other}), 1);
}

TEST_F(SalesTest, PriceListAndPostedProgrammesPriceTheLine) {
    // The price type must be H04, because newNote writes that type into the header and the lines
    // copy it from there.
    admin().exec("insert into daftar_tipe_harga (tipe_harga, profit) values ('H04', 10)");
    // Both prices are valid in May, where the list with the later start date is expected to win:
    // 20,000. Outside May only the one for the whole year applies, 18,000.
    admin().exec("insert into daftar_hrg_jual (kategori, kd_item, hrg_d, tgl_berlaku, tgl_akhir) values"
                 " ('H04', 'A01', 18000, '2016-01-01', '2016-12-31'),"
                 " ('H04', 'A01', 20000, '2016-05-01', '2016-05-31')");

    // A 10 % programme for A01, open to C0001 only, and free goods: one G01 for every 10 pieces.
    const QString tpr = s->exec("insert into disc_tpr (tgl, jenis, dasar_disc, dasar_ring, kelompok, tgl_awal,"
                                " tgl_akhir) values ('2016-05-01', 'TPR UANG %', 'HARGA SATUAN', 'JUMLAH (DASAR)',"
                                " 'TPR', '2016-05-01', '2016-05-31') returning no_reg_os")
                            .text(0, 0);
    const QString gift = s->exec("insert into disc_tpr (tgl, jenis, dasar_disc, dasar_ring, kelompok, tgl_awal,"
                                 " tgl_akhir) values ('2016-05-01', 'TPR BARANG', '-', 'JUMLAH (DASAR)', 'REG',"
                                 " '2016-05-01', '2016-05-31') returning no_reg_os")
                             .text(0, 0);
    s->exec("insert into disc_tpr_item (no_reg_os, kd_item) values (cast($1 as numeric), 'A01'),"
            " (cast($2 as numeric), 'A01')",
            {tpr, gift});
    // Only the discount programme gets an outlet row. The one for free goods has none and so is
    // open to every outlet, as the case with C0002 shows.
    s->exec("insert into disc_tpr_outlet (no_reg_os, id_outlet) values (cast($1 as numeric), 'C0001')", {tpr});
    // A vmax of 0 sets no upper limit: 25 pieces still fall into the step that starts at 1 and
    // earn its 10 %.
    s->exec("insert into disc_tpr_ring1 (no_reg_os, vmin, vmax, disc_psn) values (cast($1 as numeric), 1, 0, 10)",
            {tpr});
    // The step starts at 10 pieces and gives one G01 for each full ten, so 25 pieces earn 2 and
    // the remaining 5 earn nothing.
    s->exec("insert into disc_tpr_ring1 (no_reg_os, vmin, vmax, kd_item, nama_barang, qty_d, vminx)"
            " values (cast($1 as numeric), 10, 0, 'G01', 'KAOS HADIAH', 1, 1)",
            {gift});
    // Open programmes do not count yet.
    const QString before = addLine(newNote(), "A01", "25", "0");
    // The line meets the date, item and outlet conditions, so the missing discount can come only
    // from the programmes not being posted. coalesce lets an empty column count as 0.
    EXPECT_EQ(num("select coalesce(disc_tpr_psn, 0) from order_sales_d where no_reg_d = cast($1 as numeric)",
                  {before}),
              0);
    // Both programmes are posted only after the line above was written, which separates the two
    // situations.
    s->exec("update disc_tpr set ispost = '1' where no_reg_os in (cast($1 as numeric), cast($2 as numeric))",
            {tpr, gift});

    struct Case {
        const char *name, *tgl, *outlet;
        // 25 x 20,000 = 500,000, less 10 % = 450,000 for the entitled outlet and no discount for
        // the other. In June, 25 x 18,000 also makes 450,000, so the price and percentage are
        // checked too in order to tell the two apart.
        double hrgD, tprPsn, subTotal;
        int gifts;
    };
    const Case cases[] = {
        {"May price, entitled outlet", "2016-05-10", "C0001", 20000, 10, 450000, 2},
        {"May price, other outlet", "2016-05-10", "C0002", 20000, 0, 500000, 2},
        {"after the programmes", "2016-06-10", "C0001", 18000, 0, 450000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The date and outlet belong to the header, so each case needs a note of its own.
        const QString key = newNote(c.tgl, "LOK", "1", c.outlet);
        // A price of 0 makes the server fill in the price from the list.
        const QString line = addLine(key, "A01", "25", "0", "-");
        auto r = s->exec("select hrg_d, coalesce(disc_tpr_psn, 0), sub_total, no_reff_disc from order_sales_d"
                         " where no_reg_d = cast($1 as numeric)",
                         {line});
        EXPECT_DOUBLE_EQ(r.text(0, 0).toDouble(), c.hrgD);
        EXPECT_DOUBLE_EQ(r.text(0, 1).toDouble(), c.tprPsn);
        EXPECT_DOUBLE_EQ(r.text(0, 2).toDouble(), c.subTotal);
        // The gifts are looked up by the key of the line that earned them. A sum over no rows is
        // null, which coalesce turns into the 0 expected after the programmes have ended.
        EXPECT_EQ(num("select coalesce(sum(qty_d), 0) from order_sales_d_hadiah where no_reg_d_reff ="
                      " cast($1 as numeric) and kd_item = 'G01'",
                      {line}),
                  c.gifts);
    }
    // The current price list follows the division's document date.
    admin().exec("update config_divisi set tgl_bukti = '2016-05-15'");
    // 15 May lies in both price periods and 15 June only in the longer one, so moving the
    // division's date alone changes the price from 20,000 to 18,000.
    EXPECT_DOUBLE_EQ(num("select hrg_d from vdaftar_hrg_jual_uptodate where kd_item = 'A01'"), 20000);
    admin().exec("update config_divisi set tgl_bukti = '2016-06-15'");
    EXPECT_DOUBLE_EQ(num("select hrg_d from vdaftar_hrg_jual_uptodate where kd_item = 'A01'"), 18000);
}

TEST_F(SalesTest, ProgrammeLinesFromItemAndOutletSelections) {
    // Two items in the sub-group CELANA and one in KEMEJA let a selection be told from its
    // opposite.
    admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, sub_kelompok, sat_d, rd) values"
                 " ('B01', 'CELANA CHINO - S', '40', 'CELANA', 'PCS', 1),"
                 " ('B02', 'CELANA CHINO - M', '40', 'CELANA', 'PCS', 1),"
                 " ('B03', 'KEMEJA OXFORD - M', '40', 'KEMEJA', 'PCS', 1)");
    admin().exec("insert into daftar_slsman (id_slsman, slsman, inisial) values ('S01', 'CLUSTER SEMARANG', 'SMG')");
    // The outlets differ in channel, category and cluster, and C2 has no cluster at all, so a
    // search by cluster name must leave it out.
    admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, channel, kategori, id_slsman) values"
                 " ('C1', 'TOKO A', 'GT', 'TOKO', 'S01'), ('C2', 'TOKO B', 'GT', 'TOKO', null),"
                 " ('C3', 'KOPERASI C', 'MT', 'INSTANSI', 'S01')");
    const QString key = s->exec("insert into disc_tpr (jenis, dasar_disc, dasar_ring, kelompok) values"
                                " ('TPR UANG %', 'HARGA SATUAN', 'JUMLAH (DASAR)', 'TPR') returning no_reg_os")
                            .text(0, 0);
    // Returns the programme's codes sorted and joined with commas, so a whole selection can be
    // compared with one string. The name of the code column depends on the table.
    auto lines = [&](const char *table) {
        QStringList codes;
        const auto r = s->exec(QStringLiteral("select %1 from %2 where no_reg_os = cast($1 as numeric) order by 1")
                                   .arg(QString(table) == "disc_tpr_item" ? "kd_item" : "id_outlet", table),
                               {key});
        for (int i = 0; i < r.rows(); ++i) codes << r.text(i, 0);
        return codes.join(',');
    };
    struct Call {
        const char *proc, *a, *b, *c, *del, *table, *want;
    };
    // The calls build on each other and must stay in this order. With del '1' the old selection is
    // replaced, with '0' the new matches are added: CELANA gives B01 and B02, then KEMEJA with '0'
    // adds B03. The lower-case celana shows that case does not matter. For outlets, GT together
    // with SEMARANG leaves C1, as C2 has no cluster and C3 is in channel MT.
    const Call calls[] = {
        {"proc_disc_tpr_item", "", "", "celana", "1", "disc_tpr_item", "B01,B02"},
        {"proc_disc_tpr_item", "", "", "KEMEJA", "0", "disc_tpr_item", "B01,B02,B03"},
        {"proc_disc_tpr_item", "", "", "", "0", "disc_tpr_item", "B01,B02,B03"},  // listed ones kept once
        {"proc_disc_tpr_item", "", "", "KEMEJA", "1", "disc_tpr_item", "B03"},
        {"proc_disc_tpr_outlet", "GT", "", "SEMARANG", "1", "disc_tpr_outlet", "C1"},
        {"proc_disc_tpr_outlet", "", "", "", "0", "disc_tpr_outlet", "C1,C2,C3"},
    };
    for (const Call &c : calls) {
        // The procedure name is pasted in because it cannot be bound; the three filters and the
        // delete flag go in as parameters, and an empty filter selects without restriction.
        s->exec(QStringLiteral("call %1(cast($1 as numeric), $2, $3, $4, $5)").arg(c.proc), {key, c.a, c.b, c.c, c.del});
        EXPECT_EQ(lines(c.table), c.want) << c.proc << " " << c.c << " " << c.del;
    }
    // A posted programme keeps its items; its outlets stay open to change.
    s->exec("update disc_tpr set ispost = '1' where no_reg_os = cast($1 as numeric)", {key});
    // The call asks for the old items to be removed first, so the check for B03 below shows that
    // the refusal came without loss.
    EXPECT_THROW(s->exec("call proc_disc_tpr_item(cast($1 as numeric), '', '', '', '1')", {key}), db::DbError);
    // Channel MT with del '1' replaces the three outlets by C3, the only one in that channel.
    s->exec("call proc_disc_tpr_outlet(cast($1 as numeric), 'MT', '', '', '1')", {key});
    EXPECT_EQ(lines("disc_tpr_outlet"), "C3");
    EXPECT_EQ(lines("disc_tpr_item"), "B03");
}

TEST_F(SalesTest, TransferMarksPostedInvoicesOfThePeriod) {
    // The three notes separate the two conditions: one is posted within the period, one is within
    // it but open, and one is posted but dated after its end.
    const QString inPeriod = newNote("2016-05-10");
    const QString open = newNote("2016-05-11");
    const QString later = newNote("2016-06-01");
    // Every note needs a line first, since an empty one cannot be posted.
    for (const QString &k : {inPeriod, open, later}) addLine(k, "A01", "1", "1000");
    for (const QString &k : {inPeriod, later})
        s->exec("update order_sales set ispost = '1' where no_reg_os = cast($1 as numeric)", {k});
    // Both limits carry a time of day. The notes are dated at midnight, so 10 May lies well inside
    // and 1 June is past the end.
    s->exec("call proc_drq_transfer_all(cast($1 as timestamp), cast($2 as timestamp))",
            {"2016-05-01 08:00:00", "2016-05-31 10:00:00"});
    auto flag = [&](const QString &k) {
        return s->exec("select isperalihan from order_sales where no_reg_os = cast($1 as numeric)", {k}).text(0, 0);
    };
    EXPECT_EQ(flag(inPeriod), "1");
    EXPECT_EQ(flag(open), "0");
    EXPECT_EQ(flag(later), "0");
}

TEST_F(SalesTest, LineWritesKeepTheHeaderTotalsAndLeaveAPostedHeaderAlone) {
    // A clerk who may add lines but not edit: the header follows the lines all the same.
    createUser("clerk_r2a", "Rahasia-1");
    // The minus in fourth place is the right withheld from the clerk; the remaining places are
    // granted.
    grantRights("CLERK_R2A", {"OrderSales1", "PenjualanTunai1"}, "+++-++++++");
    auto clerk = connectAs("clerk_r2a");
    const QString key = newNote();
    // Payment and discounts are put on the header before any line exists. The first line written
    // then shows which of them survive: the payment of 100 does, the two discounts are set to 0.
    admin().exec("update order_sales set bayar = 100, disc_val_rp = 500, disc_cash_rp = 200"
                 " where no_reg_os = cast($1 as numeric)",
                 {key});
    // The three parameters are the note, the item and the quantity. Every step is run with the
    // same three, so each statement below has to use them all.
    const char *insert = "insert into order_sales_d (no_reg_os, tgl, kd_item, sat_d, ra, rt, rd, bkp, ppn, qty_d,"
                         " hrg_d, mode_calc) values (cast($1 as numeric), '2016-05-10', $2, 'PCS', 0, 0, 1, '1',"
                         " 'EXC', cast($3 as numeric), 1000, '1')";
    // The steps build on each other, each starting from the lines the last one left. The deletions
    // have no use for a quantity, so they test $3 for being non-empty, which keeps the parameter
    // in the statement and is true for the "-" passed.
    struct Step {
        const char *what, *sql, *item, *qty;
        // sub_total, sub_total2, dpp, ppn10, disc_val_rp, disc_cash_rp, nilai_faktur, nilai_tagihan
        const char *totals;
    } steps[] = {
        {"line added", insert, "A01", "10", "10000 10000 10000 1000 0 0 11000 10900"},
        {"second line added", insert, "A02", "5", "15000 15000 15000 1500 0 0 16500 16400"},
        {"line changed",
         "update order_sales_d set qty_d = cast($3 as numeric) where no_reg_os = cast($1 as numeric) and kd_item = $2",
         "A01", "20", "25000 25000 25000 2500 0 0 27500 27400"},
        {"line removed", "delete from order_sales_d where no_reg_os = cast($1 as numeric) and kd_item = $2 and $3 <> ''",
         "A02", "-", "20000 20000 20000 2000 0 0 22000 21900"},
        {"last line removed", "delete from order_sales_d where no_reg_os = cast($1 as numeric) and kd_item = $2 and $3 <> ''",
         "A01", "-", "0 0 0 0 0 0 0 -100"},
    };
    // Joining the totals into one text lets a single comparison cover eight columns. The casts to
    // float8 drop trailing zeros, so 10000.00 reads as 10000.
    const char *header = "select concat_ws(' ', sub_total::float8, sub_total2::float8, dpp::float8, ppn10::float8,"
                         " disc_val_rp::float8, disc_cash_rp::float8, nilai_faktur::float8, nilai_tagihan::float8)"
                         " from order_sales where no_reg_os = cast($1 as numeric)";
    for (const Step &st : steps) {
        SCOPED_TRACE(st.what);
        // The first step, traced: 10 x 1,000 = 10,000 plus 1,000 VAT makes 11,000, and less the
        // 100 paid leaves 10,900. After the last line is gone only the payment remains, hence
        // -100.
        clerk->exec(st.sql, {key, st.item, st.qty});
        // The header is read back through the demo session, so the result does not depend on what
        // the clerk's session shows.
        EXPECT_EQ(s->exec(header, {key}).text(0, 0), st.totals);
    }

    // The same for a contract's lines.
    const QString contract = clerk->exec("insert into kontrak (kd_form, tgl, kd_depo, id_outlet, jenis, jns_ppn, mu,"
                                         " kurs, no_reff) values ('179', '2016-05-10', '01', 'C0001', 'LOK', '-',"
                                         " 'IDR', 1, 'KTR-1') returning no_reg_os")
                                 .text(0, 0);
    // 3 x 1,000 with ppn '-' gives 3,000, and the invoice value equals it because no tax is added.
    clerk->exec("insert into kontrak_sales_d (no_reg_os, tgl, kd_item, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d,"
                " mode_calc) values (cast($1 as numeric), '2016-05-10', 'A01', 'PCS', 0, 0, 1, '1', '-', 3, 1000,"
                " '1')",
                {contract});
    EXPECT_EQ(s->exec("select concat_ws(' ', sub_total2::float8, ppn10::float8, nilai_faktur::float8) from kontrak"
                      " where no_reg_os = cast($1 as numeric)",
                      {contract})
                  .text(0, 0),
              "3000 0 3000");

    // Posted with a value discount, the header keeps it: a line column that stays writable once
    // posted changes no total and writes nothing to the header.
    clerk->exec(insert, {key, "A01", "10"});
    // The discount is set after the line was inserted, because a line written to an open note
    // resets it to 0, as the steps above show.
    admin().exec("update order_sales set disc_val_rp = 500 where no_reg_os = cast($1 as numeric)", {key});
    s->exec("update order_sales set ispost = '1' where no_reg_os = cast($1 as numeric)", {key});
    // The whole row is turned into one JSON text, so a change in any column of the header would be
    // noticed, not just in the totals.
    const char *whole = "select to_jsonb(h)::text from order_sales h where no_reg_os = cast($1 as numeric)";
    const QString posted = s->exec(whole, {key}).text(0, 0);
    // 10,000 + 1,000 VAT less the 500 discount is 10,500, and less the 100 paid 10,400. Posting
    // has therefore kept the discount.
    EXPECT_EQ(s->exec(header, {key}).text(0, 0), "10000 10000 10000 1000 500 0 10500 10400");
    // The clerk makes this change to a line of a posted note, and it must succeed: an exception
    // here would end the test.
    clerk->exec("update order_sales_d set qty_d_sj = 4 where no_reg_os = cast($1 as numeric)", {key});
    EXPECT_EQ(s->exec(whole, {key}).text(0, 0), posted);
}
