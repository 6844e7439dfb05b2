/*
 * Keeps the forms' factories, joins them with the central command table and holds the pointer to
 * each form's instance. Factories arrive during static initialisation; the first look-up then
 * builds the joined entries once, and later look-ups read that result.
 */
#include "app/FormRegistry.h"

#include "app/DMFrm.h"

#include <map>

namespace kalvora::app {

namespace {

// A function's static is built on first use, so a registration in another source file finds the
// map ready whatever the order of initialisation.
std::map<QString, FormFactory> &factories() {
    static std::map<QString, FormFactory> f;
    return f;
}

// The table's commands with the factories registered so far; built at the first look-up, when
// every static registration has run.
std::map<QString, FormEntry> &entries() {
    // Built once: a factory added after the first look-up does not show up in these entries.
    static std::map<QString, FormEntry> e = [] {
        std::map<QString, FormEntry> built;
        for (FormEntry entry : menuCommands()) {
            auto f = factories().find(entry.formClass);
            if (f != factories().end()) {
                entry.create = f->second;
                entry.pending = false;
            }
            // Of two commands with the same menu item, the later one in the table stays.
            built.insert_or_assign(entry.menuItem, std::move(entry));
        }
        return built;
    }();
    return e;
}

std::map<QString, FormFactory> &withoutMenu() {
    static std::map<QString, FormFactory> f;
    return f;
}

std::map<QString, QPointer<ChildForm>> &instances() {
    static std::map<QString, QPointer<ChildForm>> i;
    return i;
}

} // namespace

namespace FormRegistry {

void addFactory(const QString &formClass, FormFactory create) { factories().insert_or_assign(formClass, std::move(create)); }

// The pointer stays valid, as the map is not changed once built.
const FormEntry *find(const QString &menuItem) {
    auto it = entries().find(menuItem);
    return it == entries().end() ? nullptr : &it->second;
}

std::vector<const FormEntry *> all() {
    std::vector<const FormEntry *> out;
    for (const auto &[name, entry] : entries()) out.push_back(&entry);
    return out;
}

QStringList unlistedClasses() {
    QStringList out;
    for (const auto &[cls, factory] : factories()) {
        bool listed = false;
        for (const FormEntry &e : menuCommands()) listed = listed || e.formClass == cls;
        if (!listed) out << cls;
    }
    return out;
}

// The first command of the class decides, even if a later one copies other rights.
bool copiesReadRight(const QString &formClass) {
    for (const FormEntry &e : menuCommands())
        if (e.formClass == formClass) return e.rights == RightsKind::Seven || e.rights == RightsKind::Nine;
    return true;
}

void addFormWithoutMenu(const QString &formClass, FormFactory create) {
    withoutMenu().insert_or_assign(formClass, std::move(create));
}

std::vector<FormEntry> formsWithoutMenu() {
    std::vector<FormEntry> out;
    for (const auto &[cls, factory] : withoutMenu())
        out.push_back({.menuItem = {}, .formClass = cls, .rights = RightsKind::None, .create = factory});
    return out;
}

// The first call for a class adds an empty pointer. The reference remains good when others are
// added, because map nodes do not move.
QPointer<ChildForm> &instance(const QString &formClass) { return instances()[formClass]; }

} // namespace FormRegistry

// Works upwards and stops early, so flags outside the kind keep their value. SixUnpost2, for
// instance, sets the five, CanUnpost and CanUnpost2, and leaves CanUnpost3 and CanRead alone.
void copyRights(ChildForm &f, RightsKind kind, const std::optional<MenuRights> &row) {
    const MenuRights r = row.value_or(MenuRights{});
    if (kind == RightsKind::None) return;
    f.CanAdd = r.isAdd;
    f.CanEdit = r.isEdit;
    f.CanDelete = r.isDel;
    f.CanPrint = r.isPrint;
    f.CanExport = r.isExport;
    if (kind == RightsKind::Five) return;
    f.CanUnpost = r.isUnpost;
    if (kind == RightsKind::SixUnpost2 || kind == RightsKind::Nine) f.CanUnpost2 = r.isUnpost2;
    if (kind == RightsKind::Nine) f.CanUnpost3 = r.isUnpost3;
    if (kind == RightsKind::Seven || kind == RightsKind::Nine) f.CanRead = r.isRead;
}

} // namespace kalvora::app
