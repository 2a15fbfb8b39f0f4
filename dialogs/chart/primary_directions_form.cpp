/*
 * Turns the dialog's raw field texts and tick lists into a DirectionsRequest, runs the primary
 * directions on a chart looked up in the application store, and builds the directions window's
 * title. ValidateDirections is the gate: ComputeDirections and DirectionsTitle take the request's
 * ages and index lists as they stand. Refusals carry message ids and the control to focus. The
 * functions keep no state between calls.
 */
#include "dialogs/chart/primary_directions_form.h"

#include <algorithm>

#include "chart/chart_vocabulary.h"
#include "dialogs/chart/chart_controls.h"
#include "runtime/message_texts.h"
#include "store/chart_store.h"
#include "util/text_string.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;

// The whole text must be a number; blanks before it are allowed, as the C library reads them.
std::optional<float> ReadAge(std::u16string_view text) {
    // Only the first 499 units are looked at. Leading spaces and tabs are skipped, and an empty or
    // all-blank text gives no age; for example, u" 2.5" starts at index 1.
    const size_t first = text.substr(0, 499).find_first_not_of(u" \t");
    if (first == std::u16string_view::npos) return std::nullopt;
    TextString number;
    number.Assign(text.substr(first, 499 - first));
    double value = 0.0;
    if (!number.ToDouble(&value)) return std::nullopt;
    // The double is narrowed to float because the request stores float ages.
    return static_cast<float>(value);
}

// Gives the positions of the true entries in ascending order; for example, {true, false, true}
// gives {0, 2}. An empty or all-false vector gives an empty list.
template <typename T>
std::vector<T> TickedIndexes(const std::vector<bool>& ticked) {
    std::vector<T> indexes;
    for (size_t i = 0; i < ticked.size(); ++i) {
        if (ticked[i]) indexes.push_back(static_cast<T>(i));
    }
    return indexes;
}

// Truncated toward zero, as the integer the title shows (clamped to the int range).
std::u16string Truncated(float age) {
    // The clamp keeps the float-to-int cast in range. The cast then truncates toward zero, so 20.9
    // shows as 20.
    const float clamped = std::clamp(age, -2.0e9F, 2.0e9F);
    return std::u16string(TextString(static_cast<int>(clamped)).View());
}

}  // namespace

// Only these six ids return false; every other value, including one outside 0..17, is ticked at
// start.
bool DirectionBodyTickedAtStart(int body) {
    switch (body) {
        case kRahu:
        case kKethu:
        case kFortune:
        case kGulika:
        case kMandi:
        case kArudha:
            return false;
        default:
            return true;
    }
}

std::optional<DirectionsError> ValidateDirections(const DirectionsFields& fields,
                                                  DirectionsRequest* request) {
    // The request is built in a local and moved into *request only after every check passes, so a
    // refusal leaves the caller's request untouched.
    DirectionsRequest r;
    r.campanus = fields.campanus;
    const std::optional<float> start = ReadAge(fields.startAge);
    if (!start) return DirectionsError{kStrBadInput, kStrError, c::kDirectionsStartAge};
    const std::optional<float> end = ReadAge(fields.endAge);
    // Written as !(end > start), so equal ages are refused, for example start 50 and end 50.
    if (!end || !(*end > *start)) {
        return DirectionsError{kStrBadInput, kStrError, c::kDirectionsEndAge};
    }
    r.startAge = *start;
    r.endAge = *end;
    r.withLatitude = fields.withLatitude;
    r.sunCorrection = fields.sunCorrection;
    r.sortByAge = fields.sortByAge;
    r.bodies = TickedIndexes<uint8_t>(fields.bodies);
    // The list checks run in the dialog's order and the first empty list wins. These errors name
    // no control, so the focus stays where it is.
    if (r.bodies.empty()) return DirectionsError{kStrChoosePlanet, kStrBadInput};
    r.aspects = TickedIndexes<int32_t>(fields.aspects);
    if (r.aspects.empty()) return DirectionsError{kStrChooseAspect, kStrBadInput};
    r.filterBodies = TickedIndexes<uint8_t>(fields.filterBodies);
    if (r.filterBodies.empty()) return DirectionsError{kStrChoosePlanet, kStrBadInput};
    r.filterAspects = TickedIndexes<int32_t>(fields.filterAspects);
    if (r.filterAspects.empty()) return DirectionsError{kStrChooseAspect, kStrBadInput};
    *request = std::move(r);
    return std::nullopt;
}

// When the store or the entry is missing, a null chart is passed on. The body counts are narrowed
// to int8_t and the aspect counts to int32_t.
std::unique_ptr<PrimaryDirectionList> ComputeDirections(int chart, const AspectList* aspects,
                                                        const DirectionsRequest& r) {
    const ChartStore* store = GetApplicationChartStore();
    const ChartStoreEntry* entry = store != nullptr ? store->GetEntry(chart) : nullptr;
    return ComputePrimaryDirections(
        entry != nullptr ? &entry->Chart() : nullptr, aspects,
        {r.bodies.data(), static_cast<int8_t>(r.bodies.size()), r.aspects.data(),
         static_cast<int32_t>(r.aspects.size())},
        {r.filterBodies.data(), static_cast<int8_t>(r.filterBodies.size()), r.filterAspects.data(),
         static_cast<int32_t>(r.filterAspects.size())},
        {r.startAge, r.endAge, r.withLatitude, r.sortByAge, r.sunCorrection, r.campanus});
}

std::u16string DirectionsTitle(const std::u16string& lastName, const std::u16string& firstName,
                               const DirectionsRequest& r) {
    // Joins the title prefix, the two names, the "from" text, the truncated start, the "to" text,
    // the truncated end, the latitude text and the house method.
    std::u16string title = LoadResString(kStrPrimaryDirectionsTitle);
    title += u" " + lastName + u" " + firstName + u" ";
    title += LoadResString(kStrAgeFrom);
    title += Truncated(r.startAge) + u" ";
    title += LoadResString(kStrAgeTo);
    title += u" " + Truncated(r.endAge) + u" ";
    title += LoadResString(r.withLatitude ? kStrWithLatitude : kStrWithoutLatitude);
    title += r.campanus ? u" (Campanus)" : u" (Placidus)";
    return title;
}

}  // namespace kv::dialogs
