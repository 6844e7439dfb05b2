#include "sales/SalesRecaps.h"

namespace kalvora::sales {

using app::PeriodCondition;

QString netSalesRecapSql(const QString &view) {
    const QString grouped =
        "tgl, id_prinsipal, nama_prinsipal, id_outlet, nama_outlet, id_slsman, slsman, kd_item, "
        "keterangan, sat_a, sat_t, sat_d, ra, rt, rd";
    QStringList sums;
    for (const QString suffix : {"", "_rtr"})
        for (const char *c : {"qty_a", "qty_t", "qty_d", "qty_x", "qty_y", "sub_total_gross", "tot_disc_reg",
                              "tot_disc_tpr", "dpp", "ppn10", "total"})
            sums << QStringLiteral("sum(%1%2) as %1%2").arg(c, suffix);
    sums << "sum(total+total_rtr) as penjualan_net";
    return "select * from (\nselect " + grouped + ",\n" + sums.join(", ") + "\nfrom " + view + "\nwhere " +
           PeriodCondition + "\ngroup by " + grouped + "\n) r";
}

} // namespace kalvora::sales
