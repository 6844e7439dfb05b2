// The entry pages of the document forms as a clerk with every right finds them.
#include "ShellFixture.h"
#include "finance/FinanceFixture.h"

#include "app/templates/TransaksiFrm.h"
#include "app/templates/TransaksiImport.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Migrator.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTabBar>
#include <QLineEdit>
#include <QPushButton>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QAbstractSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace kalvora::test {
namespace {

class EntryFormsTest : public ShellTest {
protected:
    void startEveryNewDocument(const std::function<void(app::TTransaksiFrm &)> &then, bool demoCompany = false);
    // Whether a control shows on the entry page: every box up to the page shown, where a page of
    // tabs counts as shown (the clerk chooses its tab).
    static bool onPage(app::TTransaksiFrm &f, QWidget *w);
    // The header's control of a field on the entry page, shown there; null when there is none.
    static QWidget *headerControl(app::TTransaksiFrm &f, const QString &field);
    // The header's own grid on the entry page showing a field in a column (the size slots).
    static ui::DBGrid *headerGrid(app::TTransaksiFrm &f, const QString &field);
    // The clerk fills what the header of a new document needs before its lines (the form's row of
    // `typedFirst`): the control's tab chosen first; text typed into the field's edit or the
    // header grid's cell; a date typed into its picker; a drop-down's item chosen by F4 and arrows.
    void typeHeader(app::TTransaksiFrm &f);
    // The header typed, the clerk goes to the lines tab and into its grid.
    ui::DBGrid *enterLines(app::TTransaksiFrm &f) {
        typeHeader(f);
        f.PageControl2->setCurrentWidget(f.tsInputD);
        QApplication::setActiveWindow(f.dbGridD->window());
        f.dbGridD->setFocus();
        return f.dbGridD;
    }
    QStringList modals; // class names of the windows that opened, in order
};

const std::vector<std::pair<QString, QString>> sizesThenStyleLine = [] {
    std::vector<std::pair<QString, QString>> typed;
    for (int i = 1; i <= 15; ++i) typed.push_back({QStringLiteral("SIZE%1").arg(i, 2, 10, QLatin1Char('0')), "0"});
    typed.push_back({"NO_REFF", "KYF-OX-02"});
    return typed;
}();

// Headers that take typed data before their lines: {field, text typed or item chosen; a date as
// yyyy-mm-dd; "=text": the row showing the text picked from the box's list}.
const QMap<QString, std::vector<std::pair<QString, QString>>> typedFirst = {
    {"HasilCuttingFrm", {{"QTY", "10"}}},
    {"DaftarItemWIP1Frm", {{"NAMA_ITEM", "KERAH KEMEJA"}, {"SATUAN", "PCS"}, {"NO_BOM", "100002"}}},
    {"OrderSalesFrm", {{"JENIS", "LOKAL"}}},
    {"KontrakFrm", {{"NO_REFF", "PO-0001"}, {"JENIS", "LOKAL"}}},
    {"RMVL_OUTFrm", {{"KD_DEPO2", "JAKARTA"}}},
    {"RMVL_INFrm", {{"KD_DEPO2", "JAKARTA"}}},
    {"DTFrm", {{"MU", "IDR"}}},
    // A customs declaration: its numbers and dates, the parties (each on its tab), the ports, the
    // customs office, the currency and its rate, and the approved order whose lines it declares.
    {"PIBFrm", {{"NO_DOKUMEN", "000777"}, {"NO_PENGAJUAN", "040300-000000-20261201-000777"},
                {"TGL_PENGAJUAN", "2026-12-01"}, {"PENGIRIM_ID", "04"}, {"PENJUAL_ID", "04"},
                {"TGL_PERK_TIBA", "2026-12-10"}, {"PELABUHAN_MUAT", "CNNGB"}, {"PELABUHAN_TUJUAN", "IDSRG"},
                {"KANTOR_PABEAN", "KPPBC TANJUNG EMAS"}, {"VALUTA", "USD"}, {"NDPBM", "15500"},
                {"NO_PO", "=PT SINAR TEKSTIL PEKALONGAN"}}},
    // The waste handover: the header's own sizes first (0 is a value), then its style line.
    {"SerahTerimaWasteFrm", sizesThenStyleLine},
};

bool EntryFormsTest::onPage(app::TTransaksiFrm &f, QWidget *w) {
    for (; w && w != f.tsInput; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<QStackedWidget *>(w->parentWidget())) return false;
    return w == f.tsInput;
}

QWidget *EntryFormsTest::headerControl(app::TTransaksiFrm &f, const QString &field) {
    for (ui::FieldLink *link : f.tsInput->findChildren<ui::FieldLink *>())
        if (auto *control = qobject_cast<QWidget *>(link->parent());
            control && link->query() == f.qBMaster && link->field().compare(field, Qt::CaseInsensitive) == 0 &&
            onPage(f, control))
            return control;
    return nullptr;
}

ui::DBGrid *EntryFormsTest::headerGrid(app::TTransaksiFrm &f, const QString &field) {
    for (ui::DBGrid *grid : f.tsInput->findChildren<ui::DBGrid *>())
        if (grid->dataSource() == f.qBMaster && grid->columnOf(field) >= 0 && onPage(f, grid)) return grid;
    return nullptr;
}

void EntryFormsTest::typeHeader(app::TTransaksiFrm &f) {
    QApplication::setActiveWindow(f.window()); // the clerk's focus moves, and writes on leaving
    for (const auto &[field, text] : typedFirst.value(f.objectName())) {
        SCOPED_TRACE(field.toStdString());
        QWidget *control = headerControl(f, field);
        if (ui::DBGrid *grid = control ? nullptr : headerGrid(f, field)) {
            // Its cell clicked, its editor opened by F2, the text typed and confirmed.
            const QModelIndex cell = grid->model()->index(0, grid->columnOf(field));
            static_cast<QAbstractItemView *>(grid)->scrollTo(cell);
            grid->setFocus();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            QTest::keyClick(grid, Qt::Key_F2);
            QWidget *editor = QApplication::focusWidget();
            ASSERT_TRUE(editor && editor != grid);
            if (auto *line = qobject_cast<QLineEdit *>(editor)) line->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_EQ(dialogs->messages(), QStringList());
            continue;
        }
        ASSERT_NE(control, nullptr);
        // The tab holding the control chosen by a click on its title.
        for (QWidget *w = control; w && w != f.tsInput; w = w->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                tabs && tabs->indexOf(w) >= 0 && tabs->currentWidget() != w)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(w)).center());
        ASSERT_TRUE(control->isVisibleTo(f.tsInput));
        control->setFocus();
        auto *combo = qobject_cast<QComboBox *>(control);
        // The first row of a list showing the text in one of its columns; -1 for none.
        const auto rowShowing = [](db::Query *list, const QString &shown) {
            for (int r = 0; r < list->rowCount(); ++r)
                for (int c = 0; c < list->fieldCount(); ++c)
                    if (list->text(r, c) == shown) return r;
            return -1;
        };
        if (auto *date = qobject_cast<QDateEdit *>(control)) {
            typeDate(date, QDate::fromString(text, Qt::ISODate));
        } else if (auto *picker = qobject_cast<ui::DBLookupEdit *>(control); picker && text.startsWith('=')) {
            // "=text": its list opened by F2, the row showing the text picked.
            bool picked = false;
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
                if (!dialog) return;
                db::Query *list = dialog->grid()->dataSource();
                const int wanted = rowShowing(list, text.mid(1));
                if (wanted < 0) return dialog->reject();
                list->setCurrentRow(wanted);
                picked = true;
                dialog->accept();
            });
            QTest::keyClick(picker, Qt::Key_F2);
            EXPECT_TRUE(picked);
        } else if (auto *lookup = qobject_cast<ui::DBLookupCombo *>(control)) {
            // Its drop-down, the row showing the text in one of its columns.
            QTest::keyClick(lookup, Qt::Key_F4);
            const int wanted = rowShowing(lookup->lookupQuery(), text);
            ASSERT_GE(wanted, 0);
            for (int r = qMax(0, lookup->view()->currentIndex().row()); r < wanted; ++r)
                QTest::keyClick(lookup->view(), Qt::Key_Down);
            QTest::keyClick(lookup->view(), Qt::Key_Return);
        } else if (combo && !combo->isEditable()) {
            QTest::keyClick(combo, Qt::Key_F4);
            const int wanted = combo->findText(text);
            ASSERT_GE(wanted, 0);
            QAbstractItemView *view = combo->view();
            for (int r = view->currentIndex().row(); r < wanted; ++r)
                QTest::keyClick(view, Qt::Key_Down);
            for (int r = view->currentIndex().row(); r > wanted; --r)
                QTest::keyClick(view, Qt::Key_Up);
            QTest::keyClick(view, Qt::Key_Return);
        } else {
            if (auto *line = qobject_cast<QLineEdit *>(control)) line->selectAll();
            if (combo) combo->lineEdit()->selectAll();
            QTest::keyClicks(control, text);
            // A code typed into a lookup's box is taken on leaving it (Enter opens its list).
            QTest::keyClick(control, qobject_cast<ui::DBLookupEdit *>(control) ? Qt::Key_Tab : Qt::Key_Return);
        }
        EXPECT_EQ(dialogs->messages(), QStringList());
    }
}

// The document date of the forms whose command gives no read right: shown to everyone, and open
// to change where the form dates its documents (the removals and the stock request show the date
// they were given).
TEST_F(EntryFormsTest, EveryEntryPageShowsItsDate) {
    startWithEveryRight();
    const struct {
        const char *menuItem;
        bool typed;
    } cases[] = {
        {"PemakaianBahan1", true}, {"HasilProduksi1", true}, {"SisaWaste1", true}, {"PenyelesaianWaste1", true},
        {"KoreksiStok1", true}, {"PindahLokasi1", true}, {"TRemoval1", false}, {"SJRemoval1", false},
        {"PermintaanStokkeHO1", false}, {"OrderLoading1", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuItem);
        auto *f = qobject_cast<app::TTransaksiFrm *>(choose(c.menuItem));
        ASSERT_NE(f, nullptr);
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        f->grab(); // painted as the clerk sees it
        EXPECT_TRUE(f->VTgl->isVisibleTo(f));
        EXPECT_EQ(!f->VTgl->isReadOnly(), c.typed);
        if (f->qBMaster->isEditing()) f->qBMaster->cancel();
        closeForm(f);
    }
}

// Every document form of the menu, walked by a clerk with every right in a company whose chart
// and posting accounts are set up (the depot's returns account among them): on its entry page the
// navigator's "+" starts a new document without a message, the header waiting in insert state;
// `then` goes on from there; Cancel leaves it.
void EntryFormsTest::startEveryNewDocument(const std::function<void(app::TTransaksiFrm &)> &then,
                                           bool demoCompany) {
    if (demoCompany) {
        // The demo company, with its items, partners and documents to refer to, in place of the
        // fixture's own company row and depots.
        admin().exec("delete from perusahaan");
        admin().exec("delete from daftar_depo");
        db::Migrator(admin()).applyDivision("KLV", {}, true);
        admin().exec("reset role");
        admin().exec("set search_path to klv, public");
    } else {
        addFinanceAccounts(admin());
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail, iskas_besar)"
                     " values ('1141301', 'PIUTANG RETUR PUSAT', '1', '0')");
    }
    // Forms whose documents are made elsewhere: "+" says so and starts nothing.
    const QHash<QString, QString> refused = {
        {"Pembayaaran1", "Maaf, anda tidak berhak TAMBAH data disini!"}, // vouchers come from the bank form
        {"Pembayaran1", "Maaf, anda tidak berhak TAMBAH data disini!"},
    };
    // Forms that only show documents offer no "+".
    const QSet<QString> viewers = {"InventoryControl1"};
    startWithEveryRight();
    // A window that opens is noted and closed, so that the walk goes on.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            modals << d->metaObject()->className();
            d->reject();
        }
    });
    watch.start(50);
    int documentForms = 0;
    for (const app::FormEntry *e : app::FormRegistry::all()) {
        if (e->pending) continue;
        app::ChildForm *form = choose(e->menuItem);
        auto *f = qobject_cast<app::TTransaksiFrm *>(form);
        if (!f) {
            if (form) closeForm(form);
            continue;
        }
        SCOPED_TRACE(e->menuItem.toStdString());
        ++documentForms;
        dialogs->shown.clear();
        modals.clear();
        f->PageControl1->setCurrentWidget(f->tsInput);
        QToolButton *plus = f->dbNavigator->button(ui::DBNavigator::Insert);
        const bool offered = plus->isVisibleTo(f) && plus->isEnabled();
        EXPECT_EQ(offered, !viewers.contains(e->menuItem));
        if (!offered) {
            closeForm(f);
            continue;
        }
        plus->click();
        const bool refuses = refused.contains(e->menuItem);
        EXPECT_EQ(dialogs->messages(), refuses ? QStringList{refused[e->menuItem]} : QStringList());
        EXPECT_EQ(modals, QStringList());
        EXPECT_EQ(f->qBMaster->state(), refuses ? db::Dataset::State::Browse : db::Dataset::State::Insert);
        if (!refuses) then(*f);
        f->dbNavigator->button(ui::DBNavigator::Cancel)->click();
        EXPECT_FALSE(f->qBMaster->isEditing());
        closeForm(f);
    }
    EXPECT_GT(documentForms, 40);
}

TEST_F(EntryFormsTest, EveryDocumentFormStartsANewDocument) {
    startEveryNewDocument([](app::TTransaksiFrm &) {});
}

// Every header field that a document's entry page binds to a control shows on the page (on a tab
// of the page once its tab is chosen), and on a new document takes the clerk's input unless the
// form keeps its control read-only or the field is not one to write (fixed, looked up, computed).
// A field with several controls needs one of them.
TEST_F(EntryFormsTest, EveryEntryPageShowsAndOpensItsHeaderFields) {
    QMap<QString, QStringList> hidden, closed; // form -> fields
    int fields = 0;
    startEveryNewDocument([&](app::TTransaksiFrm &f) {
        f.grab(); // painted as the clerk sees it
        const auto shown = [&f](QWidget *w) { return onPage(f, w); };
        QMap<QString, std::pair<bool, bool>> seen; // field -> {shown, open}
        for (ui::FieldLink *link : f.tsInput->findChildren<ui::FieldLink *>()) {
            auto *control = qobject_cast<QWidget *>(link->parent());
            if (!control || link->query() != f.qBMaster) continue;
            bool inGrid = false;
            for (QWidget *w = control; w && !inGrid; w = w->parentWidget())
                inGrid = qobject_cast<QAbstractItemView *>(w) != nullptr;
            if (inGrid) continue;
            auto &[isShown, isOpen] = seen[link->field().toUpper()];
            if (!shown(control)) continue;
            isShown = true;
            const auto *line = qobject_cast<QLineEdit *>(control);
            const auto *memo = qobject_cast<QPlainTextEdit *>(control);
            const auto *spin = qobject_cast<QAbstractSpinBox *>(control);
            // As the clerk meets it, however the form closed it: enabled, with every box around
            // it, and taking typing.
            isOpen = isOpen || qobject_cast<QLabel *>(control) ||
                     (control->isEnabled() && !(line && line->isReadOnly()) && !(memo && memo->isReadOnly()) &&
                      !(spin && spin->isReadOnly()));
        }
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            ++fields;
            if (!it->first) hidden[f.objectName()] << it.key();
            else if (!it->second) closed[f.objectName()] << it.key();
        }
    }, true);
    EXPECT_GE(fields, 500);
    // Fields the forms keep out of sight on purpose. The production transfers show none of the
    // shipment's papers (vessel, bill of lading, container, order).
    const QStringList shipment = {"NAMA_KAPAL", "NO_BL", "NO_CONTAINER", "NO_PO"};
    // The goods receipt keeps its location, its cancelled flag and the shipment's papers hidden.
    const QStringList receipt = {"ISBATAL", "KD_LOKASI", "NAMA_KAPAL", "NAMA_LOKASI", "NO_BL", "NO_CONTAINER"};
    const QMap<QString, QStringList> hiddenByForm = {
        {"HasilProduksiFrm", shipment},
        {"KontrakFrm", {"ISBATAL"}}, // a contract is never cancelled here; the list shows the flag
        {"OrderSalesFrm", {"TELEPON"}}, // the bill-to's third address line is kept, not shown
        {"PIBFrm", {"KETERANGAN"}},     // the declaration's description is not edited on this form
        // The order keeps its location and forwarder on a panel it never shows.
        {"POFrm", {"CARA_KIRIM", "ID_EKSPEDISI", "ISBATAL", "KD_LOKASI", "NAMA_EKSPEDISI", "NAMA_LOKASI"}},
        {"PemakaianBahanFrm", shipment},
        // The import receipt shows location and shipment's papers; it has no delivery note number.
        {"Pembelian2Frm", {"ISBATAL", "NO_SJ"}},
        // The CMT receipt carries no prices and no order behind it: no currency, no delivery papers.
        // It shows its cancelled flag.
        {"Pembelian3Frm", {"KD_LOKASI", "KURS", "MU", "NAMA_KAPAL", "NAMA_LOKASI", "NO_BL", "NO_CONTAINER", "NO_PL",
                           "NO_POLISI", "NO_SJ"}},
        {"PembelianFrm", receipt},
        // The delivery's route and outlet filters are kept as the header holds them.
        {"PengirimanFrm", {"NAMA_OUTLET", "RUTE_PENGIRIMAN"}},
        {"PenyelesaianWasteFrm", shipment}, // the slip prints them as stored
        {"SerahTerimaBJFrm", shipment},
        {"SerahTerimaWasteFrm", shipment},
    };
    // Fields shown but closed to the clerk on a new document, each as its form's page describes it.
    // Totals the lines and the server add up are shown read-only.
    const QStringList totals = {"SUB_TOTAL"};
    const QStringList invoiceTotals = {"DISC_REG_RP", "DISC_TPR_RP", "DISC_X_RP", "NILAI_FAKTUR", "NILAI_TAGIHAN",
                                       "PPN10", "SUB_TOTAL", "SUB_TOTAL2", "SUB_TOTAL_BER_PPN", "SUB_TOTAL_NON_PPN"};
    QMap<QString, QStringList> closedByForm = {
        {"BuktiBayarFrm", {"TGL_JTH_TEMPO"}}, // the due date, for a cheque or giro only
        {"DTFrm", totals},
        {"DaftarItemWIP1Frm", {"KD_FORM"}}, // the side panel's form code, read-only
        {"DiscTPRFrm", {"TGL"}},            // the default date, shown; the validity dates are typed
        // The production transfers leave their own stage: the source selector is disabled, and the
        // destination too where the member fixes it.
        {"HasilProduksiFrm", {"KD_LOKASI", "KD_LOKASI2", "SUB_TOTAL"}},
        {"KoreksiStokFrm", totals},
        {"OrderSalesFrm", {"ID_OUTLET"}}, // the bill-to customer comes from the contract
        {"PBDepoHOFrm", {"SUB_TOTAL", "TGL"}}, // the request shows the date it was given
        // The declaration's values the server derives from its items.
        {"PIBFrm", {"BERAT_BERSIH", "KURS", "NILAI_CFR", "TOTAL", "TOTAL2", "TOTAL3", "TOTAL4", "TOTAL5", "TOTAL6"}},
        // The days of credit, for a credit purchase only; of the totals panel only the value and
        // cash discounts and the CN/DN are typed.
        {"POFrm", QStringList{"DISC_X_RP", "NILAI_FAKTUR", "NILAI_TAGIHAN", "PPN10", "SUB_TOTAL", "SUB_TOTAL2",
                              "SUB_TOTAL_BER_PPN", "SUB_TOTAL_NON_PPN", "TOP"}},
        {"PemakaianBahanFrm", {"KD_LOKASI", "SUB_TOTAL"}},
        {"Pembelian2Frm", invoiceTotals},
        // The delivery's weight, volume and value are the lines' sums.
        {"PengirimanFrm", {"EFF_KG", "EFF_M3", "KG_TOT", "M3_TOT", "SUB_TOTAL"}},
        {"PenyelesaianWasteFrm", {"KD_LOKASI", "SUB_TOTAL"}},
        {"PerintahMuatFrm", totals},
        {"PindahLokasiFrm", totals},
        // The removals show the date they were given.
        {"RMVL_INFrm", {"SUB_TOTAL", "TGL"}},
        {"RMVL_OUTFrm", {"SUB_TOTAL", "TGL"}},
        {"ReturPembelianFrm", invoiceTotals + QStringList{"ISBATAL"}}, // "Batal" shown read-only
        {"ReturPenjualanFrm", invoiceTotals},
        {"SerahTerimaBJFrm", {"KD_LOKASI", "KD_LOKASI2"}},
        {"SerahTerimaWasteFrm", {"KD_LOKASI", "KD_LOKASI2", "SUB_TOTAL"}},
    };
    for (const QString &form : {"Pembelian2Frm", "ReturPembelianFrm", "ReturPenjualanFrm"}) closedByForm[form].sort();
    // The floor's stages move between the locations they are made for: both boxes stay disabled,
    // and the side panel's form code is read-only.
    for (const char *stage : {"HasilCuttingFrm", "HasilFinishingFrm", "HasilSewingFrm", "JasaBordirFrm", "JasaWashingFrm",
                              "LoadingCuttingFrm", "LoadingHslFinishingFrm", "PemasukanWasteFrm", "TFSewingFrm",
                              "TerimaBBFrm", "TerimaHslCuttingFrm", "TerimaHslSewingFrm", "TerimaJasaBordirFrm",
                              "TerimaJasaWashingFrm", "WasteCuttingFrm", "WasteFinishingFrm"})
        closedByForm[stage] = {"KD_FORM", "KD_LOKASI", "KD_LOKASI2"};
    EXPECT_EQ(hidden, hiddenByForm);
    EXPECT_EQ(closed, closedByForm);
}

// On a new document's lines grid, F2 and a double-click on each cell that looks a code up open
// its list. The clerk types what the header needs (`typedFirst`) and enters the grid, which saves
// the header first; a refusal there would keep the lines waiting.
TEST_F(EntryFormsTest, EveryLookupCellOfANewLineOpensItsList) {
    QMap<QString, QString> headerFirst; // form -> the refusal on entering its lines
    int lookupCells = 0;
    startEveryNewDocument([&](app::TTransaksiFrm &f) {
        ui::DBGrid *grid = enterLines(f);
        if (f.qBMaster->isEditing() || !dialogs->messages().isEmpty()) {
            // Its first line: a refusal of the server carries the server's own words below.
            headerFirst[f.objectName()] = dialogs->messages().join(" | ").section('\n', 0, 0);
            return;
        }
        QTest::keyClick(grid, Qt::Key_Insert);
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (!grid->isLookupColumn(c)) continue;
            SCOPED_TRACE(grid->fieldAt(c).toStdString());
            ++lookupCells;
            modals.clear();
            const QModelIndex cell = grid->model()->index(grid->currentIndex().row(), c);
            grid->setCurrentIndex(cell);
            QTest::keyClick(grid, Qt::Key_F2);
            const QPoint at = grid->visualRect(cell).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            EXPECT_EQ(modals, QStringList(2, "kalvora::ui::LookupDialog"));
        }
        QTest::keyClick(grid, Qt::Key_Escape);
        dialogs->shown.clear();
    }, true);
    EXPECT_GE(lookupCells, 30);
    // With the header's typed data (`typedFirst`) every header is taken before its lines.
    EXPECT_EQ(headerFirst, (QMap<QString, QString>())) << headerFirst.keys().join(", ").toStdString();
}

// What the clerk types into each cell of a new line shows whole in the cell's editor: an 8-digit
// code (fewer where the field takes fewer), a price of eight whole digits, typed key by key.
TEST_F(EntryFormsTest, EveryLineCellShowsWhatIsTypedWhole) {
    int cells = 0;
    startEveryNewDocument([&](app::TTransaksiFrm &f) {
        ui::DBGrid *grid = enterLines(f);
        if (!grid->isVisibleTo(&f) || f.qBMaster->isEditing() || !dialogs->messages().isEmpty())
            return dialogs->shown.clear(); // the header first, or no lines to type
        QTest::keyClick(grid, Qt::Key_Insert);
        if (f.qBDetail->state() != db::Dataset::State::Insert) return dialogs->shown.clear();
        const int row = grid->currentIndex().row();
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QModelIndex cell = grid->model()->index(row, c);
            const int index = f.qBDetail->fieldIndex(grid->fieldAt(c));
            const ui::ControlType *control = grid->controlFor(c);
            if (grid->isColumnHidden(c) || index < 0 || !(cell.flags() & Qt::ItemIsEditable) || grid->pickListFor(c) ||
                (control && control->kind == ui::ControlType::Kind::CheckBox))
                continue;
            const db::Field &field = f.qBDetail->field(index);
            QString typed;
            if (field.type == db::FieldType::Text)
                typed = QString(qMin(field.size > 0 ? field.size : 8, 8), '4');
            else if (field.type == db::FieldType::Number || field.type == db::FieldType::Integer)
                typed = db::DisplayFormat::of(field).contains('.') ? "12345678,99" : "12345678";
            else
                continue;
            SCOPED_TRACE(field.name.toStdString());
            grid->setCurrentIndex(cell);
            QTest::keyClick(grid, typed.at(0).toLatin1());
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, typed.mid(1));
            EXPECT_EQ(editor->text(), typed);
            // The text's room: the editor less its frame, its margins and the line's own two pixels a side.
            const int frame = editor->hasFrame() ? editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            const QMargins margins = editor->textMargins();
            const int room = editor->width() - 2 * frame - margins.left() - margins.right() - 4;
            EXPECT_LE(editor->fontMetrics().horizontalAdvance(editor->text()), room)
                << "\"" << editor->text().toStdString() << "\" in an editor of " << editor->width() << " px";
            EXPECT_LE(editor->geometry().right(), grid->viewport()->width());
            QTest::keyClick(editor, Qt::Key_Escape);
            ++cells;
        }
        QTest::keyClick(grid, Qt::Key_Escape);
        dialogs->shown.clear();
    }, true);
    EXPECT_GE(cells, 100);
}

// A new document's line posts by the keys: the clerk picks the first code of the code cell's list
// (F2), types a quantity where the line has one, and Enter at the row's last cell to fill posts it;
// Down on the last row opens a second line, and Down again, once it is filled, posts it. Lines
// that need more than a code and a quantity show what the clerk meets on the first line.
TEST_F(EntryFormsTest, EveryNewLinePostsByEnterAndByDown) {
    static const QRegularExpression quantity("^(QTY|JUMLAH|JML)", QRegularExpression::CaseInsensitiveOption);
    QMap<QString, QString> needsMore; // form -> what the clerk meets on the first line
    int posted = 0;
    startEveryNewDocument([&](app::TTransaksiFrm &f) {
        ui::DBGrid *grid = f.dbGridD;
        db::Dataset *lines = f.qBDetail;
        typeHeader(f);
        f.PageControl2->setCurrentWidget(f.tsInputD);
        if (!grid->isVisibleTo(&f)) { // the lines are the server's
            needsMore[f.objectName()] = "no lines grid";
            return;
        }
        QApplication::setActiveWindow(grid->window());
        grid->setFocus();
        if (f.qBMaster->isEditing() || !dialogs->messages().isEmpty()) { // the header refused first
            needsMore[f.objectName()] = "header: " + dialogs->messages().join(" | ").section('\n', 0, 0);
            dialogs->shown.clear();
            return;
        }
        modals.clear();
        QTest::keyClick(grid, Qt::Key_Insert);
        if (lines->state() != db::Dataset::State::Insert) { // lines brought only from other documents
            // Silently where the grid has no cell to fill: its lines come by the form's import.
            needsMore[f.objectName()] = dialogs->messages().isEmpty() && f.lineImport
                                            ? "no new line; lines by " + f.lineImport->BitBtn2->text()
                                            : "Insert: " + dialogs->messages().join(" | ");
            dialogs->shown.clear();
            return;
        }
        const int first = grid->currentIndex().row();
        // The code cell: the lookup of the item code, else the line's first lookup; the first
        // quantity cell that takes typing.
        int code = grid->isLookupColumn(grid->columnOf("KD_ITEM")) ? grid->columnOf("KD_ITEM") : -1, qty = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            if (code < 0 && grid->isLookupColumn(c)) code = c;
            if (qty < 0 && quantity.match(grid->fieldAt(c)).hasMatch() &&
                (grid->model()->flags(grid->model()->index(first, c)) & Qt::ItemIsEditable))
                qty = c;
        }
        // Fills the current row: the code from its list, then the quantity typed into its cell,
        // left open; false (noted) when the list had nothing to pick.
        const auto fill = [&](int row) {
            if (code >= 0) {
                grid->setCurrentIndex(grid->model()->index(row, code));
                bool picked = false;
                QTimer::singleShot(0, [&picked] {
                    auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
                    if (!dialog) return;
                    db::Query *list = dialog->grid()->dataSource();
                    if (list->rowCount() == 0) return dialog->reject();
                    list->setCurrentRow(0);
                    picked = true;
                    dialog->accept();
                });
                QTest::keyClick(grid, Qt::Key_F2);
                if (!picked) {
                    needsMore[f.objectName()] = "empty list: " + grid->fieldAt(code);
                    return false;
                }
            }
            if (qty >= 0) {
                grid->setCurrentIndex(grid->model()->index(row, qty));
                QTest::keyClick(grid, Qt::Key_1);
            }
            return true;
        };
        if (!fill(first)) return QTest::keyClick(grid, Qt::Key_Escape);
        // Enter from cell to cell up to the last one; a list that Enter opens on an empty cell is
        // closed, and the next Enter goes on; a refusal stops the clerk.
        for (int step = 0; step <= 2 * grid->model()->columnCount() &&
                           lines->state() == db::Dataset::State::Insert && dialogs->messages().isEmpty();
             ++step) {
            QWidget *editor = grid->indexWidget(grid->currentIndex());
            QTest::keyClick(editor ? editor : static_cast<QWidget *>(grid), Qt::Key_Return);
        }
        if (lines->state() != db::Dataset::State::Browse) {
            needsMore[f.objectName()] = !dialogs->messages().isEmpty()
                                            ? dialogs->messages().join(" | ").section('\n', 0, 0)
                                            : "nothing at " + grid->fieldAt(grid->currentIndex().column());
            QTest::keyClick(grid, Qt::Key_Escape);
            dialogs->shown.clear();
            return;
        }
        EXPECT_EQ(dialogs->messages(), QStringList());
        lines->setCurrentRow(first);
        EXPECT_TRUE(lines->refreshRow()); // stored
        if (code >= 0) {
            EXPECT_NE(grid->model()->index(first, code).data().toString(), "");
        }
        // The second line: Down on the last row opens it; filled, Down posts it and opens a third.
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(lines->state(), db::Dataset::State::Insert);
        const int second = grid->currentIndex().row();
        EXPECT_EQ(second, grid->model()->rowCount() - 1);
        if (!fill(second)) return QTest::keyClick(grid, Qt::Key_Escape);
        QWidget *editor = grid->indexWidget(grid->currentIndex());
        QTest::keyClick(editor ? editor : static_cast<QWidget *>(grid), Qt::Key_Down);
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(grid->model()->rowCount(), second + 2);
        EXPECT_EQ(lines->state(), db::Dataset::State::Insert); // the third line, waiting
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_EQ(grid->model()->rowCount(), second + 1);
        lines->setCurrentRow(second);
        EXPECT_TRUE(lines->refreshRow());
        if (code >= 0) {
            EXPECT_NE(grid->model()->index(second, code).data().toString(), "");
        }
        ++posted;
        dialogs->shown.clear();
    }, true);
    QStringList met;
    for (auto it = needsMore.cbegin(); it != needsMore.cend(); ++it) met << it.key() + ": " + it.value();
    const QStringList expected = {
        // Lines that only a pick from other documents brings: Insert says so.
        "DT2Frm: Insert: Maaf, data tidak bisa menambah data langsung disini!",
        "PengirimanFrm: Insert: Maaf, data tidak bisa menambah data langsung disini!",
        "PerintahMuatFrm: Insert: Maaf, data tidak bisa menambah data langsung disini!",
        // Code lists that offer what the header chose (a supplier, an order, a stage's stock): empty
        // on a new header.
        "CekBGCairFrm: empty list: NO_CEK_BG_TT",
        "HasilFinishingFrm: empty list: KD_ITEM",
        "HasilProduksiFrm: empty list: KD_ITEM",
        "HasilSewingFrm: empty list: KD_ITEM",
        "Pembelian2Frm: empty list: KD_ITEM",
        "PembelianFrm: empty list: KD_ITEM",
        "ReturPembelianFrm: empty list: KD_ITEM",
        "WasteCuttingFrm: empty list: KD_ITEM",
        "WasteFinishingFrm: empty list: KD_ITEM",
        // Lines that need more than a code and a quantity: the refusal at Enter on the last cell.
        "BuktiBayarFrm: Harus pilih DETAIL !",
        "JurnalMemoFrm: Harus pilih DETAIL !",
        "KasKecilFrm: Harus pilih DETAIL !",
        "FakturTerkirimFrm: NO_REG_OS_REFF harus diisi !",
        "KontrakFrm: COLOR harus diisi !",
        "OrderSalesFrm: empty list: KD_ITEM",
        "DTFrm: Insert: Maaf, data tidak bisa menambah data langsung disini!",
        // Subcontract receipts take back no more than was sent of the item picked.
        "TerimaJasaBordirFrm: Jumlah diterima tidak boleh lebih dari jumlah yang dikirim",
        "TerimaJasaWashingFrm: Jumlah diterima tidak boleh lebih dari jumlah yang dikirim",
        // The floor's receipts: lines only from the document received ("&Add"), no cell to type, so
        // Insert opens no line.
        "PemasukanWasteFrm: no new line; lines by &Add",
        "TerimaBBFrm: no new line; lines by &Add",
        "TerimaHslCuttingFrm: no new line; lines by &Add",
        "TerimaHslSewingFrm: no new line; lines by &Add",
        // The finished-goods handover's lines are the server's: no lines grid on the page.
        "SerahTerimaBJFrm: no lines grid",
    };
    met.sort();
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(met, sorted);
    EXPECT_GE(posted, 15);
}

} // namespace
} // namespace kalvora::test
