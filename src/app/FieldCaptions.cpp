// The house captions: what a grid or lookup column shows over a field whose declaration gives no
// title, in the words the forms use for the same field elsewhere.
#include "platform/ui/ColumnSpec.h"

namespace kalvora::app {
namespace {

const ui::FieldCaptions captions{
    {"KD_PERK", "Kode"},
    {"NAMA_PERKIRAAN", "Nama Perkiraan"},
    {"ISDETAIL", "Detail"},
    {"JNS_BAYAR", "Jenis"},
    {"CARA_BAYAR", "Cara Bayar"},
    {"NO_SERI_FAKTUR", "No. Seri Faktur"},
    {"ID_REKANAN", "No. ID"},
    {"NAMA_REKANAN", "Nama"},
    {"PPN_RP", "PPN"},
    {"PPN10", "PPN 10%"},
};

} // namespace
} // namespace kalvora::app
