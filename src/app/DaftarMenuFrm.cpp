/*
 * Builds the administration window on three pages: menus, menu types with their rights, and users
 * with their database accounts. TAdminFrm supplies the frame and the loading rule: lists open when
 * their page is shown, through showPage and the derived pageShow, not while the constructors run.
 * The rights lists follow the selected type or user through the tipe_menu parameter and take their
 * captions from qDaftarMenu, which is opened before them. Setting a password or deleting a user
 * changes the account in a transaction that the row's own write then joins and commits.
 */
#include "app/DaftarMenuFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/MainFrm.h"
#include "app/MenuRegister.h"
#include "platform/db/Roles.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QAction>
#include <QEvent>
#include <QJsonDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace kalvora::app {

namespace {

const char *const Failed = "Maaf gagal, coba ulangi !";

// The administrator reads the division's tables as himself, and the division's owner may put code
// where a read would run it. So every read takes a plain table only ("tablesample" refuses a view
// put in a table's place, in the same statement), and every operator and function is the
// catalog's, never one of the division's schema ahead of it on the search path.
const char *const DaftarMenuSql = "select nama_menu, pg_catalog.lpad(' ', 4 operator(pg_catalog.*) lvl, ' ')"
                                  " operator(pg_catalog.||) a.caption as daftar_menu, a.isbukti "
                                  "from daftar_menu a tablesample system (100)\norder by a.no_urut";
// Serves both the type list and the drop-down on the users page. They are separate queries, so the
// drop-down can be reopened without moving the current row of the type list.
const char *const TipeMenuSql = "select tipe_menu from daftar_tipe_menu tablesample system (100)\norder by tipe_menu";
// One type's rights, chosen by :tipe_menu. The parameter has to be set before the query is opened,
// and a change of type takes effect only when the query is closed and opened again.
const char *const RightsSql = "select a.tipe_menu, a.nama_menu, a.isvis, a.isread, a.isadd, a.isedit, a.isdel, "
                              "a.isunpost, a.isunpost2, a.isunpost3, a.isprint, a.isexport, a.no_urut, a.no_urut_d "
                              "from daftar_tipe_menu_detail a tablesample system (100)\n"
                              "where a.tipe_menu operator(pg_catalog.=) :tipe_menu\norder by a.no_urut";
const char *const UserSql = "select * from daftar_user tablesample system (100)\norder by nama_user";

const QStringList MenuSelected = {"DAFTAR_MENU\t76\tDAFTAR_MENU\tT", "ISBUKTI\t7\tBUKTI\tT"};
const QStringList TipeMenuSelected = {"TIPE_MENU\t18\tTIPE_MENU\tF"};
const QStringList RightsSelected = {
    "DAFTAR_MENU\t65\tDAFTAR_MENU\tT",    "ISVIS\t5\tHAK MENU~Visible\tF", "ISADD\t3\tHAK MENU~Add\tF",
    "ISEDIT\t3\tHAK MENU~Edit\tF",        "ISDEL\t2\tHAK MENU~Del\tF",     "ISUNPOST\t3\tHAK MENU~Aprv\tF",
    "ISUNPOST2\t1\tHAK MENU~Aprv2\tF",    "ISUNPOST3\t1\tHAK MENU~Aprv3\tF", "ISPRINT\t3\tHAK MENU~Print\tF",
    "ISEXPORT\t5\tHAK MENU~Export\tF",    "ISREAD\t4\tHAK MENU~Back~Date\tF", "NO_URUT_D\t5\tKey\tT"};
// The right flags in one place: declareRights makes a data field of each, and the type page's grid
// makes a check box of each. A flag added here also has to be in RightsSql, and in RightsSelected
// to get a column.
const QStringList Flags = {"ISVIS",     "ISREAD",    "ISADD",   "ISEDIT",  "ISDEL",
                           "ISUNPOST",  "ISUNPOST2", "ISUNPOST3", "ISPRINT", "ISEXPORT"};
const QStringList UserSelected = {"NAMA_USER\t10\tNAMA_USER\tF", "PASS\t8\tPASS\tF", "TIPE_MENU\t13\tTIPE_MENU\tF"};
const QStringList UserRightsSelected = {"DAFTAR_MENU\t70\tDAFTAR_MENU\tT", "ISVIS\t1\tHAK MENU~Visible\tT"};

// Builds the grid's control lines from field names: "ISADD" becomes "ISADD;CheckBox;+;-", so "+"
// stands for checked and "-" for unchecked in the one-character field.
QStringList flagControls(const QStringList &fields) {
    QStringList lines;
    for (const QString &f : fields) lines << f + ";CheckBox;+;-";
    return lines;
}

// Gives both rights queries the same fields, so the type page and the users page read the same row
// layout. DAFTAR_MENU is no column of RightsSql: it is looked up in the menu query by NAMA_MENU,
// which is why the page handlers open that query first.
void declareRights(db::Query &q, db::Query &menu) {
    q.setSql(RightsSql);
    q.addField(db::Field::data("TIPE_MENU", 50));
    q.addField(db::Field::data("NAMA_MENU", 100));
    db::Field caption = db::Field::lookup("DAFTAR_MENU", "NAMA_MENU", &menu, "NAMA_MENU", "DAFTAR_MENU", 100);
    caption.readOnly = true;
    q.addField(caption);
    for (const QString &f : Flags) q.addField(db::Field::data(f, 1));
    q.addField(db::Field::data("NO_URUT"));
    // NO_URUT_D alone identifies a rights row when it is written back, so it is read-only: an
    // edited key would no longer match the stored row.
    db::Field key = db::Field::data("NO_URUT_D");
    key.readOnly = true;
    q.addField(key);
    q.setKeyFields({"NO_URUT_D"});
}

// Constructing this object at start-up hands the form's factory to the registry. Nothing else here
// refers to it; the constructor's effect is its whole use.
const FormRegistration registration = registerForm<TDaftarMenuFrm>("TDaftarMenuFrm");

} // namespace

// ---- the administration frame

TAdminFrm::TAdminFrm(const QString &componentName, QWidget *owner)
    : ChildForm(componentName, owner, "lTitle"), lName(new QLabel(pTop)),
      PageControl1(new QTabWidget(this)), BitBtn1(new QPushButton("&Close", this)) {
    // The band's own style replaces the frame's: a palette would lose against its style sheet.
    pTop->setStyleSheet("QLabel#lTitle { background-color: rgb(128,0,0); color: white; font: bold 21px 'Calibri';"
                        " padding-left: 4px; }");
    pTop->setFixedHeight(TitleBandHeight);
    lName->setObjectName("lName");
    QFont small("Calibri");
    small.setPixelSize(12);
    lName->setFont(small);
    lName->setStyleSheet("color: aqua");
    auto *titleRow = new QHBoxLayout(pTop);
    titleRow->addStretch();
    titleRow->addWidget(lName);
    PageControl1->setObjectName("PageControl1");
    // Adding the first tab and choosing the opening page in the derived constructor both change
    // the current index. Until m_shown is set those changes are ignored, because pageShow is pure
    // virtual here and the derived form's queries may not be set up yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_shown) showPage(index);
    });
    body()->addWidget(PageControl1, 1);
    BitBtn1->setObjectName("BitBtn1");
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    body()->addLayout(bottom);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // The form may sit inside a window of its own, and closing that parent takes the form
        // along. Without a parent the form closes itself.
        if (auto *frame = parentWidget()) frame->close(); else close();
    });
}

void TAdminFrm::FormShow() { lName->setText(objectName()); }

// The first show loads the page the form opens on, since its index change came too early to count.
// m_shown is set only after that load, so later shows do not load again and from then on the tab
// changes do the work.
void TAdminFrm::showEvent(QShowEvent *e) {
    ChildForm::showEvent(e);
    FormShow();
    if (!m_shown) showPage(PageControl1->currentIndex());
    m_shown = true;
}

// A list the server refuses shows why and leaves the page empty. The administrator reads plain
// tables only (tablesample), with row security off, through the grants the division's scripts give:
// a view in a table's place or a refused read means the division's owner changed the table.
void TAdminFrm::showPage(int index) {
    // Database errors from a page's show handler end here as a message. Other exceptions pass
    // through to the caller.
    try {
        pageShow(index);
    } catch (const db::DbError &e) {
        // In PostgreSQL 0A000 means a feature is not supported, which is the answer to tablesample
        // on a view, and 42501 means insufficient privilege. These two get the explanation about a
        // changed table; other states show the server's own message.
        const bool changedByOwner = e.sqlState() == "0A000" || e.sqlState() == "42501";
        ui::Dialogs::error(changedByOwner ? tr("Daftar di halaman \"%1\" tidak bisa dibuka: tabelnya di divisi %2 sudah diubah oleh "
                                               "pemilik divisi. Minta pemilik divisi mengembalikan tabel itu seperti "
                                               "semula, atau pulihkan divisi dari cadangan !")
                                                .arg(PageControl1->tabText(index).remove('&'), DMFrm->OS.schema().toUpper())
                                          : e.message(),
                           this);
    }
}

// Runs on each focus, not once at creation, so the selection follows the grid's present read-only
// state: whole rows to look at, single cells to edit.
void TAdminFrm::wwDBGrid1Enter(ui::DBGrid *grid) {
    grid->setSelectionBehavior(grid->isReadOnly() ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QWidget *TAdminFrm::addPage(const char *name, const QString &caption) {
    auto *page = new QWidget(PageControl1);
    page->setObjectName(name);
    PageControl1->addTab(page, caption);
    return page;
}

// Wires a grid to its query and columns. The form's object name has to be set already, as it is
// half of the key for the stored layout: form "DaftarMenuFrm" and grid "wwDBGrid1" give
// "DaftarMenuFrm.wwDBGrid1". Renaming either one parts the grid from the layout stored under the
// old key.
ui::DBGrid *TAdminFrm::addGrid(QWidget *parent, const char *name, db::Query *query, const QStringList &selected,
                               const QStringList &controlType) {
    auto *grid = new ui::DBGrid(parent);
    grid->setObjectName(name);
    grid->setDataSource(query);
    grid->setSelected(selected);
    if (!controlType.isEmpty()) grid->setControlType(controlType);
    grid->setLayoutStorage(objectName() + "." + name);
    grid->installEventFilter(this);
    return grid;
}

// Watches the grids that addGrid registered. The event is passed on after the selection mode is
// set, so the grid still handles its own focus.
bool TAdminFrm::eventFilter(QObject *watched, QEvent *e) {
    if (e->type() == QEvent::FocusIn)
        if (auto *grid = qobject_cast<ui::DBGrid *>(watched)) wwDBGrid1Enter(grid);
    return ChildForm::eventFilter(watched, e);
}

// Replaces the dataset's own way of writing. Table, operation, new values and the match for the
// old row travel as bound parameters, the two objects as compact JSON, so no SQL text is put
// together from the data.
void TAdminFrm::writesAsOwner(db::Dataset &ds) {
    ds.setWriteFunction([](db::Session &s, const QString &table, const QString &op, const QJsonObject &values,
                           const QJsonObject &match) {
        const auto json = [](const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); };
        const db::Result r = adminWrite(s, "select kalvora_admin.fadmin_tulis($1, $2, $3, $4::jsonb, $5::jsonb)::text",
                                        {s.schema(), table, op, json(values), json(match)});
        // The writer answers with one JSON text. A null answer becomes an empty object, so the
        // dataset gets an object either way.
        return r.isNull(0, 0) ? QJsonObject() : QJsonDocument::fromJson(r.text(0, 0).toUtf8()).object();
    });
}

// Closing before opening makes the query run again with its present parameters; it also serves for
// a query that is not open yet.
void TAdminFrm::reopen(ui::DBGrid *grid, db::Query &query) {
    grid->setUpdatesEnabled(false);
    query.close();
    query.open();
    grid->setUpdatesEnabled(true);
}

// ---- the menu administration

TDaftarMenuFrm::TDaftarMenuFrm(QWidget *owner)
    : TAdminFrm("DaftarMenuFrm", owner), qDaftarMenu(&DMFrm->OS), qDaftarTipeMenuDetail2(&DMFrm->OS),
      qLookMenu(&DMFrm->OS), QDaftarTipeMenu(&DMFrm->OS), QDaftarTipeMenuDetail(&DMFrm->OS),
      qDaftarUser(&DMFrm->OS) {
    qDaftarMenu.setSql(DaftarMenuSql);
    qDaftarMenu.setKeyFields({"NAMA_MENU"});
    QDaftarTipeMenu.setSql(TipeMenuSql);
    QDaftarTipeMenu.setKeyFields({"TIPE_MENU"});
    qLookMenu.setSql(TipeMenuSql);
    declareRights(QDaftarTipeMenuDetail, qDaftarMenu);
    declareRights(qDaftarTipeMenuDetail2, qDaftarMenu);
    qDaftarUser.setSql(UserSql);
    qDaftarUser.addField(db::Field::data("NAMA_USER", 50));
    db::Field pass = db::Field::data("PASS", 50);
    pass.masked = true;
    qDaftarUser.addField(pass);
    qDaftarUser.addField(db::Field::data("TIPE_MENU", 50));
    qDaftarUser.addField(db::Field::data("ID_REKANAN", 10));
    qDaftarUser.setKeyFields({"NAMA_USER"});
    // The three datasets that can be edited in this window. qDaftarMenu and the users page's
    // rights list are plain queries shown in read-only grids and need no writer.
    for (db::Dataset *ds : {&QDaftarTipeMenu, &QDaftarTipeMenuDetail, &qDaftarUser}) writesAsOwner(*ds);

    TabSheet1 = addPage("TabSheet1", "Daftar &Menu");
    TabSheet2 = addPage("TabSheet2", "Daftar &Tipe Menu");
    TabSheet3 = addPage("TabSheet3", "Daftar &User");

    BitBtn100 = new QPushButton("&Update Menu", TabSheet1);
    BitBtn100->setObjectName("BitBtn100");
    wwDBGrid1 = addGrid(TabSheet1, "wwDBGrid1", &qDaftarMenu, MenuSelected, {"ISBUKTI;CheckBox;+;-"});
    wwDBGrid1->setReadOnly(true);
    auto *menuPage = new QVBoxLayout(TabSheet1);
    auto *band = new QHBoxLayout;
    band->addWidget(BitBtn100);
    band->addStretch();
    menuPage->addLayout(band);
    menuPage->addWidget(wwDBGrid1, 1);

    wwDBGrid2 = addGrid(TabSheet2, "wwDBGrid2", &QDaftarTipeMenu, TipeMenuSelected);
    wwDBGrid3 = addGrid(TabSheet2, "wwDBGrid3", &QDaftarTipeMenuDetail, RightsSelected, flagControls(Flags));
    auto *typesPage = new QHBoxLayout(TabSheet2);
    typesPage->addWidget(wwDBGrid2);
    typesPage->addWidget(wwDBGrid3, 3);

    wwDBGrid4 = addGrid(TabSheet3, "wwDBGrid4", &qDaftarUser, UserSelected,
                        {"PASS;CustomEdit;ePassword;F", "TIPE_MENU;CustomEdit;wwLookMenu;F"});
    // The name has to match the one in the PASS control line above, which is how the grid finds
    // this editor. It hides what is typed into the cell.
    wwDBGrid4->setCustomEditor("ePassword", [](QWidget *parent) -> QWidget * {
        auto *edit = new QLineEdit(parent);
        edit->setEchoMode(QLineEdit::Password);
        return edit;
    });
    wwDBGrid4->setLookupEditor("wwLookMenu", [this](QWidget *parent) -> QWidget * {
        auto *look = new ui::DBLookupEdit(parent);
        look->setObjectName("wwLookMenu");
        look->setLookupSource(&qLookMenu, {"TIPE_MENU\t30\tTIPE_MENU\tF"}, "TIPE_MENU");
        look->onEnter = [this] {
            wwLookMenuEnter();
            return true;
        };
        // The list opens once control is back in the event loop, after the grid has received the
        // editor from this function. With the editor as context, the call is dropped if the editor
        // is destroyed first.
        QTimer::singleShot(0, look, [look] { look->openList(); });
        return look;
    });
    wwDBGrid5 = addGrid(TabSheet3, "wwDBGrid5", &qDaftarTipeMenuDetail2, UserRightsSelected,
                        flagControls({"ISVIS"}));
    wwDBGrid5->setReadOnly(true);
    auto *usersPage = new QHBoxLayout(TabSheet3);
    usersPage->addWidget(wwDBGrid4, 2);
    usersPage->addWidget(wwDBGrid5, 3);

    // The rights rows follow the selected type, and on the users page the user's type.
    connect(&QDaftarTipeMenu, &db::Query::currentRowChanged, this, [this](int row) {
        if (!QDaftarTipeMenu.isOpen()) return;
        QDaftarTipeMenuDetail.setParam("tipe_menu", row < 0 ? QVariant() : QDaftarTipeMenu.value("TIPE_MENU"));
        reopen(wwDBGrid3, QDaftarTipeMenuDetail);
    });
    connect(&qDaftarUser, &db::Query::currentRowChanged, this, [this](int row) {
        if (!qDaftarUser.isOpen()) return;
        qDaftarTipeMenuDetail2.setParam("tipe_menu", row < 0 ? QVariant() : qDaftarUser.value("TIPE_MENU"));
        reopen(wwDBGrid5, qDaftarTipeMenuDetail2);
    });
    qDaftarUser.beforePost.add([this](db::Dataset &ds) { qDaftarUserBeforePost(ds); });
    qDaftarUser.beforeDelete.add([this](db::Dataset &ds) { qDaftarUserBeforeDelete(ds); });
    // Commits only when a transaction is open. An existing user saved with an empty password
    // changes no account, so qDaftarUserBeforePost began none.
    const auto commitChange = [](db::Dataset &) {
        if (DMFrm->OS.inTransaction()) DMFrm->OS.commit();
    };
    qDaftarUser.afterPost.add(commitChange);
    qDaftarUser.afterDelete.add(commitChange);

    connect(BitBtn100, &QPushButton::clicked, this, &TDaftarMenuFrm::BitBtn100Click);
    // Makes the types page the opening page. The form has not been shown yet, so this loads
    // nothing; showEvent does that.
    PageControl1->setCurrentIndex(1);
    resize(900, 560);
}

// The numbers follow the order of the addPage calls in the constructor, so a page inserted there
// shifts them.
void TDaftarMenuFrm::pageShow(int index) {
    if (index == 0) TabSheet1Show();
    if (index == 1) TabSheet2Show();
    if (index == 2) TabSheet3Show();
}

void TDaftarMenuFrm::TabSheet1Show() {
    reopen(wwDBGrid1, qDaftarMenu);
    wwDBGrid1->setFocus();
}

void TDaftarMenuFrm::TabSheet2Show() {
    if (!qDaftarMenu.isOpen()) qDaftarMenu.open();  // the captions of the rights rows
    // The type list comes first because the parameter below is read from its current row. The
    // order on the users page has the same reason.
    reopen(wwDBGrid2, QDaftarTipeMenu);
    QDaftarTipeMenuDetail.setParam("tipe_menu", QDaftarTipeMenu.value("TIPE_MENU"));
    reopen(wwDBGrid3, QDaftarTipeMenuDetail);
    wwDBGrid2->setFocus();
}

void TDaftarMenuFrm::TabSheet3Show() {
    // Closing both lists makes the types page read afresh when it is shown again. qDaftarMenu
    // stays open, since the users' rights rows look up their captions in it too.
    QDaftarTipeMenu.close();
    QDaftarTipeMenuDetail.close();
    if (!qDaftarMenu.isOpen()) qDaftarMenu.open();
    reopen(wwDBGrid4, qDaftarUser);
    qDaftarTipeMenuDetail2.setParam("tipe_menu", qDaftarUser.value("TIPE_MENU"));
    reopen(wwDBGrid5, qDaftarTipeMenuDetail2);
    wwDBGrid5->setFocus();
}

// Collects the names of the checked items, hands them to updateMenuRegister and reloads the menu
// list. Without a main window the set stays empty, and items without an object name are left out
// because the register is given names alone.
void TDaftarMenuFrm::BitBtn100Click() {
    // The items carrying a check mark in the running main window are the document forms.
    QSet<QString> checked;
    if (MainFrm)
        for (QAction *a : MainFrm->findChildren<QAction *>())
            if (a->isChecked() && !a->objectName().isEmpty()) checked.insert(a->objectName());
    ui::Dialogs::attempt(this, [&] { updateMenuRegister(DMFrm->OS, checked); });
    qDaftarMenu.close();
    TabSheet1Show();
}

// Runs before the user's row is written and carries out the account change first. Each refusal
// shows the message and throws Abort, so the row is not written without its account.
void TDaftarMenuFrm::qDaftarUserBeforePost(db::Dataset &ds) {
    const bool existing = ds.state() != db::Dataset::State::Insert;
    // An existing user keeps his account: a new name is refused, a new password is set.
    if (existing && ds.isModified("NAMA_USER")) {
        ui::Dialogs::info(Failed, this);
        throw db::Abort{};
    }
    const QString name = ds.value("NAMA_USER").toString();
    const QString pass = ds.value("PASS").toString();
    // An empty password on an existing user means it stays as it is. Changing just TIPE_MENU, for
    // example, leaves here and writes the row without touching the account.
    if (existing && pass.isEmpty()) return;
    // A new user needs a plain identifier as name and a password that is not empty; a changed
    // password passes the same test. A double quote in the password is refused before a
    // transaction is begun.
    if (!db::Session::isPlainIdentifier(name) || pass.isEmpty() || pass.contains('"')) {
        ui::Dialogs::info(Failed, this);
        throw db::Abort{};
    }
    db::Session &os = DMFrm->OS;
    try {
        // The transaction begins before the account statement and is left open on success, so that
        // the row's write falls into it and afterPost commits both.
        os.begin();
        if (existing) db::Roles::changePassword(os, name, pass);
        else db::Roles::createUser(os, name, pass, DMFrm->DivisionName);
    } catch (const db::DbError &) {
        if (os.inTransaction()) os.rollback();
        ui::Dialogs::info(Failed, this);
        throw db::Abort{};
    }
    // The password serves the account only; it never reaches the table.
    ds.setValue("PASS", QVariant());
    holdUntilWritten();
}

// Drops the account before the row is deleted, in one transaction, as for a post. The role name is
// worked out ahead of begin, so a failure there leaves no new transaction behind.
void TDaftarMenuFrm::qDaftarUserBeforeDelete(db::Dataset &ds) {
    db::Session &os = DMFrm->OS;
    try {
        const QString name = db::Roles::roleName(ds.value("NAMA_USER").toString());
        os.begin();
        db::Roles::dropUser(os, name);
    } catch (const db::DbError &) {
        if (os.inTransaction()) os.rollback();
        ui::Dialogs::info(Failed, this);
        throw db::Abort{};
    }
    holdUntilWritten();
}

void TDaftarMenuFrm::holdUntilWritten() {
    // afterPost/afterDelete commit; when the row's own statement fails instead, the transaction is
    // still open once control is back in the event loop, and the account change is undone.
    QTimer::singleShot(0, this, [] {
        // After a commit there is no open transaction and this does nothing. The data module and
        // its connection are tested first because either may be gone by the time the timer fires.
        if (DMFrm && DMFrm->OS.isConnected() && DMFrm->OS.inTransaction()) DMFrm->OS.rollback();
    });
}

// Reads the types again whenever the drop-down is entered, so a type just added on the types page
// can be chosen at once.
void TDaftarMenuFrm::wwLookMenuEnter() {
    qLookMenu.close();
    qLookMenu.open();
}

} // namespace kalvora::app
