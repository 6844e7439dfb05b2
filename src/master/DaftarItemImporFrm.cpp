/*
 * Lists the items with import code 1 outside group 40, together with the figures of their import
 * declaration, and keeps deletion out of reach. The shared item form builds the pages; the
 * constructor adds starting values for new rows, a code at saving and two pick lists. The
 * navigator's delete button is hidden again at each show and paint, after the base class has done
 * its own work on the form.
 */
#include "master/DaftarItemImporFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/DBNavigator.h"

#include <QToolButton>

namespace kalvora::master {

using app::BrowseList;
using itemlists::number;
using itemlists::text;

namespace {

// Items with code 1 are split with the finished goods form by group: group 40 goes there, other
// groups come here. An item whose group is null appears in neither, since a comparison with null
// is not true.
BrowseList daftarItem() {
    // Some numbers, such as KURS and the tax columns, are given an empty format in place of the
    // default that number() applies to JML and HRG.
    return {
        .caption = "Daftar &Item Barang",
        .sql = "select * from daftar_item where isimpor='1' and kd_kel <> '40'\n",
        .fields = itemlists::itemFields({number("KG_A", "0.0,0;(0.0,0);-"),
                                         text("PPN", 3),
                                         text("BKP", 1),
                                         text("ISIMPOR", 1, true),
                                         text("AKTIF", 1),
                                         text("BCODE_D", 20),
                                         number("NO_PIB", {}),
                                         text("KD_EXT", 20),
                                         text("KD_PARENT", 12),
                                         text("KETERANGAN", 255),
                                         number("JML"),
                                         number("HRG"),
                                         text("MU", 3),
                                         number("KURS", {}),
                                         number("SUB_TOTAL", {}),
                                         number("PPN_PSN", {}),
                                         number("PPH", {}),
                                         number("PPNBN", {}),
                                         number("PPN_BBS", {}),
                                         number("PPH_BBS", {}),
                                         number("PPNBN_BBS", {}),
                                         number("KG_BERSIH", "0.0,0;(0.0,0);-")}),
        .selected = {"ID_PRINSIPAL\t5\tNo. ID\tT\tSUPLIER",
                     "PRINSIPAL\t14\tNama Suplier\tT\tSUPLIER",
                     "AKTIF\t5\tAKTIF",
                     "KD_KEL\t4\tKode\tF\tK E L O M P O K",
                     "KELOMPOK\t21\tKelompok\tT\tK E L O M P O K",
                     "NO_PIB\t8\tNO_PIB\tT",
                     "KD_EXT\t10\tKD_EXT\tF",
                     "KD_PARENT\t10\tKD_PARENT\tF",
                     "KD_ITEM\t8\tKode\tF\tITEM BARANG",
                     "NAMA_ITEM\t21\tKeterangan\tF\tITEM BARANG",
                     "KETERANGAN\t31\tSpesifikasi Teknis\tF\tITEM BARANG",
                     "COLOR\t5\tColor\tF\tITEM BARANG",
                     "SUB_KELOMPOK\t11\tSub Kelompok\tF\tITEM BARANG",
                     "SAT_D\t10\tSatuan\tF\tITEM BARANG",
                     "JML\t5\tJumlah\tT\tDATA PIB",
                     "HRG\t4\tHarga\tT\tDATA PIB",
                     "MU\t3\tMU\tT\tDATA PIB",
                     "KURS\t5\tKurs\tT\tDATA PIB",
                     "SUB_TOTAL\t10\tSub Total\tT\tDATA PIB",
                     "PPN_PSN\t3\tPPN\tT\tTARIF %",
                     "PPH\t3\tPPh\tT\tTARIF %",
                     "PPNBN\t6\tPPnBM\tT\tTARIF %",
                     "PPN_BBS\t3\tPPN\tT\tDIBEBASKAN",
                     "PPH_BBS\t3\tPPh\tT\tDIBEBASKAN",
                     "PPNBN_BBS\t6\tPPnBM\tT\tDIBEBASKAN",
                     "KG_BERSIH\t11\tBERAT~BERSIH (Kg)\tF",
                     "BKP\t3\tBKP\tF",
                     "PPN\t4\tPPN\tF",
                     "BCODE_D\t20\tKD_PERK_BB\tF"},
        .controlType = {"AKTIF;CheckBox;1;0"},
        .table = "daftar_item",
        .keyFields = {"KD_ITEM"},
    };
}

const app::FormRegistration registration = app::registerForm<TDaftarItemImporFrm>("TDaftarItemImporFrm");

} // namespace

TDaftarItemImporFrm::TDaftarItemImporFrm(QWidget *owner)
    : TItemListsFrm("DaftarItemImporFrm", daftarItem(), owner) {
    // The two hooks follow a new row through its life: starting values when it is made, its code
    // just before it is saved.
    qB1->newRecord.add([this](db::Dataset &) { qB1NewRecord(); });
    qB1->beforePost.add([this](db::Dataset &) { qB1BeforePost(); });
    dbGrid1->setPickList("PPN", {"EXC", "INC", "-"}, true);
    // The grid shows the caption before the tab and stores the code after it, so NON BKP is saved
    // as 0.
    dbGrid1->setPickList("BKP", {"BKP\t1", "NON BKP\t0", "BEBAS PAJAK\t2"}, true);
}

// Fills in what the user would otherwise have to know; the values can still be changed before the
// row is posted, as nothing here checks them again.
void TDaftarItemImporFrm::qB1NewRecord() {
    qB1->setValue("PPN", "EXC");
    // The select asks for isimpor 1, so a row saved without it would be gone from this list at the
    // next read.
    qB1->setValue("ISIMPOR", "1");
    qB1->setValue("NO_PIB", "19900000");
}

// A code typed by the user is kept, and just an empty one draws a number from seq_item. That
// sequence also serves the codes of the general item form, so the numbers advance for both.
void TDaftarItemImporFrm::qB1BeforePost() {
    // Imported items take the item number alone, with no group prefix.
    if (qB1->text("KD_ITEM").isEmpty())
        qB1->setValue("KD_ITEM", QString::number(db::StoredProc::nextValue(app::DMFrm->OS, "seq_item")));
}

// Items of the import declarations are deleted with their declaration, never here.
void TDaftarItemImporFrm::paintEvent(QPaintEvent *e) {
    TItemListsFrm::paintEvent(e);
    // This must follow the base call, which may have changed the button. Hiding a button that is
    // already hidden does nothing in Qt, so doing it while painting does not start an endless
    // round of repaints.
    dbNavigator->button(ui::DBNavigator::Delete)->setVisible(false);
}

// Hides the button as the form appears, so that it does not show until the first paint.
void TDaftarItemImporFrm::showEvent(QShowEvent *e) {
    TItemListsFrm::showEvent(e);
    dbNavigator->button(ui::DBNavigator::Delete)->setVisible(false);
}

} // namespace kalvora::master
