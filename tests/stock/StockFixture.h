#pragma once

// What the stock document tests share: two items, a document written as the server holds it, the
// stock ledger of a document, and the entry page shown on a document as a user shows it.
#include "app/templates/BrowseFixture.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "sales/SalesFixture.h"

#include <QCoreApplication>
#include <QFocusEvent>

namespace kalvora::test {

class StockTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        admin().exec("insert into daftar_depo (kd_depo, nama_depo, alamat, kota, telepon) values"
                     " ('02', 'JAKARTA', 'Jl. Gunung Sahari Raya No. 77', 'Jakarta Utara', '021-6401122'),"
                     " ('03', 'SURABAYA', 'Jl. Rungkut Industri III No. 12', 'Surabaya', '031-8432211')");
        // Cloth in rolls of 50 metres; buttons in boxes of 12 dozen.
        admin().exec("insert into daftar_item (kd_item, nama_item, id_prinsipal, sat_a, sat_t, sat_d, ra, rt, rd,"
                     " kg_a, kg_t, kg_d, aktif) values"
                     " ('50001', 'KAIN KATUN PUTIH', null, 'ROLL', null, 'MTR', 50, 0, 1, 10, 0, 0.2, '1'),"
                     " ('50002', 'KANCING KEMEJA', null, 'BOX', 'LSN', 'PCS', 144, 12, 1, 1.44, 0.12, 0.01, '1')");
    }

    // Rows of a document's stock ledger: "location qty_x kd_lokasi2 kategori kd_form", by location.
    QStringList ledger(const QString &sumber, const QString &key) {
        const db::Result r = admin().exec(
            "select concat_ws(' ', kd_lokasi, qty_x::text, coalesce(kd_lokasi2, '-'), kategori, kd_form)"
            " from kartu_stok_sales where sumber = $1 and no_reg_bukti = $2::numeric order by kd_lokasi, qty_x",
            {sumber, key});
        QStringList rows;
        for (int i = 0; i < r.rows(); ++i) rows << r.text(i, 0);
        return rows;
    }

    QString stored(const QString &table, const QString &column, const QString &key) {
        return admin()
            .exec("select " + column + "::text from " + table + " where no_reg_os = $1::numeric", {key})
            .text(0, 0);
    }

    // Enters the line grid as the user does: the header is saved first.
    static void enterLines(app::TTransaksiFrm *f) {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(f->dbGridD, &in);
    }

    // A line typed into the grid: the item code, then the quantity of the smallest unit.
    static bool addLine(app::TTransaksiFrm *f, const QString &item, int qtyD) {
        enterLines(f);
        if (!f->qBDetail->append()) return false;
        f->qBDetail->setValue("KD_ITEM", item);
        f->qBDetail->setValue("QTY_D", qtyD);
        return f->qBDetail->post();
    }

    // Types into an edit as a user does: the old text removed, the new one typed, Enter.
    static void typeInto(QLineEdit *edit, const QString &text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static void closePreview(report::ReportPreview *preview) {
        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the print button shows on the current page, as the preview's pages; the preview is closed.
    QString printed(app::TTransaksiFrm *f, int *pages = nullptr) {
        f->tbPrint->click();
        auto *preview = f->findChild<report::ReportPreview *>();
        if (!preview) return "no preview: " + dialogs->messages().join("|");
        QString text = preview->pages().toText();
        if (pages) *pages = int(preview->pages().pages.size());
        closePreview(preview);
        return text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
    }
};

} // namespace kalvora::test
