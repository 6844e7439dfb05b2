/*
 * Turns two queries, the invoices and their item lines, into one byte array and writes it to disk.
 * eFakturFile puts out the three heading records, then walks the invoices in list order and builds
 * the whole text of each before encoding it, so one character without a Windows-1252 code ends the
 * run with a refusal that names the invoice. Record joins and quotes the fields and eFakturNumber
 * sets the notation of the amounts. The loops run to rowCount(), so the caller fetches both
 * queries completely first.
 */
#include "finance/EFaktur.h"

#include "app/Settings.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <algorithm>
#include <optional>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace kalvora::finance {

namespace {

// fkRecord appends its 19 fields in this order. Nothing compares heading and record, so a change
// here needs the same change there.
const QStringList FKNames = {"FK", "KD_JENIS_TRANSAKSI", "FG_PENGGANTI", "NOMOR_FAKTUR", "MASA_PAJAK", "TAHUN_PAJAK",
                             "TANGGAL_FAKTUR", "NPWP", "NAMA", "ALAMAT_LENGKAP", "JUMLAH_DPP", "JUMLAH_PPN",
                             "JUMLAH_PPNBM", "ID_KETERANGAN_TAMBAHAN", "FG_UANG_MUKA", "UANG_MUKA_DPP",
                             "UANG_MUKA_PPN", "UANG_MUKA_PPNBM", "REFERENSI"};
// Only this heading is written; eFakturFile puts out no LT records.
const QStringList LTNames = {"LT", "NPWP", "NAMA", "JALAN", "BLOK", "NOMOR", "RT", "RW", "KECAMATAN", "KELURAHAN",
                             "KABUPATEN", "PROPINSI", "KODE_POS", "NOMOR_TELEPON"};
// The order of the 11 fields that ofRecord appends.
const QStringList OFNames = {"OF", "KODE_OBJEK", "NAMA", "HARGA_SATUAN", "JUMLAH_BARANG", "HARGA_TOTAL", "DISKON",
                             "DPP", "PPN", "TARIF_PPNBM", "PPNBM"};

// Windows-1252 at 0x80..0x9F; 0 where the code page has no character.
const char16_t Cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The text in Windows-1252; nullopt when a character has no place in it.
std::optional<QByteArray> cp1252(const QString &text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // In these two ranges the Windows-1252 byte equals the Unicode code, so the character
        // passes through as it is.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        // The position in the table gives the byte: U+20AC stands first and becomes 0x80, U+0178
        // stands last and becomes 0x9F. A character outside the basic plane arrives as two
        // surrogates, neither of which is in the table, so it ends in nullopt.
        const char16_t *hit = std::find(std::begin(Cp1252High), std::end(Cp1252High), u);
        if (u == 0 || hit == std::end(Cp1252High)) return std::nullopt;
        out += char(0x80 + (hit - std::begin(Cp1252High)));
    }
    return out;
}

// One record of the file, its fields joined by the separator. Text that holds the separator, a
// quote or a line break is quoted, so that no field shifts the ones after it.
class Record {
public:
    explicit Record(const QString &separator) : m_separator(separator) {}
    // Quotes within the text are doubled before the outer pair is added: with ";" as separator,
    // Toko "A"; Barat becomes "Toko ""A""; Barat". An invalid variant gives an empty field, which
    // keeps its place in the record.
    Record &text(const QVariant &value) {
        QString t = value.toString();
        // An empty separator has to be left out of the test, because contains() finds an empty
        // string in every text and would quote every field.
        const bool quote = (!m_separator.isEmpty() && t.contains(m_separator)) || t.contains('"') ||
                           t.contains('\r') || t.contains('\n');
        if (quote) t = '"' + t.replace('"', "\"\"") + '"';
        m_fields << t;
        return *this;
    }
    Record &number(const QVariant &value) {
        m_fields << eFakturNumber(value);
        return *this;
    }
    Record &names(const QStringList &names) {
        m_fields << names;
        return *this;
    }
    QString line() const { return m_fields.join(m_separator) + "\r\n"; }

private:
    QString m_separator;
    QStringList m_fields;
};

// A value that is no date gives an invalid QDate, which fkRecord tests before using it.
QDate dateOf(const QVariant &v) {
    return v.toDateTime().date();
}

// Writes the fields in the order of FKNames. A TGL of 5 March 2024 gives 3, 2024 and 05/03/2024;
// an invalid one leaves these three fields empty. A combined invoice gets fixed values for the
// code, the replacement flag and the tax number, and its last field is NPPKP instead of
// NO_REG_EXT.
QString fkRecord(const db::Query &list, int row, const QString &separator, FKRecord kind) {
    auto v = [&](const char *field) { return list.value(row, QString::fromLatin1(field)); };
    const QDate tgl = dateOf(v("TGL"));
    const bool simple = kind == FKRecord::Simple;
    Record r(separator);
    r.text("FK")
        .text(simple ? v("NO_HEADER") : QVariant("01"))
        .text(simple ? v("KODE_PJK") : QVariant("0"))
        .text(v("NO_SERI_FAKTUR"))
        .text(tgl.isValid() ? QString::number(tgl.month()) : QString())
        .text(tgl.isValid() ? QString::number(tgl.year()) : QString())
        .text(tgl.isValid() ? tgl.toString("dd/MM/yyyy") : QString())
        .text(simple ? v("NPWP") : QVariant("000000000000000"))
        .text(v("NAMA_REKANAN"))
        .text(v("ALAMAT"))
        .number(v("DPP"))
        .number(v("PPN_RP"))
        .text("0")
        .text(simple ? v("KD_KET_TAMBAHAN") : QVariant())
        .text("0")
        .text("0")
        .text("0")
        .text("0")
        .text(simple ? v("NO_REG_EXT") : v("NPPKP"));
    return r.line();
}

// The DPP field is worked out here as SUB_TOTAL less DISC_RP and not read from the line's DPP
// column: 1000 with a discount of 150 gives 850.
QString ofRecord(const db::Query &lines, int row, const QString &separator) {
    auto v = [&](const char *field) { return lines.value(row, QString::fromLatin1(field)); };
    const db::Decimal subTotal = v("SUB_TOTAL").value<db::Decimal>();
    const db::Decimal disc = v("DISC_RP").value<db::Decimal>();
    Record r(separator);
    r.text("OF")
        .text(v("KD_ITEM"))
        .text(v("KETERANGAN"))
        .number(v("HRG"))
        .number(v("JUMLAH"))
        .number(v("SUB_TOTAL"))
        .number(v("DISC_RP"))
        .number(QVariant::fromValue(subTotal - disc))
        .number(v("PPN10"))
        .text("0")
        .text("0");
    return r.line();
}

// Both conditions must hold; an invoice whose VAT is zero or negative is left out even when it has
// a serial.
bool exported(const db::Query &list, int row) {
    const db::Decimal ppn = list.value(row, "PPN_RP").value<db::Decimal>();
    return ppn.signum() > 0 && !list.value(row, "NO_SERI_FAKTUR").toString().isEmpty();
}

} // namespace

QString eFakturNumber(const QVariant &value) {
    if (!value.isValid() || value.isNull()) return "0";
    db::Decimal d = value.userType() == qMetaTypeId<db::Decimal>() ? value.value<db::Decimal>()
                        : db::Decimal::fromString(value.toString());
    // At most 15 significant digits: the whole part's digits count first.
    const QString whole = d.abs().toString().section('.', 0, 0);
    // A lone 0 before the point is not a significant digit, so it counts as none.
    const int wholeDigits = whole == "0" ? 0 : int(whole.size());
    if (d.scale() > 0) {
        int leadingZeros = 0;
        if (wholeDigits == 0) {
            const QString fraction = d.abs().toString().section('.', 1);
            while (leadingZeros < fraction.size() && fraction[leadingZeros] == '0') ++leadingZeros;
        }
        // 33333.333333333333 has five whole digits, so ten decimals stay: 33333.3333333333. Below
        // one, the zeros after the point are not counted: 0.00123 has two of them and may keep 17
        // decimals. qMax stops the scale at 0 when the whole part alone has more than 15 digits.
        const int scale = wholeDigits > 0 ? qMax(0, 15 - wholeDigits) : leadingZeros + 15;
        if (scale < d.scale()) d = d.rounded(scale);
    }
    QString t = d.toString();
    // Zeros are cut only after a point, or 100 would become 1. 12.500 turns into 12.5, and 12.000
    // into 12.
    if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    // Cutting the zeros of a text like -0.00 leaves -0, which is written as 0.
    return t == "-0" ? "0" : t;
}

EFakturFile eFakturFile(const db::Query &list, const db::Query &lines, const QString &separator, FKRecord kind) {
    QString text = Record(separator).names(FKNames).line() + Record(separator).names(LTNames).line() +
                   Record(separator).names(OFNames).line();
    QByteArray bytes = *cp1252(text);
    for (int row = 0; row < list.rowCount(); ++row) {
        if (!exported(list, row)) continue;
        const QVariant key = list.value(row, "NO_REG_JUAL");
        QString invoice = fkRecord(list, row, separator, kind);
        // Every invoice scans all lines, so the lines of different invoices may be mixed as long
        // as each invoice's own are in order. The time grows with invoices times lines.
        for (int l = 0; l < lines.rowCount(); ++l)
            if (lines.value(l, "NO_REG_JUAL") == key) invoice += ofRecord(lines, l, separator);
        // Encoding one invoice at a time lets the refusal name the invoice to correct. The bytes
        // gathered so far are dropped with it.
        const std::optional<QByteArray> encoded = cp1252(invoice);
        if (!encoded)
            return {{},
                    "Maaf, faktur " + list.text(row, list.fieldIndex("NO_REG_JUAL")) + " memuat huruf yang tidak dikenal e-Faktur (Windows-1252), "
                    "perbaiki dulu datanya !"};
        bytes += *encoded;
    }
    return {bytes, {}};
}

QString eFakturFileName(const QString &depot, const QString &serial) {
    static const QRegularExpression unsafe("[^A-Za-z0-9._-]");
    QString name = depot + serial + ".CSV";
    // The cleaning covers the depot, the serial and the ending together; a serial 010/24 from
    // depot 01 gives 01010_24.CSV.
    return name.replace(unsafe, "_");
}

QString eFakturFolder() {
    const QString kept = app::Settings::load().exportFolder;
    // The kept folder may have been removed or its drive unplugged since the last export, so it
    // counts only while it exists.
    if (!kept.isEmpty() && QDir(kept).exists()) return kept;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool saveEFakturFile(const QString &path, const QByteArray &bytes, QWidget *parent) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit(), so an earlier file of
    // the same name stays intact when any of the three steps fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        ui::Dialogs::error(reason, parent);
        return false;
    }
    return true;
}

} // namespace kalvora::finance
