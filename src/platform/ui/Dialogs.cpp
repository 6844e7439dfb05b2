#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace kalvora::ui {

namespace {

class RealDialogs : public DialogHandler {
public:
    void message(QWidget *parent, Icon icon, const QString &caption, const QString &text) override {
        QMessageBox::Icon i = icon == Icon::Error     ? QMessageBox::Critical
                              : icon == Icon::Warning ? QMessageBox::Warning
                                                      : QMessageBox::Information;
        QMessageBox box(i, caption.isEmpty() ? QApplication::applicationName() : caption, text, QMessageBox::Ok,
                        parent);
        box.exec();
    }
    bool question(QWidget *parent, const QString &caption, const QString &text) override {
        return QMessageBox::question(parent, caption.isEmpty() ? QApplication::applicationName() : caption, text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    bool input(QWidget *parent, const QString &caption, const QString &prompt, QString &value,
               bool password) override {
        bool ok = false;
        QString v = QInputDialog::getText(parent, caption, prompt, password ? QLineEdit::Password : QLineEdit::Normal,
                                          value, &ok);
        if (ok) value = v;
        return ok;
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed,
                         const QString &filter) override {
        return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    }
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    void endProgram(int code) override {
        // Leave at once: nothing that the caller would run after this may run.
        QApplication::closeAllWindows();
        std::exit(code);
    }
};

std::unique_ptr<DialogHandler> &current() {
    static std::unique_ptr<DialogHandler> h = std::make_unique<RealDialogs>();
    return h;
}

} // namespace

namespace Dialogs {

DialogHandler &handler() { return *current(); }

std::unique_ptr<DialogHandler> setHandler(std::unique_ptr<DialogHandler> handler) {
    auto old = std::move(current());
    current() = handler ? std::move(handler) : std::make_unique<RealDialogs>();
    return old;
}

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
bool inputBox(const QString &caption, const QString &prompt, QString &value, QWidget *parent, bool password) {
    return handler().input(parent, caption, prompt, value, password);
}
QString saveFile(const QString &caption, const QString &proposed, const QString &filter, QWidget *parent) {
    return handler().saveFileName(parent, caption, proposed, filter);
}
QString openFile(const QString &caption, const QString &dir, const QString &filter, QWidget *parent) {
    return handler().openFileName(parent, caption, dir, filter);
}
void endProgram(int code) { handler().endProgram(code); }

} // namespace Dialogs

void ScriptedDialogs::message(QWidget *, Icon, const QString &caption, const QString &text) {
    shown.push_back({"message", caption, text});
    if (onShow) onShow(shown.back());
}

bool ScriptedDialogs::question(QWidget *, const QString &caption, const QString &text) {
    shown.push_back({"question", caption, text});
    if (onShow) onShow(shown.back());
    if (questionAnswers.empty()) return true;
    bool a = questionAnswers.front();
    questionAnswers.erase(questionAnswers.begin());
    return a;
}

bool ScriptedDialogs::input(QWidget *, const QString &caption, const QString &prompt, QString &value, bool) {
    shown.push_back({"input", caption, prompt + "|" + value});
    if (onShow) onShow(shown.back());
    if (inputs.empty()) return false;
    auto [ok, text] = inputs.front();
    inputs.erase(inputs.begin());
    if (ok) value = text;
    return ok;
}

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

void ScriptedDialogs::endProgram(int code) { endedWith = code; }

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == "message" || s.kind == "question") out << s.text;
    return out;
}

} // namespace kalvora::ui
