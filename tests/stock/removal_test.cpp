// Removals in and out: one form on two declarations. Captions, the partner depot, prices, the
// stock effect's sign, unposting with a reason, and the serial pick from the header's location.
#include "StockFixture.h"
#include "stock/RMVL_INFrm.h"
#include "stock/RMVL_OUTFrm.h"
#include "platform/ui/ColumnSpec.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace kalvora::test {
namespace {

using stock::TRemovalFrm;

class RemovalTest : public StockTest {
protected:
    struct Kind {
        const char *menuItem, *table, *listCaption, *partnerCaption, *quantityGroup, *unpostForm;
        bool pricesEditable;
        int sign;
        const char *hrgBeli; // the line's own purchase prices A, T, D after the item pick
    };
    static inline const Kind Kinds[] = {
        {"TRemoval1", "rmvl_in", "&Daftar Removal Masuk", "Depo Asal", "DITERIMA", "RMVL_INFrm", true, 1, "  "},
        {"SJRemoval1", "rmvl_out", "&Daftar Removal Keluar", "Depo Tujuan", "DIKIRIM", "RMVL_OUTFrm", false, -1,
         "86400 7200 600"},
    };

    TRemovalFrm *openForm(const Kind &k, const QString &flags = All) {
        auto *f = open<TRemovalFrm>(k.menuItem, flags);
        if (f) f->PageControl1->setCurrentWidget(f->tsInput);
        return f;
    }

    // A new removal out of the finished-goods store with a new line of two pieces, its serial cell
    // in edit: the serial pick, or null when a step failed.
    ui::DBLookupEdit *serialPickOfNewLine(TRemovalFrm *f) {
        if (!f || !f->qBMaster->append()) return nullptr;
        f->qBMaster->setValue("KD_LOKASI", "1");
        f->qBMaster->setValue("KD_DEPO2", "03");
        enterLines(f);
        if (!f->qBDetail->append()) return nullptr;
        f->qBDetail->setValue("QTY_A", 2);
        const int serialColumn = f->dbGridD->columnOf("NO_SERIAL");
        f->dbGridD->setCurrentIndex(f->dbGridD->model()->index(f->qBDetail->currentRow(), serialColumn));
        f->dbGridD->QAbstractItemView::edit(f->dbGridD->currentIndex());
        return f->dbGridD->findChild<ui::DBLookupEdit *>("lcdNoSeri");
    }

    static QStringList captions(QWidget *panel) {
        QStringList out;
        for (QLabel *l : panel->findChildren<QLabel *>()) out << l->text();
        return out;
    }
};

TEST_F(RemovalTest, BothRemovalsByTheirDeclarations) {
    // Buttons on the purchase price list: the one that holds today, and an older one that no longer does.
    admin().exec("insert into daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d) values"
                 " ('50002', '2026', timestamp '2000-01-01', timestamp '2100-12-31', 86400, 7200, 600),"
                 " ('50001', '2015', timestamp '2015-01-01', timestamp '2015-12-31', 99, 99, 99)");
    for (const Kind &k : Kinds) {
        SCOPED_TRACE(k.table);
        TRemovalFrm *f = openForm(k);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->PageControl1->tabText(0), k.listCaption);
        EXPECT_TRUE(captions(f->pHeader).contains(k.partnerCaption));
        EXPECT_TRUE(f->VTgl->isReadOnly());
        for (const ui::GridColumn &c : f->dbGridD->gridColumns()) {
            if (c.field == "QTY_D") {
                EXPECT_EQ(c.group, k.quantityGroup);
            } else if (c.field == "HRG_D") {
                EXPECT_EQ(c.readOnly, !k.pricesEditable);
            }
        }

        // Without a partner depot the header is refused; a depot code copies its address.
        ASSERT_TRUE(f->qBMaster->append());
        f->qBMaster->setValue("KD_LOKASI", "1");
        EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI"), "GUDANG BARANG JADI");
        dialogs->shown.clear();
        EXPECT_FALSE(f->qBMaster->isNull("KD_FORM"));
        enterLines(f);
        EXPECT_TRUE(f->qBMaster->isEditing());
        EXPECT_FALSE(dialogs->shown.empty());
        f->qBMaster->setValue("KD_DEPO2", "0");
        EXPECT_EQ(f->qBMaster->text("KD_DEPO2"), "01"); // the first depot the code begins
        f->qBMaster->setValue("KD_DEPO2", "02");
        EXPECT_EQ(f->qBMaster->text("NAMA_DEPO2"), "JAKARTA");
        EXPECT_EQ(f->qBMaster->text("KOTA2"), "Jakarta Utara");
        EXPECT_EQ(f->qBMaster->text("TELEPON2"), "021-6401122");
        dialogs->shown.clear();
        ASSERT_TRUE(addLine(f, "50002", 30)); // 30 pieces: two dozen and six
        const QString key = f->qBMaster->text("NO_REG_OS");
        EXPECT_EQ(f->qBDetail->text("KD_DEPO2"), "02");
        EXPECT_EQ(f->qBDetail->text("MODE_CALC"), "1");
        EXPECT_EQ(f->qBDetail->text("QTY_X"), "30");
        EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KANCING KEMEJA");
        // The prices of the purchase price list; the removal out keeps them as its purchase prices too.
        EXPECT_EQ(QStringList({f->qBDetail->text("HRG_A"), f->qBDetail->text("HRG_T"), f->qBDetail->text("HRG_D")})
                      .join(' '),
                  "86400 7200 600");
        EXPECT_EQ(QStringList({f->qBDetail->text("HRG_BELI_A"), f->qBDetail->text("HRG_BELI_T"),
                               f->qBDetail->text("HRG_BELI_D")})
                      .join(' '),
                  k.hrgBeli);
        ASSERT_TRUE(f->qBDetail->append());
        f->qBDetail->setValue("KD_ITEM", "50001"); // no price holds today
        EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KAIN KATUN PUTIH");
        EXPECT_EQ(f->qBDetail->text("HRG_D"), "");
        f->qBDetail->cancel();
        EXPECT_EQ(dialogs->messages(), QStringList());

        // Posting needs no unpost right here and moves the stock by the removal's sign.
        EXPECT_TRUE(f->wwCheckBox1->isEnabled());
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(stored(k.table, "ispost", key), "1");
        const QString moved = QStringLiteral("1 %1 - %2 %3")
                                  .arg(30 * k.sign)
                                  .arg(k.sign > 0 ? "RMVL_IN" : "RMVL_OUT", k.sign > 0 ? "296" : "297");
        EXPECT_EQ(ledger(k.table, key), QStringList({moved}));

        // Unposting asks the reason; cancelling it calls nothing.
        dialogs->inputs.push_back({false, {}});
        f->posting->Label34Click();
        EXPECT_EQ(stored(k.table, "ispost", key), "1");
        dialogs->inputs.push_back({true, "salah lokasi"});
        f->posting->Label34Click();
        EXPECT_EQ(stored(k.table, "ispost", key), "0");
        EXPECT_EQ(ledger(k.table, key), QStringList());
        EXPECT_EQ(admin()
                      .exec("select catatan from log_aktifitas where kunci = $1 and aktifitas = $2",
                            {key, QStringLiteral("UNPOST ") + k.unpostForm})
                      .text(0, 0),
                  "salah lokasi");
    }
}

TEST_F(RemovalTest, PostingAnEmptyRemovalIsRefusedAndTheBoxUnticked) {
    TRemovalFrm *f = openForm(Kinds[0], "+++++---++"); // no unpost right: posting is still allowed
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    f->qBMaster->setValue("KD_DEPO2", "03");
    ASSERT_TRUE(f->qBMaster->post());
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(key.startsWith("163"));
    EXPECT_TRUE(f->wwCheckBox1->isEnabled());
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(stored("rmvl_in", "ispost", key), "0");
    dialogs->shown.clear();
    f->posting->Label34Click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, anda tidak punya hak UNPOST bukti ini !"}));
}

TEST_F(RemovalTest, SerialPickWithoutAnItemOffersTheSerialsAtTheHeadersLocation) {
    // Stock of two serials: one at the finished-goods store, one elsewhere.
    admin().exec("insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item, no_serial,"
                 " tgl_exp, ra, rt, rd, qty_x) values"
                 " ('uji', 1, timestamp '2026-05-01', '01', '1', '50002', 'LOT-A', timestamp '2027-01-31', 144, 12, 1, 50),"
                 " ('uji', 2, timestamp '2026-05-01', '01', '3', '50001', 'LOT-B', null, 50, 0, 1, 10)");
    TRemovalFrm *f = openForm(Kinds[1]);
    ui::DBLookupEdit *serial = serialPickOfNewLine(f);
    ASSERT_NE(serial, nullptr);
    QStringList offered;
    QTimer::singleShot(0, [&] {
        ui::LookupDialog *d = serial->dialog();
        offered = column(d->grid(), "NO_SERIAL");
        d->accept();
    });
    serial->openList();
    EXPECT_EQ(offered, QStringList({"LOT-A"}));
    EXPECT_EQ(f->qBDetail->text("NO_SERIAL"), "LOT-A");
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "50002");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KANCING KEMEJA");
    EXPECT_EQ(f->qBDetail->value("TGL_EXP").toDateTime().date(), QDate(2027, 1, 31));
    EXPECT_EQ(f->qBDetail->text("QTY_D"), "1");
    EXPECT_EQ(f->qBDetail->text("QTY_A"), "2");
}

TEST_F(RemovalTest, SerialPickRefreshReadsTheStockAgain) {
    admin().exec("insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item, no_serial,"
                 " tgl_exp, ra, rt, rd, qty_x) values"
                 " ('uji', 1, timestamp '2026-05-01', '01', '1', '50002', 'LOT-A', null, 144, 12, 1, 50)");
    ui::DBLookupEdit *serial = serialPickOfNewLine(openForm(Kinds[1]));
    ASSERT_NE(serial, nullptr);
    QStringList first, refreshed;
    QTimer::singleShot(0, [&] {
        ui::LookupDialog *d = serial->dialog();
        first = column(d->grid(), "NO_SERIAL");
        // Another lot reaches the store while the list is shown.
        admin().exec("insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item,"
                     " no_serial, tgl_exp, ra, rt, rd, qty_x) values"
                     " ('uji', 2, timestamp '2026-05-02', '01', '1', '50002', 'LOT-C', null, 144, 12, 1, 5)");
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == "&Refresh") b->click();
        refreshed = column(d->grid(), "NO_SERIAL");
        d->reject();
    });
    serial->openList();
    EXPECT_EQ(first, QStringList({"LOT-A"}));
    refreshed.sort();
    EXPECT_EQ(refreshed, QStringList({"LOT-A", "LOT-C"}));
}

} // namespace
} // namespace kalvora::test
