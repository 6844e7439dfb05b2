/*
 * Builds the password dialog and carries out the change: the two entries must match, then the
 * account of the session held by DMFrm gets the new password and that session is dropped. The
 * entries and the OK handler are public, so the main window fills them and runs the handler
 * without showing the dialog.
 */
#include "app/GantiPassFrm.h"

#include "app/DMFrm.h"
#include "platform/db/Roles.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kalvora::app {

TGantiPassFrm::TGantiPassFrm(QWidget *parent)
    : QDialog(parent), Edit1(new QLineEdit(this)), Edit2(new QLineEdit(this)), BitBtn1(new QPushButton("OK", this)),
      BitBtn2(new QPushButton("Cancel", this)) {
    setObjectName("GantiPassFrm");
    setWindowTitle("GantiPassFrm");
    Edit1->setObjectName("Edit1");
    Edit2->setObjectName("Edit2");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    for (QLineEdit *e : {Edit1, Edit2}) e->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout(this);
    form->addRow("New Pass", Edit1);
    form->addRow("Confirm", Edit2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    form->addRow(buttons);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TGantiPassFrm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TGantiPassFrm::BitBtn1Click() {
    if (Edit1->text() != Edit2->text()) {
        ui::Dialogs::info("Password tidak MATCH !, silahkan diulang !", this);
    } else {
        db::Session &os = DMFrm->OS;
        try {
            // A double quote is refused by throwing the error type a database failure raises, so
            // both end in the one message below with the session still connected.
            if (Edit1->text().contains('"')) throw db::DbError(db::DbError::Kind::Other, {});
            // The session's own user: the clock row is not open for the administrator.
            db::Roles::changePassword(os, os.currentUser(), Edit1->text());
            os.disconnect();
            ui::Dialogs::info("Password sudah berubah ! Mohon LOGIN ULANG !", this);
        } catch (const db::DbError &) {
            ui::Dialogs::info("Password belum berubah !, silahkan diulang !", this);
        }
    }
    // Reached after a mismatch, a failure and a success alike: the dialog closes as accepted, so
    // its result does not tell whether the password changed.
    Edit1->clear();
    Edit2->clear();
    accept();
}

} // namespace kalvora::app
