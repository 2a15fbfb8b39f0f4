/*
 * Runs GetAspectPP and GetAspectPH as scripts on the chart fixture. Each test sets the aspect
 * list, starts a run and computes a chart; where exact angles are needed, it then moves the
 * ascendant and midheaven with SetLongOfPlanet. Results are joined with a separator and split back
 * into elements, so names with spaces stay whole, and are compared four elements at a time.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "scripting/script_test_support.h"

namespace kv {
namespace {

using testing::ScriptOutcome;

// The angle and orb are given in degrees, so they read back as the decimal numbers expected below.
AspectDef Aspect(const char16_t* name, double angle, double orb) {
    AspectDef aspect;
    aspect.SetName(name);
    aspect.angle = AngleValue(angle, AngleUnit::Degrees);
    aspect.orb = AngleValue(orb, AngleUnit::Degrees);
    return aspect;
}

// The AS (7) and MC (8) lie on the ecliptic: placed by SetLongOfPlanet, they are exactly
// their longitudes apart.
class AspectCommandsTest : public testing::ChartScriptTest {
  protected:
    void SetAspects(std::initializer_list<AspectDef> list) {
        // A new list replaces the old one; each test sets it before StartRun.
        aspects = std::make_unique<AspectList>();
        for (const AspectDef& a : list) aspects->Append(a);
    }
    // A run on a computed chart with the AS and the MC at these tropical longitudes.
    void Place(double ascendant, double midheaven) {
        // A new run each time, so a second Place starts from a freshly computed chart.
        StartRun();
        ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
        ASSERT_EQ(Eval("SetLongOfPlanet 7 " + std::to_string(ascendant) + " -mov; SetLongOfPlanet 8 " +
                       std::to_string(midheaven) + " -mov")
                      .code,
                  TCL_OK);
    }
    // The same aspects in the same order, the separations equal to rounding; their count.
    int ExpectSameAspects(const std::string& one, const std::string& other) {
        const std::vector<std::string> a = Elements(one);
        const std::vector<std::string> b = Elements(other);
        EXPECT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            // Index 3 of each group of four is the separation, which may round differently when
            // the bodies are swapped. Names, angles and orbs must match exactly.
            if (i % 4 == 3)
                EXPECT_NEAR(std::stod(a[i]), std::stod(b[i]), 1e-9);
            else
                EXPECT_EQ(a[i], b[i]);
        }
        // Elements come in fours, so 8 elements make two aspects.
        return static_cast<int>(a.size() / 4);
    }
    // The list's elements: names as they are, numbers as doubles.
    std::vector<std::string> Elements(const std::string& script) {
        // A Tcl list would put braces around names holding spaces, such as Trigone serré; joining
        // with | keeps each element as plain text.
        const ScriptOutcome got = Eval("join [" + script + "] |");
        EXPECT_EQ(got.code, TCL_OK) << got.result;
        std::vector<std::string> out;
        std::istringstream in(got.result);
        for (std::string e; std::getline(in, e, '|');) out.push_back(e);
        return out;
    }
};

TEST_F(AspectCommandsTest, ChecksGiveTheirTextsInOrder) {
    // Spelled as the command writes it.
    constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";
    // Even without any words, the chart error is given, because the chart is checked before the
    // word count.
    ExpectErrors({{"GetAspectPP", kNoChart}, {"GetAspectPH 0 1", kNoChart}});
    ExpectErrorsOnChart({
        {"GetAspectPP 0", "***Error*** Usage: GetAspecPP np1 np2 "},
        {"GetAspectPP 0 1 2", "***Error*** Usage: GetAspecPP np1 np2 "},
        // Both words wrong: the first is reported.
        {"GetAspectPP x y", "***Error*** : parameter 1 must by a number "},
        {"GetAspectPP 18 y", "***Error*** : parameter 2 must by a number "},
        {"GetAspectPP 18 19", "***Error*** : parameter 1 is out of range "},
        {"GetAspectPP 0 18", "***Error*** : parameter 2 is out of range "},
        {"GetAspectPP -1 0", "***Error*** : parameter 1 is out of range "},
        {"GetAspectPP 3 3", "***Error*** : parameter 1 must be different from paramerer 2 "},
        {"GetAspectPH 0", "***Error*** Usage: GetAspecPH np nh "},
        {"GetAspectPH x 0", "***Error*** : parameter 1 must by a number "},
        {"GetAspectPH 0 x", "***Error*** : parameter 2 must by a number "},
        {"GetAspectPH 18 0", "***Error*** : parameter 1 np is out of range "},
        {"GetAspectPH 0 0", "***Error*** : parameter 2 nh is out of range "},
        {"GetAspectPH 0 13", "***Error*** : parameter 2 nh is out of range "},
    });
}

TEST_F(AspectCommandsTest, AnAspectHoldsWithinItsOrbBoundIncluded) {
    SetAspects({Aspect(u"Conjonction", 0, 10), Aspect(u"Trigone", 120, 4),
                Aspect(u"Trigone serré", 120, 0.5), Aspect(u"Trigone strict", 120, 0.4)});
    // AS 10 and MC 130.5 are 120.5 apart. That is 0.5 from 120, which lies within orbs 4 and 0.5
    // (the bound counts) but not within 0.4. It is also 120.5 from 0, outside the conjunction's
    // orb of 10.
    Place(10.0, 130.5);
    const std::vector<std::string> got = Elements("GetAspectPP 7 8");
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0], "Trigone");
    EXPECT_EQ(got[1], "120.0");
    EXPECT_EQ(got[2], "4.0");
    EXPECT_NEAR(std::stod(got[3]), 120.5, 1e-9);
    EXPECT_EQ(got[4], "Trigone serré");
    EXPECT_EQ(got[6], "0.5");
    EXPECT_NEAR(std::stod(got[7]), 120.5, 1e-9);
    // The order of the two bodies does not matter.
    ExpectSameAspects("GetAspectPP 8 7", "GetAspectPP 7 8");

    // 350 degrees apart in longitude is 10 degrees on the sphere.
    Place(355.0, 5.0);
    const std::vector<std::string> close = Elements("GetAspectPP 8 7");
    ASSERT_EQ(close.size(), 4u);
    EXPECT_EQ(close[0], "Conjonction");
    EXPECT_NEAR(std::stod(close[3]), 10.0, 1e-9);
}

TEST_F(AspectCommandsTest, EachPairGivesTheSameAspectsEitherWay) {
    SetAspects({Aspect(u"Conjonction", 0, 8), Aspect(u"Sextile", 60, 6), Aspect(u"Carré", 90, 8),
                Aspect(u"Trigone", 120, 8), Aspect(u"Opposition", 180, 8)});
    StartRun();
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    int found = 0;
    // Each unordered pair is taken once and checked against its reverse.
    for (int a = 0; a < kBodyTableSize; ++a) {
        for (int b = a + 1; b < kBodyTableSize; ++b) {
            SCOPED_TRACE(::testing::Message() << a << " " << b);
            const std::string pair = std::to_string(a) + " " + std::to_string(b);
            found += ExpectSameAspects("GetAspectPP " + pair,
                                       "GetAspectPP " + std::to_string(b) + " " + std::to_string(a));
        }
    }
    // Guards against the loop passing only because no pair formed an aspect.
    EXPECT_GT(found, 10);
    // The ascendant on its own cusp: a conjunction of 0 degrees.
    const std::vector<std::string> own = Elements("GetAspectPH 7 1");
    ASSERT_EQ(own.size(), 4u);
    EXPECT_EQ(own[0], "Conjonction");
    EXPECT_NEAR(std::stod(own[3]), 0.0, 1e-6);

    SetAspects({});
    StartRun();
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // With no aspects, both commands still succeed and give empty lists.
    EXPECT_EQ(Eval("list [GetAspectPP 0 1] [GetAspectPH 0 1]").result, "{} {}");
}

}  // namespace
}  // namespace kv
