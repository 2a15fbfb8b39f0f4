/*
 * Turns the place texts into a geocoding request and reads the place names and coordinates from
 * its reply. Then, when the local date-time is valid, it asks the time-zone service at those
 * coordinates and keeps the universal time it gives. One deadline, started before the first
 * request, is passed to every request. Found values go into the returned WebPlaceSearch, bounded
 * in length, while every message, found or not, is streamed through ResultText so the result never
 * passes its fixed room.
 */
#include "exchange/web_place_lookup.h"

#include <string>

#include "exchange/web_service.h"
#include "runtime/message_texts.h"
#include "util/angle_value.h"

namespace kv {
namespace {

constexpr char16_t kCrLf[] = u"\r\n";
constexpr int kPlaceUnits = 254;
constexpr int kAngleUnits = 49;

std::u16string Res(StringId id) {
    return std::u16string(LoadResString(id));
}

// The search result, bounded: an append that does not fit is cut.
class ResultText {
  public:
    ResultText& operator<<(std::u16string_view text) {
        // text_ never grows past kWebSearchResultUnits - 1 units, so room cannot wrap below zero;
        // with 495 units held, a 10-unit append keeps 4 and every later append keeps none.
        const size_t room = kWebSearchResultUnits - 1 - text_.size();
        text_.append(text.substr(0, room));
        // A pair cut in half leaves no lone high surrogate.
        if (text.size() > room && !text_.empty() && text_.back() >= 0xD800 &&
            text_.back() <= 0xDBFF) {
            // That unit is the first half of a pair whose second half did not fit.
            text_.pop_back();
        }
        return *this;
    }
    ResultText& operator<<(const char16_t* text) { return *this << std::u16string_view(text); }
    ResultText& operator<<(const TextString& text) { return *this << text.View(); }
    TextString Text() const { return TextString(text_.c_str()); }

  private:
    std::u16string text_;
};

// A null text becomes empty so each field the caller reads is a real string; place names are then
// bounded to kPlaceUnits and angle texts to kAngleUnits.
TextString Bounded(const TextString& text, int units) {
    TextString out(text.IsNull() ? TextString(u"") : text);
    out.Truncate(units, nullptr);
    return out;
}

// A reply with no body shows as the word NULL, so the reply line of the result is never empty.
TextString ReplyText(const WebResponse& response) {
    return response ? TextString::FromUtf8(*response) : TextString(u"NULL");
}

}  // namespace

// The city always comes first, even when blank: "Lyon", blank county, "Rhône", "France" gives
// "Lyon,Rhône,France", and a blank city with only "France" gives ",France".
TextString WebGeocodeAddress(const WebPlaceTexts& place) {
    TextString address(place.city.IsNull() ? TextString(u"") : place.city);
    for (const TextString* part : {&place.county, &place.state, &place.country}) {
        if (part->IsNullOrBlank()) continue;
        address.Append(u",");
        address += *part;
    }
    return address;
}

WebPlaceSearch SearchPlaceOnWeb(const WebPlaceTexts& place, const DateTime& local,
                                std::string_view geocodeKey, std::string_view timeZoneKey) {
    // One time-out bounds the whole search, however many requests it makes.
    const WebClock::time_point deadline = StartWebDeadline();
    WebPlaceSearch search;
    ResultText result;
    TextString status;
    bool flag = false;
    const WebResponse geocode =
        RequestGeocode(WebGeocodeAddress(place), geocodeKey, status, flag, deadline);
    // A failed request's body (an error page, a cut reply) is shown, never taken as an answer.
    const WebResponse answer = flag ? WebResponse() : geocode;

    WebPlaceTexts found;
    // Parsing `answer`, not `geocode`, makes a flagged request take this branch's not-found
    // message with its status, never names read from an error page.
    if (ParseGeocodeAddress(answer, &found.city, &found.county, &found.state, &found.country)) {
        search.place = {Bounded(found.city, kPlaceUnits), Bounded(found.county, kPlaceUnits),
                        Bounded(found.state, kPlaceUnits), Bounded(found.country, kPlaceUnits)};
        const WebPlaceTexts& p = search.place;
        result << Res(kStrCityFound) << Res(kStrFoundCity) << p.city << u", "
               << Res(kStrFoundCounty) << p.county << kCrLf << Res(kStrFoundState) << p.state
               << u", " << Res(kStrFoundCountry) << p.country << kCrLf;
    } else {
        search.place = {TextString(u""), TextString(u""), TextString(u""), TextString(u"")};
        result << Res(kStrCityNotFound) << kCrLf << status << kCrLf;
    }

    AngleValue longitude;
    AngleValue latitude;
    search.longitude = TextString(u"");
    search.latitude = TextString(u"");
    // When the reply has no usable location, longitude and latitude stay as constructed; the
    // time-zone request then refuses them and its status reaches the result.
    if (ParseGeocodeLocation(answer, &longitude, &latitude)) {
        if (longitude.IsDefined()) {
            search.longitude = Bounded(longitude.ToText(2), kAngleUnits);
        } else {
            result << Res(kStrLongitudeSearchError) << kCrLf;
        }
        if (latitude.IsDefined()) {
            search.latitude = Bounded(latitude.ToText(2), kAngleUnits);
        } else {
            result << Res(kStrLatitudeSearchError) << kCrLf;
        }
    } else {
        // The raw geocode body is shown here, even for a flagged request, so the user sees what
        // the service sent.
        result << Res(kStrGeocodeNotFound) << kCrLf << ReplyText(geocode) << kCrLf;
    }

    if (local.IsValid()) {
        const TimeZoneLookup zone =
            LookupTimeZone(local, longitude, latitude, timeZoneKey, status, flag, deadline);
        if (flag) {
            result << Res(kStrWebZoneNotFound) << kCrLf << status << Res(kStrWebZoneReplyCode)
                   << ReplyText(zone.response) << kCrLf;
        } else {
            result << Res(kStrWebZoneFound) << kCrLf << Res(kStrWebDstOffset)
                   << zone.reply.dstOffset << kCrLf << Res(kStrWebRawOffset) << zone.reply.rawOffset
                   << kCrLf << zone.reply.zoneId << kCrLf << zone.reply.zoneName << kCrLf;
            // A lookup that ended with no body and no flag gives Clear; a body gives Set with the
            // universal time parsed from the second reply.
            search.universalFields =
                zone.response ? WebPlaceSearch::Universal::Set : WebPlaceSearch::Universal::Clear;
            search.universal = zone.universal;
        }
    }
    search.result = result.Text();
    return search;
}

}  // namespace kv
