/*
 * Provides the declaration and the form that both subcontract directions share. subKontrak() takes
 * the values that differ, and the form adds a partner panel to the header. A new ID_PRINSIPAL in
 * qBMaster, however it was set, makes the change handler find the partner in qPrinsipal and copy
 * name and address into the header, where the panel's labels show them. qPrinsipal is opened when
 * first needed and then kept open until Refresh is pressed. A save passes only if one of the two
 * locations is 8.
 */
#include "ppic/SubKontrakFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/DocumentRecapPrint.h"
#include "app/templates/Lookups.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <algorithm>

namespace kalvora::ppic {

namespace {

const app::FormWithoutMenuRegistration registration = app::registerFormWithoutMenu<TSubKontrakFrm>("TSubKontrakFrm");

const QStringList PrinsipalColumns = {"ID_PRINSIPAL\t6\tID_PRINSIPAL\tF", "NAMA_PRINSIPAL\t50\tNAMA_PRINSIPAL\tF",
                                      "KOTA\t20\tKOTA\tF",                 "TELEPON\t20\tTELEPON\tF",
                                      "EMAIL\t20\tEMAIL\tF",               "CP\t20\tCP\tF",
                                      "HP\t20\tHP\tF"};

// The partner's name and address lines as the header keeps them: (header field, partner list field).
const std::pair<const char *, const char *> PrinsipalCopies[] = {
    {"NAMA_PRINSIPAL", "NAMA_PRINSIPAL"}, {"ALAMAT", "ALAMAT_LINE1"}, {"KOTA", "ALAMAT_LINE2"}, {"TELEPON", "ALAMAT_LINE3"}};

} // namespace

// The direction lies in source and destination alone: "61" to "8" sends goods out, and the same
// declaration with the two exchanged brings them back.
ProduksiTransferDecl subKontrak(const QString &componentName, const QString &kdForm, const QString &source,
                                const QString &destination, const QString &listView) {
    ProduksiTransferDecl d{
        .transfer = produksiTransfer(componentName, kdForm, "&Pemakaian Bahan", "&Daftar Sub Kontrak", listView, source,
                                     destination),
        // The family's list without its input and approval logs.
        .listSelected = {"NO_REG_OS\t12\tNO_BUKTI\tF", "TGL\t11\tTGL\tF", "ISPOST\t5\tPosted\tF",
                         "NO_REFF\t7\tNO_BOM\tF", "NAMA_LOKASI\t4\tAsal\tF\tLOKASI",
                         "NAMA_LOKASI2\t9\tTujuan\tF\tLOKASI", "SESI_PRODUKSI\t66\tSESI_PRODUKSI\tF",
                         "TOT_QTY\t5\tHASIL\tF", "KD_ITEM\t9\tKode\tF\tBAHAN BAKU",
                         "KETERANGAN\t27\tNama Barang/ Bahan\tF\tBAHAN BAKU", "SAT_D\t10\tSatuan\tF\tBAHAN BAKU",
                         "QTY_D\t6\tJumlah\tF\tBAHAN BAKU", "KETERANGAN2\t60\tKETERANGAN\tF"},
        .approvalStamps = false,
        .slip = {.title = "JOB ORDER",
                 .boxes = {{"Mengetahui", "PPIC"}, {"Diserahkan", "Produksi"}, {"Penerima", "Rekanan"}},
                 .partner = true},
        .itemWidth = 18,
        .sizeWidth = 4,
        .adjust =
            [](app::TransaksiDecl &t) {
                // Changes the remark's entry in the list already built and leaves the other
                // columns alone. The tab in the prefix keeps a longer field name from matching.
                for (QString &line : t.lineSelected)
                    if (line.startsWith("KETERANGAN2\t")) line = "KETERANGAN2\t59\tKETERANGAN\tT";
            },
        .adjustPages =
            [](std::vector<app::TransaksiPage> &pages) {
                // The line list names the partner holding the goods after the locations.
                QStringList &columns = pages[1].list.selected;
                const auto at = std::find_if(columns.begin(), columns.end(),
                                             [](const QString &c) { return c.startsWith("NAMA_LOKASI2\t"); });
                // The place just after NAMA_LOKASI2, or the end if that column is absent: found at
                // index 5, i is 6.
                const qsizetype i = at == columns.end() ? columns.size() : at - columns.begin() + 1;
                // Both inserts use the same i, so the second pushes the first to the right and the
                // number ends up before the name.
                columns.insert(i, "NAMA_SUB_KONTRAK\t24\tNama Rekanan\tF\tREKANAN SUB KONTRAK");
                columns.insert(i, "ID_SUB_KONTRAK\t6\tNo. ID\tF\tREKANAN SUB KONTRAK");
                columns << "KETERANGAN2\t37\tKETERANGAN\tF";
                // The list prints a block per document with its lines, under the partner of the
                // document open on the entry page.
                pages[0].recap.report = {
                    // By date and key: the order typed at the prompt is checked, not applied.
                    .order = "TGL, NO_REG_OS",
                    .orientation = QPageLayout::Portrait,
                    .groupField = "NO_REG_OS",
                    .groupHeader = {{.title = "NO BUKTI", .field = "NO_REG_OS", .width = 80},
                                    {.title = "TANGGAL", .field = "TGL", .width = 70, .format = "DD/MM/YYYY"},
                                    {.title = "STYLE", .field = "SESI_PRODUKSI", .width = 300}},
                    .columns = {{.title = "KODE", .field = "KD_ITEM", .width = 70},
                                {.title = "NAMA BARANG/ BAHAN", .field = "KETERANGAN", .width = 190},
                                {.title = "KETERANGAN", .field = "KETERANGAN2", .width = 120},
                                {.title = "JUMLAH", .field = "QTY_D", .width = 60, .alignment = Qt::AlignRight,
                                 .format = "#,#.##;(#,#.##);-"},
                                {.title = "SATUAN", .field = "SAT_D", .width = 50},
                                app::moneyColumn("NILAI", "SUB_TOTAL", 90)},
                    .titleFactsSource = "qBMaster",
                    .titleFacts = {{"Sub Kontraktor", "NAMA_PRINSIPAL"}, {"Alamat", "ALAMAT"}}};
            },
    };
    // produksiTransfer returns these settings already filled in, so the subcontract's own are
    // written over them afterwards.
    d.transfer.keySequence = "no_sub_kontrak";
    d.transfer.detailCaption = "DaftarSub Kontrak &Detail";
    d.transfer.detailView = "vsub_kontrak_d";
    return d;
}

TSubKontrakFrm::TSubKontrakFrm(QWidget *owner)
    : TSubKontrakFrm(subKontrak("SubKontrakFrm", "282", "61", "8", "vpindah_lokasi_81"), owner) {}

// qPrinsipal must exist before buildPartner, which binds the lookup to it. The listener is added
// last, when the panel it works with is complete.
TSubKontrakFrm::TSubKontrakFrm(ProduksiTransferDecl decl, QWidget *owner)
    : TProduksiTransferBaseFrm(std::move(decl), owner), qPrinsipal(new db::Query(&app::DMFrm->OS, this)) {
    qPrinsipal->setObjectName("qPrinsipal");
    qPrinsipal->setSql("select * from vdaftar_prinsipal");
    buildPartner();
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &f) {
        // The fields copied by the handler do not include ID_PRINSIPAL, so the copying does not
        // start it again.
        if (f.compare("ID_PRINSIPAL", Qt::CaseInsensitive) == 0) qBMasterID_PRINSIPALChange();
    });
}

void TSubKontrakFrm::buildPartner() {
    gbSubKontraktor = new QGroupBox("Sub Kontraktor", pHeader);
    gbSubKontraktor->setObjectName("gbSubKontraktor");
    auto *g = new QGridLayout(gbSubKontraktor);
    lcdOutlet = new ui::DBLookupEdit(gbSubKontraktor);
    lcdOutlet->setObjectName("lcdOutlet");
    lcdOutlet->setLookupSource(qPrinsipal, PrinsipalColumns, "ID_PRINSIPAL");
    lcdOutlet->setDataSource(qBMaster, "ID_PRINSIPAL");
    lcdOutlet->dialog()->setWindowTitle("Lookup");
    // The open list is not read again on entry, so this button is how a partner added meanwhile
    // comes into view.
    lcdOutlet->dialog()->addUserButton("&Refresh");
    connect(lcdOutlet->dialog(), &ui::LookupDialog::userButtonClicked, this,
            [this](const QString &) { app::reopenQuery(*qPrinsipal, this); });
    lcdOutlet->onEnter = [this] { return lcdOutletEnter(); };
    auto text = [this](const char *name, const char *field) {
        QLabel *l = headerLabel(name, field);
        // Moved into the group box, so that the label is placed and shown together with the
        // lookup.
        l->setParent(gbSubKontraktor);
        l->setWordWrap(true);
        return l;
    };
    // The name beside the code, the three address lines under them.
    g->addWidget(lcdOutlet, 0, 0);
    g->addWidget(text("DBText21", "NAMA_PRINSIPAL"), 0, 1);
    g->addWidget(text("DBText22", "ALAMAT"), 1, 0, 1, 2);
    // KOTA and TELEPON carry the partner's second and third address lines here, as PrinsipalCopies
    // fills them.
    g->addWidget(text("DBText23", "KOTA"), 2, 0, 1, 2);
    g->addWidget(text("DBText24", "TELEPON"), 3, 0, 1, 2);
    g->setColumnStretch(1, 1);
    // In the place of the shipping documents, which this document has none of.
    static_cast<QGridLayout *>(pHeader->layout())->addWidget(gbSubKontraktor, 0, 3, 4, 2);
}

// True means that a list is there to search: one already open is used as it is, otherwise the
// result is that of opening it.
bool TSubKontrakFrm::lcdOutletEnter() {
    return qPrinsipal->isOpen() || app::reopenQuery(*qPrinsipal, this);
}

void TSubKontrakFrm::qBMasterID_PRINSIPALChange() {
    // An emptied code, or a list that cannot be opened, ends the handler before any header field
    // is touched.
    if (qBMaster->isNull("ID_PRINSIPAL") || !lcdOutletEnter()) return;
    // The copy loop reads the current row of qPrinsipal, so it relies on pickCode having found the
    // code there. An unknown code gets a message and leaves name and address as they were.
    if (!app::pickCode(*qBMaster, "ID_PRINSIPAL", *qPrinsipal)) {
        ui::Dialogs::info("Data tidak ditemukan !", this);
        return;
    }
    for (const auto &[header, list] : PrinsipalCopies) qBMaster->setValue(header, qPrinsipal->value(list));
}

void TSubKontrakFrm::tbPrintClick() {
    // The order of the tests matters: the prompt appears only with the print right and on the
    // first page. Refusing or cancelling it ends the print; in the other cases the base decides
    // alone.
    if (CanPrint && PageControl1->currentIndex() == 0 && !app::DocumentRecapPrint::askOrder(*page(0).qB, this)) return;
    TProduksiTransferBaseFrm::tbPrintClick();
}

void TSubKontrakFrm::headerSaveRules() {
    TProduksiTransferBaseFrm::headerSaveRules();
    // One match is enough: 61 to 8 passes by the second location and 8 to 61 by the first, while
    // 61 to 7 is refused.
    if (qBMaster->text("KD_LOKASI") != "8" && qBMaster->text("KD_LOKASI2") != "8") {
        ui::Dialogs::info("Salah satu lokasi harus 8 !", this);
        // The exception is what stops the save. The user has already been told why, so it carries
        // no text.
        throw db::Abort{};
    }
}

} // namespace kalvora::ppic
