/*
 * Enters and lists memorial journals on top of the shared transaction form, which is configured by
 * two declarations: one for the header and its ledger lines, one for the list page. While a line
 * is typed, its account code is looked up in the chart of accounts that the entry page opens.
 * Saving the header first compares the debit and credit sums of the lines already stored, and
 * throws to stop the save when they differ. The print button only re-reads data and opens the
 * registry row, by separate routes for the entry page and the list.
 */
#include "finance/JurnalMemoFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/TransaksiLines.h"
#include "finance/Accounts.h"
#include "app/templates/TransaksiReports.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QTabWidget>

namespace kalvora::finance {

namespace {

// Three sections: positive, negative, zero. A negative amount stands in parentheses and a zero
// becomes a dash.
const QString Amount = "#,#;(#,#);-";

// Each lineSelected entry is tab-separated: field, width, title, a T/F flag and, for the last
// three, a shared group heading. The sums statement filters on sumber as well as the key, so rows
// of the ledger table with another source stay out of the balance.
app::TransaksiDecl memo() {
    return {
        .entryCaption = "Jurnal Memorial",
        .headerTable = "jurnal_memo",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_jurnal_memo",
        .keyKind = "3500",
        .lineTable = "jurnal",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = {},
        // Not numbered: the key is its number.
        .numberField = "NO_REG_OS",
        .numberCaption = "No. Order",
        .dateCaption = "Tanggal",
        .noteCaption = "Keterangan/ Untuk Pembayaran",
        .referenceField = "NO_REFF",
        .cancelLabel = false,
        .lineSelected = {"KD_PERK\t13\t\tF", "NAMA_PERKIRAAN\t36\t\tT",
                         "KETERANGAN\t41\tKETERANGAN\tF", "NO_REG_OS_REFF\t15\tADJUST~BUKTI BAYAR\tF",
                         "DEBET\t14\tDEBET\tF", "KREDIT\t15\tKREDIT\tF", "NIK\t8\tNIK\tF\tPEMBEBANAN",
                         "NO_POLISI\t10\tNO_POLISI\tF\tPEMBEBANAN", "KD_DEPO\t6\tDEPO\tF\tPEMBEBANAN"},
        .lineCopies = {{"TGL", "TGL"}, {"KETERANGAN", "KETERANGAN"}, {"KD_DEPO", "KD_DEPO"}},
        .lineSumsSql = "select count(*) as ndata, sum(debet) as debet, sum(kredit) as kredit from jurnal"
                       " where sumber = 'MEMORIAL' and no_reg_os=:pno_reg_os",
        .lineFooter = {{"DEBET", Amount}, {"KREDIT", Amount}},
        .emptyLinesMessage = {},
        .lineInsertRefusal = "Maaf, data sudah di-POSTING, tidak bisa ADD data lagi !",
    };
}

// One page, so index 0 is the one tbPrintClick may use. The check box maps ISPOST to 1 and 0, the
// same "1" that tbPrintClick tests on the entry page.
std::vector<app::TransaksiPage> pages() {
    return {{.list = {.caption = "Daftar Jurnal Memorial",
                      .sql = "select * from vjurnal_memo",
                      .fields = {},
                      .selected = {"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t10\tTGL\tF", "NO_REFF\t11\tNO_REFF\tF",
                                   "ISPOST\t7\tPOSTED\tF", "KD_PERK\t10\t\tF",
                                   "NAMA_PERKIRAAN\t26\t\tF", "KETERANGAN\t29\tKETERANGAN\tF",
                                   "DEBET\t14\tDEBET\tF", "KREDIT\t10\tKREDIT\tF", "NIK\t7\tNIK\tT\tPEMBEBANAN",
                                   "NO_POLISI\t9\tNO_POLISI\tT\tPEMBEBANAN", "KD_DEPO\t8\tDepo\tT\tPEMBEBANAN",
                                   "NO_REG_OS_REFF\t10\tADJUST~BUKTI BAYAR\tF"},
                      .controlType = {"ISPOST;CheckBox;1;0"},
                      .sums = {"DEBET", "KREDIT"}},
             .recap = {.formats = true}}};
}

// Initialised at program start, which registers the form under its class name before a window asks
// for it.
const app::FormRegistration registration = app::registerForm<TJurnalMemoFrm>("TJurnalMemoFrm");

} // namespace

// The base constructor runs first with both declarations, so the tabs and the detail dataset used
// below already exist.
TJurnalMemoFrm::TJurnalMemoFrm(QWidget *owner) : TTransaksiFrm("JurnalMemoFrm", memo(), pages(), owner) {
    PageControl2->setTabText(PageControl2->indexOf(tsInputD), "Detail Jurnal");
    qPerkAll = chartList(*this);
    // Formats are set again at each opening; a column absent from the result is skipped.
    qBDetail->afterOpen.add([](db::Query &q) {
        for (const char *f : {"DEBET", "KREDIT"})
            if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = Amount;
    });
    // The name test limits the lookup to changes of the account code, so writing other fields of
    // the line does not start it. An emptied code starts no lookup either.
    qBDetail->fieldChanged.add([this](db::Dataset &, const QString &field) {
        if (field.compare("KD_PERK", Qt::CaseInsensitive) == 0 && !qBDetail->text("KD_PERK").isEmpty())
            applyDetailAccount(*qBDetail, "KD_PERK", "NAMA_PERKIRAAN", *qPerkAll, this);
    });


}

// The chart is read when the entry page is first shown and kept open for later visits. It comes
// before the base call so that account lookups have their data once the page is in use.
void TJurnalMemoFrm::tsInputShow() {
    if (!qPerkAll->isOpen()) app::reopenQuery(*qPerkAll, this);
    TTransaksiFrm::tsInputShow();
}

void TJurnalMemoFrm::headerSaveRules() {
    // The mark the finance headers keep in their six characters.
    qBMaster->setValue("MODE_INPUT", "MEMORI");
    // The stored lines only, summed as exact decimals.
    db::Decimal debet, kredit;
    // A header without a key has no stored lines to sum: both totals keep their initial value,
    // compare equal and pass.
    if (!qBMaster->isNull("NO_REG_OS")) {
        // Closed first so that the reopening reads with this journal's key. A failed read aborts
        // the save, since the balance would otherwise be judged on sums that were not read.
        qBDetailX->close();
        qBDetailX->setParam("pno_reg_os", qBMaster->value("NO_REG_OS"), db::ParamType::Number);
        if (!app::reopenQuery(*qBDetailX, this)) throw db::Abort{};
        debet = qBDetailX->value("DEBET").value<db::Decimal>();
        kredit = qBDetailX->value("KREDIT").value<db::Decimal>();
    }
    // Debit 1,500,000 against credit 1,450,000 stops here; equal sums let the save go on.
    if (!(debet == kredit)) {
        ui::Dialogs::info("DEBET dan KREDIT harus BALANCE !", this);
        throw db::Abort{};
    }
}

// The journal has no printed form: the list is re-read in the order asked and the registry row
// checked; on the entry page only a posted journal passes.
void TJurnalMemoFrm::tbPrintClick() {
    if (!CanPrint) return;
    try {
        if (isEntryPage()) {
            // The open test stands first, so the posted mark is read from an open dataset. A
            // posted journal that is being edited is refused too.
            if (!qBMaster->isOpen() || qBMaster->text("ISPOST") != "1" || qBMaster->isEditing()) {
                ui::Dialogs::info("Bisa di-PRINT jika bukti sudah ter-POSTING !", this);
                return;
            }
            openRegistryRow(entryFormKey());
            return;
        }
        if (PageControl1->currentIndex() != 0) return;
        Page &p = page(0);
        // The box starts with this order and returns the user's text in the same variable;
        // cancelling leaves the list as it is.
        QString order = "TGL, NO_REG_OS";
        if (!ui::Dialogs::inputBox("Order A-Z", "Order A-Z : ", order, this)) return;
        // Only the result of orderByOf goes into the SQL; the typed text itself is used just for
        // the message when no order comes back.
        const std::optional<QString> orderBy = app::orderByOf(*p.qB, order);
        if (!orderBy) {
            ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + order + " !", this);
            return;
        }
        // The saved filter is kept and the order appended last, because ORDER BY must follow the
        // WHERE clause.
        reopen(p, filtered(p, p.SavedWhere) + " order by " + *orderBy);
        openRegistryRow(pageFormKey(0));
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

} // namespace kalvora::finance
