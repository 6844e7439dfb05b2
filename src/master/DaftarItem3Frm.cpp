/*
 * Lists the items of group 40 in an editable grid and turns away new rows typed there. The shared
 * item form builds the pages from the declaration below; the constructor adds the insert check and
 * the captions for the contract codes. Existing rows are not touched by that check, so it bars
 * adding and nothing else.
 */
#include "master/DaftarItem3Frm.h"

#include "app/FormRegistry.h"
#include "platform/ui/Dialogs.h"

namespace kalvora::master {

using app::BrowseList;
using itemlists::number;
using itemlists::text;

namespace {

// The remarks inside the select each end at their own line break. Without those breaks the two
// conditions after them would become part of a remark and the list would show other groups too.
BrowseList daftarItem() {
    return {
        .caption = "Daftar &Item Barang",
        .sql = "select * from daftar_item where isimpor in ('0', '1',  '3')\n"
               "-- 0 = BJ ORDERAN LOKAL\n-- 1 = BJ ORDERAN MAKLON\n-- 3 = BJ ORDERAN EXPOR\n"
               "and kd_item <> '40000000' and kd_kel='40'\n",
        .fields = itemlists::itemFields({number("KG_A", "0.0,0;(0.0,0);-"), text("ISIMPOR", 1, true),
                                         text("AKTIF", 1), text("KD_EXT", 20)}),
        .selected = {"ID_PRINSIPAL\t5\tID\tF\tCUSTOMER", "PRINSIPAL\t11\tNama\tT\tCUSTOMER",
                     "AKTIF\t5\tAKTIF", "KD_KEL\t6\tKode\tF\tK E L O M P O K",
                     "KELOMPOK\t13\tKelompok\tT\tK E L O M P O K", "KD_EXT\t11\tNO BOM\tF",
                     "KD_ITEM\t10\tKode\tT\tITEM BARANG", "NAMA_ITEM\t41\tKeterangan\tF\tITEM BARANG",
                     "COLOR\t8\tColor\tF\tITEM BARANG", "SUB_KELOMPOK\t11\tSub Kelompok\tF\tITEM BARANG",
                     "SAT_D\t5\tSATUAN\tF", "ISIMPOR\t10\tJENIS~KONTRAK\tF"},
        .controlType = {"AKTIF;CheckBox;1;0"},
        .table = "daftar_item",
        .keyFields = {"KD_ITEM"},
    };
}

const app::FormRegistration registration = app::registerForm<TDaftarItem3Frm>("TDaftarItem3Frm");

} // namespace

TDaftarItem3Frm::TDaftarItem3Frm(QWidget *owner) : TItemListsFrm("DaftarItem3Frm", daftarItem(), owner) {
    qB1->beforeInsert.add([this](db::Dataset &) { qB1BeforeInsert(); });
    // The codes offered are the three the select lets through, so picking another contract type
    // keeps the item in this list.
    dbGrid1->setPickList("ISIMPOR", {"LOKAL\t0", "MAKLON\t1", "EKSPOR\t3"}, true);
}

// Runs before the row is made: the user is told that bills of material create these items, then
// the throw stops the insert.
void TDaftarItem3Frm::qB1BeforeInsert() {
    ui::Dialogs::info("Master barang jadi terbentuk otomatis saat membuat BOM !", this);
    throw db::Abort{};
}

} // namespace kalvora::master
