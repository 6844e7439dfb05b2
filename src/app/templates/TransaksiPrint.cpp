// The document print buttons of a transaction form: the slips of the posted documents listed, straight
// to the printer, or of the document shown, through the preview.
#include "app/templates/TransaksiPrint.h"

#include "app/DMFrm.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"

#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

namespace kalvora::app {

SlipData::SlipData(db::Query *header, db::Query *lines)
    : header(header), lines(lines), company(&DMFrm->qPerusahaan), registry(&DMFrm->qJnsTransaksi),
      clock(&DMFrm->qDateTime) {}

void setSlipPage(report::Report &slip, const QMarginsF &marginsMm) {
    slip.page.paper = report::Paper::Custom;
    slip.page.customSizeMm = {210, 140};
    slip.page.orientation = QPageLayout::Portrait;
    slip.page.marginsMm = marginsMm;
    slip.copies = 1;
    slip.firstPage = slip.lastPage = 0;
}

QImage slipLogo() {
    return QImage(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/logo.png");
}

void TTransaksiFrm::buildPrintButtons() {
    QToolButton **members[] = {&tbPrint11, &tbPrint12, &tbPrint13, &tbPrint14};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(MyToolBar);
        b->setObjectName(QStringLiteral("tbPrint1%1").arg(i + 1));
        b->setCheckable(true);
        MyToolBar->addWidget(b)->setVisible(false);
        connect(b, &QToolButton::clicked, this, [this, i] { tbPrintSlipClick(i); });
        *members[i] = b;
    }
}

void TTransaksiFrm::setPrintButtons(const std::vector<PrintButton> &buttons) {
    m_printButtons = buttons;
    const QList<QAction *> actions = MyToolBar->actions();
    QToolButton *all[] = {tbPrint11, tbPrint12, tbPrint13, tbPrint14};
    for (size_t i = 0; i < std::size(all) && i < buttons.size(); ++i) {
        all[i]->setText(buttons[i].caption);
        all[i]->setToolTip(buttons[i].caption);
        for (QAction *a : actions)
            if (MyToolBar->widgetForAction(a) == all[i]) a->setVisible(buttons[i].visible);
    }
}

void TTransaksiFrm::tbPrintSlipClick(int button) {
    QToolButton *all[] = {tbPrint11, tbPrint12, tbPrint13, tbPrint14};
    for (int i = 0; i < 4; ++i)
        all[i]->setChecked(i == button);
    if (!CanPrint || size_t(button) >= m_printButtons.size()) return;
    report::Report *slip = m_printButtons[size_t(button)].slip;
    if (isEntryPage())
        printShown(slip);
    else if (PageControl1->currentIndex() == 0)
        printListed(slip);
}

void TTransaksiFrm::printListed(report::Report *slip) {
    const QString key = m_decl.keyField;
    try {
        const int count = qB1->isOpen() ? qB1->recordCount() : 0;
        if (!ui::Dialogs::yesNo("Print " + QString::number(count) + " Bukti?", this)) return;
        // The run moves the entry page from document to document: its pending edit is saved first.
        if (!saveHeader() || !openRegistryRow(entryFormKey())) return;
        // One printer for the whole run; each slip is its own job.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(slip->page.pageLayout());
        printer.setCopyCount(slip->copies);
        if (!report::ReportPreview::choosePrinter(printer, this)) return;
        const int ispost = qB1->fieldIndex("ISPOST");
        for (int row = 0; row < count; ++row) {
            if (qB1->text(row, ispost) != "1") continue;
            CurrentKey = qB1->value(row, key).value<db::Decimal>();
            qBMaster->close();
            qBMaster->open();
            qBDetail->close();
            qBDetail->open();
            if (!slip->print(printer)) {
                ui::Dialogs::error(
                    "Bukti " + qBMaster->text("NO_BUKTI") + " gagal di-PRINT, periksa printer !", this);
                return;
            }
        }
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

void TTransaksiFrm::printShown(report::Report *slip) {
    if (!qBMaster->isOpen() || qBMaster->text("ISPOST") != "1" || qBMaster->isEditing()) {
        ui::Dialogs::info("Bisa di-PRINT jika bukti sudah ter-POSTING !", this);
        return;
    }
    TDMFrm &dm = *DMFrm;
    try {
        if (!openRegistryRow(entryFormKey())) return;
        // The lines as saved, whatever the grid shows; the user's line stays current.
        const db::Query::Bookmark line = qBDetail->bookmark();
        qBDetail->close();
        qBDetail->open();
        dm.qPrint.close();
        dm.qPrint.setParam("pno_reg_os", qBMaster->value(m_decl.keyField), db::ParamType::Number);
        dm.qPrint.open();
        slip->preview(this);
        qBDetail->gotoBookmark(line);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

} // namespace kalvora::app
