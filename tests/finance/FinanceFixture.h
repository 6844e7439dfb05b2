#pragma once

// What the finance tests share: a chart with cash, bank, in-transit and expense accounts, the
// posting settings that name them, and the forms opened by their commands.
#include "app/templates/BrowseFixture.h"
#include "app/templates/EntryPage.h"
#include "platform/db/Session.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Lookup.h"

#include <QDateEdit>
#include <QTest>

namespace kalvora::test {

inline void addFinanceAccounts(db::Session &admin) {
    admin.exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail, iskas_besar) values"
               " ('111', 'KAS DAN BANK', '0', '0'), ('1111', 'KAS BESAR', '1', '1'), ('1112', 'KAS KECIL', '1', '0'),"
               " ('1113', 'BANK BCA', '1', '1'), ('112', 'PIUTANG', '0', '0'), ('1121', 'CEK DALAM PERJALANAN', '0', '0'),"
               " ('112101', 'CEK DALAM PERJALANAN PUSAT', '1', '0'), ('1122', 'PIUTANG DAGANG', '1', '0'),"
               " ('23', 'HUTANG USAHA', '1', '0'), ('532', 'BIAYA KANTOR', '0', '0'), ('5320', 'BIAYA ATK', '1', '0'),"
               " ('5321', 'BIAYA LISTRIK', '1', '0'), ('5330', 'BIAYA BANK', '1', '0')");
    admin.exec("update config_posting set kd_perk = case kode when 'BANK_DEFAULT' then '1113' when 'KAS_KECIL' then '1112'"
               " when 'BIAYA_BANK' then '5330' else kd_perk end");
}

// A year of other customers' payments as the bookings left them: 1,000 booked vouchers of 20 lines,
// each on an invoice of its own, with the statistics the server keeps of a table in use.
inline void bookedPaymentsOfOtherInvoices(db::Session &admin) {
    admin.execScript(R"(
        set search_path = klv, public;
        set session_replication_role = replica;
        insert into bukti_bayar (no_reg_os, kd_form, tgl, ispost2) select 6e8 + g, '119', timestamp '2025-06-01', '1'
            from generate_series(1, 1000) g;
        insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, no_retur, bayar_tunai)
            select nextval('no_reg_d'), 6e8 + g, 1e8 + g * 20 + s, 1e8 + g * 20 + s, 5
            from generate_series(1, 1000) g, generate_series(1, 20) s;
        set session_replication_role = origin;
    )");
    admin.exec("vacuum analyze klv.pembayaran_d");
}

// A posted bank voucher of one line, written as the server would have it, with its ledger lines;
// in the company's currency unless another is named.
inline QString postedVoucher(db::Session &admin, const QString &tgl, const QString &jenis, const QString &cara,
                             const QString &kdPerk, const QString &contra, int amount, const QString &noCek = {},
                             const QString &mu = {}) {
    const QString key = admin
                            .exec("insert into bukti_bayar (kd_form, tgl, jns_bayar, cara_bayar, kd_perk, kd_perk2, nilai,"
                                  " no_cek_bg_tt, kd_depo, terima_dari, keterangan, tgl_jth_tempo, mu)"
                                  " values ('119', $1::timestamp, $2, $3, $4, $5, $6, $7, '01', 'TOKO MAJU', 'Pelunasan',"
                                  " $1::timestamp + interval '14 days', coalesce($8::varchar, fmu_perusahaan()))"
                                  " returning no_reg_os",
                                  {tgl, jenis, cara, kdPerk, contra, amount, noCek.isEmpty() ? QVariant() : QVariant(noCek),
                                   mu.isEmpty() ? QVariant() : QVariant(mu)})
                            .text(0, 0);
    admin.exec("insert into bukti_bayar_d (no_reg_d, no_reg_os, kd_perk, nama_perkiraan, jumlah, tgl)"
               " select nextval('no_reg_d'), $1::numeric, kd_perk, nama_perkiraan, $3::numeric, $4::timestamp"
               " from daftar_perkiraan where kd_perk = $2",
               {key, contra, amount, tgl});
    admin.exec("update bukti_bayar set ispost = '1' where no_reg_os = $1::numeric", {key});
    return key;
}

class FinanceTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        addFinanceAccounts(admin());
        admin().exec("update config_divisi set tgl_bukti = '2026-03-10'");
    }

    // Shows the entry page on the list row of this key, as a user picks a row and changes the tab.
    static void showDocument(app::TEntryBrowseFrm *f, const QString &key) {
        f->PageControl1->setCurrentIndex(0);
        f->qB1->refresh();
        ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
        f->PageControl1->setCurrentWidget(f->tsInput);
    }

    QString scalar(const QString &sql, const QVariantList &params = {}) {
        return admin().exec(sql, params).text(0, 0);
    }
};

} // namespace kalvora::test
