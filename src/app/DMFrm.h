#pragma once

#include "app/Settings.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/MyKonversi.h"

#include <QObject>
#include <optional>

namespace kalvora::app {

// One rights row of the user: the flags of one menu item, "+" read as granted.
struct MenuRights {
    bool isVis = false, isRead = false, isAdd = false, isEdit = false, isDel = false, isUnpost = false,
         isUnpost2 = false, isUnpost3 = false, isPrint = false, isExport = false;
};

// The data module: the two sessions, the login, and every dataset, lookup and session-wide value
// that the forms share. Creating it connects nothing.
class TDMFrm : public QObject {
    Q_OBJECT
public:
    explicit TDMFrm(Settings settings, QObject *parent = nullptr);
    ~TDMFrm() override;

    Settings settings;

    db::Session OS;   // main session
    db::Session OS2;  // schema-owner session, connected only by the commands that need it

    QString DivisionName = "KLV";
    QString UnpostReason;
    QString HomePageAddress;

    // Opened by the login, in this order, and kept open for the session. One cursor each, shared
    // by every form.
    db::Query qPerusahaan, qDepoDefault, qDepo, qDivisi, qDateTime, qLokasi, qMenuUser;
    // Opened by their users with their own parameters, read at once; the two inserts run by open().
    db::Query Fno_Bukti, FKD_Item_WIP, qJnsTransaksi, qJnsTransaksiCount, qJnsTransaksiInsert, qPrint,
        qPrintInput, qSeq;
    // Shared lookup lists, opened by the forms that use them.
    db::Query qLookMU, qSlsman, qOutletKategori, qDaftarKaryawanLook, qJenisSuplier, qTipeHrgJual, qSize,
        qPelabuhan, qItemAll, qOutlet, qRekananSubkon, qOutstandingOS2SJ, qOutstandingSJ2DO, qOutstandingDO2FT;
    // Lookups that their forms also edit; rows are re-read after every write.
    db::Dataset qEkspedisi, BOM;

    // Amounts in words for the printed documents.
    report::TMyKonversi MyIDR, MyIDR_en, MyUSD;

    // The whole login: division, home-page probe, connect dialog. Leaves OS connected, or the
    // program ordered to end (see programEnded).
    void pLogin();
    void OSAfterConnect();

    // The caption the connect dialog showed at the last login.
    QString connectCaption() const { return m_connectCaption; }
    // True once the program was ordered to end; nothing may run after that.
    bool programEnded() const { return m_ended; }
    void endProgram(int code);

    // The user's rights row of a menu item: exact, case-sensitive match on NAMA_MENU. Moves the
    // shared cursor of qMenuUser when found.
    std::optional<MenuRights> menuRights(const QString &menuItem);

    static constexpr int ConnectAttempts = 3;
    static constexpr int HomePageProbeMs = 5000;

private:
    bool homePageAnswers();
    void connectionFailed();
    void closeLoginSet();
    void declareFields();

    QString m_connectCaption;
    QString m_afterConnectError;
    bool m_ended = false;
};

// The program's one data module (the form instance variable of the data module).
extern TDMFrm *DMFrm;

} // namespace kalvora::app
