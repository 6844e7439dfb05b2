// Menu commands: one instance per form, captions and titles, right flags, special commands, and
// the contract walk over every registered command.
#include "ShellFixture.h"

#include "app/MenuRegister.h"
#include "app/MenuTree.h"
#include "app/templates/EntryPage.h"
#include "app/templates/Lookups.h"
#include "platform/ui/ColumnSpec.h"
#include "platform/ui/DBGrid.h"
#include "platform/db/DbError.h"

#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <set>
#include <variant>

namespace kalvora::test {
namespace {

struct Flags {
    bool add, edit, del, print, exp, unpost, unpost2, unpost3, read;
    bool operator==(const Flags &) const = default;
};

Flags flagsOf(const app::ChildForm *f) {
    return {f->CanAdd,    f->CanEdit,    f->CanDelete,  f->CanPrint, f->CanExport,
            f->CanUnpost, f->CanUnpost2, f->CanUnpost3, f->CanRead};
}

std::ostream &operator<<(std::ostream &os, const Flags &f) {
    for (bool b : {f.add, f.edit, f.del, f.print, f.exp, f.unpost, f.unpost2, f.unpost3, f.read}) os << (b ? '+' : '-');
    return os;
}

const QString All = "++++++++++";

class FormsTest : public ShellTest {
protected:
    // Starts the shell for a user with every right on every registered command.
    std::vector<const app::FormEntry *> startWithEveryCommand() {
        const auto entries = app::FormRegistry::all();
        std::vector<std::pair<QString, QString>> rows;
        for (const app::FormEntry *e : entries) rows.push_back({e->menuItem, All});
        const QString user = newUser();
        grant(user, rows);
        start(user);
        return entries;
    }
};

TEST_F(ShellTest, CommandsCopyTheFlagsOfTheirKind) {
    const QString user = newUser();
    grant(user, {{"PO1", All}, {"Outlet1", All}, {"Retur1", All}, {"PIB1", All}, {"SerahTerimaBarangJadi1", All},
                 {"Sederhana1", All}, {"LabaRugi1", All}, {"ToolButton1", All}, {"Faktur1", "+-+-+-+-+-"},
                 // a longer name never lends its rights, nor does another letter case
                 {"FakturImport11", All}, {"lpbcmt1", All}});
    start(user);
    const struct {
        const char *item;
        Flags flags;
    } cases[] = {
        {"PO1", {true, true, true, true, true, true, true, true, true}},
        {"Outlet1", {true, true, true, true, true, false, false, false, false}},
        {"Retur1", {true, true, true, true, true, true, false, false, false}},
        {"PIB1", {true, true, true, true, true, true, false, false, true}},
        {"SerahTerimaBarangJadi1", {true, true, true, true, true, true, true, false, false}},
        {"Sederhana1", {true, true, true, true, true, true, false, false, true}},
        {"LabaRugi1", {true, true, true, true, true, true, false, false, false}},
        {"ToolButton1", {false, false, false, false, false, false, false, false, false}},
        // ISVIS, ISADD, ISDEL, ISUNPOST2 and ISPRINT granted: each flag follows its own column
        {"Faktur1", {true, false, true, true, false, false, true, false, false}},
        {"FakturImport1", {false, false, false, false, false, false, false, false, false}},
        {"LPBCMT1", {false, false, false, false, false, false, false, false, false}},
        {"BOM1", {false, false, false, false, false, false, false, false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        app::ChildForm *f = choose(c.item);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(flagsOf(f), c.flags);
    }
}

TEST_F(ShellTest, CommandsTitleTheirForms) {
    const QString user = newUser();
    grant(user, {{"PO1", All}});
    start(user);
    const struct {
        const char *item, *caption, *title, *titleName;
    } cases[] = {
        {"PO1", "PO", " PO", "pTop"},
        {"PermintaanStokkeHO1", "Permintaan  Stok ke HO", " PERMINTAAN  STOK KE HO", "pTop"},
        {"LaporanBeaCukai1", "Laporan Standar", "     Laporan Pemasukan Bahan Baku", "pTop"},
        {"InfoWIP21", "Info WIP Cutting 2", "     Info Mutasi WIP Cutting 2", "pTop"},
        {"LabaRugi1", "Laba Rugi", " LABA RUGI (Profit and Lost/ PL)", "pTop"},
        {"ToolButton1", "Log Aktifitas", " LOG AKTIFITAS", "pTop"},
        {"DaftarMenuUser1", "Daftar Menu dan User", "Daftar Menu dan User", "lTitle"},
        {"DaftarKonstanta1", "Daftar Konstanta", "Daftar Konstanta", "lTitle"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        app::ChildForm *f = choose(c.item);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), c.caption);
        EXPECT_EQ(f->pTop->text(), c.title);
        EXPECT_EQ(f->pTop->objectName(), c.titleName);
        EXPECT_EQ(mf->ClientArea->activeSubWindow()->widget(), f);
    }
}

TEST_F(ShellTest, OneLiveInstancePerFormClass) {
    const QString user = newUser();
    grant(user, {{"PO1", All}});
    start(user);
    app::ChildForm *first = choose("PO1");
    first->CanAdd = false;  // whatever the form did with its flags
    app::ChildForm *again = choose("PO1");
    EXPECT_EQ(again, first);
    EXPECT_EQ(formsOfClass("TPOFrm"), 1);
    EXPECT_TRUE(again->CanAdd);  // the command copies the rights again
    // The Window menu lists the open child windows.
    auto *windowMenu = mf->findChild<QMenu *>("Window1");
    emit windowMenu->aboutToShow();
    QStringList listed;
    for (QAction *a : windowMenu->actions()) listed << a->text();
    EXPECT_EQ(listed, QStringList({"About", "", "Home Site", "PO"}));
    closeForm(again);
    EXPECT_TRUE(app::FormRegistry::instance("TPOFrm").isNull());
    EXPECT_EQ(formsOfClass("TPOFrm"), 0);
    app::ChildForm *fresh = choose("PO1");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(formsOfClass("TPOFrm"), 1);
}

TEST_F(ShellTest, SpecialCommandsOpenNothing) {
    const QString user = newUser();
    grant(user, {{"PO1", All}});
    start(user);
    const int before = mf->childCount();
    const struct {
        const char *item;
        QStringList messages;
    } cases[] = {
        {"RekeningSaldoKonsolidasi1", {"Maaf, Fasilitas ini dimatikan sementara !"}},
        {"Peralatan1", {}},
        {"KomputerdanAsesoris1", {}},
        {"Funiture1", {}},
        {"ATK1", {}},
        {"PenyelesaianWasteOUT1", {}},
        {"InfoMutasiWaste1", {}},
        {"ProsesTutupBulan1", {}},
        {"ProsesTutupTahun1", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        dialogs->shown.clear();
        mf->menuItem(c.item)->trigger();
        EXPECT_EQ(dialogs->messages(), c.messages);
        EXPECT_EQ(mf->childCount(), before);
    }
}

// Every registered command opens its form offscreen for a user with every right, and closing it
// frees it; every menu leaf either has a form or is one of the shell's own commands.
TEST_F(FormsTest, EveryRegisteredCommandOpensAndClosesItsForm) {
    const auto entries = startWithEveryCommand();

    std::set<QString> classes;
    for (const app::FormEntry *e : entries) {
        SCOPED_TRACE(e->menuItem.toStdString());
        EXPECT_TRUE(classes.insert(e->formClass).second) << "two commands open " << e->formClass.toStdString();
        EXPECT_TRUE(e->menuItem == "ToolButton1" || mf->menuItem(e->menuItem)) << "no such menu item";
        app::ChildForm *f = choose(e->menuItem);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), e->formClass.mid(1));
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->windowTitle().isEmpty());
        EXPECT_EQ(mf->childCount(), 2);
        closeForm(f);
        EXPECT_TRUE(app::FormRegistry::instance(e->formClass).isNull());
        EXPECT_EQ(mf->childCount(), 1);
    }
    EXPECT_EQ(app::FormRegistry::unlistedClasses(), QStringList()) << "a form registers a class no command opens";
    const std::set<QString> shellCommands{"Login1", "Logout1", "HomeSite1", "ResetGrid1", "About1",
                                          "RekeningSaldoKonsolidasi1", "Peralatan1", "KomputerdanAsesoris1",
                                          "Funiture1", "ATK1", "PenyelesaianWasteOUT1", "InfoMutasiWaste1",
                                          "ProsesTutupBulan1", "ProsesTutupTahun1", "N1"};
    const auto &tree = app::menuTree();
    for (size_t i = 0; i < tree.size(); ++i) {
        const bool leaf = i + 1 == tree.size() || tree[i + 1].level <= tree[i].level;
        if (!leaf || shellCommands.count(tree[i].name)) continue;
        EXPECT_NE(app::FormRegistry::find(tree[i].name), nullptr) << tree[i].name << " opens nothing";
    }
}

// Every registered form's declarations read against the real schema: each statement planned by the
// server (once per run, not at every open), each declared field, grid column, footer, key and
// control among its statement's columns, each sequence, routine and registry row in the catalog,
// and no error shown while the form opens.
TEST_F(FormsTest, EveryFormsDeclarationsMatchTheSchema) {
    const auto entries = startWithEveryCommand();
    db::Session &os = dm->OS;

    std::map<QString, std::variant<db::Description, QString>> described;
    auto describe = [&](const app::FormDeclarations::Statement &s) -> const std::variant<db::Description, QString> & {
        auto it = described.find(s.sql);
        if (it != described.end()) return it->second;
        try {
            return described.emplace(s.sql, os.describe(s.sql, s.params)).first->second;
        } catch (const db::DbError &e) {
            return described.emplace(s.sql, e.message()).first->second;
        }
    };
    auto plannable = [](const QString &sql) {
        static const QRegularExpression re("^\\s*(select|with|insert|update|delete)\\b",
                                           QRegularExpression::CaseInsensitiveOption);
        return re.match(sql).hasMatch();
    };

    // The forms of the menu's commands, then those that no menu item opens, created by class name
    // with every right given to them.
    std::vector<std::pair<QString, std::function<app::ChildForm *()>>> forms;
    for (const app::FormEntry *e : entries)
        if (!e->pending) forms.push_back({e->formClass, [this, e] { return choose(e->menuItem); }});
    const std::vector<app::FormEntry> withoutMenu = app::FormRegistry::formsWithoutMenu();
    EXPECT_FALSE(withoutMenu.empty()) << "the subcontract documents register without a menu item";
    for (const app::FormEntry &e : withoutMenu)
        forms.push_back({e.formClass, [this, &e] {
                             app::ChildForm *f = mf->openForm(e, e.formClass.mid(1));
                             f->CanAdd = f->CanEdit = f->CanDelete = f->CanPrint = f->CanExport = f->CanUnpost = true;
                             return f;
                         }});

    int statements = 0, needs = 0;
    for (const auto &[formClass, open] : forms) {
        const std::string form = formClass.toStdString();
        dialogs->shown.clear();
        app::ChildForm *f = open();
        ASSERT_NE(f, nullptr) << form;
        for (const auto &shown : dialogs->shown)
            ADD_FAILURE() << form << " showed \"" << shown.text.toStdString() << "\" while opening";
        const app::FormDeclarations d = f->declarations();
        for (const auto &s : d.statements) {
            if (!plannable(s.sql)) {
                EXPECT_TRUE(s.sql.trimmed().isEmpty() || s.sql.trimmed().startsWith("call", Qt::CaseInsensitive))
                    << form << " " << s.name.toStdString() << ": not a statement: " << s.sql.toStdString();
                continue;
            }
            ++statements;
            const auto &r = describe(s);
            if (auto *error = std::get_if<QString>(&r)) {
                ADD_FAILURE() << form << " " << s.name.toStdString() << ": " << error->toStdString() << "\n"
                              << s.sql.toStdString();
                continue;
            }
            const QStringList &columns = std::get<db::Description>(r).columns;
            for (const auto &[what, field] : s.needs) {
                ++needs;
                EXPECT_TRUE(columns.contains(field, Qt::CaseInsensitive) || s.computed.contains(field, Qt::CaseInsensitive))
                    << form << " " << s.name.toStdString() << ": " << what.toStdString() << " " << field.toStdString()
                    << " is not a column of the statement";
            }
        }
        for (const QString &seq : d.sequences)
            EXPECT_EQ(os.exec("select count(*) from pg_class where relkind = 'S' and oid = to_regclass($1)", {seq})
                          .text(0, 0),
                      "1")
                << form << ": no sequence " << seq.toStdString();
        for (const QString &routine : d.routines)
            EXPECT_NE(os.exec("select count(*) from pg_proc where proname = lower($1)", {routine.section('.', -1)})
                          .text(0, 0),
                      "0")
                << form << ": no function or procedure " << routine.toStdString();
        for (const auto &[key, code] : d.registryKeys) {
            const db::Result r = os.exec("select kd_form from daftar_transaksi where nama_form = $1", {key});
            ASSERT_EQ(r.rows(), 1) << form << ": no registry row " << key.toStdString();
            if (!code.isEmpty()) {
                EXPECT_EQ(r.text(0, 0), code) << form << ": registry row " << key.toStdString();
            }
        }
        // On a new record of the entry page every control shows a field of the record, and one
        // on a field the user may write is enabled.
        if (auto *entry = qobject_cast<app::TEntryBrowseFrm *>(f)) {
            entry->PageControl1->setCurrentWidget(entry->tsInput);
            dialogs->shown.clear();
            bool inserted = false;
            try {
                inserted = entry->qBMaster->insert();
            } catch (const db::DbError &err) {
                ADD_FAILURE() << form << ": a new record failed: " << err.message().toStdString();
            }
            // A form that makes no record here on this schema (its records come from another form, or
            // need master data first) names its refusal, and refuses with that message only.
            const QString refusal = f->property("newRecordRefusal").toString();
            if (!inserted && !refusal.isEmpty()) {
                EXPECT_EQ(dialogs->messages(), QStringList({refusal})) << form;
                closeForm(f);
                continue;
            }
            EXPECT_TRUE(inserted) << form << ": a new record was refused";
            for (const auto &shown : dialogs->shown)
                ADD_FAILURE() << form << " showed \"" << shown.text.toStdString() << "\" on a new record";
            for (const auto &c : d.controls) {
                if (c.statement != "qBMaster" || !c.widget || !c.widget->isVisibleTo(f)) continue;
                const std::string what = form + " " + c.widget->objectName().toStdString() + " on " + c.field.toStdString();
                const int i = entry->qBMaster->fieldIndex(c.field);
                if (i < 0) {
                    ADD_FAILURE() << what << ": not a field of the record";
                    continue;
                }
                const db::Field &field = entry->qBMaster->field(i);
                if (!field.isDataField() || field.readOnly || qobject_cast<QLabel *>(c.widget)) continue;
                EXPECT_TRUE(c.link && c.link->canModify()) << what << ": cannot be changed on a new record";
            }
            entry->qBMaster->cancel();
        }
        closeForm(f);
    }
    // The walk reached the forms: the built ones declare dozens of statements and hundreds of names.
    EXPECT_GT(statements, 50);
    EXPECT_GT(needs, 500);
}

// Every grid and lookup list of every registered form titles its columns in the house language: no
// column shows a raw field name where the field has a caption (its dataset's label or the house
// caption), except where the form's own design gives that name as the title.
TEST_F(FormsTest, EveryColumnTitleIsInTheHouseLanguage) {
    const auto entries = startWithEveryCommand();
    // {form, field} whose design titles the column by the field's name; "*": every form.
    const std::set<std::pair<QString, QString>> designed{
        {"DaftarPerkiraanFrm", "KD_PERK"},  {"DaftarPerkiraanFrm", "ISDETAIL"},
        {"SaldoRekeningFrm", "KD_PERK"},    {"SaldoRekeningFrm", "ISDETAIL"},
        {"BuktiBayarFrm", "KD_PERK"},       {"BuktiBayarFrm", "NAMA_PERKIRAAN"},
        {"BuktiBayarFrm", "JNS_BAYAR"},     {"BuktiBayarFrm", "CARA_BAYAR"},
        {"LapLRFrm", "KD_PERK"},            {"PembayaranARFrm", "JNS_BAYAR"},
        {"PembayaranAPFrm", "JNS_BAYAR"},   {"PembayaranReturFrm", "JNS_BAYAR"},
        {"*", "PPN10"},
    };
    int columns = 0;
    for (const app::FormEntry *e : entries) {
        if (e->pending) continue;
        app::ChildForm *f = choose(e->menuItem);
        ASSERT_NE(f, nullptr) << e->formClass.toStdString();
        const QString form = f->objectName();
        auto check = [&](const QString &where, const ui::GridColumn &c, const db::Query *list) {
            ++columns;
            if (c.title.compare(c.field, Qt::CaseInsensitive) != 0) return;
            if (designed.count({form, c.field.toUpper()}) || designed.count({"*", c.field.toUpper()})) return;
            QString caption = ui::fieldCaption(c.field);
            const int i = list ? list->fieldIndex(c.field) : -1;
            if (i >= 0 && !list->field(i).label.isEmpty()) caption = list->field(i).label;
            EXPECT_EQ(caption, c.field) << form.toStdString() << " " << where.toStdString() << ": column "
                                        << c.field.toStdString() << " titled by its name";
        };
        for (const ui::DBGrid *g : f->findChildren<ui::DBGrid *>())
            for (const ui::GridColumn &c : g->gridColumns()) check(g->objectName(), c, g->dataSource());
        for (QObject *o : f->findChildren<QObject *>())
            if (auto *lookup = dynamic_cast<app::Lookup *>(o))
                for (const ui::GridColumn &c : ui::parseSelected(lookup->decl().columns))
                    check(lookup->decl().name, c, lookup->list());
        closeForm(f);
    }
    EXPECT_GT(columns, 2000);
}

// The register rebuilt from the declared menu gives a new menu type a row per item; with every
// right the user then sees the whole menu and opens any form with all its flags.
TEST_F(ShellTest, MenuRegisterAndEveryRightOpenTheWholeMenu) {
    auto owner = connectAs("klv");
    app::updateMenuRegister(*owner, {"PO1"});
    const QString user = newUser();
    app::grantEveryRight(*owner, user, "SEMUA");
    db::Result r = admin().exec("select count(*), count(*) filter (where isbukti = '+'),"
                                " count(*) filter (where nama_menu = 'erimaBahanBaku1' and lvl = 2)"
                                " from daftar_menu");
    EXPECT_EQ(r.text(0, 0).toInt(), int(app::menuTree().size()));
    EXPECT_EQ(r.text(0, 1), "1");
    EXPECT_EQ(r.text(0, 2), "1");
    start(user);
    EXPECT_EQ(dialogs->endedWith, -1);
    for (const app::MenuEntry &e : app::menuTree()) EXPECT_TRUE(mf->menuItem(e.name)->isVisible()) << e.name;
    EXPECT_EQ(flagsOf(choose("PO1")), (Flags{true, true, true, true, true, true, true, true, true}));
    // Rebuilding keeps the rights already given.
    app::updateMenuRegister(*owner);
    EXPECT_EQ(admin().exec("select count(*) from daftar_tipe_menu_detail where tipe_menu = 'SEMUA' and isvis = '-'")
                  .text(0, 0),
              "0");
}

} // namespace
} // namespace kalvora::test
