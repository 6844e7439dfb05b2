#pragma once

// What the bill-of-material tests share: a contract, two materials, documents written as the server
// holds them, and the forms shown on a document as a user shows it.
#include "app/templates/BrowseFixture.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Lookup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace kalvora::test {

class BomTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        contract = admin()
                       .exec("insert into kontrak (kd_form, tgl, kd_depo, id_outlet, nama_outlet, area, jns_ppn, mu,"
                             " kurs, jenis, no_reff) values ('179', timestamp '2026-11-02', '01', 'C001',"
                             " 'KAYAFUJI TRADING', 'JEPANG', '-', 'USD', 15500, 'EKS', 'KYF-2026-01')"
                             " returning no_reg_os")
                       .text(0, 0);
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, color, sat_d, rd, aktif) values"
                     " ('12000001', 'KAIN OXFORD 40S', '12', 'WHITE', 'MTR', 1, '1'),"
                     " ('11000002', 'KANCING KEMEJA 18L', '11', 'IVORY', 'PCS', 1, '1'),"
                     " ('40000000', 'GARMEN (ITEM KONTRAK)', '40', null, 'PCS', 1, '1')");
    }

    // A BOM of the contract as the server holds it; returns its key.
    QString bom(bool approved = false) {
        const QString key = admin()
                                .exec("insert into bom (kd_form, tgl, no_reff, id_buyer, nama_buyer, negara, kd_produksi,"
                                      " temp_kurs) values ('253', timestamp '2026-11-05', $1, 'C001',"
                                      " 'KAYAFUJI TRADING', 'JEPANG', 'KYF-PO-26', 15500) returning no_reg_os",
                                      {contract})
                                .text(0, 0);
        if (approved) approve(key);
        return key;
    }
    void approve(const QString &key) {
        admin().exec("update bom set ispost = '1' where no_reg_os = $1::numeric", {key});
    }

    // A style line with quantities and labels per slot ("S" -> 10 and "LS" -> "S"); returns its number.
    QString styleLine(const QString &key, const QString &style, const std::vector<std::pair<QString, QVariant>> &sizes) {
        QStringList columns = {"no_reg_d", "no_reg_os", "style", "item", "color", "satuan", "kelompok"};
        QVariantList values = {key, style, "KEMEJA " + style, "WHITE", "PCS", "KEMEJA"};
        QStringList placeholders = {"next_bom()", "$1::numeric", "$2", "$3", "$4", "$5", "$6"};
        for (const auto &[column, value] : sizes) {
            columns << column.toLower();
            values << value;
            placeholders << QStringLiteral("$%1").arg(values.size()) +
                                (column.startsWith('L') && column != "L" ? "::varchar" : "::numeric");
        }
        return admin()
            .exec("insert into bom_d (" + columns.join(", ") + ") values (" + placeholders.join(", ") +
                      ") returning no_reg_d",
                  values)
            .text(0, 0);
    }

    QString material(const QString &key, const QString &line, const QString &item, double qty, double waste = 0) {
        return admin()
            .exec("insert into bom_bahan (no_reg_os, no_reg_d2, kd_item, nama_item, satuan, qty, waste_psn)"
                  " select $1::numeric, $2::numeric, kd_item, nama_item, sat_d, $4::numeric, $5::numeric"
                  " from daftar_item where kd_item = $3 returning no_reg_d",
                  {key, line, item, qty, waste})
            .text(0, 0);
    }

    QString one(const QString &sql, const QVariantList &params = {}) { return admin().exec(sql, params).text(0, 0); }

    template <class Form>
    Form *openOn(const QString &menuItem, const QString &key, const QString &flags = All) {
        auto *f = open<Form>(menuItem, flags);
        if (!f) return nullptr;
        f->PageControl1->setCurrentIndex(0);
        f->qB1->refresh();
        if (!key.isEmpty()) EXPECT_TRUE(f->qB1->locate("NO_REG_OS", key));
        f->PageControl1->setCurrentWidget(f->tsInput);
        dialogs->shown.clear();
        return f;
    }

    // Focus reaching a grid, as a click into it gives.
    static void enter(QWidget *grid) {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(grid, &in);
    }

    // Picks the list row whose field holds the value in the lookup dialog that opens next.
    static void pickNext(const QString &field, const QString &value) {
        QTimer::singleShot(0, [field, value] {
            auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
            if (!dialog) return;
            db::Query *list = dialog->grid()->dataSource();
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->text(r, list->fieldIndex(field)) == value) list->setCurrentRow(r);
            dialog->accept();
        });
    }

    // Types the style line's number into a production transfer's "No. BOM" and confirms it, as a
    // user picks it.
    template <class Form>
    static void chooseBom(Form *f, const QString &number) {
        f->lcdBOM->setFocus();
        QLineEdit *edit = f->lcdBOM->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, number);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The titles of a grid's columns from `first` on, `count` of them.
    static QStringList titles(ui::DBGrid *grid, int first, int count) {
        QStringList out;
        for (int i = first; i < first + count && i < int(grid->gridColumns().size()); ++i)
            out << grid->gridColumns()[size_t(i)].title;
        return out;
    }

    // The preview a print button shows, as text; the preview is closed.
    QString printed(app::TTransaksiFrm *f) {
        f->tbPrint->click();
        auto *preview = f->findChild<report::ReportPreview *>();
        if (!preview) return "no preview: " + dialogs->messages().join("|");
        QString text = preview->pages().toText();
        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
    }

    QString contract;
};

} // namespace kalvora::test
