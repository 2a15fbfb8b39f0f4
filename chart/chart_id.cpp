/*
 * Builds a chart's identifier text from an optional machine part, the date converted to Gregorian
 * and the coordinates. The machine part goes through a HostLookup of two function pointers, so
 * tests can swap in lookups that fail. MachineAddressAndName sets the loopback address and an
 * empty host first, so every early return leaves those defaults.
 */
#include "chart/chart_id.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "util/code_page.h"

namespace kv {
namespace {

constexpr int kAddressUnits = 50;
constexpr int kHostUnits = 255;

// Gives HostLookup::hostName a plain function whose address it can hold.
int SystemHostName(char* name, std::size_t size) { return gethostname(name, size); }

// Windows-1252 text of at most `units` UTF-16 units.
TextString FromAnsi(const char* text, int units) {
    // Callers must pass at most kHostUnits, the size of the local buffer less its terminator.
    char16_t* wide = AnsiToWide(text);
    // A failed conversion gives empty text rather than an error.
    if (wide == nullptr) return TextString(u"");
    char16_t bounded[kHostUnits + 1];
    CopyBounded(bounded, wide, units + 1);
    // The converted text is released once the bounded copy holds it.
    TextString::FreeIfNotNull(wide);
    return TextString(bounded);
}

}  // namespace

HostLookup SystemHostLookup() { return HostLookup{&SystemHostName, &getaddrinfo}; }

void MachineAddressAndName(const HostLookup& lookup, TextString* address, TextString* host) {
    *address = TextString(u"127.0.0.1");
    *host = TextString(u"");
    // The zeroed buffer has 256 bytes but only 255 are offered, keeping the last byte for a
    // terminator.
    char name[256] = {};
    if (lookup.hostName == nullptr || lookup.hostName(name, 255) != 0) return;
    name[255] = 0;  // gethostname need not terminate a name it cut
    addrinfo hints{};
    hints.ai_family = AF_INET;  // the dotted form, as the identifier has always carried
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // A failed resolution keeps the loopback default even though the name was found.
    if (lookup.resolve == nullptr || lookup.resolve(name, nullptr, &hints, &found) != 0) return;
    char dotted[INET_ADDRSTRLEN] = {};
    bool ok = false;
    // Takes the first IPv4 entry that formats, and stops as soon as one does.
    for (const addrinfo* a = found; a != nullptr && !ok; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        ok = inet_ntop(AF_INET, &in->sin_addr, dotted, sizeof dotted) != nullptr;
    }
    // The list is freed before the check below, so both paths release it.
    freeaddrinfo(found);
    // With no usable entry the host stays empty too: address and name are set together or not at
    // all.
    if (!ok) return;
    *address = FromAnsi(dotted, kAddressUnits);
    *host = FromAnsi(name, kHostUnits);
}

TextString ChartId(bool machineAddress, const DateTime& dateUt, const BirthPlace& place,
                   const HostLookup& lookup) {
    TextString address(u"");
    TextString host(u"");
    // Without the machine part, both texts stay empty and the identifier starts with two spaces.
    if (machineAddress) MachineAddressAndName(lookup, &address, &host);
    // The caller's date is left in its own calendar; only the copy is converted.
    DateTime gregorian = dateUt;
    gregorian.ToGregorian();
    std::u16string id;
    id.append(address.View()).append(u" ").append(host.View()).append(u" ");
    id.append(gregorian.ToIsoText().View()).append(u" ");
    // Longitude and latitude texts are joined with no separator; undefined ones give "NAERROR".
    id.append(place.GetLongitude().ToHoursText(2).View());
    id.append(place.GetLatitude().ToDegreesText(2).View());
    TextString result;
    result.Assign(std::u16string_view(id));
    return result;
}

// The system lookup, so this form may block on name resolution.
TextString ChartId(bool machineAddress, const DateTime& dateUt, const BirthPlace& place) {
    return ChartId(machineAddress, dateUt, place, SystemHostLookup());
}

}  // namespace kv
