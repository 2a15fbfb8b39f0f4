#pragma once

// "Ma ville" without widgets: the home place's fields as typed, their checks in the dialog's
// order (boxes captioned "Mauvaise saisie."), the store into the live record, and the helps
// that fill the fields: the computer's offset, the lookup in the reference-data files, the
// geocoding reply and the two pickers' choices. The live record changes only in Store.

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "dialogs/common/option_form.h"
#include "exchange/web_service.h"
#include "settings/birth_place.h"
#include "settings/dst_correction.h"
#include "util/shared.h"

namespace kv::dialogs {

struct HomeTownFields {
    std::u16string city, county, state, country;
    std::u16string longitude, latitude, offset;
    std::u16string searchResult;

    bool operator==(const HomeTownFields&) const = default;
};

// Room of the fields as the dialog keeps them, terminator included.
inline constexpr int kHomeNameUnits = 255;
inline constexpr int kHomeAngleUnits = 50;
inline constexpr int kHomeResultUnits = 500;
// Offsets a home place may have, in hours (universal minus legal time): UTC+14 to UTC-12.
inline constexpr double kLowestHomeOffset = -14.0;
inline constexpr double kHighestHomeOffset = 12.0;

// The clock of the computer's time zone; tests fix it. Null restores the computer's.
using ZoneClock = std::function<std::time_t()>;
void SetZoneClock(ZoneClock clock);
std::time_t ZoneNow();

// The computer's offset now as an hours text with 2 decimals; none when the system reports no
// time-zone state.
std::optional<std::u16string> ComputerOffsetText();

class HomeTownForm final : public OptionForm {
  public:
    explicit HomeTownForm(Shared<OptionsRecord> holder) : OptionForm(holder) {}

    // The live home place: names, longitude in hours, latitude in degrees, offset in hours.
    HomeTownFields Fill() const;
    // City, longitude, latitude, offset, in this order.
    static std::optional<FieldError> Check(const HomeTownFields& fields);
    // Checks, then replaces the live home place, with the computer's time-zone state now.
    StoreResult Store(const HomeTownFields& fields);

    // The lookup in the reference-data files (the countries folder and default country of the
    // options): fills the names and angles it finds and its message. False without a record.
    bool FindInFiles(HomeTownFields* fields) const;

  private:
    // The dialog changes the live record only on OK: Cancel has nothing to put back.
    void CopyEditedFields(const OptionsRecord&, OptionsRecord&) const override {}
};

// "city,county,state,country", leaving out blank parts after the city.
TextString GeocodeAddress(const HomeTownFields& fields);
// A geocoding reply into the fields: the four names and both angles emptied, then what the
// reply gives, and the search result that explains it (the request's error text when the
// reply names no place, the reply itself when it gives no location). The offset is kept.
// The reply of a failed request fills nothing: it is only shown.
void ApplyGeocodeReply(const WebResponse& response, const TextString& errorText, bool failed,
                       HomeTownFields* fields);

// A city of the city picker: names, longitude in hours, latitude in degrees, country and
// state, an empty search result.
void TakeChosenCity(const BirthPlace& place, const std::u16string& country,
                    const std::u16string& state, HomeTownFields* fields);
// A period of the daylight-saving picker: its correction as the offset, its name as the result.
void TakeChosenPeriod(const DstCorrection& period, HomeTownFields* fields);

}  // namespace kv::dialogs
