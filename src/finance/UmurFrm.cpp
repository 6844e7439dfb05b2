/*
 * Builds one browse form that serves as either the receivable or the payable aging, depending on
 * the UmurDecl it gets. The form has a detail page and a per-partner page, and both edit the same
 * reference date through one shared dataset over umur_hp. That row also supplies the date of each
 * titled bucket, so a refresh has a fixed order: post the date and read the row again, rebuild
 * print titles and grid columns from it, then reopen the page's list. At program start both
 * variants are registered as factories under their class names.
 */
#include "finance/UmurFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/TransaksiLines.h"
#include "platform/ui/ColumnSpec.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <map>

namespace kalvora::finance {

namespace {

// Sections for positive, negative and zero: -1500 prints in parentheses and an empty bucket as a
// dash.
const QString Amount = "#,#;(#,#);-";
// Field order for the datasets and the sums. The columns on screen after a refresh follow Titled
// instead, which leaves out D0 and DD because they are placed by hand behind it. A new bucket has
// to go into both lists.
const QStringList Buckets = {"DD", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "M1",
                             "M2", "M3", "M4", "B1", "B2", "B3", "BB"};
// Oldest first, each with its label and group.
const std::vector<std::tuple<QString, QString, QString>> Titled = {
    {"BB", "Lebih Dari~", "BULAN LALU"}, {"B3", "3 Bulan~", "BULAN LALU"},   {"B2", "2 Bulan~", "BULAN LALU"},
    {"B1", "1 Bulan~", "BULAN LALU"},    {"M4", "Minggu 5~", "MINGGU LALU"}, {"M3", "Minggu 4~", "MINGGU LALU"},
    {"M2", "Minggu 3~", "MINGGU LALU"},  {"M1", "Minggu 2~", "MINGGU LALU"}, {"D6", {}, "DALAM MINGGU INI"},
    {"D5", {}, "DALAM MINGGU INI"},      {"D4", {}, "DALAM MINGGU INI"},     {"D3", {}, "DALAM MINGGU INI"},
    {"D2", {}, "DALAM MINGGU INI"},      {"D1", {}, "DALAM MINGGU INI"}};

// Starting columns with bare field names as titles, for example "M1\t10\tM1\tF"; the parts are
// field, width, title and a flag, split by tabs. The dated titles come from columnSpec at a
// refresh.
QStringList initialBuckets() {
    QStringList lines;
    for (const QString &b : Buckets) lines << b + "\t10\t" + b + "\tF";
    return lines << "TOTAL\t10\tTOTAL\tF" << "OVERDUE\t10\tOVERDUE\tF";
}

// The detail list has the invoice number and its two dates in front; from ID_OUTLET on, both lists
// share the same fields.
std::vector<db::Field> fields(bool detail) {
    std::vector<db::Field> f;
    if (detail)
        f = {db::Field::data("NO_FAKTUR"), db::Field::data("TGL", 0, {}, "dd mmm yyyy"),
             db::Field::data("TGL_JTH_TEMPO", 0, {}, "dd mmm yyyy")};
    f.push_back(db::Field::data("ID_OUTLET", 6));
    f.push_back(db::Field::data("NAMA_OUTLET", 50));
    QStringList amounts = QStringList{"NILAI_TAGIHAN", "SISA_TAGIHAN"} + Buckets + QStringList{"TOTAL"};
    for (const QString &a : amounts) f.push_back(db::Field::data(a, 0, {}, Amount));
    f.push_back(db::Field::data("OVERDUE", 0, {}, "#,#;-"));
    f.push_back(db::Field::data("MU", 3));
    // Runs after the last push_back so that it reaches the whole list; a field added below it
    // would stay editable.
    for (db::Field &x : f) x.readOnly = true;
    return f;
}

UmurDecl piutang() {
    const QStringList group = QStringList{"ID_OUTLET\t6\tID_OUTLET\tF", "NAMA_OUTLET\t50\tNAMA_OUTLET\tF", "MU\t3\t$\tF",
                                          "NILAI_TAGIHAN\t10\tNILAI_TAGIHAN\tF", "SISA_TAGIHAN\t10\tSISA_TAGIHAN\tF"} +
                              initialBuckets();
    QStringList detail = {"NO_FAKTUR\t10\tNO INVOICE\tF", "TGL\t12\tTGL\tF", "ID_OUTLET\t8\tKode\tT\tCUSTOMER",
                          "NAMA_OUTLET\t28\tNama\tF\tCUSTOMER", "NILAI_TAGIHAN\t12\tNILAI_FAKTUR\tF",
                          "SISA_TAGIHAN\t13\tSISA_TAGIHAN\tF", "TGL_JTH_TEMPO\t12\tJTH_TEMPO\tF", "OVERDUE\t5\tOVERDUE\tF"};
    // Titled runs oldest first, so the columns go from BB down to D1, and D0 and DD follow on the
    // next line.
    for (const auto &[b, label, g] : Titled) detail << b + "\t10\t" + b + "\tF";
    detail << "D0\t10\tD0\tF" << "DD\t10\tDD\tF" << "TOTAL\t10\tTOTAL\tF";
    return {.formClass = "TUmurPiutangFrm",
            .detailCaption = "Umur Piutang Detail",
            .groupCaption = "Umur Piutang Per Customer",
            .detailSql = "select * from vumur_piutang",
            .groupSql = "select * from vumur_piutang_per_outlet",
            .partnerGroup = "CUSTOMER",
            .detailName = "Nama Outlet",
            .initialDetail = detail,
            .initialGroup = group};
}

// Starts from a copy of piutang(), so whatever is not overwritten here, such as initialGroup and
// detailName, stays shared, and a change made there reaches this form too.
UmurDecl hutang() {
    UmurDecl d = piutang();
    d.formClass = "TUmurHutangFrm";
    d.detailCaption = "Umur Hutang Detail";
    d.groupCaption = "Umur Hutang Per Rekanan";
    d.detailSql = "select * from vumur_hutang";
    d.groupSql = "select * from vumur_hutang_per_rekanan";
    d.partnerGroup = "SUPLIER";
    d.labelledDetail = true;
    // Position 1 is right behind NO_FAKTUR, as long as that stays the first detail column.
    d.initialDetail.insert(1, "MU\t3\t$\tF");
    return d;
}

// Runs during static initialisation and reads Buckets and Titled, so it has to stay below them:
// statics of one source file are set up in the order they are defined. The factory captures its
// declaration by value because the loop's own copies are gone when a form is created.
const bool registered = [] {
    for (const UmurDecl &u : {piutang(), hutang()})
        app::FormRegistry::addFactory(u.formClass, [u](QWidget *owner) -> app::ChildForm * { return new TUmurFrm(u, owner); });
    return true;
}();

// The order must match DetailTab = 0 and GroupTab = 1, which index the pages made from these
// lists.
std::vector<app::BrowseList> lists(const UmurDecl &u) {
    const QStringList sums = QStringList{"NILAI_TAGIHAN", "SISA_TAGIHAN"} + Buckets + QStringList{"TOTAL"};
    return {{.caption = u.detailCaption, .sql = u.detailSql, .fields = fields(true), .selected = u.initialDetail, .sums = sums},
            {.caption = u.groupCaption, .sql = u.groupSql, .fields = fields(false), .selected = u.initialGroup, .sums = sums}};
}

// The detail list as printed; the buckets carry the titles the detail page shows.
app::ListPrint listPrint(const std::map<QString, QString> &titles) {
    // A field without a title prints under its own name. With the empty map the constructor
    // passes, this holds for all buckets.
    auto title = [&titles](const QString &field) {
        const auto it = titles.find(field);
        return it == titles.end() ? field : it->second;
    };
    std::vector<app::PrintColumn> columns = {{"NO INVOICE", "NO_FAKTUR", 70},
                                             {"TGL", "TGL", 72},
                                             {"KODE", "ID_OUTLET", 40},
                                             {"NAMA", "NAMA_OUTLET", 118, Qt::AlignLeft, {}, {}, true},
                                             {"SISA TAGIHAN", "SISA_TAGIHAN", 62, Qt::AlignRight},
                                             {"JTH TEMPO", "TGL_JTH_TEMPO", 72},
                                             {"OVERDUE", "OVERDUE", 52, Qt::AlignRight}};
    for (const auto &[b, label, g] : Titled) columns.push_back({title(b), b, 52, Qt::AlignRight, {}, g});
    columns.push_back({title("D0"), "D0", 52, Qt::AlignRight});
    columns.push_back({title("DD"), "DD", 52, Qt::AlignRight});
    columns.push_back({"TOTAL", "TOTAL", 62, Qt::AlignRight});
    // The seven leading columns take 486 units of width, the 14 titled buckets 728 and the last
    // three 166, together 1380; weigh a further column against this page size.
    return {.columns = columns, .orientation = QPageLayout::Landscape, .paper = report::Paper::A3};
}

} // namespace

// The form key is the class name without its leading T: "TUmurPiutangFrm" becomes
// "UmurPiutangFrm". The declaration is copied into m_decl because columnSpec reads it at each
// refresh.
TUmurFrm::TUmurFrm(const UmurDecl &decl, QWidget *owner)
    : TBrowseFrm(QString(decl.formClass).mid(1), lists(decl), owner), m_decl(decl) {
    qB2 = page(GroupTab).qB;
    dbGrid2 = page(GroupTab).dbGrid;
    dbGrid1->setTitleLines(4);
    for (int i = 0; i < pageCount(); ++i) page(i).dbGrid->setReadOnly(true);

    qBUmurHP = new db::Dataset(&app::DMFrm->OS, this);
    qBUmurHP->setObjectName("qBUmurHP");
    qBUmurHP->setSql("select * from umur_hp");
    // The row is addressed by DD, while D0 is the column the date editors change.
    qBUmurHP->setKeyFields({"DD"});
    qBUmurHP->setUpdateTable("umur_hp");
    qBUmurHP->setBatchSize(1);

    // The reference date and "&Refresh" under each page's sub-title.
    auto controls = [this](int index, ui::DBDateEdit *&picker, const char *pickerName, QPushButton *&button,
                           const char *buttonName) {
        auto *panel = new QWidget(page(index).TabSheet);
        auto *row = new QHBoxLayout(panel);
        row->setContentsMargins(4, 2, 4, 2);
        row->addWidget(new QLabel("Tgl. Jth. Tempo", panel));
        picker = new ui::DBDateEdit(panel);
        picker->setObjectName(pickerName);
        picker->setDisplayFormat("dd MMM yyyy");
        // Both pickers bind to the same field, so a date typed on one page is also the date of the
        // other.
        picker->setDataSource(qBUmurHP, "D0");
        button = new QPushButton("&Refresh", panel);
        button->setObjectName(buttonName);
        row->addWidget(picker);
        row->addWidget(button);
        row->addStretch();
        // Position 1 puts the panel behind the first item of the page's layout; the cast requires
        // that layout to be a QBoxLayout.
        static_cast<QBoxLayout *>(page(index).TabSheet->layout())->insertWidget(1, panel);
        connect(button, &QPushButton::clicked, this, [this, index] { refreshAging(index); });
    };
    controls(DetailTab, VTglAwal, "VTglAwal", BitBtn4, "BitBtn4");
    controls(GroupTab, wwDBDateTimePicker3, "wwDBDateTimePicker3", BitBtn2, "BitBtn2");

    // No umur_hp row has been read yet, so the print starts with field names; titlePrint replaces
    // them later.
    setListPrint(listPrint({}));
    PageControl1->setCurrentIndex(GroupTab);
}

void TUmurFrm::showEvent(QShowEvent *e) {
    // The lists are computed: nobody adds, edits or deletes their rows.
    CanAdd = CanEdit = CanDelete = false;
    // Called last, so the base already finds the three flags false.
    TBrowseFrm::showEvent(e);
}

void TUmurFrm::openUmurHP() {
    // Does nothing when the row is already open; when opening fails, the print keeps its present
    // titles.
    if (qBUmurHP->isOpen() || !app::reopenQuery(*qBUmurHP, this)) return;
    titlePrint();
}

void TUmurFrm::titlePrint() {
    if (qBUmurHP->isEmpty()) return;
    std::map<QString, QString> titles;
    // A tilde breaks a grid title into lines but prints as a blank: "HARI INI~05 Jan" becomes
    // "HARI INI 05 Jan". The detail page's titles are used whichever page was refreshed.
    for (ui::GridColumn &c : ui::parseSelected(columnSpec(DetailTab))) titles[c.field] = c.title.replace('~', ' ');
    setListPrint(listPrint(titles));
}

// Each list opens when its page is first shown, aged at the reference date the row holds.
void TUmurFrm::TabSheet1Show(int index) {
    // Has to come first, as the column titles built in refreshAging need the dates of this row.
    openUmurHP();
    if (index == DetailTab) {
        TBrowseFrm::TabSheet1Show(index);
        return;
    }
    // Only the first showing loads the list; later ones keep its rows until "&Refresh".
    if (!qB2->isOpen()) refreshAging(GroupTab);
    fillColumnLists(*dbGrid2);
    dbNavigator->setDataSource(qB2);
}

// Needs an open umur_hp row, whose bucket fields hold dates. If M1 is 5 January, the per-partner
// page gets "M1\t10\tMinggu 2~05 Jan\tF\tMINGGU LALU", while a detail page without labels gets
// just "05 Jan" as the title.
QStringList TUmurFrm::columnSpec(int index) const {
    const bool detail = index == DetailTab;
    const QLocale locale;
    auto date = [&](const QString &field) { return locale.toString(qBUmurHP->value(field).toDate(), "dd MMM"); };
    QStringList lines;
    if (detail) lines << "NO_FAKTUR\t10\tNO INVOICE\tF" << "TGL\t12\tTGL\tF";
    const QString partner = detail ? QStringLiteral("CUSTOMER") : m_decl.partnerGroup;
    lines << "ID_OUTLET\t8\tNo. ID\tT\t" + partner
          << "NAMA_OUTLET\t28\t" + (detail ? m_decl.detailName : QStringLiteral("Nama")) + "\tF\t" + partner;
    // A partner owing in two currencies has a row for each.
    if (!detail) lines << "MU\t3\t$\tF";
    lines << "NILAI_TAGIHAN\t11\tNILAI TAGIHAN\tF" << "SISA_TAGIHAN\t11\tSISA TAGIHAN\tF";
    // The per-partner lists carry no due date.
    if (detail) lines << "TGL_JTH_TEMPO\t12\tJTH TEMPO\tF";
    lines << "OVERDUE\t12\tOVERDUE\tF";
    const bool labelled = !detail || m_decl.labelledDetail;
    for (const auto &[b, label, group] : Titled)
        lines << b + "\t10\t" + (labelled ? label : QString()) + date(b) + "\tF\t" + group;
    // D0 and DD stand outside the groups, and DD has a fixed title without a date.
    lines << "D0\t10\tHARI INI~" + date("D0") + "\tF" << "DD\t10\tBELUM~JTH TEMPO\tT" << "TOTAL\t10\tTOTAL\tF";
    return lines;
}

void TUmurFrm::refreshAging(int index) {
    if (!ui::Dialogs::attempt(this, [&] {
            // Only an edited date is posted. Closing afterwards makes the next test open the
            // dataset again, which brings in the dates belonging to the new D0; an unedited open
            // row is used as it is.
            if (qBUmurHP->state() == db::Dataset::State::Edit) {
                qBUmurHP->post();
                qBUmurHP->close();
            }
            if (!qBUmurHP->isOpen()) qBUmurHP->open();
        }))
        return;
    // Without a row there are no dates to title the buckets with, so the list stays as it was.
    if (qBUmurHP->isEmpty()) return;
    titlePrint();
    Page &p = page(index);
    p.qB->close();
    p.dbGrid->setSelected(columnSpec(index));
    // The last filter and sort stay.
    reopen(p, p.qB->sqlText());
}

void TUmurFrm::tbExportClick() {
    const int index = PageControl1->currentIndex();
    page(index).dbGrid->exportWithDialog(page(index).decl.caption);
}

} // namespace kalvora::finance
