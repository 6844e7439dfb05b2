#include "finance/Accounts.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace kalvora::finance {

bool findAccount(db::Dataset &record, const QString &codeField, db::Query &accounts, QWidget *parent) {
    const QString typed = record.text(codeField).trimmed();
    if (typed.isEmpty()) return false;
    try {
        if (!accounts.isOpen()) accounts.open();
        if (!accounts.locate("KD_PERK", typed) && !accounts.locatePrefix("KD_PERK", typed)) return false;
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), parent);
        return false;
    }
    if (accounts.text("KD_PERK") != typed) record.setValue(codeField, accounts.value("KD_PERK"));
    return true;
}

void applyDetailAccount(db::Dataset &record, const QString &codeField, const QString &nameField,
                        db::Query &perkAll, QWidget *parent) {
    if (!findAccount(record, codeField, perkAll, parent)) return;
    if (perkAll.text("ISDETAIL") != "1") {
        ui::Dialogs::info("Harus pilih DETAIL !", parent);
        throw db::Abort{};
    }
    record.setValue(nameField, perkAll.value("NAMA_PERKIRAAN"));
}

} // namespace kalvora::finance

#include "app/DMFrm.h"
#include "app/templates/TransaksiFrm.h"
#include "app/templates/TransaksiLines.h"
#include "platform/ui/DBEditors.h"

namespace kalvora::finance {

db::Query *chartList(app::TTransaksiFrm &form) {
    auto *chart = new db::Query(&app::DMFrm->OS, &form);
    chart->setObjectName("qPerkAll");
    chart->setSql("select * from vperk_all order by kd_perk");
    form.dbGridD->setCustomEditor(
        "KD_PERK", app::cellLookup(&form, "lcdPerkD", chart,
                                   {"KD_PERK\t12\tKD_PERK\tF", "NAMA_PERKIRAAN2\t60\tNAMA_PERKIRAAN\tF"}, "KD_PERK", {},
                                   [chart, &form] {
                                       if (!chart->isOpen()) app::reopenQuery(*chart, &form);
                                   },
                                   [] {}));
    return chart;
}

void untickRefusedPosting(app::TTransaksiFrm &form) {
    // Runs after the posting box's own handler, which has saved or left the edit as it was.
    QObject::connect(form.wwCheckBox1, &QCheckBox::clicked, &form, [&form](bool ticked) {
        db::Dataset &h = *form.qBMaster;
        if (!ticked || !h.isEditing() || h.text("ISPOST") != "1" || h.oldValue("ISPOST").toString() == "1") return;
        try {
            h.setValue("ISPOST", "0");
        } catch (const db::DbError &e) {
            ui::Dialogs::error(e.message(), &form);
        }
        form.wwCheckBox1->setChecked(false);
    });
}

} // namespace kalvora::finance
