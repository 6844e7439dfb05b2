/*
 * Builds the fixed parts of a printed slip as bands of one report: company header, page footer,
 * title, caption and value rows, line table and signature blocks. The SlipLayout constructor
 * settles the page first, derives the printable width from it and then adds header and footer,
 * which are both placed from that width. The other helpers fill bands on the same report and set
 * fonts from the shared plain and bold. The fields keep pointers into the SlipData passed in, so
 * that object must outlive the report. Free functions at the top do the work that needs no
 * SlipLayout.
 */
#include "app/templates/SlipLayout.h"

#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include <QFontMetricsF>

namespace kalvora::app {

using namespace report;

void addPageFooter(Report &r, double width, DataSource *clock, DataSource *registry, const QFont &font,
                   const PageFooterDecl &decl) {
    Band *b = r.addBand(BandType::PageFooter, 20);
    b->frameTop = true;
    auto text = [&](ReportText *t, Qt::Alignment a) {
        t->alignment = a;
        t->font = font;
    };
    text(new ReportDBText(b, {0, 2, 300, 16}, clock, "VPRINT"), Qt::AlignLeft);
    // The right-hand boxes are placed from the right edge inwards. With a width of 700 and the
    // default declaration the page number starts at 625 and DISTRIBUSI at 625 - 5 - 280 = 340,
    // clear of the stamp that ends at 300. Below a width of 660 those two boxes would meet.
    const double number = width - decl.pageNumberWidth;
    text(new ReportDBText(b, {number - decl.gap - decl.distribusiWidth, 2, decl.distribusiWidth, 16}, registry,
                          "DISTRIBUSI"),
         Qt::AlignRight);
    text(new ReportSysData(b, {number, 2, decl.pageNumberWidth, 16}, ReportSysData::Data::PageNumber, "Hal : "),
         Qt::AlignRight);
}

namespace {

// Who signs, a login name from the document: wider than its block it is set smaller, and when even
// the smallest size does not hold it, it breaks at the block's edge onto lines that rise into the room
// to sign, so that no character of it is lost.
class SignerName : public ReportDBText {
public:
    SignerName(Band *b, const QRectF &g, DataSource *ds, const QString &name, const QFont &f)
        : ReportDBText(b, g, ds, name), m_font(f), m_bottom(g.bottom()) {
        font = f;
        alignment = Qt::AlignHCenter;
    }

    // Breaks the name greedily, character by character, with the font now set. In a block 40 wide
    // with characters 10 wide, "ABCDEFGHIJ" becomes "ABCD", "EFGH" and "IJ". An empty line takes
    // its character unmeasured, so one wider than the block still gets a line and no blank line
    // arises.
    QString text(const Report &report) const override {
        const QFontMetricsF fm(font, layoutDevice());
        QStringList lines = {QString()};
        for (const QChar c : ReportDBText::text(report)) {
            if (!lines.last().isEmpty() && fm.horizontalAdvance(lines.last() + c) > geometry.width()) lines << QString();
            lines.last() += c;
        }
        return lines.join('\n');
    }

    void place(const Report &report, const QPointF &origin, double growth, QList<PageItem> &out) override {
        // The font comes first, because text() below measures with it. Fitting starts from m_font,
        // not from the current font, so a size reduced for one long name does not carry over to
        // the next placement.
        font = fittingFont(m_font, ReportDBText::text(report), geometry.width());
        const double lines = text(report).count('\n') + 1;
        // The top is worked out anew from the stored bottom edge, so repeated placements do not
        // drift. With a bottom of 72, one line starts at 56, while three lines spaced 12 apart
        // start at 36 and still end at 72.
        geometry.setTop(m_bottom - (lines > 1 ? lines * QFontMetricsF(font, layoutDevice()).lineSpacing() : 16));
        ReportDBText::place(report, origin, growth, out);
    }

private:
    QFont m_font;
    double m_bottom;
};

} // namespace

// Block n starts at x + blockWidth * (n - first), so the first printed block stands at x whatever
// its number. Blocks 2 to 4 with x 0 and width 150 start at 0, 150 and 300, their text inset by 4
// and 142 wide. The header source is read only for a named signer and may be null otherwise.
void addSignatures(Band *b, DataSource *registry, const QFont &font, int first, int last, double x, double y,
                   double blockWidth, DataSource *header, const QStringList &signers) {
    QFont bold = font;
    bold.setBold(true);
    // Blocks stand a gap apart, so that long names in neighbouring blocks never read as one.
    const double gap = 8;
    auto field = [&](double at, double top, DataSource *ds, const QString &name, const QFont &f) {
        auto *t = new ReportDBText(b, {at + gap / 2, top, blockWidth - gap, 16}, ds, name);
        t->alignment = Qt::AlignHCenter;
        t->font = f;
    };
    for (int n = first; n <= last; ++n) {
        const QString ttd = "TTD" + QString::number(n);
        const double at = x + blockWidth * (n - first);
        field(at, y, registry, ttd + "1", font);
        // Without signers the lowest line ends at y + 96. With signers the signer's name takes the
        // line at y + 56 and the registry lines move down, ending at y + 104, so the band needs 8
        // units more.
        if (signers.isEmpty()) {
            field(at, y + 64, registry, ttd + "2", bold);
            field(at, y + 80, registry, ttd + "3", font);
            continue;
        }
        // The list counts from the first printed block, not from TTD1. A list shorter than the
        // blocks, or an empty entry, leaves the name line blank while the registry lines still
        // print.
        const QString signer = signers.value(n - first);
        if (!signer.isEmpty()) new SignerName(b, {at + gap / 2, y + 56, blockWidth - gap, 16}, header, signer, bold);
        field(at, y + 72, registry, ttd + "2", font);
        field(at, y + 88, registry, ttd + "3", font);
    }
}

ReportLabel *addHeading(Band *b, const QRectF &g, const QString &title, Qt::Alignment a, const QFont &font) {
    // A "~" in a title breaks its line, as in the grids' column titles.
    const QString text = QString(title).replace('~', '\n');
    auto *l = new ReportLabel(b, g, text);
    l->alignment = a;
    l->font = font;
    auto fits = [&] { return QFontMetricsF(l->font, layoutDevice()).horizontalAdvance(text) <= g.width(); };
    const bool broken = text.contains('\n');
    if (!broken && fits()) return l;
    // A title with "~" takes this path even when it would fit. Trimming first means that a blank
    // at either end does not count as a place to wrap.
    if (broken || text.trimmed().contains(' ')) {
        l->wordWrap = l->autoStretch = true;
        return l;
    }
    // A single word cannot wrap: it is set smaller until it fits (and elided below 6 points).
    l->font = fittingFont(l->font, text, g.width());
    return l;
}

// With 12 lines and a limit of 10, row 11 breaks while the page number is 1; once it is 2 the
// answer is false for the remaining rows. A document of exactly 10 lines never breaks here.
bool breaksFirstPage(const Report &r, int row, int lineCount, int firstPageLines) {
    return r.pageNumber() == 1 && row > firstPageLines && lineCount > firstPageLines;
}

SlipLayout::SlipLayout(QObject *owner, SlipData &data, const SlipDecl &decl)
    : data(data), r(new Report(owner)), plain(decl.fontFamily, 9), bold(decl.fontFamily, 9) {
    bold.setBold(true);
    r->setObjectName(decl.name);
    setSlipPage(*r, decl.marginsMm);
    // This must follow setSlipPage, whose paper it replaces, and precede the width below, which is
    // read from the final page size.
    if (decl.paper != report::Paper::Custom) {
        r->page.paper = decl.paper;
        r->page.orientation = decl.orientation;
    }
    r->dataSource = &data.lines;
    // Everything placed from the right edge depends on this value, and it is unset until here, so
    // header and footer can only be added afterwards.
    width = (r->page.sizeMm().width() - decl.marginsMm.left() - decl.marginsMm.right()) * kUnitsPerMm;
    companyHeader(decl);
    addPageFooter(*r, width, &data.clock, &data.registry, plain, decl.footer);
}

void SlipLayout::companyHeader(const SlipDecl &decl) const {
    Band *b = r->addBand(BandType::PageHeader, 0);
    auto *logo = new ReportImage(b, {0, 0, decl.logo.width(), decl.logo.height()});
    logo->picture = slipLogo();
    logo->stretch = true;
    const double company = decl.logo.width() + 6;
    field(b, {company, 0, decl.companyWidth, 16}, &data.company, "NAMA_PERUSAHAAN", Qt::AlignLeft, true);
    stretching(b, {company, 16, decl.companyWidth, 16}, &data.company, "ALAMAT1");
    const double numbers = width - decl.numbersWidth;
    double y = 0;
    if (decl.bannerOverNumbers) {
        stretching(b, {numbers, 0, decl.numbersWidth, 16}, &data.company, "BANNER1")->alignment = Qt::AlignRight;
        y = 16;
    } else {
        // Kept apart from the company name as from the numbers: both may fill their boxes. A long
        // banner wraps, as it does over the numbers.
        const double banner = company + decl.companyWidth + 10;
        // With the default sizes and a width of 700 the banner starts at 60 + 6 + 344 + 10 = 420
        // and the numbers at 550, which leaves the banner 120. Larger logo, company or numbers
        // widths must keep this difference positive.
        stretching(b, {banner, 0, numbers - 10 - banner, 16}, &data.company, "BANNER1")->alignment = Qt::AlignRight;
    }
    if (!decl.numbersCaption.isEmpty()) {
        label(b, {numbers, y, decl.numbersWidth, 16}, decl.numbersCaption);
        y += 16;
    }
    for (int i = 0; i < decl.numbers.size(); ++i) {
        const bool big = i == 0 && decl.firstNumberPointSize > 0;
        const double h = big ? 22 : 16;
        ReportDBText *t =
            field(b, {numbers, y, decl.numbersWidth, h}, &data.header, decl.numbers[i], decl.numbersAlignment, true);
        if (big) t->font.setPointSizeF(decl.firstNumberPointSize);
        y += h;
    }
    // The band was added with height 0 because its need is known only now. A caption, a large
    // first number and two more take 16 + 22 + 16 + 16 = 70, giving 74, against 52 for the default
    // logo.
    b->height = qMax(decl.logo.height() + 8, y + 4);
}

ReportLabel *SlipLayout::label(Band *b, const QRectF &g, const QString &text, Qt::Alignment a, bool isBold) const {
    auto *l = new ReportLabel(b, g, text);
    l->alignment = a;
    l->font = isBold ? bold : plain;
    return l;
}

ReportDBText *SlipLayout::field(Band *b, const QRectF &g, DataSource *ds, const QString &name, Qt::Alignment a,
                                bool isBold) const {
    auto *t = new ReportDBText(b, g, ds, name);
    t->alignment = a;
    t->font = isBold ? bold : plain;
    return t;
}

ReportDBText *SlipLayout::stretching(Band *b, const QRectF &g, DataSource *ds, const QString &name) const {
    ReportDBText *t = field(b, g, ds, name);
    t->wordWrap = t->autoStretch = true;
    return t;
}

Band *SlipLayout::title(const QString &text, double height, double pointSize) const {
    Band *b = r->addBand(BandType::Title, height);
    ReportLabel *l = label(b, {0, 0, width, 22}, text, Qt::AlignHCenter, true);
    l->font.setPointSizeF(pointSize);
    return b;
}

// Unlike facts, this keeps the caption width as given, so the caller must make it wide enough.
// With x 0 and captionWidth 70 the colon stands at 70 and the value starts at 80.
double SlipLayout::caption(Band *b, double x, double y, const QString &text, double captionWidth) const {
    label(b, {x, y, captionWidth, 16}, text);
    label(b, {x + captionWidth, y, 10, 16}, ":");
    return x + captionWidth + 10;
}

void SlipLayout::facts(Band *b, double x, const QList<QPair<QString, QString>> &rows, double captionWidth,
                       double top) const {
    // A caption longer than its column widens the column, so that it stands clear of its colon.
    const QFontMetricsF fm(plain, layoutDevice());
    // The widest caption sets the column for all rows, so the colons stay in line. One measuring
    // 81 against a width of 70 widens it to 84, and the values then start at x + 96. The measure
    // uses plain, the font the captions print in.
    for (const auto &row : rows)
        captionWidth = qMax(captionWidth, fm.horizontalAdvance(row.first) + 3);
    double y = top;
    for (const auto &[caption, name] : rows) {
        label(b, {x, y, captionWidth, 16}, caption);
        label(b, {x + captionWidth, y, 10, 16}, ":");
        const double value = x + captionWidth + 12;
        ReportDBText *t = field(b, {value, y, width - value, 16}, &data.header, name);
        if (name == "TGL") t->displayFormat = "dd mmm yyyy";
        y += 16;
    }
    // The band holds every row: a row below it would print over the band that follows.
    b->height = qMax(b->height, y);
}

// Columns stand 4 units apart: widths 30, 200 and 60 give the left edges 0, 34 and 238. rowNumber
// is assigned only when a column has an empty field; otherwise the caller's pointer keeps its
// former value.
QList<double> SlipLayout::lineTable(const QList<SlipColumn> &columns, ReportLabel *&rowNumber,
                                    const char *detailName) const {
    Band *header = r->addBand(BandType::ColumnHeader, 20);
    header->frameTop = header->frameBottom = true;
    header->keepWithNext = true; // a heading never stands alone at a page foot
    Band *detail = r->addBand(BandType::Detail, 17);
    detail->setObjectName(detailName);
    QList<double> left;
    double x = 0;
    for (const SlipColumn &c : columns) {
        left << x;
        const Qt::Alignment a = c.field.isEmpty() ? Qt::AlignHCenter : c.alignment;
        addHeading(header, {x, 2, c.width, 16}, c.title, a, bold);
        const QRectF g{x, 0, c.width, 16};
        if (c.field.isEmpty()) {
            // The label starts as "0" and nothing here counts it up; the caller gets the pointer
            // to set it for each line.
            rowNumber = label(detail, g, "0", a);
        } else if (c.field.startsWith('=')) {
            label(detail, g, c.field.mid(1), a);
        } else {
            ReportDBText *t = c.stretch ? stretching(detail, g, &data.lines, c.field) : field(detail, g, &data.lines, c.field, a);
            t->displayFormat = c.format;
        }
        x += c.width + 4;
    }
    return left;
}

void SlipLayout::signatures(Band *b, int first, int last, double x, double y, double blockWidth,
                            const QStringList &signers) const {
    addSignatures(b, &data.registry, plain, first, last, x, y, blockWidth, &data.header, signers);
}

} // namespace kalvora::app
