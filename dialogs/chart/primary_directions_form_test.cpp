/*
 * Exercises the widget-free logic of the directions dialog. It covers each refusal of
 * ValidateDirections against a baseline of valid fields, the indexes and switches of an accepted
 * request, the title's age truncation and method name, and which bodies start unticked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/primary_directions_form.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;

// This baseline passes every check, so each case's error comes from its own single change.
DirectionsFields Filled() {
    DirectionsFields f;
    f.startAge = u"20";
    f.endAge = u"60";
    f.bodies = {true, false, true};
    f.aspects = {false, true};
    f.filterBodies = {false, true};
    f.filterAspects = {true, true};
    return f;
}

TEST(PrimaryDirectionsForm, ChecksTheAgesThenEachListInTheDialogsOrder) {
    struct Case {
        const char* what;
        std::function<void(DirectionsFields&)> change;
        StringId text;
        StringId caption;
        int control;
    };
    // "2O" holds a letter O. "no aspect list" empties both aspect lists, as when there are no
    // aspect definitions; the error then comes from the first aspect check.
    const Case cases[] = {
        {"empty start", [](auto& f) { f.startAge.clear(); }, kStrBadInput, kStrError, c::kDirectionsStartAge},
        {"start not a number", [](auto& f) { f.startAge = u"2O"; }, kStrBadInput, kStrError, c::kDirectionsStartAge},
        {"end 50 on start 50", [](auto& f) { f.startAge = f.endAge = u"50"; }, kStrBadInput, kStrError, c::kDirectionsEndAge},
        {"end below start", [](auto& f) { f.endAge = u"10"; }, kStrBadInput, kStrError, c::kDirectionsEndAge},
        {"end with a tail", [](auto& f) { f.endAge = u"60 "; }, kStrBadInput, kStrError, c::kDirectionsEndAge},
        {"no body", [](auto& f) { f.bodies.assign(3, false); }, kStrChoosePlanet, kStrBadInput, 0},
        {"no aspect list", [](auto& f) { f.aspects.clear(); f.filterAspects.clear(); }, kStrChooseAspect, kStrBadInput, 0},
        {"no filter body", [](auto& f) { f.filterBodies.assign(2, false); }, kStrChoosePlanet, kStrBadInput, 0},
        {"no filter aspect", [](auto& f) { f.filterAspects.assign(2, false); }, kStrChooseAspect, kStrBadInput, 0},
    };
    // Each case starts from a fresh copy of the baseline, so changes never accumulate. The case
    // name is streamed into each failure message.
    for (const Case& k : cases) {
        DirectionsFields fields = Filled();
        k.change(fields);
        DirectionsRequest request;
        const std::optional<DirectionsError> error = ValidateDirections(fields, &request);
        ASSERT_TRUE(error.has_value()) << k.what;
        EXPECT_EQ(error->text, k.text) << k.what;
        EXPECT_EQ(error->caption, k.caption) << k.what;
        EXPECT_EQ(error->control, k.control) << k.what;
    }
}

TEST(PrimaryDirectionsForm, AValidRequestHoldsTheTickedIndexesAndTheSwitches) {
    DirectionsFields fields = Filled();
    // A leading blank is accepted and the fraction is kept, so the start age is 2.5. The bodies
    // {true, false, true} become the indexes {0, 2}.
    fields.startAge = u" 2.5";
    fields.campanus = true;
    fields.sunCorrection = true;
    fields.sortByAge = false;
    DirectionsRequest request;
    ASSERT_FALSE(ValidateDirections(fields, &request).has_value());
    EXPECT_EQ(request.startAge, 2.5F);
    EXPECT_EQ(request.endAge, 60.0F);
    EXPECT_EQ(request.bodies, (std::vector<uint8_t>{0, 2}));
    EXPECT_EQ(request.aspects, (std::vector<int32_t>{1}));
    EXPECT_EQ(request.filterBodies, (std::vector<uint8_t>{1}));
    EXPECT_EQ(request.filterAspects, (std::vector<int32_t>{0, 1}));
    // withLatitude keeps its default of true because Filled never sets it.
    EXPECT_TRUE(request.campanus && request.sunCorrection && request.withLatitude);
    EXPECT_FALSE(request.sortByAge);
}

TEST(PrimaryDirectionsForm, TheTitleTruncatesTheAgesAndNamesTheMethod) {
    // 20.9 truncates to 20, and withLatitude false with campanus true gives "sans latitude
    // (Campanus)".
    DirectionsRequest request;
    request.startAge = 20.9F;
    request.endAge = 60.0F;
    request.withLatitude = false;
    request.campanus = true;
    EXPECT_EQ(DirectionsTitle(u"Dupont", u"Jean", request),
              u"Direction primaires pour Dupont Jean de 20 à  60 sans latitude (Campanus)");
    // Resetting to the defaults gives start 0, withLatitude true and campanus false, hence "de 0"
    // and "avec latitude (Placidus)".
    request = {};
    request.endAge = 120.0F;
    EXPECT_EQ(DirectionsTitle(u"Dupont", u"Jean", request),
              u"Direction primaires pour Dupont Jean de 0 à  120 avec latitude (Placidus)");
}

// Walks all 18 body indexes and collects the ones that start unticked.
TEST(PrimaryDirectionsForm, TheBodyListsStartWithoutTheNodesAndTheIndianPoints) {
    std::vector<int> unticked;
    for (int body = 0; body < kDirectionBodyCount; ++body) {
        if (!DirectionBodyTickedAtStart(body)) unticked.push_back(body);
    }
    EXPECT_EQ(unticked, (std::vector<int>{9, 10, 14, 15, 16, 17}));
}

}  // namespace
}  // namespace kv::dialogs
