// Writes the fuzz targets' seeds with the program's own writers:
//   kv_fuzz_seeds <corpus folder> <JPL test file>
// The output is committed as fuzz/corpus/<target>/; run again when a file format changes.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "chart/hindu_aspects.h"
#include "chart/horoscope_record.h"
#include "exchange/chart_text_line.h"
#include "fuzz/settings_support.h"
#include "platform/credential_store.h"
#include "reports/rtf_document.h"
#include "scripting/command_table.h"
#include "settings/aspect_list.h"
#include "settings/city_file.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/interpretation_files.h"
#include "settings/legacy_options.h"
#include "settings/recent_files.h"
#include "settings/script_menu.h"
#include "settings/star_list.h"
#include "tools/record_pager.h"
#include "util/code_page.h"

namespace {

namespace fs = std::filesystem;
using kv::TextString;

// Root folder of the corpus. main sets it from the first argument before any Put call.
fs::path g_corpus;

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes one seed to <corpus>/<target>/<name>, creating the target folder and replacing an earlier
// seed of that name.
void Put(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(g_corpus / target);
    std::ofstream(g_corpus / target / name, std::ios::binary | std::ios::trunc) << bytes;
}

// A file written by a writer that takes a path, put into the corpus with a leading byte.
void PutFile(const std::string& target, const std::string& name, const fs::path& written,
             const std::string& prefix = "") {
    // The prefix is the selector byte the target reads first; for example '\1' makes list_files
    // load an interpretation list, since 1 % 2 is odd.
    Put(target, name, prefix + Read(written));
}

// UTF-16 form of a path, for the list savers that take char16_t paths.
std::u16string Wide(const fs::path& path) { return path.u16string(); }

// Reports the failed step on stderr and exits with status 1, so a seed run that breaks shows in
// its exit status.
void Fail(const char* what) {
    std::fprintf(stderr, "kv_fuzz_seeds: %s\n", what);
    std::exit(1);
}

// Only the last name and the coordinates vary between charts; person, place names, zone index and
// both dates are fixed. A refusal by SetBirthData stops the run through Fail.
std::unique_ptr<kv::HoroscopeRecord> Chart(const char16_t* last, double longitude, double latitude) {
    kv::Person person;
    person.SetLastName(last);
    person.SetFirstName(u"Élise");
    person.SetAka(u"");
    person.SetSex(kv::Person::kFemale);
    kv::BirthPlace place;
    place.SetCity(u"Paris");
    place.SetCounty(u"Paris");
    place.SetLongitude(kv::AngleValue(longitude, kv::AngleUnit::Degrees, kv::AngleKind::EastWest));
    static_cast<void>(place.SetLatitude(kv::AngleValue(latitude, kv::AngleUnit::Degrees, kv::AngleKind::NorthSouth)));
    place.SetTimeZoneIndex(12);
    auto chart = kv::HoroscopeRecord::Create();
    const kv::OptionsRecord options;
    if (!chart->SetBirthData({person, place, TextString(u"Île-de-France"), TextString(u"France"),
                              kv::DateTime(2000, 1, 1, 12, 0, 0.0),
                              kv::DateTime(2000, 1, 1, 13, 0, 0.0), kv::RoddenRating(3)},
                             kv::InitialDates::kReplace, options))
        Fail("chart");
    return chart;
}

}  // namespace

// Needs exactly two arguments: the corpus folder and the JPL file, the one seed not produced by
// the program's own writers.
int main(int argc, char** argv) {
    if (argc != 3) Fail("usage: kv_fuzz_seeds <corpus folder> <JPL test file>");
    g_corpus = argv[1];
    kv::fuzz::PrepareSettings();
    // Files to be copied into the corpus are written here first, inside the process scratch
    // folder, which ScratchFolder removes when the process ends normally.
    const fs::path work = kv::fuzz::Scratch().Path() / "seeds";
    fs::create_directories(work);

    // Charts: a plain one, awkward texts, and a file of an older version with raw markup.
    const auto paris = Chart(u"Durand", 2.35, 48.85);
    // A last name with '&' and '<' forces the XML writer to escape them; the negative coordinates
    // give a western and southern place.
    const auto south = Chart(u"Smith & Jones <Ltd>", -70.5, -33.45);
    std::string xml;
    if (!paris->WriteXml(&xml)) Fail("chart file");
    Put("chart_file", "paris.xml", xml);
    // xml is reused: after this call it holds the awkward chart, from which the raw-markup seed
    // below is made.
    if (!south->WriteXml(&xml)) Fail("chart file");
    Put("chart_file", "awkward.xml", xml);
    std::string raw = xml;
    // Undoes the escaping by hand, each "&amp;" becoming "&" and each "&lt;" becoming "<", which
    // gives the raw markup that the chart_file target passes through EscapeRawTextElements. Each
    // loop searches again from the start until none is left.
    for (size_t at; (at = raw.find("&amp;")) != std::string::npos;) raw.replace(at, 5, "&");
    for (size_t at; (at = raw.find("&lt;")) != std::string::npos;) raw.replace(at, 4, "<");
    Put("chart_file", "raw_markup.xml", raw);

    TextString line;
    for (const auto* chart : {paris.get(), south.get()}) {
        if (!kv::FormatChartTextLine(chart, u";", &line)) Fail("chart text line");
        Put("chart_text_line", chart == paris.get() ? "paris.txt" : "south.txt", line.ToUtf8());
    }
    // A whole import file: a byte-order mark, a comment, a line whose name starts with "#",
    // and a line in Windows-1252.
    const auto marked = Chart(u"#Durand", 18.96, 69.65);
    if (!kv::FormatChartTextLine(marked.get(), u";", &line)) Fail("chart text line");
    // A UTF-8 byte-order mark, a '#' comment line, then CRLF line ends.
    std::string file = "\xEF\xBB\xBF# charts\r\n" + line.ToUtf8() + "\r\n";
    if (!kv::FormatChartTextLine(paris.get(), u";", &line)) Fail("chart text line");
    // The 0xE9 byte followed by 'm' is not valid UTF-8, so this line must take the Windows-1252
    // path of the import reader.
    file += "R\xE9my" + line.ToUtf8() + "\r\n";
    Put("chart_text_line", "import_file.txt", file);

    TextString hindu = TextString::FromUtf8((work / "hindus_aspects.ini").string());
    // The default aspect set is saved by the program's own writer, under the file name the
    // hindu_aspects target uses.
    if (!kv::SaveHinduAspectsFile(*kv::CreateDefaultHinduAspects(), &hindu)) Fail("hindu aspects");
    PutFile("hindu_aspects", "default.ini", work / "hindus_aspects.ini");

    // The default menu text is the seed itself; nothing goes through a file.
    Put("script_menu", "default.ini", kv::DefaultScriptMenuText());

    kv::DerniersFic recent;
    for (const char* name : {"a.xml", "b c.xml", "Élise.xml"}) {
        // Each file exists on disk before it is added; the names include a space and a non-ASCII
        // letter.
        std::ofstream(work / name) << "x";
        recent.Add(TextString::FromUtf8((work / name).string()));
    }
    if (!recent.SaveTo(TextString::FromUtf8((work / "last_files.ini").string()))) Fail("recent files");
    PutFile("recent_files", "three.ini", work / "last_files.ini");

    const kv::platform::RegistryStore store((work / "registry.ini").string());
    // One value is a non-ASCII path and one holds a newline, which the ini file has to carry; a
    // credential goes into the same file.
    if (!store.WriteValue(kv::kRegistryKeyPath, kv::kPrivateDirValue, u"/home/élise/private") ||
        !store.WriteValue(kv::kRegistryKeyPath, kv::kHoroscopesDirValue, u"/home/élise/h\nx") ||
        !kv::platform::CredentialStore((work / "registry.ini").string()).Write(u"database", u"s3cr=t"))
        Fail("settings store");
    PutFile("settings_store", "registry.ini", work / "registry.ini");

    kv::AspectList aspects;
    kv::MakeDefaultAspects(&aspects);
    if (!aspects.Save(Wide(work / "aspects.kvr").c_str())) Fail("aspects");
    // Leading byte 0: list_files loads an AspectList for an even first byte.
    PutFile("list_files", "aspects.kvr", work / "aspects.kvr", std::string(1, '\0'));
    kv::InterpretationFileList files;
    for (int id = 1; id <= 3; ++id) {
        kv::InterpretationFile file;
        file.id = id;
        // The last digit of the path is the id, giving files 1 to 3.
        const std::u16string path = u"/usr/share/kelvora/inter_fr" + std::u16string(1, char16_t(u'0' + id)) + u".txt";
        kv::CopyBounded(file.path, path.c_str(), kv::InterpretationFile::kPathUnits);
        files.Append(file);
    }
    if (!files.Save(Wide(work / "interlist.kvr").c_str())) Fail("interpretation list");
    PutFile("list_files", "interlist.kvr", work / "interlist.kvr", std::string(1, '\1'));

    kv::CityFile cities;
    // The city file reuses the two charts' birth places.
    cities.Append(paris->GetBirthPlace());
    cities.Append(south->GetBirthPlace());
    kv::DstCorrectionList periods;
    kv::DstCorrection period;
    period.start = kv::DateTime(1976, 3, 28, 1, 0, 0.0);
    period.end = kv::DateTime(1976, 9, 26, 1, 0, 0.0);
    // A single period whose correction is minus two, in hours.
    period.correction = kv::AngleValue(-2.0, kv::AngleUnit::Hours);
    kv::CopyBounded(period.name, u"Heure d'été", kv::DstCorrection::kNameUnits);
    periods.Append(period);
    kv::CountryDirectory countries;
    kv::CountryDirectoryEntry country;
    kv::CopyBounded(country.name, u"France", kv::CountryDirectoryEntry::kNameUnits);
    kv::CopyBounded(country.folder, u"france", kv::CountryDirectoryEntry::kFolderUnits);
    countries.Append(country);
    kv::StarList stars;
    kv::FixedStar star;
    star.rightAscension = kv::AngleValue(6.752, kv::AngleUnit::Hours);
    star.declination = kv::AngleValue(-16.716, kv::AngleUnit::Degrees);
    star.properMotionRa = kv::AngleValue(-3.7e-5, kv::AngleUnit::Hours);
    star.properMotionDec = kv::AngleValue(-3.4e-4, kv::AngleUnit::Degrees);
    star.epoch = kv::DateTime(2000, 1, 1, 12, 0, 0.0);
    // Both cache fields get the same date in one chained assignment.
    star.cacheEquinox = star.cacheDate = kv::DateTime(1990, 1, 1, 0, 0, 0.0);
    stars.Append(star);
    if (!cities.Save(Wide(work / "cities.kvr").c_str()) ||
        !periods.Save(Wide(work / "dst.kvr").c_str()) ||
        !countries.Save(Wide(work / "countries.kvr").c_str()) ||
        !stars.Save(Wide(work / "stars.kvr").c_str()))
        Fail("reference files");
    // Bytes 0 to 3 pick the list in reference_files, in this order: cities, DST periods,
    // countries, stars.
    PutFile("reference_files", "cities.kvr", work / "cities.kvr", std::string(1, '\0'));
    PutFile("reference_files", "dst.kvr", work / "dst.kvr", std::string(1, '\1'));
    PutFile("reference_files", "countries.kvr", work / "countries.kvr", std::string(1, '\2'));
    PutFile("reference_files", "stars.kvr", work / "stars.kvr", std::string(1, '\3'));

    const kv::OptionsRecord options;
    // Zero-filled and exactly kFileSize long, the record length to which the options_file target
    // pads its input.
    std::string record(kv::OptionsRecord::kFileSize, '\0');
    options.WriteRecord(reinterpret_cast<uint8_t*>(record.data()));
    Put("options_file", "default.kvr", record);
    const kv::LegacyOptionsRecord legacy;
    // The legacy record is written into a zero-filled buffer of this fixed length.
    std::string legacyRecord(65280, '\0');
    legacy.WriteRecord(reinterpret_cast<uint8_t*>(legacyRecord.data()));
    Put("legacy_options", "default.kvr", legacyRecord);

    Put("value_texts", "date.txt", paris->GetDateUt().ToIsoText().ToUtf8());
    // Year -134 gives ISO text with a minus sign.
    Put("value_texts", "julian.txt", kv::DateTime(-134, 2, 3, 12, 0, 0.0).ToIsoText().ToUtf8());
    // Longitude as hour text and the southern latitude as degree text, both with argument 2.
    Put("value_texts", "longitude.txt", paris->GetBirthPlace().GetLongitude().ToHoursText(2).ToUtf8());
    Put("value_texts", "latitude.txt", south->GetBirthPlace().GetLatitude().ToDegreesText(2).ToUtf8());

    // Anchors with quoted and unquoted values, a name and an id, an HTML comment, an empty
    // upper-case anchor, CRLF lines and text after the last anchor.
    Put("interpretation_text", "anchors.txt",
        "<a name=\"Soleil en Bélier\">Soleil en Bélier</a>Texte un.\r\n"
        "<a id=lune>Lune</a><!-- note -->Texte deux.\r\n<A NAME=vide></A>fin");

    // A byte-order mark, a ';' comment, CRLF and then LF line ends, a topic body over two indented
    // lines, and a ".topic x" whose number is not numeric.
    Put("popup_texts", "sections.txt",
        "\xEF\xBB\xBF; Textes des contr\xC3\xB4les\r\n.topic 9\r\nAffiche l'aide.\r\n\r\n"
        ".dialog DLG_1550\r\n.topic 1552\r\nZodiaque tropical :\r\n  deux lignes.\r\n"
        ".dialog DLG_2500\n.topic 1001\nAutre sens.\n.topic x\nperdu\n");

    // A document of the text views: fonts, colours, formats, tab stops, a table row and a
    // line break inside a run.
    kv::RtfDocument document;
    document.fonts = {{u"fswiss", u"DejaVu Sans"}, {u"fmodern", u"Courier New"}};
    // colours[0] is std::nullopt, an entry with no colour value.
    document.colours = {std::nullopt, kv::RtfColour{200, 0, 0}};
    kv::RtfParagraph title;
    title.runs = {{{1, 28, 1, true, false, false, false}, u"Soleil en Bélier"},
                  {{0, 20, -1, false, true, true, false}, u"\t12°\nfin"}};
    title.tabStops = {720, 1440};
    kv::RtfParagraph row;
    row.runs = {{{0, 18, -1, false, false, false, true}, u"Lune\tTaureau\t3"}};
    row.row = kv::RtfRowLayout{{1000, 2500, 3000}, 72, 10, 10};
    // The row's tab stops are its three cell edges.
    row.tabStops = row.row->cellEdges;
    // An empty default paragraph ends the document.
    document.paragraphs = {title, row, kv::RtfParagraph{}};
    // WriteRtf returns UTF-16, converted to UTF-8 for the seed.
    Put("rtf_document", "document.rtf", kv::Utf16ToUtf8(kv::WriteRtf(document)));

    // Replies of the geocoding and time-zone service, as recorded.
    Put("web_replies", "geocode.json",
        R"({"results":[{"address_components":[)"
        R"({"long_name":"Paris","short_name":"Paris","types":["locality","political"]},)"
        R"({"long_name":"Paris","short_name":"Paris","types":["administrative_area_level_2"]},)"
        R"({"long_name":"Île-de-France","short_name":"IDF","types":["administrative_area_level_1"]},)"
        R"({"long_name":"France","short_name":"FR","types":["country","political"]}],)"
        R"("geometry":{"location":{"lat":48.856614,"lng":2.3522219}}}],"status":"OK"})");
    Put("web_replies", "timezone.json",
        R"({"dstOffset":3600,"rawOffset":3600,"status":"OK","timeZoneId":"Europe/Paris",)"
        R"("timeZoneName":"Central European Summer Time"})");

    // The text import: a first byte (UTF-8, ";"), then exchange lines, or a chart file.
    TextString first, second;
    if (!kv::FormatChartTextLine(paris.get(), u";", &first) ||
        !kv::FormatChartTextLine(south.get(), u";", &second))
        Fail("chart text line");
    // Byte 0 first, then a comment line, and the two chart lines separated by a blank line, all
    // with CRLF.
    Put("text_import", "lines.txt",
        std::string(1, '\0') + "# exported\r\n" + first.ToUtf8() + "\r\n\r\n" + second.ToUtf8() +
            "\r\n");
    if (!paris->WriteXml(&xml)) Fail("chart file");
    // The same leading byte, then a whole chart file, so the import also sees XML input.
    Put("text_import", "chart.xml", std::string(1, '\0') + xml);

    // The editor's fields: kind, field, and the text the field shows for a sample record.
    const kv::RecordCodec* codecs[] = {&kv::kCityCodec, &kv::kDstCorrectionCodec,
                                       &kv::kCountryDirectoryCodec, &kv::kStarCodec};
    // Four zeroed buffers, one for each codec in the order of codecs.
    std::vector<uint8_t> records[4];
    for (auto& r : records) r.resize(1540);
    paris->GetBirthPlace().WriteRecord(records[0].data());
    // The period, country and star are copied byte for byte; the city is written through its own
    // WriteRecord.
    std::memcpy(records[1].data(), &period, sizeof period);
    std::memcpy(records[2].data(), &country, sizeof country);
    // The star gets these fields only now, after stars.kvr was saved without them, so only the
    // record_fields seeds carry them.
    star.valid = 1;
    star.number = 32349;
    kv::CopyBounded(star.name, u"Sirius", kv::FixedStar::kNameUnits);
    star.magnitude = -1.46;
    std::memcpy(records[3].data(), &star, sizeof star);
    for (int kind = 0; kind < 4; ++kind) {
        // One seed per field: byte 0 is the kind, byte 1 the field index, then the field's text in
        // UTF-8.
        for (int field = 0; field < codecs[kind]->fieldCount; ++field) {
            char16_t text[kv::kPagerFieldUnits] = {};
            // A field the codec cannot render stops the run.
            if (!codecs[kind]->toText(field, records[kind].data(), text, kv::kPagerFieldUnits))
                Fail("record field");
            Put("record_fields",
                "kind" + std::to_string(kind) + "_field" + std::to_string(field) + ".txt",
                std::string{static_cast<char>(kind), static_cast<char>(field)} +
                    kv::Utf16ToUtf8(text));
        }
    }

    // Script commands: the command's number, then its words one a line.
    const struct {
        // Command name to look up in ScriptCommandNames; words holds its arguments separated by
        // newlines.
        const char* name;
        const char* words;
    } calls[] = {
        {"ComputeHoroscope",
         "-datehourUT\n2000-01-01\n12:00:00\n-place_longitude\n0h9'24\" E\n-place_latitude\n"
         "48d51' N\n-name\nDurand"},
        {"SignOfPlanet", "2\n-mov\n-rasi"},
        {"HouseOfPlanet", "3\n-shsd\n-rasi"},
        {"HouseOfPoint", "100.5\n-fix\n-rasi\n-shsd"},
        {"LordOfPlanet", "3\n-mov\n-rasi"},
        {"HAspectedBy", "0\n1\n-rasi"},
        {"SetLongOfPlanet", "1\n200\n-mov"},
        {"LongitudeOfBirthPlace", "-degrees\n-noformat"},
        {"FormatSignLongitude", "29.999999"},
        {"PrimaryDirection", "0.1\n0.02\n1.2\n-0.01\n0.85\n2.5\n0.409\n0.0172"},
        {"SetCurrentHoroscope", "-nh\n1"},
        {"JD2UTDate", "2451545.0\n-UT"},
        {"StarConjunctionWith", "17\n5"},
    };
    const auto& names = kv::ScriptCommandNames();
    for (const auto& call : calls) {
        const auto at = std::find_if(names.begin(), names.end(),
                                     [&](const char* n) { return std::strcmp(n, call.name) == 0; });
        // A name missing from the table stops the run; otherwise the seed's first byte is the
        // command's index in the table.
        if (at == names.end()) Fail("script command");
        Put("script_commands", std::string(call.name) + ".txt",
            std::string(1, static_cast<char>(at - names.begin())) + call.words);
    }

    // The JPL test file cut to its two header records and two data records.
    std::string jpl = Read(argv[2]);
    // 8144 bytes per record, so four records make 32,576 bytes; a shorter file is refused.
    constexpr size_t kRecordBytes = 1018 * 8;
    if (jpl.size() < 4 * kRecordBytes) Fail("JPL test file");
    jpl.resize(4 * kRecordBytes);
    double start = 0, span = 0;
    // The doubles at offsets 2652 and 2668 are read as start and span; the double at 2660 becomes
    // start plus two spans, covering only the two data records kept. For example start 2,000,000.5
    // and span 32 give 2,000,064.5.
    std::memcpy(&start, jpl.data() + 2652, 8);
    std::memcpy(&span, jpl.data() + 2668, 8);
    const double end = start + 2 * span;
    std::memcpy(jpl.data() + 2660, &end, 8);
    Put("jpl_file", "two_records.405", jpl);
    return 0;
}
