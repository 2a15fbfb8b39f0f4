/*
 * Sends HTTPS GET requests to the web service through libcurl and builds the geocoding and
 * time-zone request paths on top of them. Each call reads the service settings afresh from the
 * registry store, so a changed base address, CA file, key or time-out applies to the next request.
 * HttpsGet hands one Body to libcurl's write and progress callbacks, which cap the reply size and
 * hold the deadline; afterwards it turns the outcome into a status text naming the failed step,
 * sets the error flag, and returns whatever body came.
 */
#include "exchange/web_service.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>

#include "platform/registry_store.h"
#include "settings/folder_settings.h"

namespace kv {
namespace {

// Step texts, in the order of the steps of a request.
constexpr const char16_t* kStepTexts[] = {u"WinHttpOpen error\r\n", u"WinHttpConnect error\r\n",
                                          u"WinHttpOpenRequest error\r\n",
                                          u"WinHttpSendRequest error\r\n"};
// Each value indexes kStepTexts: kOpen appends all four texts, kConnect the last three, kSend only
// the send text, and kWait lies past the end, so it appends only the code line.
enum Step { kOpen = 0, kConnect = 1, kSend = 3, kWait = 4 };

constexpr char kUserAgent[] = "WinHTTP call";
// Julian day of 1970-01-01 00:00 UT, the origin of the service's timestamps.
constexpr double kUnixEpochJd = 2440587.5;

std::optional<std::u16string> StoredValue(const platform::RegistryStore& store,
                                          const char16_t* name) {
    return store.ReadValue(kRegistryKeyPath, name);
}

// A missing, unparsable, zero or negative value keeps the fallback; " 7.5 " gives 7.5 seconds.
double Seconds(const std::optional<std::u16string>& text, double fallback) {
    if (!text) return fallback;
    TextString value;
    value.Assign(*text);
    value.Trim(u" ");
    double seconds = 0.0;
    return value.ToDouble(&seconds) && seconds > 0.0 ? seconds : fallback;
}

void AppendCode(TextString& status, const char16_t* prefix, long code) {
    status.Append(prefix);
    status.AppendLong(code);
    status.Append(u"\r\n");
}

// A failure before the reply: the step's text and those of the later steps, then the code.
void FailAt(Step step, CURLcode code, TextString& status, bool& errorFlag) {
    // Every step text from `step` to the last is appended, then the numeric code.
    for (int i = step; i < static_cast<int>(std::size(kStepTexts)); ++i)
        status.Append(kStepTexts[i]);
    AppendCode(status, u"Error has occured: ", code);
    errorFlag = true;
}

struct Body {
    std::string bytes;
    bool outOfMemory = false;
    bool tooLarge = false;
    bool pastDeadline = false;
    WebClock::time_point deadline;
};

// Returning less than was given ends the transfer; what came is kept.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // With 10 bytes of room and a 25-byte chunk, 10 are kept and tooLarge is set; returning 0
    // makes libcurl end the transfer with a write error.
    if (n > kWebReplyCap - body->bytes.size()) {
        body->bytes.append(data, kWebReplyCap - body->bytes.size());
        body->tooLarge = true;
        return 0;
    }
    try {
        body->bytes.append(data, n);
    } catch (const std::bad_alloc&) {
        body->outOfMemory = true;
        return 0;
    }
    return n;
}

// Called while the transfer runs, at least once a second: the deadline holds whatever
// libcurl's own timers do.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* body = static_cast<Body*>(user);
    if (WebClock::now() < body->deadline) return 0;
    body->pastDeadline = true;
    // A nonzero return aborts the transfer; HttpsGet then reports it as a time-out through
    // pastDeadline.
    return 1;
}

void InitialiseCurl() {
    static std::once_flag once;
    // curl_global_init must run once before any handle is made and is not safe to call from
    // several threads at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Milliseconds(double seconds) {
    // Rounds to the nearest millisecond: 2.5 seconds gives 2500.
    return static_cast<long>(std::lround(seconds * 1000.0));
}

}  // namespace

WebServiceSettings ReadWebServiceSettings() {
    const platform::RegistryStore store;
    WebServiceSettings settings;
    // A value missing from the store keeps the default of WebServiceSettings.
    auto text = [&](const char16_t* name, std::string* out) {
        if (const auto value = StoredValue(store, name)) *out = Utf16ToUtf8(*value);
    };
    text(kWebServiceUrlValue, &settings.baseUrl);
    text(kWebServiceCaFileValue, &settings.caFile);
    text(kWebServiceGeocodeKeyValue, &settings.defaultGeocodeKey);
    text(kWebServiceTimeZoneKeyValue, &settings.defaultTimeZoneKey);
    settings.connectTimeoutSeconds =
        Seconds(StoredValue(store, kWebServiceConnectTimeoutValue), settings.connectTimeoutSeconds);
    settings.totalTimeoutSeconds =
        Seconds(StoredValue(store, kWebServiceTimeoutValue), settings.totalTimeoutSeconds);
    return settings;
}

WebClock::time_point StartWebDeadline() {
    return WebClock::now() +
           std::chrono::milliseconds(Milliseconds(ReadWebServiceSettings().totalTimeoutSeconds));
}

WebResponse HttpsGet(const TextString& path, TextString& status, bool& errorFlag,
                     WebClock::time_point deadline) {
    const WebClock::time_point start = WebClock::now();
    status = TextString(u"");
    errorFlag = false;

    InitialiseCurl();
    const WebServiceSettings settings = ReadWebServiceSettings();
    // The caller's deadline is clamped to this request's own total time-out, so no single request
    // outlasts it.
    deadline = std::min(
        deadline, start + std::chrono::milliseconds(Milliseconds(settings.totalTimeoutSeconds)));
    const long remaining = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - start).count());
    // A deadline already passed fails with only the time-out code, since kWait has no step text.
    if (remaining <= 0) {
        FailAt(kWait, CURLE_OPERATION_TIMEDOUT, status, errorFlag);
        return std::nullopt;
    }
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        FailAt(kOpen, CURLE_FAILED_INIT, status, errorFlag);
        return std::nullopt;
    }
    std::string url = settings.baseUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += path.ToUtf8();

    Body body;
    body.deadline = deadline;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Only HTTPS is allowed and redirects are not followed, with the peer certificate and host
    // name both verified.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     std::min(remaining, Milliseconds(settings.connectTimeoutSeconds)));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, remaining);
    // Stops libcurl from using signals for its time-outs, which would disturb other threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    // A length announced beyond the cap is refused before the body comes.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kWebReplyCap));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &body);
    // Without this, libcurl never calls Progress and the deadline would rest on its timers alone.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

    CURLcode code = curl_easy_perform(handle);
    // Replaces the abort code of Progress, so the status shows a time-out.
    if (body.pastDeadline) code = CURLE_OPERATION_TIMEDOUT;
    if (code == CURLE_FILESIZE_EXCEEDED) body.tooLarge = true;
    // A too-large reply keeps its truncated body, flagged as an error.
    if (body.tooLarge) {
        status.Append(u"Error in WinHttpReadData: reply larger than ");
        status.AppendLong(static_cast<long>(kWebReplyCap));
        status.Append(u" bytes\r\n");
        errorFlag = true;
    } else if (code != CURLE_OK) {
        long requestBytes = 0;
        long headerBytes = 0;
        curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &requestBytes);
        curl_easy_getinfo(handle, CURLINFO_HEADER_SIZE, &headerBytes);
        if (body.outOfMemory) {
            status.Append(u"Realloc fail, only part of the response is available ");
            errorFlag = true;
        } else if (headerBytes > 0) {
            // The reply had begun: keep what came.
            AppendCode(status, u"Error in WinHttpReadData: ", code);
            errorFlag = true;
        } else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) {
            FailAt(kConnect, code, status, errorFlag);
            return std::nullopt;
        } else {
            // Bytes already sent mean the request went out, so only the code is reported;
            // otherwise the send step is named.
            FailAt(requestBytes > 0 ? kWait : kSend, code, status, errorFlag);
            return std::nullopt;
        }
    } else {
        long httpStatus = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &httpStatus);
        // A non-200 reply is flagged but its body, such as an error page, is still returned for
        // display.
        if (httpStatus != 200) {
            AppendCode(status, u"Error has occured: ", httpStatus);
            errorFlag = true;
        }
    }
    // An empty body returns nothing even when no error was flagged; callers read that as an answer
    // with nothing in it.
    if (body.bytes.empty()) return std::nullopt;
    return std::move(body.bytes);
}

WebResponse RequestGeocode(const TextString& address, std::string_view key, TextString& status,
                           bool& errorFlag, WebClock::time_point deadline) {
    const std::string utf8 = address.ToUtf8();
    // The address is percent-encoded; when escaping fails the address is left out of the path.
    char* escaped = curl_easy_escape(nullptr, utf8.data(), static_cast<int>(utf8.size()));
    TextString path(u"/maps/api/geocode/json?address=");
    if (escaped != nullptr) {
        path += TextString::FromUtf8(escaped);
        curl_free(escaped);
    }
    path.Append(u"&key=");
    path += TextString::FromUtf8(key);
    return HttpsGet(path, status, errorFlag, deadline);
}

WebResponse RequestTimeZone(const DateTime& instant, const AngleValue& longitude,
                            const AngleValue& latitude, std::string_view key, TextString& status,
                            bool& errorFlag, WebClock::time_point deadline) {
    status = TextString(u"");
    if (!longitude.IsDefined()) {
        status.Append(u"Error reading longitude");
        errorFlag = true;
        return std::nullopt;
    }
    if (!latitude.IsDefined()) {
        status.Append(u"Error reading latitude");
        errorFlag = true;
        return std::nullopt;
    }
    if (!instant.IsValid()) {
        status.Append(u"Error reading date");
        errorFlag = true;
        return std::nullopt;
    }
    // Julian days since the epoch become seconds: JD 2440588.0 gives 43200, noon of 1970-01-01.
    const long long timestamp = std::llround((instant.GetJd() - kUnixEpochJd) * 86400.0);
    TextString path;
    // Latitude comes before longitude, each with ten decimals.
    path.Format(u"/maps/api/timezone/json?location=%.10f,%.10f&timestamp=%lld&key=",
                latitude.GetDegrees(), longitude.GetDegrees(), timestamp);
    path += TextString::FromUtf8(key);
    return HttpsGet(path, status, errorFlag, deadline);
}

}  // namespace kv
