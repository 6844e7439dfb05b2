// The finished-goods handover: a posted finishing load offers its style lines, "&Add" has the
// server write the lines per size and the documents drawn from, a review may come before the
// approval, and the slip lists what was handed over.
#include "BomFixture.h"
#include "ppic/SerahTerimaBJFrm.h"
#include "platform/ui/GridHeader.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace kalvora::test {
namespace {

using ppic::TSerahTerimaBJFrm;

class SerahTerimaBJTest : public BomTest {
protected:
    void SetUp() override {
        BomTest::SetUp();
        const QString key = bom();
        line = styleLine(key, "ST-01", {{"S", 10}, {"M", 20}, {"LS", "S"}, {"LM", "M"}});
        other = styleLine(key, "ST-02", {{"M", 5}, {"LM", "M"}});
        unloaded = styleLine(key, "ST-03", {{"L", 4}, {"LL", "L"}});
        approve(key);
        // Item codes of two style lines, one of them twice, and a code that names no style line.
        loadNo = load({goods(line, 3), goods(line, 4), goods(other, 4), "X-0001"}, true);
        load({goods(unloaded, 5)}, false, "LD-OPEN");
    }

    static QString goods(const QString &styleLine, int slot) {
        return styleLine.rightJustified(6, '0') + QString::number(slot).rightJustified(2, '0');
    }

    // A finishing document with these finished goods; a posted one returns its number.
    QString load(const QStringList &items, bool posted, const QString &number = "LD-0001") {
        const QString key = one("insert into wip_finishing (kd_form, tgl, no_bukti, keterangan, kd_lokasi, kd_lokasi2,"
                                " opr_insert, tgl_insert) values ('235', timestamp '2026-11-20', $1, 'muat',"
                                " '65', '1', 'X', timestamp '2026-11-20') returning no_reg_os",
                                {number});
        for (const QString &item : items)
            admin().exec("insert into wip_finishing_d (no_reg_os, kd_item, keterangan, sat_d, rd, qty_d)"
                         " values ($1::numeric, $2, 'GARMEN', 'PCS', 1, 10)",
                         {key, item});
        if (posted)
            admin().exec("update wip_finishing set ispost = '1', no_bukti = $2 where no_reg_os = $1::numeric",
                         {key, number});
        return one("select no_bukti from wip_finishing where no_reg_os = $1::numeric", {key});
    }

    TSerahTerimaBJFrm *openForm(const QString &flags = All) {
        return openOn<TSerahTerimaBJFrm>("SerahTerimaBarangJadi1", {}, flags);
    }

    static void typeInto(QLineEdit *edit, const QString &text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // A new handover of the load, its style line typed into "No. BOM" and confirmed.
    void newHandover(TSerahTerimaBJFrm *f, const QString &bomLine) {
        ASSERT_TRUE(f->qBMaster->append());
        typeInto(f->DBEdit1, loadNo);
        chooseBom(f, bomLine);
    }

    // Enters "No. BOM", as a click into it does, and types the style line's number.
    static void chooseBom(TSerahTerimaBJFrm *f, const QString &number) {
        enter(f->lcdBOM);
        typeInto(f->lcdBOM->lineEdit(), number);
    }

    // Types a quantity under a size of the result grid.
    static void typeSize(TSerahTerimaBJFrm *f, const QString &slot, int qty) {
        const QModelIndex cell = f->wwDBGrid2->model()->index(0, f->wwDBGrid2->columnOf(slot));
        f->wwDBGrid2->setCurrentIndex(cell);
        ASSERT_TRUE(f->wwDBGrid2->model()->setData(cell, qty));
    }

    QStringList lines(const QString &document) {
        const db::Result r = admin().exec("select kd_item || ' ' || trim_scale(qty_d)::text from pindah_lokasi_d"
                                          " where no_reg_os = $1::numeric order by kd_item",
                                          {document});
        QStringList out;
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    }

    QString stored(const QString &document, const QString &columns) {
        return one("select concat_ws(' ', " + columns + ") from pindah_lokasi where no_reg_os = $1::numeric",
                   {document});
    }

    QString line, other, unloaded, loadNo;
};

TEST_F(SerahTerimaBJTest, TheLoadOffersTheStyleLinesItsPostedGoodsName) {
    TSerahTerimaBJFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(0), "&Daftar Hasil Barang Jadi");
    EXPECT_EQ(f->PageControl1->tabText(1), "&Barang Jadi");
    for (int tab = 2; tab < f->PageControl1->count(); ++tab) EXPECT_FALSE(f->PageControl1->isTabVisible(tab));
    EXPECT_FALSE(f->PageControl2->isVisible());
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("KD_LOKASI") + " " + f->qBMaster->text("KD_LOKASI2") + " " +
                  f->qBMaster->text("KD_FORM"),
              "61 1 " + one("select kd_form from daftar_transaksi where nama_form = 'SerahTerimaBJFrm/ BARANG JADI'"));
    EXPECT_FALSE(f->lcLokasi->isEnabled());
    EXPECT_FALSE(f->lcLokasi2->isEnabled());
    // Twenty-five sizes and the total; a widened size widens the same column of the result under it.
    ASSERT_EQ(f->wwDBGrid1->gridColumns().size(), 26u);
    ASSERT_EQ(f->wwDBGrid2->gridColumns().size(), 26u);
    for (const int c : {0, 12, 25}) {
        const int before = f->wwDBGrid2->columnWidth(c);
        f->wwDBGrid1->titleHeader()->resizeSection(c, f->wwDBGrid1->columnWidth(c) + 30);
        EXPECT_EQ(f->wwDBGrid2->columnWidth(c), f->wwDBGrid1->columnWidth(c));
        EXPECT_GT(f->wwDBGrid2->columnWidth(c), before);
    }

    // Without a load number the style lines are not offered.
    enter(f->lcdBOM);
    EXPECT_EQ(dialogs->messages(), QStringList{"Nomor load belum diisi!"});
    EXPECT_EQ(f->qBom2->rowCount(), 0);

    const struct {
        const char *load;
        QStringList lines;
    } cases[] = {{"LD-0001", {line, other}}, {"LD-OPEN", {}}, {"LD-NONE", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.load);
        dialogs->shown.clear();
        typeInto(f->DBEdit1, c.load);
        enter(f->lcdBOM);
        EXPECT_EQ(dialogs->messages(), QStringList{});
        QStringList offered;
        for (int r = 0; r < f->qBom2->rowCount(); ++r) offered << f->qBom2->text(r, f->qBom2->fieldIndex("NO_REG_D"));
        EXPECT_EQ(offered, c.lines);
    }
    // A style line the load does not carry is not taken.
    chooseBom(f, unloaded);
    EXPECT_NE(f->qBMaster->text("NO_REFF"), unloaded);
}

TEST_F(SerahTerimaBJTest, AddWritesALinePerSizeOnlyWhileTheHandoverIsOpen) {
    TSerahTerimaBJFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    const QString nine = goods(line, 3) + " 9", nineteen = goods(line, 4) + " 19";
    const struct {
        const char *state, *reff;
        QStringList messages, lines;
    } cases[] = {
        {"new", "", {"Data tidak ditemukan !"}, {}},
        {"new", "ST-01", {"Data tidak ditemukan !"}, {}},
        {"picked", "*", {}, {}}, // no size typed yet: no line
        {"sizes", "*", {}, {nine, nineteen}},
        {"saved", "*", {}, {nine, nineteen}}, // a repeat replaces the lines
        // A size the style line has no goods of: the server refuses, nothing is replaced.
        {"unknown size", "*", {"Maaf, ukuran XL tidak ada pada BOM " + line + " !"}, {nine, nineteen}},
        {"reviewed", "*", {}, {nine, goods(line, 4) + " 18"}},
        {"approved", "*", {}, {nine, goods(line, 4) + " 18"}},
    };
    QString document;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.reff);
        const QString state = c.state;
        dialogs->shown.clear();
        if (state == "new") {
            if (f->qBMaster->isEditing()) f->qBMaster->cancel();
            ASSERT_TRUE(f->qBMaster->append());
            typeInto(f->DBEdit1, loadNo);
            f->qBMaster->setValue("NO_REFF", QString(c.reff));
            f->BitBtn2->click();
        } else if (state == "picked") {
            ASSERT_TRUE(f->qBMaster->append());
            typeInto(f->DBEdit1, loadNo);
            chooseBom(f, line); // a pick runs "&Add"
        } else if (state == "sizes") {
            typeSize(f, "S", 9);
            typeSize(f, "M", 19);
            f->BitBtn2->click();
        } else if (state == "saved") {
            f->BitBtn2->click();
        } else if (state == "unknown size") {
            typeSize(f, "XL", 3);
            f->BitBtn2->click();
        } else if (state == "reviewed") {
            typeSize(f, "XL", 0); // saved by the review's tick
            f->review->posting->checkBox->click();
            ASSERT_EQ(stored(document, "ispost2"), "1");
            typeSize(f, "M", 18);
            f->BitBtn2->click();
        } else {
            f->wwCheckBox1->click();
            ASSERT_EQ(stored(document, "ispost"), "1");
            admin().exec("update pindah_lokasi_d1 set jenis = 'TETAP' where no_reg_os = $1::numeric", {document});
            f->BitBtn2->click();
        }
        EXPECT_EQ(dialogs->messages(), c.messages);
        if (state != "new") {
            document = f->qBMaster->text("NO_REG_OS");
            EXPECT_FALSE(f->qBMaster->isEditing());
            EXPECT_EQ(lines(document), c.lines);
            EXPECT_EQ(f->qBDetail->rowCount(), c.lines.size());
            // The load's finishing document the handover was drawn from, once.
            EXPECT_EQ(f->qBDetail3->rowCount(), 1);
            EXPECT_EQ(f->qBDetail3->text("NO_REFF"), loadNo);
            EXPECT_EQ(f->qBomD->text("STYLE"), "ST-01");
        } else {
            EXPECT_EQ(f->qBDetail->rowCount(), 0);
        }
    }
    // Approved: nothing was called again.
    EXPECT_EQ(one("select jenis from pindah_lokasi_d1 where no_reg_os = $1::numeric", {document}), "TETAP");
}

TEST_F(SerahTerimaBJTest, ApprovalAndReviewFollowTheirOwnRights) {
    // Rights rows: visible, read, add, edit, delete, unpost, unpost2, unpost3, print, export.
    const struct {
        const char *flags;
        bool approve, review;
    } cases[] = {
        {"++++++++++", true, true}, {"++++++-+++", true, false}, {"+++++-++++", false, true}, {"+++++--+++", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        TSerahTerimaBJFrm *f = openForm(c.flags);
        ASSERT_NE(f, nullptr);
        newHandover(f, line);
        const QString document = f->qBMaster->text("NO_REG_OS");
        ASSERT_FALSE(document.isEmpty());
        EXPECT_EQ(f->wwCheckBox1->isEnabled(), c.approve);
        EXPECT_EQ(f->review->posting->checkBox->isEnabled(), c.review);
        EXPECT_EQ(f->dbe1->isReadOnly(), !c.approve);

        // Reviewed, then the review cancelled with a reason.
        dialogs->shown.clear();
        if (c.review) {
            f->review->posting->checkBox->click();
            EXPECT_EQ(stored(document, "ispost2, opr_approve2 is not null"), "1 t");
            dialogs->inputs.push_back({true, "Salah ukuran"});
        }
        QTest::mouseClick(f->Label3, Qt::LeftButton);
        EXPECT_EQ(stored(document, "ispost2, opr_approve2 is not null"), "0 f");
        EXPECT_EQ(dialogs->messages(),
                  c.review ? QStringList{} : QStringList{"Maaf, anda tidak punya hak UNPOST bukti ini !"});

        // Approved without a review and without lines.
        if (c.approve) {
            f->wwCheckBox1->click();
            EXPECT_EQ(stored(document, "ispost, ispost2"), "1 0");
            // Approved: the review stays as it is, whatever the right.
            dialogs->shown.clear();
            QTest::mouseClick(f->Label3, Qt::LeftButton);
            EXPECT_EQ(dialogs->messages(), QStringList{"Data sudah diapprove!"});
            dialogs->inputs.push_back({true, "Koreksi"});
            QTest::mouseClick(f->Label34, Qt::LeftButton);
            EXPECT_EQ(stored(document, "ispost"), "0");
        }
    }
}

TEST_F(SerahTerimaBJTest, EverySaveIsStampedAndAReviewedHandoverStaysButCanBeEdited) {
    TSerahTerimaBJFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    newHandover(f, line);
    const QString document = f->qBMaster->text("NO_REG_OS");
    EXPECT_EQ(stored(document, "opr_approve is not null, tgl_approve is not null, ispost, no_bukti is null"),
              "t t 0 t");
    admin().exec("update pindah_lokasi set opr_approve = 'LAMA', tgl_approve = timestamp '2020-01-01'"
                 " where no_reg_os = $1::numeric",
                 {document});
    f->tbRefreshClick();
    typeInto(f->DBEdit1, loadNo + " ");
    ASSERT_TRUE(f->qBMaster->post());
    EXPECT_EQ(stored(document, "opr_approve <> 'LAMA', tgl_approve > timestamp '2020-01-01'"), "t t");

    f->review->posting->checkBox->click();
    ASSERT_EQ(stored(document, "ispost2"), "1");
    dialogs->shown.clear();
    EXPECT_FALSE(f->qBMaster->remove());
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !"});
    EXPECT_EQ(one("select count(*) from pindah_lokasi where no_reg_os = $1::numeric", {document}), "1");
    // Still editable: the note is kept.
    ASSERT_TRUE(f->qBMaster->edit());
    f->qBMaster->setValue("KETERANGAN", "PT PEMBELI");
    ASSERT_TRUE(f->qBMaster->post());
    EXPECT_EQ(stored(document, "keterangan"), "PT PEMBELI");

    // An open handover, drawn from its load, is deleted whole.
    newHandover(f, other);
    const QString open = f->qBMaster->text("NO_REG_OS");
    ASSERT_EQ(one("select count(*) from pindah_lokasi_d1 where no_reg_os = $1::numeric", {open}), "1");
    dialogs->shown.clear();
    EXPECT_TRUE(f->qBMaster->remove());
    EXPECT_EQ(dialogs->messages(), QStringList{});
    EXPECT_EQ(one("select count(*) from pindah_lokasi_d1 where no_reg_os = $1::numeric", {open}), "0");
}

TEST_F(SerahTerimaBJTest, TheSlipListsTheGoodsHandedOver) {
    TSerahTerimaBJFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    newHandover(f, line);
    f->qBMaster->edit();
    f->qBMaster->setValue("TGL", QDateTime(QDate(2026, 11, 21), QTime(0, 0)));
    typeSize(f, "S", 9);
    typeSize(f, "M", 19);
    f->BitBtn2->click();
    ASSERT_EQ(f->qBDetail->rowCount(), 2);
    // The first and last signature blocks of the list page's registry row.
    admin().exec("update daftar_transaksi set ttd11 = 'Dibuat', ttd12 = 'SITI', ttd13 = 'PPIC', ttd51 = 'Diterima',"
                 " ttd52 = 'ANDI', ttd53 = 'Gudang Jadi'"
                 " where nama_form = 'SerahTerimaBJFrm/ DAFTAR HASIL BARANG JADI'");
    dialogs->shown.clear();
    QString text = printed(f);
    text.replace(f->qBMaster->text("NO_REG_OS"), "<KEY>").replace(line.rightJustified(6, '0'), "<BOM>");
    text.replace(QRegularExpression("\"" + line + "\""), "\"<BOM>\"");
    EXPECT_TRUE(text.contains("\"Serah Terima Barang Jadi\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"PCS\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"Gudang Jadi\"")) << text.toStdString();
    expectGolden("ppic", "serah_terima_bj_slip", text);

    // The list page prints the recap: a block per listed handover with its lines.
    f->PageControl1->setCurrentIndex(0);
    f->tbRefresh->click();
    dialogs->shown.clear();
    dialogs->inputs = {{true, "TGL, NO_REG_OS"}};
    QString recap = printed(f);
    EXPECT_EQ(dialogs->messages(), QStringList{});
    EXPECT_TRUE(recap.contains("\"REKAP SERAH TERIMA BARANG JADI\"")) << recap.toStdString();
    recap.replace(f->qBMaster->text("NO_REG_OS"), "<KEY>").replace(line, "<BOM>");
    expectGolden("ppic", "serah_terima_bj_recap", recap);
    f->PageControl1->setCurrentWidget(f->tsInput);

    // The slip heads with the list page's registry row.
    admin().exec("delete from daftar_transaksi where nama_form = 'SerahTerimaBJFrm/ DAFTAR HASIL BARANG JADI'");
    dialogs->shown.clear();
    EXPECT_EQ(printed(f), "no preview: FORM belum terdaftar !|SerahTerimaBJFrm/ DAFTAR HASIL BARANG JADI");
}

} // namespace
} // namespace kalvora::test
