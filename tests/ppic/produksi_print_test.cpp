// Production transfers seen by their users: the list's recap prints a block per listed document, the
// material issue prints its own slip and shows the finished goods it serves, each rights row allows
// what it names and nothing more, posting books both stages of each form, and the demo holds a posted
// document of each.
#include "ProduksiFixture.h"
#include "ppic/PemakaianBahanFrm.h"
#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"
#include "platform/report/ReportPreview.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace kalvora::test {
namespace {

class ProduksiPrintTest : public ProduksiTransferTest {
protected:
    // A document of the form shown, dated `date`, its lines imported from the style line.
    QString newDocument(TProduksiTransferBaseFrm *f, const QString &date) {
        EXPECT_TRUE(f->qBMaster->append());
        f->qBMaster->setValue("TGL", QDateTime(QDate::fromString(date, Qt::ISODate), QTime(0, 0)));
        // The waste handover is not saved without its fifteen extra slots.
        if (f->produksiDecl().requiredSlots.size())
            for (const QString &slot : f->produksiDecl().requiredSlots) f->qBMaster->setValue(slot, 0);
        chooseBom(f, line);
        return f->qBMaster->text("NO_REG_OS");
    }
};

TEST_F(ProduksiPrintTest, TheListsRecapPrintsABlockPerListedDocument) {
    admin().exec("update daftar_transaksi set departemen = 'PPIC', ttd11 = 'Dibuat,', distribusi = 'Putih: Arsip'"
                 " where nama_form in ('HasilProduksiFrm/ DAFTAR HASIL PRODUKSI',"
                 " 'PemakaianBahanFrm/ DAFTAR PEMAKAIAN BAHAN', 'SerahTerimaWasteFrm/ DAFTAR WASTE PRODUKSI')");
    const struct {
        const char *menuItem, *title, *golden;
    } cases[] = {
        {"HasilProduksi1", "REKAP HASIL PRODUKSI", "hasil_produksi_recap"},
        {"PemakaianBahan1", "REKAP PEMAKAIAN BAHAN", "pemakaian_bahan_recap"},
        {"SisaWaste1", "REKAP WASTE/ SISA", "waste_recap"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuItem);
        TProduksiTransferBaseFrm *f = openForm(c.menuItem);
        ASSERT_NE(f, nullptr);
        const QString later = newDocument(f, "2026-11-21");
        const QString earlier = newDocument(f, "2026-11-20");
        ASSERT_EQ(f->qBDetail->rowCount(), 2);
        f->PageControl1->setCurrentIndex(0);
        f->tbRefresh->click();

        // Cancelling the order prompt prints nothing.
        dialogs->shown.clear();
        dialogs->inputs = {{false, {}}};
        f->tbPrint->click();
        EXPECT_EQ(f->findChild<report::ReportPreview *>(), nullptr);

        dialogs->inputs = {{true, "TGL, NO_REG_OS"}};
        QString text = printed(f);
        EXPECT_EQ(dialogs->messages(), QStringList{});
        EXPECT_TRUE(text.contains(QString("\"%1\"").arg(c.title))) << text.toStdString();
        EXPECT_LT(text.indexOf(earlier), text.indexOf(later));
        text.replace(earlier, "<KEY1>").replace(later, "<KEY2>").replace(line, "<BOM>");
        expectGolden("ppic", c.golden, text);
    }
}

// Every list print checks the order typed at its prompt; only the waste settlement prints in it,
// the others by date and key.
TEST_F(ProduksiPrintTest, OnlyTheSettlementsListPrintFollowsTheTypedOrder) {
    const struct {
        const char *menuItem, *source, *destination;
        bool follows;
    } cases[] = {
        {"HasilProduksi1", "61", "62", false},       {"PemakaianBahan1", "5", "61", false},
        {"SisaWaste1", "61", "7", false},            {"SerahTerimaBarangJadi1", "61", "1", false},
        {"PenyelesaianWaste1", "7", "71", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuItem);
        auto *f = open<app::TTransaksiFrm>(c.menuItem);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->decl().kind.has_value());
        // Two documents of the form's own kind, a line each, the later one stored first.
        QStringList keys;
        for (const char *date : {"2026-11-21", "2026-11-20"}) {
            keys << one("insert into pindah_lokasi (no_reg_os, kd_form, tgl, no_reff, kd_lokasi, nama_lokasi,"
                        " kd_lokasi2, nama_lokasi2, kd_depo, nama_depo) select nextval('seq_pindah_lokasi'), $1,"
                        " $2::timestamp, $3, a.kd_lokasi, a.nama_lokasi, b.kd_lokasi, b.nama_lokasi, '01',"
                        " 'DEPO PUSAT' from vdaftar_lokasi a, vdaftar_lokasi b where a.kd_lokasi = $4::varchar"
                        " and b.kd_lokasi = $5::varchar returning no_reg_os",
                        {f->decl().kind->second, date, line, c.source, c.destination});
            admin().exec("insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_d, rd, qty_d,"
                         " mode_calc) values (nextval('no_reg_d'), $1::numeric, '12000001', 'KAIN OXFORD 40S',"
                         " 'MTR', 1, 5, '0')",
                         {keys.last()});
        }
        const QString later = keys[0], earlier = keys[1];
        f->PageControl1->setCurrentIndex(0);
        f->tbRefresh->click();

        dialogs->shown.clear();
        dialogs->inputs = {{true, "TGL DESC"}};
        const QString text = printed(f);
        EXPECT_EQ(dialogs->messages(), QStringList{});
        ASSERT_TRUE(text.contains(earlier) && text.contains(later)) << text.toStdString();
        EXPECT_EQ(text.indexOf(later) < text.indexOf(earlier), c.follows) << text.toStdString();

        // Anything but the list's columns is refused and nothing prints.
        dialogs->shown.clear();
        dialogs->inputs = {{true, "TGL; drop table bom"}};
        EXPECT_EQ(printed(f), "no preview: Maaf, tidak bisa diurutkan menurut TGL; drop table bom !");
        admin().exec("delete from pindah_lokasi where no_reg_os in ($1::numeric, $2::numeric)", {later, earlier});
    }
}

TEST_F(ProduksiPrintTest, TheMaterialIssueShowsItsFinishedGoodsAndPricesByQuantity) {
    auto *f = qobject_cast<ppic::TPemakaianBahanFrm *>(openForm("PemakaianBahan1"));
    ASSERT_NE(f, nullptr);
    newDocument(f, "2026-11-20");
    ASSERT_EQ(f->qBDetail->rowCount(), 2);

    // The finished goods the style line makes.
    ASSERT_NE(f->wwDBGrid3, nullptr);
    QStringList goods;
    for (const char *field : {"NO_REG_D", "STYLE", "ITEM", "COLOR", "KELOMPOK", "SATUAN", "KETERANGAN"})
        goods << column(f->wwDBGrid3, field).join("|");
    EXPECT_EQ(goods, QStringList({line, "ST-01", "KEMEJA ST-01", "WHITE", "KEMEJA", "PCS", ""}));
    EXPECT_EQ(titles(f->wwDBGrid3, 0, 7), QStringList({"BOM", "STYLE", "ITEM", "COLOR", "KELOMPOK", "SAT", "KET"}));

    // Every one of the 25 slots has its column, titled by the style line's label where it has one.
    ASSERT_EQ(f->wwDBGrid1->gridColumns().size(), 26u);
    EXPECT_EQ(titles(f->wwDBGrid1, 0, 5), QStringList({"", "", "S", "M", ""}));
    EXPECT_EQ(f->wwDBGrid1->gridColumns()[2].group, "SIZE TABLE");
    EXPECT_EQ(titles(f->wwDBGrid1, 25, 1), QStringList{"TOTAL"});
    EXPECT_EQ(f->wwDBGrid2->gridColumns().size(), 26u);
    // "SIZE" offers the labelled slots only, each storing its slot's code.
    const int sizeColumn = f->dbGridD->columnOf("NO_SERIAL");
    const ui::DBGrid::PickList *sizes = f->dbGridD->pickListFor(sizeColumn);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->labels, QStringList({"S", "M"}));
    EXPECT_EQ(sizes->values, QStringList({"S", "M"}));

    // The price follows the purchase price when the quantity changes; without one it is 0.
    const struct {
        const char *purchase, *price;
        int quantity;
    } cases[] = {{"2500", "2500", 12}, {nullptr, "0", 13}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.price);
        ASSERT_TRUE(f->qBDetail->edit());
        f->qBDetail->setValue("HRG_BELI_D", c.purchase ? QVariant(QString(c.purchase)) : QVariant());
        f->qBDetail->setValue("HRG_D", 7);
        f->qBDetail->setValue("QTY_D", c.quantity);
        EXPECT_EQ(f->qBDetail->value("HRG_D").value<db::Decimal>().toString(), c.price);
        ASSERT_TRUE(f->qBDetail->post());
    }
}

TEST_F(ProduksiPrintTest, TheMaterialIssueSlipPrintsItsNumberAndEveryLine) {
    admin().exec("update daftar_transaksi set ttd11 = 'Dibuat', ttd21 = 'Disetujui', ttd31 = 'Diserahkan',"
                 " ttd41 = 'Diterima', ttd51 = 'Diketahui', distribusi = 'Putih: Gudang'"
                 " where nama_form = 'PemakaianBahanFrm/ PEMAKAIAN BAHAN'");
    TProduksiTransferBaseFrm *f = openForm("PemakaianBahan1");
    ASSERT_NE(f, nullptr);
    const QString key = newDocument(f, "2026-11-20");
    ASSERT_EQ(f->qBDetail->rowCount(), 2);
    const QString user = f->qBMaster->text("OPR_INSERT");

    // Never approved: "#" and nobody in the approver's block.
    QString open = printed(f);
    EXPECT_TRUE(open.contains("\"#\"")) << open.toStdString();
    EXPECT_EQ(open.count(user), 1);

    dialogs->shown.clear();
    f->wwCheckBox1->click();
    ASSERT_EQ(dialogs->messages(), QStringList{});
    QString text = printed(f);
    EXPECT_TRUE(text.contains("\"160/2611/00001\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"ST-01 - KEMEJA ST-01 - KEMEJA\"")) << text.toStdString();
    EXPECT_EQ(text.count(user), 2); // who entered it and who approved it
    text.replace(key, "<KEY>").replace(line, "<BOM>").replace(user, "<USER>");
    expectGolden("ppic", "pemakaian_bahan_slip", text);

    // Without its own registry row the slip names the row it misses and prints nothing.
    admin().exec("delete from daftar_transaksi where nama_form = 'PemakaianBahanFrm/ PEMAKAIAN BAHAN'");
    dialogs->shown.clear();
    EXPECT_TRUE(printed(f).startsWith("no preview"));
    EXPECT_EQ(dialogs->messages(),
              QStringList({"FORM belum terdaftar !", "PemakaianBahanFrm/ PEMAKAIAN BAHAN"}));
}

// What each rights row allows on the three forms: a refused step says why and changes nothing. The
// rows run on one document, which the allowed steps finally post.
TEST_F(ProduksiPrintTest, EachRightsRowAllowsWhatItNames) {
    enum Op { Add, Edit, Delete, Post, Unpost, Print };
    const struct {
        const char *flags; // ISVIS ISREAD ISADD ISEDIT ISDEL ISUNPOST ISUNPOST2 ISUNPOST3 ISPRINT ISEXPORT
        Op op;
        bool allowed;
        const char *message;
    } cases[] = {
        {"++-+++++++", Add, false, "Maaf, anda tidak berhak TAMBAH data !"},
        {"+++-++++++", Edit, false, "Maaf, anda tidak berhak EDIT data !"},
        {"++++-+++++", Delete, false, "Maaf, anda tidak berhak HAPUS data !"},
        {"+++++-++++", Post, false, ""},
        {"++++++++-+", Print, false, ""},
        {"++-++-++-+", Edit, true, ""},
        {"++++++++++", Print, true, ""},
        {"++++++++++", Post, true, ""},
        {"+++++-++++", Unpost, false, ""},
    };
    const char *menuItems[] = {"HasilProduksi1", "SisaWaste1", "PemakaianBahan1"};
    for (const char *menuItem : menuItems) {
        TProduksiTransferBaseFrm *maker = openForm(menuItem);
        ASSERT_NE(maker, nullptr);
        const QString key = newDocument(maker, "2026-11-20");
        ASSERT_EQ(maker->qBDetail->rowCount(), 2);
        auto stored = [&] { return one("select coalesce(max(ispost), '-') from pindah_lokasi where no_reg_os = $1::numeric", {key}); };
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << menuItem << " " << c.flags << " op=" << c.op);
            TProduksiTransferBaseFrm *f = openOn<TProduksiTransferBaseFrm>(menuItem, key, c.flags);
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->qBMaster->text("NO_REG_OS"), key);
            dialogs->shown.clear();
            const QString before = stored();
            QStringList expected = QString(c.message).isEmpty() ? QStringList{} : QStringList{c.message};
            // The material issue's box stays open to every user and refuses a click without the right.
            const bool asks = QString(menuItem) == "PemakaianBahan1";
            switch (c.op) {
            case Add:
                f->BitBtn2->click();
                EXPECT_EQ(f->qBDetail->rowCount(), 2);
                break;
            case Edit:
                EXPECT_EQ(f->qBMaster->edit(), c.allowed);
                break;
            case Delete:
                EXPECT_EQ(f->qBMaster->remove(), c.allowed);
                EXPECT_EQ(stored(), c.allowed ? "-" : before);
                break;
            case Post:
                // Without the right the box is off, but for the material issue's.
                EXPECT_EQ(f->wwCheckBox1->isEnabled(), c.allowed || asks);
                f->wwCheckBox1->click();
                EXPECT_EQ(f->wwCheckBox1->isChecked(), c.allowed);
                EXPECT_EQ(stored(), c.allowed ? "1" : "0");
                if (!c.allowed && asks) {
                    expected = {"Maaf, anda tidak punya hak POST bukti ini !"};
                    EXPECT_FALSE(f->qBMaster->isEditing());
                    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
                }
                break;
            case Unpost:
                // A posted document keeps its box without the right to unpost.
                EXPECT_EQ(f->wwCheckBox1->isEnabled(), asks);
                f->wwCheckBox1->click();
                EXPECT_TRUE(f->wwCheckBox1->isChecked());
                EXPECT_EQ(stored(), "1");
                if (asks) expected = {"Maaf, anda tidak punya hak POST bukti ini !"};
                break;
            case Print:
                EXPECT_EQ(printed(f).startsWith("no preview"), !c.allowed);
                break;
            }
            EXPECT_EQ(dialogs->messages(), expected);
            if (f->qBMaster->isEditing()) f->qBMaster->cancel();
        }
    }
}

TEST_F(ProduksiPrintTest, PostingBooksBothStagesOfEachFormAndUnpostingTakesThemBack) {
    const struct {
        const char *menuItem, *source, *destination, *kind;
    } cases[] = {
        {"HasilProduksi1", "61", "62", "255"},
        {"SisaWaste1", "61", "7", "186"},
        {"PemakaianBahan1", "5", "61", "160"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuItem);
        TProduksiTransferBaseFrm *f = openForm(c.menuItem);
        ASSERT_NE(f, nullptr);
        const QString key = newDocument(f, "2026-11-20");
        ASSERT_EQ(f->qBDetail->rowCount(), 2);
        dialogs->shown.clear();
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList{});
        const QString s = c.source, d = c.destination, k = c.kind;
        QStringList expected = {s + " 11000002 -240 " + k, s + " 12000001 -45 " + k, d + " 11000002 240 " + k,
                                d + " 12000001 45 " + k};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ledger(key), expected);
        dialogs->inputs.push_back({true, "Salah tujuan"});
        f->posting->Label34Click();
        EXPECT_EQ(ledger(key), QStringList{});
        EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    }
}

TEST_F(ProduksiPrintTest, TheHandoverSlipRowsAreTheDocumentsLines) {
    TProduksiTransferBaseFrm *f = openForm("HasilProduksi1");
    ASSERT_NE(f, nullptr);
    const QString key = newDocument(f, "2026-11-20");
    const db::Result r = admin().exec(
        "select concat_ws(' ', kd_item, nama_item, trim_scale(qty_d)::text, kd_lokasi, nama_lokasi, kd_lokasi2)"
        " from vprint_hasil_produksi where no_reg_bukti = $1::numeric order by kd_item",
        {key});
    QStringList rows;
    for (int i = 0; i < r.rows(); ++i) rows << r.text(i, 0);
    EXPECT_EQ(rows.size(), 2);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith("11000002 KANCING KEMEJA 18L 240 61")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("12000001 KAIN OXFORD 40S 45 61")) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(" 62")) << rows[1].toStdString();
}

class ProduksiDemoTest : public DbTest {};

TEST_F(ProduksiDemoTest, TheDemoPostsADocumentOfEachProductionTransfer) {
    db::Migrator m(admin());
    m.applyDivision("demo_produksi", db::Roles::generatePassword(), true);
    // The demo style line's documents and the settlement of its waste; the handover by its registry code.
    const db::Result r = admin().exec(
        "select concat_ws(' ', case when h.kd_form = t.kd_form then 'BJ' else h.kd_form end, h.kd_lokasi,"
        " h.kd_lokasi2, h.ispost, coalesce(h.no_bukti, '-') like '160/%',"
        " (select count(*) from demo_produksi.pindah_lokasi_d d where d.no_reg_os = h.no_reg_os) > 0,"
        " (select count(distinct k.kd_lokasi) from demo_produksi.kartu_stok_sales k"
        "   where k.sumber = 'pindah_lokasi' and k.no_reg_bukti = h.no_reg_os))"
        " from demo_produksi.pindah_lokasi h"
        " join demo_produksi.daftar_transaksi t on t.nama_form = 'SerahTerimaBJFrm/ BARANG JADI'"
        " where h.kd_form <> '160' and (h.keterangan like '%KYF-OX-02%' or h.no_reff in"
        "   (select no_reg_d::text from demo_produksi.bom_d where style = 'KYF-OX-02'))"
        " order by 1");
    QStringList rows;
    for (int i = 0; i < r.rows(); ++i) rows << r.text(i, 0);
    // Each posted with its lines, and its stock booked out of the one place and into the other.
    EXPECT_EQ(rows, QStringList({"186 61 7 1 f t 2", "255 61 62 1 f t 2", "269 7 71 1 f t 2", "282 61 8 1 f t 2",
                                 "288 8 61 1 f t 2", "BJ 61 1 1 f t 2"}));
    // The handover was drawn from its style line and reviewed before approval.
    EXPECT_EQ(admin()
                  .exec("select concat_ws(' ', h.ispost2, h.alamat, count(d.*)) from demo_produksi.pindah_lokasi h"
                        " join demo_produksi.daftar_transaksi t on t.nama_form = 'SerahTerimaBJFrm/ BARANG JADI'"
                        " join demo_produksi.pindah_lokasi_d d on d.no_reg_os = h.no_reg_os"
                        " where h.kd_form = t.kd_form group by h.no_reg_os")
                  .text(0, 0),
              "1 LD-KYF-0201 3");
}

} // namespace
} // namespace kalvora::test
