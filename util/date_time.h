#pragma once

// A date and time with its calendar fields, its Julian day in universal time (jd) and
// in dynamical time (jdTT = jd + Delta T). Fields and Julian days are kept in step:
// every constructor and setter recomputes one from the other.
// Stored raw in settings and reference-data records: 40 bytes, layout asserted below.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "util/guarded_math.h"
#include "util/language_word.h"

namespace kv {

class DateTime {
public:
    static constexpr int16_t kUndefinedYear = INT16_MIN;
    static constexpr uint8_t kUndefinedField = 0x80;
    // The first Gregorian midnight, 1582-10-15 0 h; earlier Julian days read as Julian.
    static constexpr double kGregorianStartJd = 2299160.5;

    // Undefined, noDeltaT off, French.
    DateTime();
    // Calendar fields; the calendar follows from the date (Julian up to 1582-10-14 and
    // for every negative year). A day beyond the month's end rolls into the next month.
    DateTime(int year, int month, int day, int hour, int minute, double second);
    DateTime(bool julian, int year, int month, int day, int hour, int minute, double second);

    // Undefined, then SetFromText.
    explicit DateTime(const char16_t* text);

    void CopyFrom(const DateTime& other) { *this = other; }
    // The undefined value; noDeltaT is cleared, the calendar flag and language kept.
    void SetUndefined();
    // The numeric form (LanguageWord::ParseDateTime; its messages are dropped). False and
    // undefined on failure; noDeltaT is kept.
    [[nodiscard]] bool SetFromText(const TextString& text);
    // SetFromText for a date the user typed into a form: also false and undefined when the
    // day lies beyond its month's end, which SetFromText rolls into the next month (files and
    // scripts read that way).
    [[nodiscard]] bool SetFromTypedText(const TextString& text);
    // jd in universal time. The calendar is Julian before kGregorianStartJd.
    bool SetFromJd(double jdUT);
    // jdTT in dynamical time; jd = jdTT - Delta T(jdTT).
    bool SetFromJdTT(double jdTT);
    // The computer's local clock, whole seconds, Gregorian.
    bool SetNow();
    // Recomputes both Julian days from the fields when the flag changes.
    void SetNoDeltaT(bool noDeltaT);
    bool GetNoDeltaT() const { return noDeltaT_ != 0; }
    bool SetStartOfMonth();
    bool SetStartOfYear();
    // Same instant, Gregorian fields.
    bool ToGregorian();

    const LanguageWord& GetLanguage() const { return language_; }
    void SetLanguage(const LanguageWord& language) { language_ = language; }

    // Markers (kUndefinedYear, kUndefinedField, plus infinity) when not valid.
    int16_t GetYear() const;
    uint8_t GetMonth() const;
    uint8_t GetDay() const;
    uint8_t GetHour() const;
    uint8_t GetMinute() const;
    uint8_t GetWeekday() const;  // 0 Sunday .. 6 Saturday
    double GetSecond() const;
    double GetDecimalHours() const;
    // From the raw fields, without the validity test; false only for a null pointer.
    bool GetDecimalHoursTo(double* out) const;
    double GetJd() const { return jd_; }  // universal time
    double GetJdTT() const { return jdTT_; }  // dynamical time
    bool IsJulian() const { return julian_ != 0; }
    // Fields in range (hour up to 24, as a raw record may hold) and both days defined.
    bool IsValid() const;

    // Delta T in days for a universal-time jd; zero when noDeltaT is set.
    double DeltaT(double jdUT) const;

    bool operator==(const DateTime& other) const { return jd_ == other.jd_ && jdTT_ == other.jdTT_; }
    bool operator!=(const DateTime& other) const { return !(*this == other); }
    bool operator<(const DateTime& other) const { return jd_ < other.jd_; }
    bool operator<=(const DateTime& other) const { return jd_ <= other.jd_; }
    bool operator>(const DateTime& other) const { return jd_ > other.jd_; }
    bool operator>=(const DateTime& other) const { return jd_ >= other.jd_; }
    double DaysSince(const DateTime& other) const { return jd_ - other.jd_; }
    // Moves jd by a (fractional) count of days; the calendar flag is kept whichever side
    // of 1582 the result lands on.
    DateTime AddDays(double days) const;
    DateTime& operator+=(double days);
    DateTime& operator-=(double days);

    // Text forms; "ERROR" for a value that is not valid.
    TextString ToLongText() const;
    TextString ToShortText() const;
    // The storage and exchange form "-134-02-03 12:00:00.00 JD".
    TextString ToIsoText() const;
    // False for a null buffer, a capacity below 2 or an invalid value.
    bool ToIsoText(char16_t* buffer, int capacity) const;

private:
    friend struct DateTimeLayout;

    void SetFields(bool julian, int year, int month, int day, int hour, int minute, double second);
    bool JdFromCalendar();
    bool CalendarFromJd();
    void MakeUndefined();

    int16_t year_ = kUndefinedYear;
    uint8_t month_ = kUndefinedField;
    uint8_t day_ = kUndefinedField;
    uint8_t hour_ = kUndefinedField;
    uint8_t minute_ = kUndefinedField;
    uint8_t unused1_[2] = {0, 0};
    double second_ = kUndefined;
    uint8_t weekday_ = kUndefinedField;
    uint8_t julian_ = 0;
    uint8_t noDeltaT_ = 0;
    uint8_t unused2_ = 0;
    LanguageWord language_;
    double jd_ = kUndefined;
    double jdTT_ = kUndefined;
};

// Days of a month (1 to 12) of an astronomical year (1 before Christ is 0) in the Julian or
// the Gregorian calendar; 0 for another month.
int DaysInMonth(int year, int month, bool julian);

struct DateTimeLayout {
    static_assert(sizeof(DateTime) == 40);
    static_assert(offsetof(DateTime, year_) == 0);
    static_assert(offsetof(DateTime, month_) == 2);
    static_assert(offsetof(DateTime, day_) == 3);
    static_assert(offsetof(DateTime, hour_) == 4);
    static_assert(offsetof(DateTime, minute_) == 5);
    static_assert(offsetof(DateTime, unused1_) == 6);
    static_assert(offsetof(DateTime, second_) == 8);
    static_assert(offsetof(DateTime, weekday_) == 16);
    static_assert(offsetof(DateTime, julian_) == 17);
    static_assert(offsetof(DateTime, noDeltaT_) == 18);
    static_assert(offsetof(DateTime, unused2_) == 19);
    static_assert(offsetof(DateTime, language_) == 20);
    static_assert(offsetof(DateTime, jd_) == 24);
    static_assert(offsetof(DateTime, jdTT_) == 32);
    static_assert(std::is_trivially_copyable_v<DateTime>);
    static_assert(std::is_standard_layout_v<DateTime>);
};

}  // namespace kv
