#pragma once

#include "platform/ui/Dialogs.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kalvora::test {

// Answers every dialog from a script and keeps stored grid layouts in a folder of the test's own.
class UiSandbox {
public:
    UiSandbox() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        m_old = ui::Dialogs::setHandler(std::make_unique<ui::ScriptedDialogs>());
    }
    ~UiSandbox() { ui::Dialogs::setHandler(std::move(m_old)); }
    ui::ScriptedDialogs &dialogs() { return static_cast<ui::ScriptedDialogs &>(ui::Dialogs::handler()); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ui::DialogHandler> m_old;
};

} // namespace kalvora::test
