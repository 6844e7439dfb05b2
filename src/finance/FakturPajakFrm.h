#pragma once

#include "app/templates/EntryPage.h"
#include "app/templates/TransaksiReports.h"
#include "finance/EFaktur.h"
#include "platform/db/Decimal.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalvora::app {
struct SlipData;
}

namespace kalvora::db {
class Session;
}

namespace kalvora::report {
class Report;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::ui {
class DBCheckBox;
class DBEdit;
} // namespace kalvora::ui

namespace kalvora::finance {

// What one VAT-invoice form declares: its tables, list, generating procedure, the controls it has
// and what its "Data Faktur" page and printed invoice show.
struct FakturPajakDecl {
    QString headerTable;  // "pjk_faktur_std"
    QString lineTable;    // "pjk_faktur_detail_std"
    QString keySequence;  // the key sequence of the generated headers (checked against the schema)
    QString listSql;
    QStringList listSelected;
    bool postedFilter;    // "Filter", "Dasar Hitungan" and "Prefik" on the list's panel
    bool openAtCreation;  // the list opens with the form, not when it first shows
    QString procedure;    // "proc_pjk_gab_std"; with postedFilter it also takes PISNET
    bool taxFields;       // "No. Faktur", "Kode Pajak", "Faktur Pengganti", "Kode Keterangan Tambahan"
    bool returnsTab;      // "Retur Merujuk"
    bool entryShowsLines; // showing the entry tab brings the lines to the front
    bool refreshReadsData; // refresh on the entry tab re-reads "Data Faktur" too
    QString dataSql;      // "Data Faktur" of the invoice :pno_reg_os_gab
    QStringList dataSelected;
    QStringList dataSums;
    QStringList dataWeightSums = {};
    FKRecord fk;
    // The printed invoice: the reference fact under the serial and the line columns' titles.
    QPair<QString, QString> printReference;
    QStringList printTitles;
};

// The VAT invoice forms: the list of generated invoices with "Generate", "No Seri", "Unpost" and
// "e-Pajak" on its panel, and the entry tab of one invoice with its tax fields, lines and the sales
// lines it covers. The invoices come from a server procedure; the form corrects, renumbers,
// unposts, prints and exports them.
class TFakturPajakFrm : public app::TEntryBrowseFrm {
    Q_OBJECT
public:
    TFakturPajakFrm(const QString &componentName, FakturPajakDecl decl, QWidget *owner = nullptr);
    ~TFakturPajakFrm() override;

    // List panel.
    QFrame *pFilter;
    QRadioButton *rbPosted = nullptr, *rbUnposted = nullptr, *rbAll = nullptr;
    QComboBox *cbDasar = nullptr;
    QLineEdit *ePrefik = nullptr;
    QLineEdit *eSeparator;
    QPushButton *btnGenerate, *btnUnpost, *btnNoSeri, *btnEPajak;
    QString Prefik; // depot 01's serial prefix, read at creation

    // Entry tab.
    ui::DBLabel *DBText1, *DBText2, *DBText3, *lNamaRekanan, *lAlamat;
    ui::DBLabel *lcdOutlet;
    ui::DBCheckBox *cbPosted, *cbPengganti = nullptr;
    ui::DBEdit *eKodePajak = nullptr, *eKetTambahan = nullptr, *eNoSeri;
    ui::DBLabel *lSubTotal, *lDisc, *lDPP, *lPPN;
    QTabWidget *PageControl2;
    QWidget *tsInputD, *tsData;
    ui::DBGrid *dbGridD, *dbGridData;
    db::Dataset *qBDetail;
    db::Query *qBDetailX, *qData, *qDataX, *qItem;
    QString ItemBaseSql;
    ui::DBGrid *dbGridRetur = nullptr; // "Retur Merujuk"
    report::Report *qrFaktur;
    db::Decimal CurrentKey;
    QString SortColumn; // the list column last sorted by its title: the keyword search's column

    app::FormDeclarations declarations() const override;
    const FakturPajakDecl &decl() const { return m_decl; }

    void btnGenerateClick();
    void btnNoSeriClick();
    void btnUnpostClick();
    void btnEPajakClick();
    void tsInputShow() override;
    void tbRefreshClick() override;
    void tbFilterClick() override;
    void tbFilter2Click();
    // A title click on the list also makes its column the keyword search's.
    void dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field) override;
    void tbPrintClick() override;
    void tbExportClick() override;
    void dbGridDUpdateFooter();
    void lcdItemUserButton2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void buildListPanel();
    void buildEntryPage();
    void buildLines();
    void buildData();
    void buildPrint();
    bool isLinePage() const;
    bool isReturPage() const;
    bool refused(bool right, const QString &message);
    // The "Mulai Nomor : " answer as typed, once it is a whole number; a message and nothing when
    // it is none. Its leading zeros are the clerk's: the generation receives them.
    std::optional<QString> startNumber(const QString &offer);
    // Runs one statement per listed invoice in one transaction; the count, or nothing after an error.
    std::optional<int> forListed(const std::function<void(db::Session &, int row, int &done)> &step);
    void reopenList();
    void reopenEntry();
    void rereadHeader();
    bool saveHeader();

    FakturPajakDecl m_decl;
    std::unique_ptr<app::TransaksiReports> m_reports;
    std::unique_ptr<app::SlipData> m_slip;
    report::ReportLabel *m_number = nullptr, *m_words = nullptr;
};

} // namespace kalvora::finance
