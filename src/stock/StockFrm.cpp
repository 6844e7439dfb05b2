/*
 * Provides the building blocks that a stock document form assembles in a set order: beginHeader
 * makes the panel, the small helpers put bound controls on it, and setupStock connects everything
 * at the end. Later the stored posting flag, remembered in OldIspost when the header opens,
 * decides whether a click on the posting box is undone. Printing from the entry page goes to the
 * slip handed to setupStock.
 */
#include "stock/StockFrm.h"

#include "app/DMFrm.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "stock/StockLines.h"
#include "stock/StockSlip.h"

#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace kalvora::stock {

// The slip is kept for tbPrintClick, which uses it without a null check, so callers must pass a
// finished one.
void TStockFrm::setupStock(TStockSlip *documentSlip, const QString &slipFormKey, app::StockInfoTab::Decl stockTab) {
    slip = documentSlip;
    m_slipFormKey = slipFormKey;
    addSerialLookup(*this);
    stock = addLineTab(new app::StockInfoTab(*this, std::move(stockTab)));
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &f) {
        if (f.compare("KD_LOKASI", Qt::CaseInsensitive) == 0) pickCode(*qBMaster, "KD_LOKASI", app::DMFrm->qLokasi);
    });
    // Every document shown starts from its own stored flag.
    qBMaster->afterOpen.add([this](db::Query &) { posting->OldIspost = qBMaster->text("ISPOST"); });
    connect(wwCheckBox1, &QCheckBox::clicked, this, &TStockFrm::afterPostingClick);
}

// Takes the controls still wanted out of the template's hidden panel. Constructing the grid with
// pHeader as parent also installs it as the panel's layout, which headerRow and addNoteAndTotal
// later cast back to QGridLayout.
QGridLayout *TStockFrm::beginHeader() {
    pMaster->hide();
    pHeader = new QFrame(entryPanel);
    pHeader->setObjectName("pHeader");
    entryLayout->addWidget(pHeader, 0, 0);
    // The stock documents are never numbered: the registration key is their number.
    DBText19->setDataSource(nullptr, {});
    DBText15->setParent(pHeader);
    DBText15->setStyleSheet("color: red; font-weight: bold");
    VTgl->setParent(pHeader);
    DBMemo1->setParent(pHeader);
    return new QGridLayout(pHeader);
}

ui::DBEdit *TStockFrm::headerEdit(const char *name, const char *field) {
    auto *e = new ui::DBEdit(pHeader);
    e->setObjectName(name);
    e->setDataSource(qBMaster, field);
    return e;
}

ui::DBLabel *TStockFrm::headerLabel(const char *name, const char *field) {
    auto *l = new ui::DBLabel(pHeader);
    l->setObjectName(name);
    l->setDataSource(qBMaster, field);
    return l;
}

// The key column serves both key arguments of the lookup, so the bound field stores the code; the
// descriptive column just joins it in the list.
ui::DBLookupCombo *TStockFrm::headerCombo(const char *name, db::Query *list, const QString &key,
                                          const QString &shown, const char *field) {
    auto *c = new ui::DBLookupCombo(pHeader);
    c->setObjectName(name);
    c->setLookupSource(list, key, key, {key, shown});
    c->setDataSource(qBMaster, field);
    return c;
}

void TStockFrm::headerRow(int &row, const QString &caption, QWidget *control, QWidget *beside) {
    auto *grid = static_cast<QGridLayout *>(pHeader->layout());
    grid->addWidget(new QLabel(caption, pHeader), row, 0);
    grid->addWidget(control, row, 1);
    if (beside) grid->addWidget(beside, row, 2);
    ++row;
}

QHBoxLayout *TStockFrm::postingRow() {
    auto *flags = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{wwCheckBox1, Label34, wwCheckBox5}) {
        w->setParent(pHeader);
        flags->addWidget(w);
    }
    flags->addStretch();
    return flags;
}

// The note starts on row 1 and spans noteRows rows, with the total beneath it. For noteRows = 4 it
// covers rows 1 to 4, the caption sits on row 5 and the amount on row 6.
void TStockFrm::addNoteAndTotal(int column, int noteRows) {
    auto *grid = static_cast<QGridLayout *>(pHeader->layout());
    auto *catatan = new ui::DBMemo(pHeader);
    catatan->setObjectName("DBMemo2");
    catatan->setDataSource(qBMaster, "CATATAN");
    dbe1 = headerEdit("dbe1", "SUB_TOTAL");
    dbe1->setReadOnly(true);
    grid->addWidget(new QLabel(" Catatan Internal", pHeader), 0, column);
    grid->addWidget(catatan, 1, column, noteRows, 1);
    grid->addWidget(new QLabel("Sub Total", pHeader), noteRows + 1, column);
    grid->addWidget(dbe1, noteRows + 2, column);
    grid->setColumnStretch(column, 1);
}

void TStockFrm::qBDetailCalcFields(db::Query::CalcRow &row) {
    stockLineLabels(row);
}

// All three conditions matter: a document that has left edit mode keeps its flag, and so does one
// whose stored flag was already "1".
void TStockFrm::afterPostingClick() {
    // A refused posting leaves the document open: the flag goes back and the box is unticked.
    if (qBMaster->isEditing() && qBMaster->text("ISPOST") == "1" && posting->OldIspost != "1") {
        qBMaster->setValue("ISPOST", "0");
        // Signals are blocked so that unticking the box from code does not set off the handlers
        // that react to a change by the user.
        const QSignalBlocker quiet(wwCheckBox1);
        wwCheckBox1->setChecked(false);
    }
    if (dbeReff && dbeReff->isVisible()) dbeReff->setFocus();
}

void TStockFrm::tbPrintClick() {
    if (!isEntryPage()) {
        TTransaksiFrm::tbPrintClick();
        return;
    }
    if (!CanPrint || !qBMaster->isOpen() || qBMaster->currentRow() < 0) return;
    ui::Dialogs::attempt(this, [&] {
        // The preview depends on openRegistryRow succeeding for the slip's form key; otherwise
        // nothing is shown.
        if (openRegistryRow(m_slipFormKey)) slip->qrBukti->preview(this);
    });
}

} // namespace kalvora::stock
