#pragma once

#include "app/ChildForm.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kalvora::app {

struct MenuRights;

// Which right flags a menu command copies into its form.
enum class RightsKind {
    None,         // no flags (all stay false)
    Five,         // CanAdd, CanEdit, CanDelete, CanPrint, CanExport
    Six,          // the five and CanUnpost
    Seven,        // the six and CanRead
    SixUnpost2,   // the six and CanUnpost2
    Nine,         // the six, CanUnpost2, CanUnpost3 and CanRead
};

// How the command titles the form.
enum class TitleRule {
    Caption,      // caption := menu caption; title := " " + caption in upper case
    PageCaption,  // caption := menu caption; title := five blanks + the main page's caption as it is
    CaptionOnly,  // caption := menu caption; the title keeps its design
    TitleOnly,    // the form keeps its own caption; title := " " + that caption in upper case
    TitleLabel,   // administration forms: caption and title label := menu caption
};

using FormFactory = std::function<ChildForm *(QWidget *owner)>;

// A command's entry: the menu item (or tool button) that opens a form, how it titles the form and
// which rights it copies (one row of the central command table), and how to build the form.
struct FormEntry {
    QString menuItem;     // component name of the menu item: "PO1"
    QString formClass;    // "TPOFrm"; its component name and instance variable drop the "T"
    RightsKind rights = RightsKind::Five;
    TitleRule title = TitleRule::Caption;
    QString pageCaption;  // PageCaption: the main page's caption
    FormFactory create;
    bool pending = false;  // the generic stand-in until the form itself is written
};

namespace FormRegistry {

// The form's own factory, by class name; its command comes from the central table, where a form
// without its own factory opens the generic stand-in.
void addFactory(const QString &formClass, FormFactory create);
const FormEntry *find(const QString &menuItem);
std::vector<const FormEntry *> all();
// Factories of classes that no command of the table opens: none in a sound build.
QStringList unlistedClasses();
// Whether the form's command copies the read right CanRead; a form no command opens gets its
// rights from its caller, which may give it.
bool copiesReadRight(const QString &formClass);
// Forms that no menu item opens: a caller creates them by class name and gives them their rights.
void addFormWithoutMenu(const QString &formClass, FormFactory create);
// Their entries: no menu item, no rights copied, titled by the caption their caller gives.
std::vector<FormEntry> formsWithoutMenu();
// The form instance variable of a form class: empty while the form does not exist.
QPointer<ChildForm> &instance(const QString &formClass);

} // namespace FormRegistry

// The central command table (MenuCommands.cpp): every menu command with the form class it opens.
const std::vector<FormEntry> &menuCommands();

// Copies the flags of the given kind from a rights row (all false without one).
void copyRights(ChildForm &form, RightsKind kind, const std::optional<MenuRights> &row);

// A form's .cpp declares one of these at namespace scope to register its factory.
struct FormRegistration {
    FormRegistration(const QString &formClass, FormFactory create) {
        FormRegistry::addFactory(formClass, std::move(create));
    }
};

template <class Form>
FormRegistration registerForm(const QString &formClass) {
    return {formClass, [](QWidget *owner) -> ChildForm * { return new Form(owner); }};
}

struct FormWithoutMenuRegistration {
    FormWithoutMenuRegistration(const QString &formClass, FormFactory create) {
        FormRegistry::addFormWithoutMenu(formClass, std::move(create));
    }
};

template <class Form>
FormWithoutMenuRegistration registerFormWithoutMenu(const QString &formClass) {
    return {formClass, [](QWidget *owner) -> ChildForm * { return new Form(owner); }};
}

} // namespace kalvora::app
