/*
 * Checks exact decimal arithmetic and its text forms, then the display formats built on it. Most
 * cases turn a literal into a Decimal through one helper and compare the resulting text, so the
 * number of fraction digits counts as well as the value. The expected text of the locale-dependent
 * cases holds only under the Indonesian default locale that the test main sets.
 */
#include "platform/db/Decimal.h"
#include "platform/db/DisplayFormat.h"

#include <QDateTime>
#include <gtest/gtest.h>

using kalvora::db::Decimal;
using kalvora::db::DisplayFormat;

namespace {
Decimal dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }
} // namespace

TEST(Decimal, ArithmeticIsExact) {
    EXPECT_EQ((dec("0.1") + dec("0.2")).toString(), "0.3");
    EXPECT_EQ((dec("1234567890123456789.12") - dec("0.01")).toString(), "1234567890123456789.11");
    EXPECT_EQ((dec("12.50") * dec("3")).toString(), "37.50");
    EXPECT_EQ((dec("-2.5") * dec("1.25")).toString(), "-3.125");
    // The second argument is the number of fraction digits kept. -2/3 = -0.666... becomes -0.67,
    // so the sign does not change how the size is rounded.
    EXPECT_EQ(dec("10").divided(dec("3"), 2).toString(), "3.33");
    EXPECT_EQ(dec("-2").divided(dec("3"), 2).toString(), "-0.67");
    // Halves round away from zero on both sides; rounding them to the even digit would give 2.34.
    // Rounding also pads, so 7 becomes 7.00.
    EXPECT_EQ(dec("2.345").rounded(2).toString(), "2.35");
    EXPECT_EQ(dec("-2.345").rounded(2).toString(), "-2.35");
    EXPECT_EQ(dec("7").rounded(2).toString(), "7.00");
    // Equality compares values, not digits: 1.5 equals 1.50 although their texts differ.
    EXPECT_TRUE(dec("1.5") == dec("1.50"));
    EXPECT_TRUE(dec("-1") < dec("0.001"));
    EXPECT_FALSE(Decimal::parse(u"NaN").has_value());
    EXPECT_FALSE(Decimal::parse(u"1e3").has_value());
    EXPECT_EQ(Decimal::parse(u"-0.05")->toString(), "-0.05");
    EXPECT_THROW(dec("1").divided(dec("0"), 2), std::domain_error);
    // What a user types follows the workstation: "12.500" is twelve thousand five hundred here.
    EXPECT_EQ(Decimal::fromLocaleString("12.500", QLocale())->toString(), "12500");
    EXPECT_EQ(Decimal::fromLocaleString("-1.234,5", QLocale())->toString(), "-1234.5");
    EXPECT_FALSE(Decimal::fromLocaleString("12a", QLocale()).has_value());
}

TEST(Decimal, TextReadsBackAsWritten) {
    // Beyond 64 bits, leading zeros of a fraction, zero with a scale, a sign on a fraction.
    for (const char *text : {"0", "7", "-7", "0.00", "0.05", "-0.05", "10.50", "-1234567.89",
                             "18446744073709551615", "18446744073709551616.25", "-99999999999999999999999999999999999999",
                             "0.00000000000000000000000000000000000001"})
        EXPECT_EQ(dec(text).toString(), QString::fromLatin1(text)) << text;
    EXPECT_EQ(dec(".5").toString(), "0.5");
    EXPECT_EQ(dec("+3.0").toString(), "3.0");
}

TEST(DisplayFormat, NumbersWithTheWorkstationSeparators) {
    // The test main pins Indonesian: "." groups thousands, "," is the decimal point.
    struct Case {
        // The value is rounded to the format's digits before a section is chosen: 0.4 under "#,#"
        // becomes 0 and shows the third section. A negative shown by its own section gets no added
        // minus, so -7 under "(#,#);#,#;-" gives 7.
        const char *value, *format, *want;
    } cases[] = {
        {"1234567", "#,#;(#,#);-", "1.234.567"},
        {"-1234.4", "#,#;(#,#);-", "(1.234)"},
        {"0", "#,#;(#,#);-", "-"},
        {"0.4", "#,#;(#,#);-", "-"},
        {"0", "#,#;0", ""},
        {"12", "#,#;0", "12"},
        {"1234.5", "0.0,0;(0.0,0);-", "1.234,50"},
        {"-0.456", "0.0,0;(0.0,0);-", "(0,46)"},
        {"0", "0.0,0;(0.0,0);-", "-"},
        {"1234.567", "#,#0.00;(#,#0.00);", "1.234,57"},
        {"-5", "#,#0.00;(#,#0.00);", "(5,00)"},
        {"0", "#,#0.00;(#,#0.00);", "0,00"},
        // Two sections are positive;negative: a negative shows the bare "-", zero the empty first.
        {"0", "#,#;-", ""},
        {"-1500", "#,#;-", "-"},
        {"-1500", "#,#", "-1.500"},
        {"0", "#,#", ""},
        {"999.5", "#,#", "1.000"},
        {"12.5", "0.0,0 %;(0.0,0 %);-", "12,50 %"},
        {"-7", "(#,#);#,#;-", "7"},
        {"7", "(#,#);#,#;-", "(7)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplayFormat::number(dec(c.value), c.format), QString::fromUtf8(c.want))
            << c.value << " with " << c.format;
}

// Letter case does not matter, and "mm" depends on its place: 12 for the month in "DD/MM/YYYY",
// but 07 for the minutes after "hh:".
TEST(DisplayFormat, DatesWithTheWorkstationMonthNames) {
    QDateTime t(QDate(2024, 12, 5), QTime(14, 7, 9));
    struct Case {
        const char *format, *want;
    } cases[] = {
        {"dd mmm yyyy", "05 Des 2024"},
        {"dd mmm yyyy hh:mm", "05 Des 2024 14:07"},
        {"dd mmmm yyyy HH:MM", "05 Desember 2024 14:07"},
        {"DD/MM/YYYY", "05/12/2024"},
        {"dd mmm", "05 Des"},
        {"yyyy/mm/dd", "2024/12/05"},
    };
    for (const Case &c : cases) EXPECT_EQ(DisplayFormat::dateTime(t, c.format), QString::fromUtf8(c.want)) << c.format;
    EXPECT_EQ(DisplayFormat::format(QVariant(), "dd mmm yyyy"), "");
    // A Decimal inside a QVariant takes the number path: -3.5 picks the second section and gives
    // (3,50).
    EXPECT_EQ(DisplayFormat::format(QVariant::fromValue(dec("-3.5")), "#,#0.00;(#,#0.00);"), "(3,50)");
}
