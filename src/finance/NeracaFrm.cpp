/*
 * Shows the rows of vneraca on two browse pages that share one query text and one field list, and
 * lets nobody change them. The neraca function builds the declaration of each page; the
 * constructor locks both grids and makes the second page current. A filter run stores its
 * condition and parameters on the page it was made for, and a later title click reuses them while
 * turning the line order round. Both ways end in reopen with a freshly built statement.
 */
#include "finance/NeracaFrm.h"

#include "app/FormRegistry.h"
#include "app/templates/FilterFrm.h"
#include "platform/ui/Dialogs.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace kalvora::finance {

namespace {

const QString Amount = "#,#0.00;(#,#0.00);";

// Four of the declared fields appear in selected and so become grid columns; the others, such as
// the opening balances and the FONT and SPACE fields, are declared without being listed there.
app::BrowseList neraca(const QString &caption) {
    std::vector<db::Field> fields = {db::Field::data("AKTIVA", 255)};
    for (const char *f : {"AWAL", "DEBET", "KREDIT", "AKHIR"}) fields.push_back(db::Field::data(f, 0, {}, Amount));
    fields.push_back(db::Field::data("PASIVA", 255));
    for (const char *f : {"AWAL2", "DEBET2", "KREDIT2", "AKHIR2"}) fields.push_back(db::Field::data(f, 0, {}, Amount));
    for (const char *f : {"SPACE_BEFORE", "SPACE_AFTER", "FONT_SIZE"}) fields.push_back(db::Field::data(f));
    fields.push_back(db::Field::data("FONT_STYLE", 3));
    fields.push_back(db::Field::data("FONT_NAME", 50));
    fields.push_back(db::Field::data("LINE_BEFORE", 1));
    fields.push_back(db::Field::data("LINE_AFTER", 2));
    for (db::Field &f : fields) f.readOnly = true;
    return {.caption = caption,
            .sql = "select * from vneraca",
            .fields = fields,
            // Both sides whole on a desktop screen: the line texts are short, the amounts long.
            .selected = {"AKTIVA\t40\tPERKIRAAN\tF\tA K T I V A", "AKHIR\t15\tSALDO\tF\tA K T I V A",
                         "PASIVA\t40\tPERKIRAAN\tF\tP A S I V A", "AKHIR2\t15\tSALDO\tF\tP A S I V A"}};
}

app::ListPrint listPrint() {
    // Thirteen-digit totals print whole, in the font of the other lines.
    return {.columns = {{"AKTIVA", "AKTIVA", 200},
                        {"SALDO", "AKHIR", 110, Qt::AlignRight},
                        {"PASIVA", "PASIVA", 200},
                        {"SALDO", "AKHIR2", 110, Qt::AlignRight}}};
}

const app::FormRegistration registration = app::registerForm<TNeracaFrm>("TNeracaFrm");

} // namespace

TNeracaFrm::TNeracaFrm(QWidget *owner) : TBrowseFrm("NeracaFrm", {neraca("&Neraca"), neraca("Neraca New")}, owner) {
    qB = page(NeracaNewTab).qB;
    dbGrid2 = page(NeracaNewTab).dbGrid;
    dbGrid2->setFooterVisible(false);
    for (int i = 0; i < pageCount(); ++i) page(i).dbGrid->setReadOnly(true);
    setListPrint(listPrint());
    PageControl1->setCurrentIndex(NeracaNewTab);
}

void TNeracaFrm::showEvent(QShowEvent *e) {
    // The statement is computed: nobody adds, edits or deletes its lines.
    CanAdd = CanEdit = CanDelete = false;
    // The rights are cleared before this call, so that the template's own show code already finds
    // them off.
    TBrowseFrm::showEvent(e);
}

void TNeracaFrm::dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field) {
    const int index = pageOf(sender);
    if (index < 0) return;
    Page &p = page(index);
    // The clicked field must be a grid column and a field of the query, although its name does not
    // enter the order clause below.
    if (sender->columnOf(field) < 0 || p.qB->fieldIndex(field) < 0) {
        ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + field + " !", this);
        return;
    }
    // Anything but ascending turns into ascending: after a filter run has emptied SavedOrder, the
    // clicks give ASC, DESC, ASC.
    p.SavedOrder = p.SavedOrder == " ASC" ? " DESC" : " ASC";
    reopen(p, filtered(p, p.SavedWhere) + " order by no_idx" + p.SavedOrder);
}

void TNeracaFrm::wwDBGrid1IButtonClick(ui::DBGrid *sender) { sender->offerFrozenColumns(5); }

void TNeracaFrm::tbFilterClick() {
    if (!filterDialog()) return;
    const int index = PageControl1->currentIndex();
    Page &p = page(index);
    const FilterRun run = filterRun(*p.dbGrid, *p.qB);
    p.SavedWhere = run.where;
    p.filterParams = run.params;
    // Every list keeps its line order.
    p.SavedOrder = {};
    const QString sql = filtered(p, run.where) + (p.qB->isOpen() ? " order by NO_IDX" : "");
    app::FilterFrm().Memo1->setPlainText(sql);
    p.pTop->setText(run.subTitle);
    reopen(p, sql);
    // The second page needs no footer update, because the constructor hides the footer of its
    // grid.
    if (index == NeracaTab) updateFooter(p);
    p.dbGrid->setFocus();
}

void TNeracaFrm::tbRefreshClick() {
    if (!qB1->isOpen()) return;
    ui::Dialogs::attempt(this, [&] { qB1->refresh(); });
}

void TNeracaFrm::tbExportClick() {
    const int index = PageControl1->currentIndex();
    page(index).dbGrid->exportWithDialog(page(index).decl.caption);
}

} // namespace kalvora::finance
