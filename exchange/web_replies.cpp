// The JSON replies of the web service, read with a JSON parser that keeps the members in the
// order of the text, so that "the first location" is the first in the reply.

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "exchange/web_service.h"

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// Bounds the recursion of FindMember, so a deeply nested reply cannot exhaust the stack; members
// below this depth are not searched.
constexpr int kMaxDepth = 64;
// Only the first ten entries of address_components are read, non-objects included in the count.
constexpr size_t kMaxAddressComponents = 10;

// Parsing without exceptions turns bad text into a discarded value, which is neither object nor
// array, so every lookup on it finds nothing; a missing body gives null, with the same effect.
Json Parse(const WebResponse& response) {
    if (!response) return Json();
    return Json::parse(*response, nullptr, false);
}

// The value of the first member named `key`, depth first in the order of the text; null when
// there is none.
const Json* FindMember(const Json& node, std::string_view key, int depth = 0) {
    // Each member's name is checked before its value is searched, so
    // {"a":{"location":1},"location":2} yields 1: an earlier member's nested match wins over a
    // later sibling.
    if (depth > kMaxDepth) return nullptr;
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == key) return &value;
            if (const Json* found = FindMember(value, key, depth + 1)) return found;
        }
    } else if (node.is_array()) {
        for (const Json& value : node) {
            if (const Json* found = FindMember(value, key, depth + 1)) return found;
        }
    }
    return nullptr;
}

// A missing or non-string value reads as empty; spaces around the text are trimmed.
TextString Text(const Json* value) {
    if (value == nullptr || !value->is_string()) return TextString(u"");
    TextString text = TextString::FromUtf8(value->get_ref<const std::string&>());
    text.Trim(u" ");
    return text.IsNull() ? TextString(u"") : text;
}

enum class Offset { kMissing, kOutOfRange, kRead };

// An offset in whole seconds within +-limit, and its text as the service wrote it. A number
// beyond any integer type is out of range, never wrapped.
Offset ReadOffset(const Json& reply, const char* key, long long limit, long long* seconds,
                  TextString* text) {
    const Json* value = FindMember(reply, key);
    if (value == nullptr || !value->is_number()) return Offset::kMissing;
    // An unsigned value above the limit is refused before the cast, which would otherwise wrap a
    // value beyond the signed range into a negative number.
    if (value->is_number_unsigned()) {
        const auto u = value->get<unsigned long long>();
        if (u > static_cast<unsigned long long>(limit)) return Offset::kOutOfRange;
        *seconds = static_cast<long long>(u);
    } else if (value->is_number_integer()) {
        *seconds = value->get<long long>();
    } else {
        // A fractional value such as 3600.5 counts as missing; the range test comes before the
        // cast, so a value like 1e300 is out of range, not an undefined conversion.
        const double d = value->get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return Offset::kMissing;
        if (std::fabs(d) > static_cast<double>(limit)) return Offset::kOutOfRange;
        *seconds = static_cast<long long>(d);
    }
    // Catches the signed-integer case, e.g. -90000 against a limit of 86400.
    if (*seconds < -limit || *seconds > limit) return Offset::kOutOfRange;
    *text = TextString::FromUtf8(value->dump());
    return Offset::kRead;
}

bool HasType(const Json& component, std::string_view type) {
    const auto types = component.find("types");
    if (types == component.end() || !types->is_array()) return false;
    for (const Json& t : *types) {
        if (t.is_string() && t.get_ref<const std::string&>() == type) return true;
    }
    return false;
}

}  // namespace

// Reads the first "location" member found anywhere in the reply; the outputs are written only on
// success, so on refusal the caller's values stay as they were.
bool ParseGeocodeLocation(const WebResponse& response, AngleValue* longitude,
                          AngleValue* latitude) {
    const Json reply = Parse(response);
    const Json* location = FindMember(reply, "location");
    if (location == nullptr || !location->is_object()) return false;
    const auto lat = location->find("lat");
    const auto lng = location->find("lng");
    if (lat == location->end() || lng == location->end() || !lat->is_number() || !lng->is_number())
        return false;
    const double latDegrees = lat->get<double>();
    const double lngDegrees = lng->get<double>();
    // No place lies beyond the poles or half a turn from Greenwich: such an answer is refused.
    if (!(std::fabs(latDegrees) <= 90.0) || !(std::fabs(lngDegrees) <= 180.0)) return false;
    if (latitude != nullptr)
        *latitude = AngleValue(latDegrees, AngleUnit::Degrees, AngleKind::NorthSouth);
    if (longitude != nullptr)
        *longitude = AngleValue(lngDegrees, AngleUnit::Degrees, AngleKind::EastWest);
    return true;
}

bool ParseGeocodeAddress(const WebResponse& response, TextString* city, TextString* county,
                         TextString* state, TextString* country) {
    // outputs is indexed in the order of kTypes: locality to city, level 2 to county, level 1 to
    // state, country to country.
    TextString* outputs[] = {city, county, state, country};
    for (TextString* out : outputs) {
        if (out != nullptr) *out = TextString(u"");
    }
    const Json reply = Parse(response);
    const Json* components = FindMember(reply, "address_components");
    if (components == nullptr || !components->is_array()) return false;
    static constexpr std::string_view kTypes[] = {"locality", "administrative_area_level_2",
                                                  "administrative_area_level_1", "country"};
    bool found = false;
    size_t index = 0;
    for (const Json& component : *components) {
        if (index++ == kMaxAddressComponents) break;
        if (!component.is_object()) continue;
        const auto name = component.find("long_name");
        if (name == component.end() || !name->is_string()) continue;
        // A component fills the first kTypes entry it carries; a later component of the same type
        // overwrites an earlier one. found turns true even when that output pointer is null.
        for (size_t t = 0; t < std::size(kTypes); ++t) {
            if (!HasType(component, kTypes[t])) continue;
            if (outputs[t] != nullptr) *outputs[t] = Text(&*name);
            found = true;
            break;
        }
    }
    return found;
}

DateTime ParseTimeZone(const WebResponse& response, const DateTime& local, TimeZoneReply& reply,
                       TextString& status, bool& errorFlag) {
    // Fields are cleared first, so a failed offset leaves its text empty.
    reply = TimeZoneReply{TextString(u""), TextString(u""), TextString(u""), TextString(u"")};
    errorFlag = false;

    const Json json = Parse(response);
    long long dst = 0;
    long long raw = 0;
    struct {
        const char* key;
        long long limit;
        long long* seconds;
        TextString* text;
        const char16_t* missing;
        const char16_t* outOfRange;
    } const offsets[] = {{"dstOffset", kMaxDstOffsetSeconds, &dst, &reply.dstOffset,
                          u"DST correction not found\r\n", u"DST correction out of range\r\n"},
                         {"rawOffset", kMaxRawOffsetSeconds, &raw, &reply.rawOffset,
                          u"Raw correction not found\r\n", u"Raw correction out of range\r\n"}};
    // Both offsets are always read; when both fail, status holds the second failure, and the flag
    // stays set by the first.
    for (const auto& o : offsets) {
        switch (ReadOffset(json, o.key, o.limit, o.seconds, o.text)) {
            case Offset::kRead:
                continue;
            case Offset::kMissing:
                status = TextString(o.missing);
                break;
            case Offset::kOutOfRange:
                status = TextString(o.outOfRange);
                break;
        }
        *o.text = TextString(u"");
        errorFlag = true;
    }
    // Zone names are read even when an offset failed, so the caller can still show them.
    reply.zoneId = Text(FindMember(json, "timeZoneId"));
    reply.zoneName = Text(FindMember(json, "timeZoneName"));
    if (errorFlag) return local;
    // The offsets are subtracted from local time: raw 3600 and dst 3600 take 14:00 local back
    // 7200/86400 of a day to 12:00 universal.
    return local.AddDays(-static_cast<double>(raw + dst) / 86400.0);
}

// Makes two requests: the first, sent at the local time read as an instant, gives offsets for a
// first universal estimate; the second asks again at that estimate, so a daylight-saving change
// between the two instants is taken into account.
TimeZoneLookup LookupTimeZone(const DateTime& local, const AngleValue& longitude,
                              const AngleValue& latitude, std::string_view key, TextString& status,
                              bool& errorFlag, WebClock::time_point deadline) {
    TimeZoneLookup lookup;
    lookup.response = RequestTimeZone(local, longitude, latitude, key, status, errorFlag, deadline);
    if (!lookup.response || errorFlag) return lookup;
    const DateTime first = ParseTimeZone(lookup.response, local, lookup.reply, status, errorFlag);
    if (errorFlag) return lookup;
    // The second reply replaces the first in lookup.response and lookup.reply; if it brings no
    // body without a flag, universal stays default while reply keeps the first answer.
    lookup.response = RequestTimeZone(first, longitude, latitude, key, status, errorFlag, deadline);
    if (!lookup.response || errorFlag) return lookup;
    // The offsets of the second reply are applied to the original local time, not to the estimate.
    lookup.universal = ParseTimeZone(lookup.response, local, lookup.reply, status, errorFlag);
    return lookup;
}

}  // namespace kv
