#pragma once

#include "dispatch/DispatchFrm.h"

namespace kalvora::ui {
class DBLookupEdit;
}

namespace kalvora::dispatch {

// The delivery order: the invoices of posted loading orders handed to one vehicle and driver, with
// the load's weight and volume against the vehicle's capacity.
class TPengirimanFrm : public TDispatchFrm {
    Q_OBJECT
public:
    explicit TPengirimanFrm(QWidget *owner = nullptr);

    db::Query *qKendaraan, *qSopir;
    ui::DBLookupEdit *lcdKendaraan, *lcdSopir;
    ui::DBLabel *DBText1, *DBText2, *DBText3;
    ui::DBEdit *wwDBEdit1, *wwDBEdit2, *wwDBEdit3, *wwDBEdit4, *wwDBEdit5, *wwDBEdit6;

    void qBMasterNO_POLISIChange();
    void qBMasterID_SOPIRChange();

protected:
    void bindAdd(db::StoredProc &proc) override;

private:
    ui::DBLookupEdit *picker(const char *name, const QString &field, db::Query *list, const QStringList &columns,
                             const QString &lookupField);
    // Finds the typed code in its list (an exact code first, else the first that begins with it)
    // and copies the list's fields to the header: (header field, list field).
    void copyFrom(db::Query *list, const QString &field, const QString &listField,
                  const std::vector<std::pair<QString, QString>> &copies);
};

} // namespace kalvora::dispatch
