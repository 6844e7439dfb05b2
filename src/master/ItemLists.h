#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::master {

// What the item lists have in common: the item master, the imported items and the finished goods
// all list rows of daftar_item beside the item groups, show the supplier, group and brand names
// looked up in two lists read through the session, and print the same list.
namespace itemlists {

db::Field text(const char *name, int size, bool required = false);
db::Field number(const char *name, const char *format = "#,#;(#,#);-");

// The columns every item list declares first (code, name, group, supplier, sub-group, colour, the
// units A and D and the ratio RA), followed by the form's own.
std::vector<db::Field> itemFields(std::vector<db::Field> more);

// The group list, with the grid columns the form shows.
app::BrowseList groupList(QStringList selected);
// The group list as the imported items and the finished goods show it.
app::BrowseList groupList();

// The suppliers that are principals, and the group names.
extern const char *const principalSql;
extern const char *const groupSql;

// A list read through the session, owned by the form.
db::Query *lookupList(QObject *form, const char *name, const char *sql);
// PRINSIPAL, KELOMPOK and BRAND of an item list, looked up in the supplier and group lists.
void addNameLookups(db::Dataset *items, db::Query *suppliers, db::Query *groups);
// Before the item list is refreshed, the groups it names are read again; false when that failed
// (the error has been shown).
bool rereadGroups(QWidget *form, db::Query *groups);

// The list print of the items and its unit line: SAT_A, RA and SAT_D ("PAK 100 PCS").
app::ListPrint listPrint();
QString unitLine(const QVariant &satA, const QVariant &ra, const QVariant &satD);

} // namespace itemlists

// The imported items and the finished goods: a read-only item list of the form's own and the group
// list, where refresh re-reads the groups before the items and export writes the active page's grid.
class TItemListsFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    TItemListsFrm(const QString &componentName, app::BrowseList items, QWidget *owner = nullptr);

    db::Dataset *qB2;
    db::Query *sqDaftarPrinsipal, *sqDaftarItemKelompok;

    void tbRefreshClick() override;
    void tbExportClick() override;

protected:
    void DetailBand1BeforePrint() override;
};

} // namespace kalvora::master
