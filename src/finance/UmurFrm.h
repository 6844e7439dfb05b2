#pragma once

#include "app/templates/BrowseFrm.h"

class QPushButton;

namespace kalvora::ui {
class DBDateEdit;
}

namespace kalvora::finance {

// One aging: the receivable aging over customers' invoices, the payable aging over suppliers'.
struct UmurDecl {
    QString formClass;      // "TUmurPiutangFrm"
    QString detailCaption;  // the detail page, whose form key prints
    QString groupCaption;   // the per-partner page, shown first
    QString detailSql, groupSql;
    QString partnerGroup;   // group title over the partner columns of the per-partner page
    QString detailName;     // title of NAMA_OUTLET on the detail page
    bool labelledDetail = false; // the detail page's buckets carry their labels too
    QStringList initialDetail, initialGroup;
};

// The aging of open invoices into date buckets from the reference date D0 of the user's umur_hp
// row. Both pages edit that one date; "&Refresh" posts it, rereads the row and titles the buckets
// with the dates the server gives. The lists only read.
class TUmurFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    TUmurFrm(const UmurDecl &decl, QWidget *owner = nullptr);

    static constexpr int DetailTab = 0, GroupTab = 1;

    db::Dataset *qBUmurHP;
    db::Dataset *qB2;
    ui::DBGrid *dbGrid2;
    ui::DBDateEdit *VTglAwal, *wwDBDateTimePicker3;
    QPushButton *BitBtn4, *BitBtn2;

    // "&Refresh" of a page.
    void refreshAging(int page);
    // The column lines the refresh writes for a page from the row read.
    QStringList columnSpec(int page) const;
    void tbExportClick() override;

protected:
    void TabSheet1Show(int page) override;
    void showEvent(QShowEvent *e) override;

private:
    void openUmurHP();
    // The printed buckets take the detail page's titles of the row just read.
    void titlePrint();

    UmurDecl m_decl;
};

} // namespace kalvora::finance
