#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace kalvora::ui {

// Every message box, question, input box and file dialog of the program goes through the
// current handler, so that tests answer them and read what was shown. The default handler shows
// real Qt dialogs.
class DialogHandler {
public:
    enum class Icon { Information, Warning, Error, Question };
    virtual ~DialogHandler() = default;

    virtual void message(QWidget *parent, Icon icon, const QString &caption, const QString &text) = 0;
    virtual bool question(QWidget *parent, const QString &caption, const QString &text) = 0;
    // Returns false when cancelled.
    virtual bool input(QWidget *parent, const QString &caption, const QString &prompt, QString &value,
                       bool password) = 0;
    // Empty when cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed,
                                 const QString &filter) = 0;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    // The connect dialog: "User Name", "Password", "Server" under the given caption. Returns false
    // when cancelled; the three values come back as typed.
    virtual bool login(QWidget *parent, const QString &caption, QString &user, QString &password,
                       QString &server) = 0;
    // Called when the program must end at once (failed login, outdated program, ...).
    virtual void endProgram(int code) = 0;
    // Closing a window that holds an unsaved edit. A handler that cannot ask drops the edit, as
    // closing did before anyone asked.
    enum class Unsaved { Save, Discard, Cancel };
    virtual Unsaved unsavedEdit(QWidget *, const QString &) { return Unsaved::Discard; }
};

namespace Dialogs {

DialogHandler &handler();
// Installs a handler (tests); returns the previous one. Passing null restores the real dialogs.
std::unique_ptr<DialogHandler> setHandler(std::unique_ptr<DialogHandler> handler);

void info(const QString &text, QWidget *parent = nullptr);    // ShowMessage
void warning(const QString &text, QWidget *parent = nullptr);
void error(const QString &text, QWidget *parent = nullptr);
bool yesNo(const QString &text, QWidget *parent = nullptr, const QString &caption = {});
bool inputBox(const QString &caption, const QString &prompt, QString &value, QWidget *parent = nullptr,
              bool password = false);
QString saveFile(const QString &caption, const QString &proposed, const QString &filter,
                 QWidget *parent = nullptr);
QString openFile(const QString &caption, const QString &dir, const QString &filter, QWidget *parent = nullptr);
bool login(const QString &caption, QString &user, QString &password, QString &server, QWidget *parent = nullptr);
void endProgram(int code = 0);
DialogHandler::Unsaved unsavedEdit(const QString &text, QWidget *parent = nullptr);

// Runs one step of a user's action. What the server or the connection refuses is shown once, as
// its message, and ends the step; false then. Other exceptions (a veto, db::Abort) pass on.
template <class Step> bool attempt(QWidget *parent, Step &&step) {
    try {
        step();
        return true;
    } catch (const db::DbError &e) {
        error(e.message(), parent);
        return false;
    }
}

} // namespace Dialogs

// A handler for tests: answers from queues and records everything shown, in order.
class ScriptedDialogs : public DialogHandler {
public:
    struct Shown {
        QString kind;  // "message", "question", "input", "save", "open", "login", "unsaved"
        QString caption, text;
    };
    struct Login {
        bool accepted;
        QString user, password, server;  // empty user or server: keep what the dialog offered
    };
    std::vector<Shown> shown;
    std::vector<bool> questionAnswers;            // default: yes
    std::vector<std::pair<bool, QString>> inputs; // (accepted, text); default: cancelled
    QStringList fileNames;                        // default: cancelled
    std::vector<Login> logins;                    // default: cancelled; recorded as "user|server"
    std::vector<Unsaved> unsavedAnswers;          // default: discard
    int endedWith = -1;                           // exit code of endProgram, -1 when never called
    std::function<void(const Shown &)> onShow;    // e.g. to fail a test on an unexpected message

    void message(QWidget *, Icon, const QString &caption, const QString &text) override;
    bool question(QWidget *, const QString &caption, const QString &text) override;
    bool input(QWidget *, const QString &caption, const QString &prompt, QString &value, bool) override;
    QString saveFileName(QWidget *, const QString &caption, const QString &proposed, const QString &) override;
    QString openFileName(QWidget *, const QString &caption, const QString &dir, const QString &) override;
    bool login(QWidget *, const QString &caption, QString &user, QString &password, QString &server) override;
    void endProgram(int code) override;
    Unsaved unsavedEdit(QWidget *, const QString &text) override;

    QStringList messages() const;  // texts of the message boxes and questions, in order
};

} // namespace kalvora::ui
