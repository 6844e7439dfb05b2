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
class DocumentRecapPrint;
class SlipLayout;
} // namespace kalvora::app

namespace kalvora::production {

class TWipFrm;

// The two prints of a WIP form: the list report (the document recap print, or the items listed) and
// the voucher of the document on the entry page.
class WipPrints {
public:
    explicit WipPrints(TWipFrm &form);
    ~WipPrints();

    report::Report *qrMaster; // the list report
    report::Report *qrBukti;  // the voucher
    db::Query *qBom, *qPrinsipal;

    void printList();
    void printVoucher();
    void declare(app::FormDeclarations &d) const;

private:
    bool items() const;
    void buildVoucher();
    // The title bands of the voucher by kind; each restarts the line counter.
    void bomTitle(const app::SlipLayout &l);
    void loadingTitle(const app::SlipLayout &l);
    void partnerTitle(const app::SlipLayout &l);
    void buildItemList();
    void buildItemVoucher();

    TWipFrm &m_form;
    std::unique_ptr<report::QueryDataSource> m_bom, m_partner;
    std::unique_ptr<app::SlipData> m_slip;
    report::ReportLabel *m_voucherNo = nullptr, *m_product = nullptr;
    std::unique_ptr<app::DocumentRecapPrint> m_recap;
};

} // namespace kalvora::production
