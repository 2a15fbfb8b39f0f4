#pragma once

// The client of the geocoding and time-zone web service: a place text becomes coordinates
// and address parts, a place and a local date-time the offsets of its time zone and the
// universal time. Requests are HTTPS GETs sent synchronously on the caller's thread, TLS
// verified, bounded by a connect and a total time-out; replies are JSON. Nothing is shown
// here: failures end in the status text, the error flag or a false result, which the
// dialogs turn into their messages. No state is kept between calls.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/owner_handle.h"
#include "util/angle_value.h"
#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {

// The service's connection settings: values of the program's key in the per-user settings
// store (read at every request), each with its default.
struct WebServiceSettings {
    std::string baseUrl = "https://maps.googleapis.com";
    // Certificate authorities to trust (a PEM file); empty: the system's.
    std::string caFile;
    // The keys written into a new keys file; none ships.
    std::string defaultGeocodeKey;
    std::string defaultTimeZoneKey;
    double connectTimeoutSeconds = 10.0;
    double totalTimeoutSeconds = 30.0;
};
inline constexpr char16_t kWebServiceUrlValue[] = u"web_service_url";
inline constexpr char16_t kWebServiceCaFileValue[] = u"web_service_ca_file";
inline constexpr char16_t kWebServiceGeocodeKeyValue[] = u"web_service_default_key_geocode";
inline constexpr char16_t kWebServiceTimeZoneKeyValue[] = u"web_service_default_key_timezone";
inline constexpr char16_t kWebServiceConnectTimeoutValue[] = u"web_service_connect_timeout";
inline constexpr char16_t kWebServiceTimeoutValue[] = u"web_service_timeout";

// The stored settings; a missing or unreadable value (a time-out not above 0) its default.
WebServiceSettings ReadWebServiceSettings();

// A reply body, UTF-8 JSON; none when no byte came.
using WebResponse = std::optional<std::string>;

// The service's answers are a few kB: a longer reply is cut here and fails its request.
inline constexpr size_t kWebReplyCap = 256 * 1024;

// When a request, or a lookup of several, must have ended (the steady clock's time). Each
// request ends by its own total time-out or the deadline, whichever comes first.
using WebClock = std::chrono::steady_clock;
inline constexpr WebClock::time_point kNoWebDeadline = WebClock::time_point::max();
// Now plus the stored total time-out: the bound of a lookup made of several requests.
WebClock::time_point StartWebDeadline();

// GETs the path (from "/", with its query) from the service. Empties the status text and
// clears the flag first; a failure appends its texts to the status text and sets the flag:
// the failing step and every later one ("WinHttpConnect error\r\n" ...), then
// "Error has occured: " and the libcurl error number (28 for a time-out, also when the
// deadline had passed before the request); a failure while reading the body
// "Error in WinHttpReadData: " and the number, keeping what came. A reply longer than
// kWebReplyCap fails with "Error in WinHttpReadData: reply larger than 262144 bytes\r\n",
// its first kWebReplyCap bytes kept. A reply whose HTTP status is not 200 also sets the flag,
// adding "Error has occured: " and the status; its body is still returned, for the message,
// but is no answer: callers parse nothing of a request whose flag is set.
[[nodiscard]] WebResponse HttpsGet(const TextString& path, TextString& status, bool& errorFlag,
                                   WebClock::time_point deadline = kNoWebDeadline);

// The geocoding request of an address ("city,county,state,country" without blanks after the
// commas), percent-encoded as UTF-8; the key goes in as written, so that it may carry further
// parameters ("&language=fr").
[[nodiscard]] WebResponse RequestGeocode(const TextString& address, std::string_view key,
                                         TextString& status, bool& errorFlag,
                                         WebClock::time_point deadline = kNoWebDeadline);

// The first "location" object of the reply: its lat and lng, in degrees, as a north/south
// latitude and an east/west longitude. False, both angles untouched, when there is none or
// when lat lies outside -90..90 or lng outside -180..180 (the answer is refused).
[[nodiscard]] bool ParseGeocodeLocation(const WebResponse& response, AngleValue* longitude,
                                        AngleValue* latitude);

// The long names of the first "address_components" (ten at most) whose type is exactly
// "locality" (city), "administrative_area_level_2" (county), "administrative_area_level_1"
// (state) or "country", tested in that order; a later component replaces an earlier one. The
// four are emptied first; true when one was set.
[[nodiscard]] bool ParseGeocodeAddress(const WebResponse& response, TextString* city,
                                       TextString* county, TextString* state, TextString* country);

// The time-zone request for the place at an instant, given as a date-time read as
// universal time: "location=lat,lng" with ten decimals, "timestamp=" its Unix seconds. Asks
// nothing and sets the flag, with the status text "Error reading longitude", "Error reading
// latitude" or "Error reading date", for an undefined angle or date-time.
[[nodiscard]] WebResponse RequestTimeZone(const DateTime& instant, const AngleValue& longitude,
                                          const AngleValue& latitude, std::string_view key,
                                          TextString& status, bool& errorFlag,
                                          WebClock::time_point deadline = kNoWebDeadline);

// The texts of a time-zone reply: the offsets as the service wrote them (seconds).
struct TimeZoneReply {
    TextString zoneId;
    TextString zoneName;
    TextString dstOffset;
    TextString rawOffset;
};

// Offsets a time zone can have, in seconds: the widest local mean times of the time-zone
// database lie within 16 hours of universal time, daylight saving moves a clock by 2 hours
// at most (3 allowed).
inline constexpr long long kMaxRawOffsetSeconds = 16 * 3600;
inline constexpr long long kMaxDstOffsetSeconds = 3 * 3600;

// local - (rawOffset + dstOffset) seconds. The flag is cleared first; a reply without an
// integer dstOffset or rawOffset sets it, the status text then "DST correction not
// found\r\n" or "Raw correction not found\r\n", and one whose offset lies beyond the
// limits above "DST correction out of range\r\n" or "Raw correction out of range\r\n"; the
// result is then the local date-time. A missing zone id or name is no error.
DateTime ParseTimeZone(const WebResponse& response, const DateTime& local, TimeZoneReply& reply,
                       TextString& status, bool& errorFlag);

// The universal time of a local date-time at a place. The offsets asked for the local
// date-time read as universal time belong to an instant hours away, wrong near a change of
// time; so a second request asks at the instant the first reply gives, and its offsets make
// the result. `response` is the last reply (none when no byte came: the result is then
// undefined, the flag clear); the result counts only when the flag is clear.
struct TimeZoneLookup {
    WebResponse response;
    DateTime universal;
    TimeZoneReply reply;
};
TimeZoneLookup LookupTimeZone(const DateTime& local, const AngleValue& longitude,
                              const AngleValue& latitude, std::string_view key, TextString& status,
                              bool& errorFlag, WebClock::time_point deadline = kNoWebDeadline);

// The keys file in the private folder, mode 0600 when the program creates it.
inline constexpr char16_t kWebServiceKeysFileName[] = u"google_keys.txt";

// The keys of the private folder's keys file (GetFolderSetting with `owner`), created with
// the default keys when missing. True when both keys are there.
[[nodiscard]] bool ReadWebServiceKeys(std::string* geocodeKey, std::string* timeZoneKey,
                                      platform::OwnerHandle owner);
// The same for a given file: lines "key_geocode=<key>" and "key_timezone=<key>" (blanks around
// ignored, "#" lines comments, a later line replacing an earlier one), the key everything
// after "=". A key that is empty before its first "&" counts as missing and is not set.
[[nodiscard]] bool ReadWebServiceKeysFile(const TextString& path, std::string* geocodeKey,
                                          std::string* timeZoneKey);

}  // namespace kv
