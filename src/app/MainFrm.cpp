#include "app/MainFrm.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

namespace kalvora::app {

MainFrm::MainFrm(db::Session &session, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_mdi(new QMdiArea(this)), m_company(new QLabel(this)) {
    setObjectName("MainFrm");
    setWindowTitle("Kalvora");
    setCentralWidget(m_mdi);
    auto *bar = addToolBar("pTop");
    bar->addWidget(m_company);
    db::Result r = m_session.exec("select nama_perusahaan, alamat1 from perusahaan");
    m_company->setText(r.rows() ? r.text(0, 0) + "  " + r.text(0, 1) : QString());
    statusBar()->showMessage(m_session.currentUser() + "@" + m_session.schema().toUpper());
}

QString MainFrm::companyName() const { return m_company->text(); }

} // namespace kalvora::app
