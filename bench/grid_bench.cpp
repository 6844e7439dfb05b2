// The document list of --rows rows in a grid against raw libpq, paired:
//   first screen   Dataset + DBGrid open and paint   vs a plain cursor's first 200 rows shown in a
//                                                       QTableView over a QStandardItemModel, its rows
//                                                       and columns as high and wide as the grid's, so
//                                                       that both paint the same cells
//   SYLK export    DBGrid::exportSylk of every row    vs fetching every row (PQexecParams)
//
//   grid_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "BenchCommon.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

using namespace kalvora;
using namespace kalvora::bench;

namespace {

constexpr int Screen = 200;
const QStringList Columns = {"NO_REG_OS\t8\tNo.~Reg\tT", "TGL\t11\tTanggal\tF", "NO_BUKTI\t12\tNo.~Bukti\tF\tD O K U M E N",
                             "ID_OUTLET\t10\tOutlet\tF\tD O K U M E N", "NILAI\t12\tNilai\tF", "KETERANGAN\t30\tKeterangan\tF"};

// The list and its grid as a browse form sets them up; the list still closed.
void declare(db::Dataset &list, ui::DBGrid &grid) {
    list.setSql(ListSql);
    list.setParam("mulai", QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    list.setBatchSize(Screen);
    grid.setDataSource(&list);
    grid.setSelected(Columns);
    grid.resize(1000, 700);
}

// The grid's row height and column widths, read once from an opened grid: the raw view shows the
// same first screen with them (a plain program would set them as constants).
struct Geometry {
    int rowHeight = 0;
    QList<int> widths;
};

// The list open in its grid, outside any timing.
struct OpenGrid {
    db::Dataset list;
    ui::DBGrid grid;
    explicit OpenGrid(db::Session &s) : list(&s) {
        declare(list, grid);
        list.open();
    }
};

Geometry gridGeometry(db::Session &s) {
    OpenGrid open(s);
    Geometry screen;
    screen.rowHeight = open.grid.verticalHeader()->defaultSectionSize();
    for (int c = 0; c < open.grid.model()->columnCount(); ++c) screen.widths << open.grid.columnWidth(c);
    return screen;
}

// Not inlined, so that a profiler can tell the two sides apart.
__attribute__((noinline)) double oursFirstScreen(db::Session &s) {
    QElapsedTimer t;
    t.start();
    db::Dataset list(&s);
    ui::DBGrid grid;
    declare(list, grid);
    grid.show();
    list.open();
    grid.grab();
    const double ms = msSince(t);
    if (grid.model()->rowCount() > 4 * Screen) std::printf("warning: the grid fetched %d rows\n", grid.model()->rowCount());
    return ms;
}

__attribute__((noinline)) double rawFirstScreen(db::Session &s, const Geometry &screen) {
    QElapsedTimer t;
    t.start();
    QTableView view;
    QStandardItemModel model;
    view.setModel(&model);
    view.resize(1000, 700);
    view.verticalHeader()->setDefaultSectionSize(screen.rowHeight);
    view.show();
    const char *values[] = {Mulai};
    PGresult *res = rawCursorRows(s, rawListSql(), 1, values, 200);
    const int cols[] = {0, 2, 3, 4, 5, 7};
    model.setColumnCount(6);
    model.setRowCount(PQntuples(res));
    for (int c = 0; c < 6 && c < screen.widths.size(); ++c) view.setColumnWidth(c, screen.widths[c]);
    for (int r = 0; r < PQntuples(res); ++r)
        for (int c = 0; c < 6; ++c)
            model.setItem(r, c, new QStandardItem(QString::fromUtf8(PQgetvalue(res, r, cols[c]))));
    view.grab();
    const double ms = msSince(t);
    PQclear(res);
    PQclear(PQexec(s.handle(), "commit"));
    return ms;
}

QString exportPath;

double oursExport(db::Session &s) {
    OpenGrid open(s);
    QElapsedTimer t;
    t.start();
    const bool ok = open.grid.exportSylk(exportPath);
    const double ms = msSince(t);
    if (!ok) std::printf("warning: export failed\n");
    return ms;
}

double rawFetch(db::Session &s, int rows) {
    QElapsedTimer t;
    t.start();
    PGresult *res = rawExec(s, rawListSql(), Mulai);
    const double ms = msSince(t);
    if (PQntuples(res) != rows) std::printf("warning: %d rows\n", PQntuples(res));
    PQclear(res);
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options o = options();
    QTemporaryDir dir;
    exportPath = dir.filePath("list.xlk");
    try {
        Bench b = start(o);
        db::Session &s = *b.session;
        header(o, "Lists in a grid");
        const Geometry screen = gridGeometry(s);
        print("first screen, painted", paired(o.runs, [&] { return rawFirstScreen(s, screen); }, [&] { return oursFirstScreen(s); }),
              1.5);
        print("SYLK export vs the fetch", paired(o.runs, [&] { return rawFetch(s, o.rows); }, [&] { return oursExport(s); }),
              3.0);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
