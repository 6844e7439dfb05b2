#pragma once

#include "app/FormDeclarations.h"
#include "app/templates/TransaksiPrint.h"

#include <memory>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class QueryDataSource;
class Report;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::app {
class SlipLayout;
}

namespace kalvora::production {

class TWipFrm;

// The two prints of a WIP form. The list report prints every listed document with its BOM line and
// its lines; it reads the documents with one statement and all their lines with one more. The
// voucher prints the document on the entry page.
class WipPrints {
public:
    explicit WipPrints(TWipFrm &form);
    ~WipPrints();

    report::Report *qrMaster; // the list report
    report::Report *qrBukti;  // the voucher
    db::Query *qDocs, *qLines, *qBom, *qPrinsipal;

    void printList();
    void printVoucher();
    void declare(app::FormDeclarations &d) const;

private:
    bool items() const;
    void buildList();
    void buildVoucher();
    // The title bands of the voucher by kind; each restarts the line counter.
    void bomTitle(const app::SlipLayout &l);
    void loadingTitle(const app::SlipLayout &l);
    void partnerTitle(const app::SlipLayout &l);
    void buildItemList();
    void buildItemVoucher();
    // The documents of the list as filtered, each once, numbered in the order asked.
    QString documentKeys(const QString &orderBy) const;
    // The BOM line a document prints: its BOM number, else a reference that is one.
    static QString bomKey(const QString &header);

    TWipFrm &m_form;
    std::unique_ptr<report::QueryDataSource> m_docs, m_lines, m_bom, m_partner, m_company, m_registry, m_clock;
    std::unique_ptr<app::SlipData> m_slip;
    report::ReportLabel *m_lineNo = nullptr, *m_voucherNo = nullptr, *m_product = nullptr,
                        *m_period = nullptr;
};

} // namespace kalvora::production
