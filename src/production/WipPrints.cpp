// The WIP list report ("REKAP PEMAKAIAN BAHAN") and the document voucher of a stage.
#include "production/WipPrints.h"

#include "app/DMFrm.h"
#include "app/templates/SlipLayout.h"
#include "app/templates/TransaksiReports.h"
#include "platform/db/DbError.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"
#include "production/WipFrm.h"

#include <QLabel>

namespace kalvora::production {

using namespace report;

namespace {

const char *const Quantity = "#,#;(#,#);-";

} // namespace

WipPrints::WipPrints(TWipFrm &form) : m_form(form) {
    app::TDMFrm &dm = *app::DMFrm;
    qDocs = new db::Query(&dm.OS, &form);
    qDocs->setObjectName("qDocs");
    qLines = new db::Query(&dm.OS, &form);
    qLines->setObjectName("qLinesPrint");
    qBom = new db::Query(&dm.OS, &form);
    qBom->setObjectName("qBom");
    qBom->setSql("select * from vbom_d where no_bom = :pno_bom");
    qPrinsipal = new db::Query(&dm.OS, &form);
    qPrinsipal->setObjectName("qPrinsipal");
    qPrinsipal->setSql("select alamat, kota from vdaftar_prinsipal where id_prinsipal = :pid_prinsipal");
    m_docs = std::make_unique<QueryDataSource>(qDocs);
    m_lines = std::make_unique<QueryDataSource>(qLines);
    m_bom = std::make_unique<QueryDataSource>(qBom);
    m_partner = std::make_unique<QueryDataSource>(qPrinsipal);
    m_company = std::make_unique<QueryDataSource>(&dm.qPerusahaan);
    m_registry = std::make_unique<QueryDataSource>(&dm.qJnsTransaksi);
    m_clock = std::make_unique<QueryDataSource>(&dm.qDateTime);
    m_slip = std::make_unique<app::SlipData>(form.qBMaster, form.qBDetail);
    if (items()) {
        buildItemList();
        buildItemVoucher();
    } else {
        buildList();
        buildVoucher();
    }
}

bool WipPrints::items() const {
    return m_form.stage().printout.kind == WipPrint::Items;
}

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
    title->beforePrint = [this](bool &) { m_voucherNo->caption = "0"; };
    l.lineTable({{"NO", {}, 26, Qt::AlignHCenter},
                 {"KODE", "KD_ITEM", 90},
                 {"NAMA BAHAN", "NAMA_ITEM", 260, Qt::AlignLeft, {}, true},
                 {"SATUAN", "SAT_D", 70},
                 {"JUMLAH", "QTY_D", 70, Qt::AlignRight, Quantity}},
                m_voucherNo, "DetailBand2");
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &) {
        m_voucherNo->caption = QString::number(m_voucherNo->caption.toInt() + 1);
    };
    Band *summary = qrBukti->addBand(BandType::Summary, 100);
    summary->frameTop = true;
    l.signatures(summary, 1, 3, 0, 6, l.width / 3, {"OPR_INSERT", "", ""});
}

WipPrints::~WipPrints() = default;

QString WipPrints::bomKey(const QString &header) {
    return "coalesce(nullif(" + header + ".no_bom, 0), case when " + header +
           ".no_reff ~ '^[0-9]{1,18}$' then cast(" + header + ".no_reff as numeric) end)";
}

QString WipPrints::documentKeys(const QString &orderBy) const {
    const auto &p = m_form.page(0);
    return "select no_reg_os, min(urut) as urut from (select l.no_reg_os, row_number() over (order by " +
           orderBy + ") as urut from (\n" + m_form.filtered(p, p.SavedWhere) + "\n) l) r group by no_reg_os";
}

void WipPrints::declare(app::FormDeclarations &d) const {
    d.registryKeys.push_back({m_form.pageFormKey(0), {}});
    if (items()) return;
    const QString keys = documentKeys("\"tgl\", \"no_reg_os\"");
    const WipStage &s = m_form.stage();
    d.statement(qDocs->objectName()).sql =
        "select h.*, v.nama_buyer, v.item, v.style, v.color, v.tot_qty, v.satuan from " + s.headerTable +
        " h join (" + keys +
        ") k on k.no_reg_os = h.no_reg_os left join vbom_d v on v.no_bom = " + bomKey("h");
    d.statement(qLines->objectName()).sql =
        "select d.* from " + s.lineTable + " d join (" + keys + ") k on k.no_reg_os = d.no_reg_os";
    d.bindType("pno_bom", db::ParamType::Number);
    d.bindType("pid_prinsipal", db::ParamType::Text);
    for (const char *f : {"NAMA_BUYER", "ITEM", "STYLE", "COLOR", "TOT_QTY", "SATUAN", "KELOMPOK"})
        d.need(qBom->objectName(), "voucher", f);
}

void WipPrints::buildList() {
    qrMaster = new Report(&m_form);
    qrMaster->setObjectName("qrMaster");
    qrMaster->page.paper = Paper::Letter;
    qrMaster->page.orientation = QPageLayout::Portrait;
    qrMaster->page.marginsMm = {10, 10, 10, 10};
    qrMaster->dataSource = m_docs.get();
    const double width = (qrMaster->page.sizeMm().width() - 20) * kUnitsPerMm;
    const QFont plain("Arial Narrow", 9);
    QFont bold = plain;
    bold.setBold(true);
    auto label = [&](Band *b, const QRectF &r, const QString &text, Qt::Alignment a = Qt::AlignLeft,
                     const QFont &f = QFont("Arial Narrow", 9)) {
        auto *l = new ReportLabel(b, r, text);
        l->alignment = a;
        l->font = f;
        return l;
    };
    auto field = [&](Band *b, const QRectF &r, DataSource *ds, const QString &name,
                     Qt::Alignment a = Qt::AlignLeft, const QString &format = {}) {
        auto *t = new ReportDBText(b, r, ds, name);
        t->alignment = a;
        t->font = plain;
        t->displayFormat = format;
        return t;
    };

    // The company heads the first page only.
    Band *header = qrMaster->addBand(BandType::PageHeader, 70);
    header->beforePrint = [this](bool &print) { print = qrMaster->pageNumber() == 1; };
    field(header, {0, 0, 420, 16}, m_company.get(), "NAMA_PERUSAHAAN")->font = bold;
    for (int i = 1; i <= 3; ++i)
        field(header, {0, 16.0 * i, 420, 16}, m_company.get(), "ALAMAT" + QString::number(i));
    const double right = width - 200;
    label(header, {right, 0, 60, 16}, "Kode");
    label(header, {right + 60, 0, 10, 16}, ":");
    field(header, {right + 70, 0, 130, 16}, m_registry.get(), "KD_FORM");
    label(header, {right, 16, 60, 16}, "Bagian");
    label(header, {right + 60, 16, 10, 16}, ":");
    field(header, {right + 70, 16, 130, 16}, m_registry.get(), "DEPARTEMEN");

    QFont big = bold;
    big.setPointSize(12);
    Band *title = qrMaster->addBand(BandType::Title, 44);
    label(title, {0, 0, width, 22}, m_form.stage().printout.listTitle, Qt::AlignHCenter, big);
    // The period of the list's filter, when it has one.
    m_period = label(title, {0, 24, width, 16}, {}, Qt::AlignHCenter);
    m_period->setObjectName("qrlPeriode");

    // Columns: NO, TANGGAL, NO BUKTI, BUYER, ITEM BARANG, STYLE, WARNA, JUMLAH, SATUAN.
    const double x[] = {0, 28, 92, 172, 292, 382, 472, 552, 622};
    const double w[] = {24, 60, 76, 116, 86, 86, 76, 66, width - 622}; // 4 apart
    Band *columns = qrMaster->addBand(BandType::ColumnHeader, 20);
    columns->frameTop = columns->frameBottom = true;
    const char *titles[] = {"NO",    "TANGGAL", "NO BUKTI", "BUYER", "ITEM BARANG",
                            "STYLE", "WARNA",   "JUMLAH",   "SATUAN"};
    for (int i = 0; i < 9; ++i)
        app::addHeading(columns, {x[i], 2, w[i], 16}, titles[i], i == 7 ? Qt::AlignRight : Qt::AlignLeft,
                        bold);

    Band *detail = qrMaster->addBand(BandType::Detail, 18);
    auto *number = new ReportSysData(detail, {x[0], 1, w[0], 16}, ReportSysData::Data::DetailNo);
    number->font = bold;
    field(detail, {x[1], 1, w[1], 16}, m_docs.get(), "TGL", Qt::AlignLeft, "dd mmm yyyy")->font = bold;
    field(detail, {x[2], 1, w[2], 16}, m_docs.get(), "NO_REG_OS")->font = bold;
    field(detail, {x[3], 1, w[3], 16}, m_docs.get(), "NAMA_BUYER");
    field(detail, {x[4], 1, w[4], 16}, m_docs.get(), "ITEM");
    field(detail, {x[5], 1, w[5], 16}, m_docs.get(), "STYLE");
    field(detail, {x[6], 1, w[6], 16}, m_docs.get(), "COLOR");
    field(detail, {x[7], 1, w[7], 16}, m_docs.get(), "TOT_QTY", Qt::AlignRight, Quantity);
    field(detail, {x[8], 1, w[8], 16}, m_docs.get(), "SATUAN");
    detail->beforePrint = [this](bool &) { m_lineNo->caption = "0"; };

    // One line per line of the document, or one empty line.
    SubDetailBand *lines = qrMaster->addSubDetail(m_lines.get(), 16);
    lines->masterField = "NO_REG_OS";
    lines->detailField = "NO_REG_OS";
    lines->printIfEmpty = true;
    m_lineNo = label(lines, {x[2], 0, w[2], 16}, {}, Qt::AlignRight);
    m_lineNo->setObjectName("qrlNoUrut");
    field(lines, {x[3], 0, w[3], 16}, m_lines.get(), "KETERANGAN");
    field(lines, {x[4], 0, 56, 16}, m_lines.get(), "KD_ITEM");
    field(lines, {x[4] + 60, 0, w[4] - 60, 16}, m_lines.get(), "QTY_D", Qt::AlignRight, Quantity);
    field(lines, {x[5], 0, w[5], 16}, m_lines.get(), "SAT_D");
    field(lines, {x[6], 0, width - x[6], 16}, m_lines.get(), "KETERANGAN2");
    lines->beforePrint = [this](bool &) {
        const bool hasLine = !m_lines->value("NO_REG_D").isNull();
        m_lineNo->caption = hasLine ? QString::number(m_lineNo->caption.toInt() + 1) : QString();
    };

    Band *summary = qrMaster->addBand(BandType::Summary, 130);
    summary->frameTop = true;
    label(summary, {0, 4, width, 16}, "** AKHIR **", Qt::AlignHCenter, bold);
    app::addSignatures(summary, m_registry.get(), plain, 1, 4, 0, 26, width / 4);
    app::addPageFooter(*qrMaster, width, m_clock.get(), m_registry.get(), plain);
    qrMaster->band(BandType::PageFooter)->beforePrint = [this](bool &print) {
        print = qrMaster->isLastPage();
    };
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
    Band *summary = qrBukti->addBand(BandType::Summary, note ? 134 : 100);
    summary->frameTop = true;
    l.signatures(summary, 1, 5, 0, 6, l.width / 5, {"OPR_INSERT", "OPR_APPROVE", "", "", ""});
    if (note) l.stretching(summary, {0, 114, l.width, 16}, &m_slip->header, "KETERANGAN");
}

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

void WipPrints::partnerTitle(const app::SlipLayout &l) {
    const bool receipt = m_form.lineImport != nullptr;
    Band *title = l.title(m_form.stage().printout.title, receipt ? 98 : 82);
    title->setObjectName("QRBand42");
    auto caption = [&](double x, double y, const QString &text) {
        l.label(title, {x, y, 70, 16}, text);
        l.label(title, {x + 70, y, 10, 16}, ":");
        return x + 80;
    };
    const double half = l.width / 2;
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

void WipPrints::printList() {
    if (items()) {
        m_form.previewUnderRegistry(*qrMaster, m_form.pageFormKey(0));
        return;
    }
    auto &p = m_form.page(0);
    QString order = "TGL, NO_REG_OS";
    if (!ui::Dialogs::inputBox("Order A-Z", "Order A-Z : ", order, &m_form)) return;
    const std::optional<QString> orderBy = app::orderByOf(*p.qB, order);
    if (!orderBy) {
        ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + order + " !", &m_form);
        return;
    }
    const WipStage &s = m_form.stage();
    const QString keys = documentKeys(*orderBy);
    try {
        if (!m_form.openRegistryRow(m_form.pageFormKey(0))) return;
        for (db::Query *q : {qDocs, qLines})
            q->close();
        qDocs->setSql(
            "select h.no_reg_os, h.tgl, h.no_bukti, h.no_bom, v.nama_buyer, v.item, v.style, v.color,"
            " v.tot_qty, v.satuan\nfrom " +
            s.headerTable + " h\njoin (" + keys +
            ") k on k.no_reg_os = h.no_reg_os\nleft join vbom_d v on v.no_bom = " + bomKey("h") +
            "\norder by k.urut");
        qLines->setSql("select d.no_reg_os, d.no_reg_d, d.kd_item, d.keterangan, d.qty_d, d.sat_d, "
                       "d.keterangan2\nfrom " +
                       s.lineTable + " d\njoin (" + keys +
                       ") k on k.no_reg_os = d.no_reg_os\norder by k.urut, d.no_reg_d");
        for (db::Query *q : {qDocs, qLines}) {
            for (const db::Param &v : p.filterParams)
                q->setParam(v.name, v.value, v.type);
            q->open();
            q->fetchAll();
        }
        m_period->caption = p.pTop->text().trimmed();
        qrMaster->preview(&m_form);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), &m_form);
    }
}

void WipPrints::printVoucher() {
    db::Dataset &header = *m_form.qBMaster;
    if (!header.isOpen() || header.currentRow() < 0 || header.isNull(m_form.decl().keyField)) return;
    const QString key = m_form.stage().printout.entryRegistry ? m_form.entryFormKey() : m_form.pageFormKey(0);
    try {
        // What is missing is named, never the statement that looked for it.
        if (!m_form.openRegistryRow(key)) {
            ui::Dialogs::info(key, &m_form);
            return;
        }
        if (m_form.stage().printout.kind == WipPrint::Subcontract) {
            qPrinsipal->close();
            qPrinsipal->setParam("pid_prinsipal", header.value("ID_PRINSIPAL"), db::ParamType::Text);
            qPrinsipal->open();
        }
        if (!items()) {
            qBom->close();
            qBom->setParam("pno_bom", m_form.bomNumber(), db::ParamType::Number);
            qBom->open();
        }
        qrBukti->preview(&m_form);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), &m_form);
    }
}

} // namespace kalvora::production
