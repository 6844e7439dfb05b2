#include "UiTest.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridRoles.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

using namespace kalvora::ui;

// Renders a grid with every kind of decoration to grid_gallery.png in the working folder, for a
// person to look at, and checks the drawing where a pixel can tell.
TEST(Gallery, gridWithTitlesGroupsTintFooterAndFrozenColumns) {
    kalvora::test::UiSandbox sandbox;
    QStandardItemModel model;
    model.setHorizontalHeaderLabels(
        {"KD_DEPO", "NAMA_DEPO", "ID_SLSMAN", "SLSMAN", "D1", "D2", "D3", "TOTAL"});
    model.setHeaderData(7, Qt::Horizontal, int(CellKind::Money), CellKindRole);
    for (int r = 0; r < 30; ++r) {
        QList<QStandardItem *> row;
        for (const QString &v :
             {QString("D%1").arg(r / 4), QString("Depo %1").arg(r / 4), QString::number(100 + r),
              QString("Salesman nomor %1").arg(r), QString::number(r % 2), QString::number((r + 1) % 2),
              QString(r % 3 ? "1" : "0"), QString::number(r * 1250)})
            row << new QStandardItem(v);
        row[7]->setData(int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
        model.appendRow(row);
    }
    DBGrid grid;
    grid.setSourceModel(&model);
    grid.setSelected({"KD_DEPO\t5\tKode\tF\tD E P O", "NAMA_DEPO\t12\tNama~Depo\tT\tD E P O",
                      "ID_SLSMAN\t5\tNo.~ID\tF\tCLUSTER", "SLSMAN\t18\tNama~Cluster~Salesman\tT\tCLUSTER",
                      "D1\t3\tSen\tF\tH A R I", "D2\t3\tSel\tF\tH A R I", "D3\t3\tRab\tF\tH A R I",
                      "TOTAL\t10\tTotal~Nilai\tT"});
    grid.setControlType({"D1;CheckBox;1;0", "D2;CheckBox;1;0", "D3;CheckBox;1;0"});
    grid.setGroupFieldName("KD_DEPO");
    grid.setFooterText("TOTAL", "543.750");
    grid.setFooterText("SLSMAN", "30 salesman");
    grid.setFrozenColumns(2);
    grid.resize(460, 330);
    grid.show();
    grid.setCurrentIndex(grid.model()->index(2, 2));
    grid.horizontalScrollBar()->setValue(60); // scrolled: the frozen columns stay
    QApplication::processEvents();

    const QImage img = grid.grab().toImage();
    const QString file = QDir::current().filePath("grid_gallery.png");
    ASSERT_TRUE(img.save(file));

    // The group band: one cell over each run, so no border inside "CLUSTER" at its columns' boundary.
    auto *header = grid.titleHeader();
    const int band = header->groupBandHeight();
    ASSERT_GT(band, 0);
    const int boundary = header->sectionViewportPosition(3) + header->x();
    const QColor inBand = img.pixelColor(boundary, header->y() + band / 2 + 2);
    const QColor underBand = img.pixelColor(boundary - 1, header->y() + band + 6);
    EXPECT_NE(inBand, underBand); // the title cells below have their own borders
    // Tint on the read-only column, in the frozen part too, which stays put while the rest scrolls.
    auto *frozen = grid.findChild<QTableView *>("frozenColumns");
    ASSERT_TRUE(frozen);
    const QRect nama = frozen->visualRect(grid.model()->index(5, 1));
    EXPECT_EQ(nama.left(), grid.columnWidth(0));
    EXPECT_EQ(img.pixelColor(frozen->viewport()->mapTo(&grid, QPoint(nama.left() + 2, nama.bottom() - 2))),
              DBGrid::ReadOnlyColor);
}
