#pragma once

#include "app/templates/EntryPage.h"

namespace kalvora::app {
class Posting;
}

namespace kalvora::ui {
class DBLookupCombo;
}

namespace kalvora::master {

// Principals and suppliers: the read-only partner list, the entry page where partners are made,
// posted and unposted, and the sales areas (also the country codes of foreign partners).
class TDaftarPrinsipalFrm : public app::TEntryBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarPrinsipalFrm(QWidget *owner = nullptr);

    db::Dataset *qB2;
    db::Query *qBId_prinsipal;
    app::Posting *Posting;
    ui::DBLookupCombo *dbcArea;

    void qBMasterNewRecord(db::Dataset &);
    void dbcAreaEnter();
    void tbRefreshClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    // Only the partner list is filtered; on the other pages the dialog's choices are kept.
    bool filtersTab(int tab) const override { return tab == 0; }

private:
    void buildEntry();
};

} // namespace kalvora::master
