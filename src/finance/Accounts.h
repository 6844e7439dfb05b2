#pragma once

#include <QString>

class QWidget;

namespace kalvora::db {
class Dataset;
class Query;
} // namespace kalvora::db

namespace kalvora::finance {

// Finds a typed account code in an account list: the exact code first, else the first code that
// begins with it, which then replaces what was typed, so that code and copied name agree. The
// found row becomes the list's current row. False when nothing matches (the list is read first
// when closed).
bool findAccount(db::Dataset &record, const QString &codeField, db::Query &accounts, QWidget *parent);

// The detail-account rule of every finance document: a code that names a heading account is
// refused with "Harus pilih DETAIL !" (the operation that set it is abandoned); a detail account
// gives its name; a code the chart does not know changes nothing.
void applyDetailAccount(db::Dataset &record, const QString &codeField, const QString &nameField,
                        db::Query &perkAll, QWidget *parent);

} // namespace kalvora::finance

namespace kalvora::app {
class TTransaksiFrm;
}

namespace kalvora::finance {

// The chart of accounts in code order (qPerkAll), and its lookup as the line grid's KD_PERK editor,
// read when first entered.
db::Query *chartList(app::TTransaksiFrm &form);

} // namespace kalvora::finance

namespace kalvora::finance {

// One account of the chart with its ledger-card figures for [:pawal, :pakhir): AWAL before the
// start, DEBET and KREDIT inside, AKHIR after; no row for a code the chart does not know.
QString accountSummarySql();

// The account's lines framed by "SALDO AWAL", "MUTASI" and "SALDO AKHIR" rows, as the ledger
// exports show them. `lines` selects no_reg_os, tgl, jns_bayar, cara_bayar, kd_perk, nama_perkiraan,
// keterangan, debet, kredit, kd_perk2, nama_perkiraan2 of :pkd_perk in the period.
QString framedLedgerSql(const QString &lines);

} // namespace kalvora::finance
