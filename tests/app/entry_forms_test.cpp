// The entry pages of the document forms as a clerk with every right finds them.
#include "ShellFixture.h"
#include "finance/FinanceFixture.h"

#include "app/templates/TransaksiFrm.h"
#include "platform/db/Migrator.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"

#include <QApplication>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace kalvora::test {
namespace {

class EntryFormsTest : public ShellTest {
protected:
    void startEveryNewDocument(const std::function<void(app::TTransaksiFrm &)> &then, bool demoCompany = false);
    QStringList modals; // class names of the windows that opened, in order
};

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

// On a new document's lines grid, F2 and a double-click on each cell that looks a code up open
// its list. The clerk
// enters the grid, which saves the header first; where the header needs data typed on it before it
// is saved, the clerk meets its refusal and the lines wait.
TEST_F(EntryFormsTest, EveryLookupCellOfANewLineOpensItsList) {
    QMap<QString, QString> headerFirst; // form -> the refusal on entering its lines
    int lookupCells = 0;
    startEveryNewDocument([&](app::TTransaksiFrm &f) {
        ui::DBGrid *grid = f.dbGridD;
        f.PageControl2->setCurrentWidget(f.tsInputD);
        QApplication::setActiveWindow(grid->window());
        grid->setFocus();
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
    });
    EXPECT_GE(lookupCells, 30);
    const QMap<QString, QString> needsHeader = {
        {"HasilCuttingFrm", "QTY harus diisi !"},
        {"DaftarItemWIP1Frm", "NAMA_ITEM harus diisi !"},
        {"OrderSalesFrm", "JENIS harus diisi !"},
        {"PIBFrm", "NO_DOKUMEN harus diisi !"},
        {"KontrakFrm", "NO_REFF harus diisi !"},
        {"RMVL_OUTFrm", "KD_DEPO2 harus diisi !"},
        {"RMVL_INFrm", "KD_DEPO2 harus diisi !"},
        {"SerahTerimaWasteFrm", "SIZE01 harus diisi !"},
        {"DTFrm", "MU harus diisi !"},
    };
    EXPECT_EQ(headerFirst, needsHeader);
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
        f.PageControl2->setCurrentWidget(f.tsInputD);
        QApplication::setActiveWindow(grid->window());
        grid->setFocus();
        if (f.qBMaster->isEditing() || !dialogs->messages().isEmpty()) return; // the header first
        int code = -1, qty = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            if (code < 0 && grid->isLookupColumn(c)) code = c;
            if (qty < 0 && quantity.match(grid->fieldAt(c)).hasMatch() &&
                (grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable))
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
        modals.clear();
        QTest::keyClick(grid, Qt::Key_Insert);
        if (lines->state() != db::Dataset::State::Insert) { // lines brought only from other documents
            needsMore[f.objectName()] = "Insert: " + dialogs->messages().join(" | ");
            dialogs->shown.clear();
            return;
        }
        const int first = grid->currentIndex().row();
        if (!fill(first)) return QTest::keyClick(grid, Qt::Key_Escape);
        // Enter from cell to cell up to the last one; a list that opens on an empty cell or a
        // refusal stops the clerk.
        for (int step = 0; step <= grid->model()->columnCount() && lines->state() == db::Dataset::State::Insert &&
                           dialogs->messages().isEmpty() && modals.isEmpty();
             ++step) {
            QWidget *editor = grid->indexWidget(grid->currentIndex());
            QTest::keyClick(editor ? editor : static_cast<QWidget *>(grid), Qt::Key_Return);
        }
        if (lines->state() != db::Dataset::State::Browse) {
            needsMore[f.objectName()] =
                !dialogs->messages().isEmpty()
                    ? dialogs->messages().join(" | ").section('\n', 0, 0)
                    : !modals.isEmpty() ? "list at " + grid->fieldAt(grid->currentIndex().column()) : "nothing";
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
        // Lines that need more than a code and a quantity: the refusal at Enter on the last cell,
        // or the list of the next empty lookup cell that Enter opens.
        "BuktiBayarFrm: Harus pilih DETAIL !",
        "JurnalMemoFrm: Harus pilih DETAIL !",
        "KasKecilFrm: Harus pilih DETAIL !",
        "FakturTerkirimFrm: NO_REG_OS_REFF harus diisi !",
        "POFrm: list at NO_BOM",
        "Pembelian3Frm: list at NO_SERIAL",
        "SerahTerimaBJFrm: list at NO_SERIAL",
        // WIP floor lines: the first pick leaves the item code empty.
        "PemasukanWasteFrm: KD_ITEM harus diisi !",
        "TerimaBBFrm: KD_ITEM harus diisi !",
        "TerimaHslCuttingFrm: KD_ITEM harus diisi !",
        "TerimaHslSewingFrm: KD_ITEM harus diisi !",
        "TerimaJasaBordirFrm: KD_ITEM harus diisi !",
        "TerimaJasaWashingFrm: KD_ITEM harus diisi !",
    };
    met.sort();
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(met, sorted);
    EXPECT_GE(posted, 13);
}

} // namespace
} // namespace kalvora::test
