#pragma once

#include "app/templates/ListPrint.h"

namespace kalvora::master {

// A text column of a master list print whose long values wrap within it, the row growing, instead
// of being cut.
inline app::PrintColumn wrapping(const QString &title, const QString &field, double width) {
    return {title, field, width, Qt::AlignLeft, {}, {}, true};
}

// The list print of a register of addresses (depots, forwarders, customers, partners): code, name,
// address, town, contact and a whole telephone number, on Letter portrait.
inline app::ListPrint addressListPrint(const QString &codeField, const QString &nameTitle, const QString &nameField,
                                       const QString &phoneField, bool verificationSentence) {
    return {.columns = {{"KODE", codeField, 45},
                        wrapping(nameTitle, nameField, 150),
                        wrapping("A L A M A T", "ALAMAT", 185),
                        wrapping("K O T A", "KOTA", 85),
                        wrapping("CONTAC", "CP", 95),
                        {"TELEPON", phoneField, 110}},
            .verificationSentence = verificationSentence};
}

} // namespace kalvora::master
