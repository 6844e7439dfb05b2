#include "app/templates/FilterFrm.h"

#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace kalvora::app {

namespace {

QDateEdit *datePicker(QWidget *parent, const char *name) {
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    ui::useHouseDateFormat(d);
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(2010, 1, 1));
    d->setStyleSheet("background-color: rgb(0,255,0);");
    // A date counts once typed or picked whole: a half-typed day neither moves nor refuses the end.
    d->setKeyboardTracking(false);
    return d;
}

} // namespace

TFilterFrm::TFilterFrm(QWidget *parent)
    : QDialog(parent), rgTanggal(new QGroupBox(this)), rgTanggalButtons(new QButtonGroup(this)),
      VTglAwal(datePicker(this, "VTglAwal")), vTglAkhir(datePicker(this, "vTglAkhir")), dbcField(new QComboBox(this)),
      vOperand(new QLabel(this)), ECari(new QLineEdit(this)), btnRefresh(new QPushButton("&Filter", this)),
      Memo1(new QPlainTextEdit(this)), m_radios(new QVBoxLayout(rgTanggal)) {
    setObjectName("FilterFrm");
    setWindowTitle("FilterFrm");
    setStyleSheet("QDialog { background-color: rgb(185,209,234); } QWidget { color: maroon; font: 15px 'Calibri'; }");
    setFixedWidth(829);

    rgTanggal->setObjectName("rgTanggal");
    rgTanggal->setFixedWidth(113);
    m_radios->setContentsMargins(4, 2, 4, 2);
    m_radios->setSpacing(0);

    auto *period = new QGroupBox("Filter Tanggal", this);
    auto *pl = new QHBoxLayout(period);
    pl->addWidget(VTglAwal);
    auto *sd = new QLabel("s/d", period);
    sd->setObjectName("lSd");
    pl->addWidget(sd);
    pl->addWidget(vTglAkhir);

    dbcField->setObjectName("dbcField");
    dbcField->setMaxVisibleItems(8);
    // "SEMUA KOLOM" stands whole; longer column names may be cut in the closed box.
    dbcField->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dbcField->setMinimumContentsLength(11);
    vOperand->setObjectName("vOperand");
    vOperand->setAlignment(Qt::AlignCenter);
    vOperand->setCursor(Qt::PointingHandCursor);
    vOperand->setStyleSheet("color: navy; font: bold 19px;");
    vOperand->setMinimumWidth(50);
    vOperand->installEventFilter(this);
    ECari->setObjectName("ECari");
    ECari->installEventFilter(this);
    btnRefresh->setObjectName("btnRefresh");
    btnRefresh->setAutoDefault(false);
    // The search text has a row of its own, wide enough for a sentence.
    auto *column = new QGroupBox("Filter Kolom", this);
    auto *cl = new QGridLayout(column);
    cl->setContentsMargins(4, 2, 4, 2);
    cl->setVerticalSpacing(2);
    cl->addWidget(dbcField, 0, 0);
    cl->addWidget(vOperand, 0, 1);
    cl->addWidget(btnRefresh, 0, 2);
    cl->addWidget(ECari, 1, 0, 1, 3);
    cl->setColumnStretch(0, 1);

    Memo1->setObjectName("Memo1");
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setReadOnly(true);
    Memo1->setFixedWidth(100);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(rgTanggal);
    row->addWidget(period);
    row->addWidget(column, 1);
    row->addWidget(Memo1);

    connect(VTglAwal, &QDateEdit::dateChanged, this, &TFilterFrm::VTglAwalChange);
    connect(vTglAkhir, &QDateEdit::dateChanged, this, &TFilterFrm::vTglAkhirChange);
    connect(btnRefresh, &QPushButton::clicked, this, &QDialog::accept);
}

void TFilterFrm::setDateItems(const QStringList &items) {
    for (QAbstractButton *b : rgTanggalButtons->buttons()) {
        rgTanggalButtons->removeButton(b);
        delete b;
    }
    m_dateItems = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], rgTanggal);
        m_radios->addWidget(b);
        rgTanggalButtons->addButton(b, i);
    }
    // The date columns' names stand whole: the group widens past its designed width when one is
    // longer ("TGL_APPROVE"), the search column's box gives the room.
    for (QAbstractButton *b : rgTanggalButtons->buttons()) b->ensurePolished();
    rgTanggal->ensurePolished();
    m_radios->invalidate();
    rgTanggal->setFixedWidth(qMax(113, rgTanggal->minimumSizeHint().width()));
}

void TFilterFrm::setDateIndex(int index) {
    if (QAbstractButton *b = rgTanggalButtons->button(index)) b->setChecked(true);
}

int TFilterFrm::dateIndex() const { return qMax(0, rgTanggalButtons->checkedId()); }

void TFilterFrm::showEvent(QShowEvent *e) {
    FormShow();
    QDialog::showEvent(e);
}

void TFilterFrm::FormShow() {
    // Every radio button must show.
    const int n = int(m_dateItems.size());
    setFixedHeight(n <= 3 ? 100 : 33 * n + 1);
    // The pickers show the whole date in the dialog's own font.
    for (QDateEdit *d : {VTglAwal, vTglAkhir}) {
        d->ensurePolished();
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("30 Mei 2026")) + 36);
    }
    // The designed width, or what the controls need beside each other when the house font is wider.
    layout()->activate();
    setFixedWidth(qMax(829, layout()->minimumSize().width()));
}

void TFilterFrm::VTglAwalChange() {
    const QDate start = VTglAwal->date();
    vTglAkhir->setDate(QDate(start.year(), start.month(), start.daysInMonth()));
}

void TFilterFrm::vTglAkhirChange() {
    if (vTglAkhir->date() >= VTglAwal->date()) return;
    ui::Dialogs::info("Tanggal Akhir harus LEBIH BESAR dari Tanggal Awal !", this);
    vTglAkhir->setDate(VTglAwal->date());
}

void TFilterFrm::vOperandClick() { vOperand->setText(vOperand->text() == "LIKE" ? "=" : "LIKE"); }

bool TFilterFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == vOperand && e->type() == QEvent::MouseButtonRelease) {
        vOperandClick();
        return true;
    }
    // ECariKeyPress: the first Enter goes to the Filter button, the second confirms there.
    if (watched == ECari && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnRefresh->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

TFilterFrm &FilterFrm() {
    static QPointer<TFilterFrm> instance;
    if (!instance) {
        instance = new TFilterFrm;
        // A top-level widget must go before the application object does.
        qAddPostRoutine([] { delete instance.data(); });
    }
    return *instance;
}

} // namespace kalvora::app
