#pragma once

// The field codecs of the paged record editor: each field of a reference-data record as the
// text of its edit box, and back, working on the record's bytes as its file holds them. A
// text-to-field codec changes only the bytes of its field, so a record read from the file
// keeps what no field shows (a star's cached positions). Field indexes outside a kind's fields
// write nothing and give true. Refusals put an English text in the caller's error buffer.

#include <cstdint>

namespace kv {

// (field, record bytes, output, capacity in units) -> false when the field cannot be shown
// ("ERROR" is then shown where it fits).
using FieldToTextCodec = bool (*)(int field, const uint8_t* record, char16_t* out, int capacity);
// (field, record bytes, text, error buffer, error capacity) -> false when the text is refused.
using TextToFieldCodec = bool (*)(int field, uint8_t* record, const char16_t* text,
                                  char16_t* error, int errorCapacity);

struct RecordCodec {
    int fieldCount;
    int recordSize;  // bytes of one record in its file
    FieldToTextCodec toText;
    TextToFieldCodec fromText;
};

// Cities: city, county, longitude, latitude, table (-1 for none).
bool CityFieldToText(int field, const uint8_t* record, char16_t* out, int capacity);
bool TextToCityField(int field, uint8_t* record, const char16_t* text, char16_t* error,
                     int errorCapacity);
// Daylight-saving periods: start, end, correction in hours, comment. A date whose day lies
// beyond its month is refused, here and in a star's reference date.
bool DstFieldToText(int field, const uint8_t* record, char16_t* out, int capacity);
bool TextToDstField(int field, uint8_t* record, const char16_t* text, char16_t* error,
                    int errorCapacity);
// Country directory entries: country, folder, owner country.
bool CountryFieldToText(int field, const uint8_t* record, char16_t* out, int capacity);
bool TextToCountryField(int field, uint8_t* record, const char16_t* text, char16_t* error,
                        int errorCapacity);
// Stars: number, name, reference date, magnitude, spectrum, right ascension, declination,
// their annual proper motions, comment, draw flag. Angles are shown in degrees.
bool StarFieldToText(int field, const uint8_t* record, char16_t* out, int capacity);
bool TextToStarField(int field, uint8_t* record, const char16_t* text, char16_t* error,
                     int errorCapacity);

inline constexpr RecordCodec kCityCodec{5, 1080, CityFieldToText, TextToCityField};
inline constexpr RecordCodec kDstCorrectionCodec{4, 616, DstFieldToText, TextToDstField};
inline constexpr RecordCodec kCountryDirectoryCodec{3, 1540, CountryFieldToText,
                                                    TextToCountryField};
inline constexpr RecordCodec kStarCodec{11, 704, StarFieldToText, TextToStarField};

}  // namespace kv
