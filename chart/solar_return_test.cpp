/*
 * Compares solar returns from both real modules with a reference table. It then checks the
 * zero-year case, an invalid birth, an unbound module and a scripted undefined Sun. The fixture
 * unloads the module after each test, so a failed assertion does not leave one bound for the next
 * test.
 */
#include "chart/solar_return.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/testdata/bound_module.h"

namespace kv {
namespace {

using testing::BindReal;
using testing::Module;

constexpr double kOneMinute = 1.0 / 1440.0;
// The low-precision module's Sun is good to about ten arcseconds.
constexpr double kFiveMinutes = 5.0 / 1440.0;

DateTime AtJdTT(double jd) {
    DateTime t;
    t.SetFromJdTT(jd);
    return t;
}

class SolarReturnTest : public ::testing::Test {
  protected:
    void TearDown() override { UnloadEphemerisModule(); }
};

// Tropical and sidereal returns within a minute of erfa's Sun coming back to its longitude
// (five with the low-precision module).
TEST_F(SolarReturnTest, ReturnsAgainstReferenceWithBothModules) {
    const auto rows = testing::ReadTable("solar_return_reference.txt");
    ASSERT_EQ(rows.size(), 5u);
    for (Module m : {Module::Quiralt, Module::Dunvale}) {
        ASSERT_TRUE(BindReal(m));
        for (const auto& row : rows) {
            // The columns are the birth JD in dynamical time, the years, the equinox JD (0 for of
            // date) and the expected return JD.
            const double birth = std::stod(row[0]);
            const int years = std::stoi(row[1]);
            const double equinox = std::stod(row[2]);
            const bool ofDate = equinox == 0.0;
            DateTime out;
            ASSERT_TRUE(
                FindSolarReturn(AtJdTT(birth), out, ofDate ? birth : equinox, years, ofDate))
                << row[0];
            EXPECT_NEAR(out.GetJdTT(), std::stod(row[3]),
                        m == Module::Quiralt ? kOneMinute : kFiveMinutes)
                << row[0] << " module " << int(m);
        }
        // The module is unloaded before the next one is bound.
        UnloadEphemerisModule();
    }
}

TEST_F(SolarReturnTest, ZeroYearsIsTheBirthAndBadInputsFail) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    const DateTime birth(1990, 6, 15, 8, 30, 0.0);
    DateTime out;
    ASSERT_TRUE(FindSolarReturn(birth, out, birth.GetJdTT(), 0, true));
    // With years 0 the guess equals the birth and both longitudes match, so the birth comes back
    // exactly.
    EXPECT_DOUBLE_EQ(out.GetJdTT(), birth.GetJdTT());

    DateTime untouched(2000, 1, 1, 0, 0, 0.0);
    EXPECT_FALSE(FindSolarReturn(DateTime(), untouched, 2451545.0, 1, true));
    // An invalid birth returns before out is reset.
    EXPECT_TRUE(untouched.IsValid());

    UnloadEphemerisModule();
    EXPECT_FALSE(FindSolarReturn(birth, out, birth.GetJdTT(), 1, true));
    // With no module the Sun is undefined, and out has already been made undefined.
    EXPECT_FALSE(out.IsValid());
}

TEST_F(SolarReturnTest, AnUndefinedSunFails) {
    testing::ScriptedModule module;
    ASSERT_TRUE(module.Ready());
    const double jd0 = 2451545.0;
    DateTime out;
    module.Undefined(u"SUN");
    EXPECT_FALSE(FindSolarReturn(AtJdTT(jd0), out, jd0, 1, true));
}

}  // namespace
}  // namespace kv
