#include "app/templates/EntryPage.h"

#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

namespace kalvora::app {

namespace {

constexpr int ShortCode = 20; // characters: a longer text field holds a name or a reference

// The record as the second list of the template: its page holds the entry panel instead of a grid.
std::vector<BrowseList> withEntry(std::vector<BrowseList> lists, const EntryDecl &entry) {
    BrowseList record{.caption = entry.caption,
                      .sql = entry.sql,
                      .fields = entry.fields,
                      .selected = {},
                      .table = entry.table,
                      .keyFields = {entry.keyField},
                      // One record, no list to sort.
                      .sortable = false};
    lists.insert(lists.begin() + 1, std::move(record));
    return lists;
}

} // namespace

TEntryBrowseFrm::TEntryBrowseFrm(const QString &componentName, std::vector<BrowseList> lists, EntryDecl entry,
                                 QWidget *owner)
    : TBrowseFrm(componentName, withEntry(std::move(lists), entry), owner), m_entry(std::move(entry)) {
    // The further lists keep the names they have without the entry page.
    for (int i = 2; i < pageCount(); ++i) {
        Page &p = page(i);
        const QString n = QString::number(i);
        p.TabSheet->setObjectName("TabSheet" + n);
        p.pTop->setObjectName("pTop" + n);
        p.qB->setObjectName("qB" + n);
        p.qBX->setObjectName("qB" + n + "X");
        p.dbGrid->setObjectName("dbGrid" + n);
        p.dbGrid->setLayoutStorage(objectName() + p.dbGrid->objectName());
    }
    Page &e = page(1);
    tsInput = e.TabSheet;
    tsInput->setObjectName("tsInput");
    qBMaster = e.qB;
    qBMaster->setObjectName("qBMaster");
    e.qBX->setObjectName("qBMasterX");
    e.pTop->setObjectName("pTopInput");
    e.pTop->hide();
    e.dbGrid->setObjectName("dbGridInput");
    e.dbGrid->setDataSource(nullptr);
    e.dbGrid->hide();
    entryPanel = new QWidget(tsInput);
    entryPanel->setObjectName("pInput");
    entryLayout = new QGridLayout(entryPanel);
    tsInput->layout()->addWidget(entryPanel);
    static_cast<QBoxLayout *>(tsInput->layout())->addStretch(1);

    qBMaster->beforeOpen.add([this](db::Query &q) {
        q.setParam(m_entry.keyParam, m_entryKey, db::ParamType::Text);
    });
    qBMaster->afterOpen.add([this](db::Query &q) {
        if (!m_entryEdits.empty()) fitEntryEdits(q);
    });
    qBMaster->afterPost.add([this](db::Dataset &ds) {
        if (ds.value(m_entry.keyField) == m_entryKey) return;
        m_entryKey = ds.value(m_entry.keyField);
        reopenRecord();
    });

    disconnect(PageControl1, &QTabWidget::currentChanged, this, nullptr);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (isVisible() && tab >= 0) pageShow(tab);
    });
}

void TEntryBrowseFrm::pageShow(int tab) {
    if (listPage(tab) < 0)
        tsInputShow();
    else
        TabSheet1Show(tab);
}

void TEntryBrowseFrm::tsInputShow() {
    const int row = qB1->isOpen() ? qB1->currentRow() : -1;
    m_entryKey = row >= 0 ? qB1->value(m_entry.keyField) : QVariant();
    reopenRecord();
    dbNavigator->setDataSource(qBMaster);
}

void TEntryBrowseFrm::reopenRecord() {
    ui::Dialogs::attempt(this, [&] {
        qBMaster->close();
        qBMaster->open();
    });
}

void TEntryBrowseFrm::tbRefreshClick() {
    if (isEntryPage())
        reopenRecord();
    else
        TBrowseFrm::tbRefreshClick();
}

void TEntryBrowseFrm::tbExportClick() {
    const int tab = PageControl1->currentIndex();
    if (tab >= 0 && listPage(tab) >= 0 && page(tab).decl.exportable) page(tab).dbGrid->exportWithDialog(page(tab).decl.caption);
}

ui::DBLabel *TEntryBrowseFrm::entryLabel(const QString &name, const QString &field) {
    auto *l = new ui::DBLabel(entryPanel);
    l->setObjectName(name);
    l->setDataSource(qBMaster, field);
    return l;
}

ui::DBEdit *TEntryBrowseFrm::entryEdit(const QString &name, const QString &field) {
    auto *e = new ui::DBEdit(entryPanel);
    e->setObjectName(name);
    e->setDataSource(qBMaster, field);
    m_entryEdits.emplace_back(e, field);
    if (qBMaster->isOpen()) fitEntryEdits(*qBMaster);
    return e;
}

// A header edit of a longer text (a name, a reference) is never narrower than the widest code
// edit, so that a name shows whole rather than its tail. The header's columns are the same at
// every open: the edits are fitted at the first and left alone after.
void TEntryBrowseFrm::fitEntryEdits(const db::Query &header) {
    for (const auto &[e, field] : m_entryEdits) {
        const int i = header.fieldIndex(field);
        if (!e || i < 0 || header.field(i).type != db::FieldType::Text || header.field(i).size <= ShortCode) continue;
        e->setMinimumWidth(std::max(e->minimumWidth(), e->fontMetrics().horizontalAdvance(QString(ShortCode + 1, u'N')) + 12));
    }
    m_entryEdits.clear();
}

ui::DBLookupEdit *TEntryBrowseFrm::entryPicker(const QString &name, const QString &field, db::Query *list,
                                               const QStringList &columns) {
    auto *p = new ui::DBLookupEdit(entryPanel);
    p->setObjectName(name);
    p->setLookupSource(list, columns, field);
    p->setDataSource(qBMaster, field);
    return p;
}

void TEntryBrowseFrm::addEntryRow(const QString &caption, QWidget *control, QWidget *beside) {
    if (!caption.isEmpty()) entryLayout->addWidget(new QLabel(caption, entryPanel), m_entryRows, 0);
    if (beside) {
        // What a control shows beside it (the name of the code picked) stands right after it, not
        // at the far side of the widest edit above or below.
        auto *pair = new QHBoxLayout;
        pair->addWidget(control);
        pair->addWidget(beside, 1);
        entryLayout->addLayout(pair, m_entryRows, 1, 1, 2);
    } else {
        entryLayout->addWidget(control, m_entryRows, 1);
    }
    ++m_entryRows;
}

void TEntryBrowseFrm::addLogUser() {
    auto *box = new QGroupBox(" Log User ", entryPanel);
    auto *rows = new QGridLayout(box);
    const std::pair<const char *, const char *> lines[] = {{"User input", "OPR_INSERT"},
                                                           {"Tanggal input", "TGL_INSERT"},
                                                           {"User update", "OPR_UPDATE"},
                                                           {"Tanggal update", "TGL_UPDATE"}};
    for (int i = 0; i < int(std::size(lines)); ++i) {
        rows->addWidget(new QLabel(lines[i].first, box), i, 0);
        auto *value = entryLabel("l" + QString(lines[i].second), lines[i].second);
        value->setParent(box);
        rows->addWidget(value, i, 1);
    }
    rows->setColumnStretch(1, 1); // the box is as wide as the page: the values take what is spare
    entryLayout->addWidget(box, m_entryRows++, 0, 1, 3);
}

} // namespace kalvora::app
