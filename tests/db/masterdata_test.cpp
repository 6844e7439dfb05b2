/*
 * Exercises the master-data tables, views and procedures through plain SQL and checks what the
 * database derives, lists, refuses or logs. The tests work mainly through a session opened for the
 * demo user, while admin() prepares some rows and reads results back independently of that user's
 * rights. Data flows one way in a test: rows go in with few columns, and the views or the stored
 * row are then read for what was filled in. The unpost tests share the fixture's helpers for
 * seeding items, reading the posted flag and counting log rows. Refusals are expected as DbError
 * of the BusinessRule kind, with nothing changed or logged by a refused unpost.
 */
#include "support/TestDb.h"

using namespace kalvora;

class MasterDataTest : public test::DbTest {
protected:
    // The demo user unposts as a clerk with the right does.
    void SetUp() override {
        // An override replaces the base set-up, so it has to be called explicitly, and before the
        // grants that build on it.
        test::DbTest::SetUp();
        // The user is named in upper case here, the form in which the tests later read user_name
        // and opr_insert, although the sessions log in as lower-case demo.
        grantRights("DEMO", {"ItemBarang1", "Prinsipal1", "Outlet1"});
    }

    // A posted item of group KAB and a posted supplier, as the item and partner forms leave them.
    void addPostedItem(db::Session &s, const QString &code, const QString &ispost = "1") {
        // Tests that seed several items hit the same group again. The conflict clause lets the
        // second call pass over KAB and go on to its own item.
        s.exec("insert into daftar_item_kelompok (kd_kel, id_prinsipal, kelompok, brand, kd_ext)"
               " values ('KAB', '01', 'KANCING', 'LOKAL', '1151') on conflict do nothing");
        // The insert runs on the caller's session, not on admin(). Passing "0" as ispost seeds an
        // open item instead of a posted one.
        s.exec("insert into daftar_item (kd_item, nama_item, kd_kel, sat_d, ra, rt, rd, ispost)"
               " values ($1, 'KANCING 18L', 'KAB', 'PCS', 0, 0, 1, $2)",
               {code, ispost});
    }
    // Reads through admin(), so the answer does not depend on what the demo user may see.
    QString itemIspost(const QString &code) {
        return admin().exec("select ispost from daftar_item where kd_item = $1", {code}).text(0, 0);
    }
    // Counts the whole table, whoever wrote the rows. A test can therefore compare with a count
    // taken before the call, or expect zero where nothing may be logged at all.
    int logRows() { return admin().exec("select count(*) from log_aktifitas").text(0, 0).toInt(); }
};

// Each insert gives only a code and dates, so the flags read back are the ones the database worked
// out. The day in the code wins over the weekday of the first day: 4 March 2026 is a Wednesday,
// yet d25 gives Tuesday and Friday, 0100100.
TEST_F(MasterDataTest, RouteFlagsAndLastDayComeFromCodeAndFirstDay) {
    // weeks holds m1 to m4 as four characters and days holds d1 (Monday) to d7 (Sunday) as seven.
    // A null tglAkhir leaves the last day to the database, which takes 31 December of the first
    // day's year.
    struct Case {
        const char *code, *tglAwal, *tglAkhir, *weeks, *days, *wantAwal, *wantAkhir;
    };
    // The digits after M or D are read one by one: M13 sets weeks 1 and 3, so 1010, and D17 sets
    // Monday and Sunday, so 1000001. Lower case works too, as does a slash between parts. SEN, KAM
    // and SAB name Monday, Thursday and Saturday, so KAM with SAB gives 0001010. Several week
    // parts add up: M1 and M4 together give 1001.
    const Case cases[] = {
        {"SMG-M13-SEN", "2026-01-05", nullptr, "1010", "1000000", "2026-01-05", "2026-12-31"},
        {"r07-m24-d25", "2026-03-04", nullptr, "0101", "0100100", "2026-03-04", "2026-12-31"},
        {"JKT/KAM/SAB", "2026-03-04", nullptr, "1111", "0001010", "2026-03-04", "2026-12-31"},
        // No day part: the weekday of the first day (a Friday); no week part: every week.
        {"SLO-07", "2026-01-09", nullptr, "1111", "0000100", "2026-01-09", "2026-12-31"},
        // Parts that are no week or day (M5, D8) are ignored; a Sunday start gives D7.
        {"X-M5-D8", "2026-01-11", nullptr, "1111", "0000001", "2026-01-11", "2026-12-31"},
        // Letters and digits run together are one part, not a week.
        {"SMG01M1", "2026-02-10 13:45:00", nullptr, "1111", "0100000", "2026-02-10", "2026-12-31"},
        {"M1-M4-D17", "2026-07-01", "2026-09-30 15:30:00", "1001", "1000001", "2026-07-01", "2026-09-30"},
    };
    auto s = connectAs("demo");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // The casts to timestamp keep the time of day in the input, so that the case starting at
        // 13:45 really tests its removal. A missing last day is bound as an empty QVariant rather
        // than as text.
        s->exec("insert into daftar_outlet_rute (rute_slsman, tgl_awal, tgl_akhir)"
                " values ($1, cast($2 as timestamp), cast($3 as timestamp))",
                {c.code, c.tglAwal, c.tglAkhir ? QVariant(c.tglAkhir) : QVariant()});
        // In SQL a null makes the whole || result null, so a single unset flag would fail the
        // comparison instead of passing unnoticed. The dates are formatted with their time to show
        // that it is midnight.
        auto r = s->exec("select m1||m2||m3||m4 as w, d1||d2||d3||d4||d5||d6||d7 as d,"
                         " to_char(tgl_awal, 'YYYY-MM-DD HH24:MI:SS') as awal,"
                         " to_char(tgl_akhir, 'YYYY-MM-DD HH24:MI:SS') as akhir"
                         " from daftar_outlet_rute where rute_slsman = $1",
                         {c.code});
        // Stops here if the row is missing, since the checks below read row 0.
        ASSERT_EQ(r.rows(), 1);
        EXPECT_EQ(r.text(0, "w"), c.weeks);
        EXPECT_EQ(r.text(0, "d"), c.days);
        // Both ends must come back at midnight, including the start given as 13:45 and the end
        // given as 15:30.
        EXPECT_EQ(r.text(0, "awal"), QString(c.wantAwal) + " 00:00:00");
        EXPECT_EQ(r.text(0, "akhir"), QString(c.wantAkhir) + " 00:00:00");
    }

    // A new first day moves the default period and, without a day part, the day with it; flags
    // written directly do not stick, the code decides.
    s->exec("update daftar_outlet_rute set tgl_awal = '2027-02-01', m2 = '0', d5 = '1' where rute_slsman = 'SLO-07'");
    auto r = s->exec("select m1||m2||m3||m4, d1||d2||d3||d4||d5||d6||d7, to_char(tgl_akhir, 'YYYY-MM-DD')"
                     " from daftar_outlet_rute where rute_slsman = 'SLO-07'");
    // Before the update the route had 0000100 and ended on 2026-12-31. The new start, 1 February
    // 2027, is a Monday, so the days become 1000000 in spite of the d5 just written. The m2 set to
    // 0 is back at 1, and the last day moves to the end of 2027.
    EXPECT_EQ(r.text(0, 0), "1111");
    EXPECT_EQ(r.text(0, 1), "1000000");
    EXPECT_EQ(r.text(0, 2), "2027-12-31");

    // A route needs a first day, and its last day may not lie before it. The second statement
    // misses this by one day.
    for (const char *bad : {"insert into daftar_outlet_rute (rute_slsman) values ('NO-START')",
                            "insert into daftar_outlet_rute (rute_slsman, tgl_awal, tgl_akhir)"
                            " values ('BACKWARDS', '2026-05-01', '2026-04-30')"}) {
        // The kind tells a refusal by rule from other database errors, and the message must end in
        // a space and an exclamation mark. ADD_FAILURE records an accepted statement without
        // leaving the loop, so the next one is still tried.
        try {
            s->exec(bad);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::DbError::Kind::BusinessRule) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(" !")) << e.message().toStdString();
        }
    }
}

// The schedule is not stored by the test but comes out of the route, the customers on it and the
// start of week 1. The route code sets week 1 of each four-week cycle and Monday, which the view
// turns into dates.
TEST_F(MasterDataTest, VisitScheduleListsActiveCustomersOnTheirRouteDays) {
    auto s = connectAs("demo");
    // Week 1 of 2026 starts on Monday 29 December 2025.
    admin().exec("insert into config_startday (tahun, start_dow) values (2026, '2025-12-29')");
    // The salesman's name is given here alone, so finding CLUSTER SMG in the schedule shows that
    // the view looks it up through id_slsman.
    s->exec("insert into daftar_slsman (id_slsman, slsman, kd_depo, inisial) values ('S01', 'CLUSTER SMG', '01', 'SMG')");
    s->exec("insert into daftar_outlet_rute (rute_slsman, tgl_awal, tgl_akhir)"
            " values ('SMG-M1-SEN', '2026-01-01', '2026-03-31')");
    // The two customers differ in aktif and share everything that decides the dates. If the view
    // let the closed one through, there would be six rows instead of three.
    s->exec("insert into daftar_outlet (id_outlet, nama_outlet, kd_depo, id_slsman, rute_slsman, aktif) values"
            " ('C1', 'TOKO BUKA', '01', 'S01', 'SMG-M1-SEN', '1'),"
            " ('C2', 'TOKO TUTUP', '01', 'S01', 'SMG-M1-SEN', '0')");

    // Mondays of weeks 1, 5, 9 and 13 within the route's period; week 1's Monday is before it.
    auto r = s->exec("select to_char(tgl, 'YYYY-MM-DD') as tgl, minggu, to_char(tgl_awal, 'YYYY-MM-DD') as awal,"
                     " kd_depo, id_slsman, slsman, id_outlet, d1, d2, d7"
                     " from vrute_slsman where kd_depo like $1 and id_slsman like $2 order by tgl",
                     {"01", "S01"});
    // The loop reads rows 0 to 2, so a shorter result has to end the test first.
    ASSERT_EQ(r.rows(), 3);
    // The visits lie 28 days apart, counted from 29 December 2025: 26 January, 23 February and 23
    // March. The next, in week 17, would be 20 April, after the route ends on 31 March.
    const char *dates[] = {"2026-01-26", "2026-02-23", "2026-03-23"};
    const char *weeks[] = {"5", "9", "13"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.text(i, "tgl"), dates[i]);
        EXPECT_EQ(r.text(i, "minggu"), weeks[i]);
        EXPECT_EQ(r.text(i, "awal"), dates[i]);  // a Monday starts its week
        EXPECT_EQ(r.text(i, "id_outlet"), "C1");
        EXPECT_EQ(r.text(i, "slsman"), "CLUSTER SMG");
        EXPECT_EQ(r.text(i, "d1"), "1");
        EXPECT_EQ(r.text(i, "d2"), "0");
    }

    // The weekly view gives one row for each of the three weeks. Each has one customer and one
    // Monday visit, so noutlet and d1 both add up to 3, and no Sunday visit adds to d7.
    auto w = s->exec("select count(*), sum(noutlet), sum(d1), sum(d7) from vrute_slsman_weekly"
                     " where id_slsman = 'S01'");
    EXPECT_EQ(w.text(0, 0), "3");
    EXPECT_EQ(w.text(0, 1), "3");
    EXPECT_EQ(w.text(0, 2), "3");
    EXPECT_EQ(w.text(0, 3), "0");
}

// Three items cover the filters: an active cloth, one switched off after its insert, and a
// finished garment of another group. The cloth's row is then checked column by column for values
// joined in, computed or defaulted.
TEST_F(MasterDataTest, ItemViewsJoinSupplierAndGroupAndDropInactiveItems) {
    auto s = connectAs("demo");
    s->exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, jenis) values ('01', 'PT SINAR', 'SUPLIER LOKAL')");
    // The two groups differ in all their columns, so a join to the wrong one would show in the
    // cloth's row.
    s->exec("insert into daftar_item_kelompok (kd_kel, kelompok, brand, sub_kelompok, kd_ext)"
            " values ('11', 'KAIN LOKAL', 'LOKAL', 'WOVEN', '1151'), ('40', 'BARANG JADI', 'GARMEN', null, '1152')");
    // Codes as the item master draws them: two characters of the group and the next item number.
    const QString code = "11" + s->exec("select next_key('seq_item')").text(0, 0);
    // Only the first code comes from the sequence, the other two are fixed. The insert leaves out
    // ispost, isimpor, aktif and opr_insert, so what is read back for them was supplied by the
    // database. Only the cloth has a length, width and height.
    s->exec("insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_a, sat_d, ra, rt, rd, p, l, t)"
            " values ($1, 'KAIN TWILL', '11', '01', 'ROLL', 'YARD', 50, 0, 1, 2, 0.5, 0.25),"
            " ('11999', 'KAIN LAMA', '11', '01', null, 'YARD', 0, 0, 1, null, null, null),"
            " ('40000000', 'GARMEN (ITEM KONTRAK)', '40', '01', 'KOLI', 'PCS', 48, 12, 1, null, null, null)",
            {code});
    // Insert leaves items active, so the old cloth has to be switched off by a separate update.
    s->exec("update daftar_item set aktif = '0' where kd_item = '11999'");

    auto item = s->exec("select nama_prinsipal, kelompok, brand, sub_kelompok, m3, ispost, isimpor, aktif,"
                        " (select opr_insert from daftar_item d where d.kd_item = v.kd_item) as opr_insert"
                        " from vdaftar_item_aktif v where kd_item = $1",
                        {code});
    ASSERT_EQ(item.rows(), 1);
    EXPECT_EQ(item.text(0, "nama_prinsipal"), "PT SINAR");
    EXPECT_EQ(item.text(0, "kelompok"), "KAIN LOKAL");
    EXPECT_EQ(item.text(0, "brand"), "LOKAL");
    EXPECT_EQ(item.text(0, "sub_kelompok"), "WOVEN");
    // The volume is the product of p, l and t: 2 times 0.5 times 0.25 is 0.25. Comparing as a
    // number ignores trailing zeros in the text, and 0.25 has an exact binary form, so equality is
    // sound here.
    EXPECT_EQ(item.text(0, "m3").toDouble(), 0.25);
    EXPECT_EQ(item.text(0, "ispost"), "0");
    EXPECT_EQ(item.text(0, "isimpor"), "0");
    EXPECT_EQ(item.text(0, "aktif"), "1");
    // The user name comes from the session that ran the insert, in upper case.
    EXPECT_EQ(item.text(0, "opr_insert"), "DEMO");

    // The full view keeps all three items and the active one drops 11999. The bb view keeps one of
    // the remaining two, and only its count is checked. The codes are aggregated in order, so the
    // drawn one, which begins with 11, stands before 40000000.
    auto counts = s->exec("select (select count(*) from vdaftar_item_all), (select count(*) from vdaftar_item_aktif),"
                          " (select count(*) from vdaftar_item_aktif_bb),"
                          " (select string_agg(kd_item, ',' order by kd_item) from vdaftar_item_aktif)");
    EXPECT_EQ(counts.text(0, 0), "3");
    EXPECT_EQ(counts.text(0, 1), "2");
    EXPECT_EQ(counts.text(0, 2), "1");
    EXPECT_EQ(counts.text(0, 3), code + ",40000000");
}

// Unposting sets ispost back to 0 and writes one log row with the form, the reason, the key as
// stored and the user. The cases run on the same database, so each compares the log with its own
// earlier count.
TEST_F(MasterDataTest, UnpostReopensPostedRecordAndLogsTheReason) {
    struct Case {
        // key is what the caller passes and storedKey what the table holds, which differ for 7 and
        // 007. A null noBukti means that the log column must be null.
        const char *call, *key, *reason, *table, *keyColumn, *storedKey, *noBukti;
    };
    // The item KA7 is not a number and leaves no_bukti null. The number 7 finds the item 007,
    // because 007 is the only one here with that value: the log then has 007 in kunci and 7 in
    // no_bukti. For supplier 12 both columns hold the same text.
    const Case cases[] = {
        // The item code as text, as the item master passes it.
        {"call proc_unpost_os($1, 'DaftarItemFrm', $2)", "KA7", "Salah satuan", "daftar_item", "kd_item", "KA7",
         nullptr},
        // A numeric code read as a number loses its leading zeros and is still found.
        {"call proc_unpost_os(cast($1 as numeric), 'DaftarItemFrm', $2)", "7", "", "daftar_item", "kd_item", "007",
         "7"},
        {"call proc_unpost_os(cast($1 as numeric), 'DaftarPrinsipalFrm', $2)", "12", "NPWP salah",
         "daftar_prinsipal", "id_prinsipal", "12", "12"},
    };
    auto s = connectAs("demo");
    addPostedItem(*s, "KA7");
    addPostedItem(*s, "007");
    s->exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, jenis, ispost) values ('12', 'CV X', 'JASA SUBKON', '1')");

    for (const Case &c : cases) {
        SCOPED_TRACE(c.storedKey);
        const int before = logRows();
        s->exec(c.call, {c.key, c.reason});
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the constants above, while the key itself is bound. QString::arg replaces %1 and %2 and
        // leaves $1 alone.
        auto row = admin().exec(QStringLiteral("select ispost from %1 where %2 = $1").arg(c.table, c.keyColumn),
                                {c.storedKey});
        EXPECT_EQ(row.text(0, 0), "0");
        // Exactly one new row must exist before the newest one is read. Without this stop, a call
        // that logged nothing would be judged by the previous case's row.
        ASSERT_EQ(logRows(), before + 1);
        auto log = admin().exec("select aktifitas, catatan, kunci, no_bukti, user_name, jam is not null as jam"
                                " from log_aktifitas order by id desc limit 1");
        EXPECT_EQ(log.text(0, "aktifitas"), QString("UNPOST ") + (QString(c.table) == "daftar_item"
                                                                       ? "DaftarItemFrm"
                                                                       : "DaftarPrinsipalFrm"));
        EXPECT_EQ(log.text(0, "catatan"), c.reason);
        EXPECT_EQ(log.text(0, "kunci"), c.storedKey);
        // A null and an empty text would look alike through text(), so the missing number is
        // tested with isNull.
        if (c.noBukti)
            EXPECT_EQ(log.text(0, "no_bukti"), c.noBukti);
        else
            EXPECT_TRUE(log.isNull(0, log.column("no_bukti")));
        EXPECT_EQ(log.text(0, "user_name"), "DEMO");
        EXPECT_EQ(log.text(0, "jam"), "t");
    }
    // The reopened item can be edited again.
    s->exec("update daftar_item set nama_item = 'KANCING 20L' where kd_item = 'KA7'");
    // Neither statement names an operator, so DEMO is taken from the session.
    EXPECT_EQ(admin().exec("select opr_update from daftar_item where kd_item = 'KA7'").text(0, 0), "DEMO");
}

// Unposting a record that is already open is accepted without an error but has no effect. The item
// is given an old time stamp and another user's name first, so that any write by the procedure
// would show.
TEST_F(MasterDataTest, UnpostLeavesAnOpenRecordAsItIs) {
    auto s = connectAs("demo");
    addPostedItem(*s, "KB8", "0");
    admin().exec("update daftar_item set tgl_update = '2016-05-10 08:00:00', opr_update = 'SITI' where kd_item = 'KB8'");

    // An exception here would fail the test, unlike in the refusal test, where one is expected.
    s->exec("call proc_unpost_os($1, 'DaftarItemFrm', $2)", {"KB8", "tidak perlu"});

    auto r = admin().exec("select ispost, to_char(tgl_update, 'YYYY-MM-DD HH24:MI'), opr_update from daftar_item"
                          " where kd_item = 'KB8'");
    EXPECT_EQ(r.text(0, 0), "0");
    EXPECT_EQ(r.text(0, 1), "2016-05-10 08:00");  // not even touched
    EXPECT_EQ(r.text(0, 2), "SITI");
    EXPECT_EQ(logRows(), 0);
}

// Here 07 and 007 both exist, so the number 7 fits two items and is refused, whereas it is
// accepted when 007 stands alone. A text key is not subject to this doubt.
TEST_F(MasterDataTest, UnpostRefusesWhatItCannotFind) {
    auto s = connectAs("demo");
    addPostedItem(*s, "KA7");
    addPostedItem(*s, "07");
    addPostedItem(*s, "007");
    // All calls but the first leave out the reason, so their refusal by rule also shows that it is
    // optional. The null is cast to numeric to select the form of the call that takes a number.
    const char *calls[] = {
        "call proc_unpost_os('KA7', 'DaftarBarangFrm', 'bukan nama form')",  // unknown form
        "call proc_unpost_os('KA9', 'DaftarItemFrm')",                       // unknown code
        "call proc_unpost_os(cast(9 as numeric), 'DaftarItemFrm')",           // unknown number
        "call proc_unpost_os(cast(7 as numeric), 'DaftarItemFrm')",           // 07 and 007: which one?
        "call proc_unpost_os('', 'DaftarItemFrm')",                          // no key
        "call proc_unpost_os(cast(null as numeric), 'DaftarItemFrm')",
    };
    for (const char *sql : calls) {
        try {
            s->exec(sql);
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const db::DbError &e) {
            // A misspelled procedure or a wrong argument type would also raise an error. Checking
            // the kind keeps such a mistake from passing as a refusal.
            EXPECT_EQ(e.kind(), db::DbError::Kind::BusinessRule) << sql;
            EXPECT_TRUE(e.message().endsWith(" !")) << e.message().toStdString();
        }
    }
    // Checked once after all the calls: no item was reopened, not even one of the two that matched
    // 7, and no attempt was logged.
    for (const char *code : {"KA7", "07", "007"}) EXPECT_EQ(itemIspost(code), "1") << code;
    EXPECT_EQ(logRows(), 0);
}

// Every list the master-data forms open, as they write it, runs for the demo user and has the
// columns the forms declare.
TEST_F(MasterDataTest, FormListsHaveTheColumnsTheFormsRead) {
    // columns is a list of names separated by spaces.
    struct List {
        const char *sql, *columns;
    };
    // The column names are compared, not the data, so it does not matter how many rows a list
    // returns. A list may have more columns than are named here. When a form starts to read
    // another column, its name belongs in the matching entry.
    const List lists[] = {
        {"select * from daftar_item where isimpor in ('0','8','9') and kd_kel <> '40' and kd_item <> '40000000'",
         "kd_item nama_item kd_kel id_prinsipal sub_kelompok color sat_a sat_t sat_d ra rt rd kg_a kg_t kg_d p t l "
         "bkp ppn isimpor ispost aktif bcode_d bcode_a kd_ext kd_prnsipal rja rjt rjd rba rbt rbd "
         "tgl_insert opr_insert tgl_update opr_update"},
        {"select * from daftar_item where isimpor='1' and kd_kel <> '40'",
         "no_pib no_peb kd_ext kd_parent keterangan jml jml_isi hrg disc mu kurs sub_total ppn_psn pph ppnbn "
         "ppn_bbs pph_bbs ppnbn_bbs kg_bersih"},
        {"select kd_kel, id_prinsipal, brand, kelompok, sub_kelompok, kd_ext from vdaftar_item_kelompok"
         " where (kd_ext <> '-') or kelompok like '%CMT%'",
         "kd_kel id_prinsipal brand kelompok sub_kelompok kd_ext"},
        {"select id_prinsipal, nama_prinsipal from vdaftar_prinsipal where jenis<>'PRINSIPAL' order by id_prinsipal",
         "id_prinsipal nama_prinsipal"},
        {"select * from vdaftar_prinsipal",
         "id_prinsipal nama_prinsipal jenis kota telepon email cp hp propinsi alamat alamat_line1 alamat_line2 "
         "alamat_line3 kredit_limit top max_faktur"},
        {"select * from daftar_prinsipal",
         "id_prinsipal nama_prinsipal jenis alamat kota propinsi kodepos kd_area telepon fax email cp hp "
         "kredit_limit top max_faktur pkp npwp nama_wp alamat_wp tgl_close_po ispost tgl_insert opr_insert "
         "tgl_update opr_update"},
        {"select * from daftar_prinsipal_jenis order by jns_prinsipal", "jns_prinsipal"},
        {"select * from vdaftar_item_aktif",
         "kd_item nama_item id_prinsipal nama_prinsipal kd_kel brand kelompok sub_kelompok bkp ppn sat_a sat_t sat_d "
         "ra rt rd kg_a kg_t kg_d m3 p t l hrg_beli hrg_beli_a hrg_beli_t hrg_beli_d rja rjt rjd rba rbt rbd"},
        {"select * from vdaftar_item_all", "kd_item nama_item nama_prinsipal brand kelompok sat_a sat_t sat_d ra rt rd"},
        {"select * from vdaftar_item", "kd_item nama_item nama_prinsipal kelompok brand bkp ppn sat_a sat_t sat_d"},
        {"select * from vdaftar_item_aktif_bb", "kd_item nama_item id_prinsipal sat_d"},
        {"select * from daftar_size", "lsize xsize idx"},
        {"select * from daftar_outlet",
         "id_outlet id_ext id_lama id_grup nama_outlet alamat kelurahan kecamatan kota propinsi kodepos telepon fax "
         "email cp hp kategori channel kd_depo kd_area id_slsman rute_slsman rute_pengiriman rute_penagihan "
         "tipe_harga kredit_limit top max_faktur max_kirim pkp npwp nama_wp alamat_wp aktif jarak lat lng "
         "tgl_insert opr_insert tgl_update opr_update"},
        {"select kd_area, area, keterangan, kd_depo from daftar_outlet_area order by kd_area",
         "kd_area area keterangan kd_depo"},
        {"select * from daftar_outlet_area", "kd_area area keterangan kd_depo top jarak_min jarak_max"},
        {"select * from daftar_outlet_kategori", "kategori"},
        {"select * from vdaftar_outlet_look where kd_depo='01' and id_slsman='S01'",
         "id_outlet nama_outlet slsman area channel kategori rute_slsman alamat_line1 alamat_line2 alamat_line3 "
         "kd_area id_slsman rute_pengiriman rute_penagihan kredit_limit top max_faktur kd_depo nama_depo tipe_harga"},
        {"select * from vdaftar_outlet_aktif", "id_outlet nama_outlet channel kategori slsman"},
        {"select * from vdaftar_outlet_all", "id_outlet nama_outlet aktif"},
        {"select * from daftar_outlet_rute",
         "rute_slsman tgl_awal tgl_akhir m1 m2 m3 m4 d1 d2 d3 d4 d5 d6 d7"},
        {"select * from (select * from vrute_slsman where (kd_depo like '%') and (id_slsman like '%')) q",
         "no_reg_rs kd_depo rute_slsman id_slsman slsman id_outlet nama_outlet tgl minggu tgl_awal tgl_akhir "
         "d1 d2 d3 d4 d5 d6 d7"},
        {"select * from vrute_slsman_weekly",
         "kd_depo id_slsman slsman minggu tgl_awal tgl_akhir noutlet d1 d2 d3 d4 d5 d6 d7"},
        {"select * from daftar_slsman",
         "id_slsman slsman nik kd_depo kd_div inisial top tgl_insert opr_insert tgl_update opr_update"},
        {"select * from vdaftar_slsman where kd_depo='01' order by nik",
         "id_slsman slsman nik nama_karyawan kd_depo kd_div"},
        {"select * from daftar_karyawan",
         "nik kd_ext nama_karyawan ektp alamat kelurahan kecamatan kota propinsi domisili_alamat domisili_kelurahan "
         "domisili_kecamatan domisili_kota tmp_lahir tgl_lahir hp telepon jns_kel gol_darah sts_kawin jml_anak "
         "pendidikan kd_pjk npwp jns_kar sts_kar kd_bag kd_jab kd_depo bpjs_tk bpjs_kes penjamin_nama "
         "penjamin_hubungan penjamin_alamat penjamin_telepon tgl_insert opr_insert tgl_update opr_update"},
        {"select * from daftar_karyawan_bagian order by kd_bag", "kd_bag nama_bagian"},
        {"select * from daftar_karyawan_jabatan order by kd_jab", "kd_jab nama_jabatan"},
        {"select * from daftar_karyawan_pendidikan", "pendidikan"},
        {"select * from vdaftar_karyawan_look",
         "nik nama_karyawan jns_kel kd_bag nama_bagian kd_jab nama_jabatan kd_depo alamat kota hp"},
        {"select * from daftar_kendaraan",
         "no_polisi jenis thn_perolehan hrg_perolehan tgl_stnk tgl_kir tgl_penyusutan atas_nama penaggung_jawab "
         "kd_depo foto std_kg std_m3"},
        {"select * from vdaftar_kendaraan_depo", "no_polisi jenis std_m3 std_kg kd_depo"},
        {"select * from daftar_ekspedisi",
         "id_ekspedisi nama_ekspedisi alamat kota propinsi kodepos telepon fax email cp hp kredit_limit top "
         "max_faktur pkp npwp nama_wp alamat_wp tgl_insert opr_insert tgl_update opr_update"},
        {"select id_ekspedisi, nama_ekspedisi, alamat, kota, telepon, fax, cp, hp from vdaftar_ekspedisi",
         "id_ekspedisi nama_ekspedisi alamat kota telepon fax cp hp"},
        {"select * from daftar_pelabuhan", "kd_pel nama_pelabuhan"},
    };
    auto s = connectAs("demo");
    for (const List &l : lists) {
        SCOPED_TRACE(l.sql);
        db::Result r;
        // The result is declared outside the macro so that it can be used after it. A statement
        // that throws ends the test at once, leaving later lists unchecked, while a missing column
        // is reported and the loop goes on.
        ASSERT_NO_THROW(r = s->exec(l.sql));
        // A name that the result lacks gives a negative position. Skipping empty parts means that
        // a doubled or trailing space in the joined literals is not looked up as a column.
        for (const QString &col : QString(l.columns).split(' ', Qt::SkipEmptyParts))
            EXPECT_GE(r.column(col), 0) << col.toStdString();
    }
    // The item and partner forms draw their numbers through the key function.
    EXPECT_FALSE(s->exec("select next_key('seq_item'), next_key('seq_kd_item')").isNull(0, 0));
}
