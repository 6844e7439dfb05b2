// Login paths: the division box, the connect dialog, the after-connect step and the reserved names.
#include "ShellFixture.h"

#include "platform/db/Roles.h"

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

namespace kalvora::test {
namespace {

const QString Failed = "Koneksi Bermasalah !, Hubungi Tim IT !";
const QString NoRights = "Maaf, anda belum punya akses menu !, hub. tim IT !";
const QString ServerError = "*";  // whatever the server says about a refused password

enum class Pw { Right, Wrong, Cancel };

struct LoginCase {
    const char *name;
    std::vector<std::pair<bool, QString>> division;  // answers of the division box
    std::vector<Pw> attempts;                         // answers of the connect dialog
    bool rights = true;                               // the user has a rights row
    bool systemUser = false;
    bool schemaNamedSys = false;  // the division schema is called "sys"
    QStringList messages;
    int endedWith = -1;
    bool connected = true;
    bool loginSetOpen = true;
};

void PrintTo(const LoginCase &c, std::ostream *os) { *os << c.name; }

class LoginPaths : public ShellTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginPaths, EndsConnectsOrRefusesAsTheUserSees) {
    const LoginCase &c = GetParam();
    if (c.schemaNamedSys) {
        // Renamed as a restore renames: the routines' search paths follow the new name.
        admin().exec("alter schema klv rename to sys");
        admin().exec("select public.fkunci_search_path('sys')");
    }
    QString user = c.systemUser ? QString(db::LocalServer::AdminUser) : newUser();
    if (c.systemUser) password = server().password(user);
    if (c.rights && !c.systemUser) grant(user, {{"PO1", "----------"}});
    for (const auto &d : c.division) dialogs->inputs.push_back(d);
    for (Pw p : c.attempts) dialogs->logins.push_back({p != Pw::Cancel, user, p == Pw::Right ? password : "salah", {}});

    startScripted(user);

    const QStringList shown = dialogs->messages();
    ASSERT_EQ(shown.size(), c.messages.size()) << shown.join(" | ").toStdString();
    for (int i = 0; i < shown.size(); ++i)
        if (c.messages[i] != ServerError) {
            EXPECT_EQ(shown[i], c.messages[i]);
        }
    EXPECT_EQ(dialogs->endedWith, c.endedWith);
    EXPECT_EQ(dm->OS.isConnected(), c.connected);
    EXPECT_EQ(dm->qPerusahaan.isOpen() && dm->qMenuUser.isOpen(), c.loginSetOpen);
    int connectDialogs = 0;
    for (const auto &s : dialogs->shown) connectDialogs += s.kind == "login";
    EXPECT_EQ(connectDialogs, int(c.attempts.size()));
    // The menu step runs only after a login that did not end the program, and not for "SYS".
    const bool menuStep = c.endedWith < 0 && c.division.back().second != "SYS";
    EXPECT_EQ(mf->LDivisi->text(), menuStep ? c.division.back().second.toUpper() : QString());
}

const QStringList none;

INSTANTIATE_TEST_SUITE_P(
    Shell, LoginPaths,
    ::testing::Values(
        LoginCase{"DivisionCancelled", {{false, ""}}, {}, true, false, false, none, 0, false, false},
        LoginCase{"DivisionEmpty", {{true, ""}}, {}, true, false, false, none, 0, false, false},
        LoginCase{"DivisionNotAnIdentifier", {{true, "KLV; drop table perusahaan"}}, {}, true, false, false, {Failed}, 1,
                  false, false},
        LoginCase{"ConnectCancelled", {{true, "KLV"}}, {Pw::Cancel}, true, false, false, {Failed}, 1, false, false},
        LoginCase{"PasswordRefusedThreeTimes", {{true, "KLV"}}, {Pw::Wrong, Pw::Wrong, Pw::Wrong}, true, false, false,
                  {ServerError, ServerError, ServerError, Failed}, 1, false, false},
        LoginCase{"RefusedOnceThenConnected", {{true, "KLV"}}, {Pw::Wrong, Pw::Right}, true, false, false,
                  {ServerError}, -1, true, true},
        LoginCase{"NoRightsRows", {{true, "KLV"}}, {Pw::Right}, false, false, false, {NoRights}, 1, true, true},
        LoginCase{"RightsRowsGrantingNothing", {{true, "KLV"}}, {Pw::Right}, true, false, false, none, -1, true, true},
        LoginCase{"ReservedDivisionSys", {{true, "SYS"}}, {Pw::Right}, false, false, true, none, -1, true, false},
        LoginCase{"LowerCaseSysIsADivision", {{true, "sys"}}, {Pw::Right}, false, false, true, {NoRights}, 1, true,
                  true},
        LoginCase{"SystemUser", {{true, "KLV"}}, {Pw::Right}, false, true, false, none, -1, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ShellTest, LoginOffersKlvAndTheSessionsValuesAndPreparesTheOwnerSession) {
    const QString user = newUser();
    grant(user, {{"PO1", "++++++++++"}});
    start(user);

    ASSERT_TRUE(dm->OS.isConnected());
    ASSERT_GE(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].caption, "Pilih Divisi");
    EXPECT_EQ(dialogs->shown[0].text, "Divisi : |KLV");
    EXPECT_EQ(dialogs->shown[1].kind, "login");
    EXPECT_EQ(dialogs->shown[1].text, user + "|" + serverAddress());
    // A maximised child adds its own caption to the frame's.
    EXPECT_TRUE(mf->windowTitle().startsWith("WWW.KALVORA.ID - INDONESIA")) << mf->windowTitle().toStdString();
    EXPECT_EQ(mf->NAMA_PERUSAHAAN->text(), "PT UJI GARMEN");
    EXPECT_EQ(mf->ALAMAT1->text(), "JL. MERDEKA 1");
    EXPECT_EQ(dm->qDepoDefault.text("NAMA_DEPO"), "DEPO PUSAT");
    EXPECT_EQ(dm->qDateTime.text("VUSER"), user.toUpper());
    // The three amount-in-words instances of the printed documents.
    using report::TMyKonversi;
    EXPECT_EQ(std::pair(dm->MyIDR.bahasa(), dm->MyIDR.satuan()), std::pair(TMyKonversi::Indonesia, QString("Rupiah")));
    EXPECT_EQ(std::pair(dm->MyIDR_en.bahasa(), dm->MyIDR_en.satuan()), std::pair(TMyKonversi::Inggris, QString("Rupiah")));
    EXPECT_EQ(std::pair(dm->MyUSD.bahasa(), dm->MyUSD.satuan()), std::pair(TMyKonversi::Inggris, QString("US Dollar")));

    // The connect dialog starts from the password kept in the password file, never elsewhere.
    EXPECT_EQ(settings(user).initialPassword(), password);

    // The schema owner: same server and schema, the schema as user, no password (though the file
    // here holds it): only the administrator's update asks for it.
    EXPECT_FALSE(dm->OS2.isConnected());
    EXPECT_EQ(dm->OS2.userName, "KLV");
    EXPECT_EQ(dm->OS2.schema(), "KLV");
    EXPECT_EQ(dm->OS2.server, dm->OS.server);
    EXPECT_FALSE(server().password("klv").isEmpty());
    EXPECT_TRUE(dm->OS2.password.isEmpty());
}

TEST_F(ShellTest, ConnectDialogCaptionFollowsTheHomePageProbe) {
    // A home page that answers, served from this thread while the login waits for it.
    QTcpServer web;
    ASSERT_TRUE(web.listen(QHostAddress::LocalHost));
    QObject::connect(&web, &QTcpServer::newConnection, [&web] {
        QTcpSocket *s = web.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            s->readAll();
            s->write("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok");
            s->disconnectFromHost();
        });
    });
    const QString answering = QStringLiteral("http://127.0.0.1:%1/").arg(web.serverPort());
    const struct {
        QString url, caption;
    } cases[] = {
        {answering, "Trial Online, Server=online.example:5432:kalvora"},
        {"", "Contoh isian Server=192.168.1.10:5432:kalvora"},
        {"http://127.0.0.1:1/", "Contoh isian Server=192.168.1.10:5432:kalvora"},
    };
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        dialogs->shown.clear();
        dialogs->inputs.push_back({true, "KLV"});
        dialogs->logins.push_back({false, {}, {}, {}});
        app::Settings s = settings(user);
        s.homePageUrl = c.url;
        app::TDMFrm probe(s);
        probe.pLogin();
        EXPECT_EQ(probe.connectCaption(), c.caption);
        ASSERT_EQ(dialogs->shown.size(), 3u);  // division, connect dialog, failure
        EXPECT_EQ(dialogs->shown[1].caption, c.caption);
    }
}

TEST_F(ShellTest, ToolbarLogoutThenLoginAsksTheDivisionAgain) {
    const QString user = newUser();
    grant(user, {{"PO1", "+---------"}});
    start(user);
    mf->tbLogout->click();
    EXPECT_FALSE(dm->OS.isConnected());
    EXPECT_FALSE(dm->qMenuUser.isOpen());
    EXPECT_EQ(dialogs->messages().last(), "Anda sudah LOGOUT dari database !");

    dialogs->shown.clear();
    dialogs->inputs.push_back({true, "KLV"});
    dialogs->logins.push_back({true, {}, password, {}});
    mf->tbLogin->click();
    EXPECT_TRUE(dm->OS.isConnected());
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown[0].text, "Divisi : |KLV");
    // The connect dialog offers what was typed last.
    EXPECT_EQ(dialogs->shown[1].text, user + "|" + serverAddress());
}

} // namespace
} // namespace kalvora::test
