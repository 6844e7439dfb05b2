#pragma once

#include "platform/report/ReportPages.h"

#include <QStringList>

namespace kalvora::report {

// Text items of laid-out pages whose box cuts off part of their text: a line of it, characters at
// its side, the end elided; one line each, empty when none.
QStringList cutTexts(const ReportPages &pages);

} // namespace kalvora::report
