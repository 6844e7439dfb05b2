/*
 * Builds the entry page of a dispatch document whose lines a stored procedure writes, and prints
 * its slips. The constructor lays out the header over controls taken from the base form, then
 * makes the line tabs, then the slips, which need the queries of those tabs. Adding goes through
 * one path: the button saves the header, hands its key to the procedure and rereads lines and
 * totals from the server. The goods tabs read the same document by its key, bound anew at each
 * opening. Printing picks a slip by the tab in front, using the tab numbers 0 to 2 that the
 * declarations give.
 */
#include "dispatch/DispatchFrm.h"

#include "app/DMFrm.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <array>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace kalvora::dispatch {

namespace {

// Three sections: positive, negative in brackets, and "-" for zero.
const QString Qty = "#,#;(#,#);-";
const QString Weight = "0.0,0;(0.0,0);-";

// Does not return: Abort is thrown once the message has been shown, so the step that called it is
// left at this point. Anything that must be put right first has to be done before the call.
void refuse(const QString &message, QWidget *parent) {
    ui::Dialogs::info(message, parent);
    throw db::Abort{};
}

// The quantity label of a goods row: "2 KOLI 5 PCS".
void goodsLabel(db::Query::CalcRow &row) {
    // Levels are taken in the order A, T, D and one without a positive quantity is left out. With
    // 2, 0 and 5 the label has two parts, the first with the unit of SAT_A and the last with that
    // of SAT_D.
    QStringList parts;
    for (const char *level : {"A", "T", "D"}) {
        const db::Decimal qty = row.value(QStringLiteral("QTY_%1").arg(level)).value<db::Decimal>();
        if (qty > db::Decimal(0))
            parts << db::DisplayFormat::number(qty, Qty) + " " + row.value(QStringLiteral("SAT_%1").arg(level)).toString();
    }
    // A row without any positive quantity gets a null label rather than an empty text.
    row.setValue("LABEL_JUMLAH", parts.isEmpty() ? QVariant() : QVariant(parts.join(' ')));
}

// Amounts and counts "#,#;(#,#);-", weights, volumes, capacities and efficiencies in tenths,
// dates as the documents print them.
void numberFormats(db::Query &q) {
    // Runs after each opening of the query and picks the format from type and field name, so a new
    // weight or volume column needs one of the name patterns below to be shown as such.
    for (int i = 0; i < q.fieldCount(); ++i) {
        db::Field &f = q.field(i);
        if (f.type == db::FieldType::DateTime) f.displayFormat = "dd mmm yyyy";
        // Document and register numbers (NO_...) keep their own format; with Qty a key of 12345
        // would be shown with a thousands separator.
        if (f.type != db::FieldType::Number || f.name.startsWith("NO_", Qt::CaseInsensitive)) continue;
        const bool tenths = f.name.endsWith("KG_TOT", Qt::CaseInsensitive) ||
                            f.name.endsWith("M3_TOT", Qt::CaseInsensitive) ||
                            f.name.startsWith("STD_", Qt::CaseInsensitive) ||
                            f.name.startsWith("EFF_", Qt::CaseInsensitive);
        f.displayFormat = tenths ? Weight : Qty;
    }
}

// Each entry is tab-separated: field, width, heading, a flag and, where present, a fifth part with
// the heading that adjacent columns share, as in OutstandingColumns.
const QStringList GoodsColumns = {
    "NO_REG_OS_REFF\t14\tNO_ORDER/ BUKTI\tF", "TGL\t11\tTGL\tF", "NAMA_LOKASI\t14\tLOKASI\tF",
    "NAMA_OUTLET\t24\tNAMA_OUTLET\tF", "NAMA_KARYAWAN\t16\tSLSMAN\tF", "KD_ITEM\t10\tKODE\tF",
    "KETERANGAN\t30\tKETERANGAN\tF"};
const QStringList ItemColumns = {"BRAND\t12\tBRAND\tF", "KELOMPOK\t12\tKELOMPOK\tF", "KD_ITEM\t10\tKODE\tF",
                                 "KETERANGAN\t30\tKETERANGAN\tF"};
const QStringList WeightColumns = {"KG_TOT\t9\tBERAT~KG\tF", "M3_TOT\t9\tVOL~M3\tF"};
const QStringList OutstandingColumns = {"NO_REG_OS_REFF\t14\tNO_FAKTUR\tF", "TGL\t11\tTGL\tF",
                                        "SLSMAN\t16\tCluster\tF\tCLUSTER/ SLSMAN",
                                        "NAMA_KARYAWAN\t20\tNama Slsman\tF\tCLUSTER/ SLSMAN",
                                        "NAMA_OUTLET\t28\tNAMA OUTLET\tF", "NILAI_FAKTUR\t14\tNILAI FAKTUR\tF"};

// Columns for the three levels under one heading: "QTY_" gives QTY_A, QTY_T and QTY_D. The prefix
// must therefore include its underscore.
QStringList levels(const QString &group, const QString &prefix) {
    return app::levelColumns(group, {prefix + "A", prefix + "T", prefix + "D"}, 5);
}

// The SQL has to name its parameter :no_reg_os, as that is what the opening handler binds. The
// header is kept as a bare pointer and must live as long as the query.
db::Query *goodsQuery(QObject *owner, const char *name, const QString &sql, db::Query *header, bool perItem) {
    auto *q = new db::Query(&app::DMFrm->OS, owner);
    q->setObjectName(name);
    q->setSql(sql);
    for (const db::Field &f : goodsFields(perItem))
        q->addField(f);
    q->calcFields.add(goodsLabel);
    // The key is read at each opening, so a reopened list follows the header's current document.
    // With the header closed the parameter is null, and an equality test on null finds no rows.
    q->beforeOpen.add([header](db::Query &query) {
        query.setParam("no_reg_os", header->isOpen() ? header->value("NO_REG_OS") : QVariant(),
                       db::ParamType::Number);
    });
    return q;
}

} // namespace

// Field list of both goods views. Per item, the document, outlet and salesman fields give way to
// the item's grouping and the ratios RA, RT and RD. SAT_ and QTY_ are in both lists because
// goodsLabel reads them to fill the calculated LABEL_JUMLAH; a query using these fields needs that
// handler as well.
std::vector<db::Field> goodsFields(bool perItem) {
    using db::Field;
    std::vector<Field> f = {Field::data("NO_REG_OS", 0, "NO_REGISTER")};
    if (perItem) {
        for (const char *t : {"NAMA_PRINSIPAL", "BRAND", "KELOMPOK"}) f.push_back(Field::data(t, 50));
    } else {
        f.push_back(Field::data("TGL", 0, {}, "dd mmm yyyy"));
        for (const char *t : {"KD_LOKASI", "NAMA_LOKASI", "SLSMAN", "NAMA_KARYAWAN", "NAMA_OUTLET"})
            f.push_back(Field::data(t, 50));
        f.push_back(Field::data("NO_REG_OS_REFF"));
    }
    f.push_back(Field::data("KD_ITEM", 12));
    f.push_back(Field::data("KETERANGAN", 255));
    for (const char *t : {"SAT_A", "SAT_T", "SAT_D"}) f.push_back(Field::data(t, 12));
    if (perItem)
        for (const char *r : {"RA", "RT", "RD"}) f.push_back(Field::data(r, 0, {}, Qty));
    for (const char *q : {"QTY_A", "QTY_T", "QTY_D"}) f.push_back(Field::data(q, 0, {}, Qty));
    f.push_back(Field::data("KG_TOT", 0, {}, Weight));
    f.push_back(Field::data("M3_TOT", 0, {}, Weight));
    f.push_back(Field::calculated("LABEL_JUMLAH", db::FieldType::Text, 50));
    return f;
}

// Group and sums go into the text as they stand. With group "nama_depo" and sums {"kg_tot"},
// nama_depo leads both the select list and the group by, and sum(kg_tot) keeps the name kg_tot. An
// alias inside group would break the group by; a comma list of plain columns works.
QString recapSql(const QString &view, const QString &group, const QStringList &sums) {
    const QString keys = (group.isEmpty() ? QString() : group + ", ") +
                         "kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd";
    QString select = "select * from (select " + keys;
    for (const QString &s : sums) select += QStringLiteral(", sum(%1) as %1").arg(s);
    return select + "\nfrom " + view + "\nwhere " + app::PeriodCondition + "\ngroup by " + keys + ") r";
}

// A read-only grid over a query that is handed in, not created here. The page has no parent yet;
// it gets one when it is put into a tab control.
ListTab::ListTab(QWidget *form, const QString &caption, const char *pageName, const char *gridName,
                 db::Query *list, const QStringList &selected)
    : LineTab(form), list(list), m_form(form), m_caption(caption) {
    m_page = new QWidget;
    m_page->setObjectName(pageName);
    grid = new ui::DBGrid(m_page);
    grid->setObjectName(gridName);
    grid->setTitleButtons(false);
    grid->setFooterVisible(false);
    grid->setReadOnly(true);
    grid->setSelected(selected);
    grid->setDataSource(list);
    auto *layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
}

// Closing first makes the query run again, and with it the opening handlers that bind the header's
// key.
void ListTab::reopen() {
    ui::Dialogs::attempt(m_form, [&] {
        list->close();
        list->open();
    });
}

// The tab's caption goes to the export dialog. The result is true whatever comes of the dialog.
bool ListTab::exportGrid() {
    grid->exportWithDialog(m_caption);
    return true;
}

// The declaration is moved into m_dispatch, while proc_ImpData reads its procedure name. Members
// are initialised in the order the class declares them, so proc_ImpData has to stand before
// m_dispatch there.
TDispatchFrm::TDispatchFrm(const QString &componentName, DispatchDecl decl, QWidget *owner)
    : TTransaksiFrm(componentName, decl.doc, decl.pages, owner), proc_ImpData(&app::DMFrm->OS, decl.procedure),
      m_dispatch(std::move(decl)) {
    // The documents carry no number: the entry page shows their key.
    DBText19->setDataSource(qBMaster, "NO_REG_OS");
    proc_ImpData.addParam("PNO_REG_OS", db::ParamType::Number);
    for (db::Query *q : {static_cast<db::Query *>(qBMaster), static_cast<db::Query *>(qBDetail)})
        q->afterOpen.add(numberFormats);
    buildHeader();
    if (!m_dispatch.typedLines) refuseTypedLines();
    // Must come before buildSlips(), which takes the pointers qBDetail2 and qBDetail3 that are set
    // here.
    buildLineTabs();
    buildSlips();
    // After posting the note is next.
    connect(wwCheckBox1, &QCheckBox::clicked, this, [this] {
        if (DBMemo1->isVisible()) DBMemo1->setFocus();
    });
}

TDispatchFrm::~TDispatchFrm() = default;

app::FormDeclarations TDispatchFrm::declarations() const {
    app::FormDeclarations d = TTransaksiFrm::declarations();
    d.routines << proc_ImpData.name();
    return d;
}

void TDispatchFrm::buildHeader() {
    // The dispatch header takes the place of the document panel.
    pMaster->hide();
    // Controls still in use are moved into this frame one by one, as whatever stays in the hidden
    // panel is not shown. Their data bindings are not touched by the move.
    pHeader = new QFrame(entryPanel);
    pHeader->setObjectName("pHeader");
    // Columns 0 and 1 hold the captioned rows, also those of addHeaderRow(). Columns 2 and 3 hold
    // the note (rows 0 and 1), the flags (row 2) and the totals (rows 3 to 5); column 4 holds the
    // filter box over rows 0 to 5.
    headerGrid = new QGridLayout(pHeader);
    auto label = [this](const QString &text) { return new QLabel(text, pHeader); };
    DBText19->setParent(pHeader);
    DBText19->setStyleSheet("color: red; font-weight: bold");
    VTgl->setParent(pHeader);
    headerGrid->addWidget(label("No. Order"), 0, 0);
    headerGrid->addWidget(DBText19, 0, 1);
    headerGrid->addWidget(label("Tanggal"), 1, 0);
    headerGrid->addWidget(VTgl, 1, 1);
    DBMemo1->setParent(pHeader);
    headerGrid->addWidget(label("Keterangan"), 0, 2);
    headerGrid->addWidget(DBMemo1, 0, 3, 2, 1);
    auto *flags = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{wwCheckBox1, Label34, wwCheckBox5}) {
        w->setParent(pHeader);
        flags->addWidget(w);
    }
    flags->addStretch();
    headerGrid->addLayout(flags, 2, 2, 1, 2);

    // Button and number boxes get their place in referenceRow(), which buildFilters() calls. A
    // form without filters has to place that row itself.
    BitBtn1 = new QPushButton("&Add", pHeader);
    BitBtn1->setObjectName("BitBtn1");
    connect(BitBtn1, &QPushButton::clicked, this, &TDispatchFrm::BitBtn1Click);
    // Without a reference kind both boxes stay unset, which is why the other methods test them
    // before use.
    if (!m_dispatch.referenceKind.isEmpty()) {
        vNoRegX = new QLineEdit(pHeader);
        vNoRegX->setObjectName("vNoRegX");
        vNoRegX->setFocusPolicy(Qt::ClickFocus); // the tab key goes straight to the number
        vNoRegX->setMaximumWidth(70);
        vNoReg = new QLineEdit(pHeader);
        vNoReg->setObjectName("vNoReg");
        vNoReg->installEventFilter(this);
    }
    // After the number boxes, because the filter box puts them into its row and chooses a caption
    // by whether vNoReg exists.
    if (m_dispatch.filters) buildFilters();

    if (m_dispatch.totals) {
        pMaster2 = new QFrame(pHeader);
        pMaster2->setObjectName("pMaster2");
        totalsGrid = new QGridLayout(pMaster2);
        DBMemo2 = new ui::DBMemo(pMaster2);
        DBMemo2->setObjectName("DBMemo2");
        DBMemo2->setDataSource(qBMaster, "CATATAN");
        DBMemo2->setFixedHeight(44);
        dbe1 = new ui::DBEdit(pMaster2);
        dbe1->setObjectName("dbe1");
        dbe1->setDataSource(qBMaster, "SUB_TOTAL");
        dbe1->setReadOnly(true);
        totalsGrid->addWidget(new QLabel(" Catatan Internal", pMaster2), 0, 0);
        totalsGrid->addWidget(DBMemo2, 0, 1, 1, 3);
        totalsGrid->addWidget(new QLabel(m_dispatch.totalCaption, pMaster2), 1, 0);
        totalsGrid->addWidget(dbe1, 1, 1);
        headerGrid->addWidget(pMaster2, 3, 2, 3, 2);
    }
    headerGrid->setColumnStretch(3, 1);
    entryLayout->addWidget(pHeader, 0, 0);
}

// The filter edits are bound to fields of the header, so the save in BitBtn1Click() stores what
// was typed before the procedure runs.
void TDispatchFrm::buildFilters() {
    gbFilter = new QGroupBox("Filter Bukti/ Order", pHeader);
    gbFilter->setObjectName("gbFilter");
    filterGrid = new QGridLayout(gbFilter);
    vRutePengiriman = filterEdit("vRutePengiriman", "Rute Pengiriman", "RUTE_PENGIRIMAN", 0);
    vfAwal = new ui::DBDateEdit(gbFilter);
    vfAwal->setObjectName("vfAwal");
    vfAkhir = new ui::DBDateEdit(gbFilter);
    vfAkhir->setObjectName("vfAkhir");
    auto *period = new QHBoxLayout;
    for (auto [edit, field] : {std::pair{vfAwal, "TGL_AWAL"}, std::pair{vfAkhir, "TGL_AKHIR"}}) {
        edit->setDisplayFormat("dd MMM yyyy");
        edit->setYearRange(2010, 2100);
        edit->setDataSource(qBMaster, field);
    }
    period->addWidget(vfAwal);
    period->addWidget(new QLabel("s/d", gbFilter));
    period->addWidget(new QLabel("Tgl.Akhir", gbFilter));
    period->addWidget(vfAkhir);
    filterGrid->addWidget(new QLabel("Tgl. Awal", gbFilter), 1, 0);
    filterGrid->addLayout(period, 1, 1);
    vOutlet = filterEdit("vOutlet", "Outlet/ Customer", m_dispatch.outletField, 2);
    vSlsman = filterEdit("vSlsman", "Salesman", "SLSMAN", 3);
    filterGrid->addWidget(new QLabel(vNoReg ? "No. Faktur" : "No. Order/ Faktur", gbFilter), 4, 0);
    filterGrid->addWidget(referenceRow(), 4, 1);
    cbDel = new QCheckBox("Selalu hapus daftar detail order", gbFilter);
    cbDel->setObjectName("cbDel");
    // Ticked at the start and bound to no field: the choice belongs to the open form and is not
    // stored with a document.
    cbDel->setChecked(true);
    filterGrid->addWidget(cbDel, 5, 1);
    headerGrid->addWidget(gbFilter, 0, 4, 6, 1);
}

ui::DBEdit *TDispatchFrm::filterEdit(const char *name, const QString &caption, const QString &field, int row) {
    auto *l = new QLabel(caption, gbFilter);
    auto *e = new ui::DBEdit(gbFilter);
    e->setObjectName(name);
    e->setDataSource(qBMaster, field);
    filterGrid->addWidget(l, row, 0);
    filterGrid->addWidget(e, row, 1);
    // Remembers caption and edit under the field name so that hideFilter() can hide them together.
    m_filterRows.insert(field, {l, e});
    return e;
}

// The name must be written as it was given to filterEdit(); an unknown one gives an empty list and
// nothing happens. The period row is not entered there and cannot be hidden this way.
void TDispatchFrm::hideFilter(const QString &field) {
    for (QWidget *w : m_filterRows.value(field)) w->hide();
}

// The row is returned outside any layout, for the caller to place. Boxes that were not created are
// skipped.
QWidget *TDispatchFrm::referenceRow() {
    auto *row = new QWidget(pHeader);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{vNoRegX, vNoReg, BitBtn1}) {
        if (!w) continue;
        w->setParent(row);
        box->addWidget(w);
    }
    box->addStretch();
    return row;
}

// Each call uses up one grid row. A second control shares the cell and takes the spare width.
void TDispatchFrm::addHeaderRow(const QString &caption, QWidget *control, QWidget *beside) {
    const int row = m_headerRows++;
    headerGrid->addWidget(new QLabel(caption, pHeader), row, 0);
    if (!beside) {
        headerGrid->addWidget(control, row, 1);
        return;
    }
    auto *pair = new QHBoxLayout;
    pair->addWidget(control);
    pair->addWidget(beside, 1);
    headerGrid->addLayout(pair, row, 1);
}

// Clearing drops the handlers added before, so the refusal is the one answer the user gets. The
// delete handlers are left alone, and removing a line still passes their checks.
void TDispatchFrm::refuseTypedLines() {
    // The procedure writes every line; the user only removes them.
    qBDetail->beforeInsert.clear();
    qBDetail->beforeEdit.clear();
    qBDetail->beforeInsert.add(
        [this](db::Dataset &) { refuse("Maaf, data tidak bisa menambah data langsung disini!", this); });
    qBDetail->beforeEdit.add([this](db::Dataset &) { refuse("Maaf, data tidak bisa di-EDIT disini!", this); });
}

void TDispatchFrm::buildLineTabs() {
    if (!m_dispatch.goodsView.isEmpty()) {
        qBDetail2 = goodsQuery(this, "qBDetail2",
                               "select * from " + m_dispatch.goodsView +
                                   "\nwhere no_reg_os=:no_reg_os\norder by no_reg_os_reff, keterangan",
                               qBMaster, false);
        tsInputD2 = addLineTab(new ListTab(this, "Daftar Barang Per Order/ Bukti", "tsInputD2", "wwDBGrid1", qBDetail2,
                                           GoodsColumns + levels("SATUAN", "SAT_") + levels("JUMLAH", "QTY_") +
                                               WeightColumns));
        qBDetail3 = goodsQuery(this, "qBDetail3",
                               "select * from " + m_dispatch.itemView +
                                   "\nwhere no_reg_os=:no_reg_os\norder by nama_prinsipal, brand, kelompok, keterangan",
                               qBMaster, true);
        tsInputD3 = addLineTab(new ListTab(this, "Rekap Per Item Barang", "tsInputD3", "wwDBGrid2", qBDetail3,
                                           ItemColumns + levels("SATUAN", "SAT_") +
                                               app::levelColumns("RASIO", {"RA", "RT", "RD"}, 5) +
                                               levels("JUMLAH", "QTY_") + WeightColumns));
    }
    tsInputD4 = addLineTab(new ListTab(this, m_dispatch.outstandingCaption, "tsInputD4", "wwDBGrid3",
                                       &(app::DMFrm->*m_dispatch.outstanding), OutstandingColumns));
}

// TGL must be set before this runs, since the prefix is its two-digit year followed by the
// reference kind: year 2030 and kind "X" give "30X".
void TDispatchFrm::newHeaderDefaults() {
    qBMaster->setValue("NAMA_DEPO", app::DMFrm->qDepoDefault.value("NAMA_DEPO"));
    // The only place the prefix box is filled: it keeps its text for the documents opened later.
    if (vNoRegX)
        vNoRegX->setText(qBMaster->value("TGL").toDateTime().toString("yy") + m_dispatch.referenceKind);
}

// Tests only the step from "0" to "1"; saving a document that was already posted does not ask for
// lines again.
void TDispatchFrm::headerSaveRules() {
    // A refused posting leaves the document open, its box unticked.
    if (posting->OldIspost == "0" && qBMaster->text("ISPOST") == "1" && qBDetail->isEmpty()) {
        // Has to precede the refusal, which throws and would leave the box ticked.
        qBMaster->setValue("ISPOST", "0");
        refuse(decl().emptyLinesMessage, this);
    }
}

// An empty date comes back as an invalid variant, so a caller can tell it from a real one.
QVariant TDispatchFrm::filterDate(const QString &field) const {
    return qBMaster->isNull(field) ? QVariant() : qBMaster->value(field);
}

// Prefix and number joined: "30X" and "125" give "30X125". Without the boxes the text is empty.
QString TDispatchFrm::typedReference() const {
    return (vNoRegX ? vNoRegX->text() : QString()) + (vNoReg ? vNoReg->text() : QString());
}

void TDispatchFrm::BitBtn1Click() {
    if (!CanAdd) {
        ui::Dialogs::info("Maaf, anda tidak berhak TAMBAH data !", this);
        return;
    }
    const QString posted = "Maaf, data sudah di-POSTING !";
    // A posted document is answered before anything is written to it.
    if (!qBMaster->isOpen() || (!qBMaster->isEditing() && (qBMaster->currentRow() < 0 ||
                                                            qBMaster->text("ISPOST") != "0"))) {
        // Also the answer when no document is open or current. A document being edited passes this
        // first test whatever its ISPOST, and is judged after the save.
        ui::Dialogs::info(posted, this);
        return;
    }
    try {
        // A form can stop the step either by returning false or by throwing Abort; both end it
        // without a further message.
        if (!beforeAdd()) return;
    } catch (const db::Abort &) {
        return;
    }
    // A new header gets its key here, and every save its rules.
    if (!saveHeader()) return;
    const db::Decimal key = qBMaster->value("NO_REG_OS").value<db::Decimal>();
    // The save may have changed the answer: a box ticked in the running edit is stored as "1" by
    // it, and lines may no longer be added. A header still in edit or without a positive key is
    // stopped here too.
    if (qBMaster->isEditing() || !(key > db::Decimal(0)) || qBMaster->text("ISPOST") != "0") {
        ui::Dialogs::info(posted, this);
        return;
    }
    try {
        // Clears the values of the previous run. It must come before the key and bindAdd(), whose
        // values it would otherwise wipe.
        proc_ImpData.clearValues();
        proc_ImpData.setParam("PNO_REG_OS", QVariant::fromValue(key));
        bindAdd(proc_ImpData);
        proc_ImpData.execute();
    } catch (const db::Abort &) {
        return;
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
        return;
    }
    ui::Dialogs::attempt(this, [&] {
        // The procedure wrote the lines on the server, so the list has to be read again to show
        // them.
        qBDetail->close();
        qBDetail->open();
        // The server keeps the header's totals.
        qBMaster->refreshRow();
    });
    dbGridDUpdateFooter();
    if (vNoReg) vNoReg->setFocus();
}

void TDispatchFrm::vNoRegKeyPress() {
    BitBtn1->setFocus();
    BitBtn1Click();
    // Needed although BitBtn1Click() ends with the same step: a refused or failed call returns
    // before that, and the focus would stay on the button.
    vNoReg->setFocus();
}

bool TDispatchFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == vNoReg && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            vNoRegKeyPress();
            // The key is used up here and goes no further; other keys and other controls are left
            // to the base form.
            return true;
        }
    }
    return TTransaksiFrm::eventFilter(watched, e);
}

// Slips, their declarations and m_slipData share one index, which tbPrintClick() relies on. Each
// slip must add exactly one entry to each list, in this order.
void TDispatchFrm::buildSlips() {
    for (const DispatchSlip &s : m_dispatch.slips)
        slips.push_back(buildSlip(s));
}

report::Report *TDispatchFrm::buildSlip(const DispatchSlip &s) {
    using namespace report;
    // 0 is the document's lines, 1 the goods per order, 2 the goods per item. 1 and 2 need a form
    // that declares a goodsView.
    db::Query *lines = s.lines == 0 ? static_cast<db::Query *>(qBDetail) : s.lines == 1 ? qBDetail2 : qBDetail3;
    m_slipData.push_back(std::make_unique<app::SlipData>(qBMaster, lines));
    // The data is held through a pointer, so this reference, which the print handler keeps, stays
    // valid when the list grows.
    app::SlipData &data = *m_slipData.back();
    const app::SlipLayout l(this, data, {.name = s.name, .marginsMm = {8, 8, 8, 8}, .numbersWidth = 0});
    l.r->page.paper = Paper::Letter;

    const QList<QPair<QString, QString>> facts =
        QList<QPair<QString, QString>>{{m_dispatch.numberCaption, "NO_REG_OS"}, {"Tanggal", "TGL"}} +
        m_dispatch.slipFacts + s.facts;
    // Heading 26, 16 for each fact and 24 for the slip's caption. Four facts make 114 high, with
    // the caption from 94 to 112. A change to the row height has to be made in both sums.
    Band *title = l.r->addBand(BandType::Title, 26 + 16.0 * facts.size() + 24);
    QFont big = l.bold;
    big.setPointSize(12);
    l.field(title, {0, 0, l.width, 22}, &data.registry, "JUDUL_LAPORAN", Qt::AlignHCenter, true)->font = big;
    l.facts(title, 0, facts, 100);
    l.label(title, {0, 26 + 16.0 * facts.size() + 4, l.width, 18}, s.caption, Qt::AlignHCenter, true);

    ReportLabel *number = nullptr;
    // Sets the number label and returns the left edges of the columns, which the sums below reuse.
    // The handlers copy the pointer, so this call has to come before them.
    const QList<double> left = l.lineTable(s.columns, number, "DetailBand1");
    if (!s.groupField.isEmpty()) l.r->addGroup(s.groupField, 0, 0);

    // Every run numbers its rows from 1 and counts its own quantities.
    auto totals = std::make_shared<std::array<db::Decimal, 3>>();
    // The report is built once and previewed many times; without this reset a second preview would
    // count on from the first. Groups do not reset anything, so the numbering runs through them.
    title->beforePrint = [number, totals](bool &) {
        number->caption = "0";
        totals->fill(db::Decimal(0));
    };
    const bool levelTotals = s.levelTotals;
    l.r->band(BandType::Detail)->beforePrint = [number, totals, levelTotals, &data](bool &) {
        // The label's own text is the counter.
        number->caption = QString::number(number->caption.toInt() + 1);
        if (!levelTotals) return;
        const char *fields[] = {"QTY_A", "QTY_T", "QTY_D"};
        for (int i = 0; i < 3; ++i) (*totals)[size_t(i)] += data.lines.value(fields[i]).value<db::Decimal>();
    };

    Band *summary = l.r->addBand(BandType::Summary, 140);
    summary->frameTop = true;
    if (!s.sums.isEmpty() || s.levelTotals) l.label(summary, {0, 2, 120, 16}, "TOTAL", Qt::AlignLeft, true);
    // A sum is placed under the column showing the same field; one whose field is not among the
    // columns is not printed.
    for (const auto &[field, format] : s.sums) {
        for (int i = 0; i < s.columns.size(); ++i) {
            if (s.columns[i].field != field) continue;
            auto *sum = new ReportSum(summary, {left[i], 2, s.columns[i].width, 16}, &data.lines, {field});
            sum->displayFormat = format;
            sum->alignment = Qt::AlignRight;
            sum->font = l.bold;
        }
    }
    if (s.levelTotals) {
        ReportLabel *levels = l.label(summary, {l.width - 260, 20, 260, 16}, {}, Qt::AlignRight, true);
        levels->setObjectName("qrlJumlah");
        // The text is made when the summary prints, as the totals are complete only after the last
        // row. Totals of 12, 0 and 30 give "12 A 30 D": letters stand in for units, which can
        // differ between the rows added.
        summary->beforePrint = [levels, totals](bool &) {
            QStringList parts;
            const char *names[] = {" A", " T", " D"};
            for (int i = 0; i < 3; ++i)
                if ((*totals)[size_t(i)] > db::Decimal(0))
                    parts << db::DisplayFormat::number((*totals)[size_t(i)], Qty) + names[i];
            levels->caption = parts.join(' ');
        };
    }
    if (s.signatures) l.signatures(summary, 1, 4, 0, 40, l.width / 4);
    return l.r;
}

void TDispatchFrm::tbPrintClick() {
    if (!isEntryPage()) {
        TTransaksiFrm::tbPrintClick();
        return;
    }
    if (!CanPrint) return;
    QWidget *shown = PageControl2->currentWidget();
    // Maps the tab in front to the numbers used in the slip declarations. Another tab, such as the
    // outstanding list, gives -1 and matches no slip numbered 0 to 2.
    const int lines = shown == tsInputD                            ? 0
                      : tsInputD2 && shown == tsInputD2->page() ? 1
                      : tsInputD3 && shown == tsInputD3->page() ? 2
                                                                 : -1;
    for (size_t i = 0; i < slips.size(); ++i) {
        // The first slip declared for the tab is the one printed; the loop ends after it.
        if (m_dispatch.slips[i].lines != lines) continue;
        db::Query *rows = m_slipData[i]->lines.query();
        try {
            // The slip's title is read from the registry row, so that row has to be open before
            // the preview.
            if (!openRegistryRow(entryFormKey())) return;
            // The rows as saved; the user's line stays current.
            const db::Query::Bookmark at = rows->bookmark();
            rows->close();
            rows->open();
            slips[i]->preview(this);
            rows->gotoBookmark(at);
        } catch (const db::DbError &e) {
            ui::Dialogs::error(e.message(), this);
        }
        return;
    }
}

} // namespace kalvora::dispatch
