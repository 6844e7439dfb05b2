#pragma once

#include "platform/db/Dataset.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QToolButton;

namespace kalvora::ui {

// The record buttons under a list: Prior, Next, Insert, Delete (after "Delete record?"), Edit,
// Post, Cancel. Buttons are enabled as the dataset's state allows and shown as the form's
// rights say; the navigator can be pointed at another list at any time.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { Prior, Next, Insert, Delete, Edit, Post, Cancel };
    static constexpr int ButtonCount = 7;

    explicit DBNavigator(QWidget *parent = nullptr);

    void setDataSource(db::Query *query);
    db::Query *dataSource() const { return m_query; }
    void setButtonVisible(Button b, bool visible);
    bool isButtonVisible(Button b) const;
    QToolButton *button(Button b) const { return m_buttons[b]; }
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }
    // What a click on the button does.
    void click(Button b);

signals:
    void clicked(kalvora::ui::DBNavigator::Button b);

private:
    void updateButtons();

    QPointer<db::Query> m_query;
    std::array<QToolButton *, ButtonCount> m_buttons{};
    bool m_confirmDelete = true;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace kalvora::ui
