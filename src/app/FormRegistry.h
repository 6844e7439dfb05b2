#pragma once

#include "app/ChildForm.h"

#include <QPointer>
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
    PrintExport,  // CanPrint and CanExport from the row; the others false
};

// How the command titles the form.
enum class TitleRule {
    Caption,      // caption := menu caption; title := " " + caption in upper case
    PageCaption,  // caption := menu caption; title := five blanks + the main page's caption as it is
    CaptionOnly,  // caption := menu caption; the title keeps its design
    TitleOnly,    // the form keeps its own caption; title := " " + that caption in upper case
    TitleLabel,   // administration forms: caption and title label := menu caption
};

// A form's entry: the menu item (or tool button) whose command opens it, and how to build it.
struct FormEntry {
    QString menuItem;     // component name of the menu item: "PO1"
    QString formClass;    // "TPOFrm"; its component name and instance variable drop the "T"
    RightsKind rights = RightsKind::Five;
    TitleRule title = TitleRule::Caption;
    QString pageCaption;  // PageCaption: the main page's caption
    std::function<ChildForm *(QWidget *owner)> create;
    bool pending = false;  // the generic stand-in until the form itself is written
};

namespace FormRegistry {

// A real form's entry replaces a pending one for the same menu item, whatever the order in
// which the static registrations run.
void add(FormEntry entry);
const FormEntry *find(const QString &menuItem);
std::vector<const FormEntry *> all();
// The form instance variable of a form class: empty while the form does not exist.
QPointer<ChildForm> &instance(const QString &formClass);

} // namespace FormRegistry

// Copies the flags of the given kind from a rights row (all false without one).
void copyRights(ChildForm &form, RightsKind kind, const std::optional<MenuRights> &row);

// A form's .cpp declares one of these at namespace scope to register itself.
struct FormRegistration {
    explicit FormRegistration(FormEntry entry) { FormRegistry::add(std::move(entry)); }
};

} // namespace kalvora::app
