// Declared header panels: where each row's caption and control stand, in the panel and in its
// group boxes, and that the controls show and write the document's fields.
#include "DocumentFixture.h"

#include "app/templates/HeaderPanel.h"
#include "platform/ui/DBNavigator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTest>

#include <array>

namespace kalvora::test {
namespace {

using app::HeaderControl;

// The tests share one declaration with boxed, side-by-side, full-width, hidden and read-only rows.
// They find the controls by name, then compare their grid cells or work them against the stored
// document.
class HeaderPanelTest : public DocumentTest {
protected:
    // A panel over the document's header, below the template's entry panel.
    std::unique_ptr<app::HeaderPanel> build(TUjiFrm *f) {
        panel = new QWidget(f->entryPanel);
        grid = new QGridLayout(panel);
        // rowCount() is the first row below those in use, so the panel covers nothing, and a
        // column span of -1 stretches it to the right edge.
        f->entryLayout->addWidget(panel, f->entryLayout->rowCount(), 0, 1, -1);
        wide = new QLabel("ringkasan");
        wide->setObjectName("lRingkasan");
        return std::make_unique<app::HeaderPanel>(
            panel, grid, f->qBMaster, std::vector<app::HeaderGroup>{{.name = "gbDepo", .title = " Depo ", .column = 3}},
            std::vector<app::HeaderRow>{
                {.caption = "Nomor", .field = "NO_BUKTI", .control = HeaderControl::Text},
                {.caption = "Tanggal", .field = "TGL", .control = HeaderControl::Date, .column = 1, .readOnly = true},
                {.caption = "Lokasi", .field = "KD_LOKASI", .control = HeaderControl::List,
                 .values = {"GUDANG\tG01", "TOKO\tT01"}},
                {.caption = "Catatan", .field = "KETERANGAN", .control = HeaderControl::Memo, .column = 2,
                 .height = 2, .captionAbove = true},
                {.caption = "Reff", .field = "NO_REG_OS_REFF", .column = 1},
                {.caption = "s/d", .field = "ID_PRINSIPAL", .name = "dbePrinsipal", .beside = true, .readOnly = true},
                {.caption = {}, .control = HeaderControl::Widget, .widget = wide, .wide = true, .span = 4},
                {.caption = "Depo", .field = "KD_DEPO", .group = "gbDepo"},
                {.caption = {}, .field = "NAMA_LOKASI", .control = HeaderControl::Text, .group = "gbDepo",
                 .hidden = true}});
    }

    // The grid cell of a control (or of the box holding it with the rows beside it).
    static std::array<int, 4> cell(QGridLayout *g, QWidget *w) {
        // A row with another beside it is not in the grid itself, so indexOf gives -1 and its
        // parent box is looked up instead. If neither is found the cell stays all -1, which
        // matches no expected position.
        int index = g->indexOf(w);
        if (index < 0) index = g->indexOf(w->parentWidget());
        std::array<int, 4> at{-1, -1, -1, -1};
        if (index >= 0) g->getItemPosition(index, &at[0], &at[1], &at[2], &at[3]);
        return at;
    }
    // An empty cell, a widget that is no label and a blank label all give an empty string.
    static QString textAt(QGridLayout *g, int row, int column) {
        QLayoutItem *item = g->itemAtPosition(row, column);
        auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        return label ? label->text() : QString();
    }

    QWidget *panel = nullptr;
    QGridLayout *grid = nullptr;
    QLabel *wide = nullptr;
};

// Declared column n takes grid columns 2n for the caption and 2n+1 for the control, and each
// column counts its own rows. "Tanggal" in column 1 therefore has its caption at 2 and its control
// at 3. A caption above takes a row itself: "Catatan" in column 2 stands at row 0, column 4, and
// its memo of height 2 starts at row 1 in that same column.
TEST_F(HeaderPanelTest, RowsStandInTheirColumnPairsUnderTheirCaptions) {
    TUjiFrm *f = openUji();
    const auto p = build(f);
    auto *box = p->get<QGroupBox>("gbDepo");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), " Depo ");
    // Grouped rows are placed in the box's own grid, where rows and columns start again from 0.
    auto *inBox = static_cast<QGridLayout *>(box->layout());
    struct Case {
        const char *name;
        bool grouped;
        std::array<int, 4> at;  // row, column, rows, columns
        QString caption = {};   // the text in the caption's cell, where one is given
        // Left at -1, the caption check is skipped, as for the full-width label and the group box.
        int captionRow = -1, captionColumn = -1;
    };
    // Without a declared name, a control is found by a prefix for its kind followed by its field,
    // such as "dtp" and TGL. "dbePrinsipal" is declared by name.
    const Case cases[] = {
        {"DBTextNO_BUKTI", false, {0, 1, 1, 1}, "Nomor", 0, 0},
        {"dtpTGL", false, {0, 3, 1, 1}, "Tanggal", 0, 2},
        {"cbKD_LOKASI", false, {1, 1, 1, 1}, "Lokasi", 1, 0},
        {"dbmKETERANGAN", false, {1, 4, 2, 1}, "Catatan", 0, 4},
        {"dbeNO_REG_OS_REFF", false, {1, 3, 1, 1}, "Reff", 1, 2},
        {"dbePrinsipal", false, {1, 3, 1, 1}, "Reff", 1, 2},
        {"lRingkasan", false, {2, 0, 1, 4}},
        {"gbDepo", false, {0, 6, 1, 2}},
        {"dbeKD_DEPO", true, {0, 1, 1, 1}, "Depo", 0, 0},
        {"DBTextNAMA_LOKASI", true, {1, 1, 1, 1}, {}, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *w = p->get<QWidget>(c.name);
        // A missing control ends the whole test here, since the lines below would use a null
        // pointer.
        ASSERT_NE(w, nullptr);
        QGridLayout *g = c.grouped ? inBox : grid;
        EXPECT_EQ(cell(g, w), c.at);
        if (c.captionRow >= 0) EXPECT_EQ(textAt(g, c.captionRow, c.captionColumn), c.caption);
    }
    // A row beside another shares its cell, after its own caption.
    QWidget *pair = p->get<QWidget>("dbePrinsipal")->parentWidget();
    EXPECT_EQ(pair, p->get<QWidget>("dbeNO_REG_OS_REFF")->parentWidget());
    // "Reff" stands in the outer grid, so the shared box holds only the second row's caption.
    EXPECT_EQ(pair->findChild<QLabel *>()->text(), "s/d");
    // isHidden() reads the widget's own flag, so the result does not depend on whether its parents
    // are on screen.
    EXPECT_TRUE(p->get<QWidget>("DBTextNAMA_LOKASI")->isHidden());
    EXPECT_FALSE(p->get<QWidget>("dbeKD_DEPO")->isHidden());
}

TEST_F(HeaderPanelTest, ControlsShowAndWriteTheHeader) {
    const QString key = document(1);
    // The row is changed before the form reads it, so the values checked first come from the
    // database.
    admin().exec("update uji set no_bukti = 'UJI-7', kd_lokasi = 'G01' where no_reg_os = $1::numeric", {key});
    TUjiFrm *f = openUji();
    const auto p = build(f);
    showDocument(f, key);
    EXPECT_EQ(p->get<QLabel>("DBTextNO_BUKTI")->text(), "UJI-7");
    auto *lokasi = p->get<ui::DBComboBox>("cbKD_LOKASI");
    // A list value is the shown text, a tab and the stored code: G01 in the record shows as
    // GUDANG, and picking TOKO stores T01.
    EXPECT_EQ(lokasi->currentText(), "GUDANG");
    EXPECT_FALSE(lokasi->isEditable());

    // The user picks from the list and types the reference.
    lokasi->setCurrentIndex(lokasi->findText("TOKO"));
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the pick is
    // completed by hand.
    emit lokasi->activated(lokasi->currentIndex());
    auto *depo = p->get<ui::DBEdit>("dbeKD_DEPO");
    depo->setFocus();
    // With the old code selected, the typed keys replace it instead of adding to it.
    depo->selectAll();
    QTest::keyClicks(depo, "02");
    QTest::keyClick(depo, Qt::Key_Return);
    ASSERT_TRUE(f->saveHeader()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(stored(key, "kd_lokasi"), "T01");
    EXPECT_EQ(stored(key, "kd_depo"), "02");
}

TEST_F(HeaderPanelTest, ReadOnlyRowsStayReadOnlyOnEveryRecordAndInEdit) {
    const QString key = document(1);
    TUjiFrm *f = openUji();
    const auto p = build(f);
    auto *tanggal = p->get<ui::DBDateEdit>("dtpTGL");
    auto *prinsipal = p->get<ui::DBEdit>("dbePrinsipal");
    auto *depo = p->get<ui::DBEdit>("dbeKD_DEPO");
    // The flags are read afresh at each call, in the order date, principal, depot; only the depot
    // is expected to be open.
    const auto readOnly = [&] { return QList<bool>{tanggal->isReadOnly(), prinsipal->isReadOnly(), depo->isReadOnly()}; };

    showDocument(f, key);
    EXPECT_EQ(readOnly(), (QList<bool>{true, true, false}));
    // The date is taken from the control, so the test needs no fixed date for the document.
    const QDate shown = tanggal->date();
    tanggal->setFocus();
    // Up would step an open date editor, so an unchanged date shows that the key was refused, and
    // the record must not enter edit either.
    QTest::keyClick(tanggal, Qt::Key_Up);
    EXPECT_EQ(tanggal->date(), shown);
    EXPECT_FALSE(f->qBMaster->isEditing());

    // Typing into an open row puts the record in edit; the read-only rows stay as they were.
    depo->setFocus();
    depo->selectAll();
    QTest::keyClicks(depo, "02");
    ASSERT_TRUE(f->qBMaster->isEditing());
    EXPECT_EQ(readOnly(), (QList<bool>{true, true, false}));
    // The same key is tried again while the record is in edit, when a control that merely followed
    // the dataset's state would open.
    QTest::keyClick(tanggal, Qt::Key_Up);
    EXPECT_EQ(tanggal->date(), shown);
    ASSERT_TRUE(f->saveHeader()) << dialogs->messages().join("|").toStdString();
    // Saving the depot must leave the stored date as it was.
    EXPECT_EQ(f->qBMaster->value("TGL").toDateTime().date(), shown);

    // Another record shown again through the template.
    showDocument(f, document(0));
    EXPECT_EQ(readOnly(), (QList<bool>{true, true, false}));
}

// The template's own captions are read from column 0 of its entry grid, rows 0 to 2, once with the
// test form's declaration and once with changed captions.
TEST_F(HeaderPanelTest, TemplatePanelTakesTheDeclaredCaptions) {
    app::TransaksiDecl own = TUjiFrm::declaration();
    own.numberCaption = "No. Bukti";
    own.dateCaption = "Tanggal";
    // An empty caption must leave the note's label blank rather than bring back "CATATAN :".
    own.noteCaption = {};
    const std::pair<app::TransaksiDecl, QStringList> cases[] = {
        {TUjiFrm::declaration(), {"NO. BUKTI UJI", "TANGGAL", "CATATAN :"}},
        {own, {"No. Bukti", "Tanggal", ""}},
    };
    for (const auto &[decl, shown] : cases) {
        // Each declaration gets a newly opened form, so no caption carries over from the case
        // before.
        TUjiFrm *f = openUji(All, decl);
        auto *g = static_cast<QGridLayout *>(f->pMaster->layout());
        EXPECT_EQ((QStringList{textAt(g, 0, 0), textAt(g, 1, 0), textAt(g, 2, 0)}), shown);
    }
}

} // namespace
} // namespace kalvora::test
