// The filter button on the partner form's entry page: the dialog shows, its choices are kept for
// the next filter of the partner list, and nothing is read again.
#include "app/templates/BrowseFixture.h"

#include "master/DaftarPrinsipalFrm.h"

#include <QLineEdit>
#include <QTabWidget>

namespace kalvora::test {
namespace {

class PartnerEntryFilterTest : public BrowseTest {};

TEST_F(PartnerEntryFilterTest, DialogKeepsItsChoicesAndReadsNothing) {
    admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, kota) values"
                 " ('1', 'KAIN JAYA', 'BANDUNG'), ('2', 'BENANG MAS', 'SOLO')");
    auto *f = open<master::TDaftarPrinsipalFrm>("Prinsipal1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_EQ(f->qBMaster->text("ID_PRINSIPAL"), "1");
    // Changes on the server show only where something is read again.
    admin().exec("update daftar_prinsipal set nama_prinsipal = 'KAIN JAYA ABADI' where id_prinsipal = '1'");
    admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, kota) values ('3', 'BENANG EMAS', 'SOLO')");
    bool shown = false;
    filter(f, [&shown](app::TFilterFrm &d) {
        shown = true;
        d.ECari->setText("BENANG");
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->tsInput);
    EXPECT_EQ(f->SearchText, "BENANG");
    EXPECT_EQ(f->qBMaster->text("NAMA_PRINSIPAL"), "KAIN JAYA");
    EXPECT_TRUE(f->page(0).SavedWhere.isEmpty());
    QStringList ids = column(f->dbGrid1, "ID_PRINSIPAL");
    ids.sort();
    EXPECT_EQ(ids, QStringList({"1", "2"}));

    // The partner list's next filter is offered the kept choice and applies it.
    f->PageControl1->setCurrentIndex(0);
    QString offered;
    filter(f, [&offered](app::TFilterFrm &d) { offered = d.ECari->text(); });
    EXPECT_EQ(offered, "BENANG");
    QStringList names = column(f->dbGrid1, "NAMA_PRINSIPAL");
    names.sort();
    EXPECT_EQ(names, QStringList({"BENANG EMAS", "BENANG MAS"}));
    EXPECT_EQ(f->pLeft2->text(), "2");
}

} // namespace
} // namespace kalvora::test
