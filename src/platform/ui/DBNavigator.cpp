/*
 * Shows a row of tool buttons that steer a query and greys them out to match its state. A click
 * goes through click(), which calls the query, or the Dataset behind it for the editing commands,
 * and then refreshes the buttons. The query's own signals lead to the same updateButtons(), so
 * moves and edits made elsewhere show here too. A query that is not a Dataset gets Prior and Next
 * only.
 */
#include "platform/ui/DBNavigator.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace kalvora::ui {

DBNavigator::DBNavigator(QWidget *parent) : QWidget(parent) {
    // Both arrays are indexed by the Button value, so their order must match the enum: 3 gives
    // "nbDelete" and the minus sign.
    static const char *const names[] = {"Prior", "Next", "Insert", "Delete", "Edit", "Post", "Cancel"};
    static const char *const glyphs[] = {"\u25C0", "\u25B6", "+", "\u2212", "\u25B2", "\u2714", "\u2716"};
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("nb") + names[i]);
        b->setText(QString::fromUtf8(glyphs[i]));
        b->setToolTip(names[i]);
        b->setMinimumWidth(24);
        connect(b, &QToolButton::clicked, this, [this, i] { click(Button(i)); });
        layout->addWidget(b);
        m_buttons[i] = b;
    }
    updateButtons();
}

void DBNavigator::setDataSource(db::Query *query) {
    // The old connections go first, or the previous query would keep refreshing these buttons. A
    // null query is accepted and leaves them disabled.
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_query = query;
    if (query) {
        m_connections << connect(query, &db::Query::stateChanged, this, &DBNavigator::updateButtons)
                      << connect(query, &db::Query::currentRowChanged, this, &DBNavigator::updateButtons)
                      << connect(query, &db::Query::reset, this, &DBNavigator::updateButtons)
                      << connect(query, &db::Query::rowsFetched, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setButtonVisible(Button b, bool visible) {
    m_buttons[b]->setVisible(visible);
}

bool DBNavigator::isButtonVisible(Button b) const {
    // isHidden() tells the button's own setting, so the answer holds even before the window is
    // shown.
    return !m_buttons[b]->isHidden();
}

void DBNavigator::updateButtons() {
    db::Query *q = m_query;
    auto *ds = qobject_cast<db::Dataset *>(q);
    const bool open = q && q->isOpen();
    const bool editing = ds && ds->isEditing();
    const bool writable = open && ds && !ds->isReadOnly();
    const int row = open ? q->currentRow() : -1;
    m_buttons[Prior]->setEnabled(open && row > 0);
    // On the last loaded row, say row 49 of 50, Next stays enabled while the query can fetch more.
    m_buttons[Next]->setEnabled(open && (row + 1 < q->rowCount() || q->canFetchMore()));
    m_buttons[Insert]->setEnabled(writable && !editing);
    m_buttons[Delete]->setEnabled(writable && row >= 0 && !editing);
    m_buttons[Edit]->setEnabled(writable && row >= 0 && !editing);
    m_buttons[Post]->setEnabled(editing);
    m_buttons[Cancel]->setEnabled(editing);
}

void DBNavigator::click(Button b) {
    db::Query *q = m_query;
    if (!q || !q->isOpen()) return;
    auto *ds = qobject_cast<db::Dataset *>(q);
    try {
        switch (b) {
        case Prior:
            q->prior();
            break;
        case Next:
            q->next();
            break;
        case Insert:
            if (ds) ds->insert();
            break;
        case Delete:
            // The question is asked only when there is a Dataset to delete from.
            if (ds && (!m_confirmDelete || Dialogs::yesNo("Delete record?", this))) ds->remove();
            break;
        case Edit:
            if (ds) ds->edit();
            break;
        case Post:
            if (ds) ds->post();
            break;
        case Cancel:
            if (ds) ds->cancel();
            break;
        }
    } catch (const db::Abort &) {
    } catch (const db::DbError &e) {
        Dialogs::error(e.message());
    }
    updateButtons();
    // Sent after a refused, declined or failed command as well, so it does not mean success.
    emit clicked(b);
}

} // namespace kalvora::ui
