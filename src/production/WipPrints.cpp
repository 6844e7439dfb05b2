// The WIP list report ("REKAP PEMAKAIAN BAHAN") and the document voucher of a stage.
#include "production/WipPrints.h"

#include "app/DMFrm.h"
#include "app/templates/DocumentRecapPrint.h"
#include "app/templates/SlipLayout.h"
#include "platform/db/DbError.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"
#include "production/WipFrm.h"


namespace kalvora::production {

using namespace report;

namespace {

// Shared by the quantity columns of the item voucher and the stage vouchers.
const char *const Quantity = "#,#;(#,#);-";

} // namespace

// The layout is settled here, once: the title, its fields and the closing note depend on the stage
// and on the form's lineImport, so both must be in place before this object is made. The data
// sources and m_slip come before the build calls because the bands take pointers to them. The two
// queries are only prepared; printVoucher binds and opens them for each document.
WipPrints::WipPrints(TWipFrm &form) : m_form(form) {
    app::TDMFrm &dm = *app::DMFrm;
    qBom = new db::Query(&dm.OS, &form);
    qBom->setObjectName("qBom");
    qBom->setSql("select * from vbom_d where no_bom = :pno_bom");
    qPrinsipal = new db::Query(&dm.OS, &form);
    qPrinsipal->setObjectName("qPrinsipal");
    qPrinsipal->setSql("select alamat, kota from vdaftar_prinsipal where id_prinsipal = :pid_prinsipal");
    m_bom = std::make_unique<QueryDataSource>(qBom);
    m_partner = std::make_unique<QueryDataSource>(qPrinsipal);
    m_slip = std::make_unique<app::SlipData>(form.qBMaster, form.qBDetail);
    if (items()) {
        buildItemList();
        buildItemVoucher();
    } else {
        // The callbacks look at the form when they are called, so they see the list filter in
        // force at that moment rather than the one at construction.
        m_recap = std::make_unique<app::DocumentRecapPrint>(
            form, app::DocumentRecapDecl{.title = form.stage().printout.listTitle,
                                         .headerTable = form.stage().headerTable,
                                         .lineTable = form.stage().lineTable,
                                         .filteredList = [&form] { return form.filtered(form.page(0), form.page(0).SavedWhere); },
                                         .openRegistryRow = [&form] { return form.openRegistryRow(form.pageFormKey(0)); }});
        qrMaster = m_recap->qrMaster;
        buildVoucher();
    }
}

bool WipPrints::items() const {
    return m_form.stage().printout.kind == WipPrint::Items;
}

// The item master prints its list through the form's own report, so qrMaster points there and
// m_recap stays null.
void WipPrints::buildItemList() {
    m_form.setListPrint({.columns = {{"KODE", "KD_ITEM", 80},
                                     {"NAMA ITEM", "NAMA_ITEM", 250},
                                     {"SATUAN", "SATUAN", 60},
                                     {"NO. BOM", "NO_BOM", 70},
                                     {"POST", "ISPOST", 40, Qt::AlignHCenter},
                                     {"INPUT", "OPR_INSERT", 90}}});
    qrMaster = m_form.qrMaster;
}

void WipPrints::buildItemVoucher() {
    const app::SlipLayout l(&m_form, *m_slip,
                            {.name = "qrBukti",
                             .marginsMm = {6.1, 4, 6.1, 4},
                             .fontFamily = "Arial Narrow",
                             .numbersCaption = "Kode Item :",
                             .numbers = {"KD_ITEM"}});
    qrBukti = l.r;
    Band *title = l.title(m_form.stage().printout.title, 112);
    l.facts(title, 0,
            {{"Nama Item", "NAMA_ITEM"},
             {"Satuan", "SATUAN"},
             {"No. BoM", "NO_BOM"},
             {"No. Reg", "NO_REG"},
             {"Jenis", "JENIS_WIP"}},
            80, 30);
    // The row number lives in the label's caption. Resetting it with the title makes a second
    // preview start at 1 again instead of carrying on from the last row. The hook reads
    // m_voucherNo through this when the band prints, so it can be set before lineTable is handed
    // the label.
    title->beforePrint = [this](bool &) { m_voucherNo->caption = "0"; };
    l.lineTable({{"NO", {}, 26, Qt::AlignHCenter},
                 {"KODE", "KD_ITEM", 90},
                 {"NAMA BAHAN", "NAMA_ITEM", 260, Qt::AlignLeft, {}, true},
                 {"SATUAN", "SAT_D", 70},
                 {"JUMLAH", "QTY_D", 70, Qt::AlignRight, Quantity}},
                m_voucherNo, "DetailBand2");
    // Counts up before each detail row prints: "0" from the title becomes "1" on the first row.
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &) {
        m_voucherNo->caption = QString::number(m_voucherNo->caption.toInt() + 1);
    };
    Band *summary = qrBukti->addBand(BandType::Summary, 100);
    summary->frameTop = true;
    // Three signature boxes share the width; only the first names a field, the other two stay
    // blank.
    l.signatures(summary, 1, 3, 0, 6, l.width / 3, {"OPR_INSERT", "", ""});
}

// Defined in this file because destroying the unique_ptr members needs their complete types.
WipPrints::~WipPrints() = default;

// The item master must leave early: it has no m_recap to ask, and its voucher uses neither of the
// two parameters.
void WipPrints::declare(app::FormDeclarations &d) const {
    if (items()) {
        d.registryKeys.push_back({m_form.pageFormKey(0), {}});
        return;
    }
    m_recap->declare(d);
    // These types must agree with the ones printVoucher passes to setParam.
    d.bindType("pno_bom", db::ParamType::Number);
    d.bindType("pid_prinsipal", db::ParamType::Text);
    // Of these columns the voucher title itself prints STYLE, ITEM and KELOMPOK.
    for (const char *f : {"NAMA_BUYER", "ITEM", "STYLE", "COLOR", "TOT_QTY", "SATUAN", "KELOMPOK"})
        d.need(qBom->objectName(), "voucher", f);
}

void WipPrints::buildVoucher() {
    const WipPrintout &out = m_form.stage().printout;
    const app::SlipLayout l(&m_form, *m_slip,
                            {.name = "qrBukti",
                             .marginsMm = {6.1, 4, 6.1, 4},
                             .fontFamily = "Arial Narrow",
                             .numbersCaption = "Nomor :",
                             .numbers = {"NO_BUKTI"}});
    qrBukti = l.r;
    // Receipt, Results and Waste share the default title. Items does not reach this switch, since
    // the constructor sends it to buildItemVoucher.
    switch (out.kind) {
    case WipPrint::Loading: loadingTitle(l); break;
    case WipPrint::Subcontract: partnerTitle(l); break;
    default: bomTitle(l); break;
    }
    l.lineTable({{"NO", {}, 26, Qt::AlignHCenter},
                 {"KODE", "KD_ITEM", 80},
                 {"NAMA BARANG/BAHAN", "KETERANGAN", 200, Qt::AlignLeft, {}, true},
                 {"SATUAN", "SAT_D", 60},
                 {"JUMLAH", "QTY_D", 70, Qt::AlignRight, Quantity},
                 {"KETERANGAN", "KETERANGAN2", 150}},
                m_voucherNo, "DetailBand2");
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &) {
        m_voucherNo->caption = QString::number(m_voucherNo->caption.toInt() + 1);
    };
    // The dispatch note ends with the document's note under the signatures.
    const bool note = out.kind == WipPrint::Subcontract && !m_form.lineImport;
    // The taller band makes room for the note, which starts at 114 and is 16 high, ending at 130
    // of 134. A subcontract stage without a line import counts as the dispatch.
    Band *summary = qrBukti->addBand(BandType::Summary, note ? 134 : 100);
    summary->frameTop = true;
    l.signatures(summary, 1, 5, 0, 6, l.width / 5, {"OPR_INSERT", "OPR_APPROVE", "", "", ""});
    if (note) l.stretching(summary, {0, 114, l.width, 16}, &m_slip->header, "KETERANGAN");
}

// Two columns: the BOM and its product on the left, date, reference and locations on the right.
// The product text depends on qBom, which is opened for each print, so its label is created empty
// here and filled by the title's hook.
void WipPrints::bomTitle(const app::SlipLayout &l) {
    const WipPrintout &out = m_form.stage().printout;
    Band *title = l.title(out.title, 98);
    title->setObjectName("QRBand1");
    l.label(title, {0, 30, 80, 16}, "No. BoM");
    l.label(title, {80, 30, 10, 16}, ":");
    l.field(title, {90, 30, 200, 16}, &m_slip->header, "NO_BOM");
    l.label(title, {0, 46, 80, 16}, "Barang Jadi");
    l.label(title, {80, 46, 10, 16}, ":");
    m_product = l.label(title, {90, 46, l.width / 2 - 90, 32}, {});
    m_product->setObjectName("qrlBarangJadi");
    m_product->wordWrap = true;
    const double right = l.width / 2 + 20;
    int row = 0;
    // Each call takes the next row of the right column and returns the place for its value, so an
    // optional fact leaves no gap. With a reference the rows sit at 30, 46, 62 and 78; without one
    // the locations move up to 46 and 62.
    auto fact = [&](const QString &caption) {
        const double y = 30 + 16.0 * row++;
        l.label(title, {right, y, 90, 16}, caption);
        l.label(title, {right + 90, y, 10, 16}, ":");
        return QRectF(right + 100, y, l.width - right - 100, 16);
    };
    auto *tgl = l.field(title, fact("Tanggal"), &m_slip->header, "TGL");
    tgl->displayFormat = "dd mmm yyyy";
    if (m_form.lineImport)
        l.field(title, fact("No. Referensi"), &m_slip->header, m_form.lineImport->decl().sourceField);
    l.label(title, fact("Lokasi Asal"), out.locationTexts.first);
    l.label(title, fact("Lokasi Tujuan"), out.locationTexts.second);
    title->beforePrint = [this](bool &) {
        QStringList parts;
        // With no BOM row the parts stay empty and the caption is cleared, which keeps the
        // previous document's product off this voucher.
        if (!qBom->isEmpty()) parts << qBom->text("STYLE") << qBom->text("ITEM") << qBom->text("KELOMPOK");
        m_product->caption = parts.join(" - ");
        m_voucherNo->caption = "0";
    };
}

void WipPrints::loadingTitle(const app::SlipLayout &l) {
    const WipPrintout &out = m_form.stage().printout;
    Band *title = l.title(out.title, 82);
    title->setObjectName("QRBand1");
    l.label(title, {0, 30, 80, 16}, "Keterangan");
    l.label(title, {80, 30, 10, 16}, ":");
    l.stretching(title, {0, 46, l.width / 2, 16}, &m_slip->header, "KETERANGAN");
    const double right = l.width / 2 + 20;
    // The first text is an unused placeholder that keeps the indexes level with the captions: row
    // 0 is the date, read from the header instead.
    const QString texts[] = {{}, out.locationTexts.first, out.locationTexts.second};
    const char *captions[] = {"Tanggal", "Lokasi Asal", "Lokasi Tujuan"};
    for (int row = 0; row < 3; ++row) {
        const double y = 30 + 16.0 * row;
        l.label(title, {right, y, 90, 16}, captions[row]);
        l.label(title, {right + 90, y, 10, 16}, ":");
        const QRectF value(right + 100, y, l.width - right - 100, 16);
        if (row == 0)
            l.field(title, value, &m_slip->header, "TGL")->displayFormat = "dd mmm yyyy";
        else
            l.label(title, value, texts[row]);
    }
    title->beforePrint = [this](bool &) { m_voucherNo->caption = "0"; };
}

// The receipt differs from the dispatch by its line import and adds the number of the dispatch it
// answers. The partner's name comes from the document header, but address and city come from
// qPrinsipal, which printVoucher opens for this kind only.
void WipPrints::partnerTitle(const app::SlipLayout &l) {
    const bool receipt = m_form.lineImport != nullptr;
    Band *title = l.title(m_form.stage().printout.title, receipt ? 98 : 82);
    title->setObjectName("QRBand42");
    auto caption = [&](double x, double y, const QString &text) { return l.caption(title, x, y, text, 70); };
    const double half = l.width / 2;
    // The caption helper returns where the value begins. The lower captions ignore the result
    // because they share the same left edge; x is set anew when the right column starts.
    double x = caption(0, 30, "Rekanan");
    l.field(title, {x, 30, half - x, 16}, &m_slip->header, "NAMA_PRINSIPAL");
    caption(0, 46, "Alamat");
    l.field(title, {x, 46, half - x, 16}, m_partner.get(), "ALAMAT");
    l.field(title, {x, 62, half - x, 16}, m_partner.get(), "KOTA");
    const double right = half + 20;
    x = caption(right, 30, "Tanggal");
    l.field(title, {x, 30, l.width - x, 16}, &m_slip->header, "TGL")->displayFormat = "dd mmm yyyy";
    caption(right, 46, "Jasa");
    l.field(title, {x, 46, l.width - x, 16}, &m_slip->header, "JENIS_JASA");
    if (receipt) {
        caption(right, 62, "Nomor Kirim");
        l.field(title, {x, 62, l.width - x, 16}, &m_slip->header, "NO_REFF2");
    }
    title->beforePrint = [this](bool &) { m_voucherNo->caption = "0"; };
}

// The split follows the constructor: m_recap exists only for stages other than the item master.
void WipPrints::printList() {
    if (items())
        m_form.previewUnderRegistry(*qrMaster, m_form.pageFormKey(0));
    else
        m_recap->print();
}

// The order matters: the registry row is opened first, then the lookup queries are bound to the
// current document, and the preview comes last because the title reads their rows while printing.
void WipPrints::printVoucher() {
    db::Dataset &header = *m_form.qBMaster;
    // Does nothing without a current document, including one whose key field is still null.
    if (!header.isOpen() || header.currentRow() < 0 || header.isNull(m_form.decl().keyField)) return;
    const QString key = m_form.stage().printout.entryRegistry ? m_form.entryFormKey() : m_form.pageFormKey(0);
    try {
        // What is missing is named, never the statement that looked for it.
        if (!m_form.openRegistryRow(key)) {
            // The message is the registry key itself, so the user can tell which row was not
            // found.
            ui::Dialogs::info(key, &m_form);
            return;
        }
        if (m_form.stage().printout.kind == WipPrint::Subcontract) {
            // Closed and opened again on each print so the address belongs to this document's
            // partner and not to the one printed before.
            qPrinsipal->close();
            qPrinsipal->setParam("pid_prinsipal", header.value("ID_PRINSIPAL"), db::ParamType::Text);
            qPrinsipal->open();
        }
        if (!items()) {
            qBom->close();
            // The number comes from the form's bomNumber and not straight from NO_BOM, since a
            // document may carry its BOM in a reference.
            qBom->setParam("pno_bom", m_form.bomNumber(), db::ParamType::Number);
            qBom->open();
        }
        qrBukti->preview(&m_form);
    } catch (const db::DbError &e) {
        // Database errors from the registry, either query or the preview end here as a message on
        // the form; other exceptions pass through to the caller.
        ui::Dialogs::error(e.message(), &m_form);
    }
}

} // namespace kalvora::production
