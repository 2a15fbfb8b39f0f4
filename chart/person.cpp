/*
 * Copies, compares and reads the fixed-size name fields of a Person. RoddenRating converts a
 * rating between its index 0..7 and the eight texts of kRatings, with 8 meaning unknown.
 */
#include "chart/person.h"

#include "settings/record_text.h"
#include "util/code_page.h"

namespace kv {
namespace {

// The index in this table is the rating value, so Parse and ToText both depend on this order.
constexpr const char16_t* kRatings[8] = {u"X", u"AA", u"AAX", u"A", u"B", u"C", u"DD", u"XX"};

}  // namespace

void Person::Assign(const Person& other) {
    // Self-assignment returns early, so CopyBounded never copies a field onto itself.
    if (this == &other) return;
    CopyBounded(lastName_, other.lastName_, kTextUnits);
    CopyBounded(firstName_, other.firstName_, kTextUnits);
    CopyBounded(aka_, other.aka_, kTextUnits);
    sex_ = other.sex_;
}

bool Person::Equals(const Person& other) const {
    return SameFieldText(lastName_, other.lastName_, kTextUnits) &&
           SameFieldText(firstName_, other.firstName_, kTextUnits) &&
           SameFieldText(aka_, other.aka_, kTextUnits) && sex_ == other.sex_;
}

TextString Person::GetLastName() const { return FieldText(lastName_, kTextUnits); }
TextString Person::GetFirstName() const { return FieldText(firstName_, kTextUnits); }
TextString Person::GetAka() const { return FieldText(aka_, kTextUnits); }
void Person::SetLastName(const char16_t* text) { CopyBounded(lastName_, text, kTextUnits); }
void Person::SetFirstName(const char16_t* text) { CopyBounded(firstName_, text, kTextUnits); }
void Person::SetAka(const char16_t* text) { CopyBounded(aka_, text, kTextUnits); }

int32_t RoddenRating::Parse(const TextString& text) {
    // The value is reset first, so a null or unmatched text leaves 8 (kUnknown), which is also
    // what is returned.
    value_ = kUnknown;
    if (text.IsNull()) return value_;
    std::u16string_view view = text.View();
    while (!view.empty() && view.front() == u' ') view.remove_prefix(1);
    while (!view.empty() && view.back() == u' ') view.remove_suffix(1);
    // Only spaces are trimmed, and the match is exact and case-sensitive: "aa" or "AA" followed by
    // a tab stay unknown.
    for (int32_t i = 0; i < 8; ++i) {
        if (view == kRatings[i]) {
            value_ = i;
            break;
        }
    }
    return value_;
}

TextString RoddenRating::ToText() const {
    // Negative values, 8 and anything larger all come out as "U".
    return TextString(value_ >= 0 && value_ < 8 ? kRatings[value_] : u"U");
}

}  // namespace kv
