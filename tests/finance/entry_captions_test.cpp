// What a clerk reads on the finance entry pages: each header caption beside the control that shows
// its field, and no caption of another form left over.
#include "FinanceFixture.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/ui/FieldLink.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>

namespace kalvora::test {
namespace {

struct Beside {
    QString caption;
    QString field; // the field of the control standing right of the caption
};

struct EntryCase {
    QString menu;
    std::vector<Beside> rows;
    QStringList absent; // captions that must not show
};

class EntryCaptionsTest : public FinanceTest {
protected:
    // The bound control nearest right of the caption, on its line, as the page shows them.
    static QString fieldBeside(QWidget *panel, const QLabel *caption) {
        const QRect at(caption->mapTo(panel, QPoint(0, 0)), caption->size());
        QString field;
        int nearest = INT_MAX;
        for (QWidget *w : panel->findChildren<QWidget *>()) {
            const auto *link = w->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly);
            if (!link || !w->isVisibleTo(panel) || link->field().isEmpty()) continue;
            const QRect r(w->mapTo(panel, QPoint(0, 0)), w->size());
            if (r.left() < at.right() - 2 || r.top() > at.center().y() || r.bottom() < at.center().y()) continue;
            if (r.left() - at.right() < nearest) {
                nearest = r.left() - at.right();
                field = link->field();
            }
        }
        return field;
    }

    static const QLabel *caption(QWidget *panel, const QString &text) {
        for (const QLabel *l : panel->findChildren<QLabel *>())
            if (l->text() == text && l->isVisibleTo(panel) && !l->findChild<ui::FieldLink *>()) return l;
        return nullptr;
    }
};

TEST_F(EntryCaptionsTest, EveryFinanceEntryHeaderShowsItsCaptionsBesideTheirFields) {
    const QString memo = "Keterangan/ Untuk Pembayaran";
    const EntryCase cases[] = {
        {"Pembayaran1",
         {{"No. Bukti", "NO_BUKTI2"}, {"Tanggal", "TGL"}, {memo, "KETERANGAN"}, {"Terima Dari/ Untuk", "TERIMA_DARI"}},
         {"CATATAN :", "NO. BUKTI PEMBAYARAN", "No. Order"}},
        {"Pembayaaran1",
         {{"No. Order", "NO_REG_OS"}, {"Tanggal", "TGL"}, {memo, "KETERANGAN"}, {"Uang Sejumlah", "NILAI"}},
         {"CATATAN :", "NO. BUKTI PEMBAYARAN", "No. Bukti"}},
        {"PembayaranRetur1",
         {{"No. Order", "NO_REG_OS"}, {"Tanggal", "TGL"}, {memo, "KETERANGAN"}, {"No. Reff", "NO_CEK_BG_TT"}},
         {"CATATAN :", "NO. BUKTI PEMBAYARAN"}},
        {"KasBesar1",
         {{"No. Bukti", "NO_BUKTI"}, {"Tanggal", "TGL"}, {memo, "KETERANGAN"}, {"Terima Dari/ Untuk", "TERIMA_DARI"},
          {"No. Cek/ BG/ TT/ No. Voucher", "NO_CEK_BG_TT"}},
         {"CATATAN :", "NO. BUKTI BAYAR"}},
        {"KasKecil1", {{"No. Bukti", "NO_BUKTI"}, {"Tanggal", "TGL"}, {memo, "KETERANGAN"}, {"No. Reff", "NO_CEK_BG_TT"}},
         {"CATATAN :", "NO. BUKTI KAS KECIL"}},
        {"JurnalMemorial1", {{"No. Order", "NO_REG_OS"}, {"Tanggal", "TGL"}, {memo, "KETERANGAN"}, {"No. Reff", "NO_REFF"}},
         {"CATATAN :", "TANGGAL"}},
        {"CekBGTTCair1", {{"No. Order", "NO_REG_OS"}, {"Tanggal", "TGL"}, {memo, "KETERANGAN"}, {"No. Reff", "NO_REFF"}},
         {"CATATAN :", "TANGGAL"}},
        {"Tagihan1", {{"No. Invoice", "NO_BUKTI"}, {"Tanggal", "TGL"}, {"Keterangan", "KETERANGAN"}},
         {"CATATAN :", "NO. TAGIHAN"}},
        {"agihanFakturDT1", {{"No. Invoice", "NO_REG_OS"}, {"Tanggal", "TGL"}, {"Keterangan", "KETERANGAN"}},
         {"CATATAN :", "NO. TAGIHAN"}},
    };
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.menu.toStdString());
        auto *f = open<app::TTransaksiFrm>(c.menu);
        ASSERT_NE(f, nullptr);
        f->resize(1280, 800);
        f->PageControl1->setCurrentWidget(f->tsInput);
        QWidget *panel = f->tsInput;
        for (const Beside &row : c.rows) {
            SCOPED_TRACE(row.caption.toStdString());
            const QLabel *l = caption(panel, row.caption);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(fieldBeside(panel, l), row.field);
        }
        for (const QString &gone : c.absent) EXPECT_EQ(caption(panel, gone), nullptr) << gone.toStdString();
        // The key is shown once: beside its caption when it is the document's number.
        int keys = 0;
        for (QWidget *w : panel->findChildren<QWidget *>()) {
            const auto *link = w->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly);
            keys += link && w->isVisibleTo(panel) && link->field() == "NO_REG_OS";
        }
        EXPECT_LE(keys, 1);
        // "Batal" is the read-only flag only: nothing here cancels a document, so no second
        // "Batal" to click stands before it.
        int batal = 0;
        for (QWidget *w : panel->findChildren<QWidget *>()) {
            const auto *l = qobject_cast<QLabel *>(w);
            const auto *b = qobject_cast<QAbstractButton *>(w);
            batal += w->isVisibleTo(panel) && ((l && l->text() == "Batal") || (b && b->text() == "Batal"));
        }
        EXPECT_EQ(batal, 1);
    }
}

// The receipt booking's "Sales Invoice" edit, where the clerk types a collection list's number,
// shows that number whole beside its buttons.
TEST_F(EntryCaptionsTest, TheCollectionListNumberIsTypedIntoAnEditThatShowsItWhole) {
    auto *f = open<app::TTransaksiFrm>("Pembayaran1");
    ASSERT_NE(f, nullptr);
    f->resize(1280, 800);
    f->PageControl1->setCurrentWidget(f->tsInput);
    QWidget *panel = f->tsInput;
    panel->layout()->activate();
    const QLabel *l = caption(panel, "Sales Invoice");
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(fieldBeside(panel, l), "NO_DT");
    auto *edit = panel->findChild<QWidget *>("dbeNoDT");
    ASSERT_NE(edit, nullptr);
    EXPECT_GE(edit->contentsRect().width() - 8, edit->fontMetrics().horizontalAdvance("112/2612/00001"));
}

} // namespace
} // namespace kalvora::test
