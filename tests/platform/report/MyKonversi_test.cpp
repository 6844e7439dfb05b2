/*
 * Checks the conversion of amounts into Indonesian or English words followed by a unit. A table
 * covers the wording through the setters, with a new converter for each row. A second test keeps
 * one converter and changes one input at a time, so its expected results depend on the order of
 * the writes, including those made through Qt properties.
 */
#include "platform/report/MyKonversi.h"

#include <QVariant>
#include <gtest/gtest.h>

using kalvora::report::TMyKonversi;

namespace {

// The rows fix rules that differ by language. Indonesian rounds to two decimals and speaks each
// digit, so 1234.5 ends in "Lima Nol" and 0.999 becomes "Satu". English keeps three decimals in
// 1.996, speaks leading zeros as "Null" and reads the rest as one number, so 12.25 ends in "Twenty
// Five".
struct Case {
    TMyKonversi::TBahasa bahasa;
    // An empty unit still leaves the separating blank, as in "Seratus ".
    const char *satuan;
    // Amounts of 1e15 and beyond, of either sign, give the asterisk mask. The largest amount
    // spelled out, 999999999999999, is below 2^53 and so exact in a double.
    double nilai;
    const char *words;
};

// MyIDR: Indonesian "Rupiah"; MyIDR_en: English "Rupiah"; MyUSD: English "US Dollar".
const Case kCases[] = {
    {TMyKonversi::Indonesia, "Rupiah", 0, "Nol Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 1000, "Seribu Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 100, "Seratus Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 1000000, "Satu Juta Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 100000, "Seratus Ribu Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 11000, "Sebelas Ribu Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 1000005, "Satu Juta Lima Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 1234.5, "Seribu Dua Ratus Tiga Puluh Empat Koma Lima Nol Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 0.05, "Nol Koma Nol Lima Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", -250, "Negatif Dua Ratus Lima Puluh Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 17, "Tujuh Belas Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 2001000000, "Dua Miliar Satu Juta Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 3000000000000, "Tiga Triliun Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 999999999999999,
     "Sembilan Ratus Sembilan Puluh Sembilan Triliun "
     "Sembilan Ratus Sembilan Puluh Sembilan Miliar "
     "Sembilan Ratus Sembilan Puluh Sembilan Juta "
     "Sembilan Ratus Sembilan Puluh Sembilan Ribu "
     "Sembilan Ratus Sembilan Puluh Sembilan Rupiah"},
    {TMyKonversi::Indonesia, "Rupiah", 0.999, "Satu Rupiah"},
    {TMyKonversi::Indonesia, "", 100, "Seratus "},
    {TMyKonversi::Indonesia, "Rupiah", 1e15, "***,***,***,***,***.**"},
    {TMyKonversi::Indonesia, "Rupiah", -1e15, "***,***,***,***,***.**"},
    {TMyKonversi::Inggris, "Rupiah", 0, "Null Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", 200, "Two Hundred Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", 115, "One Hundred and Fifteen Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", 13, "Thirteen Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", -250, "Negative Two Hundred and Fifty Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", 0.05, "Null Point Null Five Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", 0.005, "Null Point Null Null Five Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", 12.25, "Twelve Point Twenty Five Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", 85, "Eighty Five Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", 1000005, "One Million Five Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", 1000000000000, "One Trillion Rupiah"},
    {TMyKonversi::Inggris, "Rupiah", 1.996, "One Point Nine Hundred and Ninety Six Rupiah"},
    {TMyKonversi::Inggris, "US Dollar", 11345, "Eleven Thousand Three Hundred and Forty Five US Dollar"},
    {TMyKonversi::Inggris, "US Dollar", 40.5, "Forty Point Five US Dollar"},
    {TMyKonversi::Inggris, "US Dollar", 2e15, "***,***,***,***,***.**"},
};

} // namespace

TEST(MyKonversi, WordsForEachLanguageAndUnit) {
    for (const Case &c : kCases) {
        // A new object per row keeps language and unit from leaking into the next case.
        TMyKonversi k;
        k.setBahasa(c.bahasa);
        k.setSatuan(QString::fromUtf8(c.satuan));
        k.setNilai(c.nilai);
        // The amount and unit are added to the failure message to help find the row in the table.
        EXPECT_EQ(k.hasilKonversi().toStdString(), c.words) << "Nilai " << c.nilai << " Satuan " << c.satuan;
    }
}

TEST(MyKonversi, DefaultsAndRecomputeOnEveryWrite) {
    TMyKonversi k;
    EXPECT_EQ(k.nilai(), 0);
    EXPECT_EQ(k.bahasa(), TMyKonversi::Indonesia);
    EXPECT_EQ(k.satuan(), "Rupiah");
    // The words are already there before the first write.
    EXPECT_EQ(k.hasilKonversi(), "Nol Rupiah");

    k.setNilai(200);
    EXPECT_EQ(k.hasilKonversi(), "Dua Ratus Rupiah");
    // Only the language changes; the stored 200 is converted again without another setNilai.
    k.setBahasa(TMyKonversi::Inggris);
    EXPECT_EQ(k.hasilKonversi(), "Two Hundred Rupiah");
    k.setSatuan("US Dollar");
    EXPECT_EQ(k.hasilKonversi(), "Two Hundred US Dollar");
    // The setter accepts a value but has no effect: the result stays derived from amount, language
    // and unit.
    k.setHasilKonversi("anything");
    EXPECT_EQ(k.hasilKonversi(), "Two Hundred US Dollar");

    // Stored with the layout as properties, as the data module's instances are.
    k.setProperty("Nilai", 11345.0);
    // The property write recomputes just as the setter does, using the English language and the
    // dollar unit left from the steps above.
    EXPECT_EQ(k.property("HasilKonversi").toString(),
              "Eleven Thousand Three Hundred and Forty Five US Dollar");
    // Changing the language leaves the unit alone, so Indonesian words are followed by "US
    // Dollar".
    k.setProperty("Bahasa", QVariant::fromValue(TMyKonversi::Indonesia));
    EXPECT_EQ(k.property("HasilKonversi").toString(), "Sebelas Ribu Tiga Ratus Empat Puluh Lima US Dollar");
}
