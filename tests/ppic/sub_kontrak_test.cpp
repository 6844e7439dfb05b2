// Subcontract documents: opened by class name with the rights their caller gives, keyed from one
// series in both directions, naming the partner whose address lines are kept whole, sent only to or
// from the subcontractor's location, printed as a job order and recapped with their total.
#include "BomFixture.h"
#include "ppic/SubKontrak2Frm.h"
#include "ppic/SubKontrakFrm.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/GridHeader.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QGroupBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>

namespace kalvora::test {
namespace {

using ppic::TSubKontrakFrm;

// The third address line at its widest: province, "Telp. " and the telephone number.
const QString Province = QString("NUSA TENGGARA BARAT KABUPATEN LOMBOK TIMUR SELATAN").left(50);
// The text is 50 characters long, so left(49) drops its last digit. With the 50 of Province and
// the 7 of " Telp. " the line comes to 50 + 7 + 49 = 106 characters.
const QString Phone = QString("0376-21234 / 0376-21235 / 0812-3456-7890 EXT. 1234").left(49);

// Each test starts from one approved BOM whose style line needs two materials, and from two
// partners. The forms are then driven through their widgets and datasets, and results are read
// back partly from the screen and partly from the database through admin(), so a value that is
// shown but not stored is caught.
class SubKontrakTest : public BomTest {
protected:
    // The style line and its materials are entered before approve(). The numbers matter to later
    // tests: sizes S 10 and M 20 make 30 pieces, so the materials at 1.5 and 8 per piece come to
    // 45 and 240.
    void SetUp() override {
        BomTest::SetUp();
        key = bom();
        line = styleLine(key, "ST-01", {{"S", 10}, {"M", 20}});
        material(key, line, "12000001", 1.5);
        material(key, line, "11000002", 8);
        approve(key);
        // The first partner carries the widest province and telephone, the second short ones, so
        // that switching between them shows whether a long value is fully replaced. Both texts go
        // in as parameters.
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, jenis, alamat, kota, kodepos,"
                     " propinsi, telepon) values"
                     " ('000101', 'CV JAHIT RAPI', 'SUPPLIER', 'JL. RAYA SELONG NO. 12', 'SELONG', '83612', $1, $2),"
                     " ('000102', 'PT BORDIR INDAH', 'SUPPLIER', 'JL. CIKUTRA 5', 'BANDUNG', '40124',"
                     " 'JAWA BARAT', '022-7201')",
                     {Province, Phone});
    }

    // Opens the form by its class as its caller does, with the rights row `rightsRow` (which the
    // server also reads when unposting) given to the user and its six flags handed to the form.
    template <class Form>
    Form *openSub(const QString &formClass, const QString &rightsRow, const QString &flags = All) {
        // Every call drops the running session and starts another as a new user. Treat a form
        // returned by an earlier call as gone; the tests that loop over cases fetch a new pointer
        // each time.
        mf.reset();
        dm.reset();
        const QString user = newUser();
        grant(user, {{rightsRow, flags}});
        start(user);
        // The form is looked up among the entries without a menu by its class name. An unknown
        // name gives nullptr, which the callers turn into a failed assertion.
        const std::vector<app::FormEntry> entries = app::FormRegistry::formsWithoutMenu();
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const app::FormEntry &e) { return e.formClass == formClass; });
        if (entry == entries.end()) return nullptr;
        // The cast yields nullptr when the opened form is not a Form. TSubKontrak2Frm is also
        // opened as TSubKontrakFrm here, so it has to stay derived from that class for its tests
        // to run.
        auto *f = qobject_cast<Form *>(mf->openForm(*entry, "Sub Kontrak"));
        if (!f) return nullptr;
        // The flags are picked by position, so the string needs ten characters. "+-++-+--++" gives
        // add, edit, unpost, print and export but no delete; positions 0, 1, 6 and 7 are not
        // handed over here, though the granted row holds them.
        f->CanAdd = flags[2] == '+';
        f->CanEdit = flags[3] == '+';
        f->CanDelete = flags[4] == '+';
        f->CanUnpost = flags[5] == '+';
        f->CanPrint = flags[8] == '+';
        f->CanExport = flags[9] == '+';
        // The list is loaded after the rights are set, then the entry page is brought to the
        // front, where the tests begin. Clearing the dialogs last keeps messages from opening out
        // of the tests' own comparisons.
        f->PageControl1->setCurrentIndex(0);
        f->qB1->refresh();
        f->PageControl1->setCurrentWidget(f->tsInput);
        dialogs->shown.clear();
        return f;
    }

    // Types the partner's code into the subcontractor lookup and picks its row in the list.
    static void choosePartner(TSubKontrakFrm *f, const QString &code) {
        // The old code is selected first so that the typed one replaces it; a test may choose
        // several partners in a row on the same form.
        f->lcdOutlet->setFocus();
        f->lcdOutlet->selectAll();
        QTest::keyClicks(f->lcdOutlet, code);
        pickNext("ID_PRINSIPAL", code);
        QTest::keyClick(f->lcdOutlet, Qt::Key_Return);
    }

    // Reads the four labels of the subcontractor box rather than the dataset, so it checks what
    // the user sees. A label that is renamed or moved out of the box makes findChild return null
    // and the test crash instead of failing.
    QString partner(TSubKontrakFrm *f) {
        QStringList shown;
        for (const char *name : {"DBText21", "DBText22", "DBText23", "DBText24"})
            shown << f->gbSubKontraktor->findChild<QLabel *>(name)->text();
        return shown.join(" | ");
    }

    // The BOM's key and the number of its style line, both set in SetUp.
    QString key, line;
};

TEST_F(SubKontrakTest, BothDirectionsTakeTheirStagesAndKeysFromOneSeries) {
    // The stages are source location, destination location and form code, as a new document gets
    // them. The second direction swaps the two locations and has its own form code.
    const struct {
        const char *formClass, *rightsRow, *stages;
    } cases[] = {{"TSubKontrakFrm", "SubKontrak1", "61 8 282"}, {"TSubKontrak2Frm", "SubKontrak21", "8 61 288"}};
    QStringList keys;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formClass);
        TSubKontrakFrm *f = openSub<TSubKontrakFrm>(c.formClass, c.rightsRow);
        ASSERT_NE(f, nullptr);
        // The object name is the class name without its leading T.
        EXPECT_EQ(f->objectName(), QString(c.formClass).mid(1));
        EXPECT_EQ(f->PageControl1->tabText(0), "&Daftar Sub Kontrak");
        EXPECT_EQ(f->PageControl1->tabText(1), "&Pemakaian Bahan");
        EXPECT_EQ(f->PageControl1->tabText(2), "DaftarSub Kontrak &Detail");
        ASSERT_TRUE(f->qBMaster->append());
        EXPECT_EQ(f->qBMaster->text("KD_LOKASI") + " " + f->qBMaster->text("KD_LOKASI2") + " " +
                      f->qBMaster->text("KD_FORM"),
                  c.stages);
        EXPECT_FALSE(f->lcLokasi->isEnabled());
        EXPECT_FALSE(f->lcLokasi2->isEnabled());
        chooseBom(f, line);
        EXPECT_EQ(dialogs->messages(), QStringList{});
        EXPECT_EQ(f->qBDetail->rowCount(), 2);
        // The key is noted while this session is open, because the next case opens its form in a
        // new one.
        keys << f->qBMaster->text("NO_REG_OS");
        // The list shows the document, one row per line.
        f->PageControl1->setCurrentIndex(0);
        f->qB1->refresh();
        EXPECT_EQ(column(f->dbGrid1, "NO_REG_OS"), QStringList({keys.last(), keys.last()}));
    }
    ASSERT_EQ(keys.size(), 2);
    EXPECT_GE(keys[0].toLongLong(), 1690000001LL);
    // The second key follows the first directly although another form and another user made it,
    // which shows that both directions draw on one counter. The count below confirms that no
    // further document took a key in this range.
    EXPECT_EQ(keys[1].toLongLong(), keys[0].toLongLong() + 1);
    EXPECT_EQ(one("select count(*) from pindah_lokasi where no_reg_os between 1690000001 and 1690999999"), "2");
}

TEST_F(SubKontrakTest, ThePartnersNameAndAddressLinesAreCopiedWhole) {
    TSubKontrakFrm *f = openSub<TSubKontrakFrm>("TSubKontrakFrm", "SubKontrak1");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    f->qBMaster->setValue("NO_REFF", line);
    const QString third = Province + " Telp. " + Phone;
    // Guards the two constants: if either were shortened, the test would still pass but no longer
    // try the full width.
    ASSERT_EQ(third.size(), 106);

    choosePartner(f, "000101");
    EXPECT_EQ(dialogs->messages(), QStringList{});
    EXPECT_EQ(partner(f), "CV JAHIT RAPI | JL. RAYA SELONG NO. 12 | SELONG 83612 | " + third);
    // Another partner overwrites all four; a code of no partner changes none of them.
    choosePartner(f, "000102");
    EXPECT_EQ(partner(f), "PT BORDIR INDAH | JL. CIKUTRA 5 | BANDUNG 40124 | JAWA BARAT Telp. 022-7201");
    // The code is set on the field itself, past the lookup, so the check has to react to the
    // changed value and not to a choice in the list.
    f->qBMaster->setValue("ID_PRINSIPAL", "999");
    EXPECT_EQ(dialogs->messages(), QStringList{"Data tidak ditemukan !"});
    EXPECT_EQ(partner(f), "PT BORDIR INDAH | JL. CIKUTRA 5 | BANDUNG 40124 | JAWA BARAT Telp. 022-7201");
    // The complaint about 999 is cleared and a real partner chosen again, so that the post below
    // stores the long lines.
    dialogs->shown.clear();
    choosePartner(f, "000101");
    ASSERT_TRUE(f->qBMaster->post());
    // The header holds its own copy of the partner's lines: kota has city and postal code
    // together, and telepon the whole third line, province included. The length shows that nothing
    // was cut off, and the next query compares the text itself.
    EXPECT_EQ(one("select concat_ws(' | ', id_prinsipal, nama_prinsipal, kota, length(telepon)) from pindah_lokasi"
                  " where no_reg_os = $1::numeric",
                  {f->qBMaster->text("NO_REG_OS")}),
              "000101 | CV JAHIT RAPI | SELONG 83612 | 106");
    EXPECT_EQ(one("select telepon from pindah_lokasi where no_reg_os = $1::numeric", {f->qBMaster->text("NO_REG_OS")}),
              third);
}

TEST_F(SubKontrakTest, OneOfTheLocationsMustBeTheSubcontractors) {
    TSubKontrakFrm *f = openSub<TSubKontrakFrm>("TSubKontrakFrm", "SubKontrak1");
    ASSERT_NE(f, nullptr);
    // The stages are fixed on the form; a header holding others is what another member stored.
    const struct {
        // The first pair lacks location 8 altogether. The second has it but on both sides, and
        // gets the message about equal locations instead. The last two show that 8 may stand on
        // either side.
        const char *source, *destination;
        QStringList messages;
    } cases[] = {{"61", "62", {"Salah satu lokasi harus 8 !"}},
                 {"8", "8", {"LOKASI tidak boleh sama !"}},
                 {"8", "61", {}},
                 {"61", "8", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.destination);
        ASSERT_TRUE(f->qBMaster->append());
        // These overwrite the locations that append() filled in. The dialogs are cleared after
        // that, so the messages compared below come from post() alone.
        f->qBMaster->setValue("KD_LOKASI", c.source);
        f->qBMaster->setValue("KD_LOKASI2", c.destination);
        dialogs->shown.clear();
        EXPECT_EQ(f->qBMaster->post(), c.messages.isEmpty());
        EXPECT_EQ(dialogs->messages(), c.messages);
        // A refused post leaves the dataset editing, so the record is dropped before the next case
        // appends its own.
        if (f->qBMaster->isEditing()) f->qBMaster->cancel();
    }
}

TEST_F(SubKontrakTest, PostingStampsNothingAndUnpostingTakesTheStockBack) {
    TSubKontrakFrm *f = openSub<TSubKontrakFrm>("TSubKontrakFrm", "SubKontrak1");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    chooseBom(f, line);
    ASSERT_EQ(f->qBDetail->rowCount(), 2);
    const QString document = f->qBMaster->text("NO_REG_OS");
    // No partner is needed to post.
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList{});
    // concat_ws skips nulls, so each empty column is turned into "-" to keep its place. The result
    // "1 - - -" means posted, with no approver, no slip number and no approval time.
    EXPECT_EQ(one("select concat_ws(' ', ispost, coalesce(opr_approve, '-'), coalesce(no_bukti, '-'),"
                  " coalesce(tgl_approve::text, '-')) from pindah_lokasi where no_reg_os = $1::numeric",
                  {document}),
              "1 - - -");
    // Each material leaves 61 and enters 8 in the same quantity: 30 pieces at 1.5 make 45, and at
    // 8 make 240. Location codes sort as text, which puts 61 before 8.
    EXPECT_EQ(one("select string_agg(kd_lokasi || ' ' || trim_scale(qty_x)::text, ', ' order by kd_lokasi, qty_x)"
                  " from kartu_stok_sales where sumber = 'pindah_lokasi' and no_reg_bukti = $1::numeric",
                  {document}),
              "61 -240, 61 -45, 8 45, 8 240");
    // Unposting asks for a reason, so the answer is queued before the click. Afterwards the stock
    // rows are gone, not balanced by opposite ones.
    dialogs->inputs.push_back({true, "Salah rekanan"});
    f->posting->Label34Click();
    EXPECT_EQ(one("select ispost from pindah_lokasi where no_reg_os = $1::numeric", {document}), "0");
    EXPECT_EQ(one("select count(*) from kartu_stok_sales where sumber = 'pindah_lokasi' and no_reg_bukti = $1::numeric",
                  {document}),
              "0");
}

TEST_F(SubKontrakTest, RightsGivenByTheCallerGuardTheDocument) {
    // The sixth flag, unpost, is what separates the last two cases: both may add, but the posting
    // box is enabled just for the one that has it. The second case lacks the add right and stops
    // at the message.
    const struct {
        const char *flags;
        bool added, postable;
        QStringList messages;
    } cases[] = {
        {"++++++++++", true, true, {}},
        {"+---------", false, false, {"Maaf, anda tidak berhak TAMBAH data !"}},
        {"+-++-+--++", true, true, {}},
        {"+-++----++", true, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        TSubKontrakFrm *f = openSub<TSubKontrakFrm>("TSubKontrakFrm", "SubKontrak1", c.flags);
        ASSERT_NE(f, nullptr);
        // Insert is clicked on the navigator, as a user would do it, while the other tests call
        // append() on the dataset directly.
        f->dbNavigator->click(ui::DBNavigator::Insert);
        EXPECT_EQ(f->qBMaster->isEditing(), c.added);
        EXPECT_EQ(dialogs->messages(), c.messages);
        if (!c.added) continue;
        chooseBom(f, line);
        EXPECT_EQ(f->qBDetail->rowCount(), 2);
        // The posting box needs the unpost right.
        EXPECT_EQ(f->wwCheckBox1->isEnabled(), c.postable);
    }
}

TEST_F(SubKontrakTest, TheJobOrderSlipNamesThePartnerAndTheWidthsFollowTheirDirection) {
    TSubKontrakFrm *f = openSub<TSubKontrakFrm>("TSubKontrakFrm", "SubKontrak1");
    ASSERT_NE(f, nullptr);
    // Both grids start with equally wide size columns, so any later difference comes from a
    // resize.
    EXPECT_EQ(f->wwDBGrid1->columnWidth(f->wwDBGrid1->columnOf("S")),
              f->wwDBGrid2->columnWidth(f->wwDBGrid2->columnOf("S")));
    EXPECT_LT(f->wwDBGrid1->columnWidth(f->wwDBGrid1->columnOf("ITEM")),
              f->wwDBGrid1->columnWidth(f->wwDBGrid1->columnOf("STYLE")) * 2);
    ASSERT_TRUE(f->qBMaster->append());
    // The date is fixed because it could otherwise change the golden text from day to day. The
    // document key and the style line number are replaced by placeholders below for the same
    // reason.
    f->qBMaster->setValue("TGL", QDateTime(QDate(2026, 11, 20), QTime(0, 0)));
    f->qBMaster->setValue("KETERANGAN", "Jahit lengan");
    choosePartner(f, "000102");
    chooseBom(f, line);
    ASSERT_EQ(f->qBDetail->rowCount(), 2);
    dialogs->shown.clear();
    QString text = printed(f);
    text.replace(f->qBMaster->text("NO_REG_OS"), "<KEY>").replace(line, "<BOM>");
    EXPECT_TRUE(text.contains("\"JOB ORDER\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"PT BORDIR INDAH\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"Rekanan\"")) << text.toStdString();
    expectGolden("ppic", "sub_kontrak_slip", text);

    // Widening a size above widens the one below on the way out, never on the way back.
    const struct {
        const char *formClass, *rightsRow;
        bool follows;
    } cases[] = {{"TSubKontrakFrm", "SubKontrak1", true}, {"TSubKontrak2Frm", "SubKontrak21", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formClass);
        TSubKontrakFrm *g = openSub<TSubKontrakFrm>(c.formClass, c.rightsRow);
        ASSERT_NE(g, nullptr);
        // The lower width is taken before the resize, and the upper column is set 50 wider than
        // it. A grid that follows ends above the old width; one that does not keeps it.
        const int below = g->wwDBGrid2->columnWidth(g->wwDBGrid2->columnOf("M"));
        g->wwDBGrid1->titleHeader()->resizeSection(g->wwDBGrid1->columnOf("M"), below + 50);
        EXPECT_EQ(g->wwDBGrid2->columnWidth(g->wwDBGrid2->columnOf("M")) > below, c.follows);
    }
}

TEST_F(SubKontrakTest, TheJobOrderRecapPrintsABlockPerDocumentAndTheirTotal) {
    TSubKontrakFrm *f = openSub<TSubKontrakFrm>("TSubKontrakFrm", "SubKontrak1");
    ASSERT_NE(f, nullptr);
    QStringList documents;
    for (const char *date : {"2026-11-20", "2026-11-23"}) {
        ASSERT_TRUE(f->qBMaster->append());
        f->qBMaster->setValue("TGL", QDateTime(QDate::fromString(date, Qt::ISODate), QTime(0, 0)));
        chooseBom(f, line);
        ASSERT_EQ(f->qBDetail->rowCount(), 2);
        documents << f->qBMaster->text("NO_REG_OS");
    }
    // Each document carries 45 + 240 = 285 units, so the prices give 28,500 and 285,000, together
    // 313,500. The updates set the price alone; the database brings sub_total along.
    admin().exec("update pindah_lokasi_d set hrg_d = 100 where no_reg_os = $1::numeric", {documents[0]});
    admin().exec("update pindah_lokasi_d set hrg_d = 1000 where no_reg_os = $1::numeric", {documents[1]});
    EXPECT_EQ(one("select sum(sub_total) from pindah_lokasi_d where no_reg_os in ($1::numeric, $2::numeric)",
                  {documents[0], documents[1]}),
              "313500.00");
    // The entry page shows the second document, with its partner.
    f->tbRefreshClick();
    // Only the second document gets a partner, so the recap has to cope with a block that has
    // none.
    choosePartner(f, "000102");
    ASSERT_TRUE(f->qBMaster->post());

    // What is printed depends on the page in front: the list page gives the recap, the entry page
    // the slip. The period covers both dates, and the queued input answers the prompt for the
    // order.
    f->PageControl1->setCurrentIndex(0);
    f->qB1->refresh();
    f->PeriodStart = QDateTime(QDate(2026, 11, 1), QTime(0, 0));
    f->PeriodEnd = QDateTime(QDate(2026, 11, 30), QTime(0, 0));
    dialogs->inputs.push_back({true, "TGL, NO_REG_OS"});
    dialogs->shown.clear();
    QString text = printed(f);
    text.replace(documents[0], "<KEY1>").replace(documents[1], "<KEY2>").replace(line, "<BOM>");
    EXPECT_TRUE(text.contains("\"REKAP JOB ORDER\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"TOTAL\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"313.500\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"PT BORDIR INDAH\"")) << text.toStdString();
    expectGolden("ppic", "sub_kontrak_recap", text);

    // A typed order is checked, not applied: the blocks stay by date; a cancelled prompt prints nothing.
    dialogs->inputs.push_back({true, "TGL DESC"});
    dialogs->shown.clear();
    const QString descending = printed(f);
    EXPECT_EQ(dialogs->messages(), QStringList{});
    EXPECT_LT(descending.indexOf(documents[0]), descending.indexOf(documents[1])) << descending.toStdString();
    // indexOf() gives -1 for a missing text, which would satisfy the comparison above, so the
    // first document must also be shown to be there.
    EXPECT_GE(descending.indexOf(documents[0]), 0);
    // The false answer stands for a cancelled prompt: there is no preview and no message follows
    // the prefix.
    dialogs->inputs.push_back({false, {}});
    EXPECT_EQ(printed(f), "no preview: ");

    // A refused order prints nothing.
    dialogs->inputs.push_back({true, "TGL; drop table bom"});
    dialogs->shown.clear();
    EXPECT_EQ(printed(f), "no preview: Maaf, tidak bisa diurutkan menurut TGL; drop table bom !");
}

} // namespace
} // namespace kalvora::test
