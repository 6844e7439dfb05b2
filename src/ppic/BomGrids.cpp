/*
 * Holds what the bill of material form shares with its viewer: the size slots, the column lines of
 * the style-line grid, the size drop-down, the material colours and the document and report
 * declarations. Slots and labels are parallel lists, so one index names both the quantity field
 * and its label. The functions read the queries they are given and keep no state of their own.
 */
#include "ppic/BomGrids.h"

#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

namespace kalvora::ppic {

namespace {

// The order built here is the matrix order used everywhere: indexes 0 to 9 are the named sizes and
// 10 to 24 the numbered ones. With prefix L, index 10 gives LSIZE01, the label of SIZE01.
QStringList slotNames(const QString &prefix) {
    QStringList out;
    for (const char *s : {"XXS", "XS", "S", "M", "L", "XL", "X0", "X1", "X2", "X3"})
        out << prefix + s;
    for (int i = 1; i <= 15; ++i)
        out << prefix + QStringLiteral("SIZE%1").arg(i, 2, 10, QChar('0'));
    return out;
}

// A label as a column title: tabs would split the column line.
QString title(const QVariant &label) {
    return label.toString().replace('\t', ' ');
}

} // namespace

const QStringList SizeFields = slotNames({});
const QStringList LabelFields = slotNames("L");

QStringList styleLineColumns(const db::Query &labels, const StyleLineLayout &layout) {
    QStringList lines = {"NO_REG_D\t10\t" + layout.keyTitle + "\tT",
                         "STYLE\t10\tStyle\tF\tPRODUK JADI",
                         "ITEM\t29\tNama Item\tF\tPRODUK JADI",
                         "COLOR\t6\tColor\tF\tPRODUK JADI",
                         "SATUAN\t5\tSatuan\tF\tPRODUK JADI",
                         "KELOMPOK\t10\tKELOMPOK\tF"};
    if (layout.prices)
        lines << QStringLiteral("HRG\t%1\tHarga per Item\tF").arg(layout.priceWidth)
              << QStringLiteral("MU\t%1\t$\tF").arg(layout.currencyWidth);
    // Without a label row the size columns are still listed, just with empty titles, so the grid
    // can be built before any document is open.
    const bool titled = labels.isOpen() && labels.rowCount() > 0;
    // A label of 40 in slot M gives "M", 6, "40", "F", "SIZE", parted by tabs. The title is filled
    // in last, so a percent sign followed by a digit in a label is not taken for a placeholder.
    for (int i = 0; i < SizeFields.size(); ++i)
        lines << QStringLiteral("%1\t%2\t%3\tF\tSIZE")
                     .arg(SizeFields[i])
                     .arg(i < 10 ? 6 : layout.extraSizeWidth)
                     .arg(titled ? title(labels.value(0, LabelFields[i])) : QString());
    lines << "TOT_QTY\t9\tTOTAL\tT";
    return lines;
}

QStringList sizePickList(const db::Query &lines) {
    QStringList items;
    if (!lines.isOpen() || lines.currentRow() < 0) return items;
    // Slots without a label are left out. Label 40 in slot M becomes "40", a tab and "M".
    for (int i = 0; i < SizeFields.size(); ++i) {
        const QString label = lines.text(LabelFields[i]);
        if (!label.isEmpty()) items << title(label) + "\t" + SizeFields[i];
    }
    return items;
}

void materialColors(ui::CellColors &c, const db::Query &materials, int materialRow, const db::Query &lines) {
    c.font = Qt::black;
    // The font is set before this return, so highlighted and read-only cells get black text too
    // and keep their background.
    if (c.highlighted || c.background == ui::DBGrid::ReadOnlyColor) return;
    const bool current = lines.isOpen() && lines.currentRow() >= 0 && materialRow >= 0 &&
                         materials.value(materialRow, "NO_REG_D2").value<db::Decimal>() == lines.value("NO_REG_D").value<db::Decimal>();
    c.background = current ? QColor(Qt::yellow) : QColor(Qt::white);
}

// Callers get a fresh declaration and add what differs, as the form does with its item list and
// line rules.
app::TransaksiDecl bomDocument(const QString &entryCaption) {
    return {
        .entryCaption = entryCaption,
        .headerTable = "bom",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_dt",
        .keyKind = "3100",
        .lineTable = "bom_d",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "seq_bj",
        .docCode = {},
        // The key shows in place of a printed number.
        .numberField = "NO_REG_OS",
        .dateCaption = "Tanggal",
        .noteCaption = "Keterangan",
        .cancelField = {},
        .modeInputField = {},
        .postCaption = "Approved",
        .unpostCaption = "Approve Canceled",
    };
}

// Call it on an opened query, as the forms do from afterOpen; a name the query lacks is skipped,
// so one list can serve different selects.
void setFormats(db::Query &q, const QStringList &fields, const QString &format) {
    for (const QString &f : fields)
        if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = format;
}

app::RecapReport bomListReport() {
    using app::ReportColumn;
    // Rows run by date and then by document number, which keeps documents of the same day apart;
    // TOT_QTY is the one column that is summed.
    return {.order = "TGL, NO_REG_OS",
            .askOrder = true,
            .columns = {ReportColumn{.title = "NO BUKTI", .field = "NO_REG_OS", .width = 80},
                        ReportColumn{.title = "TGL", .field = "TGL", .width = 62, .format = "dd/mm/yyyy"},
                        ReportColumn{.title = "BOM", .field = "NO_BOM", .width = 50},
                        ReportColumn{.title = "STYLE", .field = "STYLE", .width = 90},
                        ReportColumn{.title = "NAMA ITEM", .field = "ITEM", .width = 140},
                        ReportColumn{.title = "CUSTOMER", .field = "NAMA_BUYER", .width = 130},
                        ReportColumn{.title = "KONTRAK", .field = "NO_REFF", .width = 70},
                        ReportColumn{.title = "TOTAL QTY",
                                     .field = "TOT_QTY",
                                     .width = 60,
                                     .alignment = Qt::AlignRight,
                                     .format = Pieces,
                                     .sum = true}}};
}

} // namespace kalvora::ppic
