#pragma once

// What the sales tests share: rows they write before they start, and the entry page shown on a
// document as a user shows it.
#include "app/templates/EntryPage.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <gtest/gtest.h>

namespace kalvora::test {

// The accounts a sale posts to, set in the posting configuration.
inline void addSalesAccounts(db::Session &admin) {
    admin.exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values"
               " ('1122', 'PIUTANG DAGANG', '1'), ('41', 'PENJUALAN EKSPOR', '1'),"
               " ('42', 'PENJUALAN LOKAL', '1'), ('212', 'PPN KELUARAN', '1')");
    admin.exec("update config_posting set kd_perk = case kode when 'PIUTANG_DAGANG' then '1122'"
               " when 'PENJUALAN_LOKAL' then '42' when 'PENJUALAN_EKSPOR' then '41'"
               " when 'PPN_KELUARAN' then '212' end where kode <> 'PPN'");
}

// The principal NORDWIND with its shirt (41) and trouser (42) groups.
inline void addNordwindGroups(db::Session &admin) {
    admin.exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal) values ('06', 'NORDWIND')");
    admin.exec("insert into daftar_item_kelompok (kd_kel, id_prinsipal, brand, kelompok) values"
               " ('41', '06', 'NORDWIND', 'KEMEJA'), ('42', '06', 'NORDWIND', 'CELANA')");
}

// Shows the entry page on the list row of this key, as a user picks a row and changes the tab.
inline void showDocument(app::TEntryBrowseFrm *f, const QString &key) {
    f->PageControl1->setCurrentIndex(0);
    f->qB1->refresh();
    ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
    f->PageControl1->setCurrentWidget(f->tsInput);
}

// Enters the line grid as a user does: a new document is saved first, so its lines have their key.
inline void enterLines(app::TTransaksiFrm *f) {
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->dbGridD, &in);
}

} // namespace kalvora::test
