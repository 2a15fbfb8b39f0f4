/*
 * Builds the fixed list of named chart values from two passes over one shared walk. The first pass
 * runs once, with no chart, and collects the names into a static vector. The second runs for each
 * chart and fills one DbValue per entry in the same order. Each entry pairs a lambda that makes
 * its name with one that reads from a Sources snapshot of the chart and options and stores the
 * result through the typed setters. Values refer to the shared names by position, so both passes
 * must add entries in exactly the same order and number. Lookup by name goes through a static
 * index that is built from the names on first use.
 */
#include "exchange/db_value_list.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "chart/chart_rules.h"
#include "chart/chart_vocabulary.h"
#include "settings/astrology_settings.h"
#include "settings/chart_names.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

// Buffer size in UTF-16 units for sign names, division labels and varga sign names.
constexpr int kNameUnits = 300;

// Widens each byte to one UTF-16 unit, which suits ASCII text such as the digits that Number
// passes.
std::u16string Ascii(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}
std::u16string Number(int n) {
    return Ascii(std::to_string(n));
}

std::u16string Body(int body) {
    char16_t buffer[kBodyNameUnits];
    BodyNameEnglish(body, buffer);
    return buffer;
}

std::u16string Sign(int sign) {
    char16_t buffer[kNameUnits];
    SignName(sign, buffer, kNameUnits);
    return buffer;
}

std::u16string Division(int division) {
    char16_t buffer[kNameUnits];
    VargaLabel(division, buffer, kNameUnits);
    return buffer;
}

// What a chart gives the list, copied once per list.
struct Sources {
    // The chart and options are kept as pointers for the reads that are not copied below, so both
    // must outlive the build.
    const HoroscopeRecord* chart;
    const OptionsRecord* options;
    Person person;
    BirthPlace place;
    DateTime ut;
    DateTime local;
    DateTime zero;
    HouseCuspTable cusps[2];         // tropical, sidereal
    BodyPositionTable positions[4];  // tropical, sidereal, heliocentric of date, referred
    ShadbalaTable shadbala;
    BhavaBalaTable bhavaBala;
    VargaTable vargas;
    AshtakavargaTable ashtakavarga;
    DrishtiTable drishti;
    uint8_t lords[4] = {kNoBody, kNoBody, kNoBody, kNoBody};

    Sources(const HoroscopeRecord& c, const OptionsRecord& o)
        : chart(&c),
          options(&o),
          person(c.GetPerson()),
          place(c.GetBirthPlace()),
          ut(c.GetDateUt()),
          local(c.GetDateLocal()),
          zero(o.astrology.GetZeroDate()),
          cusps{c.GetTropicalCusps(), c.GetSiderealCusps()},
          positions{c.GetTropicalPositions(), c.GetSiderealPositions(), c.GetHeliocentricOfDate(),
                    c.GetHeliocentricReferred()},
          shadbala(c.GetShadbala()),
          bhavaBala(c.GetBhavaBala()),
          vargas(c.GetVargas()),
          ashtakavarga(c.GetAshtakavarga()),
          drishti(c.GetPlanetDrishti()) {
        c.GetTimeLords(&lords[0], &lords[1], &lords[2], &lords[3]);
    }
};

// A null text is replaced with an empty one, so the value always holds text.
void SetText(DbValue& v, const TextString& text) {
    v.kind = DbValueKind::Text;
    v.text = text;
    if (v.text.IsNull()) v.text.Assign(u"");
}

// Undefined and missing numbers both become plus infinity; a NaN is kept.
void SetDouble(DbValue& v, double number) {
    // Either infinity becomes kUndefined, while finite values and NaN pass through unchanged.
    v.kind = DbValueKind::Double;
    v.number = std::isinf(number) ? kUndefined : number;
}

// A number beyond 16 bits (an error marker of a table never filled) gives -1, "none".
void SetSmall(DbValue& v, int value) {
    v.kind = DbValueKind::SmallInt;
    // Example: 2024 is kept, but 40000 gives -1.
    v.smallInt = value >= INT16_MIN && value <= INT16_MAX ? static_cast<int16_t>(value) : -1;
}

// A byte of a table whose empty mark is 255, stored sign-extended.
void SetSmallFromByte(DbValue& v, uint8_t byte) {
    // Casting through int8_t turns the empty mark 255 into -1, which matches SetSmall's none,
    // while bytes 0 to 127 stay as they are.
    SetSmall(v, static_cast<int8_t>(byte));
}

double Degrees(const AngleValue& angle) {
    return angle.GetDegrees();
}

// The absolute longitude in hours as a time of day; not valid when it is undefined.
DateTime LongitudeTime(double absoluteHours) {
    bool negative = false;
    int hours = 0;
    int minutes = 0;
    double seconds = 0.0;
    // A non-finite input or a failed split returns a default DateTime.
    if (!std::isfinite(absoluteHours) ||
        !SplitDegrees(absoluteHours, &negative, &hours, &minutes, &seconds, -1)) {
        return DateTime();
    }
    // The date part is fixed, because SetTime reads only the hour, minute and second.
    return DateTime(2000, 1, 1, hours, minutes, seconds);
}

// The one walk over the list: the names pass calls only `name`, a chart's pass only `fill`,
// so the two always agree on the order. `s` is null in the names pass.
template <class Sink>
void Walk(Sink& sink, const Sources* s) {
    // Every entry goes through add, which hands the name maker and the filler to the sink
    // together.
    auto add = [&sink](auto name, auto fill) { sink.Add(name, fill); };
    // Wraps a literal name in a maker, so fixed and composed names take the same form.
    auto fixed = [](const char16_t* name) { return [name] { return std::u16string(name); }; };

    // Fillers capture s by value and run only in a chart's pass, so the null s of the names pass
    // is never read.
    add(fixed(u"Id Field"), [s](DbValue& v) { SetText(v, s->chart->GetChartId()); });
    add(fixed(u"Name"), [s](DbValue& v) { SetText(v, s->person.GetLastName()); });
    add(fixed(u"First Name"), [s](DbValue& v) { SetText(v, s->person.GetFirstName()); });
    add(fixed(u"Aka"), [s](DbValue& v) { SetText(v, s->person.GetAka()); });
    add(fixed(u"Sex"), [s](DbValue& v) {
        static constexpr const char16_t* kLetters[] = {u"N", u"M", u"F"};
        const uint8_t sex = s->person.GetSex();
        // Codes 0, 1 and 2 map to N, M and F, and any other code gives a question mark.
        SetText(v, TextString(sex < 3 ? kLetters[sex] : u"?"));
    });
    add(fixed(u"Rodden"), [s](DbValue& v) { SetText(v, s->chart->GetRodden().ToText()); });
    add(fixed(u"Year"), [s](DbValue& v) { SetSmall(v, s->ut.GetYear()); });
    add(fixed(u"Month"), [s](DbValue& v) { SetSmall(v, s->ut.GetMonth()); });
    add(fixed(u"Day"), [s](DbValue& v) { SetSmall(v, s->ut.GetDay()); });
    add(fixed(u"Date/Hour UT Encode"), [s](DbValue& v) { v.SetTimestamp(s->ut); });
    add(fixed(u"Date UT Encode"), [s](DbValue& v) { v.SetDate(s->ut); });
    add(fixed(u"Date Local Encode"), [s](DbValue& v) { v.SetDate(s->local); });
    add(fixed(u"Date/Hour Local Encode"), [s](DbValue& v) { v.SetTimestamp(s->local); });
    add(fixed(u"Hour"), [s](DbValue& v) { SetSmall(v, s->ut.GetHour()); });
    add(fixed(u"Minute"), [s](DbValue& v) { SetSmall(v, s->ut.GetMinute()); });
    add(fixed(u"Second"), [s](DbValue& v) {
        const double second = s->ut.GetSecond();
        // Stores whole seconds by floor, so 59.7 gives 59; a non-finite second gives -1.
        SetSmall(v, std::isfinite(second) ? static_cast<int>(std::floor(second)) : -1);
    });
    add(fixed(u"Hour UT Encode"), [s](DbValue& v) { v.SetTime(s->ut); });
    add(fixed(u"Hour UT Decimal"), [s](DbValue& v) { SetDouble(v, s->ut.GetDecimalHours()); });
    add(fixed(u"Sidereal Time Decimal Hours"),
        [s](DbValue& v) { SetDouble(v, s->chart->GetSiderealTime().GetHours()); });
    add(fixed(u"Is Julian Date"), [s](DbValue& v) { SetSmall(v, s->ut.IsJulian() ? 1 : 0); });
    add(fixed(u"Julian Day UT"), [s](DbValue& v) { SetDouble(v, s->ut.GetJd()); });
    add(fixed(u"Julian Day ET"), [s](DbValue& v) { SetDouble(v, s->ut.GetJdTT()); });
    add(fixed(u"City Name"), [s](DbValue& v) { SetText(v, s->place.GetCity()); });
    add(fixed(u"County Name"), [s](DbValue& v) { SetText(v, s->place.GetCounty()); });
    add(fixed(u"State Name"), [s](DbValue& v) { SetText(v, s->chart->GetState()); });
    add(fixed(u"Country Name"), [s](DbValue& v) { SetText(v, s->chart->GetCountry()); });
    // Longitude is stored without its sign, and its side is carried by the Is West value below.
    add(fixed(u"City Longitude Decimal Hours Abs"),
        [s](DbValue& v) { SetDouble(v, SafeFabs(s->place.GetLongitude().GetHours())); });
    add(fixed(u"City Longitude Hours Encode Abs"), [s](DbValue& v) {
        v.SetTime(LongitudeTime(SafeFabs(s->place.GetLongitude().GetHours())));
    });
    add(fixed(u"City Longitude Decimal Degrees Abs"),
        [s](DbValue& v) { SetDouble(v, SafeFabs(s->place.GetLongitude().GetDegrees())); });
    add(fixed(u"City Longitude Is West"),
        [s](DbValue& v) { SetSmall(v, s->place.GetLongitude().GetValue() < 0.0 ? 1 : 0); });
    add(fixed(u"City Latitude Decimal Degrees Abs"),
        [s](DbValue& v) { SetDouble(v, SafeFabs(s->place.GetLatitude().GetDegrees())); });
    add(fixed(u"City Latitude Is South"),
        [s](DbValue& v) { SetSmall(v, s->place.GetLatitude().GetValue() < 0.0 ? 1 : 0); });
    add(fixed(u"Zero JD ET"), [s](DbValue& v) { SetDouble(v, s->zero.GetJdTT()); });
    add(fixed(u"Zero Date UT Encode"), [s](DbValue& v) { v.SetDate(s->zero); });
    add(fixed(u"Zero Date/Hour UT Encode"), [s](DbValue& v) { v.SetTimestamp(s->zero); });

    // Cusps: tropical ("Mov") then sidereal ("Fix"), each in the signs' direction, then in
    // the opposite one (house 1 is cusp 0, house 2 cusp 11, ...).
    for (int table = 0; table < 2; ++table) {
        for (int opposite = 0; opposite < 2; ++opposite) {
            for (int house = 1; house <= kHouseCount; ++house) {
                // The modulo folds house 1's 12 back to cusp 0, and house 12 gives (13 - 12) % 12
                // = 1. In the signs' direction, house h reads cusp h - 1.
                const int cusp = opposite ? (kHouseCount + 1 - house) % kHouseCount : house - 1;
                add(
                    [=] {
                        return std::u16string(table == 0 ? u"Mov" : u"Fix") +
                               u" Longitude degrees House " + Number(house) +
                               (opposite ? u" SHOD" : u" SHSD");
                    },
                    [s, table, cusp](DbValue& v) {
                        SetDouble(v, Degrees(s->cusps[table].Get(cusp).longitude));
                    });
            }
        }
    }
    add(fixed(u"House division type"), [s](DbValue& v) {
        // The system's name is stored after a leading space.
        TextString text(u" ");
        text += HouseSystemName(s->options->astrology.houseSystem);
        SetText(v, text);
    });

    static constexpr const char16_t* kPositionNames[8] = {
        u" Geo Mov Longitude Degrees",   u" Geo Mov Latitude Degrees",
        u" Geo Fix Longitude Degrees",   u" Geo Fix Latitude Degrees",
        u" Helio Mov Longitude Degrees", u" Helio Mov Latitude Degrees",
        u" Helio Fix Longitude Degrees", u" Helio Fix Latitude Degrees",
    };
    // Groups come in pairs per table: group / 2 picks the position table, and an odd group reads
    // latitude. Example: group 5 gives table 2, heliocentric of date, latitude, named "Helio Mov
    // Latitude Degrees".
    for (int group = 0; group < 8; ++group) {
        const int table = group / 2;
        const bool latitude = group % 2 == 1;
        for (int body = 0; body < kBodyTableSize; ++body) {
            add([=] { return Body(body) + kPositionNames[group]; },
                [s, table, latitude, body](DbValue& v) {
                    const BodyPosition p = s->positions[table].Get(body);
                    SetDouble(v, Degrees(latitude ? p.latitude : p.longitude));
                });
        }
    }
    // Strength covers only bodies 0 to kPlanetCount - 1.
    for (int planet = 0; planet < kPlanetCount; ++planet) {
        add([=] { return Body(planet) + u" Strength"; },
            [s, planet](DbValue& v) { SetDouble(v, s->shadbala.Get(planet).GetTotal()); });
    }
    // House h reads bhava bala row h - 1.
    for (int house = 1; house <= kHouseCount; ++house) {
        add([=] { return u"House " + Number(house) + u" Strength SHSD"; },
            [s, house](DbValue& v) { SetDouble(v, s->bhavaBala.Get(house - 1).total); });
    }
    add(fixed(u"Lunar Day"), [s](DbValue& v) { SetSmall(v, s->chart->GetLunation().GetTithi()); });
    add(fixed(u"Solar Hour"),
        [s](DbValue& v) { SetSmall(v, s->chart->GetSunrise().GetHourNumber()); });
    static constexpr const char16_t* kLordNames[4] = {u"Year Lord", u"Month Lord", u"Day Lord",
                                                      u"Hour Lord"};
    for (int lord = 0; lord < 4; ++lord) {
        // Each lord is stored as its body's English name, not as its number.
        add(fixed(kLordNames[lord]),
            [s, lord](DbValue& v) { SetText(v, TextString(Body(s->lords[lord]).c_str())); });
    }
    for (int division = 0; division < kVargaKindCount; ++division) {
        for (int body = 0; body < kBodyTableSize; ++body) {
            add([=] { return Body(body) + u" " + Division(division); },
                [s, division, body](DbValue& v) {
                    // The buffer is zeroed so it is an empty terminated string even if nothing is
                    // written into it.
                    char16_t sign[kNameUnits] = {};
                    s->vargas.GetSignAndName(division, body, sign, kNameUnits);
                    SetText(v, TextString(sign));
                });
        }
    }
    for (int sign = 0; sign < kSignCount; ++sign) {
        for (int planet = 0; planet < kPlanetCount; ++planet) {
            // raw counts down, so for each sign and planet the value before reduction comes before
            // the one after.
            for (int raw = 1; raw >= 0; --raw) {
                add(
                    [=] {
                        return Sign(sign) + u" Bindus in " + Body(planet) + u" Ashtakavarga" +
                               (raw ? u" Before Reduction" : u" After Reduction");
                    },
                    [s, sign, planet, raw](DbValue& v) {
                        SetSmallFromByte(v, s->ashtakavarga.Get(sign, planet, raw == 1));
                    });
            }
        }
    }
    for (int opposite = 0; opposite < 2; ++opposite) {
        for (int body = 0; body < kBodyTableSize; ++body) {
            // Ascendant and Midheaven get no house entry.
            if (body == kAscendant || body == kMidheaven) continue;
            add([=] { return u"H_" + Body(body) + (opposite ? u"_SHOD" : u"_SHSD"); },
                [s, body, opposite](DbValue& v) {
                    // Starts at kNoHouse, so if HouseOfBody does not set it, that mark is stored
                    // sign-extended; the call's result is discarded.
                    uint8_t house = kNoHouse;
                    (void)HouseOfBody(body, s->chart, &house, opposite == 1, false);
                    SetSmallFromByte(v, house);
                });
        }
    }
    // Covers all ordered pairs, including a body with itself, and the name puts a before b.
    for (int a = 0; a < kBodyTableSize; ++a) {
        for (int b = 0; b < kBodyTableSize; ++b) {
            // The drishti row is the aspected body, the column the aspecting one: B on A.
            add([=] { return u"Angle_" + Body(a) + u"_" + Body(b); },
                [s, a, b](DbValue& v) { SetDouble(v, Degrees(s->drishti.GetAngle(a, b))); });
        }
    }
}

// Collects names only and ignores the filler, so no chart is needed.
struct NameSink {
    std::vector<std::u16string>& names;
    template <class Name, class Fill>
    void Add(const Name& name, const Fill&) {
        names.push_back(name());
    }
};

// Appends one value per entry, numbers it by its place, points its name at the shared name of the
// same place, then fills it.
struct ValueSink {
    std::vector<DbValue>& values;
    const std::vector<std::u16string>& names;
    template <class Name, class Fill>
    void Add(const Name&, const Fill& fill) {
        DbValue& v = values.emplace_back();
        v.position = static_cast<int32_t>(values.size() - 1);
        // The names pass must have produced at least as many names as there are entries. The view
        // stays valid because the names vector is static and never changes.
        v.name = names[v.position];
        fill(v);
    }
};

// Position of the first value of each name.
const std::unordered_map<std::u16string_view, int>& NameIndex() {
    // Built once on first use; the keys view the static names, so they stay valid for the life of
    // the program.
    static const std::unordered_map<std::u16string_view, int> index = [] {
        std::unordered_map<std::u16string_view, int> map;
        const std::vector<std::u16string>& names = DbValueNames();
        // emplace keeps an existing key, so a repeated name maps to its first position.
        for (size_t i = 0; i < names.size(); ++i) map.emplace(names[i], static_cast<int>(i));
        return map;
    }();
    return index;
}

}  // namespace

const std::vector<std::u16string>& DbValueNames() {
    static const std::vector<std::u16string> names = [] {
        std::vector<std::u16string> list;
        // Reserves the expected count, but the walk itself decides how many names there are.
        list.reserve(kDbValueCount);
        NameSink sink{list};
        Walk(sink, nullptr);
        return list;
    }();
    return names;
}

DbValue* DbValueList::Find(std::u16string_view name) {
    const auto& index = NameIndex();
    const auto it = index.find(name);
    // A name whose position lies beyond this list's length is treated as absent.
    if (it == index.end() || it->second >= Count()) return nullptr;
    return &values_[it->second];
}

std::unique_ptr<DbValueList> BuildDbValueList(const HoroscopeRecord& chart,
                                              const OptionsRecord& options) {
    // Using nothrow new lets an allocation failure return null instead of throwing.
    auto list = std::unique_ptr<DbValueList>(new (std::nothrow) DbValueList);
    if (list == nullptr) return nullptr;
    // The snapshot copies the chart's tables once and is freed when the build returns, after every
    // value has been filled.
    const auto sources = std::make_unique<Sources>(chart, options);
    list->values_.reserve(kDbValueCount);
    // Calling DbValueNames here builds the names first if nothing has asked for them yet.
    ValueSink sink{list->values_, DbValueNames()};
    Walk(sink, sources.get());
    return list;
}

}  // namespace kv
