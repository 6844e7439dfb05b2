/*
 * Shows the program's name, version and file date, and runs an SQL script the user picks against
 * the division's schema, logged in as that schema's owner. A click on the label closes the box;
 * the button leads through file choice, password prompt, connection of the data module's second
 * session, the script in one transaction, and disconnection. The data module must exist before the
 * button is used, since the session, server and schema come from it.
 */
#include "app/AboutFrm.h"

#include "app/DMFrm.h"
#include "platform/db/Script.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvora::app {

namespace {

const char *const NotUpdated = "TIDAK JADI UPDATE !";
const char *const ScriptFilter = "Skrip SQL (*.sql);;Semua berkas (*)";

} // namespace

TAboutFrm::TAboutFrm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Image1(new QLabel(this)),
      Button1(new QPushButton("&Execute Update Script", this)) {
    setObjectName("AboutFrm");
    setWindowTitle("AboutFrm");
    Image1->setObjectName("Image1");
    Button1->setObjectName("Button1");
    // The date shown is the modification time of the executable on disk, not one built into the
    // program.
    const QDateTime built = QFileInfo(QApplication::applicationFilePath()).lastModified();
    Image1->setText(QStringLiteral("<h2>%1</h2><p>%2</p><p>Aplikasi Tanggal : %3</p>")
                        .arg(QApplication::applicationName().toHtmlEscaped(),
                             QApplication::applicationVersion().toHtmlEscaped(),
                             QLocale().toString(built, "dd MMMM yyyy HH:mm")));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(360, 200);
    // A QLabel has no clicked signal, so eventFilter catches its mouse release instead.
    Image1->installEventFilter(this);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Image1, 1);
    l->addWidget(Button1);
    setFixedSize(sizeHint());
    connect(Button1, &QPushButton::clicked, this, &TAboutFrm::Button1Click);
}

bool TAboutFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == Image1 && e->type() == QEvent::MouseButtonRelease) Image1Click();
    return QDialog::eventFilter(watched, e);
}

void TAboutFrm::Image1Click() { close(); }

void TAboutFrm::Button1Click() {
    TDMFrm &dm = *DMFrm;
    const QString file = ui::Dialogs::openFile("Buka Skrip", {}, ScriptFilter, this);
    // The owner's password is asked now, never taken from the settings: the box is open to everyone.
    QString ownerPassword;
    if (file.isEmpty() ||
        !ui::Dialogs::inputBox("AboutFrm", "Password schema " + dm.OS.schema().toUpper(), ownerPassword, this, true) ||
        ownerPassword.isEmpty()) {
        ui::Dialogs::info(NotUpdated, this);
        close();
        return;
    }
    db::Session &os2 = dm.OS2;
    // The typed password stays in the shared session only for the connect: both outcomes put the
    // former one back. User, server and schema stay as set here.
    const QString kept = os2.password;
    os2.disconnect();
    os2.userName = dm.OS.schema().toLower();
    os2.server = dm.OS.server;
    os2.setSchema(dm.OS.schema());
    os2.password = ownerPassword;
    try {
        os2.connect();
    } catch (const db::DbError &) {
        os2.password = kept;
        ui::Dialogs::info(NotUpdated, this);
        close();
        return;
    }
    os2.password = kept;
    // All or nothing: a script that stops half-way would leave the schema between two versions.
    db::Script::Outcome outcome;
    try {
        os2.begin();
        outcome = db::Script::runFile(os2, file);
        if (outcome.ok()) os2.commit();
        else if (os2.inTransaction()) os2.rollback();
    } catch (const db::DbError &e) {
        // A script error already recorded wins over a failure of the rollback that followed it.
        if (!outcome.error) outcome.error = e;
    }
    os2.disconnect();
    if (!outcome.ok()) {
        ui::Dialogs::error(QStringLiteral("%1\n\nUpdate dibatalkan, tidak ada perubahan yang disimpan.")
                               .arg(outcome.error->message()),
                           this);
        // Only this way out leaves the box open, so another script can be picked.
        return;
    }
    ui::Dialogs::info("SUKSES UPDATE!", this);
    close();
}

} // namespace kalvora::app
