#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::app {

// The activity log: who did what to which document, read-only, from the main window's tool button.
class TLogAktifitasFrm : public TBrowseFrm {
    Q_OBJECT
public:
    explicit TLogAktifitasFrm(QWidget *owner = nullptr);
};

} // namespace kalvora::app
