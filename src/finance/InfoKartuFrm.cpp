/*
 * Shows what each partner owes or is owed over a period, for customers and for suppliers, with one
 * form class driven by two declarations that are registered at program start. The filter button
 * binds the dates, the name pattern and the currency, reads the card, hides rows without figures
 * if asked and sums the visible ones into the footer. A change of the current row reads that
 * partner's documents into the side panel's grid through the same binding helper. Both statements
 * treat the end date as an exclusive bound, so they must be changed together with bindQuery.
 */
#include "finance/InfoKartuFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/TransaksiLines.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace kalvora::finance {

namespace {

// The sections are for positive, negative and zero: a negative amount prints in brackets and zero
// as a dash.
const QString Amount = "#,#;(#,#);-";

// Every partner of the list with its figures: the opening balance over all its movements before
// the start, the debits and booked payments from the start to the end of the last day, and the
// currency code, "x" for a partner without any figure.
QString cardSql(const QString &partners, const QString &id, const QString &name, const QString &debits,
                const QString &jenis) {
    // The debits subquery must deliver the columns id, awal and debet, as the outer select joins
    // and reads them by these names. Both joins are left joins and a filtered sum without rows is
    // null, so every figure goes through coalesce; otherwise one missing side would blank the
    // difference. With debits of 500 and payments of 200 before the start, awal is 300. A partner
    // whose earlier debits and payments cancel out, and who has nothing in the period, is also
    // marked 'x'.
    return "select c.*, case when c.awal = 0 and c.debet = 0 and c.kredit = 0 then 'x'"
           " else cast(:pmu as varchar(3)) end as mu from (\n"
           " select p." + id + ", p." + name + ", coalesce(d.awal, 0) - coalesce(k.awal, 0) as awal,"
           " coalesce(d.debet, 0) as debet, coalesce(k.kredit, 0) as kredit\n"
           " from " + partners + " p\n"
           " left join (" + debits + ") d on d.id = p." + id + "\n"
           " left join (select id_outlet as id, sum(bayar) filter (where tgl < :pawal) as awal,"
           " sum(bayar) filter (where tgl >= :pawal) as kredit\n"
           "  from vpembayaran_kartu where jns_bayar = '" + jenis + "' and mu = :pmu and tgl < :pakhir"
           " group by id_outlet) k on k.id = p." + id + "\n"
           " where p." + name + " like :pcustomer\n"
           ") c\norder by c." + id;
}

// The view's id_prinsipal is joined to the customer's id_outlet here. Each debit is the receivable
// plus the d_pph23 amount, in the card and in the documents alike, and the date that places it
// before or inside the period is the sales order's.
KartuDecl piutang() {
    const QString debits =
        "select v.id_prinsipal as id, sum(v.d_piutang + v.d_pph23) filter (where s.tgl < :pawal) as awal,"
        " sum(v.d_piutang + v.d_pph23) filter (where s.tgl >= :pawal) as debet\n"
        "  from vorder_sales_jurnal v join order_sales s on s.no_reg_os = v.no_reg_os\n"
        "  where v.mu = :pmu and s.mu = :pmu and s.tgl < :pakhir group by v.id_prinsipal";
    return {
        .formClass = "TInfoKartuPiutangFrm",
        .listCaption = "Daftar Piutang (AR)",
        .pageCaption = "&Kartu Piutang",
        .idField = "ID_OUTLET",
        .nameField = "NAMA_OUTLET",
        .selected = {"ID_OUTLET\t6\tID\tF", "NAMA_OUTLET\t45\tCUSTOMER\tF", "AWAL\t20\tAWAL\tF",
                     "DEBET\t15\tDEBET\tF\tBERJALAN", "KREDIT\t15\tKREDIT\tF\tBERJALAN", "AKHIR\t20\tAKHIR\tF"},
        .cardSql = cardSql("daftar_outlet", "id_outlet", "nama_outlet", debits, "BAYAR AR"),
        .docsSql =
            "select * from (\n"
            " select s.tgl, s.id_outlet, s.no_reg_os as no_bukti, 'SURAT JALAN'::varchar(11) as jenis,"
            " coalesce(v.d_piutang + v.d_pph23, 0) as debet, 0::numeric as kredit, s.keterangan\n"
            " from order_sales s join vorder_sales_jurnal v on v.no_reg_os = s.no_reg_os\n"
            " where s.ispost = '1' and s.tgl >= :pawal and s.tgl < :pakhir and v.mu = :pmu and s.id_outlet = :pcustomer\n"
            " union all\n"
            " select tgl, id_outlet, no_reg_os, 'PEMBAYARAN', 0, bayar, keterangan from vpembayaran_kartu\n"
            " where jns_bayar = 'BAYAR AR' and tgl >= :pawal and tgl < :pakhir and mu = :pmu and id_outlet = :pcustomer\n"
            ") d\norder by tgl",
        .endFollowsStart = true,
        .titleSort = true,
    };
}

// In the documents' union the column names come from the first select, so the payments' id_outlet
// arrives as id_prinsipal, the name the form's field list expects. The columns of both selects are
// matched by position and have to stay in the same order.
KartuDecl hutang() {
    const QString debits =
        "select v.id_prinsipal as id, sum(v.k_hutang) filter (where s.tgl < :pawal) as awal,"
        " sum(v.k_hutang) filter (where s.tgl >= :pawal) as debet\n"
        "  from vpembelian_jurnal v join pembelian s on s.no_reg_os = v.no_reg_os\n"
        "  where v.mu = :pmu and s.mu = :pmu and s.tgl < :pakhir group by v.id_prinsipal";
    return {
        .formClass = "TInfoKartuHutangFrm",
        .listCaption = "Daftar Hutang (AP)",
        .pageCaption = "&Kartu Hutang",
        .idField = "ID_PRINSIPAL",
        .nameField = "NAMA_PRINSIPAL",
        .selected = {"ID_PRINSIPAL\t6\tID\tF\tREKANAN / SUPLIER", "NAMA_PRINSIPAL\t35\tNAMA\tF\tREKANAN / SUPLIER",
                     "AWAL\t20\tAWAL\tF", "DEBET\t15\tDEBET\tF\tBERJALAN", "KREDIT\t15\tKREDIT\tF\tBERJALAN",
                     "AKHIR\t20\tAKHIR\tF"},
        .cardSql = cardSql("daftar_prinsipal", "id_prinsipal", "nama_prinsipal", debits, "BAYAR AP"),
        .docsSql =
            "select * from (\n"
            " select s.tgl, s.id_prinsipal, s.no_reg_os as no_bukti, 'LPB'::varchar(7) as jenis,"
            " coalesce(v.k_hutang, 0) as debet, 0::numeric as kredit, s.keterangan\n"
            " from pembelian s join vpembelian_jurnal v on v.no_reg_os = s.no_reg_os\n"
            " where s.ispost = '1' and s.tgl >= :pawal and s.tgl < :pakhir and v.mu = :pmu and s.id_prinsipal = :pcustomer\n"
            " union all\n"
            " select tgl, id_outlet, no_reg_os, 'DIBAYAR', 0, bayar, keterangan from vpembayaran_kartu\n"
            " where jns_bayar = 'BAYAR AP' and tgl >= :pawal and tgl < :pakhir and mu = :pmu and id_outlet = :pcustomer\n"
            ") d\norder by tgl",
        .periodInTitle = true,
    };
}

// The initializer runs while the program loads, before any form can be asked for by its class
// name. The factory copies the declaration, because the loop's reference ends with the loop while
// the factory is called much later.
const bool registered = [] {
    for (const KartuDecl &k : {piutang(), hutang()})
        app::FormRegistry::addFactory(k.formClass, [k](QWidget *owner) -> app::ChildForm * { return new TInfoKartuFrm(k, owner); });
    return true;
}();

app::BrowseList cardList(const KartuDecl &k) {
    // AKHIR is not in the statement: it is a calculated field which the form's constructor fills
    // through calcFields. MU is read for the documents' title but is not among the selected
    // columns, so the grid doesn't show it.
    db::Field akhir = db::Field::calculated("AKHIR", db::FieldType::Number, 0, "AKHIR");
    akhir.displayFormat = Amount;
    std::vector<db::Field> fields = {db::Field::data(k.idField, 6), db::Field::data(k.nameField, 50),
                                     db::Field::data("AWAL", 0, {}, Amount), db::Field::data("DEBET", 0, {}, Amount),
                                     db::Field::data("KREDIT", 0, {}, Amount), akhir, db::Field::data("MU", 3)};
    for (db::Field &f : fields) f.readOnly = true;
    return {.caption = k.listCaption, .sql = k.cardSql, .fields = fields, .selected = k.selected,
            .sortable = k.titleSort};
}

} // namespace

// Dropping the first letter turns "TInfoKartuPiutangFrm" into "InfoKartuPiutangFrm" for the base
// class. The base is built before m_decl exists, so the list has to be made from the parameter.
TInfoKartuFrm::TInfoKartuFrm(const KartuDecl &decl, QWidget *owner)
    : TBrowseFrm(QString(decl.formClass).mid(1), {cardList(decl)}, owner), m_decl(decl) {
    // The base class has built the query and the grid; these are second names for the same
    // objects, not new ones.
    qB4 = qB1;
    dbGrid4 = dbGrid1;
    // One page shows, under its own caption; the registry key keeps the list's.
    PageControl1->setTabText(0, decl.pageCaption);
    TabSheet1->setObjectName("TabSheet4");
    dbGrid4->setReadOnly(true);
    // The closing balance is opening plus debits minus payments, for example 300 + 100 - 150 =
    // 250. It is worked out in decimals, so no binary rounding creeps in.
    qB4->calcFields.add([](db::Query::CalcRow &row) {
        row.setValue("AKHIR", QVariant::fromValue(row.value("AWAL").value<db::Decimal>() +
                                                  row.value("DEBET").value<db::Decimal>() -
                                                  row.value("KREDIT").value<db::Decimal>()));
    });
    // The currency is bound at each opening, so a click on the other radio button shows only with
    // the next read. The other three parameters come from bindQuery.
    qB4->beforeOpen.add([this](db::Query &q) { q.setParam("pmu", currency(), db::ParamType::Text); });
    // Rows are hidden by their number, so a reset of the query makes the old choice meaningless
    // and it has to be worked out again.
    connect(qB4, &db::Query::reset, this, &TInfoKartuFrm::applyRowFilter);

    pTop4 = new QWidget(TabSheet1);
    pTop4->setObjectName("pTop4");
    auto *top = new QHBoxLayout(pTop4);
    top->setContentsMargins(4, 2, 4, 2);
    VTglAwal = new QDateEdit(pTop4);
    VTglAwal->setObjectName("VTglAwal");
    vTglAkhir = new QDateEdit(pTop4);
    vTglAkhir->setObjectName("vTglAkhir");
    for (QDateEdit *d : {VTglAwal, vTglAkhir}) {
        d->setDisplayFormat("dd MMM yyyy");
        d->setCalendarPopup(true);
    }
    Edit1 = new QLineEdit(pTop4);
    Edit1->setObjectName("Edit1");
    auto *rgMU = new QGroupBox(" Mata Uang ", pTop4);
    rgMU->setObjectName("rgMU");
    auto *mu = new QHBoxLayout(rgMU);
    rbIDR = new QRadioButton("1. IDR", rgMU);
    rbUSD = new QRadioButton("2. USD", rgMU);
    rbIDR->setChecked(true);
    mu->addWidget(rbIDR);
    mu->addWidget(rbUSD);
    CheckBox2 = new QCheckBox("Tampilkan yang ada saldo saja", pTop4);
    CheckBox2->setObjectName("CheckBox2");
    cbBukti = new QCheckBox("Tampilkan bukti transaksi", pTop4);
    cbBukti->setObjectName("cbBukti");
    BitBtn100 = new QPushButton("&Filter", pTop4);
    BitBtn100->setObjectName("BitBtn100");
    top->addWidget(VTglAwal);
    top->addWidget(new QLabel("s/d", pTop4));
    top->addWidget(vTglAkhir);
    top->addWidget(Edit1);
    top->addWidget(rgMU);
    auto *checks = new QVBoxLayout;
    checks->addWidget(CheckBox2);
    checks->addWidget(cbBukti);
    top->addLayout(checks);
    top->addWidget(BitBtn100);
    top->addStretch();

    pBukti = new QWidget(TabSheet1);
    pBukti->setObjectName("pBukti");
    auto *side = new QVBoxLayout(pBukti);
    side->setContentsMargins(0, 0, 0, 0);
    LCustomer = new QLabel(pBukti);
    LCustomer->setObjectName("LCustomer");
    qB5 = new db::Query(&app::DMFrm->OS, this);
    qB5->setObjectName("qB5");
    qB5->setSql(decl.docsSql);
    qB5->addField(db::Field::data("TGL"));
    qB5->addField(db::Field::data(decl.idField, 6));
    qB5->addField(db::Field::data("NO_BUKTI"));
    qB5->addField(db::Field::data("JENIS", 11));
    qB5->addField(db::Field::data("DEBET", 0, {}, Amount));
    qB5->addField(db::Field::data("KREDIT", 0, {}, Amount));
    qB5->addField(db::Field::data("KETERANGAN", 255));
    // The documents get the currency in the same way as the card, since bindQuery leaves it out.
    qB5->beforeOpen.add([this](db::Query &q) { q.setParam("pmu", currency(), db::ParamType::Text); });
    dbGrid5 = new ui::DBGrid(pBukti);
    dbGrid5->setObjectName("dbGrid5");
    dbGrid5->setSelected({"NO_BUKTI\t11\tNO BUKTI\tF", "TGL\t12\tTGL\tF", "JENIS\t15\tJENIS\tF", "DEBET\t15\tDEBET\tF",
                          "KREDIT\t15\tKREDIT\tF", "KETERANGAN\t25\tKETERANGAN\tF"});
    dbGrid5->setFooterVisible(true);
    dbGrid5->setReadOnly(true);
    dbGrid5->setDataSource(qB5);
    dbGrid5->setLayoutStorage(objectName() + "dbGrid5");
    side->addWidget(LCustomer);
    side->addWidget(dbGrid5, 1);
    pBukti->hide();

    // Title panel, controls, then the card beside the documents.
    auto *page = static_cast<QVBoxLayout *>(TabSheet1->layout());
    // The grid is taken out of the page's vertical layout so that it can go into a row with the
    // documents, three parts to two. Removing it from the layout doesn't delete it. The controls
    // are added before that row and so stand above it.
    page->removeWidget(dbGrid4);
    page->addWidget(pTop4);
    auto *grids = new QHBoxLayout;
    grids->addWidget(dbGrid4, 3);
    grids->addWidget(pBukti, 2);
    page->addLayout(grids, 1);

    // The card's list tools have no list to work on; export stays.
    for (QToolButton *b : {tbFilter, tbFilter2, tbRefresh}) b->setEnabled(false);
    dbNavigator->setEnabled(false);

    connect(BitBtn100, &QPushButton::clicked, this, &TInfoKartuFrm::BitBtn100Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TInfoKartuFrm::CheckBox2Click);
    connect(cbBukti, &QCheckBox::clicked, this, &TInfoKartuFrm::cbBuktiClick);
    if (decl.endFollowsStart)
        connect(VTglAwal, &QDateEdit::dateChanged, this, [this](const QDate &d) {
            vTglAkhir->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
        });
    // The documents are read on each row change, even while their panel is hidden. A negative row
    // means that no partner is current, and then nothing is read.
    connect(qB4, &db::Query::currentRowChanged, this, [this](int row) {
        if (row >= 0) readDocuments(m_decl.periodInTitle);
    });
}

// The ampersand only marks the tab's shortcut key, so it is taken out: "&Kartu Piutang" becomes
// "Kartu Piutang".
void TInfoKartuFrm::tbExportClick() { dbGrid4->exportWithDialog(QString(m_decl.pageCaption).remove('&')); }

void TInfoKartuFrm::showEvent(QShowEvent *e) {
    // The card has no print of its own.
    CanPrint = false;
    TBrowseFrm::showEvent(e);
}

// The page's dates start at the server's day, and the card shows that day at once.
void TInfoKartuFrm::TabSheet1Show(int) {
    const QDate today = PeriodStart.date();
    // The start has to be set before the end. Where the end follows the start, this call can push
    // the end to the last day of the month, and the next line brings it back to today.
    VTglAwal->setDate(today);
    vTglAkhir->setDate(today);
    BitBtn100Click();
}

QString TInfoKartuFrm::currency() const { return rbUSD->isChecked() ? "USD" : "IDR"; }

// The period is half open, so documents with a time of day on the last date still count: 1 to 31
// January binds 1 January 00:00 and 1 February 00:00. The customer text is a like pattern for the
// card but an exact partner code for the documents, so the caller has to prepare it.
void TInfoKartuFrm::bindQuery(db::Query &q, const QString &customer) {
    q.setParam("pawal", VTglAwal->date().startOfDay(), db::ParamType::DateTime);
    q.setParam("pakhir", vTglAkhir->date().addDays(1).startOfDay(), db::ParamType::DateTime);
    q.setParam("pcustomer", customer, db::ParamType::Text);
}

void TInfoKartuFrm::BitBtn100Click() {
    // A new card makes the shown documents out of date, so their panel is closed first. Setting
    // the box from code doesn't emit clicked, so cbBuktiClick does not run and the panel must be
    // hidden here.
    if (cbBukti->isChecked()) {
        cbBukti->setChecked(false);
        pBukti->hide();
    }
    qB4->close();
    // The name may contain the typed text anywhere. An empty box gives "%%", which matches every
    // partner that has a name.
    bindQuery(*qB4, "%" + Edit1->text() + "%");
    if (!app::reopenQuery(*qB4, this)) return;
    // All rows must be loaded before the filter and the sums, as both loop only up to rowCount.
    qB4->fetchAll();
    applyRowFilter();
    // The footers sum the rows shown now.
    db::Decimal sums[4];
    const QStringList fields = {"AWAL", "DEBET", "KREDIT", "AKHIR"};
    // Hidden rows are left out of the sums, which is why applyRowFilter has to run before this
    // loop.
    for (int r = 0; r < qB4->rowCount(); ++r) {
        if (dbGrid4->isRowHidden(r)) continue;
        for (int i = 0; i < 4; ++i) sums[i] = sums[i] + qB4->value(r, fields[i]).value<db::Decimal>();
    }
    for (int i = 0; i < 4; ++i)
        dbGrid4->setFooterText(fields[i], db::DisplayFormat::format(QVariant::fromValue(sums[i]), Amount));
    updateFooter(page(0));
}

// Each figure is tested by itself, so a partner with an opening balance of 100 and a payment of
// 100 stays visible although the closing balance is zero. With the box off, every row is shown
// again.
void TInfoKartuFrm::applyRowFilter() {
    const bool onlyFigures = CheckBox2->isChecked();
    for (int r = 0; r < qB4->rowCount(); ++r) {
        bool figure = false;
        for (const char *f : {"AWAL", "DEBET", "KREDIT", "AKHIR"})
            figure = figure || !qB4->value(r, f).value<db::Decimal>().isZero();
        dbGrid4->setRowHidden(r, onlyFigures && !figure);
    }
}

void TInfoKartuFrm::CheckBox2Click() { applyRowFilter(); }

// The count covers all rows read, including those the filter hides. A closed query leaves the text
// empty.
void TInfoKartuFrm::updateFooter(Page &) {
    pLeft2->setText(qB4->isOpen() ? db::DisplayFormat::format(qB4->rowCount(), "#,#;0") : QString());
}

// Without a current partner an empty code is bound and the title carries no name or currency. The
// grid is thus read again in either case and doesn't keep the previous partner's documents.
void TInfoKartuFrm::readDocuments(bool periodInTitle) {
    const bool row = qB4->isOpen() && qB4->currentRow() >= 0;
    qB5->close();
    bindQuery(*qB5, row ? qB4->text(m_decl.idField) : QString());
    app::reopenQuery(*qB5, this);
    QString title = "Bukti Transaksi " + (row ? qB4->text(m_decl.nameField) : QString()) + " - " +
                    (row ? qB4->text("MU") : QString());
    if (periodInTitle) {
        const QLocale locale;
        title += " pawal : " + locale.toString(VTglAwal->date(), QLocale::ShortFormat) + " - " +
                 locale.toString(vTglAkhir->date(), QLocale::ShortFormat);
    }
    LCustomer->setText(title);
    db::Decimal debet, kredit;
    // The result of the reopening is not tested above, so this check covers a failed read: the
    // sums then keep their starting values and the title is still set.
    if (qB5->isOpen()) {
        qB5->fetchAll();
        for (int r = 0; r < qB5->rowCount(); ++r) {
            debet = debet + qB5->value(r, "DEBET").value<db::Decimal>();
            kredit = kredit + qB5->value(r, "KREDIT").value<db::Decimal>();
        }
    }
    dbGrid5->setFooterText("DEBET", db::DisplayFormat::format(QVariant::fromValue(debet), Amount));
    dbGrid5->setFooterText("KREDIT", db::DisplayFormat::format(QVariant::fromValue(kredit), Amount));
}

void TInfoKartuFrm::cbBuktiClick() {
    if (!cbBukti->isChecked()) {
        pBukti->hide();
        return;
    }
    // The documents are read before the panel appears. The title here leaves out the period, which
    // is added only on a row change and only if the declaration asks for it.
    readDocuments(false);
    // With the focus back on the card, the arrow keys move from partner to partner and the
    // documents follow.
    dbGrid4->setFocus();
    pBukti->show();
}

} // namespace kalvora::finance
