#pragma once

#include "app/templates/SlipLayout.h"

#include <QObject>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class Band;
class Report;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::ppic {

// What differs between the slips of the production transfers: the title and the three signature
// boxes (caption over the box, function under it).
struct ProduksiSlipDecl {
    QString title;
    QList<QPair<QString, QString>> boxes = {{"Mengetahui", "PPIC"}, {"Diserahkan", "Produksi"}, {"Penerima", "Gudang"}};
    bool partner = false; // the header's partner and address in place of the BOM's buyer and country
};

// The printed production transfer qrBukti, 210 x 140 mm: company header with the title, key and
// date; on the first page the style line the document is for; the lines with what was moved, the
// stock and the requirement, at most ten on the first page; the note and three signature boxes.
class TProduksiSlip : public QObject {
    Q_OBJECT
public:
    TProduksiSlip(db::Query *qBMaster, db::Query *qBDetail, db::Query *qBom, const ProduksiSlipDecl &decl,
                  QObject *parent);
    ~TProduksiSlip() override;

    report::Report *qrBukti;
    report::ReportLabel *qrlNoUrut;
    int PageCounter = 0;

    void DetailBandBeforePrint(report::Band &detail);

private:
    app::SlipData m_data;
    report::QueryDataSource *m_bom;
};

} // namespace kalvora::ppic
