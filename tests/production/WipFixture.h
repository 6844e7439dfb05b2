/*
 * Seeds one BOM line and offers two kinds of helper: some write documents straight into the tables
 * through admin(), others work a TWipFrm by its pages, grids and buttons. A writer stores the
 * header open, adds the lines under the key the insert returned, and sets the posted status last.
 * receipt() and document() return that key, which stored(), column() and, for receipts, lines()
 * and show() take to find the row again. A form opened earlier needs a refresh before it holds
 * such rows; show() does this itself.
 */
#pragma once

// What the production tests share: a BOM line with its materials, the warehouse's material issue
// for it, and receipts into cutting written as another client would write them.
#include "app/templates/BrowseFixture.h"
#include "platform/db/Result.h"
#include "production/WipFrm.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Lookup.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

namespace kalvora::test {

class WipTest : public BrowseTest {
protected:
    // The number of the BOM line (bom_d.no_reg_d), not of the BOM, which is 1. Documents carry it
    // in no_bom.
    static constexpr const char *Bom = "100001";

    void SetUp() override {
        BrowseTest::SetUp();
        // The master and the BOM's material list below overlap in part: BN01 is an item outside
        // the BOM, and KN011 is on the BOM without a row here. KN011 also begins with KN01, so a
        // match by prefix would find two materials.
        admin().exec("insert into daftar_item (kd_item, nama_item, sat_d, rd) values"
                     " ('KN01', 'KAIN OXFORD 40S', 'YARD', 1), ('KC01', 'KANCING 18L', 'PCS', 1),"
                     " ('BN01', 'BENANG POLY', 'CONE', 1)");
        admin().exec("insert into bom (no_reg_os, tgl, nama_buyer, kd_produksi) values"
                     " (1, '2026-03-01', 'KAYAFUJI TRADING', 'KYF-PO-1')");
        admin().exec("insert into bom_d (no_reg_d, no_reg_os, style, item, color, satuan, kelompok, tot_qty)"
                     " values (100001, 1, 'KYF-OX-01', 'KEMEJA OXFORD', 'WHITE', 'PCS', 'KEMEJA', 1200)");
        admin().exec(
            "insert into bom_bahan (no_reg_d, no_reg_os, no_reg_d2, kd_item, nama_item, satuan) values"
            " (nextval('no_reg_d'), 1, 100001, 'KN01', 'KAIN OXFORD 40S', 'YARD'),"
            " (nextval('no_reg_d'), 1, 100001, 'KN011', 'KAIN OXFORD 40S LEBAR', 'YARD'),"
            " (nextval('no_reg_d'), 1, 100001, 'KC01', 'KANCING 18L', 'PCS')");
    }

    // A material issue of the BOM line with two lines: fabric and buttons. Returns its number.
    QString issue(const QString &number, const QString &ispost = "1", const QString &code = "160") {
        // The key is one above the highest stored, or 1 for an empty table, where max() is null.
        // It comes back as text, hence the casts below.
        const QString key =
            admin()
                .exec("insert into pindah_lokasi (no_reg_os, kd_form, tgl, no_bukti, no_reff, no_bom,"
                      " kd_lokasi, kd_lokasi2) values ((select coalesce(max(no_reg_os), 0) + 1"
                      " from pindah_lokasi), $1, '2026-03-10', $2, '100001', 100001, '5', '61')"
                      " returning no_reg_os",
                      {code, number})
                .text(0, 0);
        // For the 1200 pieces of the BOM line these are 1.6 yards and 9 buttons each: 1920 / 1200
        // and 10800 / 1200.
        admin().exec(
            "insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, keterangan, keterangan2, sat_d,"
            " rd, qty_d) values (nextval('no_reg_d'), $1::numeric, 'KN01', 'KAIN OXFORD 40S', 'potong',"
            " 'YARD', 1, 1920), (nextval('no_reg_d'), $1::numeric, 'KC01', 'KANCING 18L', null, 'PCS',"
            " 1, 10800)",
            {key});
        admin().exec("update pindah_lokasi set ispost = $2 where no_reg_os = $1::numeric", {key, ispost});
        return number;
    }

    // A receipt into cutting with lines of its own, written as another client would.
    QString receipt(int lines, const QString &ispost = "0", const QString &tgl = "2026-03-12 00:00:00",
                    const QString &code = "197") {
        const QString key =
            admin()
                .exec("insert into wip_cutting (kd_form, tgl, no_bukti, no_bom, keterangan,"
                      " kd_lokasi, kd_lokasi2, opr_insert, tgl_insert) values ($1, $2::timestamp,"
                      " '0', 100001, '-', '5', '61', 'X', localtimestamp) returning no_reg_os",
                      {code, tgl})
                .text(0, 0);
        // Codes are padded to two digits: the first line is KN01, the tenth KN10. With `lines` at
        // 0 the receipt is a bare header.
        for (int i = 0; i < lines; ++i)
            admin().exec(
                "insert into wip_cutting_d (no_reg_os, kd_item, keterangan, sat_d, qty_d, keterangan2)"
                " values ($1::numeric, $2, $3, 'YARD', 10, '-')",
                {key, QStringLiteral("KN%1").arg(i + 1, 2, 10, QChar('0')),
                 QStringLiteral("BAHAN %1").arg(i + 1)});
        if (ispost == "1")
            admin().exec("update wip_cutting set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    QString stored(const QString &key, const QString &column) {
        return admin()
            .exec("select " + column + "::text from wip_cutting where no_reg_os = $1::numeric", {key})
            .text(0, 0);
    }

    // The receipt's lines as "code/quantity".
    QStringList lines(const QString &key) {
        // A null quantity is turned into '-' because joining a null with || would make the whole
        // text null.
        const db::Result r =
            admin().exec("select kd_item || '/' || coalesce(qty_d::text, '-') from wip_cutting_d"
                         " where no_reg_os = $1::numeric order by no_reg_d",
                         {key});
        QStringList out;
        for (int i = 0; i < r.rows(); ++i)
            out << r.text(i, 0);
        return out;
    }

    // Shows the entry page on the list row of this key, as a user picks a row and changes the tab.
    static void show(production::TWipFrm *f, const QString &key) {
        // The order matters: the refresh brings in rows written since the form opened, and
        // locate() needs them to find the key. A failed ASSERT_TRUE leaves just this method, so
        // the calling test goes on with the list page still in front.
        f->PageControl1->setCurrentIndex(0);
        f->qB1->refresh();
        ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
        f->PageControl1->setCurrentWidget(f->tsInput);
    }

    // Two cutting WIP items of the BOM line: 1990000001 posted, 1990000002 still open.
    void cuttingItems() {
        admin().exec("insert into daftar_item_wip (no_reg, kd_item, nama_item, satuan, jenis_wip, no_bom, kd_form,"
                     " opr_insert, tgl_insert) values (nextval('seq_item_wip'), '1990000001', 'POTONGAN BADAN',"
                     " 'PCS', 'CUTTING', '100001', '199', 'X', localtimestamp), (nextval('seq_item_wip'),"
                     " '1990000002', 'BELUM POST', 'PCS', 'CUTTING', '100001', '199', 'X', localtimestamp)");
        // The posted item gets its material line first, as an item without materials is refused at
        // posting. The open one has none.
        admin().exec("insert into daftar_item_wip_d (no_reg, kd_item, nama_item) select no_reg, 'KN01',"
                     " 'KAIN OXFORD 40S' from daftar_item_wip where kd_item = '1990000001'");
        admin().exec("update daftar_item_wip set ispost = '1' where kd_item = '1990000001'");
    }

    // A document of a stage as another client writes it, approved under its number when
    // `number` is given, with one line per item code.
    QString document(const QString &table, const QString &code, const QString &number, const QString &bom,
                     const QString &note, const QStringList &items) {
        // The lines go to the header table's name with _d added, so wip_cutting fills
        // wip_cutting_d.
        const QString key =
            admin()
                .exec("insert into " + table +
                          " (kd_form, tgl, no_bukti, no_bom, keterangan, kd_lokasi, kd_lokasi2, opr_insert,"
                          " tgl_insert) values ($1, '2026-03-12', '0', $2::numeric, $3, '61', '62', 'X',"
                          " localtimestamp) returning no_reg_os",
                      {code, bom, note})
                .text(0, 0);
        // A line takes its name from the item master, or "BARANG " and the code when the master
        // has none: KN01 becomes KAIN OXFORD 40S, KMJ becomes BARANG KMJ.
        for (const QString &item : items)
            admin().exec("insert into " + table +
                             "_d (no_reg_os, kd_item, keterangan, sat_d, rd, qty_d, keterangan2)"
                             " values ($1::numeric, $2::varchar, coalesce((select nama_item from daftar_item where kd_item = $2::varchar),"
                             " 'BARANG ' || $2::varchar), 'PCS', 1, 5, '-')",
                         {key, item});
        // Status and number change in one statement, so the update never approves a document under
        // the number '0'.
        if (!number.isEmpty())
            admin().exec("update " + table + " set ispost = '1', no_bukti = $2 where no_reg_os = $1::numeric",
                         {key, number});
        return key;
    }

    // Opens a lookup and answers its list as answerList does.
    static bool pick(ui::DBLookupEdit *lookup, const QString &keyField, const QString &pick,
                     QStringList *offered) {
        answerList(keyField, pick, offered);
        return lookup->openList();
    }
    using BrowseTest::column;
    // The using line keeps the base class's column() for grids reachable, which this overload
    // would otherwise hide. The cast binds tighter than an arithmetic operator, so a sum has to be
    // passed in parentheses.
    QString column(const QString &table, const QString &key, const QString &expr) {
        return admin().exec("select " + expr + "::text from " + table + " where no_reg_os = $1::numeric", {key})
            .text(0, 0);
    }

    // The texts of one line-grid column, top to bottom.
    static QStringList lineColumn(production::TWipFrm *f, const QString &field) {
        QStringList out;
        for (int r = 0; r < f->qBDetail->rowCount(); ++r)
            out << f->dbGridD->model()->index(r, f->dbGridD->columnOf(field)).data().toString();
        return out;
    }

    // What the print button shows, with the print stamp masked; empty when nothing was shown.
    QString printed(production::TWipFrm *f) {
        // The preview is deleted at once rather than later, so that the next call's findChild()
        // cannot return this one.
        f->tbPrint->click();
        auto *preview = f->findChild<report::ReportPreview *>();
        if (!preview) return {};
        QString text = preview->pages().toText();
        preview->close();
        delete preview;
        return text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
    }

    // Whole seconds, because a fraction in the text would not fit the format and would give an
    // invalid time. The server rounds: 10:00:00.6 becomes 10:00:01.
    QDateTime serverNow() {
        return QDateTime::fromString(admin().exec("select localtimestamp(0)::text").text(0, 0),
                                     "yyyy-MM-dd hh:mm:ss");
    }
};

} // namespace kalvora::test
