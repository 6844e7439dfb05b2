#pragma once

#include "platform/db/Session.h"

#include <QMainWindow>

class QLabel;
class QMdiArea;

namespace kalvora::app {

// The MDI frame of the program: for now the connected company and division.
class MainFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrm(db::Session &session, QWidget *parent = nullptr);

    QString companyName() const;

private:
    db::Session &m_session;
    QMdiArea *m_mdi;
    QLabel *m_company;
};

} // namespace kalvora::app
