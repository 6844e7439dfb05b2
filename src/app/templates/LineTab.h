#pragma once

#include <QObject>

class QWidget;

namespace kalvora::app {

// A tab beside the lines of a transaction form that the form declares (stock information, the
// journal): the template shows it as one more inner tab and tells it what happens there.
class LineTab : public QObject {
public:
    using QObject::QObject;
    // The tab's page, captioned as the tab.
    virtual QWidget *page() const = 0;
    virtual QString caption() const = 0;
    // The tab came to the front.
    virtual void shown() {}
    // The entry page shows a document or re-read it while this tab is in front.
    virtual void documentShown() {}
    // "Filter" beside the document: false when the tab has nothing to filter.
    virtual bool filter() { return false; }
    // "Export" while the tab is in front: false when it has nothing to export.
    virtual bool exportGrid() { return false; }
};

} // namespace kalvora::app
