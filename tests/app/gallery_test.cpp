// The picture of every screen (`--gallery DIR`), run over a few forms: each page, the filter dialog
// of the first page and the print preview land in the folder as pictures of what the user sees.
#include "ShellFixture.h"

#include "app/Gallery.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>

namespace kalvora::test {
namespace {

// Pixels that are not the background: a blank picture has none.
int inkedPixels(const QImage &image) {
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != background) ++n;
    return n;
}

TEST_F(ShellTest, GalleryPicturesEveryPageTheFilterDialogAndThePrintPreview) {
    admin().exec("insert into daftar_kendaraan (no_polisi, jenis, kd_depo) values ('H 1 AA', 'TRUK', '01'),"
                 " ('H 2 BB', 'PICKUP', '01')");
    const QString user = newUser();
    grant(user, {{"Kendaraan1", "++++++++++"}, {"DepoGudangLokasi1", "++++++++++"}});
    start(user);
    // A window as wide as a desktop's, so that the tool bar holds every button.
    mf->resize(1280, 800);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const int written = app::writeGallery(*mf, dir.path(), {"TDaftarKendaraanFrm", "TDaftarDepoFrm"});

    const QStringList files = QDir(dir.path()).entryList({"*.png"}, QDir::Files, QDir::Name);
    EXPECT_EQ(written, files.size());
    for (const char *expected : {"DaftarKendaraanFrm-1-Daftar_Kendaraan.png",
                                 "DaftarKendaraanFrm-1-Daftar_Kendaraan-filter.png",
                                 "DaftarKendaraanFrm-1-Daftar_Kendaraan-Print-p1.png",
                                 "DaftarDepoFrm-1-Daftar_Depo.png", "DaftarDepoFrm-1-Daftar_Depo-filter.png"})
        EXPECT_TRUE(files.contains(expected)) << expected << " in " << files.join(", ").toStdString();
    // Only the forms asked for.
    for (const QString &f : files)
        EXPECT_TRUE(f.startsWith("DaftarKendaraanFrm-") || f.startsWith("DaftarDepoFrm-")) << f.toStdString();
    // Every picture holds something to see: a window, a dialog or a printed page.
    for (const QString &f : files) {
        SCOPED_TRACE(f.toStdString());
        const QImage image(QDir(dir.path()).filePath(f));
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.width(), 200);
        EXPECT_GT(inkedPixels(image), 100);
    }
    // The gallery leaves no window of its own behind.
    EXPECT_EQ(formsOfClass("TDaftarKendaraanFrm"), 0);
    EXPECT_EQ(formsOfClass("TDaftarDepoFrm"), 0);
}


// At 1280 x 800 every document's entry page shows a screenful of lines under its header: when
// header and totals take the height, the page scrolls instead of squeezing the line grid.
TEST_F(ShellTest, EveryDocumentEntryPageShowsItsLinesOnADesktopScreen) {
    startWithEveryRight();
    const auto entries = app::FormRegistry::all();
    mf->resize(1280, 800);
    mf->show();

    int documents = 0;
    for (const app::FormEntry *e : entries) {
        if (e->pending) continue;
        SCOPED_TRACE(e->formClass.toStdString());
        app::ChildForm *f = choose(e->menuItem);
        ASSERT_NE(f, nullptr);
        if (auto *t = qobject_cast<app::TTransaksiFrm *>(f)) {
            ++documents;
            if (auto *frame = qobject_cast<QMdiSubWindow *>(f->parentWidget())) frame->showMaximized();
            t->PageControl1->setCurrentWidget(t->tsInput);
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            ui::DBGrid *lines = t->dbGridD;
            const int line = lines->fontMetrics().height() + 2;
            EXPECT_GE(lines->viewport()->height(), 8 * line)
                << "the line grid has room for " << lines->viewport()->height() / line << " lines of text";
        }
        closeForm(f);
    }
    EXPECT_GT(documents, 10);
}

// Every grid of every form shows each word of its column titles whole, however narrow the columns
// are designed ("HAK MENU~Aprv2" over a column of one character).
TEST_F(ShellTest, EveryGridShowsEachWordOfItsTitlesWhole) {
    startWithEveryRight();
    const auto entries = app::FormRegistry::all();
    mf->resize(1280, 800);
    mf->show();

    int narrow = 0;
    for (const app::FormEntry *e : entries) {
        if (e->pending) continue;
        SCOPED_TRACE(e->formClass.toStdString());
        app::ChildForm *f = choose(e->menuItem);
        ASSERT_NE(f, nullptr);
        for (ui::DBGrid *g : f->findChildren<ui::DBGrid *>()) {
            QHeaderView *h = g->horizontalHeader();
            const QFontMetrics fm = h->fontMetrics();
            for (int col = 0; col < g->model()->columnCount(); ++col) {
                if (h->isSectionHidden(col) || h->sectionResizeMode(col) == QHeaderView::Stretch) continue;
                const QString title = g->model()->headerData(col, Qt::Horizontal).toString().replace('~', ' ');
                const int room = h->sectionSize(col) - 4;
                for (const QString &word : title.split(' ', Qt::SkipEmptyParts))
                    EXPECT_LE(fm.horizontalAdvance(word), room)
                        << g->objectName().toStdString() << ": \"" << word.toStdString() << "\" of \""
                        << title.toStdString() << "\"";
                if (g->gridColumns()[size_t(col)].width <= 2) ++narrow;
            }
        }
        closeForm(f);
    }
    // The rights grid of the menu register has flags one character wide.
    EXPECT_GT(narrow, 2);
}

} // namespace
} // namespace kalvora::test
