// A connection that breaks under an open form: the edit survives, one message says what happened,
// the next action reconnects and stores the edit once; closing with an unsaved edit asks first.
#include "app/templates/BrowseFixture.h"

#include "master/DaftarDepoFrm.h"
#include "platform/ui/DBNavigator.h"

namespace kalvora::test {
namespace {

using Nav = ui::DBNavigator;

class ReconnectTest : public BrowseTest {
protected:
    master::TDaftarDepoFrm *openLocations() {
        auto *f = open<master::TDaftarDepoFrm>("DepoGudangLokasi1");
        f->PageControl1->setCurrentIndex(1);
        return f;
    }
    // What an administrator's pg_terminate_backend or a server restart does to the client.
    void killClientConnection() {
        admin().exec("select pg_terminate_backend($1::int)", {dm->OS.exec("select pg_backend_pid()").text(0, 0)});
    }
    int stored(const QString &code) {
        return admin().exec("select count(*) from daftar_lokasi where kd_lokasi = $1", {code}).text(0, 0).toInt();
    }
};

TEST_F(ReconnectTest, AnEditSurvivesAKilledConnectionAndIsStoredOnceAfterReconnect) {
    auto *f = openLocations();
    f->dbNavigator->click(Nav::Insert);
    f->qB2->setValue("KD_LOKASI", "99");
    f->qB2->setValue("NAMA_LOKASI", "GUDANG SEMENTARA");
    killClientConnection();
    dialogs->shown.clear();

    f->dbNavigator->click(Nav::Post);
    const QStringList shown = dialogs->messages();
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].startsWith("Koneksi ke database terputus, data yang belum disimpan tetap ada")) << shown[0].toStdString();
    // The server's own words only as the detail below.
    EXPECT_TRUE(shown[0].contains("\n\nRincian: ")) << shown[0].toStdString();
    EXPECT_TRUE(f->qB2->isEditing());
    EXPECT_EQ(f->qB2->text("NAMA_LOKASI"), "GUDANG SEMENTARA");
    EXPECT_EQ(stored("99"), 0);

    dialogs->shown.clear();
    f->dbNavigator->click(Nav::Post);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(" | ").toStdString();
    EXPECT_FALSE(f->qB2->isEditing());
    EXPECT_EQ(stored("99"), 1);
    // The shared lists of the login work on the new connection too.
    dm->qLokasi.close();
    dm->qLokasi.open();
    EXPECT_GE(dm->qLokasi.findRow("KD_LOKASI", "99"), 0);
}

TEST_F(ReconnectTest, ClosingWithAnUnsavedEditAsksToSaveDiscardOrCancel) {
    auto *f = openLocations();
    auto edit = [&](const QString &code) {
        f->dbNavigator->click(Nav::Insert);
        f->qB2->setValue("KD_LOKASI", code);
        f->qB2->setValue("NAMA_LOKASI", "GUDANG " + code);
    };
    auto close = [&] {
        qobject_cast<QMdiSubWindow *>(f->parentWidget())->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    using A = ui::DialogHandler::Unsaved;

    edit("97");
    dialogs->unsavedAnswers = {A::Cancel};
    close();
    ASSERT_EQ(formsOfClass("TDaftarDepoFrm"), 1);
    EXPECT_TRUE(f->qB2->isEditing());
    EXPECT_EQ(dialogs->shown.back().kind, "unsaved");

    dialogs->unsavedAnswers = {A::Save};
    close();
    EXPECT_EQ(stored("97"), 1);
    EXPECT_EQ(formsOfClass("TDaftarDepoFrm"), 0);

    f = openLocations();
    edit("98");
    dialogs->unsavedAnswers = {A::Discard};
    close();
    EXPECT_EQ(stored("98"), 0);
    EXPECT_EQ(formsOfClass("TDaftarDepoFrm"), 0);
}

} // namespace
} // namespace kalvora::test
