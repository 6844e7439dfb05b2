// Looking codes up in lists: reopening a list, completing a typed code, and a lookup in a
// line-grid cell.
#include "app/templates/Lookups.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

namespace kalvora::app {

ui::DBGrid::EditorFactory cellLookup(QObject *context, const char *name, db::Query *list,
                                     const QStringList &columns, const QString &field,
                                     std::vector<std::pair<QString, std::function<void()>>> buttons,
                                     std::function<void()> enter, std::function<void()> closeUp,
                                     std::function<bool()> canOpen) {
    return [=](QWidget *parent) -> QWidget * {
        auto *edit = new ui::DBLookupEdit(parent);
        edit->setObjectName(name);
        edit->setLookupSource(list, columns, field);
        for (const auto &[caption, click] : buttons)
            edit->dialog()->addUserButton(caption);
        QObject::connect(edit->dialog(), &ui::LookupDialog::userButtonClicked, context,
                         [buttons](const QString &caption) {
                             for (const auto &[c, click] : buttons)
                                 if (c == caption) click();
                         });
        edit->onEnter = [enter, canOpen] {
            if (canOpen && !canOpen()) return false;
            enter();
            return true;
        };
        edit->onCloseUp = [closeUp](bool picked) {
            if (picked) closeUp();
        };
        return edit;
    };
}

bool reopenQuery(db::Query &query, QWidget *parent) {
    try {
        query.close();
        query.open();
        return true;
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), parent);
        return false;
    }
}

bool pickCode(db::Dataset &record, const QString &field, db::Query &list, const QString &listField) {
    const QString column = listField.isEmpty() ? field : listField;
    const QString typed = record.text(field);
    if (typed.isEmpty() || !list.isOpen() || !list.locatePrefix(column, typed)) return false;
    if (list.text(column) != typed) record.setValue(field, list.value(column));
    return true;
}

void pickNamed(db::Dataset &header, const QString &codeField, const QString &nameField, db::Query &list,
               const QString &listCode, const QString &listName, QWidget *parent) {
    if (header.text(codeField).isEmpty()) return;
    if (!list.isOpen() && !reopenQuery(list, parent)) return;
    if (pickCode(header, codeField, list, listCode))
        header.setValue(nameField, list.value(listName));
    else
        ui::Dialogs::info("Data tidak ditemukan !", parent);
}

} // namespace kalvora::app
