#pragma once

#include "stock/StockFrm.h"
#include "stock/StockSlip.h"

class QButtonGroup;
class QGroupBox;
class QLabel;

namespace kalvora::ui {
class DBEdit;
class DBLookupCombo;
} // namespace kalvora::ui

namespace kalvora::stock {

// What one document on the transfer tables (pindah_lokasi, pindah_lokasi_d) declares: its kind,
// captions, views, default locations, calculation flag and slip. Documents of the family differ
// only here and in the handlers they add.
struct PindahLokasiDecl {
    QString componentName = {}; // "PindahLokasiFrm": form keys and the unpost form
    QString kdForm = {};        // the document's kind in KD_FORM, its registry code
    QString keySequence = "seq_pindah_lokasi";
    QString entryCaption = {};   // "&Pindah Lokasi"
    QString listCaption = {};    // "&Daftar Pindah Lokasi"
    QString detailCaption = {};  // "Daftar Pindah Lokasi &Detail"
    QString itemRecapCaption = "Rekap Per &Item Barang";
    QString sourceRecapCaption = {}, destinationRecapCaption = {}; // empty: no such recap page
    QString listView = {}, detailView = {}, itemView = {}, sourceView = {}, destinationView = {};
    QString listWhere = {}; // the list's own condition on its view ("where kd_form = ..."); empty: none
    QString defaultSource = {}, defaultDestination = {}; // empty: none
    bool fixedSource = false;   // the source stays the default, its selector disabled
    QString destinationSql = {}; // the destinations offered; empty: every location
    QString modeCalc = "0";
    bool unpostReason = false;
    QString quantityGroup = "DIPINDAH"; // the quantities' heading in every grid
    QStringList jenisItems = {};        // "Jenis Bukti" choices; empty: no choice shown
    QString importProcedure = {};       // "&Add" from the document keyed by "No. Reff"; empty: none
    QString reffCaption = "No. Reff";   // the reference's caption on the header panel
    QString keyCaption = "No. Order";   // the key's caption on the header panel
    bool itemPrices = true;             // a picked item brings its purchase prices
    bool approvalStamps = false;        // TGL_APPROVE, OPR_APPROVE when the document is posted
    bool shippingDocuments = true;      // the "Dokumen Tambahan Pengiriman" group
    QString itemSql = "select * from vdaftar_item_aktif";
    StockSlipDecl slip = {};
};

// The template declarations a transfer document builds from its own; a family on the transfer
// changes them before passing them to the form.
app::TransaksiDecl pindahLokasiDocument(const PindahLokasiDecl &d);
std::vector<app::TransaksiPage> pindahLokasiPages(const PindahLokasiDecl &d);

// The location-transfer document: goods of the default depot moved from a source location to a
// destination location, posted into the stock ledger by the server (minus at the source, plus at
// the destination), with its list, line list and recaps per item, source and destination.
class TPindahLokasiBaseFrm : public TStockFrm {
    Q_OBJECT
public:
    TPindahLokasiBaseFrm(PindahLokasiDecl decl, QWidget *owner = nullptr);
    TPindahLokasiBaseFrm(PindahLokasiDecl decl, app::TransaksiDecl document, std::vector<app::TransaksiPage> pages,
                         QWidget *owner = nullptr);

    ui::DBEdit *dbeNoPO, *dbeNamaKapal, *dbeNoContainer, *dbeNoBL;
    ui::DBLookupCombo *lcLokasi, *lcLokasi2;
    QGroupBox *rgJenis = nullptr;
    QButtonGroup *jenisButtons = nullptr;
    QLabel *lJenis = nullptr;
    QPushButton *BitBtn2 = nullptr;

    const PindahLokasiDecl &stockDecl() const { return m_decl; }

    void qBMasterKD_LOKASI2Change();
    void qBDetailKD_ITEMChange() override;
    void BitBtn2Click() override;

protected:
    void newHeaderDefaults() override;
    void headerSaveRules() override;

private:
    void buildHeader();
    void showJenis();

    PindahLokasiDecl m_decl;
};

} // namespace kalvora::stock
