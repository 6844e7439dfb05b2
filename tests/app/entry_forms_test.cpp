// The entry pages of the document forms as a clerk with every right finds them.
#include "ShellFixture.h"
#include "finance/FinanceFixture.h"

#include "app/templates/TransaksiFrm.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"

#include <QApplication>
#include <QHash>
#include <QMap>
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
    void startEveryNewDocument(const std::function<void(app::TTransaksiFrm &)> &then);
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
void EntryFormsTest::startEveryNewDocument(const std::function<void(app::TTransaksiFrm &)> &then) {
    addFinanceAccounts(admin());
    admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail, iskas_besar)"
                 " values ('1141301', 'PIUTANG RETUR PUSAT', '1', '0')");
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

} // namespace
} // namespace kalvora::test
