// The stock-info and journal tabs beside the delivery note.
#include "OrderSalesFixture.h"

#include "app/DMFrm.h"
#include "app/templates/JournalTab.h"
#include "app/templates/StockInfoTab.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Lookup.h"

#include <QPushButton>
#include <algorithm>

namespace kalvora::test {
namespace {

using sales::TOrderSalesFrm;

class OrderSalesTabsTest : public OrderSalesFixture {
protected:
    // Three items beside the contract item; only B01 has stock, 40 at location 1 of depot 01.
    void stockItems() {
        admin().exec(
            "insert into daftar_item (kd_item, nama_item, kd_kel, sat_d, rd) values"
            " ('B01', 'CELANA CHINO KHAKI', '40', 'PCS', 1), ('B02', 'CELANA CHINO NAVY', '40', 'PCS', 1),"
            " ('B03', 'KAOS O''BRIEN', '40', 'PCS', 1)");
        admin().exec(
            "insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item, qty_x,"
            " qty_y) values ('uji', 0, timestamp '2026-12-01 08:00:00', '01', '1', 'B01', 40, 3)");
    }

    // The entry page of a note with the stock tab showing, at location 1 on 10 December 2026.
    TOrderSalesFrm *stockTab() {
        const QString key = note();
        TOrderSalesFrm *f = openForm();
        showDocument(f, key);
        EXPECT_TRUE(app::DMFrm->qLokasi.locate("KD_LOKASI", "1"));
        f->PageControl2->setCurrentWidget(f->stock->tsInputD2);
        f->stock->dtTGL->setDateTime(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        f->stock->Button1->click();
        return f;
    }

    // The item codes the stock grid lists, sorted: the filter orders by a column they share.
    static QStringList items(TOrderSalesFrm *f) {
        QStringList codes = column(f->stock->dbGridD2, "KD_ITEM");
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    // Fills the filter dialog: the column by name ("" = every column), the operand and the text.
    void stockFilter(TOrderSalesFrm *f, const QString &columnName, const QString &op, const QString &text) {
        filter(f, [columnName, op, text](app::TFilterFrm &d) {
            d.dbcField->setCurrentIndex(columnName.isEmpty() ? 0 : d.dbcField->findText(columnName));
            if (d.vOperand->text() != op) QTest::mouseClick(d.vOperand, Qt::LeftButton);
            d.ECari->setText(text);
        });
    }
};

TEST_F(OrderSalesTabsTest, StockFilterAppliedAndCleared) {
    stockItems();
    TOrderSalesFrm *f = stockTab();
    ASSERT_EQ(items(f), QStringList({"40000000", "B01", "B02", "B03"})) << messages().toStdString();
    // The dialog offers the stock grid's columns, and no date column.
    filter(f, [](app::TFilterFrm &d) {
        EXPECT_EQ(d.dbcField->count(), 10);
        EXPECT_EQ(d.dbcField->itemText(2), "NAMA_ITEM");
        EXPECT_EQ(d.dateItems(), QStringList{"NONE"});
        d.ECari->clear();
    });

    struct Case {
        const char *name, *column, *op, *text;
        QStringList rows;
        QString where;
    };
    const Case cases[] = {
        {"one column contains the text", "NAMA_ITEM", "LIKE", "NAVY", {"B02"},
         " where (cast(\"nama_item\" as text) like :pcari)"},
        {"every column contains the text", "", "LIKE", "CHINO", {"B01", "B02"},
         " where (cast(\"id_prinsipal\" as text) like :pcari or cast(\"nama_item\" as text) like :pcari or"
         " cast(\"kd_item\" as text) like :pcari or cast(\"kd_kel\" as text) like :pcari or"
         " cast(\"brand\" as text) like :pcari or cast(\"kelompok\" as text) like :pcari or"
         " cast(\"bkp\" as text) like :pcari or cast(\"sat_d\" as text) like :pcari or"
         " cast(\"qty_d\" as text) like :pcari)"},
        {"a quote is matched literally", "NAMA_ITEM", "LIKE", "O'B", {"B03"},
         " where (cast(\"nama_item\" as text) like :pcari)"},
        {"a number equals the stock at the tab's date and location", "QTY_D", "=", "40", {"B01"},
         " where (\"qty_d\"=:pcari1)"},
        {"nothing chosen lists every item again", "", "LIKE", "", {"40000000", "B01", "B02", "B03"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        stockFilter(f, c.column, c.op, c.text);
        EXPECT_EQ(items(f), c.rows);
        EXPECT_EQ(f->stock->StokSavedWhere, c.where);
        EXPECT_EQ(app::FilterFrm().Memo1->toPlainText(),
                  f->stock->StokSavedBase + c.where + " order by \"id_prinsipal\"");
        // The counter counts the filtered stock list.
        EXPECT_EQ(f->pLeft2->text(), QString::number(c.rows.size()));
        EXPECT_EQ(f->stock->dbGridD2->groupFieldName(), "ID_PRINSIPAL");
    }
    // A filtered list keeps its filter through a title click and "&Ok".
    stockFilter(f, "NAMA_ITEM", "LIKE", "CHINO");
    clickTitle(f->stock->dbGridD2, "KD_ITEM");
    clickTitle(f->stock->dbGridD2, "KD_ITEM");
    EXPECT_EQ(column(f->stock->dbGridD2, "KD_ITEM"), QStringList({"B02", "B01"}));
    f->stock->Button1->click();
    EXPECT_EQ(column(f->stock->dbGridD2, "KD_ITEM"), QStringList({"B02", "B01"}));
    EXPECT_EQ(f->pLeft2->text(), "2");
    // The list page is not filtered.
    EXPECT_EQ(f->page(0).SavedWhere, "");
    EXPECT_EQ(messages(), "");
}

TEST_F(OrderSalesTabsTest, StockFilterCancelledRefusedOrRunFromTheJournalTab) {
    stockItems();
    TOrderSalesFrm *f = stockTab();
    stockFilter(f, "NAMA_ITEM", "LIKE", "NAVY");
    ASSERT_EQ(items(f), QStringList{"B02"}) << messages().toStdString();

    // Closed without "&Filter": nothing changes, not even the filter state.
    QTimer::singleShot(0, [] {
        app::FilterFrm().ECari->setText("KHAKI");
        app::FilterFrm().reject();
    });
    f->tbFilter->click();
    EXPECT_EQ(f->SearchText, "NAVY");
    EXPECT_EQ(items(f), QStringList{"B02"});

    // Refused by the server (a text compared with the quantities): its message, the list closed.
    dialogs->shown.clear();
    stockFilter(f, "", "=", "abc");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains("numeric")) << dialogs->shown[0].text.toStdString();
    EXPECT_FALSE(f->stock->qStokSales->isOpen());
    EXPECT_TRUE(f->stock->StokSavedWhere.startsWith(" where (\"id_prinsipal\"=:pcari1 or"));

    // On the journal tab the filter runs on the stock list, with the columns offered last; a list
    // that was closed is not ordered.
    f->PageControl2->setCurrentWidget(f->journal->tsInputDJurnal);
    stockFilter(f, "NAMA_ITEM", "LIKE", "KHAKI");
    EXPECT_TRUE(f->stock->qStokSales->isOpen());
    EXPECT_EQ(f->stock->StokSavedOrder, "");
    EXPECT_EQ(items(f), QStringList{"B01"});
    EXPECT_TRUE(f->journal->qJurnal->isEmpty());
    // The tab shown again keeps the filtered list.
    f->PageControl2->setCurrentWidget(f->stock->tsInputD2);
    EXPECT_EQ(items(f), QStringList{"B01"});
    EXPECT_EQ(dialogs->messages().size(), 1);
}

TEST_F(OrderSalesTabsTest, LocationListOpensOnEnteringItsLookup) {
    stockItems();
    TOrderSalesFrm *f = stockTab();
    ASSERT_TRUE(f->stock->qStokSales->locate("KD_ITEM", "B01"));
    EXPECT_EQ(f->stock->qStokSales->text("QTY_D"), "40");
    // Another form has closed the shared location list since the tab was shown.
    app::DMFrm->qLokasi.close();
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->stock->lcdLokasiX, &in);
    ASSERT_TRUE(app::DMFrm->qLokasi.isOpen());
    EXPECT_EQ(f->stock->lcdLokasiX->count(), app::DMFrm->qLokasi.recordCount());

    // Choosing a location moves the shared row and its name; the list follows at "&Ok".
    const int row = f->stock->lcdLokasiX->findText("2");
    ASSERT_GE(row, 0);
    f->stock->lcdLokasiX->setCurrentIndex(row);
    emit f->stock->lcdLokasiX->activated(row);
    EXPECT_EQ(app::DMFrm->qLokasi.text("KD_LOKASI"), "2");
    EXPECT_EQ(f->stock->lblNamaLokasiX->text(), "GUDANG BARANG SISA/ SCRAP");
    ASSERT_TRUE(f->stock->qStokSales->locate("KD_ITEM", "B01"));
    EXPECT_EQ(f->stock->qStokSales->text("QTY_D"), "40");
    f->stock->Button1->click();
    ASSERT_TRUE(f->stock->qStokSales->locate("KD_ITEM", "B01"));
    EXPECT_EQ(f->stock->qStokSales->text("QTY_D"), "0");

    // Shown again: the default document date, the shared location, the list as it was.
    f->PageControl2->setCurrentWidget(f->tsInputD);
    f->PageControl2->setCurrentWidget(f->stock->tsInputD2);
    EXPECT_EQ(f->stock->dtTGL->date(), app::DMFrm->qDateTime.value("VTGL_BUKTI").toDate());
    EXPECT_EQ(f->stock->lcdLokasiX->currentText(), "2");
    ASSERT_TRUE(f->stock->qStokSales->locate("KD_ITEM", "B01"));
    EXPECT_EQ(f->stock->qStokSales->text("QTY_D"), "0");
    EXPECT_EQ(messages(), "");
}

TEST_F(OrderSalesTabsTest, StockCountsEveryMovementUpToTheEndOfTheChosenDay) {
    admin().exec(
        "insert into daftar_item (kd_item, nama_item, kd_kel, sat_d, rd) values"
        " ('B01', 'CELANA CHINO KHAKI', '40', 'PCS', 1), ('B02', 'CELANA CHINO NAVY', '40', 'PCS', 1)");
    // (location, depot, moment, quantity): the day's first and last second count, the next midnight,
    // other locations and other depots do not.
    admin().exec(
        "insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item, qty_x,"
        " qty_y) select 'uji', 0, v.tgl::timestamp, v.depo, v.lokasi, 'B01', v.qty, v.qty / 12"
        " from (values ('1', '01', '2026-12-01 08:00:00', 40), ('1', '01', '2026-12-10 00:00:00', -5),"
        " ('1', '01', '2026-12-10 23:59:59', -7), ('1', '01', '2026-12-11 00:00:00', -100),"
        " ('2', '01', '2026-12-05 10:00:00', 50), ('1', '02', '2026-12-05 10:00:00', 70))"
        " as v(lokasi, depo, tgl, qty)");
    const QString key = note();
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    ASSERT_TRUE(app::DMFrm->qLokasi.locate("KD_LOKASI", "1"));
    f->PageControl2->setCurrentWidget(f->stock->tsInputD2);
    ASSERT_TRUE(f->stock->qStokSales->isOpen()) << messages().toStdString();
    EXPECT_EQ(f->stock->dtTGL->date(), app::DMFrm->qDateTime.value("VTGL_BUKTI").toDate());

    f->stock->dtTGL->setDateTime(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    f->stock->Button1->click();
    ASSERT_TRUE(f->stock->qStokSales->locate("KD_ITEM", "B01"));
    EXPECT_EQ(f->stock->qStokSales->text("QTY_D"), "28");
    EXPECT_EQ(f->stock->qStokSales->text("QTY_X"), "28");
    // An item without movements is listed with nothing in stock.
    ASSERT_TRUE(f->stock->qStokSales->locate("KD_ITEM", "B02"));
    EXPECT_EQ(f->stock->qStokSales->text("QTY_D"), "0");
    EXPECT_EQ(f->pLeft2->text(), QString::number(f->stock->qStokSales->recordCount()));

    // Another location counts from the next "&Ok" on.
    ASSERT_TRUE(app::DMFrm->qLokasi.locate("KD_LOKASI", "2"));
    f->stock->Button1->click();
    ASSERT_TRUE(f->stock->qStokSales->locate("KD_ITEM", "B01"));
    EXPECT_EQ(f->stock->qStokSales->text("QTY_D"), "50");
    EXPECT_EQ(messages(), "");
}

TEST_F(OrderSalesTabsTest, JournalOfAPostedNoteIsBalanced) {
    const QString key = note();
    admin().exec(
        "insert into order_sales_d (no_reg_os, tgl, id_outlet, kd_depo, kd_lokasi, kd_item, sat_d, ra, rt,"
        " rd, bkp, ppn, qty_d, hrg_d, mode_calc) select no_reg_os, tgl, id_outlet, kd_depo, kd_lokasi,"
        " 'X01', 'PCS', 0, 0, 1, '1', 'EXC', 10, 15000, '1' from order_sales where no_reg_os = $1::numeric",
        {key});
    const QString open = note();
    admin().exec("update order_sales set ispost = '1' where no_reg_os = $1::numeric", {key});
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    f->PageControl2->setCurrentWidget(f->journal->tsInputDJurnal);
    ASSERT_EQ(f->journal->qJurnal->recordCount(), 3) << messages().toStdString();
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("DEBET"), "165.000,00");
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("KREDIT"), "165.000,00");
    // Ordered by credit: the receivable first.
    ASSERT_TRUE(f->journal->qJurnal->first());
    EXPECT_EQ(f->journal->qJurnal->text("KD_PERK"), "1122");

    // The journal follows the document shown; an open note has none.
    showDocument(f, open);
    EXPECT_TRUE(f->journal->qJurnal->isEmpty());
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("DEBET"), "-");
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("KREDIT"), "-");
    EXPECT_EQ(messages(), "");
}

} // namespace
} // namespace kalvora::test
