/*
 * Shows modal dialogs and hands back the user's answers. The free functions in Dialogs hold no
 * state: they forward to the handler kept by current(), which starts as RealDialogs and can be
 * swapped by setHandler(). RealDialogs blocks until the user answers and writes to the caller's
 * reference arguments only after acceptance. ScriptedDialogs opens no window: a call that asks
 * something is recorded in shown, passed to onShow, then answered from the front of its queue or
 * by a default when the queue is empty.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace kalvora::ui {

namespace {

// Apart from file names, which chooseFile asks for, each dialog is a local object. It and its
// child widgets are gone when the call returns, so answers are copied out before that.
class RealDialogs : public DialogHandler {
public:
    void message(QWidget *parent, Icon icon, const QString &caption, const QString &text) override {
        // Icon::Question has no case of its own and falls through to the information icon.
        QMessageBox::Icon i = icon == Icon::Error     ? QMessageBox::Critical
                              : icon == Icon::Warning ? QMessageBox::Warning
                                                      : QMessageBox::Information;
        QMessageBox box(i, caption.isEmpty() ? QApplication::applicationName() : caption, text, QMessageBox::Ok,
                        parent);
        box.exec();
    }
    // Buttons in the house language: Qt's own are English.
    bool question(QWidget *parent, const QString &caption, const QString &text) override {
        // The buttons must be named here, because button() below finds only those the box already
        // has and returns null for others.
        QMessageBox box(QMessageBox::Question, caption.isEmpty() ? QApplication::applicationName() : caption, text,
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.button(QMessageBox::Yes)->setText("&Ya");
        box.button(QMessageBox::No)->setText("&Tidak");
        // Enter answers yes. Escape or closing the box counts as the No button, so the result is
        // then false.
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    bool input(QWidget *parent, const QString &caption, const QString &prompt, QString &value,
               bool password) override {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
        dialog.setTextValue(value);
        dialog.setOkButtonText("OK");
        dialog.setCancelButtonText("Batal");
        // On cancel the caller's value keeps the text it came in with.
        if (dialog.exec() != QDialog::Accepted) return false;
        value = dialog.textValue();
        return true;
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed,
                         const QString &filter) override {
        return chooseFile(parent, FileDialogMode::Save, caption, proposed, filter);
    }
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override {
        return chooseFile(parent, FileDialogMode::Open, caption, dir, filter);
    }
    // The three strings are both the offered values and the result. The cursor starts in User Name
    // when no user is offered, otherwise in Password.
    bool login(QWidget *parent, const QString &caption, QString &user, QString &password,
               QString &server) override {
        QDialog dlg(parent);
        dlg.setWindowTitle(caption);
        auto *form = new QFormLayout(&dlg);
        // These have no parent yet. addRow() hands them to the dialog, which deletes them at the
        // end of this call.
        auto *eUser = new QLineEdit(user), *ePass = new QLineEdit(password), *eServer = new QLineEdit(server);
        ePass->setEchoMode(QLineEdit::Password);
        eServer->setMinimumWidth(320);
        form->addRow("User Name", eUser);
        form->addRow("Password", ePass);
        form->addRow("Server", eServer);
        auto *buttons = new QDialogButtonBox;
        // The roles decide which signal the button box emits, and the two connections below turn
        // it into the result of exec(). Without them a click would leave the dialog open.
        buttons->addButton("Connect", QDialogButtonBox::AcceptRole)->setDefault(true);
        buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        form->addRow(buttons);
        (user.isEmpty() ? eUser : ePass)->setFocus();
        if (dlg.exec() != QDialog::Accepted) return false;
        // Blanks around user and server are dropped, so " budi " comes back as "budi". The
        // password is kept exactly as typed, since a blank may be part of it.
        user = eUser->text().trimmed();
        password = ePass->text();
        server = eServer->text().trimmed();
        return true;
    }
    Unsaved unsavedEdit(QWidget *parent, const QString &text) override {
        QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::NoButton, parent);
        QPushButton *save = box.addButton("Simpan", QMessageBox::AcceptRole);
        QPushButton *discard = box.addButton("Jangan Simpan", QMessageBox::DestructiveRole);
        QPushButton *cancel = box.addButton("Batal", QMessageBox::RejectRole);
        box.setDefaultButton(save);
        // Escape and the title bar's close button then count as Batal, not as one of the answers
        // that settle the edit.
        box.setEscapeButton(cancel);
        box.exec();
        // For buttons added by text, the number exec() returns is not a usable answer, so the
        // clicked button is compared instead. Whatever is neither save nor discard becomes Cancel.
        return box.clickedButton() == save ? Unsaved::Save : box.clickedButton() == discard ? Unsaved::Discard : Unsaved::Cancel;
    }
    void endProgram(int code) override {
        // Leave at once: nothing that the caller would run after this may run.
        QApplication::closeAllWindows();
        // Reached even when a window refuses to close. The stack is not unwound: locals of the
        // callers are not destroyed, but statics are, the handler in current() among them.
        std::exit(code);
    }
};

// Created on first use, so a dialog asked for during static initialisation still finds a handler.
// It returns the pointer itself by reference so that setHandler() can replace it.
std::unique_ptr<DialogHandler> &current() {
    static std::unique_ptr<DialogHandler> h = std::make_unique<RealDialogs>();
    return h;
}

} // namespace

namespace Dialogs {

// The reference is good only while that handler stays alive; do not keep it across a setHandler()
// call.
DialogHandler &handler() { return *current(); }

// Ownership moves both ways: the caller must hold the result to put the old handler back later,
// and dropping it destroys that handler.
std::unique_ptr<DialogHandler> setHandler(std::unique_ptr<DialogHandler> handler) {
    // From here until the next statement current() holds null, so nothing between the two may show
    // a dialog.
    auto old = std::move(current());
    current() = handler ? std::move(handler) : std::make_unique<RealDialogs>();
    return old;
}

// This and the next two pass an empty caption. RealDialogs replaces it with the application name,
// while ScriptedDialogs records it empty.
void info(const QString &text, QWidget *parent) {
    handler().message(parent, DialogHandler::Icon::Information, {}, text);
}
void warning(const QString &text, QWidget *parent) {
    handler().message(parent, DialogHandler::Icon::Warning, {}, text);
}
void error(const QString &text, QWidget *parent) { handler().message(parent, DialogHandler::Icon::Error, {}, text); }
bool yesNo(const QString &text, QWidget *parent, const QString &caption) {
    return handler().question(parent, caption, text);
}
// value is the text first offered and, when the result is true, the text entered.
bool inputBox(const QString &caption, const QString &prompt, QString &value, QWidget *parent, bool password) {
    return handler().input(parent, caption, prompt, value, password);
}
QString saveFile(const QString &caption, const QString &proposed, const QString &filter, QWidget *parent) {
    return handler().saveFileName(parent, caption, proposed, filter);
}
QString openFile(const QString &caption, const QString &dir, const QString &filter, QWidget *parent) {
    return handler().openFileName(parent, caption, dir, filter);
}
bool login(const QString &caption, QString &user, QString &password, QString &server, QWidget *parent) {
    return handler().login(parent, caption, user, password, server);
}
// Does not return under RealDialogs but does under ScriptedDialogs, so a caller must still behave
// sensibly if the lines after it run.
void endProgram(int code) { handler().endProgram(code); }
DialogHandler::Unsaved unsavedEdit(const QString &text, QWidget *parent) { return handler().unsavedEdit(parent, text); }

} // namespace Dialogs

// Recorded before onShow runs, so the callback already finds the entry in shown. The reference it
// receives lasts only until the next entry is added, for example by a dialog opened inside the
// callback.
void ScriptedDialogs::message(QWidget *, Icon, const QString &caption, const QString &text) {
    shown.push_back({"message", caption, text});
    if (onShow) onShow(shown.back());
}

bool ScriptedDialogs::question(QWidget *, const QString &caption, const QString &text) {
    shown.push_back({"question", caption, text});
    if (onShow) onShow(shown.back());
    // With questionAnswers {false, true} the first question gets no, the second yes, and the third
    // yes by this default.
    if (questionAnswers.empty()) return true;
    bool a = questionAnswers.front();
    questionAnswers.erase(questionAnswers.begin());
    return a;
}

bool ScriptedDialogs::input(QWidget *, const QString &caption, const QString &prompt, QString &value, bool) {
    // The text is recorded before any answer is applied: prompt "Jumlah" with value "5" gives
    // "Jumlah|5".
    shown.push_back({"input", caption, prompt + "|" + value});
    if (onShow) onShow(shown.back());
    if (inputs.empty()) return false;
    auto [ok, text] = inputs.front();
    inputs.erase(inputs.begin());
    // A refused entry is used up too, but its text is ignored and value stays as it was.
    if (ok) value = text;
    return ok;
}

// Shares the fileNames queue with openFileName(), so a test must list the names in the order the
// dialogs will come, whichever kind they are.
QString ScriptedDialogs::saveFileName(QWidget *, const QString &caption, const QString &proposed, const QString &) {
    shown.push_back({"save", caption, proposed});
    if (onShow) onShow(shown.back());
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedDialogs::openFileName(QWidget *, const QString &caption, const QString &dir, const QString &) {
    shown.push_back({"open", caption, dir});
    if (onShow) onShow(shown.back());
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

bool ScriptedDialogs::login(QWidget *, const QString &caption, QString &user, QString &password, QString &server) {
    // The password is never recorded.
    shown.push_back({"login", caption, user + "|" + server});
    if (onShow) onShow(shown.back());
    if (logins.empty()) return false;
    Login l = logins.front();
    logins.erase(logins.begin());
    // A refused login still uses up its entry, so {refused, accepted} plays a cancel followed by a
    // successful second try.
    if (!l.accepted) return false;
    if (!l.user.isEmpty()) user = l.user;
    // Unlike user and server, the password is replaced even by an empty one. If the dialog offers
    // "budi" and "srv1" and the entry fills in only the password, the result is "budi", that
    // password and "srv1".
    password = l.password;
    if (!l.server.isEmpty()) server = l.server;
    return true;
}

// Only notes the code and returns; nothing goes into shown and onShow is not called.
void ScriptedDialogs::endProgram(int code) { endedWith = code; }

DialogHandler::Unsaved ScriptedDialogs::unsavedEdit(QWidget *, const QString &text) {
    shown.push_back({"unsaved", {}, text});
    if (onShow) onShow(shown.back());
    // The same default as the base class, so a test that queues nothing sees the edit dropped.
    if (unsavedAnswers.empty()) return Unsaved::Discard;
    Unsaved a = unsavedAnswers.front();
    unsavedAnswers.erase(unsavedAnswers.begin());
    return a;
}

// Inputs, file dialogs, logins and unsaved-edit prompts are left out; look in shown for those.
QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == "message" || s.kind == "question") out << s.text;
    return out;
}

} // namespace kalvora::ui
