// The goods receipts: the three kinds as declared, the line import over header states and
// sources, the item lists and picks of each kind, the CMT customer, approval with stock and
// journal and its unposting, and each form keeping to its own kind.
#include "PembelianFixture.h"

#include "app/templates/JournalTab.h"
#include "app/templates/Posting.h"
#include "app/templates/TransaksiImport.h"
#include "app/templates/TransaksiReview.h"
#include "platform/db/DbError.h"

#include <QGroupBox>
#include <QPushButton>
#include <QCoreApplication>
#include <QSettings>
#include <QThread>

#include <thread>

namespace kalvora::test {
namespace {

// Rights rows: isvis, isread, isadd, isedit, isdel, isunpost, isunpost2, isunpost3, isprint, isexport.
const QString NoAdd = "++-+++++++";

TEST_F(PembelianTest, TheThreeKindsAsDeclared) {
    const struct {
        const char *menu, *component;
        QString jenis, code;
        bool source, location, shipDocuments, batal, reviewCancel;
        int reffLength;
        const char *lineRoot;
    } kinds[] = {
        {"Faktur1", "PembelianFrm", "", "21", true, false, false, false, true, 20, "QELMOR"},
        {"FakturImport1", "Pembelian2Frm", "IMPOR", "161", true, true, true, false, false, 20, "ZORBET"},
        {"LPBCMT1", "Pembelian3Frm", "LOKAL3", "177", false, false, false, true, false, 128, "ZORBET"},
    };
    for (const auto &k : kinds) receipt(k.jenis, {}, {{"11000002", 5, 2000}}, true);
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.menu);
        Form *f = newReceipt(k.menu);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), k.component);
        EXPECT_EQ(f->qBMaster->text("JENIS"), k.jenis);
        EXPECT_EQ(f->qBMaster->text("KD_FORM"), k.code);
        EXPECT_EQ(f->qBMaster->text("KD_LOKASI"), "5");
        EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI"), "GUDANG BAHAN BAKU");
        EXPECT_EQ(f->qBMaster->text("ISPOST2"), "0");
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(f->lineImport != nullptr, k.source);
        if (f->lineImport) {
            EXPECT_TRUE(f->lineImport->BitBtn2->isVisibleTo(f->pMaster));
        }
        EXPECT_EQ(f->lcLokasi->isVisibleTo(f->pMaster), k.location);
        EXPECT_EQ(f->gbDokumen->isVisibleTo(f->pMaster), k.shipDocuments);
        EXPECT_EQ(f->wwCheckBox5->isVisibleTo(f->pMaster), k.batal);
        EXPECT_EQ(f->review->posting->unpostLabel->isVisibleTo(f->pMaster), k.reviewCancel);
        EXPECT_EQ(f->dbeNoPolisi->isVisibleTo(f->pMaster), !k.batal);
        EXPECT_EQ(f->dbeReff->maxLength(), k.reffLength);
        EXPECT_EQ(f->gbPrinsipal->title(), k.batal ? " Customer " : "Prinsipal/ Suplier");
        f->qBMaster->cancel();

        // The list shows the receipts of its own kind only.
        f->PageControl1->setCurrentIndex(0);
        f->tbRefresh->click();
        EXPECT_EQ(column(f->dbGrid1, "NO_BUKTI"), QStringList{k.code.rightJustified(3, '0') + "/1603/00077"});
        closeForm(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QSettings(QSettings::UserScope, k.lineRoot).childGroups().contains(QString(k.component) + "dbGridD"));
        EXPECT_TRUE(QSettings(QSettings::UserScope, "QELMOR").childGroups().contains(QString(k.component) + "dbGrid1"));
    }
}

TEST_F(PembelianTest, ApprovalNumbersByKindAndUnticksWhenRefused) {
    const struct {
        const char *menu;
        QString jenis, prefix;
    } kinds[] = {{"Faktur1", "", "021/1603/"}, {"FakturImport1", "IMPOR", "161/1603/"}, {"LPBCMT1", "LOKAL3", "177/1603/"}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.menu);
        // Without lines the approval is refused and the box unticked.
        const QString empty = receipt(k.jenis, {}, {});
        Form *f = show(k.menu, empty);
        ASSERT_NE(f, nullptr);
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList{"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"});
        EXPECT_FALSE(f->wwCheckBox1->isChecked());
        EXPECT_EQ(stored(empty, "ispost"), "0");
        EXPECT_EQ(stored(empty, "no_bukti"), "");
        f->qBMaster->cancel();

        const QString key = receipt(k.jenis, {}, {{"11000002", 5, 2000}});
        dialogs->inputs.push_back({true, key});
        f->tbFilter->click();
        dialogs->shown.clear();
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(stored(key, "ispost"), "1");
        EXPECT_TRUE(f->DBText19->text().startsWith(k.prefix)) << f->DBText19->text().toStdString();
        EXPECT_EQ(stored(key, "opr_approve"), dm->qDateTime.text("VUSER"));
        // An approved receipt keeps its header.
        EXPECT_FALSE(f->qBMaster->edit());
        EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, data sudah di-APPROVE, tidak bisa di-EDIT !"});
    }
}

TEST_F(PembelianTest, AddOverHeaderStatesAndSources) {
    // Forty metres of the first line were received on an approved receipt before.
    receipt("", approvedPO, {{"11000001", 40, 1000}}, true);
    enum class State { Unsaved, Edited, Reviewed, Approved };
    const QString Unknown = "1050999998";
    const struct {
        const char *name;
        QString flags;
        State state;
        QString source;
        QString message;
        QStringList lines; // item:open quantity, as the grid shows them
        QString supplier;
    } cases[] = {
        {"unsaved, approved order", All, State::Unsaved, approvedPO, {}, {"11000001:60", "11000002:50"},
         "TEKSTIL SEJAHTERA"},
        {"edited, declaration", All, State::Edited, "19900001", {}, {"12000001:120", "12000002:80"},
         "OSAKA TEXTILE CO"},
        {"reviewed, approved order", All, State::Reviewed, approvedPO, {}, {"11000001:60", "11000002:50"},
         "TEKSTIL SEJAHTERA"},
        {"approved", All, State::Approved, approvedPO, "Maaf, data sudah di-POSTING !", {}, {}},
        {"open order", All, State::Edited, openPO, "Bukti sumber " + openPO + " belum di-APPROVE !", {},
         "TEKSTIL SEJAHTERA"},
        {"no source", All, State::Edited, "", {}, {}, {}},
        {"unknown source", All, State::Edited, Unknown, "Bukti sumber " + Unknown + " tidak ditemukan !", {}, {}},
        {"without CanAdd", NoAdd, State::Edited, approvedPO, "Maaf, anda tidak berhak TAMBAH data !", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form *f = nullptr;
        if (c.state == State::Unsaved) {
            f = newReceipt("Faktur1", c.flags);
        } else {
            const QString key = receipt("", {}, c.state == State::Approved ? std::vector<std::tuple<QString, int, int>>{
                                                                                   {"11000002", 1, 2000}}
                                                                             : std::vector<std::tuple<QString, int, int>>{});
            if (c.state == State::Reviewed)
                admin().exec("update pembelian set ispost2 = '1' where no_reg_os = $1::numeric", {key});
            if (c.state == State::Approved)
                admin().exec("update pembelian set ispost = '1', no_reg_os_reff = $2::numeric where no_reg_os = $1::numeric",
                             {key, approvedPO});
            f = show("Faktur1", key, c.flags);
        }
        ASSERT_NE(f, nullptr);
        if (c.state != State::Approved) type(f->lineImport->dbeSource, c.source);
        dialogs->shown.clear();
        const int before = f->qBDetail->rowCount();
        f->lineImport->BitBtn2->click();
        EXPECT_EQ(dialogs->messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        QStringList shown;
        for (int r = 0; r < f->qBDetail->rowCount(); ++r)
            shown << cell(f->dbGridD, r, "KD_ITEM") + ":" + cell(f->dbGridD, r, "QTY_D_ORDER");
        EXPECT_EQ(shown, c.state == State::Approved ? QStringList{"11000002:1"} : c.lines);
        if (c.state != State::Approved) {
            EXPECT_EQ(f->qBMaster->text("NAMA_PRINSIPAL"), c.supplier);
        }
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(before, 0);
            // What is open is proposed as received; a second import adds nothing.
            EXPECT_EQ(cell(f->dbGridD, 0, "QTY_D"), cell(f->dbGridD, 0, "QTY_D_ORDER"));
            f->lineImport->BitBtn2->click();
            EXPECT_EQ(f->qBDetail->rowCount(), c.lines.size());
            EXPECT_EQ(f->pLeft2->text(), QString::number(c.lines.size()));
        }
        if (f->qBMaster->isEditing()) f->qBMaster->cancel();
    }
}

TEST_F(PembelianTest, ItemListsAndPicksPerKind) {
    // Local: the supplier's items on the order's lines; a declaration's items for a "199..." key.
    const QString local = receipt("", approvedPO, {});
    Form *f = show("Faktur1", local);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBDetail->append());
    QStringList offered;
    EXPECT_TRUE(pickIn(f, "lcdItem", "KD_ITEM", "11000001", &offered));
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"11000001", "11000002"}));
    EXPECT_EQ(f->qBDetail->text("SAT_A"), "ROLL");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KAIN KATUN 40S");
    EXPECT_EQ(f->qBDetail->text("HRG_A"), "100000");
    EXPECT_EQ(f->qBDetail->text("HRG_D"), "1000");
    // A typed prefix takes the full code of the first match; an unknown code copies nothing.
    const struct {
        QString typed, code, name;
    } typedCodes[] = {{"11000002", "11000002", "KAIN DRILL"}, {"1100", "11000001", "KAIN KATUN 40S"},
                      {"11000003", "11000003", ""}};
    for (const auto &t : typedCodes) {
        SCOPED_TRACE(t.typed.toStdString());
        f->qBDetail->cancel();
        ASSERT_TRUE(f->qBDetail->append());
        f->qBDetail->setValue("KD_ITEM", t.typed);
        EXPECT_EQ(f->qBDetail->text("KD_ITEM"), t.code);
        EXPECT_EQ(f->qBDetail->text("KETERANGAN"), t.name);
    }
    f->qBDetail->cancel();
    const QString fromPib = receipt("", 19900001, {});
    dialogs->inputs.push_back({true, fromPib});
    f->tbFilter->click();
    ASSERT_TRUE(f->qBDetail->append());
    EXPECT_FALSE(pickIn(f, "lcdItem", "KD_ITEM", {}, &offered));
    EXPECT_EQ(offered, (QStringList{"12000001", "12000002"}));
    f->qBDetail->cancel();
    closeForm(f);

    // Import: what is left of the declaration after an approved receipt, kept as the pick's quantity.
    receipt("IMPOR", 19900001, {{"12000001", 20, 30000}}, true);
    f = show("FakturImport1", receipt("IMPOR", 19900001, {}));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBDetail->append());
    EXPECT_TRUE(pickIn(f, "lcdItem", "KD_ITEM", "12000001", &offered));
    EXPECT_EQ(offered, (QStringList{"12000001", "12000002"}));
    EXPECT_EQ(f->qBDetail->text("QTY_D"), "100");
    EXPECT_EQ(f->qBDetail->text("QTY_D_ORDER"), "100");
    EXPECT_EQ(f->qBDetail->text("HRG_D"), "30000");
    // A keyword stays until the next one.
    dialogs->inputs.push_back({true, "VISCOSE"});
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        emit dialog->userButtonClicked("&Filter");
        dialog->reject();
    });
    auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->dbGridD->customEditor("lcdItem")(f->dbGridD));
    lookup->openList();
    delete lookup;
    ASSERT_TRUE(f->qBDetail->post());
    ASSERT_TRUE(f->qBDetail->append());
    EXPECT_FALSE(pickIn(f, "lcdItem", "KD_ITEM", {}, &offered));
    EXPECT_EQ(offered, QStringList{"12000002"});
    f->qBDetail->cancel();
    closeForm(f);

    // CMT: items of the groups 17 and 18 by name, without units, ratios, tax or prices.
    f = show("LPBCMT1", receipt("LOKAL3", {}, {}));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBDetail->append());
    EXPECT_TRUE(pickIn(f, "lcdItem", "KD_ITEM", "17000002", &offered));
    EXPECT_EQ(offered, (QStringList{"18000001", "17000002"}));
    const std::pair<const char *, QString> line[] = {{"SAT_A", "-"}, {"SAT_T", "-"}, {"SAT_D", "PCS"}, {"RA", "1"},
                                                     {"RT", "1"},    {"BKP", "0"},   {"PPN", "-"},   {"KG_A", "0"},
                                                     {"HRG_D", "0"}, {"HRG_BELI_A", "0"}};
    for (const auto &[field, value] : line) EXPECT_EQ(f->qBDetail->text(field), value) << field;
    f->qBDetail->cancel();
    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("KD_ITEM", "30000009");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "");
    f->qBDetail->cancel();
}

// A receipt's item list finds the lines of its order by the order's key, however many lines the
// other orders hold, and their items by code, however many items the master holds.
TEST_F(PembelianTest, ItemListReadsOnlyItsOwnOrdersLines) {
    admin().execScript(R"(
        set session_replication_role = replica;
        insert into klv.po_d (no_reg_os, kd_item, qty_d) select 1000000000 + g / 10, '11000001', 1
            from generate_series(1, 20000) g;
        insert into klv.daftar_item (kd_item, nama_item, sat_d)
            select '0' || lpad(g::text, 7, '0'), 'BAHAN ' || g, 'PCS' from generate_series(1, 20000) g;
        set session_replication_role = origin;
    )");
    admin().exec("vacuum analyze klv.po_d");
    admin().exec("vacuum analyze klv.daftar_item");
    const qint64 lines = rowsRead("klv.po_d");
    const qint64 items = rowsRead("klv.daftar_item");
    Form *f = show("Faktur1", receipt("", approvedPO, {}));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBDetail->append());
    QStringList offered;
    EXPECT_TRUE(pickIn(f, "lcdItem", "KD_ITEM", "11000001", &offered));
    EXPECT_EQ(offered.size(), 2);
    f->qBDetail->cancel();
    EXPECT_LT(rowsRead("klv.po_d", app::DMFrm->OS) - lines, 100);
    EXPECT_LT(rowsRead("klv.daftar_item", app::DMFrm->OS) - items, 100);
    closeForm(f);
}

TEST_F(PembelianTest, CmtCustomerComesFromTheDialogWhateverTheSharedListShows) {
    Form *f = newReceipt("LPBCMT1");
    ASSERT_NE(f, nullptr);
    auto *customer = f->findChild<ui::DBLookupEdit *>("wwDBLookupComboDlg1");
    ASSERT_NE(customer, nullptr);
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
        d->grid()->dataSource()->locate("ID_OUTLET", "C02");
        d->accept();
    });
    EXPECT_TRUE(customer->openList());
    EXPECT_EQ(f->qBMaster->text("ID_PRINSIPAL"), "C02");
    EXPECT_EQ(f->qBMaster->text("KOTA"), "SINGAPORE");
    EXPECT_EQ(f->qBMaster->text("TELEPON"), "+65-2");
    // Another form moved the shared customer list; closing without a choice keeps C02's data.
    dm->qOutlet.locate("ID_OUTLET", "C01");
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
        d->grid()->dataSource()->locate("ID_OUTLET", "C01");
        d->reject();
    });
    EXPECT_FALSE(customer->openList());
    EXPECT_EQ(f->qBMaster->text("ID_PRINSIPAL"), "C02");
    EXPECT_EQ(f->qBMaster->text("NAMA_PRINSIPAL"), "SUNRISE LTD");
    EXPECT_EQ(f->qBMaster->text("ALAMAT"), "ORCHARD ROAD 5");
}

TEST_F(PembelianTest, ApprovalWritesStockAndABalancedJournalAndUnpostWithdrawsBoth) {
    const QString key = receipt("", approvedPO, {{"11000001", 60, 1000}, {"11000002", 10, 2000}});
    Form *f = show("Faktur1", key);
    ASSERT_NE(f, nullptr);
    f->wwCheckBox1->click();
    ASSERT_EQ(stored(key, "ispost"), "1") << dialogs->messages().join("|").toStdString();
    // Net 80,000 with 10% VAT.
    EXPECT_EQ(stored(key, "(nilai_faktur = 88000)"), "true");
    const auto stock = admin().exec("select kd_item, qty_x::text, kd_lokasi, jns_transaksi from kartu_stok_sales"
                                    " where sumber = 'pembelian' and no_reg_bukti = $1::numeric order by kd_item",
                                    {key});
    ASSERT_EQ(stock.rows(), 2);
    EXPECT_EQ(stock.text(0, 0) + " " + stock.text(0, 1) + " " + stock.text(0, 2) + " " + stock.text(0, 3),
              "11000001 60 5 BELI");
    EXPECT_EQ(stock.text(1, 1), "10");

    f->PageControl2->setCurrentWidget(f->journal->page());
    EXPECT_EQ(column(f->journal->dbGridJurnal, "KD_PERK"), (QStringList{"1151", "116", "211"}));
    EXPECT_EQ(column(f->journal->dbGridJurnal, "DEBET"), (QStringList{"80.000,00", "8.000,00", "0,00"}));
    EXPECT_EQ(column(f->journal->dbGridJurnal, "KREDIT"), (QStringList{"0,00", "0,00", "88.000,00"}));
    EXPECT_EQ(f->journal->dbGridJurnal->footerText("DEBET"), f->journal->dbGridJurnal->footerText("KREDIT"));

    dialogs->inputs.push_back({true, "salah harga"});
    f->posting->Label34Click();
    EXPECT_EQ(stored(key, "ispost"), "0");
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(admin().exec("select count(*) from kartu_stok_sales where no_reg_bukti = $1::numeric", {key}).text(0, 0), "0");
    EXPECT_EQ(admin().exec("select count(*) from jurnal where no_reg_os = $1::numeric", {key}).text(0, 0), "0");
    f->tbRefresh->click();
    EXPECT_EQ(column(f->journal->dbGridJurnal, "KD_PERK"), QStringList());
}

// Open receipts of one order, or of one declaration, may each hold all of it; approval takes only
// what the source still holds after the receipts approved before, and a refusal names the source.
struct ReceiptSource {
    const char *menu;
    QString jenis, source, item, other, message;
};

std::vector<ReceiptSource> receiptSources(const QString &approvedPO) {
    return {{"Faktur1", "", approvedPO, "11000001", "11000002",
             "Maaf, penerimaan 11000001 melebihi sisa PO 105/1603/00009 !"},
            {"FakturImport1", "IMPOR", "19900001", "12000001", "12000002",
             "Maaf, penerimaan 12000001 melebihi sisa PIB 19900001 !"}};
}

TEST_F(PembelianTest, ApprovalKeepsReceiptsWithinWhatTheOrderOrDeclarationHolds) {
    // The order holds 100 of its item, the declaration 120.
    for (const ReceiptSource &src : receiptSources(approvedPO)) {
        SCOPED_TRACE(src.menu);
        const int held = src.jenis.isEmpty() ? 100 : 120;
        const QString first = receipt(src.jenis, src.source, {{src.item, held - 40, 1000}});
        const QString beyond = receipt(src.jenis, src.source, {{src.item, 41, 1000}, {src.other, 10, 2000}});
        const QString rest = receipt(src.jenis, src.source, {{src.item, 40, 1000}});
        Form *f = show(src.menu, first);
        ASSERT_NE(f, nullptr);
        const struct {
            QString key;
            QStringList messages;
            const char *ispost;
        } steps[] = {
            {first, {}, "1"},
            {beyond, {src.message}, "0"},
            {rest, {}, "1"},
        };
        for (const auto &s : steps) {
            SCOPED_TRACE(s.key.toStdString());
            dialogs->inputs.push_back({true, s.key});
            f->tbFilter->click();
            dialogs->shown.clear();
            f->wwCheckBox1->click();
            EXPECT_EQ(dialogs->messages(), s.messages);
            EXPECT_EQ(stored(s.key, "ispost"), s.ispost);
            EXPECT_EQ(f->wwCheckBox1->isChecked(), QString(s.ispost) == "1");
            f->qBMaster->cancel();
        }
        EXPECT_EQ(stored(beyond, "coalesce(no_bukti, '-')"), "-");
        EXPECT_EQ(admin().exec("select count(*) from kartu_stok_sales where no_reg_bukti = $1::numeric", {beyond}).text(0, 0),
                  "0");
        closeForm(f);
    }
}

// Two receipts of one order, or of one declaration, approved at the same moment: the second waits
// for the first and is then refused, so the source is never received twice.
TEST_F(PembelianTest, TwoApprovalsAtOnceOfOneSourceNeverBothPass) {
    for (const ReceiptSource &src : receiptSources(approvedPO)) {
        SCOPED_TRACE(src.menu);
        const int half = src.jenis.isEmpty() ? 60 : 70;
        const QString a = receipt(src.jenis, src.source, {{src.item, half, 1000}});
        const QString b = receipt(src.jenis, src.source, {{src.item, half, 1000}});
        auto first = connectAs("postgres");
        auto second = connectAs("postgres");
        const QString approve = "update pembelian set ispost = '1' where no_reg_os = $1::numeric";
        first->exec("begin");
        first->exec(approve, {a});
        QString refused = "not refused";
        std::thread other([&] {
            try {
                second->exec(approve, {b});
            } catch (const db::DbError &e) {
                refused = e.message();
            }
        });
        // The second approval waits on the source's row until the first commits.
        for (int i = 0; i < 500 && admin().exec("select count(*) from pg_stat_activity where wait_event_type = 'Lock'"
                                                " and datname = current_database()").text(0, 0) == "0"; ++i)
            QThread::msleep(10);
        first->exec("commit");
        other.join();
        EXPECT_EQ(refused, src.message);
        EXPECT_EQ(stored(a, "ispost") + stored(b, "ispost"), "10");
    }
}

TEST_F(PembelianTest, EachFormFindsOnlyItsOwnKind) {
    const QString local = receipt("", {}, {{"11000002", 5, 2000}});
    const QString impor = receipt("IMPOR", {}, {{"11000002", 5, 2000}});
    for (const auto &[menu, key, found] : {std::tuple{"Faktur1", local, true}, std::tuple{"Faktur1", impor, false},
                                           std::tuple{"FakturImport1", impor, true},
                                           std::tuple{"LPBCMT1", local, false}}) {
        SCOPED_TRACE(menu);
        Form *f = show(menu, key);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->DBText15->text().isEmpty(), !found);
        EXPECT_EQ(f->qBDetail->rowCount(), found ? 1 : 0);
    }
}

} // namespace
} // namespace kalvora::test
