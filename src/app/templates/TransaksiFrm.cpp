#include "app/templates/TransaksiFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/MyMemoFrm.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace kalvora::app {

namespace {

// The line grid keeps room for a screenful of text lines under its titles and over its footer,
// whatever their heights, so that a page of a document never squeezes its lines away.
void keepLinesShown(ui::DBGrid *grid) {
    constexpr int shownLines = 8;
    const int line = grid->fontMetrics().height() + 2;
    // What is not the lines: titles, footer, scroll bar and frame.
    const int chrome = qMax(grid->height() - grid->viewport()->height(),
                            grid->horizontalHeader()->sizeHint().height() + 2 * line +
                                grid->horizontalScrollBar()->sizeHint().height() + 2 * grid->frameWidth());
    grid->setMinimumHeight(chrome + shownLines * line);
}

QString withoutAmpersand(QString caption) {
    return caption.remove('&');
}

QLabel *clickLabel(const char *name, const QString &text, QWidget *parent, QObject *filter) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setCursor(Qt::PointingHandCursor);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    l->installEventFilter(filter);
    return l;
}

std::vector<BrowseList> listsOf(const std::vector<TransaksiPage> &pages) {
    std::vector<BrowseList> lists;
    for (const TransaksiPage &p : pages)
        lists.push_back(p.list);
    return lists;
}

EntryDecl headerOf(const TransaksiDecl &d) {
    const QString param = "p" + d.keyField.toLower();
    QString sql = "select * from " + d.headerTable + "\nwhere " + d.keyField.toLower() + "=:" + param;
    // A kind may be "no value" (the local receipt's JENIS), which the table holds as NULL.
    if (d.kind) sql += " and coalesce(" + d.kind->first.toLower() + ", '')=coalesce(:pkind, '')";
    return {.caption = d.entryCaption,
            .sql = sql,
            .keyParam = param,
            .keyField = d.keyField,
            .table = d.headerTable,
            .fields = d.headerFields};
}

} // namespace

TTransaksiFrm::TTransaksiFrm(const QString &componentName, TransaksiDecl decl,
                             std::vector<TransaksiPage> pages, QWidget *owner)
    : TEntryBrowseFrm(componentName, listsOf(pages), headerOf(decl), owner),
      procCancel(&DMFrm->OS, "proc_cancel_os"), m_decl(std::move(decl)), m_pageDecls(std::move(pages)) {
    m_pageDecls.insert(m_pageDecls.begin() + 1, TransaksiPage{});
    // A page's print sums per currency where its list does.
    for (TransaksiPage &p : m_pageDecls)
        if (p.recap.report.currencyField.isEmpty()) p.recap.report.currencyField = p.list.currencyField;
    m_approval = std::make_unique<TransaksiApproval>(DMFrm->OS, m_decl.headerTable, m_decl.keyField);
    for (int i = 0; i < pageCount(); ++i)
        if (m_pageDecls[size_t(i)].hidden) PageControl1->setTabVisible(i, false);
    buildEntryPage();
    buildRecapPages();
    buildPrintButtons();

    // Showing a list page clears the sort column; filter, export and the keyword search act on
    // the entry page's inner pages too.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab >= 0 && listPage(tab) >= 0) SortColumn.clear();
    });
    connect(tbFilter2, &QToolButton::clicked, this, &TTransaksiFrm::tbFilter2Click);
}

TTransaksiFrm::~TTransaksiFrm() {
    settleApproval();
}

void TTransaksiFrm::buildEntryPage() {
    const TransaksiDecl &d = m_decl;
    if (d.keyKind.isEmpty()) {
        qBMaster->setKeySequence(d.keySequence);
    } else {
        qBMaster->keySource = [this](db::Dataset &ds) -> QVariant {
            const QString key =
                db::StoredProc::callFunction(DMFrm->OS, "next_key",
                                             {{"pseq", m_decl.keySequence, db::ParamType::Text},
                                              {"pkind", m_decl.keyKind, db::ParamType::Text},
                                              {"ptgl", ds.value("TGL"), db::ParamType::DateTime}});
            return QVariant::fromValue(db::Decimal::fromString(key));
        };
    }
    if (d.kind) qBMaster->setParam("pkind", d.kind->second, db::ParamType::Text);
    // A document opens, saves and guards its header itself, in place of the entry page's handlers.
    for (auto *event : {&qBMaster->beforeInsert, &qBMaster->beforeEdit, &qBMaster->beforeDelete,
                        &qBMaster->afterPost})
        event->clear();
    qBMaster->beforeOpen.clear();
    qBMaster->beforeOpen.add([this](db::Query &) { qBMasterBeforeOpen(); });
    qBMaster->newRecord.add([this](db::Dataset &) { qBMasterNewRecord(); });
    qBMaster->beforePost.add([this](db::Dataset &) { qBMasterBeforePost(); });
    qBMaster->afterPost.add([this](db::Dataset &) { qBMasterAfterPost(); });
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &field) {
        // A header that keeps the location's name looks it up; a stage's fixed pair has none.
        if (field.compare("KD_LOKASI", Qt::CaseInsensitive) == 0 && qBMaster->hasField("NAMA_LOKASI"))
            qBMasterKD_LOKASIChange();
    });

    qBDetail = new db::Dataset(&DMFrm->OS, this);
    qBDetail->setObjectName("qBDetail");
    const QString link = d.lineLinkField.isEmpty() ? d.keyField : d.lineLinkField;
    qBDetail->setSql("select * from " + d.lineTable + "\nwhere " + link.toLower() + "=:" + d.keyField.toLower() +
                     "\norder by " + (d.lineOrder.isEmpty() ? d.lineKeyField.toLower() : d.lineOrder));
    for (const db::Field &f : d.lineFields)
        qBDetail->addField(f);
    qBDetail->setUpdateTable(d.lineTable);
    qBDetail->setKeyFields({d.lineKeyField});
    qBDetail->setKeySequence(d.lineSequence);
    qBDetail->setMaster(qBMaster, {{d.keyField, d.keyField}});
    qBDetail->newRecord.add([this](db::Dataset &) { qBDetailNewRecord(); });
    qBDetail->beforePost.add([this](db::Dataset &) { qBDetailBeforePost(); });
    qBDetail->afterPost.add([this](db::Dataset &) { rereadHeader(); });
    qBDetail->afterDelete.add([this](db::Dataset &) { qBDetailAfterDelete(); });

    posting = new Posting(this, qBMaster,
                          {.unpostForm = objectName(),
                           .keyField = d.keyField,
                           .checkBoxCaption = d.postCaption,
                           .unpostCaption = d.unpostCaption,
                           .flagField = d.postField,
                           .kind = PostingKind::Document,
                           .postRightTest = d.postRightTest,
                           .enabledOnlyWithUnpostRight = d.postNeedsUnpostRight,
                           .askReason = d.unpostReason,
                           .untickRefused = true,
                           .lineInsertRefusal = d.lineInsertRefusal,
                           .lineNeedsAddRight = d.lineNeedsAddRight,
                           .guardRecord = !d.review});
    // A review step guards header and lines itself.
    if (!d.review) posting->guardLines(qBDetail);
    qBDetail->afterInsert.add([this](db::Dataset &) {
        const int c = dbGridD->columnOf("KD_ITEM");
        if (c >= 0 && qBDetail->currentRow() >= 0)
            dbGridD->setCurrentIndex(dbGridD->model()->index(qBDetail->currentRow(), c));
    });
    posting->afterUnpost = [this] {
        CurrentKey = qBMaster->value(m_decl.keyField).value<db::Decimal>();
        reopenHeader();
    };
    wwCheckBox1 = posting->checkBox;
    Label34 = posting->unpostLabel;
    // The approval box acts through the form, which may keep it to the states it handles.
    disconnect(wwCheckBox1, &QCheckBox::clicked, posting, nullptr);
    connect(wwCheckBox1, &QCheckBox::clicked, this, &TTransaksiFrm::wwCheckBox1Click);
    procCancel.addParam("PNO_REG", db::ParamType::Number);
    procCancel.addParam("PKD_FORM", db::ParamType::Text);

    pMaster = new QFrame(entryPanel);
    pMaster->setObjectName("pMaster");
    auto label = [this](const QString &text) { return new QLabel(text, pMaster); };
    DBText19 = new ui::DBLabel(pMaster);
    DBText19->setObjectName("DBText19");
    if (!d.numberField.isEmpty()) DBText19->setDataSource(qBMaster, d.numberField);
    VTgl = new ui::DBDateEdit(pMaster);
    VTgl->setObjectName("VTgl");
    ui::useHouseDateFormat(VTgl);
    VTgl->setYearRange(2010, 2100);
    if (!d.dateField.isEmpty()) VTgl->setDataSource(qBMaster, d.dateField);
    DBText15 = new ui::DBLabel(pMaster);
    DBText15->setObjectName("DBText15");
    DBText15->setDataSource(qBMaster, d.keyField);
    DBText25 = new ui::DBLabel(pMaster);
    DBText25->setObjectName("DBText25");
    DBText25->setDataSource(&DMFrm->qPrint, "VCOUNT");
    DBMemo1 = new ui::DBMemo(pMaster);
    DBMemo1->setObjectName("DBMemo1");
    if (!d.noteField.isEmpty()) DBMemo1->setDataSource(qBMaster, d.noteField);
    DBMemo1->setFixedHeight(44);
    wwCheckBox5 = new ui::DBCheckBox("Batal", pMaster);
    wwCheckBox5->setObjectName("wwCheckBox5");
    wwCheckBox5->setValues("1", "0");
    if (!d.cancelField.isEmpty()) wwCheckBox5->setDataSource(qBMaster, d.cancelField);
    wwCheckBox5->setAttribute(Qt::WA_TransparentForMouseEvents);
    wwCheckBox5->setFocusPolicy(Qt::NoFocus);
    Label37 = clickLabel("Label37", "Batal", pMaster, this);

    auto *grid = new QGridLayout(pMaster);
    if (d.numberField.isEmpty()) {
        DBText19->hide();
    } else {
        grid->addWidget(label(d.numberCaption.isEmpty() ? "NO. " + withoutAmpersand(d.entryCaption).toUpper()
                                                        : d.numberCaption),
                        0, 0);
        grid->addWidget(DBText19, 0, 1);
    }
    grid->addWidget(label(d.dateCaption), 1, 0);
    grid->addWidget(VTgl, 1, 1);
    if (!d.noteCaption.isEmpty()) grid->addWidget(label(d.noteCaption), 2, 0);
    grid->addWidget(DBMemo1, 2, 1, 1, 3);
    // The key and the copies printed stand in the header's last column, right of every column a
    // form adds (the purchase forms reach column 8). The spare width goes there and to the first
    // controls' column, never to a column of captions, so that each caption stays beside its control.
    constexpr int lastColumn = 9;
    grid->addWidget(DBText15, 0, lastColumn, Qt::AlignRight);
    // A document known by its key shows it once, on its number row.
    if (d.numberField.compare(d.keyField, Qt::CaseInsensitive) == 0) DBText15->hide();
    auto *copies = new QHBoxLayout;
    Label25 = label("#");
    Label25->setObjectName("Label25");
    copies->addWidget(Label25);
    copies->addWidget(DBText25);
    grid->addLayout(copies, 1, lastColumn, Qt::AlignRight);
    auto *flags = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{wwCheckBox1, Label34, Label37, wwCheckBox5}) {
        w->setParent(pMaster);
        flags->addWidget(w);
    }
    Label37->setVisible(!d.cancelField.isEmpty() && d.cancelLabel);
    wwCheckBox5->setVisible(!d.cancelField.isEmpty());
    if (d.review) {
        review = new TransaksiReview(this, qBMaster, qBDetail, posting, d.keyField, *d.review);
        flags->insertWidget(1, review->posting->checkBox);
        flags->insertWidget(3, review->posting->unpostLabel);
        ui::DBCheckBox *reviewed = review->posting->checkBox;
        disconnect(reviewed, &QCheckBox::clicked, review, nullptr);
        connect(reviewed, &QCheckBox::clicked, this, &TTransaksiFrm::wwCheckBox2Click);
    }
    flags->addStretch();
    grid->addLayout(flags, 3, 0, 1, 4);
    if (!d.referenceField.isEmpty()) {
        referenceEdit = entryEdit("wwDBEdit2", d.referenceField);
        grid->addWidget(label("No. Reff"), 4, 0);
        grid->addWidget(referenceEdit, 4, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(lastColumn, 2);
    if (d.lineImport)
        lineImport = new TransaksiImport({.form = this,
                                          .panel = pMaster,
                                          .header = qBMaster,
                                          .keyField = d.keyField,
                                          .saveHeader = [this] { return saveHeader(); },
                                          .showDocument =
                                              [this](const db::Decimal &key) {
                                                  CurrentKey = key;
                                                  tbRefreshClick();
                                              }},
                                         *d.lineImport);
    if (lineImport) {
        disconnect(lineImport->BitBtn2, &QPushButton::clicked, lineImport, nullptr);
        connect(lineImport->BitBtn2, &QPushButton::clicked, this, &TTransaksiFrm::BitBtn2Click);
    }

    PageControl2 = new QTabWidget(entryPanel);
    PageControl2->setObjectName("PageControl2");
    tsInputD = new QWidget;
    tsInputD->setObjectName("tsInputD");
    PageControl2->addTab(tsInputD, "Detail Item Barang");
    dbGridD = new ui::DBGrid(tsInputD);
    dbGridD->setObjectName("dbGridD");
    dbGridD->setTitleButtons(false);
    dbGridD->setFooterVisible(true);
    dbGridD->setSelected(d.lineSelected);
    dbGridD->setDataSource(qBDetail);
    dbGridD->setLayoutStorage(objectName() + "dbGridD");
    dbGridD->setCellColorHook([this](ui::CellColors &c) { dbGrid1CalcCellColors(dbGridD, c); });
    // The lines grid's fixed-column button goes through the form's hook as the lists' do.
    disconnect(dbGridD->cornerButton(), &QToolButton::clicked, dbGridD, nullptr);
    connect(dbGridD->cornerButton(), &QToolButton::clicked, this, [this] { wwDBGrid1IButtonClick(dbGridD); });
    dbGridD->installEventFilter(this);
    auto *lines = new QVBoxLayout(tsInputD);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->addWidget(dbGridD);
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (PageControl2->currentWidget() == tsInputD) tsInputDShow();
        else if (LineTab *tab = shownLineTab()) tab->shown();
    });
    buildLines();

    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addWidget(pMaster, 0, 0);
    entryLayout->addWidget(PageControl2, 1, 0);
    entryLayout->setRowStretch(1, 1);
    // The header and its lines fill the page. On a short screen the page scrolls rather than
    // squeezing the lines: the line grid keeps room for a screenful of lines.
    auto *page = static_cast<QBoxLayout *>(tsInput->layout());
    auto *scroll = new QScrollArea(tsInput);
    scroll->setObjectName("sbInput");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    delete page->replaceWidget(entryPanel, scroll);
    scroll->setWidget(entryPanel);
    page->setStretchFactor(scroll, 1000);
    keepLinesShown(dbGridD);
}

void TTransaksiFrm::addLineTabPage(LineTab *tab) {
    m_lineTabs.push_back(tab);
    PageControl2->addTab(tab->page(), tab->caption());
}

LineTab *TTransaksiFrm::shownLineTab() const {
    for (LineTab *tab : m_lineTabs)
        if (PageControl2->currentWidget() == tab->page()) return tab;
    return nullptr;
}

QString TTransaksiFrm::entryFormKey() const {
    return objectName() + "/ " + withoutAmpersand(m_decl.entryCaption).toUpper();
}

void TTransaksiFrm::showDate() {
    // The read right guards the picker only where the form's command gives that right at all.
    const bool guarded = m_decl.dateNeedsReadRight && FormRegistry::copiesReadRight("T" + objectName());
    VTgl->setVisible(!m_decl.dateField.isEmpty() && (CanRead || !guarded));
}

void TTransaksiFrm::showEvent(QShowEvent *e) {
    TEntryBrowseFrm::showEvent(e);
    showDate();
}

void TTransaksiFrm::paintEvent(QPaintEvent *e) {
    TEntryBrowseFrm::paintEvent(e);
    for (QToolButton *b : {tbPrint11, tbPrint12, tbPrint13}) // tbPrint14 keeps its state
        b->setEnabled(CanPrint);
}

bool TTransaksiFrm::eventFilter(QObject *watched, QEvent *e) {
    const bool leftClick =
        e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton;
    if (watched == pTop && leftClick) {
        pTopClick();
        return true;
    }
    if (watched == dbGridD && e->type() == QEvent::Show) {
        keepLinesShown(dbGridD); // titles and footer as the form set them up
    } else if (watched == dbGridD && e->type() == QEvent::FocusIn) {
        dbGridDEnter();
    } else if (watched == Label37 && leftClick) {
        Label37Click();
        return true;
    }
    return TEntryBrowseFrm::eventFilter(watched, e);
}

QString TTransaksiFrm::pageFormKey(int tab) const {
    return objectName() + "/ " + withoutAmpersand(PageControl1->tabText(tab)).toUpper();
}

void TTransaksiFrm::pTopClick() {
    // Every page of a transaction form has its own registry row.
    const int tab = PageControl1->currentIndex();
    registerForm(*this, pageFormKey(tab), withoutAmpersand(PageControl1->tabText(tab)).toUpper(), false);
}

void TTransaksiFrm::settleApproval() {
    if (m_approval->isOpen()) m_approval->rollback();
}

void TTransaksiFrm::reopenHeader() {
    settleApproval();
    ui::Dialogs::attempt(this, [&] {
        qBMaster->close();
        qBMaster->open();
    });
}

bool TTransaksiFrm::saveHeader() {
    if (!qBMaster->isEditing()) return true;
    try {
        return qBMaster->post();
    } catch (const db::DbError &e) {
        settleApproval();
        ui::Dialogs::error(e.message(), this);
        return false;
    }
}

void TTransaksiFrm::tsInputShow() {
    settleApproval();
    const int listRow = qB1->isOpen() ? qB1->currentRow() : -1;
    CurrentKey = listRow >= 0 ? qB1->value(m_decl.keyField).value<db::Decimal>() : db::Decimal(0);
    TDMFrm &dm = *DMFrm;
    ui::Dialogs::attempt(this, [&] {
        dm.qJnsTransaksi.close();
        dm.qJnsTransaksi.setParam("pnama_form", entryFormKey(), db::ParamType::Text);
        dm.qJnsTransaksi.open();
        const bool found = !dm.qJnsTransaksi.isEmpty();
        DefaultKdForm = found ? dm.qJnsTransaksi.text("KD_FORM") : QString();
        DefaultDocDate = found ? dm.qJnsTransaksi.value("VTGL_BUKTI").toDateTime() : QDateTime();
        qBMaster->close();
        qBMaster->open();
        qBDetail->close();
        qBDetail->open();
        dm.qPrint.close();
        dm.qPrint.setParam("pno_reg_os", qBMaster->value(m_decl.keyField), db::ParamType::Number);
        dm.qPrint.open();
    });
    // The posting box follows the unpost right by itself (Posting).
    dbNavigator->setDataSource(qBMaster);
    showDate();
    // A declared tab in front follows the document shown.
    if (LineTab *tab = shownLineTab()) tab->documentShown();
}

void TTransaksiFrm::tsInputDShow() {
    dbNavigator->setDataSource(qBMaster);
}

void TTransaksiFrm::qBMasterBeforeOpen() {
    qBMaster->setParam("p" + m_decl.keyField.toLower(), QVariant::fromValue(CurrentKey),
                       db::ParamType::Number);
}

void TTransaksiFrm::qBMasterNewRecord() {
    // The approval rules judge a new header as open, whatever the last edit of another document left.
    posting->OldIspost = "0";
    if (review) review->qBMasterNewRecord();
    qBMaster->setValue("KD_FORM", DefaultKdForm);
    if (!m_decl.dateField.isEmpty())
        qBMaster->setValue(m_decl.dateField, DefaultDocDate.isValid() ? QVariant(DefaultDocDate) : QVariant());
    // Documents that hold no stock (programmes) have no depot or location.
    if (qBMaster->hasField("KD_DEPO")) qBMaster->setValue("KD_DEPO", DMFrm->qDepoDefault.value("KD_DEPO"));
    if (qBMaster->hasField("KD_LOKASI") && DMFrm->qLokasi.isOpen() && DMFrm->qLokasi.currentRow() >= 0)
        qBMaster->setValue("KD_LOKASI", DMFrm->qLokasi.value("KD_LOKASI"));
    if (m_decl.kind) qBMaster->setValue(m_decl.kind->first, m_decl.kind->second);
    if (referenceEdit) referenceEdit->setFocus();
    newHeaderDefaults();
}

void TTransaksiFrm::qBMasterBeforePost() {
    settleApproval();
    if (!qBMaster->isNull(m_decl.keyField))
        CurrentKey = qBMaster->value(m_decl.keyField).value<db::Decimal>();
    if (!m_decl.modeInputField.isEmpty()) qBMaster->setValue(m_decl.modeInputField, "GUI");
    NewIspost = qBMaster->text(m_decl.postField);
    headerSaveRules();
    // A review numbers the document as an approval does.
    const bool reviews = review && review->reviewsNow();
    if (!reviews && (posting->OldIspost != "0" || NewIspost != "1")) return;
    if (qBDetail->isEmpty() && !m_decl.emptyLinesMessage.isEmpty()) {
        ui::Dialogs::info(m_decl.emptyLinesMessage, this);
        throw db::Abort{};
    }
    if (reviews) review->stamp();
    // A document kind without a number nor posting procedure is posted by the flag alone.
    if (m_decl.docCode.isEmpty() && m_decl.postProcedure.isEmpty()) return;
    m_approval->begin(*qBMaster, m_decl.docCode);
    // A save that fails after this point leaves its transaction to be undone once control returns.
    QTimer::singleShot(0, this, [this] { settleApproval(); });
}

void TTransaksiFrm::qBMasterAfterPost() {
    bool numbered = false;
    try {
        if (!m_decl.postProcedure.isEmpty() && m_approval->isOpen()) {
            db::StoredProc proc(&DMFrm->OS, m_decl.postProcedure);
            proc.addParam("PNO_REG_OS", db::ParamType::Number);
            proc.setParam("PNO_REG_OS", qBMaster->value(m_decl.keyField));
            proc.execute();
        }
        numbered = !m_approval->commit().isEmpty();
    } catch (const db::DbError &e) {
        settleApproval();
        ui::Dialogs::error(e.message(), this);
        // The connection broke with the approval's transaction open: the header's write went with
        // it, and the clerk's edit comes back to be saved again on the new connection.
        const bool lost = e.kind() == db::DbError::Kind::ConnectionLost || e.kind() == db::DbError::Kind::CommitUnknown;
        if (lost && qBMaster->takeBackPost()) return;
        numbered = true; // taken back: the header shows what the server holds
    }
    CurrentKey = qBMaster->value(m_decl.keyField).value<db::Decimal>();
    // A new header was stored under a key its statement did not name yet, or the approval wrote
    // its number after the save: read it back, so that it shows what the server holds and its
    // next save finds it unchanged.
    if (numbered || !(qBMaster->param("p" + m_decl.keyField.toLower()).value<db::Decimal>() == CurrentKey))
        reopenHeader();
    // Posting lets the server rewrite line columns. A header that could not be read back (its
    // failure was shown) leaves the lines as they are.
    if (qBMaster->isOpen() && qBMaster->text(m_decl.postField) == "1") {
        qBDetail->close();
        qBDetail->open();
    }
}

void TTransaksiFrm::qBMasterKD_LOKASIChange() {
    db::Query &lokasi = DMFrm->qLokasi;
    if (lokasi.isOpen() && lokasi.locatePrefix("KD_LOKASI", qBMaster->text("KD_LOKASI")))
        qBMaster->setValue("NAMA_LOKASI", lokasi.value("NAMA_LOKASI"));
    else
        ui::Dialogs::info("Data tidak ditemukan !", this);
}

void TTransaksiFrm::qBDetailNewRecord() {
    qBDetail->setValue(m_decl.lineLinkField.isEmpty() ? m_decl.keyField : m_decl.lineLinkField,
                       qBMaster->value(m_decl.keyField));
    for (const auto &[line, header] : m_decl.lineCopies)
        qBDetail->setValue(line, qBMaster->value(header));
}

void TTransaksiFrm::qBDetailBeforePost() {
    for (const auto &[field, value] : m_decl.lineFlags)
        qBDetail->setValue(field, value);
    for (const auto &[line, header] : m_decl.lineFromHeader)
        qBDetail->setValue(line, qBMaster->value(header));
}

void TTransaksiFrm::qBDetailAfterDelete() {
    rereadHeader();
    dbGridDUpdateFooter();
}

void TTransaksiFrm::dbGridDEnter() {
    // A new document gets its key, and every save its rules, before the first line.
    saveHeader();
    if (!ItemBaseSql.isEmpty()) lcdItemUserButton1Click();
}

void TTransaksiFrm::Label37Click() {
    // Cancelling a posted document takes its postings back, as unposting does: it needs that right too.
    if (!CanRead || (posting->isPosted() && !CanUnpost)) {
        ui::Dialogs::info("Maaf, anda tidak punya hak BATAL-kan bukti ini !", this);
        return;
    }
    if (!qBMaster->isOpen() || qBMaster->currentRow() < 0 || qBMaster->isNull(m_decl.keyField)) return;
    settleApproval();
    CurrentKey = qBMaster->value(m_decl.keyField).value<db::Decimal>();
    if (!ui::Dialogs::attempt(this, [&] {
            procCancel.clearValues();
            procCancel.setParam("PNO_REG", QVariant::fromValue(CurrentKey));
            procCancel.setParam("PKD_FORM", objectName());
            procCancel.execute();
        }))
        return;
    reopenHeader();
}

void TTransaksiFrm::tbFilterClick() {
    if (!isEntryPage()) {
        TEntryBrowseFrm::tbFilterClick();
        return;
    }
    // Beside the document, the first declared tab with a list is filtered, whichever tab shows.
    if (shownLineTab()) {
        for (LineTab *tab : m_lineTabs)
            if (tab->filter()) return;
        return;
    }
    if (PageControl2->currentWidget() != tsInputD) return;
    QString text = CurrentKey.toString();
    if (!ui::Dialogs::inputBox("CARI BUKTI", "No. Bukti : ", text, this)) return;
    const std::optional<db::Decimal> key = db::Decimal::parse(text.trimmed());
    if (!key) {
        ui::Dialogs::error(QStringLiteral("Maaf, '%1' bukan angka !").arg(text), this);
        return;
    }
    CurrentKey = *key;
    reopenHeader();
}

void TTransaksiFrm::tbFilter2Click() {
    QString keyword = LastKeyword;
    if (!ui::Dialogs::inputBox("Cari " + SortColumn, "Keyword : ", keyword, this)) return;
    LastKeyword = keyword;
    if (isEntryPage()) {
        ui::Dialogs::info("Feature tidak berfungsi disini !", this);
        return;
    }
    const int index = PageControl1->currentIndex();
    if (index < 0 || !m_pageDecls[size_t(index)].keywordSearch) return;
    Page &p = page(index);
    if (SortColumn.isEmpty()) SortColumn = p.dbGrid->fieldAt(0);
    p.qB->setKeyFields({SortColumn});
    bool found = false;
    try {
        // Equal as a value of the column's type; a keyword that is no such value finds nothing.
        found = p.qB->isOpen() && p.qB->locate(SortColumn, keyword);
    } catch (const db::DbError &) {
    }
    if (!found) ui::Dialogs::info("Data tidak ditemukan !", this);
}

void TTransaksiFrm::dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field) {
    const int index = pageOf(sender);
    if (index < 0 || listPage(index) < 0) return;
    SortColumn = field;
    for (const ui::GridColumn &c : sender->gridColumns())
        if (!c.field.isEmpty()) sender->setColumnReadOnly(c.field, c.field == SortColumn);
    const int column = sender->columnOf(field);
    if (m_pageDecls[size_t(index)].titleFocus && column >= 0 && sender->model())
        sender->setCurrentIndex(sender->model()->index(qMax(0, sender->currentIndex().row()), column));
    TBrowseFrm::dbGrid1TitleButtonClick(sender, field);
}

void TTransaksiFrm::wwCheckBox1Click(bool ticked) {
    posting->wwCheckBox1Click(ticked);
}

void TTransaksiFrm::wwCheckBox2Click(bool ticked) {
    if (review) review->wwCheckBox2Click(ticked);
}

void TTransaksiFrm::BitBtn2Click() {
    if (lineImport) lineImport->BitBtn2Click();
}

void TTransaksiFrm::tbRefreshClick() {
    if (!isEntryPage()) {
        TEntryBrowseFrm::tbRefreshClick();
        return;
    }
    reopenHeader();
    ui::Dialogs::attempt(this, [&] {
        qBDetail->close();
        qBDetail->open();
    });
    if (LineTab *tab = shownLineTab()) tab->documentShown();
}

void TTransaksiFrm::tbExportClick() {
    if (!isEntryPage()) {
        const int index = PageControl1->currentIndex();
        page(index).dbGrid->exportWithDialog(page(index).decl.caption);
    } else if (PageControl2->currentWidget() == tsInputD) {
        dbGridD->exportWithDialog(m_decl.entryCaption);
    } else if (LineTab *tab = shownLineTab()) {
        tab->exportGrid();
    }
}

} // namespace kalvora::app
