#pragma once

#include "app/templates/BrowseFrm.h"

#include <QPointer>
#include <QTabWidget>

class QGridLayout;

namespace kalvora::ui {
class DBEdit;
class DBLabel;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::app {

// The record edited on the entry page: the row of the first list's current row.
struct EntryDecl {
    QString caption = "Input/Edit";
    QString sql;      // with one key parameter: "... where kd_item = :pkd_item"
    QString keyParam; // "pkd_item"
    QString keyField; // field of both the list and the record: "KD_ITEM"
    QString table;
    std::vector<db::Field> fields = {};
};

// A browse form whose second page is the entry page of one record (qBMaster) in data-aware
// controls, placed by the form on `entryPanel`. The first list chooses the record; the further
// lists keep their numbers from 2 on (dbGrid2, qB2, pTop2). On the entry page the filter dialog is
// shown and its choices kept for the next filter of a list, nothing is re-read; refresh re-reads the
// record and export writes nothing; print is the list print. A record saved under a new key (a code
// made at its first save) is read again under that key.
class TEntryBrowseFrm : public TBrowseFrm {
    Q_OBJECT
public:
    TEntryBrowseFrm(const QString &componentName, std::vector<BrowseList> lists, EntryDecl entry,
                    QWidget *owner = nullptr);

    QWidget *tsInput;
    QWidget *entryPanel;
    QGridLayout *entryLayout; // label | control rows
    db::Dataset *qBMaster;

    bool isEntryPage() const { return PageControl1->currentWidget() == tsInput; }
    // The list page of a tab, or -1 for the entry page.
    int listPage(int tab) const { return PageControl1->widget(tab) == tsInput ? -1 : tab; }

    // Controls on the entry panel bound to a field of qBMaster.
    ui::DBLabel *entryLabel(const QString &name, const QString &field);
    ui::DBEdit *entryEdit(const QString &name, const QString &field);
    // A picker through the lookup dialog: `columns` as grid column lines of `list`, whose `field` is written.
    ui::DBLookupEdit *entryPicker(const QString &name, const QString &field, db::Query *list,
                                  const QStringList &columns);
    // The next row of the panel: caption, control and what shows beside it.
    void addEntryRow(const QString &caption, QWidget *control, QWidget *beside = nullptr);
    // The " Log User " box: who inserted and updated the record, and when.
    void addLogUser();

    // Re-reads the record of the first list's current row and points the navigator at it.
    virtual void tsInputShow();
    void tbRefreshClick() override;
    void tbExportClick() override;

protected:
    bool filtersTab(int tab) const override { return listPage(tab) >= 0; }

private:
    void pageShow(int tab);
    void reopenRecord();
    void fitEntryEdits(const db::Query &header);
    // Entry edits whose width waits for the header's first open: (edit, field).
    std::vector<std::pair<QPointer<ui::DBEdit>, QString>> m_entryEdits;
    int m_entryRows = 0;
    QVariant m_entryKey; // the record shown

    EntryDecl m_entry;
};

} // namespace kalvora::app
