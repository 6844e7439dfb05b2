#pragma once

#include "app/DaftarMenuFrm.h"

#include <QProcess>
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QTemporaryFile;

namespace kalvora::ui {
class DBComboBox;
class DBLookupEdit;
}

namespace kalvora::app {

// Constants of the division: company record, document-kind registry, weekly calendar and edit
// lock; backup and restore of a division's schema with the server's dump tools.
class TDaftarKonstantaFrm : public TAdminFrm {
    Q_OBJECT
public:
    explicit TDaftarKonstantaFrm(QWidget *owner = nullptr);
    ~TDaftarKonstantaFrm() override;

    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6;
    db::Dataset qPerusahaan, qJnsTransaksi, qConfig_StartDay, qconfig_hak_edit;
    db::Query qDaftar_WOM, qLookUser;
    QPushButton *BitBtn3, *BitBtn20, *BitBtn21, *BitBtn2;
    ui::DBGrid *wwDBGrid2, *wwDBGrid3, *wwDBGrid4, *wwDBGrid5;
    ui::DBComboBox *cbJenis;
    std::vector<ui::DBLookupEdit *> wwLookUser;
    QLabel *lPreview;
    // Backup and restore: the folder, its dump files, the division and the SYSTEM password.
    QLineEdit *DirectoryListBox1, *eDivisi, *ePass, *DirectoryListBox2, *eDivisi2, *ePass2;
    QListWidget *FileListBox1, *FileListBox2;
    QLabel *lFile, *lStatus;
    QCheckBox *cbHapus;
    QProgressBar *ProgressBar1;

    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet3Show();
    void TabSheet5Show();
    void TabSheet6Show();
    void BitBtn3Click();
    void BitBtn20Click();
    void BitBtn21Click();
    void FileListBox2Change();
    void BitBtn2Click();
    void qDaftar_WOMBeforeOpen(db::Query &q);
    void qConfig_StartDayAfterScroll();
    void wwLookUserEnter();
    void wwLookUserUserButton1Click();
    void wwDBGrid2TitleButtonClick(ui::DBGrid *grid, const QString &field);

    bool toolRunning() const;

signals:
    // The dump or restore tool ended; ok when it exited with status 0.
    void toolFinished(bool ok);

protected:
    void pageShow(int index) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildCompanyPage();
    void buildRegistryPage();
    void buildBackupPages();
    void listDumps(QLineEdit *folder, QListWidget *files);
    void showPreview();
    // Runs a dump tool with the password in a private password file; done gets the exit status.
    void runTool(const QString &program, const QStringList &args, const QString &user, const QString &password,
                 std::function<bool(bool ok)> done);
    // A session of a division's owner: restore creates and fills the schema as its owner.
    static std::unique_ptr<db::Session> ownerSession(const QString &owner, const QString &ownerPassword);
    static void dropHalfRestored(const QString &owner);

    std::unique_ptr<QProcess> m_tool;
    std::unique_ptr<QTemporaryFile> m_passFile;
};

} // namespace kalvora::app
