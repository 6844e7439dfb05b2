#pragma once

#include "app/templates/TransaksiFrm.h"

namespace kalvora::finance {

// Cheque and giro clearing: which instruments received on vouchers were cleared ("CAIR") into a
// bank, with its charge, or rejected ("TOLAK"); the server books the cleared ones when posted.
class TCekBGCairFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TCekBGCairFrm(QWidget *owner = nullptr);

    db::Query *qPerkAll;
    db::Query *qOutstanding; // vdaftar_cek_bg_outstanding: the instruments still to be cleared
    db::Query *qBank;        // fkd_perk_bank, read once
    QString BankAccount;

    void tsInputShow() override;
    void qBDetailNO_CEK_BG_TTChange();
    void ldcCekBgEnter();
    void ldcCekBgUserButton1Click();
    void tbPrintClick() override;

protected:
    void headerSaveRules() override;
};

} // namespace kalvora::finance
