/*
 * Lays out and previews the sales invoice of the transaction form's current record. The
 * constructor builds the queries, the bands and empty labels once; preview then reads the lines
 * and transfer details afresh, and handlers on the bands fill in the due date, line numbers,
 * totals and amount in words while the report runs. The slip and its queries are children of the
 * form, so they live and end with it. The totals come from invoiceTotals, which works on the gross
 * sum of the lines and the invoice's tax code.
 */
#include "finance/InvoiceSlip.h"

#include "app/DMFrm.h"
#include "app/templates/SlipLayout.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/db/Decimal.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::finance {

using namespace report;

namespace {

const QString Money = "#,#0.00;(#,#0.00);";
constexpr double VatRate = 0.11;
// The transfer details in the order the payment block prints them, as kept in the settings.
const QStringList TransferKeys = {"INVOICE_BANK", "INVOICE_ATAS_NAMA", "INVOICE_REKENING", "INVOICE_CABANG"};
// These run parallel to TransferKeys: the constructor makes one label per caption and preview
// fills them by the key's position. Both lists need the same length and order.
const QStringList TransferCaptions = {"Bank", "On Behalf", "A/C No.", "Branch"};

} // namespace

// Any tax code other than "NON" and "INC", an empty one included, adds the tax on top: a gross of
// 100 gives 100 + 11 = 111. With "INC" the gross already contains it, so 111 is split into 100 and
// 11 and the total stays 111. With "NON" no tax is computed and ppn keeps its initial value.
InvoiceTotals invoiceTotals(double gross, const QString &tax) {
    InvoiceTotals t;
    if (tax == "NON") {
        t.dpp = gross;
    } else if (tax == "INC") {
        t.dpp = gross / (1 + VatRate);
        t.ppn = t.dpp * VatRate;
    } else {
        t.dpp = gross;
        t.ppn = t.dpp * VatRate;
    }
    t.total = t.dpp + t.ppn;
    return t;
}

// The detail query is created inside the initializer of m_data because m_data needs it at
// construction, ahead of the constructor's body.
InvoiceSlip::InvoiceSlip(app::TTransaksiFrm &form)
    : QObject(&form), m_form(form),
      m_data(form.qBMaster, qPrintDetail = new db::Query(&app::DMFrm->OS, &form)) {
    qPrintDetail->setObjectName("qPrintDetail");
    qPrintDetail->setSql("select * from vprint_invoice_detail where no_reg_os=:no_reg_os order by no_reg_os");
    qPrintSum = new db::Query(&app::DMFrm->OS, &form);
    qPrintSum->setObjectName("qPrintSum");
    qPrintSum->setSql("select count(*) as ndata, sum(sub_total_gross) as sub_total_gross, sum(sub_total) as sub_total"
                      " from vprint_invoice_detail where no_reg_os=:no_reg_os");
    qTransfer = new db::Query(&app::DMFrm->OS, &form);
    qTransfer->setObjectName("qTransfer");
    qTransfer->setSql("select kode, teks from config_posting where kode like 'INVOICE%'");
    // The invoice number is read at each opening, so closing and reopening a query is enough to
    // move it to the form's current invoice.
    for (db::Query *q : {qPrintDetail, qPrintSum})
        q->beforeOpen.add([this](db::Query &query) {
            query.setParam("no_reg_os", m_form.qBMaster->value("NO_REG_OS"), db::ParamType::Number);
        });

    const app::SlipLayout l(this, m_data,
                            {.name = "qrBukti",
                             .marginsMm = {6.1, 4, 6.1, 4},
                             .fontFamily = "Arial Narrow",
                             .numbersCaption = "Invoice No. :",
                             .numbers = {"NO_BUKTI", "NO_REG_OS"}});
    qrBukti = l.r;

    // Customer at the left, the invoice's terms at the right.
    Band *title = l.title("SALES INVOICE", 124);
    l.label(title, {0, 24, 200, 16}, "Bill To :", Qt::AlignLeft, true);
    l.field(title, {0, 40, 300, 16}, &m_data.header, "NAMA_OUTKET", Qt::AlignLeft, true);
    l.stretching(title, {0, 56, 300, 32}, &m_data.header, "ALAMAT");
    l.field(title, {0, 90, 300, 16}, &m_data.header, "KOTA");
    // The terms take 250 units at the right edge: 70 for the caption, 10 for the colon and 170 for
    // the value.
    const double right = l.width - 250;
    const QList<QPair<QString, QString>> terms = {
        {"Inv Date", "TGL"}, {"Currency", "MU"}, {"Tax", "TAX"}, {"Terms", "TEMPO"}};
    // The four terms stand at 24, 40, 56 and 72, which leaves y at 88 for the due date below. A
    // further term moves it down by itself.
    double y = 24;
    for (const auto &[caption, field] : terms) {
        l.label(title, {right, y, 70, 16}, caption);
        l.label(title, {right + 70, y, 10, 16}, ":");
        ReportDBText *t = l.field(title, {right + 80, y, 170, 16}, &m_data.header, field);
        if (field == "TGL") t->displayFormat = "dd mmm yyyy";
        y += 16;
    }
    l.label(title, {right, y, 70, 16}, "Due Date");
    l.label(title, {right + 70, y, 10, 16}, ":");
    qrlJthTempo = l.label(title, {right + 80, y, 170, 16}, {});
    qrlJthTempo->setObjectName("qrlJthTempo");

    ReportLabel *number = nullptr;
    const QList<app::SlipColumn> columns = {{"NO", {}, 24},
                                            {"SHIP NO", "NO_BUKTI_SJ", 90},
                                            {"SHIP DATE", "TGL_SJ", 62, Qt::AlignLeft, "yyyy/mm/dd"},
                                            {"STYLE", "NO_SERIAL", 80},
                                            {"DESCRIPTION", "KETERANGAN", 180, Qt::AlignLeft, {}, true},
                                            {"QTY", "QTY_D_ORDER_ORG", 70, Qt::AlignRight, Money},
                                            {"PRICE", "HRG_D", 80, Qt::AlignRight, Money},
                                            {"AMOUNT", "SUB_TOTAL_GROSS", 100, Qt::AlignRight, Money}};
    // The call hands back the line number's label through its second argument. The handlers below
    // copy that pointer, so they must be set after it.
    const QList<double> left = l.lineTable(columns, number, "DetailBand1");
    // The label's caption is itself the line counter. It goes back to 0 with the title, and each
    // detail band adds one before it prints, so the first line gets 1 on every run.
    title->beforePrint = [this, number](bool &) {
        number->caption = "0";
        // The due date of the line the user stands on.
        db::Query *lines = m_form.qBDetail;
        const bool row = lines->isOpen() && lines->currentRow() >= 0;
        qrlJthTempo->caption =
            row ? db::DisplayFormat::dateTime(lines->value("TGL_JTH_TEMPO").toDateTime(), "dd mmm yyyy") : QString();
        // The hook runs last and can therefore replace what was set above.
        if (onTitle) onTitle();
    };
    qrBukti->band(BandType::Detail)->beforePrint = [number](bool &) {
        number->caption = QString::number(number->caption.toInt() + 1);
    };

    Band *summary = qrBukti->addBand(BandType::Summary, 200);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    // Index 7 is the AMOUNT column, so the sum stands exactly under it, and the totals' captions
    // start at QTY, index 5. A change in the column list has to be carried over to these indexes.
    auto *sum = new ReportSum(summary, {left[7], 2, columns[7].width, 16}, &m_data.lines, {"SUB_TOTAL_GROSS"});
    sum->displayFormat = Money;
    sum->alignment = Qt::AlignRight;
    sum->font = l.bold;
    const double totalsX = left[5];
    auto total = [&](const QString &caption, double top, const char *name) {
        l.label(summary, {totalsX, top, 120, 16}, caption, Qt::AlignLeft, true);
        l.label(summary, {totalsX + 120, top, 10, 16}, ":");
        ReportLabel *v = l.label(summary, {left[7], top, columns[7].width, 16}, {}, Qt::AlignRight, true);
        v->setObjectName(name);
        return v;
    };
    qrlDPP = total("DPP", 20, "qrlDPP");
    qrlPPN = total("PPN", 36, "qrlPPN");
    qrlTotal = total("Total Invoice", 52, "qrlTotal");
    qrlTerbilang = l.label(summary, {0, 20, totalsX - 10, 48}, {});
    qrlTerbilang->setObjectName("qrlTerbilang");
    qrlTerbilang->wordWrap = true;
    qrlTerbilang->autoStretch = true;
    l.signatures(summary, 1, 2, 0, 80, 150);
    const double payX = l.width - 300;
    l.label(summary, {payX, 80, 300, 16}, "For payment, please transfer full amount to :");
    for (int i = 0; i < TransferCaptions.size(); ++i) {
        l.label(summary, {payX, 98 + 16.0 * i, 70, 16}, TransferCaptions[i]);
        l.label(summary, {payX + 70, 98 + 16.0 * i, 10, 16}, ":");
        // The labels are kept in the order of the captions, since preview finds them by index.
        m_transferLabels << l.label(summary, {payX + 80, 98 + 16.0 * i, 220, 16}, {});
    }
    summary->beforePrint = [this](bool &) { SummaryBandBeforePrint(); };
}

InvoiceSlip::~InvoiceSlip() = default;

// The totals are worked out just before the band prints, from a query of their own and not from
// the sum printed above them. Only IDR and USD have a converter to words; for another currency
// that text stays empty. The amount has to be set before the words are asked for.
void InvoiceSlip::SummaryBandBeforePrint() {
    // The gross is read afresh from the invoice lines; nothing is rounded before it prints.
    qPrintSum->close();
    qPrintSum->open();
    const double gross = qPrintSum->value("SUB_TOTAL_GROSS").value<db::Decimal>().toDouble();
    const InvoiceTotals t = invoiceTotals(gross, m_form.qBMaster->text("TAX"));
    const auto money = [](double v) { return db::DisplayFormat::format(v, Money); };
    qrlDPP->caption = money(t.dpp);
    qrlPPN->caption = money(t.ppn);
    qrlTotal->caption = money(t.total);
    const QString mu = m_form.qBMaster->text("MU");
    report::TMyKonversi *words = mu == "IDR"   ? &app::DMFrm->MyIDR_en
                                 : mu == "USD" ? &app::DMFrm->MyUSD
                                               : nullptr;
    if (words) words->setNilai(t.total);
    qrlTerbilang->caption = words ? "#" + words->hasilKonversi() + "#" : QString();
}

// The lines and the transfer labels must be ready before the report starts, as no band handler
// loads them. A key missing from the settings clears its label, so no text from an earlier preview
// remains.
void InvoiceSlip::preview(QWidget *parent) {
    qPrintDetail->close();
    qPrintDetail->open();
    qTransfer->close();
    qTransfer->open();
    for (int i = 0; i < TransferKeys.size(); ++i)
        m_transferLabels[i]->caption =
            qTransfer->locate("KODE", TransferKeys[i]) ? qTransfer->text("TEKS") : QString();
    app::TDMFrm &dm = *app::DMFrm;
    // This query belongs to the shared data module and doesn't have the handler set in the
    // constructor, so its invoice number is bound here before each opening.
    dm.qPrint.close();
    dm.qPrint.setParam("pno_reg_os", m_form.qBMaster->value("NO_REG_OS"), db::ParamType::Number);
    dm.qPrint.open();
    qrBukti->preview(parent);
}

} // namespace kalvora::finance
