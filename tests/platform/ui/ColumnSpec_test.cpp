/*
 * Checks how a grid's column and control lines are turned into values and back, and how a user's
 * stored column layout is combined with the designed one. Column lines are split at tabs and
 * control lines at semicolons. The store tests save such lines, load them against m_design, and
 * read or plant raw QSettings values around that. Their fixture has to redirect QSettings and swap
 * the dialog handler before a store is created, so that messages can be read back from the script.
 */
#include "platform/ui/ColumnSpec.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridLayoutStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalvora::ui;

// Trailing parts may be missing: "NO_BUKTI\t10\tNO_BUKTI" stops after the title and gives an
// editable column with an empty group.
TEST(ColumnSpec, parsesSelectedLines) {
    struct Case {
        QString line;
        QString field;
        int width;
        QString title;
        bool readOnly;
        QString group;
    } cases[] = {
        {"KD_DEPO\t5\tKode\tF\tD E P O", "KD_DEPO", 5, "Kode", false, "D E P O"},
        {"NAMA_DEPO\t20\tNama~Depo\tT\tD E P O", "NAMA_DEPO", 20, "Nama~Depo", true, "D E P O"},
        {"JAM\t16\tJAM\t", "JAM", 16, "JAM", false, ""}, // empty flag reads as "F"
        {"NO_BUKTI\t10\tNO_BUKTI", "NO_BUKTI", 10, "NO_BUKTI", false, ""},
    };
    for (const Case &c : cases) {
        const GridColumn col = GridColumn::parse(c.line);
        EXPECT_EQ(col.field, c.field) << c.line.toStdString();
        EXPECT_EQ(col.width, c.width);
        EXPECT_EQ(col.title, c.title);
        EXPECT_EQ(col.readOnly, c.readOnly);
        EXPECT_EQ(col.group, c.group);
    }
    EXPECT_EQ(GridColumn::parse("A\t3\tSatu~Dua~Tiga\tT\tG").titleLines(),
              QStringList({"Satu", "Dua", "Tiga"}));
    EXPECT_EQ(GridColumn::parse("A\t3\tX\tT\tG").toLine(), "A\t3\tX\tT\tG");
    // Writing normalises the line: the empty flag comes out as "F", and an empty group leaves no
    // tab at the end.
    EXPECT_EQ(GridColumn::parse("A\t3\tX\t").toLine(), "A\t3\tX\tF");
}

// A line without a title takes its field's house caption; a title given stays as given.
const FieldCaptions testCaptions{{"KD_TEST", "Kode Test"}};

TEST(ColumnSpec, untitledColumnTakesTheFieldCaption) {
    EXPECT_EQ(GridColumn::parse("KD_TEST\t8").title, "Kode Test");
    // An empty title counts as untitled too when the field has a caption, and the caption is found
    // regardless of case.
    EXPECT_EQ(GridColumn::parse("kd_test\t8\t\tT").title, "Kode Test");
    EXPECT_EQ(GridColumn::parse("KD_TEST\t8\tKD_TEST\tF").title, "KD_TEST");
    EXPECT_EQ(GridColumn::parse("NO_TEST\t8").title, "NO_TEST");
    // Without a caption the two cases differ: a missing title falls back to the field name, an
    // empty one stays empty.
    EXPECT_EQ(GridColumn::parse("NO_TEST\t8\t\tF").title, "");
}

TEST(ColumnSpec, parsesControlLines) {
    // What the last two parts mean depends on the kind: the checked and unchecked values for a
    // CheckBox, the control's name first for a CustomEdit.
    auto check = ControlType::parse("ISPOST;CheckBox;1;0");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->field, "ISPOST");
    EXPECT_EQ(check->kind, ControlType::Kind::CheckBox);
    EXPECT_EQ(check->checkedValue, "1");
    EXPECT_EQ(check->uncheckedValue, "0");
    auto rights = ControlType::parse("HAK;CheckBox;+;-");
    ASSERT_TRUE(rights);
    EXPECT_EQ(rights->checkedValue, "+");
    auto custom = ControlType::parse("KD_ITEM;CustomEdit;lcItem;F");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->kind, ControlType::Kind::CustomEdit);
    EXPECT_EQ(custom->control, "lcItem");
    EXPECT_FALSE(ControlType::parse("KD_ITEM;Unknown;x"));
    EXPECT_FALSE(ControlType::parse("garbage"));
}

// Stored layouts go to a folder of the test's own, never to the user's settings.
class GridLayoutStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        // setHandler hands back the previous handler, which is kept here until TearDown reinstalls
        // it.
        m_old = Dialogs::setHandler(std::make_unique<ScriptedDialogs>());
    }
    void TearDown() override { Dialogs::setHandler(std::move(m_old)); }
    // The cast relies on the handler from SetUp still being installed.
    ScriptedDialogs &dialogs() { return static_cast<ScriptedDialogs &>(Dialogs::handler()); }

    QTemporaryDir m_dir;
    std::unique_ptr<DialogHandler> m_old;
    const QStringList m_design{"JAM\t16\tJAM\tF", "USER_NAME\t11\tUSER_NAME\tF", "CATATAN\t79\tCATATAN\tF"};
};

TEST_F(GridLayoutStoreTest, savedOrderWidthsAndGroupsComeBack) {
    GridLayoutStore store("QELMOR", "LogAktifitasFrmdbGrid1");
    EXPECT_EQ(store.load(m_design), m_design); // nothing stored yet
    // CATATAN is last in the design and first here, so getting this list back shows that the
    // stored order wins.
    const QStringList user{"CATATAN\t40\tCatatan~User\tT\tG R U P", "JAM\t16\tJAM\tF",
                           "USER_NAME\t8\tUSER\tF"};
    store.save(user);
    EXPECT_EQ(store.load(m_design), user);

    QSettings raw(QSettings::UserScope, "QELMOR");
    EXPECT_EQ(raw.value("LogAktifitasFrmdbGrid1/CATATAN").toString(), "40;;Catatan~User;;T;;G R U P");
    EXPECT_EQ(raw.value("LogAktifitasFrmdbGrid1/JAM").toString(), "16;;JAM;;F");
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(GridLayoutStoreTest, newDesignColumnsAreAppended) {
    GridLayoutStore store("ZORBET", "PIBFrmdbGridD");
    // An older program: no CATATAN yet, and a column since dropped.
    store.save({"USER_NAME\t8\tUSER\tF", "LAMA\t5\tLama\tF", "JAM\t20\tJam\tF"});
    // LAMA is dropped because the design lacks it; the other two keep their stored order and
    // widths, and CATATAN follows with its designed 79.
    EXPECT_EQ(store.load(m_design),
              QStringList({"USER_NAME\t8\tUSER\tF", "JAM\t20\tJam\tF", "CATATAN\t79\tCATATAN\tF"}));
}

TEST_F(GridLayoutStoreTest, valueWithoutDelimiterKeepsTheDesign) {
    {
        QSettings raw(QSettings::UserScope, "Pelvane");
        raw.setValue("FrmdbGrid1/JAM", "16");
    }
    GridLayoutStore store("Pelvane", "FrmdbGrid1");
    EXPECT_EQ(store.load(m_design), m_design);
    EXPECT_EQ(dialogs().messages(), QStringList({"Key Delimiter Not Found"}));
}

TEST_F(GridLayoutStoreTest, resetClearsEveryRoot) {
    for (const char *root : {"QELMOR", "Pelvane", "ZORBET"})
        GridLayoutStore(root, "FrmdbGrid1").save({"JAM\t3\tJ\tF"});
    // One call without a root has to clear all three, or a stored JAM width of 3 would come back
    // below.
    GridLayoutStore::resetAll();
    for (const char *root : {"QELMOR", "Pelvane", "ZORBET"})
        EXPECT_EQ(GridLayoutStore(root, "FrmdbGrid1").load(m_design), m_design) << root;
}
