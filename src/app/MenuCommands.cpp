// The central command table: every menu command, the form class it opens, the rights it copies and
// how it titles the form. A form registers only its factory; forms not written yet open as one
// generic child window under their class's name, with the caption, title and flags of their row.
#include "app/FormRegistry.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kalvora::app {

namespace {

class PendingFrm : public ChildForm {
public:
    // The object name is the class name without its first letter: "TPOFrm" gives "POFrm".
    // `titleName` is handed to ChildForm and is either "pTop" or "lTitle", as menuCommands picks
    // it from the row's title rule.
    PendingFrm(const QString &formClass, const QString &titleName, QWidget *owner)
        : ChildForm(formClass.mid(1), owner, titleName) {
        // The activity log opens with its own caption (its command keeps it).
        if (formClass == "TLogAktifitasFrm") setWindowTitle("Log Aktifitas");
        // The notice is the only widget added to the body, centred in the space it is given.
        auto *note = new QLabel("Form ini belum tersedia.", this);
        note->setObjectName("lPending");
        note->setAlignment(Qt::AlignCenter);
        body()->addWidget(note);
        // Only a starting size; the user can still resize the child window.
        resize(640, 400);
    }
};

// One row of the table as plain literals. A row that stops after `rights` gets the Caption rule
// and an empty page caption, which is what most forms need. `pageCaption` is put in the heading
// only under the PageCaption rule, so a row that uses that rule has to supply it.
struct Command {
    const char *menuItem, *formClass;
    RightsKind rights;
    TitleRule title = TitleRule::Caption;
    const char *pageCaption = "";
};

using R = RightsKind;
using T = TitleRule;

// `menuItem` has to match the component name in the menu tree, or "ToolButton1" for the tool
// button, because that is the name the main window looks up. Some names lack their first letter,
// such as "erimaBahanBaku1", and must be kept that way in both places. For example, {"Outlet1",
// "TDaftarOutletFrm", R::Five} copies rights of kind Five and takes its heading from the clicked
// item's caption, while {"LaporanBeaCukai1", ...} shows "Laporan Pemasukan Bahan Baku" in its
// heading instead.
const Command commands[] = {
    {"DaftarMenuUser1", "TDaftarMenuFrm", R::None, T::TitleLabel},
    {"DaftarKonstanta1", "TDaftarKonstantaFrm", R::None, T::TitleLabel},
    {"ToolButton1", "TLogAktifitasFrm", R::None, T::TitleOnly},

    {"Outlet1", "TDaftarOutletFrm", R::Five},
    {"JadwalKunjungan1", "TDaftarJadwalKunjunganFrm", R::Five},
    {"Ekspedisi1", "TDaftarEkspedisiFrm", R::Five},
    {"DepoGudangLokasi1", "TDaftarDepoFrm", R::Five},
    {"Karyawan1", "TDaftarKaryawanFrm", R::Five},
    {"Kendaraan1", "TDaftarKendaraanFrm", R::Five},
    {"Slsman1", "TDaftarSlsmanFrm", R::Five},
    {"PerkiraanCOA1", "TDaftarPerkiraanFrm", R::Five},
    {"ItemBarangImpor1", "TDaftarItemImporFrm", R::Five},
    {"ItemBarangJadi1", "TDaftarItem3Frm", R::Five},
    {"SetingPricelist1", "THargaJualFrm", R::Five},
    {"SetingPricelist2", "THargaBeliFrm", R::Five},
    {"InfoMutasiStokNonBahanBaku1", "TInfoMutasiStokNBBFrm", R::Five},
    {"InfoMutasiStokBB1", "TInfoMutasiStokBBFrm", R::Five},
    {"InfoMutasiStok1", "TInfoMutasiStokRevFrm", R::Five},
    {"KartuStokBahanKITE1", "TKartuStokBahanKITEFrm", R::Five},
    {"InfoMutasiFinishing11", "TInfoWIPFinishingFrm", R::Five},
    {"InfoKartuHutang1", "TInfoKartuHutangFrm", R::Five},
    {"InfoUmurHutang1", "TUmurHutangFrm", R::Five},
    {"InfoKartuPiutang1", "TInfoKartuPiutangFrm", R::Five},
    {"InfoUmurPiutang1", "TUmurPiutangFrm", R::Five},
    // Its six rights slots repeat ISPRINT in the fifth, which the form ignores: five flags in effect.
    {"RekeningSaldo1", "TSaldoRekeningFrm", R::Five},
    {"Neraca1", "TNeracaFrm", R::Five},

    {"LaporanBeaCukai1", "TLaporanBCFrm", R::Five, T::PageCaption, "Laporan Pemasukan Bahan Baku"},
    {"InfoWIPCutting11", "TInfoWIPCutting1Frm", R::Five, T::PageCaption, "Info Mutasi WIP Cutting 1"},
    {"InfoWIP21", "TInfoWIPCutting2Frm", R::Five, T::PageCaption, "Info Mutasi WIP Cutting 2"},
    {"InfoMutasiSubkonCutting1", "TInfoWIPCuttingSubkonFrm", R::Five, T::PageCaption, "Info Mutasi WIP Jasa Bordir"},
    {"InfoWIPSewing11", "TInfoWIPSewing1Frm", R::Five, T::PageCaption, "Info Mutasi WIP Sewing 1"},
    {"InfoWIPSewing21", "TInfoWIPSewing2Frm", R::Five, T::PageCaption, "Info Mutasi WIP Sewing 2"},
    {"InfoMutasiFinishing12", "TInfoWIPWashingSubkonFrm", R::Five, T::PageCaption, "Info Mutasi WIP Jasa Washing"},
    {"InfoWIPFinishing21", "TInfoWIPFinishing2Frm", R::Five, T::PageCaption, "Info Mutasi WIP Finishing 2"},

    {"ItemBarang1", "TDaftarItemFrm", R::Six},
    {"Prinsipal1", "TDaftarPrinsipalFrm", R::Six},
    {"Retur1", "TReturPembelianFrm", R::Six},
    {"PermintaanStokkeHO1", "TPBDepoHOFrm", R::Six},
    {"SJRemoval1", "TRMVL_OUTFrm", R::Six},
    {"TRemoval1", "TRMVL_INFrm", R::Six},
    {"KoreksiStok1", "TKoreksiStokFrm", R::Six},
    {"PemakaianBahan1", "TPemakaianBahanFrm", R::Six},
    {"SisaWaste1", "TSerahTerimaWasteFrm", R::Six},
    {"PenyelesaianWaste1", "TPenyelesaianWasteFrm", R::Six},
    {"HasilProduksi1", "THasilProduksiFrm", R::Six},
    {"erimaBahanBaku1", "TTerimaBBFrm", R::Six},
    {"ItemProduksiCutting1", "TDaftarItemWIP1Frm", R::Six},
    {"HasilCuttingin1", "THasilCuttingFrm", R::Six},
    {"PengirimanOUT1", "TJasaBordirFrm", R::Six},
    {"Penerimaan1", "TTerimaJasaBordirFrm", R::Six},
    {"WasteCutting1", "TWasteCuttingFrm", R::Six},
    {"LoadingHasilCutting1", "TLoadingCuttingFrm", R::Six},
    {"erimaHasilCuttingIN1", "TTerimaHslCuttingFrm", R::Six},
    {"Hasil1", "THasilSewingFrm", R::Six},
    {"LoadingHasilSewingOUT1", "TTFSewingFrm", R::Six},
    {"erimaHasilSewingIN1", "TTerimaHslSewingFrm", R::Six},
    {"PengirimanIN1", "TJasaWashingFrm", R::Six},
    {"PenerimaanIN1", "TTerimaJasaWashingFrm", R::Six},
    {"erimaHasilFinishing11", "THasilFinishingFrm", R::Six},
    {"WasteFinishingOUT1", "TWasteFinishingFrm", R::Six},
    {"LoadingBarangJadiOUT1", "TLoadingHslFinishingFrm", R::Six},
    {"PemasukanWaste1", "TPemasukanWasteFrm", R::Six},
    {"SetingDiscount1", "TDiscTPRFrm", R::Six},
    {"OrderLoading1", "TPerintahMuatFrm", R::Six},
    {"PengirimanDO1", "TPengirimanFrm", R::Six},
    {"RegisterFakturKembali1", "TFakturTerkirimFrm", R::Six},
    {"PindahLokasi1", "TPindahLokasiFrm", R::Six},
    {"agihanFakturDT1", "TDT2Frm", R::Six},
    {"Pembayaaran1", "TPembayaranAPFrm", R::Six},
    {"Pembayaran1", "TPembayaranARFrm", R::Six},
    {"PembayaranRetur1", "TPembayaranReturFrm", R::Six},

    {"PenjualanTunai1", "TKontrakFrm", R::Seven},
    {"OrderSales1", "TOrderSalesFrm", R::Seven},
    {"Retur2", "TReturPenjualanFrm", R::Seven},
    {"Gabungan1", "TFakturGabFrm", R::Seven},
    {"PIB1", "TPIBFrm", R::Seven},
    {"BOM1", "TBOMFrm", R::Seven},
    {"InventoryControl1", "TInventoryControlFrm", R::Seven},
    {"KasKecil1", "TKasKecilFrm", R::Seven},
    {"KasBesar1", "TBuktiBayarFrm", R::Seven},
    {"CekBGTTCair1", "TCekBGCairFrm", R::Seven},
    {"Tagihan1", "TDTFrm", R::Seven},
    {"JurnalMemorial1", "TJurnalMemoFrm", R::Seven},

    {"SerahTerimaBarangJadi1", "TSerahTerimaBJFrm", R::SixUnpost2},

    {"PO1", "TPOFrm", R::Nine},
    {"Faktur1", "TPembelianFrm", R::Nine},
    {"FakturImport1", "TPembelian2Frm", R::Nine},
    {"LPBCMT1", "TPembelian3Frm", R::Nine},

    {"Sederhana1", "TFakturFrm", R::Seven},
    {"LabaRugi1", "TLapLRFrm", R::Six, T::CaptionOnly},
};

} // namespace

// Turns the literal rows into registry entries, in table order, each with a factory that makes the
// generic window. The caller gets a reference to one shared constant table that lives until the
// program ends.
const std::vector<FormEntry> &menuCommands() {
    // Built on the first call and kept. As a local static it is ready even when the call comes
    // from another file's static initialiser, such as a form's registration, where a global vector
    // might not be constructed yet.
    static const std::vector<FormEntry> table = [] {
        std::vector<FormEntry> out;
        for (const Command &c : commands) {
            // Converted to QString once per row, for both the entry and its factory.
            const QString cls = c.formClass;
            // Only TitleLabel rows name their heading "lTitle". With the two rows that use it,
            // DaftarMenuUser1 and DaftarKonstanta1, openForm writes the window title there
            // unchanged, neither upper-cased nor indented.
            const QString titleName = c.title == T::TitleLabel ? "lTitle" : "pTop";
            // The values follow the field order of FormEntry, so a change to that struct must be
            // matched here.
            out.push_back({c.menuItem, cls, c.rights, c.title, c.pageCaption,
                           [cls, titleName](QWidget *owner) -> ChildForm * {
                               // The factory runs long after this loop has ended, so it holds its
                               // own copies of both strings. Each call makes a new window; keeping
                               // one instance per class is the work of openForm, which calls the
                               // factory only when the class's slot is empty.
                               return new PendingFrm(cls, titleName, owner);
                           },
                           true});
        }
        return out;
    }();
    // Later calls return the same table without building it again, so references to its entries
    // stay valid.
    return table;
}

} // namespace kalvora::app
