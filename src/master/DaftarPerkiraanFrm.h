#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::master {

// The chart of accounts, edited in its grid once unlocked, with its list print; always in account order.
class TDaftarPerkiraanFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarPerkiraanFrm(QWidget *owner = nullptr);

    // The list shows the accounts in account order whatever order the template asks for (title
    // click, filter, refresh): the statement is wrapped once and ordered by KD_PERK outside.
    static QString orderedByAccount(const QString &sql);

protected:
    void DetailBand1BeforePrint() override;
};

} // namespace kalvora::master
