#pragma once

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
