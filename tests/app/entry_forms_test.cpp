// The entry pages of the document forms as a clerk with every right finds them.
#include "ShellFixture.h"
#include "finance/FinanceFixture.h"

#include "app/templates/TransaksiFrm.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace kalvora::test {
namespace {

class EntryFormsTest : public ShellTest {};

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

// Every document form of the menu: on its entry page the navigator's "+" starts a new document
// without a message, the header waiting in insert state; Cancel leaves it. The company has its
// chart and posting accounts set up, the depot's returns account among them.
TEST_F(EntryFormsTest, EveryDocumentFormStartsANewDocument) {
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
    // A window that opens where none should is noted and closed, so that the walk goes on.
    QStringList modals;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&modals] {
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
        f->dbNavigator->button(ui::DBNavigator::Cancel)->click();
        EXPECT_FALSE(f->qBMaster->isEditing());
        closeForm(f);
    }
    EXPECT_GT(documentForms, 40);
}

} // namespace
} // namespace kalvora::test
