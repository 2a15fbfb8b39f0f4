#pragma once

// Dates as a user types them into a form, each with whether the form takes it: a day beyond
// its month is refused in the date's calendar (JD, GD, or by the date when unmarked). The
// tests of every form that reads a typed date run them.

namespace kv::test {

struct TypedDateCase {
    const char16_t* text;
    bool taken;
};

inline constexpr TypedDateCase kDayBeyondMonthCases[] = {
    {u"1985-02-31 12:00:00 GD", false}, {u"1985-02-31 12:00:00 JD", false},
    {u"1900-02-29 00:00:00 GD", false}, {u"1900-02-29 00:00:00 JD", true},
    {u"1984-02-29", true},              {u"2000-02-29 00:00:00", true},
    {u"2000-02-30 00:00:00 JD", false}, {u"1985-04-31 00:00:00 GD", false},
    {u"0-02-29 00:00:00 JD", true},     {u"-1-02-29 00:00:00 JD", false},
};

}  // namespace kv::test
