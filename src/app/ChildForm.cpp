/*
 * Builds a form's title band and the layout below it, and decides whether the form may close. A
 * close request goes through the datasets found among the form's children, settles each unsaved
 * edit with the user, and only then reaches FormClose, which marks the form and its frame for
 * deletion. One refusal or failed save keeps the form open.
 */
#include "app/ChildForm.h"

#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace kalvora::app {

ChildForm::ChildForm(const QString &componentName, QWidget *owner, const QString &titleName)
    : QWidget(owner), pTop(new QLabel(this)), m_body(new QVBoxLayout) {
    setObjectName(componentName);
    pTop->setObjectName(titleName);
    pTop->setAutoFillBackground(true);
    pTop->setMinimumHeight(33);
    pTop->setStyleSheet("background-color: rgb(54,109,109); color: white; font: bold 16px 'Calibri';"
                        "padding-left: 4px;");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(pTop);
    outer->addLayout(m_body, 1);
}

void ChildForm::closeEvent(QCloseEvent *event) {
    // An unsaved edit is the user's work, kept even through a dropped connection: closing asks.
    for (db::Dataset *d : findChildren<db::Dataset *>()) {
        if (!d->isEditing()) continue;
        switch (ui::Dialogs::unsavedEdit("Data belum disimpan. Simpan sebelum menutup " + windowTitle() + " ?", this)) {
        case ui::DialogHandler::Unsaved::Save:
            try {
                // This break leaves only the switch, and the loop goes on to the next dataset. A
                // post that returns false, or one that throws, ends at ignore() and keeps the form
                // open.
                if (d->post()) break;
            } catch (const db::DbError &e) {
                ui::Dialogs::error(e.message(), this);
            }
            event->ignore();
            return;
        case ui::DialogHandler::Unsaved::Discard:
            d->cancel();
            break;
        case ui::DialogHandler::Unsaved::Cancel:
            event->ignore();
            return;
        }
    }
    FormClose();
    event->accept();
}

void ChildForm::FormClose() {
    // Free the form with its frame; its instance variable is a guarded pointer and empties itself.
    setAttribute(Qt::WA_DeleteOnClose);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) frame->setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace kalvora::app
