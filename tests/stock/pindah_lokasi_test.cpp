// Location transfer: new documents, the location rule on every save, posting into the stock
// ledger and unposting, "&Add" from another transfer, and the transfer's own kind only.
#include "StockFixture.h"
#include "stock/PindahLokasiFrm.h"

#include "platform/db/Migrator.h"
#include "platform/ui/Lookup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace kalvora::test {
namespace {

using stock::TPindahLokasiFrm;

class PindahLokasiTest : public StockTest {
protected:
    TPindahLokasiFrm *openForm(const QString &flags = All) {
        auto *f = open<TPindahLokasiFrm>("PindahLokasi1", flags);
        if (f) f->PageControl1->setCurrentWidget(f->tsInput);
        return f;
    }

    // A transfer of the given kind as the server holds it, with a line of 60 metres of cloth.
    QString transfer(const QString &kdForm = "276", const QString &source = "5", const QString &destination = "61",
                     bool posted = false) {
        const QString key = admin()
                                .exec("insert into pindah_lokasi (kd_form, tgl, kd_lokasi, kd_lokasi2, kd_depo)"
                                      " values ($1, timestamp '2026-05-10', $2, nullif($3, ''), '01')"
                                      " returning no_reg_os",
                                      {kdForm, source, destination})
                                .text(0, 0);
        admin().exec("insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, qty_d, hrg_d, mode_calc)"
                     " values (nextval('no_reg_d'), $1::numeric, '50001', 60, 1000, '0')",
                     {key});
        if (posted) admin().exec("update pindah_lokasi set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    // A new transfer saved from the entry page with these locations.
    QString newTransfer(TPindahLokasiFrm *f, const QString &destination) {
        EXPECT_TRUE(f->qBMaster->append());
        f->qBMaster->setValue("KD_LOKASI2", destination);
        EXPECT_TRUE(f->qBMaster->post());
        return f->qBMaster->text("NO_REG_OS");
    }
};

TEST_F(PindahLokasiTest, NewTransferStartsAtTheRawMaterialStoreAndRefusesTheSameLocations) {
    TPindahLokasiFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(0), "&Daftar Pindah Lokasi");
    EXPECT_EQ(f->PageControl1->tabText(5), "Rekap Per &Lokasi Tujuan");
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("KD_LOKASI"), "5");
    EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI"), "GUDANG BAHAN BAKU");
    EXPECT_EQ(f->qBMaster->text("KD_LOKASI2"), "");
    EXPECT_EQ(f->qBMaster->text("KD_FORM"), "276");
    EXPECT_EQ(f->qBMaster->text("KD_DEPO"), "01");
    EXPECT_TRUE(f->lcLokasi2->isEnabled());
    for (QAbstractButton *b : f->jenisButtons->buttons()) EXPECT_FALSE(b->isChecked());

    // Codes typed as source and destination, and what a save (by the navigator or by entering the
    // line grid) makes of them.
    const struct {
        const char *source, *destination;
        bool viaLines, saved;
        QStringList messages;
        const char *destinationStored, *destinationName;
    } cases[] = {
        {"5", "5", false, false, {"LOKASI tidak boleh sama !"}, "", ""},
        {"5", "5", true, false, {"LOKASI tidak boleh sama !"}, "", ""},
        {"", "", false, false, {"LOKASI tidak boleh sama !"}, "", ""},
        {"5", "9", false, false, {"Data tidak ditemukan !", "LOKASI tidak boleh sama !"}, "", ""},
        {"5", "6", true, true, {}, "61", "WIP CUTTING"}, // a prefix takes the first code, completed
        {"5", "611", false, true, {}, "611", "CUTTING - SIAP BORDIR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.destination);
        if (!f->qBMaster->isEditing()) {
            ASSERT_TRUE(f->qBMaster->edit());
        }
        f->qBMaster->setValue("KD_LOKASI", c.source);
        f->qBMaster->setValue("KD_LOKASI2", "");
        dialogs->shown.clear();
        if (QString(c.destination) != "9") {
            f->qBMaster->setValue("KD_LOKASI2", c.destination);
        } else {
            f->qBMaster->setValue("KD_LOKASI2", c.destination);
            f->qBMaster->setValue("KD_LOKASI2", "5");
        }
        if (c.viaLines)
            enterLines(f);
        else
            f->qBMaster->post();
        EXPECT_EQ(dialogs->messages(), c.messages);
        EXPECT_EQ(f->qBMaster->isEditing(), !c.saved);
        if (c.saved) {
            const QString key = f->qBMaster->text("NO_REG_OS");
            EXPECT_EQ(stored("pindah_lokasi", "kd_lokasi2", key), c.destinationStored);
            EXPECT_EQ(stored("pindah_lokasi", "nama_lokasi2", key), c.destinationName);
            EXPECT_EQ(stored("pindah_lokasi", "mode_input", key), "GUI");
        }
    }

    // The kind of printed document is chosen on the radio group.
    QAbstractButton *tanda = f->jenisButtons->buttons().at(1);
    tanda->click();
    EXPECT_EQ(f->qBMaster->text("JENIS"), "TANDA TERIMA TRANSFER");
    EXPECT_EQ(f->lJenis->text(), "TANDA TERIMA TRANSFER");
    ASSERT_TRUE(f->qBMaster->post());
    EXPECT_EQ(stored("pindah_lokasi", "jenis", f->qBMaster->text("NO_REG_OS")), "TANDA TERIMA TRANSFER");
}

TEST_F(PindahLokasiTest, PostingMovesTheStockOnceAndUnpostingTakesItBack) {
    TPindahLokasiFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    const QString key = newTransfer(f, "");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_TRUE(key.startsWith("162"));

    // No lines, then no destination: the box is refused and unticked, the document stays open.
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, LOKASI TUJUAN belum diisi !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    f->qBMaster->setValue("KD_LOKASI2", "61");
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    ASSERT_TRUE(f->qBMaster->post());

    // 75 metres are one roll and 25 metres; the header value follows the saved lines.
    dialogs->shown.clear();
    ASSERT_TRUE(addLine(f, "50001", 75));
    EXPECT_EQ(f->qBDetail->text("QTY_A"), "1");
    EXPECT_EQ(f->qBDetail->text("QTY_D"), "25");
    EXPECT_EQ(f->qBDetail->text("MODE_CALC"), "0");
    ASSERT_TRUE(addLine(f, "5000", 30)); // completed to the first code
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "50001");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KAIN KATUN PUTIH");
    admin().exec("update pindah_lokasi_d set hrg_a = 50000, hrg_d = 1000 where no_reg_os = $1::numeric", {key});
    f->tbRefresh->click();
    EXPECT_EQ(f->qBMaster->value("SUB_TOTAL").value<db::Decimal>(), db::Decimal(105000));

    // Unsaved destination on the server: the stand-in refuses as the form does.
    EXPECT_THROW(admin().exec("update pindah_lokasi set kd_lokasi2 = null, ispost = '1' where no_reg_os = $1::numeric",
                              {key}),
                 db::DbError);

    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(stored("pindah_lokasi", "ispost", key), "1");
    EXPECT_TRUE(f->wwCheckBox1->isChecked());
    // Each row names the other place of its movement: the destination where the goods leave, the
    // source where they arrive.
    const QStringList moved = {"5 -75 61 PINDAH 276", "5 -30 61 PINDAH 276", "61 30 5 PINDAH 276",
                               "61 75 5 PINDAH 276"};
    EXPECT_EQ(ledger("pindah_lokasi", key), moved);
    EXPECT_FALSE(f->qBMaster->edit());
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"}));

    // Unposting asks no reason and takes both movements back; twice changes nothing more.
    dialogs->shown.clear();
    f->posting->Label34Click();
    f->posting->Label34Click();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(stored("pindah_lokasi", "ispost", key), "0");
    EXPECT_EQ(ledger("pindah_lokasi", key), QStringList());
    // Logged once, without a reason: the call passed the key and the form only.
    EXPECT_EQ(admin()
                  .exec("select count(*) from log_aktifitas where kunci = $1 and aktifitas = 'UNPOST PindahLokasiFrm'"
                        " and catatan is null",
                        {key})
                  .text(0, 0),
              "1");

    // Posting again writes each movement once.
    f->wwCheckBox1->click();
    EXPECT_EQ(ledger("pindah_lokasi", key), moved);
}

// Rows posted before the ledger named the other location named the destination on both rows. The
// correction gives each arriving row its transfer's source, whatever the sign of its line, and
// leaves the leaving rows, the other documents' rows and the rows already right as they are.
TEST_F(PindahLokasiTest, TheCorrectionOfRowsPostedBeforeNamesTheOtherLocation) {
    const QString old = transfer("276", "5", "61");
    admin().exec("insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, qty_d, hrg_d, mode_calc)"
                 " values (nextval('no_reg_d'), $1::numeric, '50002', -12, 100, '0')",
                 {old});
    admin().exec("update pindah_lokasi set ispost = '1' where no_reg_os = $1::numeric", {old});
    const QString right = transfer("276", "5", "61", true);
    // The old rows, as they were written: the destination on both.
    admin().exec("update kartu_stok_sales k set kd_lokasi2 = h.kd_lokasi2 from pindah_lokasi h"
                 " where k.sumber = 'pindah_lokasi' and k.no_reg_bukti = h.no_reg_os and h.no_reg_os = $1::numeric",
                 {old});
    ASSERT_EQ(ledger("pindah_lokasi", old),
              (QStringList{"5 -60 61 PINDAH 276", "5 12 61 PINDAH 276", "61 -12 61 PINDAH 276", "61 60 61 PINDAH 276"}));
    const QStringList before = ledger("pindah_lokasi", right);

    // The installation takes the correction as it comes with the program.
    admin().exec("delete from public.kalvora_migrations where scope = 'klv' and script in"
                 " ('division/1102_transfer_ledger_other_location.sql', 'division/1123_transfer_ledger_rows_before.sql')");
    db::Migrator m(admin());
    EXPECT_GE(m.applyDivision("klv", "unused"), 1);
    EXPECT_EQ(ledger("pindah_lokasi", old),
              (QStringList{"5 -60 61 PINDAH 276", "5 12 61 PINDAH 276", "61 -12 5 PINDAH 276", "61 60 5 PINDAH 276"}));
    EXPECT_EQ(ledger("pindah_lokasi", right), before);
    EXPECT_EQ(before, (QStringList{"5 -60 61 PINDAH 276", "61 60 5 PINDAH 276"}));
}

TEST_F(PindahLokasiTest, AddTakesTheLinesOfAPostedTransferOnce) {
    const QString posted = transfer("276", "1", "5", true);
    const QString open = transfer("276", "1", "5", false);
    TPindahLokasiFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    const QString key = newTransfer(f, "61");

    const struct {
        QString reff;
        QStringList messages;
        int lines;
    } cases[] = {
        {"", {"Maaf, No. Reff belum diisi !"}, 0},
        {"12A", {"Maaf, No. Reff '12A' bukan nomor bukti !"}, 0},
        {open, {"Bukti sumber " + open + " belum di-APPROVE !"}, 0},
        {"1620999990", {"Bukti sumber 1620999990 tidak ditemukan !"}, 0},
        {posted, {}, 1},
        {posted, {}, 1}, // a repeat adds nothing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reff.toStdString());
        dialogs->shown.clear();
        typeInto(f->dbeReff, c.reff);
        f->BitBtn2->click();
        QStringList shown = dialogs->messages();
        for (QString &m : shown) m = m.section('\n', 0, 0);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(f->qBDetail->recordCount(), c.lines);
    }
    // The copied line stands at this transfer's date and locations.
    EXPECT_EQ(admin()
                  .exec("select concat_ws(' ', kd_item, qty_d::text, kd_lokasi, kd_lokasi2, kd_depo)"
                        " from pindah_lokasi_d where no_reg_os = $1::numeric",
                        {key})
                  .text(0, 0),
              "50001 10 5 61 01");

    // Without the add right nothing is called; a posted receiver takes nothing.
    TPindahLokasiFrm *g = openForm("++-+++++++");
    ASSERT_NE(g, nullptr);
    showDocument(g, key);
    dialogs->shown.clear();
    g->BitBtn2->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, anda tidak berhak TAMBAH data !"}));
    admin().exec("update pindah_lokasi set ispost = '1' where no_reg_os = $1::numeric", {key});
    f = openForm();
    ASSERT_NE(f, nullptr);
    showDocument(f, key);
    dialogs->shown.clear();
    f->BitBtn2->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data sudah di-POSTING !"}));
}

// F2 on a line's item cell and a pick from its list: the line takes the item. The grid may close
// the cell's editor while the list is open; the editor outlives its list.
// F2 on the line's item cell, or in the cell's open editor: the list takes the focus from the
// cell, and the pick still reaches the line.
TEST_F(PindahLokasiTest, AnItemPickedWithF2InTheLineCellFillsTheLine) {
    for (const bool inEditor : {false, true}) {
        SCOPED_TRACE(inEditor ? "F2 in the cell's editor" : "F2 on the cell");
        const QString key = transfer();
        TPindahLokasiFrm *f = openForm();
        ASSERT_NE(f, nullptr);
        showDocument(f, key);
        ui::DBGrid *grid = f->dbGridD;
        QApplication::setActiveWindow(grid->window());
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, grid->columnOf("KD_ITEM")));
        QWidget *target = grid;
        if (inEditor) {
            QTest::keyClick(grid, Qt::Key_5); // typing opens the cell's editor
            target = QApplication::focusWidget();
            ASSERT_NE(qobject_cast<ui::DBLookupEdit *>(target), nullptr);
        }
        // The clerk searches the list and takes the code with Enter. The list opened from the cell's
        // editor is made the active window, as a window manager does: the editor loses the focus
        // while its list runs.
        bool answered = false;
        QTimer::singleShot(0, [&answered, inEditor] {
            auto *list = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
            if (!list) return;
            if (inEditor) {
                QApplication::setActiveWindow(list);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (auto *search = list->findChild<QLineEdit *>("search")) {
                search->clear();
                QTest::keyClicks(search, "50002");
                QTest::keyClick(search, Qt::Key_Return);
            }
            answered = true;
            if (list->isVisible()) list->reject();
        });
        QTest::keyClick(target, Qt::Key_F2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(answered);
        if (auto *editor = qobject_cast<ui::DBLookupEdit *>(QApplication::focusWidget()))
            QTest::keyClick(editor, Qt::Key_Return); // the cell takes the pick
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "50002");
        EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KANCING KEMEJA");
    }
}

TEST_F(PindahLokasiTest, TheFormShowsOnlyTransfersAlsoWhenSearchedByNumber) {
    const QString mine = transfer();
    const QString production = transfer("255", "5", "61");
    TPindahLokasiFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(0);
    f->qB1->refresh();
    EXPECT_EQ(column(f->dbGrid1, "NO_REG_OS"), QStringList({mine}));
    f->PageControl1->setCurrentWidget(f->tsInput);
    for (const auto &[key, found] : {std::pair{mine, true}, std::pair{production, false}}) {
        dialogs->inputs.push_back({true, key});
        f->tbFilter->click();
        EXPECT_EQ(f->qBMaster->currentRow() >= 0, found) << key.toStdString();
    }
    dialogs->inputs.push_back({true, "16x"});
    dialogs->shown.clear();
    f->tbFilter->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, '16x' bukan angka !"}));
}

} // namespace
} // namespace kalvora::test
