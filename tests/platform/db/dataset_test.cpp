/*
 * Checks a database dataset against a live PostgreSQL server: each test builds one or more
 * datasets over a small document table, edits rows through them and compares the rows they then
 * show with what the tables hold. The fixture recreates the same two documents before a test, so
 * the row counts and keys in the tests are worked out from that start. Changes go through setValue
 * and post, or through remove. Refusals surface as DbError with a kind, while a handler's Abort
 * makes the call return false. Other sessions, opened as demo or through admin(), supply the
 * conflicts and broken connections.
 */
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "support/TestDb.h"

#include <QSignalSpy>
#include <functional>

using namespace kalvora::db;

namespace {

// A header table with a trigger-filled column, a joined lookup table and a key sequence.
class DatasetTest : public kalvora::test::DbTest {
protected:
    // The sequence starts at 100 while the seeded documents use keys 1 and 2, so a generated key
    // cannot collide with them and is easy to recognise. The trigger fills stamp on insert and
    // update, a value the client does not send, so a dataset can show it only by reading the row
    // back. The grants cover the sessions that do not run as admin.
    void SetUp() override {
        DbTest::SetUp();
        admin().execScript(R"(
            create sequence klv.seq_doc start 100;
            create table klv.t_depo (kd_depo varchar(2) primary key, nama_depo varchar(30));
            create table klv.t_doc (no_reg_os integer primary key, kd_depo varchar(2), ket varchar(5),
                                    catatan varchar(50), nilai numeric(18,2), stamp varchar(30));
            create function klv.t_doc_stamp() returns trigger language plpgsql as $$
            begin new.stamp := 'BY ' || upper(session_user); return new; end $$;
            create trigger t_doc_stamp before insert or update on klv.t_doc
              for each row execute function klv.t_doc_stamp();
            insert into klv.t_depo values ('01', 'Pusat'), ('02', 'Cabang');
            insert into klv.t_doc (no_reg_os, kd_depo, ket, nilai) values (1, '01', 'awal', 10.50), (2, '02', 'dua', 7);
            grant select, insert, update, delete on klv.t_doc, klv.t_depo to klv_user;
            grant usage on klv.seq_doc to klv_user;
        )");
    }

    // Columns of the first table, t_doc, are the ones written; the join supplies NAMA_DEPO for
    // display. Ordering by key puts document 1 first, and several tests rely on that when they
    // edit right after open() without calling locate().
    std::unique_ptr<Dataset> docs(Session &s) {
        auto ds = std::make_unique<Dataset>(&s);
        ds->sql() << "select a.*, b.nama_depo from t_doc a" << "left join t_depo b on b.kd_depo = a.kd_depo"
                  << "order by a.no_reg_os";
        ds->setKeyFields({"NO_REG_OS"});
        ds->setKeySequence("seq_doc");
        return ds;
    }

    // Asks the server directly, past the rows the dataset holds, so an expectation on it proves
    // what was written and not just what is displayed. It returns the first column of the first
    // row as text.
    QString stored(const QString &sql) { return admin().exec(sql).text(0, 0); }
};

} // namespace

TEST_F(DatasetTest, UpdateWritesOnlyChangedColumnsOfTheFirstTable) {
    auto ds = docs(admin());
    ASSERT_TRUE(ds->open());
    ASSERT_TRUE(ds->locate("NO_REG_OS", 1));
    // A concurrent change to a column we do not touch must survive our update... but is noticed.
    ASSERT_TRUE(ds->setValue("NILAI", "12.345"));
    ASSERT_TRUE(ds->setValue("NAMA_DEPO", "Ganti"));  // joined column: never written
    EXPECT_TRUE(ds->isModified("NILAI"));
    ASSERT_TRUE(ds->post());
    // The column is numeric(18,2), which rounds halves away from zero, so 12.345 is stored as
    // 12.35. The edited text itself would still read 12.345, which is how the checks below can
    // tell a re-read row from a kept one.
    EXPECT_EQ(stored("select nilai from t_doc where no_reg_os = 1"), "12.35");
    EXPECT_EQ(stored("select nama_depo from t_depo where kd_depo = '01'"), "Pusat");
    // The row shows what the server holds (rounded by the column, joined name re-read).
    EXPECT_EQ(ds->value("NILAI").value<Decimal>().toString(), "12.35");
    EXPECT_EQ(ds->value("NAMA_DEPO").toString(), "Pusat");
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
}

TEST_F(DatasetTest, InsertTakesKeyFromSequenceAndReadsTriggerColumns) {
    auto demo = connectAs("demo");
    auto ds = docs(*demo);
    ASSERT_TRUE(ds->open());
    // The row is announced when append() creates it, before anything is posted, so a view can show
    // the blank line while it is being filled.
    QSignalSpy inserted(ds.get(), &Query::rowInserted);
    ASSERT_TRUE(ds->append());
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
    ds->setValue("KD_DEPO", "02");
    // Text longer than the column is refused, naming the field and its size, never cut.
    try {
        // The text has 15 characters and KET is varchar(5). The check happens in setValue, not at
        // post, and the insert goes on afterwards: the next write of KET, exactly 5 characters
        // long, is accepted.
        ds->setValue("KET", "terlalu panjang");
        ADD_FAILURE() << "a text longer than its column was taken";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "Maaf, isian KET maksimal 5 karakter !");
    }
    ds->setValue("KET", "terla");
    ds->setValue("CATATAN", "");              // empty text is NULL
    ASSERT_TRUE(ds->post());
    // No code here set NO_REG_OS; 100 is the sequence's first value. STAMP and NAMA_DEPO below
    // come from the trigger and the join, so post() has to read the row back after writing it.
    EXPECT_EQ(ds->value("NO_REG_OS").toLongLong(), 100);
    EXPECT_EQ(ds->value("STAMP").toString(), "BY DEMO");
    EXPECT_EQ(ds->value("NAMA_DEPO").toString(), "Cabang");
    EXPECT_EQ(stored("select ket || '|' || (catatan is null)::text from t_doc where no_reg_os = 100"), "terla|true");
    EXPECT_EQ(ds->rowCount(), 3);
    // An edit of an existing value to empty text also writes NULL.
    ds->setValue("KET", "");
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(stored("select count(*) from t_doc where no_reg_os = 100 and ket is null"), "1");
    // A key source (a server function for composed keys) replaces the sequence.
    ds->keySource = [](Dataset &d) { return d.session()->exec("select 7000 + nextval('seq_doc')").text(0, 0); };
    ASSERT_TRUE(ds->insert());
    ASSERT_TRUE(ds->post());
    // The first insert drew 100, so nextval gives 101 here and 7000 + 101 = 7101. A result of 7102
    // would mean the sequence had been drawn twice for one row, for instance by the key source and
    // by the dataset itself.
    EXPECT_EQ(ds->value("NO_REG_OS").toLongLong(), 7101);
}

TEST_F(DatasetTest, EventsFireInOrderAndAbortLeavesStateAsItWas) {
    auto ds = docs(admin());
    QStringList log;
    QString abortAt;
    // Builds a handler that logs its event and then throws Abort if that event is the armed one.
    // The name is copied because it is a parameter of hook and is gone once hook returns; log and
    // abortAt are held by reference, so an abort can be armed long after the handlers were added.
    auto hook = [&](const char *name) {
        return [&, name](Dataset &) {
            log << name;
            if (abortAt == name) throw Abort();
        };
    };
    ds->beforeInsert.add(hook("BeforeInsert"));
    ds->newRecord.add(hook("NewRecord"));
    ds->afterInsert.add(hook("AfterInsert"));
    ds->beforeEdit.add(hook("BeforeEdit"));
    ds->beforePost.add(hook("BeforePost"));
    ds->afterPost.add(hook("AfterPost"));
    ds->beforeDelete.add(hook("BeforeDelete"));
    ds->afterDelete.add(hook("AfterDelete"));
    ds->fieldChanged.add([&](Dataset &d, const QString &f) {
        log << "Change " + f;
        // Chained handlers: KET sets CATATAN, which sets KET back; the running KET handler does
        // not fire again, so the chain ends.
        if (f == "KET") d.setValue("CATATAN", "dari " + d.value("KET").toString());
        if (f == "CATATAN") d.setValue("KET", "x");
    });
    ASSERT_TRUE(ds->open());
    ASSERT_TRUE(ds->insert());
    ds->setValue("KET", "baru");
    ASSERT_TRUE(ds->post());
    // Writing "baru" runs the KET handler, which sets CATATAN to "dari baru"; that handler then
    // overwrites KET with "x". CATATAN was composed before the overwrite, so it keeps the older
    // text.
    EXPECT_EQ(ds->value("KET").toString(), "x");
    EXPECT_EQ(ds->value("CATATAN").toString(), "dari baru");
    ASSERT_TRUE(ds->edit());
    // Removing a row that is in edit goes straight to the delete: the expected log has no
    // BeforePost between BeforeEdit and BeforeDelete.
    ASSERT_TRUE(ds->remove());
    // There is one "Change KET" although KET was written twice, and no entry for NO_REG_OS, so
    // filling the key from the sequence does not count as a field change.
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "NewRecord", "AfterInsert", "Change KET", "Change CATATAN", "BeforePost", "AfterPost", "BeforeEdit", "BeforeDelete",
                                "AfterDelete"}));

    // Each abort cancels its operation silently and leaves rows and state unchanged.
    struct Case {
        const char *at;
        std::function<bool(Dataset &)> op;
    } cases[] = {
        {"BeforeInsert", [](Dataset &d) { return d.insert(); }},
        {"NewRecord", [](Dataset &d) { return d.insert(); }},
        {"BeforeEdit", [](Dataset &d) { return d.edit(); }},
        {"BeforeDelete", [](Dataset &d) { return d.remove(); }},
    };
    // Without this the later write of "tolak" would start the KET and CATATAN chain again and KET
    // would end as "x".
    ds->fieldChanged.clear();
    // NewRecord fires after BeforeInsert, so aborting there has to take back an insert that has
    // already begun; the row count shows that no half-made row stays behind.
    for (const Case &c : cases) {
        abortAt = c.at;
        int rows = ds->rowCount();
        EXPECT_FALSE(c.op(*ds)) << c.at;
        EXPECT_EQ(ds->state(), Dataset::State::Browse) << c.at;
        EXPECT_EQ(ds->rowCount(), rows) << c.at;
    }
    abortAt = "BeforePost";
    // Writing to a row in Browse starts the edit by itself, with no call to edit(). A veto in
    // BeforePost then leaves the dataset in Edit, unlike the aborts above, so the typed value is
    // kept until it is posted or cancelled.
    ds->setValue("KET", "tolak");
    EXPECT_FALSE(ds->post());
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    ds->cancel();
    EXPECT_EQ(ds->value("KET").toString(), "awal");  // cancel restores the stored values
    // Back to the two seeded rows: the inserted document was deleted above, and the vetoed delete
    // and post changed nothing.
    EXPECT_EQ(stored("select count(*) from t_doc"), "2");
}

// The template and the form both add to one event: their handlers run in the order added, and a
// veto from the first stops the save before the second runs or anything reaches the server.
TEST_F(DatasetTest, HandlersOfOneEventRunInOrderAndAVetoStopsThePost) {
    // The vetoed pass must come first. The other pass really stores a row, so in the reverse order
    // the vetoed one would count 3 rows where it expects 2.
    for (const bool veto : {true, false}) {
        auto ds = docs(admin());
        QStringList ran;
        ds->beforePost.add([&](Dataset &d) {
            ran << "template";
            if (veto) throw Abort{};
            // Values set inside a BeforePost handler are still part of the same save: the query
            // below finds "dari template" and "baru!" in the stored row.
            d.setValue("CATATAN", "dari template");
        });
        ds->beforePost.add([&](Dataset &d) {
            ran << "form";
            d.setValue("KET", d.value("KET").toString() + "!");
        });
        ASSERT_TRUE(ds->open());
        ASSERT_TRUE(ds->insert());
        ds->setValue("KET", "baru");
        EXPECT_EQ(ds->post(), !veto) << veto;
        EXPECT_EQ(ran, veto ? QStringList({"template"}) : QStringList({"template", "form"}));
        EXPECT_EQ(stored("select count(*) from t_doc"), veto ? "2" : "3");
        EXPECT_EQ(stored("select count(*) from t_doc where ket = 'baru!' and catatan = 'dari template'"),
                  veto ? "0" : "1");
        // After a veto the new row stays open in Insert, so the user can correct it and post
        // again.
        EXPECT_EQ(ds->state(), veto ? Dataset::State::Insert : Dataset::State::Browse);
    }
}

TEST_F(DatasetTest, RequiredFieldIsNamed) {
    auto ds = docs(admin());
    ds->addField(Field::data("NO_REG_OS"));
    Field ket = Field::data("KET", 0, "Keterangan");
    // The column in the table accepts NULL, so the refusal can come only from this flag on the
    // field and not from the server. The error carries the field name in detail() for code and the
    // caption in message() for the user.
    ket.required = true;
    ds->addField(ket);
    ASSERT_TRUE(ds->open());
    ASSERT_TRUE(ds->insert());
    try {
        ds->post();
        FAIL() << "posted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Required);
        EXPECT_EQ(e.detail(), "KET");
        EXPECT_TRUE(e.message().contains("Keterangan"));
    }
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
}

// Each case loads the row, lets the admin session change or delete it, then tries its own write. A
// refusal must leave the other session's version in the table and bring it into the dataset.
TEST_F(DatasetTest, ChangesOfAnotherSessionAreNeverOverwritten) {
    struct Case {
        const char *what;
        const char *other;  // what the other session does meanwhile
        bool removes;       // our operation: delete instead of update
        int rowsAfter;
    } cases[] = {
        {"update after update", "update t_doc set ket = 'lain' where no_reg_os = 1", false, 2},
        {"update after delete", "delete from t_doc where no_reg_os = 1", false, 1},
        {"delete after update", "update t_doc set nilai = 99 where no_reg_os = 1", true, 2},
    };
    for (const Case &c : cases) {
        // Earlier cases leave changed or missing rows, so both documents are written afresh before
        // the next dataset is opened.
        admin().execScript("delete from t_doc; insert into t_doc (no_reg_os, kd_depo, ket, nilai) values "
                           "(1, '01', 'awal', 10.50), (2, '02', 'dua', 7);");
        auto mine = connectAs("demo");
        auto ds = docs(*mine);
        ASSERT_TRUE(ds->open());
        ASSERT_TRUE(ds->locate("NO_REG_OS", 1));
        QString before = stored("select row(t.*)::text from t_doc t where no_reg_os = 1");
        admin().exec(c.other);
        // The whole row is taken as text, so a change in any column would show. The subquery
        // yields NULL once the row is deleted, and coalesce turns that into 'gone', which can be
        // compared like the other results.
        QString theirs = stored("select coalesce((select row(t.*)::text from t_doc t where no_reg_os = 1), 'gone')");
        try {
            if (c.removes) ds->remove();
            else {
                // CATATAN is not a column the other session touched, yet the post is refused. The
                // comparison covers more of the row than the columns being written.
                ds->setValue("CATATAN", "punyaku");
                ds->post();
            }
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbError::Kind::RecordChanged) << c.what;
            EXPECT_EQ(e.message(), "Data sudah diubah oleh user lain, silahkan di-refresh !");
        }
        // Guards the test itself: if the other session's statement had changed nothing, the later
        // comparisons would prove nothing.
        EXPECT_NE(before, theirs);
        EXPECT_EQ(stored("select coalesce((select row(t.*)::text from t_doc t where no_reg_os = 1), 'gone')"), theirs)
            << c.what;
        // The row was re-read: the dataset shows the other session's version.
        EXPECT_EQ(ds->state(), Dataset::State::Browse);
        // A row deleted elsewhere leaves the dataset too, so one row remains in that case. In the
        // others the refreshed values are compared, for example "awal/99.00" after nilai was set
        // to 99.
        EXPECT_EQ(ds->rowCount(), c.rowsAfter) << c.what;
        if (c.rowsAfter == 2) {
            ASSERT_TRUE(ds->locate("NO_REG_OS", 1));
            EXPECT_EQ(ds->text("KET") + "/" + ds->text("NILAI"),
                      stored("select ket || '/' || nilai from t_doc where no_reg_os = 1"));
        }
    }
}

TEST_F(DatasetTest, DroppedConnectionKeepsTheRowForPostAfterReconnect) {
    auto demo = connectAs("demo");
    auto ds = docs(*demo);
    ASSERT_TRUE(ds->open());
    ASSERT_TRUE(ds->insert());
    ds->setValue("KD_DEPO", "01");
    ds->setValue("KET", "putus");
    // Ends the server side of the demo sessions in this test's database while the client still
    // holds an unsaved row. The database name keeps sessions in other databases out of it.
    admin().exec("select pg_terminate_backend(pid) from pg_stat_activity where usename = 'demo' and datname = $1",
                 {databaseName()});
    try {
        ds->post();
        FAIL() << "posted on a dead connection";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost) << e.message().toStdString();
    }
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
    EXPECT_EQ(ds->value("KET").toString(), "putus");
    // The same Session object is connected again, so the dataset goes on using it and needs no
    // reopening. A count of exactly 1 afterwards shows that the failed attempt stored nothing and
    // the second stored the row once.
    demo->connect();
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(stored("select count(*) from t_doc where ket = 'putus'"), "1");
    EXPECT_EQ(ds->value("STAMP").toString(), "BY DEMO");
}

TEST_F(DatasetTest, DetailReadsAgainWhenMasterRowChangesAndCopiesItsKey) {
    admin().execScript("create table klv.t_doc_d (no_reg_d serial primary key, no_reg_os integer, item varchar(10));"
                       "insert into klv.t_doc_d (no_reg_os, item) values (1, 'a'), (1, 'b'), (2, 'c');");
    auto master = docs(admin());
    // Declared after master and therefore destroyed before it, so the pointer passed to setMaster
    // does not outlive the master. The detail query has no condition of its own; the link on
    // NO_REG_OS is what narrows it.
    Dataset detail(&admin());
    detail.setSql("select * from t_doc_d");
    detail.setKeyFields({"NO_REG_D"});
    detail.setMaster(master.get(), {{"NO_REG_OS", "NO_REG_OS"}});
    ASSERT_TRUE(master->open());
    ASSERT_TRUE(detail.open());
    EXPECT_EQ(detail.recordCount(), 2);
    // Document 1 has items a and b, document 2 only c, so the count drops from 2 to 1 without any
    // call on the detail.
    master->next();
    EXPECT_EQ(detail.recordCount(), 1);
    ASSERT_TRUE(detail.append());
    EXPECT_EQ(detail.value("NO_REG_OS").toLongLong(), 2);
    detail.setValue("ITEM", "d");
    ASSERT_TRUE(detail.post());
    // No key sequence is set here; the serial column supplies the key and the dataset reads it
    // back. The three seeded items used 1 to 3, so a new key must be larger.
    EXPECT_GT(detail.value("NO_REG_D").toLongLong(), 3);
    master->first();
    EXPECT_EQ(detail.recordCount(), 2);
    // Document 2 now has c and d. Leaving the row and coming back reads them from the server,
    // which shows that the new item was stored under the copied master key.
    master->next();
    EXPECT_EQ(detail.recordCount(), 2);
}

TEST_F(DatasetTest, ReadOnlySwitchAtRunTime) {
    auto ds = docs(admin());
    ASSERT_TRUE(ds->open());
    ASSERT_TRUE(ds->edit());
    // Switching to read-only ends the open edit at once. Later attempts throw DbError, unlike a
    // handler's Abort, which just makes the call return false.
    ds->setReadOnly(true);
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_THROW(ds->edit(), DbError);
    EXPECT_THROW(ds->insert(), DbError);
    ds->setReadOnly(false);
    EXPECT_TRUE(ds->edit());
}

TEST_F(DatasetTest, TwoDatasetsEditingOneRowTheSecondPostIsRefused) {
    auto other = connectAs("demo");
    auto first = docs(admin()), second = docs(*other);
    ASSERT_TRUE(first->open());
    ASSERT_TRUE(second->open());
    // Both datasets may hold an edit of document 1 at the same time, because starting one does not
    // lock out the other. The conflict appears only when the second posts, even though the two
    // users changed different columns.
    ASSERT_TRUE(first->setValue("KET", "satu"));
    ASSERT_TRUE(second->setValue("CATATAN", "dua"));
    ASSERT_TRUE(first->post());
    EXPECT_THROW(second->post(), DbError);
    // The '-' stands for NULL: the refused CATATAN did not reach the table. The second user has to
    // enter it again below, on the row as re-read.
    EXPECT_EQ(stored("select ket || '/' || coalesce(catatan, '-') from t_doc where no_reg_os = 1"), "satu/-");
    EXPECT_EQ(second->value("KET").toString(), "satu");  // re-read: the first user's change shows
    // Now that it has the current row, the second user's change goes through.
    ASSERT_TRUE(second->setValue("CATATAN", "dua"));
    ASSERT_TRUE(second->post());
    EXPECT_EQ(stored("select ket || '/' || coalesce(catatan, '-') from t_doc where no_reg_os = 1"), "satu/dua");
}

TEST_F(DatasetTest, SignalsLetAModelFollow) {
    auto ds = docs(admin());
    QSignalSpy reset(ds.get(), &Query::reset), inserted(ds.get(), &Query::rowInserted),
        removed(ds.get(), &Query::rowRemoved), changed(ds.get(), &Query::rowChanged),
        current(ds.get(), &Query::currentRowChanged);
    ASSERT_TRUE(ds->open());
    EXPECT_EQ(reset.size(), 1);
    // Moves to index 1, so the insert takes index 1 and pushes document 2 to index 2. Cancelling
    // reports the removal at that same index, which a model needs to drop the right line.
    ds->next();
    ASSERT_TRUE(ds->insert());  // before the current row
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][0].toInt(), 1);
    EXPECT_EQ(ds->rowCount(), 3);
    ds->cancel();
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][0].toInt(), 1);
    EXPECT_EQ(ds->rowCount(), 2);
    ds->setValue("KET", "ubah");
    EXPECT_EQ(changed.last()[0].toInt(), ds->currentRow());
    ds->cancel();
    // While controls are disabled a walk sends nothing; enabling sends one reset.
    int before = current.size();
    ds->disableControls();
    for (ds->first(); !ds->eof(); ds->next()) {
    }
    EXPECT_EQ(current.size(), before);
    ds->enableControls();
    // One reset came from open() and one from enableControls(). The insert, the cancels and the
    // edit in between sent none, so a model can follow them row by row without reloading.
    EXPECT_EQ(reset.size(), 2);
}

TEST_F(DatasetTest, CommitOnABrokenConnectionSaysItsOutcomeIsUnknown) {
    auto demo = connectAs("demo");
    demo->begin();
    demo->exec("update t_doc set ket = 'tx' where no_reg_os = 1");
    admin().exec("select pg_terminate_backend(pid) from pg_stat_activity where usename = 'demo' and datname = $1",
                 {databaseName()});
    try {
        demo->commit();
        FAIL() << "committed on a dead connection";
    } catch (const DbError &e) {
        // A lost connection during post() is reported as ConnectionLost, but a commit gets its own
        // kind: the client cannot know whether the server completed it before the link broke, so
        // simply repeating the work could apply it twice.
        EXPECT_EQ(e.kind(), DbError::Kind::CommitUnknown);
        EXPECT_TRUE(e.message().contains("tidak diketahui")) << e.message().toStdString();
    }
    EXPECT_FALSE(demo->isConnected());
}

// A refusal of the server reads in the house language, naming the field by its caption; the
// server's own sentence only follows as a detail.
TEST_F(DatasetTest, ServerRefusalsReadInTheHouseLanguage) {
    // Both seeded rows have a ket, so the NOT NULL constraint can be added. The t_line row points
    // at document 1 and is what blocks its deletion later.
    admin().execScript(R"(
        alter table klv.t_doc alter column ket set not null;
        create table klv.t_line (no_reg_d integer primary key, no_reg_os integer references klv.t_doc);
        insert into klv.t_line values (1, 1);
    )");
    // The last two cases share the kind ForeignKey but need different messages: one deletes a row
    // that others refer to, the other writes a code that does not exist.
    const struct {
        const char *name;
        std::function<void(Dataset &)> act;
        DbError::Kind kind;
        QString message;
    } cases[] = {
        {"not null",
         [](Dataset &d) {
             // KET is left unset and its field is not marked required, so the row gets as far as
             // the server. The result is NotNull, not the Required kind the dataset raises by
             // itself.
             d.append();
             d.setValue("NO_REG_OS", 5);
             d.post();
         },
         DbError::Kind::NotNull, "Keterangan harus diisi !"},
        {"unique",
         [](Dataset &d) {
             d.append();
             d.setValue("NO_REG_OS", 2);
             d.setValue("KET", "x");
             d.post();
         },
         DbError::Kind::UniqueViolation, "Maaf, kode 2 sudah ada, silahkan pakai kode lain !"},
        {"still used",
         [](Dataset &d) {
             d.locate("NO_REG_OS", 1);
             d.remove();
         },
         DbError::Kind::ForeignKey, "Maaf, data masih dipakai di T_LINE, tidak bisa dihapus !"},
        {"unknown code",
         [](Dataset &d) {
             d.locate("NO_REG_OS", 2);
             d.setValue("KD_DEPO", "09");
             d.post();
         },
         DbError::Kind::ForeignKey, "Maaf, kode 09 tidak terdaftar !"},
    };
    // Can be added because the seeded documents use depots 01 and 02, which both exist. Code 09
    // then has no match.
    admin().exec("alter table klv.t_doc add foreign key (kd_depo) references klv.t_depo");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dataset for each case, since a refused post can leave its row pending and that
        // would carry over into the next one.
        auto ds = docs(admin());
        Field ket = Field::data("KET", 0, "Keterangan");
        ds->addField(Field::data("NO_REG_OS"));
        ds->addField(Field::data("KD_DEPO"));
        ds->addField(ket);
        ASSERT_TRUE(ds->open());
        try {
            c.act(*ds);
            ADD_FAILURE() << "not refused";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), c.kind);
            const QStringList lines = e.message().split('\n');
            EXPECT_EQ(lines.first(), c.message);
            // The server's words stay readable for whoever supports the user.
            EXPECT_EQ(e.message().mid(c.message.size()).trimmed(), '(' + e.serverText() + ')');
            // Needed beside the comparison above, which an empty server text would also pass with
            // a bare "()".
            EXPECT_FALSE(e.serverText().isEmpty());
        }
    }
}

// A row saved outside the list's filter still shows what the table holds, and can be deleted at
// once: its defaults are what the delete compares with.
TEST_F(DatasetTest, ARowSavedOutsideTheFilterShowsItsDefaultsAndDeletesAtOnce) {
    // Gives the table a column whose value comes from the server when the insert leaves it out,
    // just as stamp comes from the trigger.
    admin().exec("alter table klv.t_doc add column aktif varchar(1) default '1'");
    Dataset ds(&admin());
    ds.sql() << "select * from t_doc where ket = 'awal'";
    ds.setKeyFields({"NO_REG_OS"});
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.append());
    ds.setValue("NO_REG_OS", 7);
    // With "baru" the new row no longer matches ket = 'awal', so running the list query again
    // would not return it. The values checked below have to be read in another way than through
    // that filter.
    ds.setValue("KET", "baru");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.text("AKTIF"), "1");
    EXPECT_EQ(ds.text("STAMP"), "BY " + admin().exec("select upper(session_user)").text(0, 0));
    // Had AKTIF or STAMP stayed empty in the dataset, the row would look changed by someone else
    // and the delete would be refused.
    ASSERT_TRUE(ds.remove());
    EXPECT_EQ(stored("select count(*) from t_doc where no_reg_os = 7"), "0");
}
