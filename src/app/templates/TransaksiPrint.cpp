// The document print buttons of a transaction form: the slips of the posted documents listed, straight
// to the printer, or of the document shown, through the preview.
#include "app/templates/TransaksiPrint.h"

#include "app/DMFrm.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"

#include <QHash>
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
    const PrintButton &b = m_printButtons[size_t(button)];
    if (isEntryPage())
        printShown(b.slip);
    else if (PageControl1->currentIndex() == 0)
        printListed(b);
}

namespace {

// Points a slip at the documents of a run while it lasts, and back at the entry page after.
class SlipRun {
public:
    explicit SlipRun(SlipData &data)
        : m_data(data), m_header(data.header.query()), m_lines(data.lines.query()) {}
    ~SlipRun() {
        m_data.header.setQuery(m_header);
        m_data.lines.setQuery(m_lines);
    }
    SlipRun(const SlipRun &) = delete;
    SlipRun &operator=(const SlipRun &) = delete;

private:
    SlipData &m_data;
    db::Query *m_header, *m_lines;
};

// A query reading what `like` reads, with its fields, for every document of the keys bound as one array.
void readLike(db::Query &q, const db::Query &like, const QString &sql, const QStringList &keys) {
    q.setSql(sql);
    for (int i = 0; i < like.fieldCount(); ++i)
        q.addField(like.field(i));
    q.calcFields = like.calcFields;
    q.setParam("pkeys", "{" + keys.join(',') + "}", db::ParamType::Text);
    q.open();
    q.fetchAll();
}

} // namespace

void TTransaksiFrm::printListed(const PrintButton &button) {
    const QString key = m_decl.keyField;
    try {
        const int count = qB1->isOpen() ? qB1->recordCount() : 0;
        if (!ui::Dialogs::yesNo("Print " + QString::number(count) + " Bukti?", this)) return;
        // The run moves the entry page from document to document: its pending edit is saved first.
        if (!saveHeader() || !openRegistryRow(entryFormKey())) return;
        // One printer for the whole run; each slip is its own job.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(button.slip->page.pageLayout());
        printer.setCopyCount(button.slip->copies);
        if (!report::ReportPreview::choosePrinter(printer, this)) return;
        const int ispost = qB1->fieldIndex("ISPOST");
        const int keyColumn = qB1->fieldIndex(key);
        QStringList keys; // the posted documents, in the list's order
        for (int row = 0; row < count; ++row)
            if (qB1->text(row, ispost) == "1") keys << qB1->text(row, keyColumn);
        if (keys.isEmpty()) return;

        // Every document's header with one statement and all their lines with one more.
        const QString k = key.toLower();
        QString headerSql =
            "select * from " + m_decl.headerTable + "\nwhere " + k + " = any(cast(:pkeys as numeric[]))";
        if (m_decl.kind) headerSql += " and " + m_decl.kind->first.toLower() + "=:pkind";
        db::Query headers(&DMFrm->OS), lines(&DMFrm->OS);
        if (m_decl.kind) headers.setParam("pkind", m_decl.kind->second, db::ParamType::Text);
        readLike(headers, *qBMaster, headerSql, keys);
        readLike(lines, *qBDetail,
                 "select * from " + m_decl.lineTable + "\nwhere " + k +
                     " = any(cast(:pkeys as numeric[]))\norder by " + k + ", " +
                     m_decl.lineKeyField.toLower(),
                 keys);
        QHash<QString, int> headerRows;
        for (int row = 0; row < headers.rowCount(); ++row)
            headerRows.insert(headers.text(row, headers.fieldIndex(key)), row);
        // A document's lines are the run of rows of its key.
        QHash<QString, std::pair<int, int>> runs;
        const int lineKey = lines.fieldIndex(key);
        for (int row = 0; row < lines.rowCount(); ++row) {
            auto &run = runs[lines.text(row, lineKey)];
            if (run.second == 0) run.first = row;
            run.second = row + 1;
        }

        bool failed = false;
        QString shown;
        {
            SlipRun run(*button.data);
            button.data->header.setQuery(&headers);
            for (const QString &document : std::as_const(keys)) {
                const int row = headerRows.value(document, -1);
                if (row < 0) continue; // deleted since the list was read
                shown = document;
                headers.setCurrentRow(row);
                const auto [first, end] = runs.value(document, {0, 0});
                button.data->lines.setQuery(&lines, first, end);
                if (!button.slip->print(printer)) {
                    failed = true;
                    break;
                }
            }
        }
        // The entry page holds the last document sent to the printer.
        if (!shown.isEmpty()) {
            CurrentKey = db::Decimal::fromString(shown);
            qBMaster->close();
            qBMaster->open();
            qBDetail->close();
            qBDetail->open();
        }
        if (failed)
            ui::Dialogs::error("Bukti " + qBMaster->text("NO_BUKTI") + " gagal di-PRINT, periksa printer !",
                               this);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

void TTransaksiFrm::printShown(report::Report *slip) {
    if (!qBMaster->isOpen() || qBMaster->text(m_decl.postField) != "1" || qBMaster->isEditing()) {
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
