/*
 * Gives tests a small document form over its own header and line tables, driven as a user with
 * chosen rights. Setup creates the tables, sequence, import procedure and the rows that tie them
 * to the form, then logs in a new user. openUji grants that user's rights, builds the form and
 * shows it, and showDocument takes it from the list to the entry page. Documents are written and
 * read back through admin(), so a check sees what the server holds and not what the form displays.
 * SetUp must have filled userName before openUji can grant anything to it.
 */
#pragma once

#include "BrowseFixture.h"

#include "app/templates/TransaksiFrm.h"
#include "platform/ui/DBEditors.h"

#include <QFocusEvent>
#include <QLabel>
#include <QTabWidget>

namespace kalvora::test {

// A document form of the tests' own over their own tables: headers "uji" with lines "uji_d",
// approved and reviewed as the purchase documents are, its lines importable from another "uji"
// document through proc_ambil_uji.
class TUjiFrm : public app::TTransaksiFrm {
public:
    // Takes the declaration by value, so a test can change a copy of declaration() and pass it in.
    // The list page keeps the same statement and columns whichever declaration is given.
    explicit TUjiFrm(app::TransaksiDecl decl = declaration())
        : TTransaksiFrm("UjiFrm", std::move(decl),
                        {{.list = {.caption = "&Daftar Uji",
                                   .sql = "select * from uji",
                                   .fields = {},
                                   .selected = {"NO_BUKTI\t15\tNOMOR\tF", "NO_REG_OS\t12\tNO. REG\tF"}}}}) {}

    // The names must match what DocumentTest::SetUp creates: uji, uji_d, seq_uji and
    // proc_ambil_uji. The code 901 is also the kd_form that document() writes. Each call returns a
    // new value, so a change to one leaves the next caller's untouched.
    static app::TransaksiDecl declaration() {
        return {.entryCaption = "&Bukti Uji",
                .headerTable = "uji",
                .keySequence = "seq_uji",
                .keyKind = {},
                .lineTable = "uji_d",
                .docCode = "901",
                .lineSelected = {"KD_ITEM\t10\tKODE\tF", "QTY_D\t6\tJUMLAH\tF"},
                .lineCopies = {{"TGL", "TGL"}},
                .lineFlags = {{"MODE_CALC", "1"}},
                .emptyLinesMessage = "Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !",
                .postCaption = "Approved",
                .unpostCaption = "Approve Canceled",
                .review = app::TransaksiReviewDecl{},
                .lineImport = app::TransaksiImportDecl{.procedure = "proc_ambil_uji"}};
    }
};

class DocumentTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // Made as the division's owner, so that its users may use them as they use every table.
        admin().execScript(R"(
            set role klv;
            create sequence seq_uji;
            create table uji (
                no_reg_os numeric primary key, kd_form varchar(10), tgl timestamp(0), no_bukti varchar(15),
                ispost varchar(1) not null default '0', ispost2 varchar(1) not null default '0',
                isbatal varchar(1) not null default '0', mode_input varchar(6), kd_depo varchar(2),
                kd_lokasi varchar(12), nama_lokasi varchar(50), keterangan varchar(255),
                tgl_approve timestamp(0), opr_approve varchar(50), tgl_approve2 timestamp(0),
                opr_approve2 varchar(50), no_reg_os_reff numeric, id_prinsipal varchar(6));
            create table uji_d (
                no_reg_d numeric primary key default nextval('no_reg_d'),
                no_reg_os numeric not null references uji on delete cascade, tgl timestamp(0),
                kd_item varchar(12), keterangan varchar(255), qty_d numeric, mode_calc varchar(1));
            create procedure proc_ambil_uji(pno_reg_os numeric, pno_reg_os_po numeric) language plpgsql as $$
            begin
                call proc_ambil_baris('UjiFrm', pno_reg_os, pno_reg_os_po);
            end;
            $$;
            reset role;
            insert into unpost_form (kd_form, nama_tabel, kolom_kunci, nama_menu)
                values ('UjiFrm', 'uji', 'no_reg_os', 'Uji1');
            insert into ambil_form (kd_form, tabel_sumber, tabel_sumber_d, tabel_tujuan, tabel_tujuan_d,
                                    kolom_d, kolom_h, mode_calc)
                values ('UjiFrm', 'uji', 'uji_d', 'uji', 'uji_d', '{kd_item,keterangan=kd_item,qty_d}',
                        '{id_prinsipal}', '1');
            insert into daftar_transaksi (nama_form, kd_form, judul_laporan)
                values ('UjiFrm/ BUKTI UJI', '901', 'BUKTI UJI');
        )");
        const QString user = newUser();
        grant(user, {});
        start(user);
        dialogs->shown.clear(); // the login's own boxes
        // Kept in capitals for the grantRights call in openUji; the login above uses the name as
        // newUser gave it.
        userName = user.toUpper();
    }
    void TearDown() override {
        // The form must go while the things BrowseTest set up still stand. Left to the member's
        // destructor, it would outlive BrowseTest::TearDown.
        form.reset();
        BrowseTest::TearDown();
    }

    // The form as a user with these rights sees it: ISVIS ISREAD ISADD ISEDIT ISDEL ISUNPOST
    // ISUNPOST2 ISUNPOST3 ISPRINT ISEXPORT.
    // The server reads the same rights from the user's row of menu item "Uji1".
    TUjiFrm *openUji(const QString &flags = All, app::TransaksiDecl decl = TUjiFrm::declaration()) {
        grantRights(userName, {"Uji1"}, flags);
        // A second call destroys the earlier form once the new one is built, so a pointer returned
        // by a previous openUji is dead afterwards.
        form = std::make_unique<TUjiFrm>(std::move(decl));
        // An entry's place here is its place in flags. Entry 0 is null because ISVIS sets no
        // member, and the loop starts at 1 so that it is not used. With "++-+------" CanRead and
        // CanEdit become true and CanAdd false. flags needs ten characters, since the loop reads
        // up to index 9.
        bool app::ChildForm::*rights[] = {nullptr,
                                          &app::ChildForm::CanRead,
                                          &app::ChildForm::CanAdd,
                                          &app::ChildForm::CanEdit,
                                          &app::ChildForm::CanDelete,
                                          &app::ChildForm::CanUnpost,
                                          &app::ChildForm::CanUnpost2,
                                          &app::ChildForm::CanUnpost3,
                                          &app::ChildForm::CanPrint,
                                          &app::ChildForm::CanExport};
        for (int i = 1; i < 10; ++i) form.get()->*rights[i] = flags[i] == '+';
        form->show();
        return form.get();
    }

    // A document written as another client would.
    QString document(int lines, const QString &ispost = "0", const QString &ispost2 = "0",
                     const QString &tgl = "2017-10-15 00:00:00") {
        // Draws the key from the sequence the declaration names, so it cannot clash with other
        // keys drawn there. no_bukti stays null even when ispost is "1".
        const QString key = admin()
                                .exec("insert into uji (no_reg_os, kd_form, tgl, kd_depo, ispost, ispost2)"
                                      " values (nextval('seq_uji'), '901', $1::timestamp, '01', $2, $3)"
                                      " returning no_reg_os",
                                      {tgl, ispost, ispost2})
                                .text(0, 0);
        // Lines are ITEM1, ITEM2 and so on, each with quantity 2. mode_calc is left null, which
        // items() shows as "ITEM1/-".
        for (int i = 0; i < lines; ++i)
            admin().exec("insert into uji_d (no_reg_os, kd_item, qty_d) values ($1::numeric, $2, 2)",
                         {key, QStringLiteral("ITEM%1").arg(i + 1)});
        return key;
    }

    // A column name cannot be bound as a parameter, so it is joined into the statement; the cast
    // brings back a column of another type as text.
    QString stored(const QString &key, const QString &column) {
        return admin().exec("select " + column + "::text from uji where no_reg_os = $1::numeric", {key}).text(0, 0);
    }
    // A line with mode_calc "1" reads "ITEM1/1", one without reads "ITEM1/-". Ordering by the line
    // key gives the order in which the lines drew their keys.
    QStringList items(const QString &key) {
        const db::Result r = admin().exec(
            "select kd_item || '/' || coalesce(mode_calc, '-') from uji_d where no_reg_os = $1::numeric"
            " order by no_reg_d",
            {key});
        QStringList out;
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    }

    // Shows the entry page on the list row of this key, as a user picks a row and changes the tab.
    void showDocument(TUjiFrm *f, const QString &key) {
        // Going to the list first makes the last step a real tab change even if the entry page was
        // already showing. The refresh brings in documents inserted since the list was read. A
        // failed ASSERT leaves only this helper, so the calling test goes on.
        f->PageControl1->setCurrentIndex(0);
        f->qB1->refresh();
        ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
        f->PageControl1->setCurrentWidget(f->tsInput);
    }

    static QDateTime at(const QString &text) { return QDateTime::fromString(text, "yyyy-MM-dd hh:mm:ss"); }
    // Whole seconds, as in the timestamp(0) columns, so that a stored stamp can be compared
    // without fractions.
    QDateTime serverNow() {
        return QDateTime::fromString(admin().exec("select localtimestamp(0)::text").text(0, 0), "yyyy-MM-dd hh:mm:ss");
    }
    // With no messages the index is -1, for which value() gives an empty string instead of
    // failing.
    QString lastMessage() const { return dialogs->messages().value(dialogs->messages().size() - 1); }

    std::unique_ptr<TUjiFrm> form;
    QString userName;
};

} // namespace kalvora::test
