#pragma once

#include "app/FormDeclarations.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace kalvora::app {

// What every business form offers its menu command: a child window of the main window with a
// title panel along its top, the right flags (all false until the command copies them) and a
// FormClose that frees the form, so that the next command builds a fresh one.
class ChildForm : public QWidget {
    Q_OBJECT
public:
    // The component name ("POFrm") is the object name; the title label is "pTop" for business
    // forms and "lTitle" for the administration forms.
    explicit ChildForm(const QString &componentName, QWidget *owner = nullptr,
                       const QString &titleName = QStringLiteral("pTop"));

    QLabel *pTop;
    // The height of the title band of the browse and transaction forms, which most forms are.
    static constexpr int TitleBandHeight = 50;

    // Its statements, fields, grids, controls, sequences, routines and registry rows.
    virtual FormDeclarations declarations() const { return liveDeclarations(*this); }

    bool CanAdd = false, CanEdit = false, CanDelete = false, CanPrint = false, CanExport = false,
         CanUnpost = false, CanUnpost2 = false, CanUnpost3 = false, CanRead = false;

protected:
    // Below the title panel.
    QVBoxLayout *body() const { return m_body; }
    void closeEvent(QCloseEvent *event) override;
    virtual void FormClose();

private:
    QVBoxLayout *m_body;
};

} // namespace kalvora::app
