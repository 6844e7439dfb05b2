#pragma once

#include "app/templates/BrowseFrm.h"

#include <memory>

namespace kalvora::report {
class QueryDataSource;
class Report;
}

namespace kalvora::master {

// The personnel register with its sections and positions; prints the list (A3) and a personal
// data card per employee.
class TDaftarKaryawanFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarKaryawanFrm(QWidget *owner = nullptr);
    ~TDaftarKaryawanFrm() override;

    db::Dataset *qBagian, *qJabatan;
    QToolButton *tbPrint2;
    report::Report *qrKartu;

    void tbPrint2Click();

protected:
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void buildKartu();
    std::unique_ptr<report::QueryDataSource> m_kartuData, m_companyData, m_registryData, m_clockData;
};

} // namespace kalvora::master
