/*
 * Writes a horoscope record as UTF-8 XML text with CRLF line ends and reads such a text back into
 * the record. XmlWriter gathers the text and flags any value that cannot be written; WriteXml then
 * returns false and SaveToFile keeps the old file. ParseXml parses with pugixml and retries once
 * after EscapeRawTextElements escapes markup characters left raw inside the listed text elements.
 * It reads every part into locals and assigns the record only when all of them succeed.
 * LoadFromFile reads a size-capped file, reports failures in message boxes and computes the chart
 * after a successful parse.
 */
#include "chart/chart_file.h"

#include <pugixml.hpp>

#include <optional>
#include <vector>

#include "chart/horoscope_record.h"
#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "util/bounded_read.h"
#include "util/disk_file.h"

namespace kv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A leading byte-order mark is stripped before parsing.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Elements that hold text rather than other elements.
constexpr std::string_view kTextElements[] = {
    "major",         "minor",
    "release",       "id",
    "lastname",      "firstname",
    "aka",           "sex",
    "birthdatehourut", "initialebirthdatehourut",
    "birthdatehourlocale", "initialebirthdatehourlocale",
    "rodden",        "county",
    "city",          "longitude",
    "latitude",      "timezone",
    "state",         "country",
};

// Accumulates the whole document in memory. Element escapes its text, Line writes its text as
// given, and the unwritable flag only ever turns on.
class XmlWriter {
public:
    void Line(std::string_view text) {
        out_.append(text);
        out_.append(kLineEnd);
    }
    void Element(std::string_view name, std::string_view utf8) {
        out_.append("<").append(name).append(">");
        out_.append(EscapeXmlText(utf8));
        out_.append("</").append(name).append(">").append(kLineEnd);
    }
    void Element(std::string_view name, const TextString& text) { Element(name, text.ToUtf8()); }
    // A number or date: its text form is "ERROR" when the value cannot be written.
    void Value(std::string_view name, const TextString& text) {
        const std::string utf8 = text.ToUtf8();
        // Only the exact text "ERROR" sets the flag; the element is still written, so ToXml can
        // show it.
        if (utf8 == "ERROR") unwritable_ = true;
        Element(name, utf8);
    }
    void SetUnwritable() { unwritable_ = true; }
    std::string& Text() { return out_; }
    bool Unwritable() const { return unwritable_; }

private:
    std::string out_;
    bool unwritable_ = false;
};

// True when the ampersand at the given position starts a reference such as "&amp;" or "&#38;". A
// bare "&;" fails because at least one letter or digit is required, and "& x" fails because no
// semicolon follows the name.
bool IsEntityReference(std::string_view text, size_t ampersand) {
    size_t i = ampersand + 1;
    if (i < text.size() && text[i] == '#') ++i;
    const size_t start = i;
    while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') ||
                               (text[i] >= 'A' && text[i] <= 'Z') ||
                               (text[i] >= '0' && text[i] <= '9')))
        ++i;
    return i > start && i < text.size() && text[i] == ';';
}

// Null (nullopt) for a missing element, the empty text for an element with nothing inside.
std::optional<TextString> ChildText(const pugi::xml_node& parent, const char* name) {
    const pugi::xml_node node = parent.child(name);
    if (!node) return std::nullopt;
    // An element with no text gives the empty string here, which is distinct from nullopt.
    return TextString::FromUtf8(node.text().get());
}

// Numbers and dates may stand between line breaks or indentation in files written by hand.
TextString Trimmed(const TextString& text) {
    // Trims spaces, tabs, CR and LF from both ends; other whitespace is kept.
    std::u16string_view view = text.View();
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!view.empty() && blank(view.front())) view.remove_prefix(1);
    while (!view.empty() && blank(view.back())) view.remove_suffix(1);
    TextString out;
    out.Assign(view);
    return out;
}

bool ReadInteger(const std::optional<TextString>& text, int low, int high, int* out) {
    if (!text) return false;
    const TextString trimmed = Trimmed(*text);
    // The text is parsed as a double and range-checked before narrowing, so an out-of-range number
    // is refused instead of wrapping in the cast.
    if (!trimmed.IsInteger() || trimmed.IsNullOrEmpty()) return false;
    double value = 0.0;
    if (!trimmed.ParseInteger(&value) || value < low || value > high) return false;
    *out = static_cast<int>(value);
    return true;
}

bool ReadDate(const pugi::xml_node& root, const char* name, DateTime* out) {
    const std::optional<TextString> text = ChildText(root, name);
    // Missing element or unreadable date both give false; the date text is trimmed first.
    return text && out->SetFromText(Trimmed(*text));
}

std::u16string Bounded(const TextString& text, size_t units) {
    std::u16string s(text.View());
    // Keeps at most units - 1 code units of the text.
    if (s.size() > units - 1) s.resize(units - 1);
    return s;
}

// The person element: the four children are required, the sex 0..2.
bool ReadPersonXml(const pugi::xml_node& node, Person* person) {
    *person = Person();
    if (!node) return false;
    const auto last = ChildText(node, "lastname");
    const auto first = ChildText(node, "firstname");
    const auto aka = ChildText(node, "aka");
    int sex = 0;
    // Every child is looked up before any setter runs, so a failure leaves the person reset to its
    // default.
    if (!last || !first || !aka || !ReadInteger(ChildText(node, "sex"), 0, 2, &sex)) return false;
    person->SetLastName(last->GetBuffer());
    person->SetFirstName(first->GetBuffer());
    person->SetAka(aka->GetBuffer());
    person->SetSex(static_cast<uint8_t>(sex));
    return true;
}

// The birthplace element: every child required; the time-zone index -1 (none) or a file
// index, which must fit its 16 bits.
bool ReadBirthPlaceXml(const pugi::xml_node& node, BirthPlace* place) {
    *place = BirthPlace();
    // The place is reset first, so a false return never leaves fields from an earlier read.
    if (!node) return false;
    const auto county = ChildText(node, "county");
    const auto city = ChildText(node, "city");
    const auto longitudeText = ChildText(node, "longitude");
    const auto latitudeText = ChildText(node, "latitude");
    if (!county || !city || !longitudeText || !latitudeText) return false;
    AngleValue longitude, latitude;
    if (!longitude.SetFromText(Trimmed(*longitudeText))) return false;
    if (!latitude.SetFromText(Trimmed(*latitudeText))) return false;
    // Range checks come before any setter; SetLatitude below can still refuse the value and fail
    // the read.
    if (!BirthPlace::LongitudeInRange(longitude) || !BirthPlace::LatitudeInRange(latitude))
        return false;
    int zone = 0;
    // -1 means no time zone; the upper bound keeps the value within int16_t for the cast below.
    if (!ReadInteger(ChildText(node, "timezone"), -1, 32767, &zone)) return false;
    place->SetCounty(county->GetBuffer());
    place->SetCity(Bounded(*city, BirthPlace::kTextUnits).c_str());
    place->SetLongitude(longitude);
    if (!place->SetLatitude(latitude)) return false;
    place->SetTimeZoneIndex(static_cast<int16_t>(zone));
    return true;
}

// A place's angle is written in the unit it was entered in, hours or degrees, which the reader
// takes back from the text: a chart opened again shows its place as typed. Any other unit is
// written in the customary one.
TextString PlaceAngleText(const AngleValue& angle, AngleUnit customary) {
    const AngleUnit unit = angle.GetUnit();
    if (unit == AngleUnit::Hours || unit == AngleUnit::Degrees) return angle.ToText(2);
    // Longitude falls back to hours and latitude to degrees, as the two callers pass.
    return customary == AngleUnit::Hours ? angle.ToHoursText(2) : angle.ToDegreesText(2);
}

void WriteBirthPlaceXml(XmlWriter& xml, const BirthPlace& place) {
    // The reader refuses a place off the Earth: such a chart is not written.
    if (!place.HasCoordinatesInRange()) xml.SetUnwritable();
    xml.Line("<birthplace>");
    xml.Element("county", place.GetCounty());
    xml.Element("city", place.GetCity());
    xml.Value("longitude", PlaceAngleText(place.GetLongitude(), AngleUnit::Hours));
    xml.Value("latitude", PlaceAngleText(place.GetLatitude(), AngleUnit::Degrees));
    // The index is written as a plain integer, which ReadBirthPlaceXml reads back within
    // -1..32767.
    xml.Element("timezone", std::to_string(place.GetTimeZoneIndex()));
    xml.Line("</birthplace>");
}

// The text of the load boxes: the file's path.
std::u16string_view PathText(const TextString& path) {
    // An empty path is shown as "NULL" in the box.
    return path.IsNullOrEmpty() ? u"NULL" : path.View();
}

}  // namespace

// Escapes &, <, > and the double quote; the apostrophe is copied unchanged. Bytes are copied one
// by one, so multibyte UTF-8 passes through untouched.
std::string EscapeXmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '&': out.append("&amp;"); break;
            case '<': out.append("&lt;"); break;
            case '>': out.append("&gt;"); break;
            case '"': out.append("&quot;"); break;
            default: out.push_back(c);
        }
    }
    return out;
}

// One pass from left to right: each text element's content, up to the next closing tag of
// its name, is escaped; the closing tags of each name are found once beforehand.
std::string EscapeRawTextElements(std::string_view utf8) {
    struct Tag {
        std::string open, close;
        // Found before the main pass, so each name's closing tags are searched for only once.
        std::vector<size_t> closes;  // positions of the closing tags, ascending
        size_t next = 0;             // the first of them not yet passed
    };
    std::vector<Tag> tags;
    for (std::string_view name : kTextElements) {
        Tag tag{"<" + std::string(name) + ">", "</" + std::string(name) + ">", {}, 0};
        for (size_t at = utf8.find(tag.close); at != std::string_view::npos;
             at = utf8.find(tag.close, at + 1))
            tag.closes.push_back(at);
        tags.push_back(std::move(tag));
    }
    std::string out;
    out.reserve(utf8.size());
    size_t copied = 0;
    // Example: "<city>A&B<x</city>" becomes "<city>A&amp;B&lt;x</city>"; text outside the listed
    // elements is copied unchanged.
    size_t at = utf8.find('<');
    while (at != std::string_view::npos) {
        Tag* tag = nullptr;
        for (Tag& t : tags)
            if (utf8.compare(at, t.open.size(), t.open) == 0) tag = &t;
        if (tag == nullptr) {
            at = utf8.find('<', at + 1);
            continue;
        }
        const size_t begin = at + tag->open.size();
        while (tag->next < tag->closes.size() && tag->closes[tag->next] < begin) ++tag->next;
        // An open tag with no later closing tag is left unescaped and the scan goes on after it.
        if (tag->next == tag->closes.size()) {
            at = utf8.find('<', begin);
            continue;
        }
        const size_t end = tag->closes[tag->next];
        out.append(utf8.substr(copied, begin - copied));
        const std::string_view raw = utf8.substr(begin, end - begin);
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '<') out.append("&lt;");
            else if (raw[i] == '>') out.append("&gt;");
            else if (raw[i] == '&' && !IsEntityReference(raw, i)) out.append("&amp;");
            else out.push_back(raw[i]);
        }
        copied = end;
        // Scanning resumes after the closing tag, so markup inside escaped text is not matched as
        // a tag again.
        at = utf8.find('<', end + tag->close.size());
    }
    out.append(utf8.substr(copied));
    return out;
}

TextString HoroscopeRecord::ToXml() const {
    std::string text;
    // The unwritable result is ignored here; the text is returned even with "ERROR" values in it.
    static_cast<void>(WriteXml(&text));  // the text alone, "ERROR" values included
    return TextString::FromUtf8(text);
}

bool HoroscopeRecord::WriteXml(std::string* out) const {
    XmlWriter xml;
    xml.Line(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    xml.Line("<horoscope>");
    xml.Line("<version>");
    // The version numbers are fixed text written into every file.
    xml.Element("major", std::string_view("2"));
    xml.Element("minor", std::string_view("4"));
    xml.Element("release", std::string_view("9"));
    xml.Line("</version>");
    xml.Element("id", GetChartId());
    xml.Line("<person>");
    xml.Element("lastname", person_.GetLastName());
    xml.Element("firstname", person_.GetFirstName());
    xml.Element("aka", person_.GetAka());
    xml.Element("sex", std::to_string(person_.GetSex()));
    xml.Line("</person>");
    xml.Value("birthdatehourut", dateUt_.ToIsoText());
    xml.Value("initialebirthdatehourut", initialDateUt_.ToIsoText());
    xml.Value("birthdatehourlocale", dateLocal_.ToIsoText());
    xml.Value("initialebirthdatehourlocale", initialDateLocal_.ToIsoText());
    xml.Element("rodden", rodden_.ToText());
    WriteBirthPlaceXml(xml, birthPlace_);
    xml.Element("state", GetState());
    xml.Element("country", GetCountry());
    xml.Line("</horoscope>");
    *out = std::move(xml.Text());
    // *out is filled even when the result is false.
    return !xml.Unwritable();
}

bool HoroscopeRecord::SaveToFile(const TextString& path, Durability durability) {
    if (path.IsNullOrEmpty()) return false;
    std::string text;
    // A value written as "ERROR" would make a file that never opens again: the old file stays.
    if (!WriteXml(&text)) return false;
    if (!WriteFileAtomically(path.ToUtf8(), text, durability)) return false;
    // The initial dates take the current ones only after the file is written, so a failed save
    // leaves them as they were.
    initialDateUt_ = dateUt_;
    initialDateLocal_ = dateLocal_;
    return true;
}

// All or nothing: a file that fails anywhere leaves the chart as it was.
bool HoroscopeRecord::ParseXml(const TextString& text) {
    if (text.IsNullOrBlank()) return false;
    std::string utf8 = text.ToUtf8();
    // Strips one leading byte-order mark, so a file saved with one still parses.
    if (utf8.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) utf8.erase(0, kUtf8Bom.size());

    pugi::xml_document doc;
    constexpr unsigned kOptions = pugi::parse_default;
    if (!doc.load_buffer(utf8.data(), utf8.size(), kOptions, pugi::encoding_utf8)) {
        // Escaping is tried only after a plain parse fails, so well-formed files are parsed as
        // written.
        const std::string repaired = EscapeRawTextElements(utf8);
        if (!doc.load_buffer(repaired.data(), repaired.size(), kOptions, pugi::encoding_utf8))
            return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "horoscope") return false;

    Person person;
    if (!ReadPersonXml(root.child("person"), &person)) return false;
    DateTime ut, initialUt, local, initialLocal;
    if (!ReadDate(root, "birthdatehourut", &ut) ||
        !ReadDate(root, "initialebirthdatehourut", &initialUt) ||
        !ReadDate(root, "birthdatehourlocale", &local) ||
        !ReadDate(root, "initialebirthdatehourlocale", &initialLocal))
        return false;
    RoddenRating rodden;
    const auto roddenText = ChildText(root, "rodden");
    // A missing or unparsable rodden element does not fail the read; Parse gets the empty text.
    rodden.Parse(roddenText ? *roddenText : TextString());
    BirthPlace place;
    if (!ReadBirthPlaceXml(root.child("birthplace"), &place)) return false;

    // id, state and country are optional and default to empty; they are read only after every
    // required part has succeeded.
    const auto id = ChildText(root, "id");
    const auto state = ChildText(root, "state");
    const auto country = ChildText(root, "country");
    SetChartId(id ? id->GetBuffer() : u"");
    // Assignments start only here, after every check, so a failed parse leaves the chart
    // unchanged.
    person_ = person;
    dateUt_ = ut;
    initialDateUt_ = initialUt;
    dateLocal_ = local;
    initialDateLocal_ = initialLocal;
    rodden_ = rodden;
    birthPlace_ = place;
    SetState(state ? state->GetBuffer() : u"");
    SetCountry(country ? country->GetBuffer() : u"");
    return true;
}

bool HoroscopeRecord::LoadFromFile(const TextString& path, const OptionsRecord& options,
                                   platform::OwnerHandle owner, ThreadTable* threads) {
    std::string bytes;
    const FileRead read =
        path.IsNullOrEmpty() ? FileRead::Missing : ReadRegularFile(path.ToUtf8(), kChartFileCap, &bytes);
    // A file far larger than any chart is refused before it is read.
    if (read != FileRead::Read && read != FileRead::TooLarge) {
        ShowBox(owner, PathText(path), kStrCannotOpenChartFile, platform::MessageIcon::Warning);
        return false;
    }
    // A file over the cap gets the bad-format message, not the cannot-open one.
    if (read == FileRead::TooLarge || !ParseXml(TextString::FromUtf8(bytes))) {
        ShowBox(owner, PathText(path), kStrBadChartFileFormat, platform::MessageIcon::Warning);
        return false;
    }
    // Computation runs only after a successful parse; its result becomes the load's result.
    return ComputeWithOptions(options, true, owner, threads);
}

}  // namespace kv
