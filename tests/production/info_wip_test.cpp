// The WIP movement reports: the refills and views on a small floor, and the report form driven
// through its filter, check boxes, titles and export.
#include "app/templates/BrowseFixture.h"
#include "platform/db/Result.h"
#include "platform/report/ReportPreview.h"
#include "production/InfoWipFrm.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

namespace kalvora::test {
namespace {

// Fixture over 22 documents in three WIP tables. The refills are run either directly, as a given
// database user, or by the report form. A refill stores summary rows in wip_mutasi under the
// report and the user's name, and the summary views show the current user's rows, which is why
// refills and reads both switch the role.
class InfoWipTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // Several dates sit on the edges of the period. B001 falls before it and makes KN01's
        // opening balance, B004 is in its last second and B005 at the first moment after it. B003
        // stays open, so its 999 would give away a refill that counts unposted documents. KN03
        // moves 10 in and 10 out before the period and so ends as a row of zeros.
        struct Doc {
            const char *table, *code, *tgl, *item;
            int qty;
            bool posted = true;
        };
        // Period under test: 10 to 20 March 2026.
        const Doc docs[] = {
            {"wip_cutting", "197", "2026-03-05 10:00:00", "KN01", 100},
            {"wip_cutting", "197", "2026-03-12 08:00:00", "KN01", 50},
            {"wip_cutting", "197", "2026-03-12 09:00:00", "KN01", 999, false},
            {"wip_cutting", "209", "2026-03-20 23:59:59", "KN01", 30},
            {"wip_cutting", "209", "2026-03-21 00:00:00", "KN01", 7},
            {"wip_cutting", "197", "2026-03-13 00:00:00", "KN02", 8},
            {"wip_cutting", "197", "2026-03-01 00:00:00", "KN03", 10},
            {"wip_cutting", "209", "2026-03-02 00:00:00", "KN03", 10},
            {"wip_cutting", "202", "2026-03-11 00:00:00", "KN01", 40},
            {"wip_cutting", "207", "2026-03-15 00:00:00", "KN01", 5},
            {"wip_cutting", "205", "2026-03-13 00:00:00", "KN01", 12},
            {"wip_cutting", "203", "2026-03-14 00:00:00", "KN01", 20},
            {"wip_sewing", "212", "2026-03-01 00:00:00", "KEMEJA-01", 60},
            {"wip_sewing", "212", "2026-03-16 00:00:00", "KEMEJA-02", 15},
            {"wip_sewing", "214", "2026-03-17 00:00:00", "KEMEJA-01", 25},
            {"wip_sewing", "216", "2026-03-18 00:00:00", "KEMEJA-01", 10},
            {"wip_finishing", "218", "2026-03-11 00:00:00", "KMJ", 80},
            {"wip_finishing", "221", "2026-03-12 00:00:00", "KMJ", 30},
            {"wip_finishing", "225", "2026-03-19 00:00:00", "KMJ", 28},
            {"wip_finishing", "230", "2026-03-19 00:00:00", "KMJ", 70},
            {"wip_finishing", "232", "2026-03-20 00:00:00", "KMJ", 2},
            {"wip_finishing", "235", "2026-03-20 12:00:00", "KMJ", 60},
        };
        int n = 0;
        // Numbers follow the order of the table, from B001 to B022; the tests name documents by
        // them.
        for (const Doc &d : docs) add(d.table, d.code, d.tgl, d.item, d.qty, d.posted, ++n);
    }

    void add(const QString &table, const QString &code, const QString &tgl, const QString &item, int qty,
             bool posted, int n) {
        const QString key = admin()
                                .exec("insert into " + table +
                                          " (kd_form, tgl, no_bukti, keterangan, kd_lokasi, kd_lokasi2,"
                                          " opr_insert, tgl_insert) values ($1, $2::timestamp, $3, '-', '5',"
                                          " '61', 'X', localtimestamp) returning no_reg_os",
                                      {code, tgl, QStringLiteral("B%1").arg(n, 3, 10, QChar('0'))})
                                .text(0, 0);
        // The code stands in two places of this insert, as a column and inside a joined text; the
        // casts make PostgreSQL take the parameter as one type in both.
        admin().exec("insert into " + table +
                         "_d (no_reg_os, kd_item, keterangan, sat_d, qty_d, keterangan2)"
                         " values ($1::numeric, $2::varchar, 'BARANG ' || $2::varchar, 'PCS', $3::numeric, 'catatan')",
                     {key, item, QString::number(qty)});
        // Posting comes after the line is in. A document left open keeps its rows, but the refills
        // skip it.
        if (posted) admin().exec("update " + table + " set ispost = '1' where no_reg_os = $1::numeric", {key});
    }

    // Runs a refill as that database user.
    void refillAs(const QString &user, const QString &procedure, const QString &from, const QString &to) {
        // The role is given back before the method returns, because later admin() statements run
        // on the same connection and would otherwise keep this user's rights.
        admin().exec("set role " + user);
        admin().exec("call " + procedure + "($1::timestamp, $2::timestamp)", {from, to});
        admin().exec("reset role");
    }

    // The user's rows of a summary view as "item awal/in/out/akhir".
    QStringList rowsAs(const QString &user, const QString &view) {
        admin().exec("set role " + user);
        const db::Result r = admin().exec("select kd_item || ' ' || qty_awal || '/' || qty_in || '/' || qty_out"
                                          " || '/' || qty_akhir from " + view + " order by kd_item");
        admin().exec("reset role");
        QStringList out;
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    }

    production::TInfoWIPFrm *openAs(const QString &user, const QString &menuItem) {
        start(user);
        return qobject_cast<production::TInfoWIPFrm *>(choose(menuItem));
    }

    // Creates a database user whose one grant is this menu item. The name serves openAs() as well
    // as the refills run by role.
    QString user(const QString &menuItem) {
        mf.reset();
        dm.reset();
        const QString u = newUser();
        grant(u, {{menuItem, All}});
        return u;
    }

    // Answers the filter form with 10 to 20 March. The search text is set even when empty, which
    // clears what an earlier call left.
    void period(production::TInfoWIPFrm *f, const QString &search = {}) {
        filter(f, [search](app::TFilterFrm &d) {
            d.VTglAwal->setDate(QDate(2026, 3, 10));
            d.vTglAkhir->setDate(QDate(2026, 3, 20));
            d.ECari->setText(search);
        });
    }
};

TEST_F(InfoWipTest, EveryReportCountsItsKindsOverThePeriod) {
    const QString u = user("InfoWIPCutting11");
    // Closing is opening plus in minus out. Cutting 2 takes in 40 (code 202) and 5 (207) and gives
    // out 12 (205) and 20 (203): 45 - 32 = 13. A kind can count in two reports with opposite
    // signs: 205 leaves cutting 2 but enters the subcontract report, and 207 goes the other way.
    // Sewing 1 adds up by the code before the dash, so KEMEJA-01 and KEMEJA-02 form KEMEJA: 60 +
    // 15 - 25 = 50. Finishing takes in 80 and 28 and gives out 30 and 70: 108 - 100 = 8.
    const struct {
        const char *procedure, *view;
        QStringList rows;
    } cases[] = {
        {"proc_wip_mutasi_cutting1", "vwip_mutasi_cutting1", {"KN01 100/50/30/120", "KN02 0/8/0/8", "KN03 0/0/0/0"}},
        {"proc_wip_mutasi_cutting2", "vwip_mutasi_cutting2", {"KN01 0/45/32/13"}},
        {"proc_wip_mutasi_cutting_subkon", "vwip_mutasi_cutting_subkon", {"KN01 0/12/5/7"}},
        {"proc_wip_mutasi_sewing1", "vwip_mutasi_sewing1", {"KEMEJA 60/15/25/50"}},
        {"proc_wip_mutasi_sewing2", "vwip_mutasi_sewing2", {"KEMEJA-01 0/25/10/15"}},
        {"proc_wip_mutasi_washing_subkon", "vwip_mutasi_washing_subkon", {"KMJ 0/30/28/2"}},
        {"proc_wip_mutasi_finishing", "vwip_mutasi_finishing", {"KMJ 0/108/100/8"}},
        {"proc_wip_mutasi_finishing2", "vwip_mutasi_finishing2", {"KMJ 0/70/62/8"}},
    };
    for (const auto &c : cases) {
        // The closing time of day must not count: the period ends at 08:00 on the 20th, yet B004
        // at 23:59:59 and B022 at 12:00 of that day belong in it.
        refillAs(u, c.procedure, "2026-03-10 15:00:00", "2026-03-20 08:00:00");
        EXPECT_EQ(rowsAs(u, c.view), c.rows) << c.procedure;
    }
    // The detail of a subcontract report names the document kind and splits the directions.
    const db::Result d = admin().exec("select no_bukti || ' ' || judul_laporan || ' ' || qty_in || '/' || qty_out"
                                      " from vwip_detail_mutasi_cuttings order by tgl");
    // By date, B011 of the 13th comes before B010 of the 15th. The document that sends goods out
    // stands under in, because the report follows what the subcontractor holds: 12 sent, 5
    // returned, 7 left.
    ASSERT_EQ(d.rows(), 2);
    EXPECT_EQ(d.text(0, 0), "B011 JASA BORDIR (OUT) 12/0");
    EXPECT_EQ(d.text(1, 0), "B010 PENERIMAAN JASA BORDIR 0/5");
}

// Every detail view names its kinds of document by their entry pages' titles.
TEST_F(InfoWipTest, DetailsNameEachKindByItsTitle) {
    // The titles are joined in sorted order with repeats removed, so the expected text does not
    // depend on how many documents a kind has or on their dates.
    const struct {
        const char *view, *kinds;
    } cases[] = {
        {"vwip_detail_mutasi_cutting1", "PENERIMAAN BB|WASTE CUTTING"},
        {"vwip_detail_mutasi_cutting2", "HASIL CUTTING|JASA BORDIR (OUT)|LOADING HASIL CUTTING|PENERIMAAN JASA BORDIR"},
        {"vwip_detail_mutasi_cuttings", "JASA BORDIR (OUT)|PENERIMAAN JASA BORDIR"},
        {"vwip_detail_mutasi_sewing1", "HASIL SEWING|PENERIMAAN HASIL CUTTING"},
        {"vwip_detail_mutasi_sewing2", "HASIL SEWING|TRANSFER HASIL SEWING"},
        {"vwip_detail_mutasi_washing", "JASA WASHING (OUT)|PENERIMAAN JASA WASHING"},
        {"vwip_detail_mutasi_finishing",
         "HASIL FINISHING|JASA WASHING (OUT)|PENERIMAAN HASIL SEWING|PENERIMAAN JASA WASHING"},
        {"vwip_detail_mutasi_finishing2", "HASIL FINISHING|LOADING BARANG JADI|WASTE FINISHING"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(admin()
                      .exec(QString("select string_agg(distinct judul_laporan, '|' order by judul_laporan) from ") +
                            c.view)
                      .text(0, 0),
                  c.kinds)
            << c.view;
}

// A user's report rows are his own also against statements outside the refill; his own he may clear.
TEST_F(InfoWipTest, AnotherUsersReportRowsRefuseDirectWrites) {
    const QString a = user("InfoWIPCutting11"), b = newUser();
    refillAs(a, "proc_wip_mutasi_cutting1", "2026-03-10", "2026-03-20");
    refillAs(b, "proc_wip_mutasi_cutting1", "2026-03-01", "2026-03-04");
    const QStringList mine = rowsAs(a, "vwip_mutasi_cutting1");
    // Four ways to reach another user's rows: the delete and the first update have no condition
    // and so meet everybody's, the third statement gives own rows away, and the last adds a row in
    // the other's name. lower() is needed because PostgreSQL folds an unquoted role name to lower
    // case, and opr is compared with current_user.
    const char *statements[] = {
        "delete from wip_mutasi",
        "update wip_mutasi set qty_in = 0",
        "update wip_mutasi set opr = lower($1) where opr = current_user",
        "insert into wip_mutasi (laporan, opr, kd_item, qty_awal, qty_in, qty_out, qty_akhir)"
        " values ('CUTTING1', lower($1), 'KN09', 0, 0, 0, 0)",
    };
    for (const char *sql : statements) {
        admin().exec("set role " + b);
        QString refusal;
        try {
            const QString text = sql;
            // A value may be passed just where the statement has a $1; PostgreSQL rejects one
            // bound to a statement without parameters.
            if (text.contains("$1"))
                admin().exec(text, {a});
            else
                admin().exec(text);
        } catch (const db::DbError &e) {
            refusal = e.message();
        }
        // This stands outside the try block, so that a refused statement does not leave the
        // connection in the other role.
        admin().exec("reset role");
        EXPECT_TRUE(refusal.contains("Maaf, data laporan user lain tidak bisa diubah !")) << sql << refusal.toStdString();
        EXPECT_EQ(rowsAs(a, "vwip_mutasi_cutting1"), mine) << sql;
    }
    // The condition makes the difference to the refused delete: it keeps the statement to the
    // user's own rows.
    admin().exec("set role " + b);
    admin().exec("delete from wip_mutasi where opr = current_user");
    admin().exec("reset role");
    EXPECT_EQ(rowsAs(b, "vwip_mutasi_cutting1"), QStringList());
    EXPECT_EQ(rowsAs(a, "vwip_mutasi_cutting1"), mine);
}

TEST_F(InfoWipTest, TwoUsersRefillingDifferentPeriodsSeeTheirOwnRows) {
    const QString a = user("InfoWIPCutting11"), b = newUser();
    refillAs(a, "proc_wip_mutasi_cutting1", "2026-03-10", "2026-03-20");
    refillAs(b, "proc_wip_mutasi_cutting1", "2026-03-01", "2026-03-04");
    // Run a second time because a refill has to replace the user's earlier rows; added to them,
    // KN03 would show twice or with doubled quantities.
    refillAs(b, "proc_wip_mutasi_cutting1", "2026-03-01", "2026-03-04");
    EXPECT_EQ(rowsAs(a, "vwip_mutasi_cutting1"), QStringList({"KN01 100/50/30/120", "KN02 0/8/0/8", "KN03 0/0/0/0"}));
    // From 1 to 4 March only KN03 moved, 10 in on the 1st and 10 out on the 2nd. KN01 has its
    // first document on the 5th and gets no row.
    EXPECT_EQ(rowsAs(b, "vwip_mutasi_cutting1"), QStringList({"KN03 0/10/10/0"}));
    // A refill of another report leaves this one's rows alone.
    refillAs(a, "proc_wip_mutasi_cutting2", "2026-03-01", "2026-03-02");
    EXPECT_EQ(rowsAs(a, "vwip_mutasi_cutting1").size(), 3);
}

TEST_F(InfoWipTest, OpeningRefillsTodayAndShowsItsRows) {
    const QString u = user("InfoWIPCutting11");
    refillAs(u, "proc_wip_mutasi_cutting1", "2026-03-10", "2026-03-20");
    // Added after the March refill, so the rows stored by then are out of date when the form
    // opens.
    add("wip_cutting", "197", "2026-03-15 00:00:00", "KN01", 1000, true, 99);
    auto *f = openAs(u, "InfoWIPCutting11");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->pTop->text(), "     Info Mutasi WIP Cutting 1");
    // Not the March refill: today's, with every movement before today in the opening balance.
    const QString today = QLocale().toString(QDate::currentDate(), "dd MMM yyyy").toUpper();
    EXPECT_EQ(f->pTop5->text(), " TGL = " + today + " s/d " + today);
    // A zero shows as a dash. The rows left by the March refill would give 50,00 here.
    EXPECT_EQ(column(f->wwDBGrid5, "QTY_IN").value(0), "-");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("\n").toStdString();
    EXPECT_FALSE(f->CheckBox1->isChecked());
    EXPECT_FALSE(f->pDetail->isVisibleTo(f));
}

TEST_F(InfoWipTest, FilterRefillsThePeriodAndSearchesBoundValues) {
    auto *f = openAs(user("InfoWIPCutting11"), "InfoWIPCutting11");
    ASSERT_NE(f, nullptr);
    period(f);
    EXPECT_EQ(f->pTop5->text(), " TGL = 10 MAR 2026 s/d 20 MAR 2026");
    EXPECT_EQ(column(f->wwDBGrid5, "NO_URUT"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(f->wwDBGrid5, "KD_ITEM"), QStringList({"KN01", "KN02", "KN03"}));
    EXPECT_EQ(column(f->wwDBGrid5, "QTY_AWAL"), QStringList({"100,00", "-", "-"}));
    // The closing balance follows from the other quantities: 100 + 50 - 30 = 120,00 for KN01 and 0
    // + 8 - 0 = 8,00 for KN02. KN03 comes to zero and shows a dash.
    EXPECT_EQ(column(f->wwDBGrid5, "CQTY_AKHIR"), QStringList({"120,00", "8,00", "-"}));
    EXPECT_EQ(f->pLeft2->text(), "3");

    // A search text: no sub-title, the view's columns only, the text as a value.
    period(f, "KN02' or '1'='1");
    // Joined into the SQL, the quote would end the text and the rest would become a condition true
    // for every row. As a bound value it is an odd search text that no item contains.
    EXPECT_EQ(f->pTop5->text(), "");
    EXPECT_TRUE(column(f->wwDBGrid5, "KD_ITEM").isEmpty());
    period(f, "N02");
    // The search matches inside the code: N02 is found in KN02.
    EXPECT_EQ(column(f->wwDBGrid5, "KD_ITEM"), QStringList({"KN02"}));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
}

TEST_F(InfoWipTest, ZeroRowsHideAndStayHiddenThroughSorts) {
    auto *f = openAs(user("InfoWIPCutting11"), "InfoWIPCutting11");
    ASSERT_NE(f, nullptr);
    period(f);
    f->CheckBox3->click();
    // Row 2 is KN03, whose quantities are all zero. The count below covers the visible rows alone.
    EXPECT_TRUE(f->wwDBGrid5->isRowHidden(2));
    EXPECT_FALSE(f->wwDBGrid5->isRowHidden(0));
    EXPECT_EQ(f->pLeft2->text(), "2");
    clickTitle(f->wwDBGrid5, "KD_ITEM");
    clickTitle(f->wwDBGrid5, "KD_ITEM");
    // Two clicks end in descending order, which moves the hidden KN03 to row 0. column() reads
    // hidden rows too, so all three codes are listed.
    EXPECT_EQ(column(f->wwDBGrid5, "KD_ITEM"), QStringList({"KN03", "KN02", "KN01"}));
    EXPECT_TRUE(f->wwDBGrid5->isRowHidden(0));
    EXPECT_EQ(f->pLeft2->text(), "2");
    f->CheckBox3->click();
    EXPECT_FALSE(f->wwDBGrid5->isRowHidden(0));
    EXPECT_EQ(f->pLeft2->text(), "3");
}

TEST_F(InfoWipTest, DrillDownListsTheDocumentsWithTheirSums) {
    auto *f = openAs(user("InfoWIPCutting11"), "InfoWIPCutting11");
    ASSERT_NE(f, nullptr);
    period(f);
    f->CheckBox1->click();
    ASSERT_TRUE(f->pDetail->isVisibleTo(f));
    EXPECT_EQ(f->pItem->text(), "KN01 - BARANG KN01");
    // KN01 has five documents of these two kinds, but B001 is too early, B005 too late and B003
    // not posted.
    EXPECT_EQ(column(f->wwDBGrid1, "NO_BUKTI"), QStringList({"B002", "B004"}));
    EXPECT_EQ(column(f->wwDBGrid1, "JUDUL_LAPORAN"), QStringList({"PENERIMAAN BB", "WASTE CUTTING"}));
    EXPECT_EQ(f->wwDBGrid1->footerText("QTY_IN"), "50,00");
    EXPECT_EQ(f->wwDBGrid1->footerText("QTY_OUT"), "30,00");
    // The detail's own title sorts within the item and period.
    clickTitle(f->wwDBGrid1, "NO_BUKTI");
    clickTitle(f->wwDBGrid1, "NO_BUKTI");
    EXPECT_EQ(column(f->wwDBGrid1, "NO_BUKTI"), QStringList({"B004", "B002"}));
    // An item without documents in the period.
    f->qB6->setCurrentRow(2);
    // Row 2 is KN03, whose documents of 1 and 2 March lie before the period. The open drill-down
    // follows the current row without another click on the check box.
    EXPECT_EQ(f->pItem->text(), "KN03 - BARANG KN03");
    EXPECT_TRUE(column(f->wwDBGrid1, "NO_BUKTI").isEmpty());
    EXPECT_EQ(f->wwDBGrid1->footerText("QTY_IN"), "-");
    EXPECT_EQ(f->wwDBGrid1->footerText("QTY_OUT"), "-");
    // Any new summary unticks the drill-down.
    clickTitle(f->wwDBGrid5, "NAMA_ITEM");
    EXPECT_FALSE(f->CheckBox1->isChecked());
    EXPECT_FALSE(f->pDetail->isVisibleTo(f));
}

TEST_F(InfoWipTest, TitleSortRefusesCalculatedColumnsAndAlternates) {
    auto *f = openAs(user("InfoWIPCutting11"), "InfoWIPCutting11");
    ASSERT_NE(f, nullptr);
    period(f);
    for (const char *calc : {"NO_URUT", "CQTY_AKHIR"}) {
        dialogs->shown.clear();
        clickTitle(f->wwDBGrid5, calc);
        EXPECT_EQ(dialogs->messages(), QStringList({QString("Maaf, tidak bisa diurutkan menurut ") + calc + " !"}));
    }
    clickTitle(f->wwDBGrid5, "QTY_IN");
    // The first click sorts upward by the quantity in: 0, 8, 50.
    EXPECT_EQ(column(f->wwDBGrid5, "KD_ITEM"), QStringList({"KN03", "KN02", "KN01"}));
    clickTitle(f->wwDBGrid5, "KD_ITEM");
    // The direction turns from click to click even when the title changes, so this first click on
    // KD_ITEM sorts downward.
    EXPECT_EQ(column(f->wwDBGrid5, "KD_ITEM"), QStringList({"KN03", "KN02", "KN01"}));
    // NO_URUT numbers the rows as they now stand; it does not travel with the item.
    EXPECT_EQ(column(f->wwDBGrid5, "NO_URUT"), QStringList({"1", "2", "3"}));
}

TEST_F(InfoWipTest, ExportProposesTheCaptionAndPeriod) {
    auto *f = openAs(user("InfoWIPCutting11"), "InfoWIPCutting11");
    ASSERT_NE(f, nullptr);
    period(f);
    dialogs->shown.clear();
    f->tbExport->click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    // The name is the form's title without its leading blanks, followed by the period. The dates
    // are written with dashes, as a slash would be read as a path separator.
    EXPECT_EQ(dialogs->shown[0].text, "Info Mutasi WIP Cutting 1 Periode 10-03-2026 sd 20-03-2026.XLK");
}

TEST_F(InfoWipTest, PrintPreviewsTheSummaryWithItsPeriod) {
    auto *f = openAs(user("InfoWIPCutting11"), "InfoWIPCutting11");
    ASSERT_NE(f, nullptr);
    period(f);
    f->tbPrint->click();
    auto *preview = f->findChild<report::ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    const QString text = preview->pages().toText();
    for (const char *shown : {"INFO MUTASI WIP CUTTING 1", "Periode: 10/03/2026 sd 20/03/2026", "Saldo Awal",
                              "Pemasukan", "Pengeluaran", "Saldo Akhir", "Gudang", "Hal : 1", "KN01", "120,00"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    // The registry's code depends on the rows registered before the report's.
    const QString code =
        admin().exec("select kd_form from daftar_transaksi where nama_form = $1", {f->formKey()}).text(0, 0);
    // The print stamp and the form code vary between runs and are masked before the comparison.
    // The code is replaced together with its quotes, so that the same digits elsewhere in the text
    // stay as they are.
    expectGolden("production", "info_wip_summary",
                 QString(text)
                     .replace(dm->qDateTime.text("VPRINT"), "<VPRINT>")
                     .replace("\"" + code + "\"", "\"<KODE>\""));
}

TEST_F(InfoWipTest, WashingTitlesFinishingTitleAndIndependentReports) {
    const QString u = newUser();
    grant(u, {{"InfoMutasiFinishing12", All}, {"InfoMutasiFinishing11", All}, {"InfoWIPSewing11", All}});
    start(u);
    auto *washing = qobject_cast<production::TInfoWIPFrm *>(choose("InfoMutasiFinishing12"));
    ASSERT_NE(washing, nullptr);
    QStringList titles;
    // The washing report calls in and out DIKIRIM and DITERIMA, sent and received, both here and
    // in the detail grid, where they are columns 3 and 4.
    for (int c = 0; c < washing->wwDBGrid5->model()->columnCount(); ++c)
        titles << washing->wwDBGrid5->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"NO.", "KODE", "NAMA BARANG", "SATUAN", "AWAL", "DIKIRIM", "DITERIMA",
                                   "AKHIR~(SISA)"}));
    EXPECT_EQ(washing->wwDBGrid1->model()->headerData(3, Qt::Horizontal).toString(), "DIKIRIM");
    EXPECT_EQ(washing->wwDBGrid1->model()->headerData(4, Qt::Horizontal).toString(), "DITERIMA");

    auto *finishing = qobject_cast<production::TInfoWIPFrm *>(choose("InfoMutasiFinishing11"));
    ASSERT_NE(finishing, nullptr);
    EXPECT_EQ(finishing->pTop->text(), " INFO WIP FINISHING");
    EXPECT_EQ(finishing->formKey(), "InfoWIPFinishingFrm/ INFO MUTASI WIP FINISHING");

    auto *sewing = qobject_cast<production::TInfoWIPFrm *>(choose("InfoWIPSewing11"));
    ASSERT_NE(sewing, nullptr);
    period(sewing);
    EXPECT_EQ(column(sewing->wwDBGrid5, "KD_ITEM"), QStringList({"KEMEJA"}));
    // Each report keeps the period it was opened on.
    EXPECT_TRUE(finishing->pTop5->text().startsWith(" TGL = ")) << finishing->pTop5->text().toStdString();
    // Filtering the sewing report must not touch the rows of a report opened before it in the same
    // session, so washing still lists its own item.
    EXPECT_EQ(column(washing->wwDBGrid5, "KD_ITEM"), QStringList({"KMJ"}));
    EXPECT_EQ(column(sewing->wwDBGrid5, "CQTY_AKHIR"), QStringList({"50,00"}));
}

} // namespace
} // namespace kalvora::test
