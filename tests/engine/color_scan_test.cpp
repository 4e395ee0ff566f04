// The picture workers read SVG colours with colorScan in place of sscanf:
// for the forms nanosvg asks for, it must read what sscanf reads. (Where C
// libraries differ among themselves, "1e%" say, no case is asked.)
#include <gtest/gtest.h>

#include <cstdio>

#include "web/raster/color_scan.h"

namespace spk::test {
namespace {

// Holds bare pointers, so both strings must outlive the parameterised cases; the string literals
// below do.
struct Written {
    const char* format;
    const char* text;
};

class ColorScan : public ::testing::TestWithParam<Written> {};

TEST_P(ColorScan, ReadsAsSscanfDoes) {
    const auto& [format, text] = GetParam();
    // An f anywhere in the format picks the float branch, so a format with a literal f beside %x
    // or %u would pass the wrong pointer types.
    if (std::string(format).find('f') != std::string::npos) {
        float a[3] = {-1, -1, -1}, b[3] = {-1, -1, -1};
        int n = colorScan(text, format, &a[0], &a[1], &a[2]);
        // Stops the case on a mismatch, since n bounds the loop below; at 0 or EOF no value is
        // compared.
        ASSERT_EQ(n, std::sscanf(text, format, &b[0], &b[1], &b[2])) << text;
        // Allows a few units in the last place: colorScan builds fractions and exponents by
        // repeated steps of ten, which may round differently.
        for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(a[i], b[i]) << text << " value " << i;
    } else {
        unsigned a[3] = {7, 7, 7}, b[3] = {7, 7, 7};
        int n = colorScan(text, format, &a[0], &a[1], &a[2]);
        ASSERT_EQ(n, std::sscanf(text, format, &b[0], &b[1], &b[2])) << text;
        // Compares all three, so a slot that was not stored must still hold 7: "#f80" read by twos
        // gives 248, 0, 7 with n 2.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], b[i]) << text << " value " << i;
    }
}

// Partial reads count too: "rgb(12.5, 3, 4)" under %u stores 12 and stops at the point, and -3
// wraps to 4294967293.
INSTANTIATE_TEST_SUITE_P(
    NanosvgForms, ColorScan,
    ::testing::Values(Written{"#%2x%2x%2x", "#ff8800"}, Written{"#%2x%2x%2x", "#Ab09eF"},
                      Written{"#%2x%2x%2x", "#f80"}, Written{"#%2x%2x%2x", "#ff88"},
                      Written{"#%2x%2x%2x", "#zz8800"}, Written{"#%2x%2x%2x", "# ff 88 00"},
                      Written{"#%2x%2x%2x", "red"}, Written{"#%2x%2x%2x", ""},
                      Written{"#%1x%1x%1x", "#f80"}, Written{"#%1x%1x%1x", "#F8"},
                      Written{"rgb(%u, %u, %u)", "rgb(255, 128, 0)"}, Written{"rgb(%u, %u, %u)", "rgb(255,128,0)"},
                      Written{"rgb(%u, %u, %u)", "rgb( 12 ,3, 4)"}, Written{"rgb(%u, %u, %u)", "rgb(+12, -3, 4)"},
                      Written{"rgb(%u, %u, %u)", "rgb(12.5, 3, 4)"}, Written{"rgb(%u, %u, %u)", "rgb(12%, 3%, 4%)"},
                      Written{"rgb(%f%%, %f%%, %f%%)", "rgb(10%, 50%, 100%)"},
                      Written{"rgb(%f%%, %f%%, %f%%)", "rgb(10.25% ,.5%,1e2%)"},
                      Written{"rgb(%f%%, %f%%, %f%%)", "rgb(-2.5%, +3E-1%, 4.%)"},
                      Written{"rgb(%f%%, %f%%, %f%%)", "rgb(255, 128, 0)"},
                      Written{"rgb(%f%%, %f%%, %f%%)", "rgb(.%, 2%, 3%)"}));

}  // namespace
}  // namespace spk::test
