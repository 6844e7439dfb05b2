// The entry pages of the document forms as a clerk with every right finds them.
#include "ShellFixture.h"

#include "app/templates/TransaksiFrm.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"

#include <QTabWidget>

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

} // namespace
} // namespace kalvora::test
