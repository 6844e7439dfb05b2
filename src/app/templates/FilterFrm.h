#pragma once

#include <QDateTime>
#include <QDialog>
#include <QLabel>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kalvora::app {

// The filter dialog shared by every list of the program. It keeps nothing between uses: the
// caller writes every control before showing it and reads them back after an OK.
class TFilterFrm : public QDialog {
    Q_OBJECT
public:
    explicit TFilterFrm(QWidget *parent = nullptr);

    QGroupBox *rgTanggal;
    QButtonGroup *rgTanggalButtons;
    QDateEdit *VTglAwal, *vTglAkhir;
    QComboBox *dbcField;
    QLabel *vOperand;
    QLineEdit *ECari;
    QPushButton *btnRefresh;
    QPlainTextEdit *Memo1;

    // The radio group's items and position ("NONE" first).
    void setDateItems(const QStringList &items);
    QStringList dateItems() const { return m_dateItems; }
    void setDateIndex(int index);
    int dateIndex() const;

    void FormShow();
    void VTglAwalChange();
    void vTglAkhirChange();
    void vOperandClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QVBoxLayout *m_radios;
    QStringList m_dateItems;
};

// The one dialog of the run, created at first use.
TFilterFrm &FilterFrm();

} // namespace kalvora::app
