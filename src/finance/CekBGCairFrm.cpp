/*
 * Records which received cheques and giros were cleared into a bank or rejected, one instrument
 * per line under a header in cek_bg_cair. When the entry page shows, the chart of accounts, the
 * outstanding instruments and the default bank account are loaded first, because new lines and the
 * number lookup draw on them. Choosing or typing an instrument number copies its amount and
 * payment type from the outstanding list into the line, and the net amount is worked out just
 * before the line is posted. Account codes are checked against the chart as they change, and a
 * refused default account cancels the new line.
 */
#include "finance/CekBGCairFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/JournalTab.h"
#include "app/templates/TransaksiLines.h"
#include "finance/Accounts.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"

#include <QTabWidget>

namespace kalvora::finance {

namespace {

// Three sections, for positive, negative and zero: -500 shows as (500) and 0 as a dash.
const QString Amount = "#,#;(#,#);-";

// Declares the tables, keys and line grid to the base form. The fourth part of a grid entry is its
// read-only flag, so the user types the instrument, status, clearing date, debit account and
// charge, while the credit account, both account names, NILAI and SISA are filled by the handlers
// in the constructor. The sums query must return columns named like the lineFooter fields, or a
// total has nothing to show.
app::TransaksiDecl clearing() {
    return {
        .entryCaption = "Cek BG Cair",
        .headerTable = "cek_bg_cair",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_jurnal_cbc",
        .keyKind = "3600",
        .lineTable = "cek_bg_cair_d",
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
        .lineSelected = {"NO_CEK_BG_TT\t20\tNO_CEK_BG_TT\tF", "JNS_CAIR\t9\tSTATUS\tF", "TGL_CAIR\t12\tTGL_CAIR\tF",
                         "KD_PERK\t7\tKode\tF\tDEBET", "NAMA_PERKIRAAN\t17\tNama Perkiraan\tT\tDEBET",
                         "KD_PERK2\t7\tKode\tT\tKREDIT", "NAMA_PERKIRAAN2\t18\tNama Perkiraan\tT\tKREDIT",
                         "NILAI\t13\tNILAI\tT", "BIAYA\t13\tBIAYA\tF", "SISA\t13\tSISA\tT"},
        .lineSumsSql = "select count(*) as ndata, sum(nilai) as nilai, sum(biaya) as biaya, sum(sisa) as sisa"
                       " from cek_bg_cair_d where no_reg_os=:pno_reg_os",
        .lineFooter = {{"NILAI", Amount}, {"BIAYA", Amount}, {"SISA", Amount}},
        .emptyLinesMessage = {},
        .lineInsertRefusal = "Maaf, data sudah di-POSTING, tidak bisa ADD data lagi !",
    };
}

// The single list page, read from a view that joins the voucher an instrument came in on with its
// clearing; the column groups keep the two apart, as both have a number and a date. The recap
// report prints a narrower choice of the same columns, ordered by instrument number.
std::vector<app::TransaksiPage> pages() {
    return {{.list = {.caption = "Daftar CEK BG",
                      .sql = "select * from vdaftar_cek_bg",
                      .fields = {},
                      .selected = {"NO_CEK_BG_TT\t15\tNO_CEK_BG_TT\tF", "TGL_JTH_TEMPO\t10\tJTH_TEMPO\tF",
                                   "KETERANGAN\t46\tKETERANGAN\tF", "NO_BUKTI\t10\tNomer\tT\tBUKTI TANDA TERIMA",
                                   "TGL_BUKTI\t10\tTanggal\tF\tBUKTI TANDA TERIMA",
                                   "JNS_BAYAR\t10\tJenis\tF\tBUKTI TANDA TERIMA",
                                   "NILAI\t11\tNilai\tF\tBUKTI TANDA TERIMA", "NO_REG_OS\t10\tNomer\tT\tPENCAIRAN",
                                   "ISPOST\t5\tPosted\tF\tPENCAIRAN", "JNS_CAIR\t9\tStatus\tF\tPENCAIRAN",
                                   "TGL_CAIR\t10\tTanggal\tF\tPENCAIRAN", "KD_PERK2\t9\tKode\tF\tPENCAIRAN",
                                   "NAMA_PERKIRAAN2\t17\tNama Perkiraan\tF\tPENCAIRAN"},
                      .controlType = {"ISPOST;CheckBox;1;0"},
                      .sums = {"NILAI"}},
             .recap = {.formats = true,
                       .report = {.order = "NO_CEK_BG_TT",
                                  .askOrder = true,
                                  .columns = {{.title = "TANGGAL", .field = "TGL_BUKTI", .width = 62, .format = "dd/mm/yyyy"},
                                              {.title = "NO BUKTI", .field = "NO_BUKTI", .width = 70},
                                              {.title = "NO. CEK/ BG/ TT", .field = "NO_CEK_BG_TT", .width = 80},
                                              {.title = "JTH TEMPO", .field = "TGL_JTH_TEMPO", .width = 62,
                                               .format = "dd/mm/yyyy"},
                                              {.title = "KETERANGAN", .field = "KETERANGAN", .width = 140},
                                              {.title = "TGL. CAIR", .field = "TGL_CAIR", .width = 62, .format = "dd/mm/yyyy"},
                                              {.title = "STATUS", .field = "JNS_CAIR", .width = 45},
                                              {.title = "PERK", .field = "KD_PERK2", .width = 50},
                                              app::moneyColumn("NILAI", "NILAI", 70)}}}}};
}

// Runs at program start, so the form can be created by its class name without other code including
// this class.
const app::FormRegistration registration = app::registerForm<TCekBGCairFrm>("TCekBGCairFrm");

} // namespace

TCekBGCairFrm::TCekBGCairFrm(QWidget *owner) : TTransaksiFrm("CekBGCairFrm", clearing(), pages(), owner) {
    app::TDMFrm &data = *app::DMFrm;
    PageControl2->setTabText(PageControl2->indexOf(tsInputD), "Detail Jurnal");
    // The journal tab follows the header query through its key field, so it must be given the same
    // key the declaration uses.
    addLineTab(new app::JournalTab(*this, *qBMaster, decl().keyField, Amount, true));
    // One chart list serves both account columns of a line.
    qPerkAll = chartList(*this);
    qOutstanding = new db::Query(&data.OS, this);
    qOutstanding->setObjectName("qOutstanding");
    qOutstanding->setSql("select * from vdaftar_cek_bg_outstanding");
    qBank = new db::Query(&data.OS, this);
    qBank->setObjectName("qBank");
    // The server function is read as a one-column query; the alias gives the column the name
    // tsInputShow reads.
    qBank->setSql("select fkd_perk_bank() as fkd_perk_bank");

    // Display formats belong to the fields of an opened query, so they are set after opening. A
    // column the query does not return is skipped.
    qBDetail->afterOpen.add([](db::Query &q) {
        for (const char *f : {"NILAI", "BIAYA", "SISA"})
            if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = Amount;
    });
    // Fills a new line from the header, so the header's date and depot must be set first. The
    // credit account is 1121 followed by the depot code: depot 01 gives 112101. The debit account
    // is BankAccount, which tsInputShow has read by then.
    qBDetail->newRecord.add([this](db::Dataset &line) {
        line.setValue("TGL_CAIR", qBMaster->value("TGL"));
        line.setValue("KD_DEPO", qBMaster->value("KD_DEPO"));
        // Starting from zero gives the subtraction in beforePost a number on both sides even if no
        // charge is typed.
        for (const char *f : {"BIAYA", "NILAI", "SISA"}) line.setValue(f, 0);
        // A heading account there cancels the new line.
        if (!line.setValue("KD_PERK2", "1121" + qBMaster->text("KD_DEPO")) || !line.setValue("KD_PERK", BankAccount))
            throw db::Abort{};
        line.setValue("JNS_CAIR", "CAIR");
    });
    // Reacts to the three fields that others depend on. An account code goes through
    // applyDetailAccount together with the name field beside it, and an instrument number pulls in
    // its amount. The field name is put in upper case first, so the comparison does not depend on
    // how the caller spells it.
    qBDetail->fieldChanged.add([this](db::Dataset &line, const QString &field) {
        const QString f = field.toUpper();
        if (f == "KD_PERK" && !line.text("KD_PERK").isEmpty())
            applyDetailAccount(line, "KD_PERK", "NAMA_PERKIRAAN", *qPerkAll, this);
        else if (f == "KD_PERK2" && !line.text("KD_PERK2").isEmpty())
            applyDetailAccount(line, "KD_PERK2", "NAMA_PERKIRAAN2", *qPerkAll, this);
        else if (f == "NO_CEK_BG_TT")
            qBDetailNO_CEK_BG_TTChange();
    });
    // SISA is what remains of the instrument after the bank's charge: 1,000,000 less 2,500 stores
    // 997,500. It is computed here, at the last moment, so it follows both a changed charge and a
    // changed instrument. Decimal arithmetic keeps the amounts free of binary rounding.
    qBDetail->beforePost.add([](db::Dataset &line) {
        line.setValue("SISA", QVariant::fromValue(line.value("NILAI").value<db::Decimal>() -
                                                  line.value("BIAYA").value<db::Decimal>()));
    });

    // The editor is stored in the grid under the name ldcCekBg, and the control type set below
    // refers to it by that name, so the two must be changed together.
    dbGridD->setLookupEditor("ldcCekBg",
                             (new app::Lookup({.name = "ldcCekBg",
                                               .list = qOutstanding,
                                               .columns = {"NO_CEK_BG_TT\t20\tNO_CEK_BG_TT\tF",
                                                           "TGL_JTH_TEMPO\t12\tJTH_TEMPO\tF",
                                                           "JNS_BAYAR\t12\t\tF", "NILAI\t12\tNILAI\tF"},
                                               .field = "NO_CEK_BG_TT",
                                               .open = app::LookupOpen::ByHook,
                                               .enter = [this] { ldcCekBgEnter(); }},
                                              nullptr, this))
                                 ->cellEditor(nullptr));
    // Added to the control types already there rather than replacing them, so the base grid's own
    // settings stay.
    dbGridD->setControlType(dbGridD->controlType() + QStringList{"NO_CEK_BG_TT;CustomEdit;ldcCekBg;F"});
    dbGridD->setPickList("JNS_CAIR", {"CAIR", "TOLAK"}, true);


}

// Everything a line needs is loaded before the base shows the page. The isOpen tests make later
// visits cheap, and they also mean the outstanding list stays as first read until
// ldcCekBgUserButton1Click reads it again.
void TCekBGCairFrm::tsInputShow() {
    if (!qPerkAll->isOpen()) app::reopenQuery(*qPerkAll, this);
    if (!qOutstanding->isOpen()) app::reopenQuery(*qOutstanding, this);
    // The default bank as first read, kept while the form is open.
    if (!qBank->isOpen() && app::reopenQuery(*qBank, this)) BankAccount = qBank->text("FKD_PERK_BANK");
    TTransaksiFrm::tsInputShow();
}

void TCekBGCairFrm::headerSaveRules() {
    // The mark the finance headers keep in their six characters.
    qBMaster->setValue("MODE_INPUT", "CEK CA");
}

// Fills the line from the outstanding instrument that matches the number typed. With no match, an
// empty number or a closed list the line is left as it is.
void TCekBGCairFrm::qBDetailNO_CEK_BG_TTChange() {
    const QString typed = qBDetail->text("NO_CEK_BG_TT");
    if (typed.isEmpty() || !qOutstanding->isOpen()) return;
    try {
        // The exact match is tried first: with BG12 and BG123 both outstanding, typing BG12 must
        // find BG12, and only a number like BG1 falls through to the prefix search.
        if (!qOutstanding->locate("NO_CEK_BG_TT", typed) && !qOutstanding->locatePrefix("NO_CEK_BG_TT", typed)) return;
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
        return;
    }
    // A number typed in part names the instrument found, whole.
    if (qOutstanding->text("NO_CEK_BG_TT") != typed) qBDetail->setValue("NO_CEK_BG_TT", qOutstanding->value("NO_CEK_BG_TT"));
    // NILAI is read-only in the grid, so this copy is how the amount gets into the line. JNS_BAYAR
    // has no grid column and is stored unseen.
    qBDetail->setValue("NILAI", qOutstanding->value("NILAI"));
    qBDetail->setValue("JNS_BAYAR", qOutstanding->value("JNS_BAYAR"));
}

void TCekBGCairFrm::ldcCekBgEnter() {
    if (!qOutstanding->isOpen()) app::reopenQuery(*qOutstanding, this);
}

// Closes the gap left by the isOpen tests: this rereads the list even when it is open, so
// instruments received or cleared since then are taken into account.
void TCekBGCairFrm::ldcCekBgUserButton1Click() {
    app::reopenQuery(*qOutstanding, this);
}

void TCekBGCairFrm::tbPrintClick() {
    if (!isEntryPage()) {
        TTransaksiFrm::tbPrintClick();
        return;
    }
    if (!CanPrint) return;
    // A header still being edited is refused even when it was posted before, since the screen may
    // differ from what is stored.
    if (!qBMaster->isOpen() || qBMaster->text("ISPOST") != "1" || qBMaster->isEditing()) {
        ui::Dialogs::info("Bisa di-PRINT jika bukti sudah ter-POSTING !", this);
        return;
    }
    ui::Dialogs::attempt(this, [&] { openRegistryRow(entryFormKey()); });
}

} // namespace kalvora::finance
