/*
 * Implements DateTime, which keeps a date's calendar fields consistent with its Julian days in
 * universal and dynamical time. Each setter writes one side and derives the other. SetFields
 * stores checked fields, JdFromCalendar computes jd and jdTT = jd + Delta T, and CalendarFromJd
 * then rebuilds the fields from jd, which rolls an overlong day into the next month and fills in
 * the weekday. The julian_ flag picks the calendar that both conversions use. Any failure leaves
 * the value undefined through MakeUndefined, which keeps the calendar flag, noDeltaT and the
 * language.
 */
#include "util/date_time.h"

#include <cmath>
#include <ctime>

#include "util/delta_t.h"

namespace kv {

namespace {

// Julian up to 1582-10-14 and for every negative year; compared as integers so that
// 1582-10-15 is not at the mercy of decimal fractions.
bool IsJulianCalendarDate(int year, int month, int day) {
    // int64_t keeps year * 10000 in range for any int year.
    return year < 0 || static_cast<int64_t>(year) * 10000 + month * 100 + day < 15821015;
}

// Like DateTime's own fields but wider, with the year as a double and the rest as int, so
// out-of-range results can be tested before they are narrowed.
struct Fields {
    double year = 0;
    int month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
};

// Calendar fields of a Julian day in the given calendar. The hour may come out as 24
// when the time rounds up to the next midnight.
bool SplitJd(double jd, bool julian, Fields* f) {
    // a is the whole count of days from which the year and the day of the year are derived; x - a
    // keeps the fraction of the day.
    double x, a, yr, n;
    if (julian) {
        x = jd - 1721116.5;
        a = std::floor(x);
        yr = std::floor((a - 0.25) / 365.25);
        n = a - std::floor(365.25 * yr);
    } else {
        x = jd - 1721118.5;
        a = std::floor(x);
        // The Gregorian branch first adds back the century correction (c centuries, less one for
        // every fourth), then splits the year as the Julian branch does.
        const double c = std::floor((a - 0.25) / 36524.25);
        const double big = a + c - std::floor(c / 4.0);
        yr = std::floor((big - 0.25) / 365.25);
        n = big - std::floor(365.25 * yr);
    }
    // Months count from March, so m runs from 3 to 14, and 13 and 14 become January and February
    // of the next year below. Example: jd 2451545.0 Gregorian gives n 307, m 13 and d 1.5, which
    // end as 2000, month 1, day 1, 12 hours.
    double m = SafeTrunc((5.0 * n + 456.0) / 153.0);
    const double d = n - SafeTrunc((153.0 * m - 457.0) / 5.0) + (x - a);
    if (m > 12) {
        m -= 12;
        yr += 1;
    }
    // Written negated so that NaN fails along with any result outside a real month and day.
    if (!(m >= 1 && m <= 12 && d >= 1 && d < 32)) return false;
    f->year = yr;
    f->month = static_cast<int>(m);
    f->day = static_cast<int>(SafeTrunc(d));
    bool negative;
    // The day's fraction times 24 is split into hour, minute and second, and the rounding there is
    // what can give hour 24.
    return SplitDegrees((d - f->day) * 24.0, &negative, &f->hour, &f->minute, &f->second, 2);
}

}  // namespace

int DaysInMonth(int year, int month, bool julian) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month != 2) return kDays[month - 1];
    // Remainders of negative years are negative or 0: year 0 and -4 are leap years.
    const bool leap = year % 4 == 0 && (julian || year % 100 != 0 || year % 400 == 0);
    return leap ? 29 : 28;
}

DateTime::DateTime() = default;

// The calendar is chosen from the fields, so 1582-10-10, inside the dropped days, is taken as
// Julian.
DateTime::DateTime(int year, int month, int day, int hour, int minute, double second) {
    SetFields(IsJulianCalendarDate(year, month, day), year, month, day, hour, minute, second);
}

DateTime::DateTime(bool julian, int year, int month, int day, int hour, int minute, double second) {
    SetFields(julian, year, month, day, hour, minute, second);
}

void DateTime::SetFields(bool julian, int year, int month, int day, int hour, int minute,
                         double second) {
    // Set before the range test so that even a refused value keeps the calendar it was asked for.
    julian_ = julian ? 1 : 0;
    // Out-of-range values are refused here rather than wrapped into the narrow fields.
    if (year <= INT16_MIN || year > INT16_MAX || month < 1 || month > 12 || day < 1 || day > 31 ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || !(second >= 0.0 && second < 60.0)) {
        MakeUndefined();
        return;
    }
    year_ = static_cast<int16_t>(year);
    month_ = static_cast<uint8_t>(month);
    day_ = static_cast<uint8_t>(day);
    hour_ = static_cast<uint8_t>(hour);
    minute_ = static_cast<uint8_t>(minute);
    second_ = second;
    // jd comes from the fields and the fields come back from jd, so 2021-02-30 ends as 2021-03-02
    // and the weekday is filled in. If jd cannot be computed, the value is already undefined.
    if (JdFromCalendar()) CalendarFromJd();
}

// Marks the fields and both Julian days undefined but leaves julian_, noDeltaT_ and language_ as
// they were.
void DateTime::MakeUndefined() {
    year_ = kUndefinedYear;
    month_ = day_ = hour_ = minute_ = weekday_ = kUndefinedField;
    second_ = kUndefined;
    jd_ = jdTT_ = kUndefined;
}

void DateTime::SetUndefined() {
    MakeUndefined();
    noDeltaT_ = 0;
}

double DateTime::DeltaT(double jdUT) const {
    if (noDeltaT_) return 0.0;
    // DeltaTSeconds gives seconds; dividing by 86400 gives the days to add to jd.
    return DeltaTSeconds(jdUT) / 86400.0;
}

bool DateTime::JdFromCalendar() {
    // The raw fields are checked again because SetNoDeltaT calls this directly, and IsValid lets
    // through hour 24, which this refuses.
    if (month_ < 1 || month_ > 12 || day_ < 1 || day_ > 31 || hour_ > 23 || minute_ > 59 ||
        !(second_ >= 0.0 && second_ < 60.0) || year_ == kUndefinedYear) {
        MakeUndefined();
        return false;
    }
    double y = year_;
    double m = month_;
    // January and February count as months 13 and 14 of the year before. Example: 2000-01-01 12:00
    // Gregorian gives y 1999, m 13 and days 1 + 306 + 729635 + 499 = 730441, then 730441 - 19 + 4
    // + 1721118.5 = 2451544.5, and 12 hours make jd 2451545.0.
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    const double days = day_ + SafeTrunc((153.0 * m - 457.0) / 5.0) + 365.0 * y + SafeFloor(y / 4.0);
    const double jd0 = julian_ ? days + 1721116.5
                               : days - SafeFloor(y / 100.0) + SafeFloor(y / 400.0) + 1721118.5;
    jd_ = jd0 + (minute_ / 60.0 + hour_ + second_ / 3600.0) / 24.0;
    jdTT_ = jd_ + DeltaT(jd_);
    return true;
}

bool DateTime::CalendarFromJd() {
    // isfinite refuses NaN and the infinite undefined marker in jd; jdTT is tested only for NaN.
    if (!std::isfinite(jd_) || std::isnan(jdTT_)) {
        MakeUndefined();
        return false;
    }
    Fields f;
    double weekdayJd = jd_;
    bool ok = SplitJd(jd_, julian_ != 0, &f);
    if (ok && f.hour == 24) {
        // Within 0.005 s of midnight: show 00:00:00.00 of the next day.
        weekdayJd = jd_ + 0.25;
        // Six hours on, the day split can no longer round up, so this gives the next day's date;
        // the time is then set to midnight.
        ok = SplitJd(weekdayJd, julian_ != 0, &f);
        f.hour = f.minute = 0;
        f.second = 0.0;
    }
    // 0 is Sunday. Example: jd 2451545.0 gives floor(2451545.5) + 1 = 2451546, which leaves 6
    // after division by 7, a Saturday. The loop lifts a negative remainder into the range 0 to 6.
    double weekday = SafeFmod(std::floor(weekdayJd + 0.5) + 1.0, 7.0);
    while (weekday < 0) weekday += 7.0;
    // The wide fields are checked before narrowing, so a year beyond int16_t is refused instead of
    // wrapped.
    if (!ok || f.year <= INT16_MIN || f.year > INT16_MAX || f.month < 1 || f.month > 12 ||
        f.day < 1 || f.day > 31 || f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 ||
        !(f.second >= 0.0 && f.second < 60.0) || !(weekday >= 0 && weekday <= 6)) {
        MakeUndefined();
        return false;
    }
    year_ = static_cast<int16_t>(f.year);
    month_ = static_cast<uint8_t>(f.month);
    day_ = static_cast<uint8_t>(f.day);
    hour_ = static_cast<uint8_t>(f.hour);
    minute_ = static_cast<uint8_t>(f.minute);
    second_ = f.second;
    weekday_ = static_cast<uint8_t>(weekday);
    return true;
}

bool DateTime::SetFromJd(double jdUT) {
    jd_ = jdUT;
    jdTT_ = jdUT + DeltaT(jdUT);
    // The calendar follows the instant: jd 2299160.5 reads as 1582-10-15 Gregorian, and one day
    // earlier reads as 1582-10-04 Julian.
    julian_ = jdUT < kGregorianStartJd ? 1 : 0;
    return CalendarFromJd();
}

bool DateTime::SetFromJdTT(double jdTT) {
    jdTT_ = jdTT;
    jd_ = jdTT - DeltaT(jdTT);
    julian_ = jdTT < kGregorianStartJd ? 1 : 0;
    return CalendarFromJd();
}

bool DateTime::SetNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // When localtime_r cannot convert the time it returns null, and the value is left undefined.
    if (!localtime_r(&now, &local)) {
        MakeUndefined();
        return false;
    }
    // Cleared before SetFields so that the jdTT computed there includes Delta T.
    noDeltaT_ = 0;
    // A leap second (tm_sec 60) is shown as the last second of the minute.
    SetFields(false, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
              local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    return IsValid();
}

void DateTime::SetNoDeltaT(bool noDeltaT) {
    const uint8_t flag = noDeltaT ? 1 : 0;
    if (flag == noDeltaT_) return;
    noDeltaT_ = flag;
    // The fields do not change, so jd comes out as before and only jdTT gains or loses Delta T.
    if (IsValid()) JdFromCalendar();
}

bool DateTime::SetStartOfMonth() {
    if (!IsValid()) return false;
    // The calendar flag is passed through, so a Julian date stays Julian even after 1582.
    SetFields(julian_ != 0, year_, month_, 1, 0, 0, 0.0);
    return IsValid();
}

bool DateTime::SetStartOfYear() {
    if (!IsValid()) return false;
    SetFields(julian_ != 0, year_, 1, 1, 0, 0, 0.0);
    return IsValid();
}

bool DateTime::ToGregorian() {
    if (!IsValid()) return false;
    if (!julian_) return true;
    julian_ = 0;
    // jd is kept and the fields are recomputed in the Gregorian calendar, so 1582-10-04 Julian
    // becomes 1582-10-14.
    return CalendarFromJd();
}

bool DateTime::IsValid() const {
    // An hour of 24 is accepted here, unlike in the setters, so a raw record holding 24 still
    // counts as valid.
    return month_ >= 1 && month_ <= 12 && day_ >= 1 && day_ <= 31 && hour_ <= 24 &&
           minute_ <= 59 && second_ >= 0.0 && second_ < 60.0 && weekday_ <= 6 &&
           jd_ != kUndefined && jdTT_ != kUndefined && !std::isnan(jd_) && !std::isnan(jdTT_);
}

int16_t DateTime::GetYear() const { return IsValid() ? year_ : kUndefinedYear; }
uint8_t DateTime::GetMonth() const { return IsValid() ? month_ : kUndefinedField; }
uint8_t DateTime::GetDay() const { return IsValid() ? day_ : kUndefinedField; }
uint8_t DateTime::GetHour() const { return IsValid() ? hour_ : kUndefinedField; }
uint8_t DateTime::GetMinute() const { return IsValid() ? minute_ : kUndefinedField; }
uint8_t DateTime::GetWeekday() const { return IsValid() ? weekday_ : kUndefinedField; }
double DateTime::GetSecond() const { return IsValid() ? second_ : kUndefined; }

double DateTime::GetDecimalHours() const {
    return IsValid() ? hour_ + minute_ / 60.0 + second_ / 3600.0 : kUndefined;
}

bool DateTime::GetDecimalHoursTo(double* out) const {
    if (!out) return false;
    *out = hour_ + minute_ / 60.0 + second_ / 3600.0;
    return true;
}

DateTime DateTime::AddDays(double days) const {
    DateTime r(*this);
    // Only jd is shifted; jdTT is recomputed from it and the calendar flag is copied unchanged. If
    // CalendarFromJd fails, r is returned undefined.
    r.jd_ = jd_ + days;
    r.jdTT_ = r.jd_ + r.DeltaT(r.jd_);
    r.CalendarFromJd();
    return r;
}

DateTime& DateTime::operator+=(double days) {
    *this = AddDays(days);
    return *this;
}

DateTime& DateTime::operator-=(double days) {
    *this = AddDays(-days);
    return *this;
}

}  // namespace kv
