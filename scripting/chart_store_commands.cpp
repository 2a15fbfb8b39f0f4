// ComputeHoroscope, SetCurrentHoroscope, RemoveHoroscope, IsCurrentHoroscopeValid,
// GetCurrentHoroscopeNumber, GetHoroscopeCount and GetHoroscopeDirectory: the charts of the
// run's private store. Scripts number the charts from 1, the store from 0; the chart added or
// selected last is the current one.

#include <array>
#include <memory>
#include <string>

#include "chart/horoscope_record.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "settings/folder_settings.h"

namespace kv {
namespace {

// ---- ComputeHoroscope ----

enum ChartKey {
    // Each key indexes both kChartKeys and the values array in ComputeHoroscope, so this order and
    // the order of kChartKeys must stay the same.
    kDateKey,
    kLongitudeKey,
    kLatitudeKey,
    kNameKey,
    kFirstNameKey,
    kSexKey,
    kCityKey,
    kCountyKey,
    kStateKey,
    kCountryKey,
    kChartKeyCount
};

// Keywords are compared whole and by case with ==, so -Name or -nam is read as an ordinary word of
// the current value.
constexpr std::array<std::u16string_view, kChartKeyCount> kChartKeys = {
    u"-datehourUT", u"-place_longitude", u"-place_latitude", u"-name",
    u"-first_name", u"-sex",             u"-city_name",      u"-county_name",
    u"-state_name", u"-country_name"};

// The values were kept in a buffer of 500 units: each keyword took one unit (ending the value
// before it) and each word its length and a blank.
constexpr size_t kValueUnits = TclContext::kMessageUnits;

// given is set as soon as the keyword is seen, even with no words after it. A bare trailing -name
// therefore counts as given and yields an empty name.
struct ChartValue {
    bool given = false;
    std::u16string text;  // the words, each followed by a blank

    // Trim drops the blank added after the last word and any blanks at the edges of a braced word:
    // "{  de} la Tour" is held as "  de la Tour " and comes out as "de la Tour".
    TextString Trimmed() const {
        TextString value(text.c_str());
        value.Trim(u" ");
        return value;
    }
};

// This text is returned only when there are too few words; later failures get their own shorter
// texts.
constexpr char16_t kComputeUsage[] =
    u"*** Error *** Usage: ComputeHoroscope \n"
    u" -datehourUT YYYY-MM-DD HH:MM:SS \"\n"
    u" -place_longitude HH h MM ' SS \" E/W\n"
    u" -place_latitude  DD d MM ' SS \" N/S\n"
    u" -name name_string \n"
    u" [-first_name first_name_string] \n"
    u" [-sex M/F/N]\n"
    u" [-city_name city_name_string] \n"
    u" [-county_name county_name_string] \n"
    u" [-state_name state_name_string] \n"
    u" [-country_name country_name_string] ";

// The sex by the first letter of the upper-cased value: M or H male, F or W female, else none.
uint8_t SexOfValue(const ChartValue& value) {
    // A value that was never given is empty and so gives neutral. For example, "{ w }" trims to
    // "w", upper-cases to "W" and gives female.
    TextString text = value.Trimmed();
    text.ToUpper();
    // Testing for empty first avoids reading the first unit of an empty or null buffer; the '\0'
    // then falls to the default case.
    switch (text.IsNullOrEmpty() ? u'\0' : text.GetBuffer()[0]) {
        case u'M':
        case u'H':
            return Person::kMale;
        case u'F':
        case u'W':
            return Person::kFemale;
        default:
            return Person::kNeutral;
    }
}

// The words are split into keyword values, the four required values are checked in a fixed order,
// date and angles are parsed, and the person and place are built. The chart is computed and added
// to the store, becomes current, and its 1-based number is returned.
int ComputeHoroscope(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    // Nine counts the command word plus the shortest full call: -datehourUT, date, time,
    // -place_longitude, value, -place_latitude, value and a bare -name make eight words.
    if (objc < 9) return SetScriptError(context, interp, kComputeUsage);

    std::array<ChartValue, kChartKeyCount> values;
    int key = -1;  // words before the first keyword belong to no value
    // The count grows for every word, including words dropped before the first keyword and words
    // discarded when a keyword repeats, so the length limit is checked against all the words
    // given.
    size_t used = 0;
    for (int w = 1; w < objc; ++w) {
        const std::u16string_view word = WordText(objv[w]);
        int found = -1;
        for (int k = 0; k < kChartKeyCount && found < 0; ++k)
            if (word == kChartKeys[k]) found = k;
        if (found >= 0) {
            key = found;
            values[key].given = true;  // a keyword given twice takes the later value
            // Clearing drops the earlier words of a repeated keyword, but the units they used stay
            // counted.
            values[key].text.clear();
            ++used;
            continue;
        }
        // The check runs before the word is appended: a word is refused when the units used so far
        // plus its length and its blank would reach kValueUnits, so the total always stays below
        // it.
        if (used + 1 + word.size() >= kValueUnits)
            return SetScriptError(context, interp,
                                  u"*** Error *** ComputeHoroscope: string too long ");
        // key is still -1 before any keyword, so those words are counted but kept nowhere.
        if (key >= 0) {
            values[key].text += word;
            values[key].text += u' ';
        }
        used += word.size() + 1;
    }

    // The first value missing in the order date, longitude, latitude, name is the one reported,
    // whatever order the keywords were given in.
    if (!values[kDateKey].given)
        return SetScriptError(context, interp,
                              u"*** Error *** ComputeHoroscope: cannot find date and hour ");
    if (!values[kLongitudeKey].given)
        return SetScriptError(
            context, interp,
            u"*** Error *** ComputeHoroscope: cannot find longitude of birth place ");
    if (!values[kLatitudeKey].given)
        return SetScriptError(
            context, interp,
            u"*** Error *** ComputeHoroscope: cannot find latitude of birth place ");
    if (!values[kNameKey].given)
        return SetScriptError(context, interp,
                              u"*** Error *** ComputeHoroscope: cannot find name of the person ");

    DateTime date;
    // The joined text keeps its trailing blank when parsed; an impossible date such as month 13
    // fails here.
    if (!date.SetFromText(TextString(values[kDateKey].text.c_str())))
        return SetScriptError(
            context, interp,
            u"*** Error *** ComputeHoroscope: cannot translate string to date hour ");

    AngleValue longitude;
    double scratch;
    // A value that parses as a latitude, such as "48d N", is refused here because it is not east
    // or west.
    if (!longitude.SetFromText(values[kLongitudeKey].text.c_str()) || !longitude.IsEastWest())
        return SetScriptError(
            context, interp,
            u"*** Error *** ComputeHoroscope: cannot translate string to place longitude ");
    // Only success matters; the hours read into scratch are discarded. A number without a unit,
    // such as "2 E", parses but has no hours.
    if (!longitude.GetHoursTo(&scratch))
        return SetScriptError(
            context, interp,
            u"*** Error *** ComputeHoroscope: cannot get hours place longitude ");
    // A latitude beyond the poles is no place: no chart of it could be saved.
    AngleValue latitude;
    // The range check applies only to a defined latitude; "500d N" and "7h S" both fail it, while
    // "2d W" fails the north/south test.
    if (!latitude.SetFromText(values[kLatitudeKey].text.c_str()) || !latitude.IsNorthSouth() ||
        (latitude.IsDefined() && !BirthPlace::LatitudeInRange(latitude)))
        return SetScriptError(
            context, interp,
            u"*** Error *** ComputeHoroscope: cannot translate string to place latitude ");
    // A bare number such as "48 N" parses and passes the checks above but has no degrees, so it
    // fails here.
    if (!latitude.GetDegreesTo(&scratch))
        return SetScriptError(
            context, interp,
            u"*** Error *** ComputeHoroscope: cannot get degrees from place latitude ");

    Person person;
    const TextString lastName = values[kNameKey].Trimmed();
    // A name of blanks only, or a bare -name, is stored as the empty text.
    person.SetLastName(lastName.IsNullOrBlank() ? u"" : lastName.GetBuffer());
    const TextString firstName = values[kFirstNameKey].Trimmed();
    person.SetFirstName(firstName.IsNullOrBlank() ? u"" : firstName.GetBuffer());
    // Aka has no keyword and is always empty, which is why the Aka command shows {} for any chart
    // computed here.
    person.SetAka(u"");
    person.SetSex(SexOfValue(values[kSexKey]));

    BirthPlace place;
    const TextString city = values[kCityKey].Trimmed();
    const TextString county = values[kCountyKey].Trimmed();
    // A text too long for its field stays out.
    if (city.GetLength() > 0 && city.GetLength() < BirthPlace::kTextUnits)
        static_cast<void>(place.SetCity(city.GetBuffer()));
    if (county.GetLength() > 0 && county.GetLength() < BirthPlace::kTextUnits)
        place.SetCounty(county.GetBuffer());
    place.SetLongitude(longitude);
    static_cast<void>(place.SetLatitude(latitude));  // defined: read as degrees above
    // The zone index is always -1 for charts computed here, which is what BirthTZ reports.
    place.SetTimeZoneIndex(-1);
    // State and country go into the record rather than the place, and they have no length check.
    const TextString state = values[kStateKey].Trimmed();
    const TextString country = values[kCountryKey].Trimmed();

    // When Create gives null, or the computation or AddChart fails, index stays negative and the
    // single "cannot compute" text covers all three cases.
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    int index = -1;
    if (chart != nullptr &&
        chart->SetDataAndCompute(
            {person, place, state, country, date, date, RoddenRating(RoddenRating::kUnknown)},
            InitialDates::kReplace, *context.options, context.owner, context.threads))
        index = context.store->AddChart(*chart, 0, TextString(u""));
    if (index < 0)
        return SetScriptError(context, interp,
                              u"*** Error *** ComputeHoroscope: cannot compute horoscope ");
    // The new chart becomes current even when another chart was current before.
    context.currentChart = index;
    // The store index is 0-based, so index 0 is reported to the script as 1; 1L makes the sum a
    // long.
    return SetLongResult(interp, index + 1L);
}

// ---- SetCurrentHoroscope ----

// The value of an "-nh": an optional sign and digits, blanks around them; false otherwise.
// Values beyond the long range are held at its ends (they are out of range anyway).
bool ParseChartNumber(const TextString& value, long* number) {
    // The caller trims the value first, so " +2 " arrives as "+2" and gives 2. Inner blanks,
    // letters or a second sign make it fail, for example "1x".
    const std::u16string_view text = value.View();
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // An empty value, as for a bare -nh, or a lone sign has no digits and is no number.
    if (i == text.size()) return false;
    long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        if (magnitude < 1'000'000'000'000L) magnitude = magnitude * 10 + (text[i] - u'0');
    }
    *number = negative ? -magnitude : magnitude;
    return true;
}

// Works in one of three ways: -nh selects a stored chart, -path opens a file, and with neither an
// open dialog chooses the file, titled by -title. In every case the selected or added chart
// becomes current and its 1-based number is the result.
int SetCurrentHoroscope(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    // Each keyword is a whole word, its first occurrence; its value is the words up to the
    // next keyword, joined by one blank. A braced path with blanks is one word, and a word
    // that merely contains a keyword is part of a value.
    enum { kNh, kPath, kTitle, kKeywordCount };
    constexpr std::u16string_view kKeywords[kKeywordCount] = {u"-nh", u"-path", u"-title"};
    // Each entry holds the word position of its keyword, or -1 when absent; positions decide where
    // each value ends.
    int at[kKeywordCount] = {-1, -1, -1};
    for (int w = 1; w < objc; ++w) {
        const std::u16string_view word = WordText(objv[w]);
        for (int k = 0; k < kKeywordCount; ++k)
            if (at[k] < 0 && word == kKeywords[k]) at[k] = w;
    }
    // A value ends at the nearest recorded keyword after its own, or at the last word. A braced
    // "{a -nh b}" is one word that is not "-nh", so it stays inside the title.
    const auto valueOf = [&](int k) {
        int end = objc;
        for (int other : at)
            if (other > at[k] && other < end) end = other;
        std::u16string text;
        for (int w = at[k] + 1; w < end; ++w) {
            // Only the joining blanks are added; a blank inside a word, such as a file name's
            // trailing blank, is kept.
            if (w > at[k] + 1) text += u' ';
            text += WordText(objv[w]);
        }
        return TextString(text.c_str());
    };

    // This is checked before either value is read, so it wins over a bad number and holds in any
    // keyword order.
    if (at[kNh] >= 0 && at[kPath] >= 0)
        return SetScriptError(
            context, interp,
            u"*** Error *** SetCurrentHoroscope: cannot specify both -nh and -path options ");
    if (at[kNh] >= 0) {
        TextString value = valueOf(kNh);
        value.Trim(u" ");
        long number;
        if (!ParseChartNumber(value, &number))
            return SetScriptError(
                context, interp, u"*** Error *** SetCurrentHoroscope: nh option must be a number ");
        // Valid numbers run from 1 to the count, so 0 and count plus 1 are both out of range; a
        // failure leaves the current chart as it was.
        if (number < 1 || number > context.store->GetCount())
            return SetScriptError(
                context, interp,
                u"*** Error *** SetCurrentHoroscope: out of range horoscope number ");
        if (context.store->GetEntry(static_cast<int>(number - 1)) == nullptr)
            return SetScriptError(context, interp,
                                  u"*** Error *** SetCurrentHoroscope: cannot get horoscope ");
        context.currentChart = static_cast<int>(number - 1);
        return SetLongResult(interp, number);
    }
    if (at[kPath] >= 0) {
        // Failure adds no chart and leaves the current chart unchanged.
        if (context.store->OpenChartFile(valueOf(kPath), context.options.get(), false,
                                         TextString(u""), context.owner, context.threads) < 0)
            return SetScriptError(
                context, interp,
                u"*** Error *** SetCurrentHoroscope: cannot open horoscope file ");
        // The opened chart is taken to be the last in the store: it becomes current, and the count
        // is its 1-based number.
        context.currentChart = context.store->GetCount() - 1;
        return SetLongResult(interp, context.store->GetCount());
    }
    // Without -title, the dialog gets the empty title.
    const TextString title = at[kTitle] >= 0 ? valueOf(kTitle) : TextString();
    // An empty path with true lets the open dialog choose the file; the title is used only here.
    const int index = context.store->OpenChartFile(TextString(), context.options.get(), true,
                                                   title, context.owner, context.threads);
    // -2 is kept apart from other failures: a cancelled dialog gives "open aborted", while other
    // failures give "cannot open file".
    if (index == -2)
        return SetScriptError(context, interp,
                              u"*** Error *** SetCurrentHoroscope: open aborted ");
    if (index < 0)
        return SetScriptError(context, interp,
                              u"*** Error *** SetCurrentHoroscope: cannot open file ");
    context.currentChart = index;
    return SetLongResult(interp, index + 1L);
}

// ---- RemoveHoroscope and the state of the store ----

int RemoveHoroscope(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc > 2)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: RemoveHoroscope [position from 1]");
    long position = 0;  // 0: the last chart
    if (objc == 2) {
        if (!ReadLong(objv[1], &position))
            return SetScriptError(
                context, interp,
                u"*** Error RemoveHoroscope *** error parsing position argument ");
        // An explicit 0 is refused because 0 is the internal marker for "remove the last chart".
        if (position == 0)
            return SetScriptError(
                context, interp, u"*** Error RemoveHoroscope *** error position cannot be zero ");
    }
    ChartStore& store = *context.store;
    // The empty-store check comes after the argument checks but before the range check, so
    // "RemoveHoroscope 1" on an empty store reports the empty list.
    if (!store.HasList() || store.GetCount() == 0)
        return SetScriptError(context, interp,
                              u"*** Error RemoveHoroscope *** empty horoscope list ");
    if (position == 0) {
        const int last = store.GetCount() - 1;
        if (!store.RemoveAt(last))
            return SetScriptError(
                context, interp,
                u"*** Error RemoveHoroscope *** error removing horoscope at given position ");
        // Without a position, the current chart moves back only when it was the last one; a
        // current chart before the last keeps its index.
        if (context.currentChart == last) --context.currentChart;
        return SetEmptyResult(interp);
    }
    // A position beyond the count, or below 1, removes nothing.
    if (position < 1 || position > store.GetCount()) return SetEmptyResult(interp);
    // Worked, with three charts and current index 1: removing 3 (index 2) leaves it at 1; removing
    // 1 (index 0) moves it to 0; removing 1 again makes it -1, which scripts see as number 0.
    const int index = static_cast<int>(position - 1);
    if (!store.RemoveAt(index))
        return SetScriptError(
            context, interp,
            u"*** Error RemoveHoroscope *** error removing horoscope at given position ");
    // A later current chart keeps its place under its new index; when the current chart
    // itself went, the one before it becomes current (none when it was the first).
    if (context.currentChart >= index) --context.currentChart;
    return SetEmptyResult(interp);
}

int IsCurrentHoroscopeValid(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    TclContext& context = ContextOf(data);
    if (objc != 1)
        return SetScriptError(context, interp,
                              u"*** Error *** IsCurrentHoroscopeValid: needs no arguments ");
    // All three tests are needed: currentChart is -1 when none is current and may lie beyond a
    // store that has shrunk.
    const bool valid = context.currentChart >= 0 && context.store->HasList() &&
                       context.currentChart < context.store->GetCount();
    return SetIntResult(interp, valid ? 1 : 0);
}

int GetCurrentHoroscopeNumber(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    TclContext& context = ContextOf(data);
    if (objc != 1)
        return SetScriptError(context, interp,
                              u"*** Error *** GetCurrentHoroscopeNumber: needs no arguments ");
    // With no current chart, -1 gives 0.
    return SetLongResult(interp, context.currentChart + 1L);
}

int GetHoroscopeCount(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    TclContext& context = ContextOf(data);
    if (objc != 1)
        return SetScriptError(context, interp, u"***Error*** GetHoroscopeCount need no parameter ");
    return SetLongResult(interp, context.store->GetCount());
}

int GetHoroscopeDirectory(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    TclContext& context = ContextOf(data);
    if (objc != 1)
        return SetScriptError(context, interp,
                              u"***Error**** Usage: GetHoroscopeDirectory need no parameter ");
    // The folder comes from the settings for a default owner handle and does not depend on the
    // run's store.
    return SetTextResult(interp, GetHoroscopesFolder(platform::OwnerHandle()).View());
}

// Each row pairs the script name with its handler; this table is all that ChartStoreCommands hands
// out.
constexpr CommandRow kRows[] = {
    {"SetCurrentHoroscope", SetCurrentHoroscope},
    {"ComputeHoroscope", ComputeHoroscope},
    {"IsCurrentHoroscopeValid", IsCurrentHoroscopeValid},
    {"GetCurrentHoroscopeNumber", GetCurrentHoroscopeNumber},
    {"GetHoroscopeCount", GetHoroscopeCount},
    {"RemoveHoroscope", RemoveHoroscope},
    {"GetHoroscopeDirectory", GetHoroscopeDirectory},
};

}  // namespace

// The span views a static table, so it stays valid for the whole program.
std::span<const CommandRow> ChartStoreCommands() {
    return kRows;
}

}  // namespace kv
