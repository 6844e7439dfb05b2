// The document-kind registry of a fresh division: seeded rows, their codes, and the demo's signatures.
#include "support/TestDb.h"

#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"

using namespace kalvora;

// Both tests read codes through one lookup that takes the schema as an argument, so the plain
// division klv and the demo division reg_demo are compared with the same query.
class RegistryTest : public test::DbTest {
protected:
    // The schema is pasted into the SQL text because a table qualifier cannot be a bound
    // parameter. The page key is bound as $1, so the slashes, spaces and brackets in it need no
    // quoting.
    QString code(const QString &schema, const QString &key) {
        auto r = admin().exec(QStringLiteral("select kd_form from %1.daftar_transaksi where nama_form = $1").arg(schema),
                              {key});
        // A missing key and a duplicated one both yield a text that equals no code, so a text
        // comparison fails with a readable value instead of reading a row that is not there.
        return r.rows() == 1 ? r.text(0, 0) : QStringLiteral("<no row>");
    }
};

TEST_F(RegistryTest, FreshDivisionHasTheDocumentCodes) {
    const struct {
        const char *key;
        const char *code;
    } rows[] = {
        {"PembelianFrm/ PEMBELIAN", "21"},
        {"Pembelian2Frm/ PEMBELIAN", "161"},
        {"Pembelian3Frm/ PEMBELIAN", "177"},
        {"POFrm/ PURCHASE ORDER", "105"},
        {"OrderSalesFrm/ SURAT JALAN", "180"},
        {"KontrakFrm/ KONTRAK", "179"},
        {"PemakaianBahanFrm/ PEMAKAIAN BAHAN", "160"},
        {"SerahTerimaWasteFrm/ WASTE PRODUKSI", "186"},
        {"TerimaBBFrm/ PENERIMAAN BB", "197"},
        {"PemasukanWasteFrm/ PEMASUKAN WASTE", "197"},
        {"DaftarItemWIP1Frm/ INPUT ITEM", "199"},
        {"HasilCuttingFrm/ HASIL CUTTING", "202"},
        {"LoadingCuttingFrm/ LOADING HASIL CUTTING", "203"},
        {"JasaBordirFrm/ JASA BORDIR (OUT)", "205"},
        {"TerimaJasaBordirFrm/ PENERIMAAN JASA BORDIR", "207"},
        {"WasteCuttingFrm/ WASTE CUTTING", "209"},
        {"TerimaHslCuttingFrm/ PENERIMAAN HASIL CUTTING", "212"},
        {"HasilSewingFrm/ HASIL SEWING", "214"},
        {"TFSewingFrm/ TRANSFER HASIL SEWING", "216"},
        {"TerimaHslSewingFrm/ PENERIMAAN HASIL SEWING", "218"},
        {"JasaWashingFrm/ JASA WASHING (OUT)", "221"},
        {"TerimaJasaWashingFrm/ PENERIMAAN JASA WASHING", "225"},
        {"HasilFinishingFrm/ HASIL FINISHING", "230"},
        {"WasteFinishingFrm/ WASTE FINISHING", "232"},
        {"LoadingHslFinishingFrm/ LOADING BARANG JADI", "235"},
        {"DTFrm/ TAGIHAN", "112"},
        {"BuktiBayarFrm/ BUKTI BAYAR", "119"},
        {"PembayaranARFrm/ BUKTI PEMBAYARAN", "120"},
        {"KasKecilFrm/ BUKTI KAS KECIL", "122"},
        {"NeracaFrm/ NERACA", "241"},
        {"KoreksiStokFrm/ KOREKSI", "294"},
        {"PerintahMuatFrm/ PERINTAH MUAT", "299"},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed key tells which page is wrong.
    // Codes are compared as text, so a leading zero would count as a difference.
    for (const auto &r : rows) EXPECT_EQ(code("klv", r.key), r.code) << r.key;

    // Pages without a fixed code draw theirs from the registration sequence.
    for (const char *key : {"DaftarPerkiraanFrm/ DAFTAR PERKIRAAN", "OrderSalesFrm/ DAFTAR SURAT JALAN",
                            "DiscTPRFrm/ DISC TPR", "PIBFrm/ DAFTAR PIB DETAIL", "UmurHutangFrm/ UMUR HUTANG PER REKANAN"}) {
        // The "<no row>" text converts to 0 and so falls below the lower bound. That bound lies
        // just above 299, the highest fixed code in the table, and 999 is the last number that
        // fits in three digits.
        const int n = code("klv", key).toInt();
        EXPECT_GE(n, 300) << key;
        EXPECT_LE(n, 999) << key;
    }

    // Every code numbers documents (three characters at most); only the two raw-material receipt
    // entry pages share one.
    EXPECT_EQ(admin().exec("select count(*) from daftar_transaksi where kd_form !~ '^[0-9]{1,3}$'").text(0, 0), "0");
    // The query returns one row per code used more than once, so a second shared code would make
    // two rows. ASSERT stops the test before the code is read from an empty result.
    auto shared = admin().exec("select kd_form, count(*) from daftar_transaksi group by kd_form having count(*) > 1");
    ASSERT_EQ(shared.rows(), 1);
    EXPECT_EQ(shared.text(0, 0), "197");
    // A lower bound leaves room for pages added to the seed later.
    EXPECT_GE(admin().exec("select count(*) from daftar_transaksi").text(0, 0).toInt(), 190);

    // Registration continues above the seeded codes.
    const int next = admin().exec("select nextval('seq_daftar_transaksi')").text(0, 0).toInt();
    // The cast matters because kd_form is text: without it max would put '99' above '300'. The
    // comparison is strict, since an equal number would give a new page a code already taken.
    EXPECT_GT(next, admin().exec("select max(cast(kd_form as integer)) from daftar_transaksi").text(0, 0).toInt());
}

TEST_F(RegistryTest, DemoKeepsItsSignaturesAndTheSeededCodes) {
    // The migrator runs on the admin connection and builds a second division beside klv. Its
    // password is generated on the spot, as the test does not log in with it.
    db::Migrator m(admin());
    m.applyDivision("reg_demo", db::Roles::generatePassword(), true);
    const struct {
        const char *key;
        const char *title, *department, *signer;
    } rows[] = {
        {"DaftarPerkiraanFrm/ DAFTAR PERKIRAAN", "DAFTAR PERKIRAAN", "AKUNTANSI", "Dewi Lestari"},
        {"LogAktifitasFrm/ DAFTAR AKTIFITAS", "DAFTAR AKTIFITAS", "IT", "Rina Kusumawati"},
        {"DaftarItemImporFrm/ DAFTAR ITEM BARANG", "DAFTAR ITEM BARANG IMPOR", "EKSPOR - IMPOR", "Yulia Pratiwi"},
        {"DaftarSlsmanFrm/ DAFTAR CLUSTER/ SALES", "DAFTAR CLUSTER/ TIM SALES", "PEMASARAN", "Andi Saputra"},
        {"OrderSalesFrm/ SURAT JALAN", "SURAT JALAN", "PEMASARAN", "Yulia Pratiwi"},
        {"KontrakFrm/ KONTRAK", "SALES CONTRACT", "PEMASARAN", "Yulia Pratiwi"},
        {"DiscTPRFrm/ DISC TPR", "PROGRAM DISCOUNT", "PEMASARAN", "Yulia Pratiwi"},
        {"HargaJualFrm/ DAFTAR HARGA JUAL", "DAFTAR HARGA JUAL", "PEMASARAN", "Yulia Pratiwi"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.key);
        auto row = admin().exec("select kd_form, judul_laporan, departemen, ttd12 from reg_demo.daftar_transaksi"
                                " where nama_form = $1",
                                {r.key});
        // Without exactly one row the reads below have no sound source, so the test ends here, and
        // the trace names the page.
        ASSERT_EQ(row.rows(), 1);
        EXPECT_EQ(row.text(0, 1), r.title);
        EXPECT_EQ(row.text(0, 2), r.department);
        EXPECT_EQ(row.text(0, 3), r.signer);
        // The code is the one a division without the demo gets.
        EXPECT_EQ(row.text(0, 0), code("klv", r.key));
    }
    // These literals catch the case where both divisions agree on a wrong code.
    EXPECT_EQ(code("reg_demo", "OrderSalesFrm/ SURAT JALAN"), "180");
    EXPECT_EQ(code("reg_demo", "KontrakFrm/ KONTRAK"), "179");
    // The demo's documents carry the codes of their pages.
    EXPECT_EQ(admin().exec("select count(*) from reg_demo.kontrak where kd_form <> '179'").text(0, 0), "0");
    // Equal counts show that the demo neither adds a page to the registry nor drops one.
    EXPECT_EQ(admin().exec("select count(*) from reg_demo.daftar_transaksi").text(0, 0),
              admin().exec("select count(*) from klv.daftar_transaksi").text(0, 0));
}
