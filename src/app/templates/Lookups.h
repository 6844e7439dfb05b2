#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QObject;
class QWidget;

namespace kalvora::app {

// Closes and opens a query with the statement and parameters it holds. A refusal shows the
// server's message and leaves the query closed; false then.
bool reopenQuery(db::Query &query, QWidget *parent);

// Finds the code typed into `field` of `record` in `list` (the first row whose code begins with
// it: an exact code sorts first) and completes the typed code to the row's whole code, so that the
// code and what is copied from the row agree. False, with nothing changed, when no row begins
// with it.
bool pickCode(db::Dataset &record, const QString &field, db::Query &list, const QString &listField = {});

// A header code changed: the shared list (opened when closed) gives the row's name, or "Data tidak
// ditemukan !" and the name kept. An empty code looks nothing up.
void pickNamed(db::Dataset &header, const QString &codeField, const QString &nameField, db::Query &list,
               const QString &listCode, const QString &listName, QWidget *parent);

// A lookup dialog in a line-grid cell (a grid's CustomEdit control `name`) over `list`, shown in
// `columns`, writing its `field`: its user buttons by caption, the handler when it opens and the
// one when a row was picked; `canOpen`, where given, may keep the list closed (it says why).
// `context` owns the connections.
ui::DBGrid::EditorFactory cellLookup(QObject *context, const char *name, db::Query *list,
                                     const QStringList &columns, const QString &field,
                                     std::vector<std::pair<QString, std::function<void()>>> buttons,
                                     std::function<void()> enter, std::function<void()> closeUp,
                                     std::function<bool()> canOpen = {});

} // namespace kalvora::app
