#include "sales/OrderSalesFrm.h"

#include "app/FormRegistry.h"

namespace kalvora::sales {

using app::BrowseList;
using app::TransaksiPage;

namespace {

app::TransaksiDecl suratJalan() {
    return {
        .entryCaption = "&Surat Jalan",
        .headerTable = "order_sales",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_penjualan",
        .keyKind = "2100",
        .lineTable = "order_sales_d",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = "180",
        .lineSelected = {"KD_ITEM\t10\tKODE\tF", "KETERANGAN\t36\tNAMA BARANG\tT",
                         "QTY_A_ORDER_ORG\t4\tA\tF\tJUMLAH", "QTY_T_ORDER_ORG\t3\tT\tF\tJUMLAH",
                         "QTY_D_ORDER_ORG\t4\tD\tF\tJUMLAH", "HRG_D\t10\tHARGA\tT",
                         "SUB_TOTAL\t12\tSUB TOTAL\tT"},
        .lineCopies = {{"TGL_MINTA_DIKIRIM", "TGL"},
                       {"TGL", "TGL"},
                       {"ID_OUTLET", "ID_OUTLET"},
                       {"KD_DEPO", "KD_DEPO"},
                       {"KD_LOKASI", "KD_LOKASI"}},
        .lineFlags = {{"MODE_CALC", "1"},
                      {"DISC_VAL_PSN", 0},
                      {"DISC_VAL_RP", 0},
                      {"DISC_TPR_MIX_PSN", 0},
                      {"DISC_TPR_MIX2_PSN", 0},
                      {"DISC_REG_MIX_PSN", 0},
                      {"DISC_REG_MIX2_PSN", 0},
                      {"DISC_TPR_MIX_RP", 0},
                      {"DISC_TPR_MIX2_RP", 0},
                      {"DISC_REG_MIX_RP", 0},
                      {"DISC_REG_MIX2_RP", 0}},
        .lineFromHeader = {{"TIPE_HARGA", "TIPE_HARGA"}, {"ID_PRINSIPAL", "ID_OUTLET"}},
    };
}

// The recap pages (3 to 8) join with their statements; like the line list they stay hidden here.
std::vector<TransaksiPage> pages() {
    return {
        {.list = {.caption = "&Daftar Surat Jalan",
                  .sql = "select * from vorder_sales_new",
                  .fields = {},
                  .selected = {"NO_BUKTI\t15\tNOMOR\tF\tSURAT JALAN",
                               "NO_REG_OS\t12\tNO. REG\tF\tSURAT JALAN", "TGL\t11\tTGL\tF",
                               "ISPOST\t3\tPost\tF\tSTATUS", "ISBATAL\t4\tBatal\tF\tSTATUS",
                               "NO_REFF\t12\tKONTRAK\tF", "JENIS\t8\tJENIS\tF",
                               "ID_OUTLET\t6\tNO. ID\tF\tOUTLET", "NAMA_OUTLET\t30\tNAMA\tF\tOUTLET",
                               "KETERANGAN\t30\tKETERANGAN\tF", "QTY_D\t8\tQTY\tF",
                               "NILAI_FAKTUR\t14\tNILAI FAKTUR\tF"},
                  .sums = {"QTY_D"}}},
        {.list = {.caption = "Daftar Order Sales &Detail",
                  .sql = "select * from vorder_sales_d",
                  .fields = {},
                  .selected = {}},
         .hidden = true},
    };
}

const app::FormRegistration registration({
    .menuItem = "OrderSales1",
    .formClass = "TOrderSalesFrm",
    .rights = app::RightsKind::Seven,
    .title = app::TitleRule::Caption,
    .pageCaption = {},
    .create = [](QWidget *owner) -> app::ChildForm * { return new TOrderSalesFrm(owner); },
    .pending = false,
});

} // namespace

TOrderSalesFrm::TOrderSalesFrm(QWidget *owner)
    : TTransaksiFrm("OrderSalesFrm", suratJalan(), pages(), owner) {}

void TOrderSalesFrm::newHeaderDefaults() {
    qBMaster->setValue("ISBKP", "1");
}

void TOrderSalesFrm::headerSaveRules() {
    const db::Decimal faktur = qBMaster->value("NILAI_FAKTUR").value<db::Decimal>();
    const db::Decimal bayar = qBMaster->value("BAYAR").value<db::Decimal>();
    qBMaster->setValue("NILAI_TAGIHAN", QVariant::fromValue(faktur - bayar));
}

void TOrderSalesFrm::qBMasterAfterPost() {
    TTransaksiFrm::qBMasterAfterPost();
    // The server spreads header discounts over the lines.
    const db::Decimal disc = qBMaster->value("DISC_VAL_RP").value<db::Decimal>() +
                             qBMaster->value("DISC_CASH_RP").value<db::Decimal>();
    if (qBMaster->text("ISPOST") == "0" && !disc.isZero()) {
        qBDetail->close();
        qBDetail->open();
    }
}

} // namespace kalvora::sales
