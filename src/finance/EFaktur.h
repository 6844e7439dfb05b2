#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class QWidget;

namespace kalvora::db {
class Query;
}

// The tax office's e-Faktur import file of the listed VAT invoices: three column-name lines, then
// per invoice its FK record and one OF record per line, in Windows-1252 with CR LF after every line.
namespace kalvora::finance {

// How the FK record names the buyer: by the invoice's own tax fields, or (combined invoices) as a
// buyer without a tax number, identified by the identity number in REFERENSI.
enum class FKRecord { Simple, Combined };

struct EFakturFile {
    QByteArray bytes;
    QString refusal; // set when the file cannot be written as asked (a character Windows-1252 lacks)
};

// The file of the invoices of `list` in its order (skipping those without VAT or serial), their
// lines read from `lines` (every line of the listed invoices, ordered within each invoice),
// fields joined by `separator`.
EFakturFile eFakturFile(const db::Query &list, const db::Query &lines, const QString &separator, FKRecord kind);

// A number as the file writes it: the shortest plain decimal, at most 15 significant digits,
// "." as point, NULL as 0.
QString eFakturNumber(const QVariant &value);

// The file name: the depot code and the serial of the list's last row, characters a file name
// could misread replaced by "_", and ".CSV".
QString eFakturFileName(const QString &depot, const QString &serial);

// The folder the file goes to: the last export folder kept in the settings, else the user's
// documents folder.
QString eFakturFolder();

// Writes the file whole or not at all; false after showing the system's message.
bool saveEFakturFile(const QString &path, const QByteArray &bytes, QWidget *parent);

} // namespace kalvora::finance
