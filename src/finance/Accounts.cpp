/*
 * Gives finance forms their shared account rules: finding a typed code, refusing heading accounts,
 * attaching the chart lookup to a line grid, and building the SQL for account balances and ledger
 * exports. applyDetailAccount relies on findAccount leaving the list on the matching row.
 * framedLedgerSql wraps accountSummarySql, so both take the same :pkd_perk, :pawal and :pakhir
 * parameters.
 */
#include "finance/Accounts.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace kalvora::finance {

// A false result covers an empty code, an unknown code and a failed read; only the failed read
// shows a message here.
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
    // Written only when the code differs, so a change handler that calls this again for the
    // completed code finds nothing left to write.
    if (accounts.text("KD_PERK") != typed) record.setValue(codeField, accounts.value("KD_PERK"));
    return true;
}

void applyDetailAccount(db::Dataset &record, const QString &codeField, const QString &nameField,
                        db::Query &perkAll, QWidget *parent) {
    if (!findAccount(record, codeField, perkAll, parent)) return;
    // The throw leaves the caller's operation before the name is copied, so a heading account's
    // name never reaches the record.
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

namespace kalvora::finance {

// The query and the lookup are both created with the form as owner. The caller uses the returned
// list for its own account checks too.
db::Query *chartList(app::TTransaksiFrm &form) {
    auto *chart = new db::Query(&app::DMFrm->OS, &form);
    chart->setObjectName("qPerkAll");
    chart->setSql("select * from vperk_all order by kd_perk");
    form.dbGridD->setLookupEditor(
        "lcdPerkD",
        (new app::Lookup({.name = "lcdPerkD",
                          .list = chart,
                          .columns = {"KD_PERK\t12\t\tF", "NAMA_PERKIRAAN2\t60\tNAMA_PERKIRAAN\tF"},
                          .field = "KD_PERK",
                          .refresh = false,
                          .open = app::LookupOpen::ByHook,
                          .enter =
                              [chart, &form] {
                                  if (!chart->isOpen()) app::reopenQuery(*chart, &form);
                              }},
                         nullptr, &form))
            ->cellEditor(nullptr));
    // Appended to the existing entries so that other column editors survive. The name here must
    // equal the one given to setLookupEditor.
    form.dbGridD->setControlType(form.dbGridD->controlType() + QStringList{"KD_PERK;CustomEdit;lcdPerkD;F"});
    return chart;
}

} // namespace kalvora::finance

namespace kalvora::finance {

QString accountSummarySql() {
    // The inner select aggregates without grouping, so an account with no journal lines still
    // gives a row of zeros. With 100 before the start, 30 debit and 50 credit inside, AKHIR is 80.
    return
    "select p.kd_perk, p.nama_perkiraan, p.nama_perkiraan2, p.isdetail, s.awal, s.debet, s.kredit,"
    " s.awal + s.debet - s.kredit as akhir\n"
    "from vperk_all p\n"
    "cross join lateral (select coalesce(sum(j.debet - j.kredit) filter (where j.tgl < :pawal), 0) as awal,\n"
    " coalesce(sum(j.debet) filter (where j.tgl >= :pawal), 0) as debet,\n"
    " coalesce(sum(j.kredit) filter (where j.tgl >= :pawal), 0) as kredit\n"
    " from vjurnal j where j.kd_perk = p.kd_perk and j.tgl < :pakhir) s\n"
    "where p.kd_perk = :pkd_perk";
}

QString framedLedgerSql(const QString &lines) {
    // The first select casts its nulls to fix the column types for the union. urut keeps the frame
    // rows in place around the lines, whatever their dates.
    return "with s as (" + accountSummarySql() + ")\n"
           "select no_reg_os, tgl, jns_bayar, cara_bayar, kd_perk, nama_perkiraan, keterangan, debet, kredit, kd_perk2,"
           " nama_perkiraan2 from (\n"
           " select 1 as urut, null::numeric as no_reg_os, null::timestamp as tgl, null::varchar as jns_bayar,"
           " null::varchar as cara_bayar, s.kd_perk::varchar as kd_perk, s.nama_perkiraan::varchar as nama_perkiraan,"
           " 'SALDO AWAL'::varchar as keterangan, s.awal as debet, null::numeric as kredit, null::varchar as kd_perk2,"
           " null::varchar as nama_perkiraan2 from s\n"
           " union all select 2, null, null, null, null, null, null, null, null, null, null, null\n"
           " union all select 3, k.no_reg_os, k.tgl, k.jns_bayar, k.cara_bayar, k.kd_perk, k.nama_perkiraan, k.keterangan,"
           " k.debet, k.kredit, k.kd_perk2, k.nama_perkiraan2\n"
           " from (" + lines + ") k\n"
           " union all select 4, null, null, null, null, null, null, 'MUTASI', s.debet, s.kredit, null, null from s\n"
           " union all select 5, null, null, null, null, null, null, null, null, null, null, null\n"
           " union all select 6, null, null, null, null, null, null, 'SALDO AKHIR', s.akhir, null, null, null from s\n"
           ") r\norder by urut, tgl, no_reg_os";
}

} // namespace kalvora::finance
