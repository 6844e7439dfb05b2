// The layout check over every report the forms build: list prints, slips, recaps and List reports
// of every registered command, so that a report added later is checked by declaring its form; and
// over every entry page on the smallest screen the client is made for.
#include "DemoFixture.h"

#include "app/templates/TransaksiFrm.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/PageChecks.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridRoles.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace kalvora::test {
namespace {

TEST_F(ShellTest, NoReportOfAnyFormPrintsTextOverText) {
    startWithEveryRight();
    const auto entries = app::FormRegistry::all();

    int checked = 0, banners = 0;
    for (const app::FormEntry *e : entries) {
        SCOPED_TRACE(e->formClass.toStdString());
        const int before = int(report::Report::all().size());
        app::ChildForm *f = choose(e->menuItem);
        ASSERT_NE(f, nullptr);
        for (const report::Report *r : report::Report::all()) {
            const QStringList faults = r->layoutFaults();
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            ++checked;
            // The running number is the report's own first column: a list that declares one of its
            // own prints two "NO" headings, the second over an empty column.
            if (const report::Band *titles = r->band(report::BandType::ColumnHeader)) {
                int numbers = 0;
                for (const report::ReportElement *el : titles->elements())
                    if (auto *l = qobject_cast<const report::ReportLabel *>(el); l && l->caption == "NO") ++numbers;
                EXPECT_LE(numbers, 1) << r->objectName().toStdString() << ": " << numbers << " \"NO\" headings";
            }
            // A slip's banner stands clear of the company name, whatever the lengths of both.
            for (const report::Band *b : r->findChildren<report::Band *>()) {
                QRectF company, banner;
                for (const report::ReportElement *el : b->elements()) {
                    auto *t = qobject_cast<const report::ReportDBText *>(el);
                    if (t && t->dataField == "NAMA_PERUSAHAAN") company = t->geometry;
                    if (t && t->dataField == "BANNER1") banner = t->geometry;
                }
                if (company.isNull() || banner.isNull()) continue;
                ++banners;
                const bool apart = banner.top() >= company.bottom() || banner.left() >= company.right() + 2 ||
                                   banner.right() + 2 <= company.left();
                EXPECT_TRUE(apart) << r->objectName().toStdString() << ": banner at " << banner.left()
                                   << " beside the company name ending at " << company.right();
            }
        }
        closeForm(f);
        EXPECT_EQ(int(report::Report::all().size()), before) << "a closed form leaves its reports behind";
    }
    // The list prints, the delivery note's slips and List reports, the contract slip at the least.
    EXPECT_GT(checked, 20);
    // The slips of sales, purchasing, stock, production and finance documents.
    EXPECT_GT(banners, 10);
}


// A widget that only holds others: the check looks into it. Anything else is one control.
bool holdsControls(const QWidget *w) {
    const QMetaObject *m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || qobject_cast<const QGroupBox *>(w) ||
           qobject_cast<const QStackedWidget *>(w) || qobject_cast<const QTabWidget *>(w) ||
           qobject_cast<const QScrollArea *>(w);
}

QString describe(const QWidget *w) {
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto *l = qobject_cast<const QLabel *>(w)) name += " \"" + l->text() + '"';
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) name += " \"" + b->text() + '"';
    return name;
}

// The controls a box shows: its own children, or a tab widget's current page, a scroll area's content.
QList<QWidget *> shownChildren(QWidget *box) {
    if (auto *tabs = qobject_cast<QTabWidget *>(box)) return {tabs->currentWidget()};
    if (auto *stack = qobject_cast<QStackedWidget *>(box)) return {stack->currentWidget()};
    if (auto *scroll = qobject_cast<QScrollArea *>(box)) return {scroll->widget()};
    QList<QWidget *> shown;
    for (QWidget *c : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!c->isHidden() && !c->isWindow()) shown << c;
    return shown;
}

// Controls that stand outside their box or on a sibling, box by box from the page down.
void layoutFaults(QWidget *box, const QString &path, QStringList &faults) {
    const QList<QWidget *> shown = shownChildren(box);
    const bool framed = !qobject_cast<QTabWidget *>(box) && !qobject_cast<QStackedWidget *>(box) &&
                        !qobject_cast<QScrollArea *>(box);
    for (qsizetype i = 0; framed && i < shown.size(); ++i) {
        const QRect g = shown[i]->geometry();
        if (!box->rect().adjusted(-1, -1, 1, 1).contains(g))
            faults << QStringLiteral("%1: %2 at (%3,%4 %5x%6) outside its box of %7x%8")
                          .arg(path, describe(shown[i]))
                          .arg(g.x())
                          .arg(g.y())
                          .arg(g.width())
                          .arg(g.height())
                          .arg(box->width())
                          .arg(box->height());
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QRect both = g.intersected(shown[j]->geometry());
            if (both.width() > 1 && both.height() > 1)
                faults << QStringLiteral("%1: %2 lies on %3").arg(path, describe(shown[i]), describe(shown[j]));
        }
    }
    for (QWidget *c : shown)
        if (c && holdsControls(c)) layoutFaults(c, path + '/' + describe(c), faults);
}

// How far a control may start right of the end of its column's longest caption.
constexpr int captionGap = 40;

// Captions whose control, the cell right of them in their grid, starts far right of the longest
// caption of their column: the caption column took width the captions do not need.
void captionFaults(QWidget *page, QStringList &faults, int &checked) {
    for (auto *grid : page->findChildren<QGridLayout *>()) {
        struct Caption {
            QLabel *label;
            int column, controlLeft;
        };
        std::vector<Caption> captions;
        QHash<int, int> textRight; // by grid column: where its longest caption's text ends
        for (int i = 0; i < grid->count(); ++i) {
            auto *caption = qobject_cast<QLabel *>(grid->itemAt(i)->widget());
            if (!caption || caption->metaObject() != &QLabel::staticMetaObject || !caption->isVisible() ||
                caption->text().isEmpty())
                continue;
            int row, column, rows, columns;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            QLayoutItem *next = grid->itemAtPosition(row, column + columns);
            // A caption above its control has the next caption or nothing beside it.
            if (!next || (next->widget() && (!next->widget()->isVisible() ||
                                             next->widget()->metaObject() == &QLabel::staticMetaObject)))
                continue;
            captions.push_back({caption, column, next->widget() ? next->widget()->x() : next->geometry().left()});
            const int right = caption->alignment() & Qt::AlignRight
                                  ? caption->geometry().right()
                                  : caption->x() + qMin(caption->sizeHint().width(), caption->width());
            textRight[column] = qMax(textRight.value(column), right);
        }
        checked += int(captions.size());
        for (const Caption &c : captions)
            if (c.controlLeft - textRight.value(c.column) > captionGap)
                faults << QStringLiteral("caption %1 stands %2 px before its control")
                              .arg(describe(c.label))
                              .arg(c.controlLeft - c.label->x());
    }
}

// Line-grid titles that do not show whole: a word wider than its column, wrapped lines taller than
// the title row, a group title wider than the columns under it.
void gridTitleFaults(QWidget *page, QStringList &faults, int &checked) {
    for (auto *grid : page->findChildren<ui::DBGrid *>()) {
        ui::GridHeader *h = grid->titleHeader();
        if (!grid->isVisible() || !h->isVisible()) continue;
        const QFontMetrics fm = h->fontMetrics();
        const int band = h->groupBandHeight();
        QHash<QString, int> groupWidths;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c)) continue;
            const QString title = h->model()->headerData(c, Qt::Horizontal).toString().replace('~', '\n');
            const QString group = h->model()->headerData(c, Qt::Horizontal, ui::GroupTitleRole).toString();
            const QRect text = QRect(0, 0, h->sectionSize(c), h->height() - (group.isEmpty() ? 0 : band))
                                   .adjusted(2, 1, -2, -1);
            const QRect needed = fm.boundingRect(text, Qt::AlignCenter | Qt::TextWordWrap, title);
            const auto words = title.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
            const bool cut = std::any_of(words.begin(), words.end(),
                                         [&](const QString &w) { return fm.horizontalAdvance(w) > text.width(); });
            if (cut || needed.height() > text.height())
                faults << QStringLiteral("%1: title \"%2\" does not show whole in %3x%4")
                              .arg(grid->objectName(), title)
                              .arg(text.width())
                              .arg(text.height());
            if (!group.isEmpty()) groupWidths[group] += h->sectionSize(c);
            ++checked;
        }
        for (auto g = groupWidths.cbegin(); g != groupWidths.cend(); ++g)
            if (fm.horizontalAdvance(g.key()) > g.value() - 4)
                faults << QStringLiteral("%1: group title \"%2\" wider than its %3 px")
                              .arg(grid->objectName(), g.key())
                              .arg(g.value());
    }
}

// The widest value a line cell shows: a field's display width in digits; an 8-digit code (fewer
// where the field takes fewer); a price of eight whole digits, a date, in the field's format.
QString widestValue(const db::Field &f) {
    if (f.displayWidth > 0) return QString(f.displayWidth, '0');
    switch (f.type) {
    case db::FieldType::Text:
        return QString(f.size > 0 ? qMin(f.size, 8) : 8, '0');
    case db::FieldType::Number:
    case db::FieldType::Integer:
        return db::DisplayFormat::format(QVariant::fromValue(db::Decimal::fromString(u"12345678")),
                                         db::DisplayFormat::of(f));
    case db::FieldType::DateTime:
        return db::DisplayFormat::format(QDateTime(QDate(2026, 9, 28), QTime(23, 58)), f.displayFormat);
    default:
        return {};
    }
}

// Line-grid columns narrower than their field's widest value, a lookup cell's button beside it.
void valueWidthFaults(QWidget *page, QStringList &faults, int &checked) {
    for (auto *grid : page->findChildren<ui::DBGrid *>()) {
        if (!grid->isVisible() || !grid->dataSource()) continue;
        const QFontMetrics fm = grid->fontMetrics();
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const int index = grid->dataSource()->fieldIndex(grid->fieldAt(c));
            const ui::ControlType *control = grid->controlFor(c);
            if (grid->isColumnHidden(c) || index < 0 || grid->pickListFor(c) || grid->isExpandColumn(c) ||
                (control && control->kind == ui::ControlType::Kind::CheckBox))
                continue;
            const QString widest = widestValue(grid->dataSource()->field(index));
            if (widest.isEmpty()) continue;
            ++checked;
            const int needed = fm.horizontalAdvance(widest) + margins +
                               (grid->isLookupColumn(c) ? grid->verticalHeader()->defaultSectionSize() : 0);
            if (grid->columnWidth(c) < needed)
                faults << QStringLiteral("%1: column %2 is %3 px wide, \"%4\" needs %5")
                              .arg(grid->objectName(), grid->fieldAt(c))
                              .arg(grid->columnWidth(c))
                              .arg(widest)
                              .arg(needed);
        }
    }
}

// Edits whose value does not show whole: a code, a name or an amount cut at the edit's side.
void editTextFaults(QWidget *page, QStringList &faults, int &checked) {
    for (auto *edit : page->findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || edit->text().isEmpty()) continue;
        ++checked;
        const QMargins text = edit->textMargins();
        // What the style leaves inside the frame, less QLineEdit's own two pixels on each side.
        const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        const int room = edit->contentsRect().width() - text.left() - text.right() - 4 - 2 * frame;
        const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
        if (needed > room)
            faults << QStringLiteral("%1 shows \"%2\" in %3 px, it needs %4")
                          .arg(edit->parentWidget() && qobject_cast<QComboBox *>(edit->parentWidget())
                                   ? describe(edit->parentWidget())
                                   : describe(edit),
                               edit->text())
                          .arg(room)
                          .arg(needed);
    }
}

// Header edits narrower than their field's widest value (the line grids' rule), a lookup edit's
// button inside it: a code, an amount or a weight that shows only its tail.
void editWidthFaults(QWidget *page, QStringList &faults, int &checked) {
    for (auto *edit : page->findChildren<QLineEdit *>()) {
        const bool lookup = qobject_cast<ui::DBLookupEdit *>(edit);
        auto *link = qobject_cast<ui::DBEdit *>(edit) || lookup
                         ? edit->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly)
                         : nullptr;
        const db::Field *f = link ? link->fieldDef() : nullptr;
        if (!f || !edit->isVisible()) continue;
        const QString widest = widestValue(*f);
        if (widest.isEmpty()) continue;
        ++checked;
        // The text's inner margins, 2 px a side, and the frame's; digits bear a pixel of their own.
        const QMargins m = edit->textMargins();
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // A lookup's list button stands in the box: in its right text margin, or over the text.
        const int button = lookup && m.right() == 0 ? edit->sizeHint().height() : 0;
        const int needed = edit->fontMetrics().horizontalAdvance(widest) + m.left() + m.right() + 2 * frame + 2 + button;
        if (edit->width() < needed)
            faults << QStringLiteral("%1 (%2) is %3 px wide, \"%4\" needs %5")
                          .arg(describe(edit), f->name)
                          .arg(edit->width())
                          .arg(widest)
                          .arg(needed);
    }
}

// Grids whose titles leave no room for a line; line grids whose columns do not all show while the
// grid leaves the page's width to others: the user scrolls sideways through the lines beside a
// panel that could stand above them.
void lineGridWidthFaults(QWidget *page, QStringList &faults) {
    for (auto *grid : page->findChildren<ui::DBGrid *>()) {
        if (!grid->isVisible()) continue;
        if (grid->viewport()->height() < grid->verticalHeader()->defaultSectionSize())
            faults << QStringLiteral("%1: its titles leave %2 px for its lines")
                          .arg(grid->objectName())
                          .arg(grid->viewport()->height());
        if (grid->horizontalScrollBar()->isVisible() && grid->width() < page->width() * 85 / 100)
            faults << QStringLiteral("%1: its columns scroll in %2 px of the page's %3")
                          .arg(grid->objectName())
                          .arg(grid->width())
                          .arg(page->width());
    }
}

// Where an entry page is allowed what the checks refuse: the form, a part of the fault's text and,
// in a comment, why.
struct LayoutException {
    QString formClass, fault;
};
const std::vector<LayoutException> layoutExceptions = {
    // The purchase documents keep their totals column beside the lines, as their slips read.
    {"TPOFrm", "its columns scroll"},
    {"TPembelian2Frm", "its columns scroll"},
    {"TReturPembelianFrm", "its columns scroll"},
    // The size results stand under the ordered sizes, right of the style line's text columns.
    {"THasilProduksiFrm", "wwDBGrid2: its columns scroll"},
    // The six load boxes hold five-digit loads; eight digits would push the filter box off the page.
    {"TPengirimanFrm", "\"12.345.678,00\""},
    // Days of credit: three digits.
    {"TDTFrm", "dbeTempo (TEMPO)"},
    // The declaration's duty boxes stand four to a row in its tax table, as on the customs form,
    // and the sales order's rate box beside its currency: narrower than an eight-digit amount.
    {"TPIBFrm", "px wide, \"12.345.678\""},
    {"TOrderSalesFrm", "dbeKURS (KURS)"},
};

bool excepted(const QString &formClass, const QString &fault) {
    return std::any_of(layoutExceptions.begin(), layoutExceptions.end(), [&](const LayoutException &e) {
        return formClass == e.formClass && fault.contains(e.fault);
    });
}

// On a 1280 x 800 screen every control of every entry page stands inside its page and beside, not
// on, its neighbours, each caption near its control, each line-grid title and column's and each
// header edit's widest value whole; the page may scroll down but never sideways. Each of a document's line tabs is looked at too.
TEST_F(ShellTest, EveryEntryPageHoldsItsControlsApartOnADesktopScreen) {
    startWithEveryRight();
    mf->resize(1280, 800);
    mf->show();
    int pages = 0, captions = 0, titles = 0, values = 0, edits = 0;
    eachForm([&](const app::FormEntry &e, app::ChildForm *f) {
        auto *entry = qobject_cast<app::TEntryBrowseFrm *>(f);
        if (!entry) return;
        if (auto *frame = qobject_cast<QMdiSubWindow *>(f->parentWidget())) frame->showMaximized();
        entry->PageControl1->setCurrentWidget(entry->tsInput);
        QTabWidget *lineTabs = nullptr;
        if (auto *t = qobject_cast<app::TTransaksiFrm *>(f)) lineTabs = t->PageControl2;
        for (int tab = 0; tab < (lineTabs ? lineTabs->count() : 1); ++tab) {
            if (lineTabs) {
                if (!lineTabs->isTabVisible(tab)) continue;
                lineTabs->setCurrentIndex(tab);
            }
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            ++pages;
            QStringList faults;
            for (auto *scroll : entry->tsInput->findChildren<QScrollArea *>())
                if (scroll->horizontalScrollBar()->isVisible())
                    faults << QStringLiteral("the page scrolls sideways: %1 px wide in %2")
                                  .arg(scroll->widget()->width())
                                  .arg(scroll->viewport()->width());
            layoutFaults(entry->tsInput, "tsInput", faults);
            captionFaults(entry->tsInput, faults, captions);
            gridTitleFaults(entry->tsInput, faults, titles);
            valueWidthFaults(entry->tsInput, faults, values);
            lineGridWidthFaults(entry->tsInput, faults);
            editWidthFaults(entry->tsInput, faults, edits);
            for (const QString &fault : faults)
                if (!excepted(e.formClass, fault)) ADD_FAILURE() << fault.toStdString();
        }
    });
    EXPECT_GT(pages, 30);
    EXPECT_GT(captions, 300);
    EXPECT_GT(titles, 300);
    EXPECT_GT(values, 300);
    EXPECT_GT(edits, 100);
}

// The same entry pages on the demo, each at the document its list shows first: every value of a
// header edit shows whole, codes, names, addresses and amounts alike.
TEST_F(DemoTest, EveryEntryPageShowsTheDemosValuesWhole) {
    startWithEveryRight();
    mf->resize(1280, 800);
    mf->show();
    int edits = 0;
    eachForm([&](const app::FormEntry &e, app::ChildForm *f) {
        auto *entry = qobject_cast<app::TEntryBrowseFrm *>(f);
        if (entry) {
            if (auto *frame = qobject_cast<QMdiSubWindow *>(f->parentWidget())) frame->showMaximized();
            entry->PageControl1->setCurrentWidget(entry->tsInput);
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            QStringList faults;
            editTextFaults(entry->tsInput, faults, edits);
            for (const QString &fault : faults)
                if (!excepted(e.formClass, fault)) ADD_FAILURE() << fault.toStdString();
        }
    });
    EXPECT_GT(edits, 100);
}

// What a print button opens: the printed pages' texts that meet, are struck through by a rule or
// cut by their box, preview by preview, whether the preview waits as a dialog or stays open beside
// the form.
// The smallest type a printed page is read in; a title or value set smaller to fit its box is
// read with a magnifier.
constexpr double smallestPrintedPoints = 7;

QStringList smallTexts(const report::ReportPages &pages) {
    QStringList faults;
    for (qsizetype p = 0; p < pages.pages.size(); ++p)
        for (const report::PageItem &item : pages.pages[p].items)
            // A signer's login, which the test server makes 25 characters long, may be set smaller.
            if (item.kind == report::PageItem::Kind::Text && !item.text.trimmed().isEmpty() &&
                !item.text.startsWith("KALVORA_") && item.font.pointSizeF() < smallestPrintedPoints)
                faults << QStringLiteral("page %1: \"%2\" printed in %3 pt")
                              .arg(p + 1)
                              .arg(item.text)
                              .arg(item.font.pointSizeF());
    return faults;
}

QStringList printedFaults(const report::ReportPreview *preview) {
    const report::ReportPages pages = preview->pages();
    return pages.overlaps() + report::cutTexts(pages) + smallTexts(pages);
}

QList<QStringList> printedOverlaps(QAbstractButton *button) {
    QList<QStringList> found;
    QTimer catcher;
    catcher.setInterval(20);
    QObject::connect(&catcher, &QTimer::timeout, [&] {
        if (auto *preview = qobject_cast<report::ReportPreview *>(QApplication::activeModalWidget())) {
            found << printedFaults(preview);
            preview->reject();
        }
    });
    catcher.start();
    button->click();
    catcher.stop();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *preview = qobject_cast<report::ReportPreview *>(w); preview && preview->isVisible()) {
            found << printedFaults(preview);
            preview->close();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return found;
}


// The slips of the demo's posted documents (order, receipt, delivery note, invoice, voucher, tax
// invoice ...) and the KITE stock card print no text on text or under a rule, and no text cut, with the demo's own names, numbers
// and banner: every print button of every document's entry page, at its first posted document.
TEST_F(DemoTest, PrintedSlipsKeepTheirTextsApartAndWhole) {
    startWithEveryRight();
    mf->resize(1280, 800);
    int prints = 0;
    eachForm([&](const app::FormEntry &e, app::ChildForm *f) {
        QList<QToolButton *> buttons;
        if (auto *t = qobject_cast<app::TTransaksiFrm *>(f)) {
            // The first posted document of the list, chosen by a click on its row.
            db::Query *list = t->page(0).qB;
            for (int row = 0; list->isOpen() && row < list->rowCount(); ++row) {
                list->setCurrentRow(row);
                if (list->text(t->decl().postField) != "1") continue;
                t->PageControl1->setCurrentWidget(t->tsInput);
                buttons = f->findChildren<QToolButton *>(QRegularExpression("^tbPrint\\d*$"));
                break;
            }
        } else if (e.formClass == "TKartuStokBahanKITEFrm") {
            buttons = {qobject_cast<app::TBrowseFrm *>(f)->tbPrint};
        }
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        for (QToolButton *b : buttons) {
            if (!b->isVisible() || !b->isEnabled()) continue;
            for (const QStringList &faults : printedOverlaps(b)) {
                ++prints;
                EXPECT_TRUE(faults.isEmpty()) << b->text().toStdString() << ":\n" << faults.join('\n').toStdString();
            }
        }
    });
    EXPECT_GT(prints, 10);
}


// The list prints of every form's list page on the demo (the order prompt of a document list
// taken as offered): no text on text or under a rule, none cut, whatever the demo's names,
// addresses and telephone numbers are.
TEST_F(DemoTest, ListPrintsKeepTheirTextsApartAndWhole) {
    startWithEveryRight();
    mf->resize(1280, 800);
    dialogs->onShow = [this](const ui::ScriptedDialogs::Shown &s) {
        if (s.kind == "input") dialogs->inputs.push_back({true, s.text.section('|', 1)});
    };
    int prints = 0;
    eachForm([&](const app::FormEntry &, app::ChildForm *f) {
        auto *browse = qobject_cast<app::TBrowseFrm *>(f);
        if (browse && browse->pageCount() > 0 && browse->PageControl1->currentIndex() == 0 &&
            browse->page(0).qB->isOpen() && !browse->page(0).qB->isEmpty() && browse->tbPrint->isVisible() &&
            browse->tbPrint->isEnabled()) {
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            for (const QStringList &faults : printedOverlaps(browse->tbPrint)) {
                ++prints;
                EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            }
        }
    });
    dialogs->onShow = nullptr;
    EXPECT_GT(prints, 20);
}

} // namespace
} // namespace kalvora::test
