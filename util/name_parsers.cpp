/*
 * Resolves weekday and month names to numbers by case-insensitive lookup in fixed tables,
 * returning kNameNotFound when nothing matches or the text is null. Weekdays run from 0 Sunday to
 * 6 Saturday. Months first accept a number from 1 to 12, possibly zero-padded, then fall back to
 * one table that mixes French and English names, spelled with or without accents.
 */
#include "util/slash_date.h"

namespace kv {
namespace {

struct Name {
    const char16_t* text;
    int value;
};

constexpr Name kFrenchWeekdays[] = {
    {u"Lundi", 1},    {u"Lun", 1}, {u"Mardi", 2},    {u"Mar", 2}, {u"Mercredi", 3},
    {u"Mer", 3},      {u"Jeudi", 4}, {u"Jeu", 4},    {u"Vendredi", 5}, {u"Ven", 5},
    {u"Samedi", 6},   {u"Sam", 6}, {u"Dimanche", 0}, {u"Dim", 0},
};

constexpr Name kEnglishWeekdays[] = {
    {u"Monday", 1},   {u"Mon", 1}, {u"Tuesday", 2},  {u"Tue", 2}, {u"Wednesday", 3},
    {u"Wed", 3},      {u"Thursday", 4}, {u"Thu", 4}, {u"Friday", 5}, {u"Fri", 5},
    {u"Saturday", 6}, {u"Sat", 6}, {u"Sunday", 0},   {u"Sun", 0},
};

constexpr Name kMonths[] = {
    {u"Janvier", 1},   {u"Jan", 1},      {u"Février", 2},  {u"Fevrier", 2},  {u"Fev", 2},
    {u"Mars", 3},      {u"Mar", 3},      {u"Avril", 4},    {u"Avr", 4},      {u"Mai", 5},
    {u"Juin", 6},      {u"Jun", 6},      {u"Juillet", 7},  {u"Jul", 7},      {u"Août", 8},
    {u"Aout", 8},      {u"Aou", 8},      {u"Septembre", 9}, {u"Sep", 9},     {u"Sept", 9},
    {u"Octobre", 10},  {u"Oct", 10},     {u"Novembre", 11}, {u"Nov", 11},    {u"Décembre", 12},
    {u"Decembre", 12}, {u"Déc", 12},     {u"Dec", 12},     {u"January", 1},  {u"February", 2},
    {u"Feb", 2},       {u"March", 3},    {u"April", 4},    {u"Apr", 4},      {u"May", 5},
    {u"June", 6},      {u"July", 7},     {u"August", 8},   {u"Aug", 8},      {u"September", 9},
    {u"October", 10},  {u"November", 11}, {u"December", 12},
};

// The candidate carries the text's own page, so that a text read from a UTF-8 file is
// compared by its units like any other.
template <size_t N>
int Lookup(const Name (&names)[N], const TextString& text) {
    // Entries are tried in table order, and the first case-insensitive match returns its value.
    for (const Name& name : names) {
        TextString candidate(name.text);
        candidate.SetCodePageTag(text.GetCodePageTag());
        if (text.EqualsNoCase(candidate)) return name.value;
    }
    return kNameNotFound;
}

}  // namespace

int WeekdayFromName(LanguageWord language, const TextString& source) {
    if (source.IsNull()) return kNameNotFound;
    TextString text(source);
    text.Trim(u" ");
    // French names are tried first only for French; English names are accepted for every language,
    // so Sun is 0 even in French.
    if (language.IsFrench()) {
        int weekday = Lookup(kFrenchWeekdays, text);
        if (weekday != kNameNotFound) return weekday;
    }
    return Lookup(kEnglishWeekdays, text);
}

int MonthFromText(const TextString& source) {
    if (source.IsNull()) return kNameNotFound;
    TextString text(source);
    text.Trim(u" ");
    // Leading zeros are removed so that a zero-padded number such as 03 can match the digit table.
    text.TrimStart(u"0");
    static const char16_t* const kNumbers[] = {u"1", u"2", u"3",  u"4",  u"5",  u"6",
                                               u"7", u"8", u"9", u"10", u"11", u"12"};
    for (int i = 0; i < 12; ++i) {
        // Numbers are compared exactly, before any name is tried.
        if (text.View() == kNumbers[i]) return i + 1;
    }
    return Lookup(kMonths, text);
}

}  // namespace kv
