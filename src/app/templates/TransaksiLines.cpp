// The lines of a transaction form: footer sums and the header roll-up, line labels, the item list
// with its keyword lookup, the serial column switch and serial pick; the stock-info and journal tabs.
#include "app/templates/TransaksiLines.h"

#include "app/DMFrm.h"
#include "app/templates/FilterFrm.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace kalvora::app {

namespace {

const QString Rp = "#,#;(#,#);-";
const QString Kg = "0.0,0;(0.0,0);-";

db::Field number(const QString &name, const QString &format = Rp) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::Number;
    return f;
}

db::Field text(const QString &name, int size) {
    return db::Field::data(name, size);
}

db::Decimal decimal(const QVariant &v) {
    return v.value<db::Decimal>();
}

// Levels A, T and D of a line: quantity, unit, price, delivered quantity.
struct Level {
    const char *qty, *unit, *price, *delivered;
};
constexpr Level Levels[] = {{"QTY_A", "SAT_A", "HRG_A", "QTY_A_SJ"},
                            {"QTY_T", "SAT_T", "HRG_T", "QTY_T_SJ"},
                            {"QTY_D", "SAT_D", "HRG_D", "QTY_D_SJ"}};

// The full line grid of the serial column switch: column line and when it shows.
enum class Shown { Always, Serial, Full };
const std::pair<const char *, Shown> FullLineGrid[] = {
    {"ID_PRINSIPAL\t5\tPRIN~SIPAL\tT", Shown::Always},
    {"KD_ITEM\t6\tKODE\tF", Shown::Always},
    {"KETERANGAN\t41\tKETERANGAN\tT", Shown::Always},
    {"NO_SERIAL\t11\tNO_SERI/ BATCH\tF", Shown::Serial},
    {"GARANSI\t24\tKeterangan\tF\tGARANSI/ EXP DATE", Shown::Serial},
    {"TGL_EXP\t10\tTgl Exp\tF\tGARANSI/ EXP DATE", Shown::Serial},
    {"PPN\t3\tPPN\tT", Shown::Always},
    {"ISHADIAH\t6\tHADIAH\tT", Shown::Always},
    {"RA\t3\tA\tT\tRASIO", Shown::Always},
    {"RT\t2\tT\tT\tRASIO", Shown::Always},
    {"RD\t1\tD\tT\tRASIO", Shown::Always},
    {"QTY_A_ORDER_ORG\t5\tA\tF\tORDER", Shown::Full},
    {"QTY_T_ORDER_ORG\t5\tT\tF\tORDER", Shown::Full},
    {"QTY_D_ORDER_ORG\t1\tD\tF\tORDER", Shown::Full},
    {"QTY_A_ORDER\t5\tA\tF\tFIXED ORDER", Shown::Always},
    {"QTY_T_ORDER\t5\tT\tF\tFIXED ORDER", Shown::Always},
    {"QTY_D_ORDER\t1\tD\tF\tFIXED ORDER", Shown::Always},
    {"QTY_A_INFO\t4\tA\tT\tPOSISI STOK", Shown::Full},
    {"QTY_T_INFO\t3\tT\tT\tPOSISI STOK", Shown::Full},
    {"QTY_D_INFO\t3\tD\tT\tPOSISI STOK", Shown::Full},
    {"QTY_A_SJ\t4\tA\tT\tSURAT JALAN", Shown::Full},
    {"QTY_T_SJ\t3\tT\tT\tSURAT JALAN", Shown::Full},
    {"QTY_D_SJ\t3\tD\tT\tSURAT JALAN", Shown::Full},
    {"QTY_A_RTR\t4\tA\tT\tRTR KIRIM", Shown::Full},
    {"QTY_T_RTR\t3\tT\tT\tRTR KIRIM", Shown::Full},
    {"QTY_D_RTR\t3\tD\tT\tRTR KIRIM", Shown::Full},
    {"QTY_A\t4\tA\tT\tDIFAKTURKAN", Shown::Always},
    {"QTY_T\t3\tT\tT\tDIFAKTURKAN", Shown::Always},
    {"QTY_D\t3\tD\tT\tDIFAKTURKAN", Shown::Always},
    {"HRG_A\t7\tA\tT\tH A R G A", Shown::Always},
    {"HRG_T\t3\tT\tT\tH A R G A", Shown::Always},
    {"HRG_D\t7\tD\tT\tH A R G A", Shown::Always},
    {"SUB_TOTAL_GROSS\t8\tTOTAL~GROSS\tT", Shown::Always},
    {"DISC_TPR_PSN\t1\t%\tF\tDISC TPR", Shown::Always},
    {"DISC_TPR_RP\t7\tRp\tF\tDISC TPR", Shown::Always},
    {"DISC_TPR2_PSN\t2\t%\tF\tDISC TPR 2", Shown::Always},
    {"DISC_TPR2_RP\t8\tRp\tF\tDISC TPR 2", Shown::Always},
    {"DISC_REG_PSN\t5\t%\tF\tDISC REG", Shown::Always},
    {"DISC_REG_RP\t7\tRp\tF\tDISC REG", Shown::Always},
    {"DISC_REG2_PSN\t1\t%\tF\tDISC REG 2", Shown::Full},
    {"DISC_REG2_RP\t8\tRp\tF\tDISC REG 2", Shown::Full},
    {"DISC_TPR_MIX_PSN\t2\t%\tF\tMIX TPR", Shown::Full},
    {"DISC_TPR_MIX_RP\t8\tRp\tF\tMIX TPR", Shown::Full},
    {"DISC_REG_MIX_PSN\t5\t%\tF\tMIX REG", Shown::Full},
    {"DISC_REG_MIX_RP\t7\tRp\tF\tMIX REG", Shown::Full},
    {"SUB_TOTAL_BER_PPN\t10\tBer PPN\tT\tSUB_TOTAL", Shown::Always},
    {"SUB_TOTAL_NON_PPN\t10\tNon PPN\tT\tSUB_TOTAL", Shown::Always},
    {"SUB_TOTAL\t9\tTOTAL~NET\tT", Shown::Always},
    {"DPP\t10\tDPP\tT", Shown::Always},
    {"PPN10\t10\tPPN10\tT", Shown::Always},
    {"KG_TOT\t6\tBERAT~KG\tT", Shown::Always},
    {"M3_TOT\t6\tVOL~M3\tT", Shown::Always},
};

// The line grid's lookup and check-box columns: the item lookup where the form has an item list,
// the serial lookup while serials are shown.
QStringList lineControls(bool items, bool serial) {
    QStringList controls = {"ISHADIAH;CheckBox;1;0"};
    if (items) controls << "KD_ITEM;CustomEdit;lcdItem;F";
    if (serial) controls << "NO_SERIAL;CustomEdit;lcdNoSeri;F";
    return controls;
}

const QStringList SerialColumns = {"NO_SERIAL\t20\tNO_SERIAL\tF", "KD_ITEM\t12\tKD_ITEM\tF",
                                   "QTY_A\t5\tQTY_A\tF",          "QTY_D\t5\tQTY_D\tF",
                                   "QTY_T\t5\tQTY_T\tF",          "TGL_EXP\t12\tTGL_EXP\tF"};

// A lookup in a line-grid cell: the form's list, its buttons and handlers.
ui::DBGrid::EditorFactory cellLookup(TTransaksiFrm *form, const char *name, db::Query *list,
                                     const QStringList &columns, const QString &field,
                                     std::vector<std::pair<QString, std::function<void()>>> buttons,
                                     std::function<void()> enter, std::function<void()> closeUp) {
    return [=](QWidget *parent) -> QWidget * {
        auto *edit = new ui::DBLookupEdit(parent);
        edit->setObjectName(name);
        edit->setLookupSource(list, columns, field);
        for (const auto &[caption, click] : buttons)
            edit->dialog()->addUserButton(caption);
        QObject::connect(edit->dialog(), &ui::LookupDialog::userButtonClicked, form,
                         [buttons](const QString &caption) {
                             for (const auto &[c, click] : buttons)
                                 if (c == caption) click();
                         });
        edit->onEnter = [enter] {
            enter();
            return true;
        };
        edit->onCloseUp = [closeUp](bool picked) {
            if (picked) closeUp();
        };
        return edit;
    };
}

} // namespace

bool reopenQuery(db::Query &query, QWidget *parent) {
    try {
        query.close();
        query.open();
        return true;
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), parent);
        return false;
    }
}

QString salesLineSumsSql(const QString &from, const QString &lastSum) {
    static const char *const sums[] = {"qty_a_sj",
                                       "qty_t_sj",
                                       "qty_d_sj",
                                       "qty_a",
                                       "qty_t",
                                       "qty_d",
                                       "sub_total_gross",
                                       "disc_tpr_rp",
                                       "disc_reg_rp",
                                       "disc_tpr2_rp",
                                       "disc_reg2_rp",
                                       "disc_tpr_mix_rp",
                                       "disc_tpr_mix2_rp",
                                       "disc_reg_mix_rp",
                                       "disc_reg_mix2_rp",
                                       "disc_x_rp",
                                       "sub_total",
                                       "sub_total_ber_ppn",
                                       "sub_total_non_ppn",
                                       "dpp",
                                       "ppn10",
                                       "kg_tot",
                                       "m3_tot",
                                       "disc_val_rp"};
    QString sql = "select count(*) as ndata,\n";
    for (const char *s : sums)
        sql += QStringLiteral("sum(a.%1) as %1,\n").arg(s);
    return sql + lastSum + "\nfrom " + from + "\nwhere a.no_reg_os=:pno_reg_os";
}

const std::vector<std::pair<QString, QString>> SalesLineCopies = {{"TGL_MINTA_DIKIRIM", "TGL"},
                                                                  {"TGL", "TGL"},
                                                                  {"ID_OUTLET", "ID_OUTLET"},
                                                                  {"KD_DEPO", "KD_DEPO"},
                                                                  {"KD_LOKASI", "KD_LOKASI"}};

const std::vector<std::pair<QString, QVariant>> SalesLineFlags = {
    {"MODE_CALC", "1"},       {"DISC_VAL_PSN", 0},     {"DISC_VAL_RP", 0},       {"DISC_TPR_MIX_PSN", 0},
    {"DISC_TPR_MIX2_PSN", 0}, {"DISC_REG_MIX_PSN", 0}, {"DISC_REG_MIX2_PSN", 0}, {"DISC_TPR_MIX_RP", 0},
    {"DISC_TPR_MIX2_RP", 0},  {"DISC_REG_MIX_RP", 0},  {"DISC_REG_MIX2_RP", 0}};

const std::vector<std::pair<QString, QString>> SalesLineFooter = {{"QTY_A", Rp},
                                                                  {"QTY_T", Rp},
                                                                  {"QTY_D", Rp},
                                                                  {"SUB_TOTAL_GROSS", Rp},
                                                                  {"DISC_TPR_RP", Rp},
                                                                  {"DISC_REG_RP", Rp},
                                                                  {"DISC_TPR2_RP", Rp},
                                                                  {"DISC_REG2_RP", Rp},
                                                                  {"DISC_TPR_MIX_RP", Rp},
                                                                  {"DISC_REG_MIX_RP", Rp},
                                                                  {"DISC_TPR_MIX2_RP", Rp},
                                                                  {"DISC_REG_MIX2_RP", Rp},
                                                                  {"DISC_X_RP", Rp},
                                                                  {"DISC_VAL_RP", Rp},
                                                                  {"SUB_TOTAL", Rp},
                                                                  {"SUB_TOTAL_BER_PPN", Rp},
                                                                  {"SUB_TOTAL_NON_PPN", Rp},
                                                                  {"KG_TOT", Kg},
                                                                  {"M3_TOT", Kg},
                                                                  {"PPN10", Kg},
                                                                  {"DPP", Kg},
                                                                  {"LABEL_SUB_TOTAL", Kg}};

const std::vector<std::pair<QString, QStringList>> SalesRollUp = {
    {"SUB_TOTAL", {"sub_total_gross"}},
    {"DISC_TPR_RP", {"disc_tpr2_rp", "disc_tpr_rp", "disc_tpr_mix_rp", "disc_tpr_mix2_rp"}},
    {"DISC_REG_RP", {"disc_reg2_rp", "disc_reg_rp", "disc_reg_mix_rp", "disc_reg_mix2_rp"}},
    {"DISC_X_RP", {"disc_x_rp"}},
    {"SUB_TOTAL2", {"sub_total"}},
    {"SUB_TOTAL_BER_PPN", {"sub_total_ber_ppn"}},
    {"SUB_TOTAL_NON_PPN", {"sub_total_non_ppn"}},
    {"DPP", {"dpp"}},
    {"PPN10", {"ppn10"}},
    {"DISC_VAL_RP", {}},
    {"DISC_CASH_RP", {}},
    {"NILAI_FAKTUR", {"header.SUB_TOTAL2", "-header.DISC_VAL_RP", "-header.DISC_CASH_RP", "header.PPN10"}},
    {"NILAI_TAGIHAN", {"header.NILAI_FAKTUR", "-header.BAYAR"}},
};

std::vector<db::Field> salesLineFields() {
    const QString price = "#,#0.00;(#,#0.00);";
    std::vector<db::Field> f = {number("NO_REG_D", ""),
                                number("NO_REG_OS", ""),
                                db::Field::data("TGL"),
                                db::Field::data("TGL_MINTA_DIKIRIM"),
                                text("ID_OUTLET", 6),
                                text("KD_DEPO", 2),
                                text("KD_LOKASI", 12),
                                text("KD_ITEM", 12),
                                text("KETERANGAN", 255),
                                text("NO_SERIAL", 50),
                                text("COLOR", 50),
                                text("ID_PRINSIPAL", 6),
                                text("BKP", 1),
                                text("PPN", 3),
                                text("SAT_A", 12),
                                text("SAT_T", 12),
                                text("SAT_D", 12),
                                number("RA", "#,#;-"),
                                number("RT", "#,#;-"),
                                number("RD", "#,#;-"),
                                text("RA2", 1),
                                text("RT2", 1),
                                text("RD2", 1),
                                number("KG_A", "0.0,0;-"),
                                number("KG_T", "0.0,0;-"),
                                number("KG_D", "0.0,0;-"),
                                number("M3", ""),
                                number("HRG_A"),
                                number("HRG_T"),
                                number("HRG_D", price),
                                number("HRG_BELI_A"),
                                number("HRG_BELI_T"),
                                number("HRG_BELI_D")};
    for (const char *q :
         {"QTY_A_ORDER_ORG", "QTY_T_ORDER_ORG", "QTY_D_ORDER_ORG", "QTY_A_ORDER", "QTY_T_ORDER",
          "QTY_D_ORDER",     "QTY_A_INFO",      "QTY_T_INFO",      "QTY_D_INFO",  "QTY_A",
          "QTY_T",           "QTY_D",           "QTY_X",           "QTY_Y",       "QTY_A_SJ",
          "QTY_T_SJ",        "QTY_D_SJ",        "QTY_A_RTR",       "QTY_T_RTR",   "QTY_D_RTR",
          "SUB_TOTAL_GROSS"})
        f.push_back(number(q));
    for (const char *d :
         {"TPR", "TPR2", "REG", "REG2", "X", "VAL", "TPR_MIX", "TPR_MIX2", "REG_MIX", "REG_MIX2"}) {
        f.push_back(number(QStringLiteral("DISC_%1_PSN").arg(d), Kg));
        f.push_back(number(QStringLiteral("DISC_%1_RP").arg(d)));
    }
    for (const char *m : {"SUB_TOTAL_BER_PPN", "SUB_TOTAL_NON_PPN", "SUB_TOTAL", "DPP", "PPN10"})
        f.push_back(number(m));
    f.push_back(number("KG_TOT", Kg));
    f.push_back(number("M3_TOT", Kg));
    for (db::Field t : {text("NO_REFF_DISC", 255), text("MODE_CALC", 1), text("TIPE_HARGA", 12),
                        text("ISHADIAH", 1), text("GARANSI", 255)})
        f.push_back(t);
    f.push_back(db::Field::data("TGL_EXP", 0, {}, "dd mmm yyyy"));
    f.push_back(db::Field::calculated("LABEL_JUMLAH", db::FieldType::Text, 50));
    db::Field harga = db::Field::calculated("LABEL_HARGA", db::FieldType::Number);
    harga.displayFormat = Rp;
    f.push_back(harga);
    f.push_back(db::Field::calculated("LABEL_JUMLAH_SJ", db::FieldType::Text, 50));
    db::Field subTotal = db::Field::calculated("LABEL_SUB_TOTAL", db::FieldType::Number);
    subTotal.displayFormat = price;
    f.push_back(subTotal);
    return f;
}

void TTransaksiFrm::buildLines() {
    const TransaksiDecl &d = m_decl;
    qBDetail->calcFields = [this](db::Query::CalcRow &row) { qBDetailCalcFields(row); };
    qBDetail->fieldChanged = [this](db::Dataset &, const QString &field) {
        if (field.compare("KD_ITEM", Qt::CaseInsensitive) == 0) qBDetailKD_ITEMChange();
    };

    qBDetailX = new db::Query(&DMFrm->OS, this);
    qBDetailX->setObjectName("qBDetailX");
    qBDetailX->setAggregate(true);
    qBDetailX->setSql(d.lineSumsSql);
    qBDetailX->beforeOpen = [this](db::Query &q) {
        q.setParam("pno_reg_os", qBMaster->value(m_decl.keyField), db::ParamType::Number);
    };
    connect(dbGridD, &ui::DBGrid::updateFooter, this, [this] { dbGridDUpdateFooter(); });

    qItem = new db::Query(&DMFrm->OS, this);
    qItem->setObjectName("qItem");
    ItemBaseSql = d.itemSql;
    qItem->setSql(d.itemScope.isEmpty() ? ItemBaseSql : ItemBaseSql + "\nwhere " + d.itemScope);
    for (const db::Field &f : d.itemFields)
        qItem->addField(f);
    // The list always belongs to the document shown, whichever statement it holds.
    qItem->beforeOpen = [this](db::Query &q) {
        for (const auto &[param, field] : m_decl.itemScopeParams)
            q.setParam(param, qBMaster->value(field), db::ParamType::Text);
    };

    qLookNoSeri = new db::Query(&DMFrm->OS, this);
    qLookNoSeri->setObjectName("qLookNoSeri");
    qLookNoSeri->setSql("select * from vkartu_stok_no_seri2\n"
                        "where kd_item like :pkd_item and kd_lokasi=:pkd_lokasi and qty_x>=:pqty");
    qLookNoSeri->setParam("pqty", QVariant::fromValue(db::Decimal(0)), db::ParamType::Number);
    for (const db::Field &f : {text("NO_SERIAL", 50), text("KD_ITEM", 12), number("QTY_A"), number("QTY_D"),
                               number("QTY_T"), db::Field::data("TGL_EXP", 0, {}, "dd mmm yyyy")})
        qLookNoSeri->addField(f);
    for (const char *hidden : {"KD_LOKASI", "QTY_X"}) {
        db::Field f = db::Field::data(hidden);
        f.visible = false;
        qLookNoSeri->addField(f);
    }

    dbGridD->setCustomEditor("lcdItem", cellLookup(
                                            this, "lcdItem", qItem, d.itemColumns, "KD_ITEM",
                                            {{"&Refresh", [this] { lcdItemUserButton1Click(); }},
                                             {"&Filter", [this] { lcdItemUserButton2Click(); }}},
                                            [this] { lcdItemEnter(); },
                                            [this] {
                                                // The code first (the change copies), then the close-up's
                                                // copy.
                                                qBDetail->setValue("KD_ITEM", qItem->value("KD_ITEM"));
                                                lcdItemCloseUp();
                                            }));
    dbGridD->setCustomEditor("lcdNoSeri", cellLookup(
                                              this, "lcdNoSeri", qLookNoSeri, SerialColumns, "NO_SERIAL",
                                              {{"&Refresh", [this] { lcdNoSeriUserButton1Click(); }},
                                               {"&Filter Stok", [this] { lcdNoSeriUserButton2Click(); }}},
                                              [this] { lcdNoSeriEnter(); },
                                              [this] {
                                                  qBDetail->setValue("NO_SERIAL",
                                                                     qLookNoSeri->value("NO_SERIAL"));
                                                  lcdNoSeriCloseUp();
                                              }));
    dbGridD->setControlType(lineControls(!ItemBaseSql.isEmpty(), false));

    cbNoSeri = new QCheckBox("View No. Seri/  Batch", pMaster);
    cbNoSeri->setObjectName("cbNoSeri");
    cbSimple = new QCheckBox("View Simple", pMaster);
    cbSimple->setObjectName("cbSimple");
    for (QCheckBox *box : {cbNoSeri, cbSimple}) {
        box->hide();
        connect(box, &QCheckBox::clicked, this, [this] { cbNoSeriClick(); });
    }
}

void TTransaksiFrm::qBDetailCalcFields(db::Query::CalcRow &row) {
    QString amount, delivered;
    QVariant price;
    auto piece = [&row](const db::Decimal &qty, const char *unit) {
        return db::DisplayFormat::number(qty, Rp) + " " + row.value(unit).toString();
    };
    for (const Level &l : Levels) {
        const db::Decimal qty = decimal(row.value(l.qty));
        if (qty > 0) {
            if (amount.isEmpty()) {
                amount = piece(qty, l.unit);
                price = row.value(l.price);
            } else {
                amount += " " + piece(qty, l.unit);
            }
        }
        const db::Decimal sj = decimal(row.value(l.delivered));
        if (sj > 0) delivered = delivered.isEmpty() ? piece(sj, l.unit) : delivered + " " + piece(sj, l.unit);
    }
    row.setValue("LABEL_JUMLAH", amount.isEmpty() ? QVariant() : QVariant(amount));
    row.setValue("LABEL_HARGA", price);
    row.setValue("LABEL_JUMLAH_SJ", delivered.isEmpty() ? QVariant() : QVariant(delivered));
    row.setValue("LABEL_SUB_TOTAL",
                 QVariant::fromValue(decimal(row.value("PPN10")) + decimal(row.value("DPP"))));
}

void TTransaksiFrm::dbGridDUpdateFooter() {
    if (m_decl.lineSumsSql.isEmpty() || !reopenQuery(*qBDetailX, this)) return;
    if (RollUpPending) rollUpHeader();
    pLeft2->setText(db::DisplayFormat::format(qBDetailX->value("NDATA"), "#,#;0"));
    for (const auto &[field, format] : m_decl.lineFooter)
        if (dbGridD->columnOf(field) >= 0)
            dbGridD->setFooterText(field,
                                   db::DisplayFormat::number(decimal(qBDetailX->value(field)), format));
}

bool TTransaksiFrm::rollUpHeader() {
    if (!qBMaster->isOpen() || qBMaster->currentRow() < 0) return false;
    if (!qBMaster->isEditing()) {
        // The roll-up is the system's save of a line change that was allowed: the posted lock
        // applies, the user's edit right does not.
        auto rightsCheck = std::exchange(qBMaster->beforeEdit, [this](db::Dataset &) {
            posting->OldIspost = qBMaster->text("ISPOST");
            if (posting->isPosted()) {
                ui::Dialogs::info("Maaf, data sudah di-POSTING, tidak bisa di-EDIT !", this);
                throw db::Abort{};
            }
        });
        bool editing = false;
        try {
            editing = qBMaster->edit();
        } catch (const db::DbError &e) {
            ui::Dialogs::error(e.message(), this);
        }
        qBMaster->beforeEdit = std::move(rightsCheck);
        if (!editing) return false;
    }
    for (const auto &[field, terms] : m_decl.rollUp) {
        db::Decimal total;
        for (QString term : terms) {
            const bool minus = term.startsWith('-');
            if (minus) term.remove(0, 1);
            const db::Decimal v =
                decimal(term.startsWith("header.") ? qBMaster->value(term.mid(7)) : qBDetailX->value(term));
            total = minus ? total - v : total + v;
        }
        qBMaster->setValue(field, QVariant::fromValue(total), true);
    }
    RollUpPending = false;
    return saveHeader();
}

void TTransaksiFrm::lcdItemEnter() {
    qItem->close();
    qItem->setSql(m_decl.itemScope.isEmpty() ? ItemBaseSql : ItemBaseSql + "\nwhere " + m_decl.itemScope);
    reopenQuery(*qItem, this);
}

void TTransaksiFrm::lcdItemUserButton1Click() {
    reopenQuery(*qItem, this);
}

void TTransaksiFrm::lcdItemUserButton2Click() {
    QString keyword;
    if (!ui::Dialogs::inputBox("Filter", "Keyword : ", keyword, this)) return;
    QStringList tests;
    for (const QString &c : m_decl.itemKeywordColumns)
        tests << c + " like '%' || :pkeyword || '%'";
    // Within the document's items, like the list the lookup opened with.
    QString where = "(" + tests.join(" or ") + ")";
    if (!m_decl.itemScope.isEmpty()) where = m_decl.itemScope + " and " + where;
    qItem->close();
    qItem->setSql(ItemBaseSql + "\nwhere " + where);
    qItem->setParam("pkeyword", keyword, db::ParamType::Text);
    reopenQuery(*qItem, this);
}

void TTransaksiFrm::cbNoSeriClick() {
    const bool serial = cbNoSeri->isChecked(), full = !cbSimple->isChecked();
    QStringList lines;
    for (const auto &[line, shown] : FullLineGrid)
        if (shown == Shown::Always || (shown == Shown::Serial && serial) || (shown == Shown::Full && full))
            lines << line;
    qBDetail->close();
    dbGridD->setSelected(lines);
    dbGridD->setControlType(lineControls(!ItemBaseSql.isEmpty(), serial));
    reopenQuery(*qBDetail, this);
}

void TTransaksiFrm::lcdNoSeriEnter() {
    qLookNoSeri->close();
    const QString item = qBDetail->text("KD_ITEM");
    qLookNoSeri->setParam("pkd_item", item.isEmpty() ? "%" : item, db::ParamType::Text);
    qLookNoSeri->setParam("pkd_lokasi", qBMaster->text("KD_LOKASI"), db::ParamType::Text);
    lcdNoSeriUserButton1Click();
}

void TTransaksiFrm::lcdNoSeriUserButton1Click() {
    reopenQuery(*qLookNoSeri, this);
}

void TTransaksiFrm::lcdNoSeriUserButton2Click() {
    QString text = SerialMinStock;
    if (!ui::Dialogs::inputBox("Filter Stok", "Stok >= : ", text, this)) return;
    qLookNoSeri->close();
    const std::optional<db::Decimal> min = db::Decimal::fromLocaleString(text.trimmed(), QLocale());
    if (!min) {
        ui::Dialogs::error(QStringLiteral("Maaf, '%1' bukan angka !").arg(text), this);
        return;
    }
    SerialMinStock = text;
    qLookNoSeri->setParam("pqty", QVariant::fromValue(*min), db::ParamType::Number);
    lcdNoSeriUserButton1Click();
}

void TTransaksiFrm::lcdNoSeriCloseUp() {
    qBDetail->setValue("KD_ITEM", qLookNoSeri->value("KD_ITEM"));
    qBDetail->setValue("TGL_EXP", qLookNoSeri->value("TGL_EXP"));
    qBDetail->setValue("QTY_D_ORDER", QVariant::fromValue(db::Decimal(1)));
}

// --- Stock-info tab ---

QString TTransaksiFrm::stockSql() const {
    const QString ra = m_decl.stockByRatios ? "a.ra" : "0", rt = m_decl.stockByRatios ? "a.rt" : "0";
    QString levels;
    for (const char *l : {"A", "T", "D"})
        levels += QStringLiteral("fx2a(coalesce(p.qty_x,0),%1,%2,a.rd,'%3') as qty_%4,\n")
                      .arg(ra, rt, l, QString(l).toLower());
    // Every movement up to the end of the chosen day counts.
    return "select * from\n(select a.kd_item, a.nama_item, a.id_prinsipal, a.nama_prinsipal, a.kd_kel, "
           "a.brand,\n"
           "a.kelompok, a.sub_kelompok, a.bkp, a.sat_a, a.sat_t, a.sat_d, a.ra, a.rt, a.rd,\n" +
           levels +
           "coalesce(p.qty_x,0) as qty_x,\ncoalesce(p.qty_y,0) as qty_y\n"
           "from vdaftar_item_aktif a\n"
           "left outer join (select kd_item, sum(qty_x) as qty_x, sum(qty_y) as qty_y from kartu_stok_sales\n"
           "where kd_depo=:pkd_depo and kd_lokasi=:pkd_lokasi and tgl<date_trunc('day', :ptgl) + interval '1 "
           "day'\n"
           "group by kd_item) p on p.kd_item=a.kd_item\norder by a.kd_item) q";
}

void TTransaksiFrm::buildStockTab() {
    TDMFrm &dm = *DMFrm;
    auto *panel = new QWidget(tsInputD2);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    dtTGL = new ui::DBDateEdit(panel);
    dtTGL->setObjectName("dtTGL");
    dtTGL->setDisplayFormat("dd MMM yyyy");
    dtTGL->setYearRange(2016, 2100);
    lcdLokasiX = new ui::DBLookupCombo(panel);
    lcdLokasiX->setObjectName("lcdLokasiX");
    lcdLokasiX->setLookupSource(&dm.qLokasi, "KD_LOKASI", "KD_LOKASI", {"KD_LOKASI", "NAMA_LOKASI"});
    lcdLokasiX->installEventFilter(this);
    lblNamaLokasiX = new QLabel(panel);
    lblNamaLokasiX->setObjectName("NAMA_LOKASI");
    connect(&dm.qLokasi, &db::Query::currentRowChanged, lblNamaLokasiX, [this, &dm](int r) {
        lblNamaLokasiX->setText(r >= 0 ? dm.qLokasi.text("NAMA_LOKASI") : QString());
    });
    Button1 = new QPushButton("&Ok", panel);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &TTransaksiFrm::Button1Click);
    row->addWidget(new QLabel("Sampai Dengan Tanggal", panel));
    row->addWidget(dtTGL);
    row->addWidget(new QLabel("Lokasi", panel));
    row->addWidget(lcdLokasiX);
    row->addWidget(lblNamaLokasiX);
    row->addWidget(Button1);
    row->addStretch();

    qStokSales = new db::Query(&dm.OS, this);
    qStokSales->setObjectName("qStokSales");
    qStokSales->setSql(stockSql());
    StokSavedBase = qStokSales->sqlText();
    for (const db::Field &f : {text("KD_ITEM", 12),
                               text("NAMA_ITEM", 80),
                               text("ID_PRINSIPAL", 6),
                               text("NAMA_PRINSIPAL", 50),
                               text("KD_KEL", 12),
                               text("BRAND", 50),
                               text("KELOMPOK", 50),
                               text("SUB_KELOMPOK", 50),
                               text("BKP", 1),
                               text("SAT_A", 12),
                               text("SAT_T", 12),
                               text("SAT_D", 12),
                               number("RA"),
                               number("RT"),
                               number("RD"),
                               number("QTY_A"),
                               number("QTY_T"),
                               number("QTY_D"),
                               number("QTY_X"),
                               number("QTY_Y", Kg)})
        qStokSales->addField(f);
    qStokSales->beforeOpen = [this](db::Query &) { qStokSalesBeforeOpen(); };
    qStokSalesX = new db::Query(&dm.OS, this);
    qStokSalesX->setObjectName("qStokSalesX");
    qStokSalesX->setAggregate(true);
    qStokSalesX->beforeOpen = [this](db::Query &q) {
        for (const char *p : {"pkd_depo", "pkd_lokasi", "ptgl"})
            q.setParam(p, qStokSales->param(p));
        for (const db::Param &v : StokFilterParams)
            q.setParam(v.name, v.value, v.type);
    };

    dbGridD2 = new ui::DBGrid(tsInputD2);
    dbGridD2->setObjectName("dbGridD2");
    dbGridD2->setFooterVisible(true);
    dbGridD2->setSelected(m_decl.stockSelected.isEmpty()
                              ? QStringList{"ID_PRINSIPAL\t5\tPRIN~SIPAL\tF", "NAMA_ITEM\t36\tNAMA_ITEM\tF",
                                            "KD_ITEM\t7\tKODE\tF", "KD_KEL\t6\tKD_KEL\tF",
                                            "BRAND\t18\tBRAND\tF", "KELOMPOK\t27\tKELOMPOK\tF",
                                            "BKP\t3\tBKP\tF", "SAT_D\t5\tSATUAN\tF", "QTY_D\t6\tJUMLAH\tF"}
                              : m_decl.stockSelected);
    dbGridD2->setDataSource(qStokSales);
    dbGridD2->setLayoutStorage(objectName() + "dbGridD2");
    dbGridD2->setCellColorHook([this](ui::CellColors &c) { dbGrid1CalcCellColors(dbGridD2, c); });
    dbGridD2->setReadOnly(true);
    connect(dbGridD2, &ui::DBGrid::titleButtonClick, this, &TTransaksiFrm::dbGridD2TitleButtonClick);
    connect(dbGridD2, &ui::DBGrid::updateFooter, this, &TTransaksiFrm::dbGridD2UpdateFooter);
    connect(dbGridD2->cornerButton(), &QToolButton::clicked, this,
            [this] { wwDBGrid1IButtonClick(dbGridD2); });

    auto *layout = new QVBoxLayout(tsInputD2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addWidget(dbGridD2);
}

void TTransaksiFrm::tsInputD2Show() {
    TDMFrm &dm = *DMFrm;
    dtTGL->setDateTime(dm.qDateTime.value("VTGL_BUKTI").toDateTime());
    try {
        if (!dm.qLokasi.isOpen()) dm.qLokasi.open();
        lcdLokasiX->setValue(dm.qLokasi.currentRow() >= 0 ? dm.qLokasi.value("KD_LOKASI") : QVariant());
        lblNamaLokasiX->setText(dm.qLokasi.currentRow() >= 0 ? dm.qLokasi.text("NAMA_LOKASI") : QString());
        if (!qStokSales->isOpen()) qStokSales->open();
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
    fillColumnLists(*dbGridD2);
    dbNavigator->setDataSource(qStokSales);
}

void TTransaksiFrm::lcLokasiEnter() {
    db::Query &lokasi = DMFrm->qLokasi;
    if (lokasi.isOpen()) return;
    try {
        lokasi.open();
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

void TTransaksiFrm::qStokSalesBeforeOpen() {
    TDMFrm &dm = *DMFrm;
    qStokSales->setParam("pkd_depo", dm.qDepoDefault.value("KD_DEPO"), db::ParamType::Text);
    qStokSales->setParam("pkd_lokasi",
                         dm.qLokasi.isOpen() && dm.qLokasi.currentRow() >= 0 ? dm.qLokasi.text("KD_LOKASI")
                                                                             : QString(),
                         db::ParamType::Text);
    qStokSales->setParam("ptgl", dtTGL->dateTime(), db::ParamType::DateTime);
}

void TTransaksiFrm::Button1Click() {
    reopenQuery(*qStokSales, this);
}

void TTransaksiFrm::dbGridD2UpdateFooter() {
    qStokSalesX->close();
    qStokSalesX->setSql("select count(*) as ndata,\nsum(qty_x) as qty_x,\nsum(qty_y) as qty_y from (\n" +
                        StokSavedBase + StokSavedWhere + "\n) x");
    if (!reopenQuery(*qStokSalesX, this)) return;
    pLeft2->setText(db::DisplayFormat::format(qStokSalesX->value("NDATA"), "#,#;0"));
    dbGridD2->setFooterText("QTY_X", db::DisplayFormat::number(decimal(qStokSalesX->value("QTY_X")), Rp));
    dbGridD2->setFooterText("QTY_Y", db::DisplayFormat::number(decimal(qStokSalesX->value("QTY_Y")), Kg));
}

void TTransaksiFrm::dbGridD2TitleButtonClick(const QString &field) {
    const int column = qStokSales->fieldIndex(field);
    if (dbGridD2->columnOf(field) < 0 || column < 0 || !qStokSales->field(column).isDataField()) {
        ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + field + " !", this);
        return;
    }
    StokSavedOrder = StokSavedOrder == " ASC" ? " DESC" : " ASC";
    qStokSales->disableControls();
    try {
        qStokSales->close();
        qStokSales->setSql(StokSavedBase + StokSavedWhere + " order by " + field.toLower() + StokSavedOrder);
        qStokSales->open();
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
    qStokSales->enableControls();
}

void TTransaksiFrm::stockFilterBuilder() {
    const FilterRun run = filterRun(*dbGridD2, *qStokSales);
    StokSavedWhere = run.where;
    StokSavedOrder = run.order;
    StokFilterParams = run.params;
    // The stock tab has no sub-title panel; its footer runs when the grid asks for it after the open.
    const QString sql = StokSavedBase + run.where + run.order;
    FilterFrm().Memo1->setPlainText(sql);
    qStokSales->disableControls();
    try {
        qStokSales->close();
        qStokSales->setSql(sql);
        for (const db::Param &v : run.params)
            qStokSales->setParam(v.name, v.value, v.type);
        qStokSales->open();
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
    dbGridD2->setGroupFieldName(run.columns.value(0));
    qStokSales->enableControls();
    dbGridD2->setFocus();
}

// --- Journal tab ---

void TTransaksiFrm::buildJournalTab() {
    qJurnal = new db::Query(&DMFrm->OS, this);
    qJurnal->setObjectName("qJurnal");
    qJurnal->setSql("select kd_perk, nama_perkiraan, sum(debet) as debet, sum(kredit) as kredit from jurnal\n"
                    "where no_reg_os=:pno_reg_os\n"
                    "group by kd_perk, nama_perkiraan\n"
                    "order by kredit, kd_perk");
    const QString money = "#,#0.00;(#,#0.00);";
    for (const db::Field &f :
         {text("KD_PERK", 20), text("NAMA_PERKIRAAN", 100), number("DEBET", money), number("KREDIT", money)})
        qJurnal->addField(f);
    dbGridJurnal = new ui::DBGrid(tsInputDJurnal);
    dbGridJurnal->setObjectName("dbGridJurnal");
    dbGridJurnal->setFooterVisible(true);
    dbGridJurnal->setSelected({"KD_PERK\t15\tKD_PERK\tF", "NAMA_PERKIRAAN\t79\tNAMA_PERKIRAAN\tF",
                               "DEBET\t15\tDEBET\tF", "KREDIT\t15\tKREDIT\tF"});
    dbGridJurnal->setStretchColumn("NAMA_PERKIRAAN");
    dbGridJurnal->setDataSource(qJurnal);
    dbGridJurnal->setReadOnly(true);
    dbGridJurnal->setCellColorHook([this](ui::CellColors &c) { dbGrid1CalcCellColors(dbGridJurnal, c); });
    connect(dbGridJurnal->cornerButton(), &QToolButton::clicked, this,
            [this] { wwDBGrid1IButtonClick(dbGridJurnal); });
    auto *layout = new QVBoxLayout(tsInputDJurnal);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbGridJurnal);
}

void TTransaksiFrm::tsInputDJurnalShow() {
    db::Decimal debet, kredit;
    qJurnal->close();
    qJurnal->setParam("pno_reg_os", qBMaster->value(m_decl.keyField), db::ParamType::Number);
    if (!reopenQuery(*qJurnal, this)) return;
    try {
        for (bool more = qJurnal->first(); more; more = qJurnal->next()) {
            debet += decimal(qJurnal->value("DEBET"));
            kredit += decimal(qJurnal->value("KREDIT"));
        }
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
        return;
    }
    dbGridJurnal->setFooterText("DEBET", db::DisplayFormat::number(debet, m_decl.journalFormat));
    dbGridJurnal->setFooterText("KREDIT", db::DisplayFormat::number(kredit, m_decl.journalFormat));
}

} // namespace kalvora::app
