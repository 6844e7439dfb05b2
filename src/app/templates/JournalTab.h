#pragma once

#include "app/templates/LineTab.h"

#include <QString>

namespace kalvora::db {
class Dataset;
class Query;
} // namespace kalvora::db

namespace kalvora::ui {
class DBGrid;
}

namespace kalvora::app {

class TBrowseFrm;

// The journal tab: the ledger lines the document's posting wrote, per account, with debit and
// credit totals in the footer.
class JournalTab : public LineTab {
public:
    // header: the document whose key (keyField) names the journal lines. perLine: each ledger
    // line as stored, not summed per account, its amounts in `format` as the footers.
    JournalTab(TBrowseFrm &form, db::Dataset &header, const QString &keyField,
               const QString &format = "#,#0.00;(#,#0.00);-", bool perLine = false);

    QWidget *page() const override { return tsInputDJurnal; }
    QString caption() const override { return "Jurnal"; }
    void shown() override;
    void documentShown() override { shown(); }

    QWidget *tsInputDJurnal;
    ui::DBGrid *dbGridJurnal;
    db::Query *qJurnal;

private:
    TBrowseFrm &m_form;
    db::Dataset &m_header;
    QString m_keyField, m_format;
};

} // namespace kalvora::app
