// The keys file of the web service requests.

#include <string>

#include "exchange/web_service.h"
#include "settings/folder_settings.h"
#include "util/atomic_file.h"
#include "util/disk_file.h"

namespace kv {
namespace {

constexpr char16_t kGeocodeLine[] = u"key_geocode=";
constexpr char16_t kTimeZoneLine[] = u"key_timezone=";

// The key of a line that starts with the prefix; false when the line is of another kind.
bool KeyOfLine(const TextString& line, const char16_t* prefix, std::string* key) {
    const TextString start(prefix);
    if (!line.StartsWith(start)) return false;
    *key = Utf16ToUtf8(line.View().substr(static_cast<size_t>(start.GetLength())));
    return true;
}

// A key with nothing before its first "&" (such as the default "&language=fr") is missing.
bool HasKey(const std::string& key) {
    return !key.empty() && key.front() != '&';
}

}  // namespace

bool ReadWebServiceKeysFile(const TextString& path, std::string* geocodeKey,
                            std::string* timeZoneKey) {
    if (geocodeKey != nullptr) geocodeKey->clear();
    if (timeZoneKey != nullptr) timeZoneKey->clear();
    DiskFile file(path);
    if (!file.Open("rb")) return false;
    std::string geocode;
    std::string timeZone;
    bool geocodeFound = false;
    bool timeZoneFound = false;
    TextString line;
    while (file.ReadLine(line, true, u"\r\n")) {
        line.RemoveAll(u"\r");
        line.RemoveAll(u"\n");
        line.Trim(u" ");
        if (line.IsNullOrBlank() || line.StartsWith(TextString(u"#"))) continue;
        if (KeyOfLine(line, kGeocodeLine, &geocode))
            geocodeFound = true;
        else if (KeyOfLine(line, kTimeZoneLine, &timeZone))
            timeZoneFound = true;
    }
    geocodeFound = geocodeFound && HasKey(geocode);
    timeZoneFound = timeZoneFound && HasKey(timeZone);
    if (geocodeFound && geocodeKey != nullptr) *geocodeKey = geocode;
    if (timeZoneFound && timeZoneKey != nullptr) *timeZoneKey = timeZone;
    return geocodeFound && timeZoneFound;
}

bool ReadWebServiceKeys(std::string* geocodeKey, std::string* timeZoneKey,
                        platform::OwnerHandle owner) {
    if (geocodeKey != nullptr) geocodeKey->clear();
    if (timeZoneKey != nullptr) timeZoneKey->clear();
    TextString path;
    GetFolderSetting(kPrivateDirValue, path, owner);
    if (path.IsNullOrEmpty()) return false;
    path.AppendWithSeparator(TextString(kWebServiceKeysFileName), TextString(u"/"));
    if (!FileExists(path)) {
        const WebServiceSettings settings = ReadWebServiceSettings();
        const std::string keys = "key_geocode=" + settings.defaultGeocodeKey +
                                 "&language=fr\r\nkey_timezone=" + settings.defaultTimeZoneKey +
                                 "&language=fr\r\n";
        // A file that cannot be written shows as keys that cannot be read.
        static_cast<void>(
            CreateFileAtomically(path.ToUtf8(), keys, Durability::Synced, FileAccess::Private));
    }
    return ReadWebServiceKeysFile(path, geocodeKey, timeZoneKey);
}

}  // namespace kv
