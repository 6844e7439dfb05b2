/*
 * Shows the debit and credit history of one invoice in a small read-only window. The constructor
 * ties a query on the given view to the grid once; each call of showInvoice then binds another
 * invoice key, reads again, recomputes the footer and the open amount, and brings the window
 * forward.
 */
#include "finance/KartuPiutangFrm.h"

#include "app/DMFrm.h"
#include "app/templates/Lookups.h"
#include "finance/FinancePanels.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kalvora::finance {

namespace {
const QString Amount = "#,#;(#,#);-";
}

TKartuPiutangFrm::TKartuPiutangFrm(const QString &view, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("KartuPiutangFrm");
    // Closing destroys the object, so a caller must drop or guard its pointer once the window has
    // been closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    qB = new db::Query(&app::DMFrm->OS, this);
    qB->setObjectName("qB");
    // The view's name comes from the card's declaration, never from input.
    qB->setSql("select * from " + view + " where no_faktur=:no_faktur order by tgl");
    // The fields are declared before the first opening, so their formats are in place for each
    // invoice read later.
    qB->addField(db::Field::data("TGL", 0, {}, "dd mmm yyyy"));
    qB->addField(db::Field::data("NO_REG_BUKTI"));
    qB->addField(db::Field::data("JNS_TRANSAKSI", 20));
    qB->addField(db::Field::data("KETERANGAN", 255));
    qB->addField(db::Field::data("DEBET", 0, {}, Amount));
    qB->addField(db::Field::data("KREDIT", 0, {}, Amount));

    dbGrid1 = new ui::DBGrid(this);
    dbGrid1->setObjectName("dbGrid1");
    dbGrid1->setSelected({"TGL\t11\tTanggal\tF\tBUKTI", "NO_REG_BUKTI\t11\tNomer\tF\tBUKTI",
                          "JNS_TRANSAKSI\t12\tJenis\tF\tBUKTI", "KETERANGAN\t30\tKETERANGAN\tT", "DEBET\t13\tDEBET\tF",
                          "KREDIT\t13\tKREDIT\tF"});
    dbGrid1->setReadOnly(true);
    dbGrid1->setFooterVisible(true);
    dbGrid1->setDataSource(qB);

    lSisa = new QLabel(this);
    lSisa->setObjectName("lSisa");
    auto *btnTutup = new QPushButton("&Tutup", this);
    btnTutup->setObjectName("btnTutup");
    connect(btnTutup, &QPushButton::clicked, this, &QDialog::close);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lSisa, 1);
    bottom->addWidget(btnTutup);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dbGrid1, 1);
    layout->addLayout(bottom);
    setFixedSize(760, 320);
}

void TKartuPiutangFrm::showInvoice(const QString &noFaktur, const QString &title) {
    setWindowTitle(title);
    // Closed before the key changes, so the rows of the previous invoice do not stay under the new
    // title.
    qB->close();
    qB->setParam("no_faktur", noFaktur, db::ParamType::Number);
    app::reopenQuery(*qB, this);
    // Must follow the reopening: the footer and the returned balance come from the grid's current
    // rows.
    const db::Decimal sisa = footDebetKredit(*dbGrid1);
    lSisa->setText("Sisa Tagihan : " + db::DisplayFormat::format(QVariant::fromValue(sisa), Amount));
    show();
    // A window that is already visible is not brought forward by show() alone.
    raise();
}

} // namespace kalvora::finance
