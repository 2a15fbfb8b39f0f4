#pragma once

// The identifier text of a chart: optionally the address and name of the computer it was
// entered on, then its universal-time date and its coordinates.

#include <cstddef>

#include "settings/birth_place.h"
#include "util/date_time.h"
#include "util/text_string.h"

struct addrinfo;

namespace kv {

// "address host date longitude-latitude": address and host only when machineAddress is
// set (else the text begins with two spaces), the date in its numeric form converted to
// the Gregorian calendar, the longitude as hours and the latitude as degrees, two decimals
// each. Never fails: an unknown machine gives "127.0.0.1" and no host name, undefined
// values their "ERROR" or "NA" texts. May block while the host name is resolved.
TextString ChartId(bool machineAddress, const DateTime& dateUt, const BirthPlace& place);

// The lookups behind the machine part, replaceable so that tests can make them fail.
struct HostLookup {
    int (*hostName)(char* name, std::size_t size);
    int (*resolve)(const char* node, const char* service, const struct addrinfo* hints,
                   struct addrinfo** result);
};
HostLookup SystemHostLookup();

// The dotted IPv4 address (at most 50 units) and the host name (at most 255) of this
// computer; "127.0.0.1" and an empty host when the name cannot be had or resolved.
void MachineAddressAndName(const HostLookup& lookup, TextString* address, TextString* host);

TextString ChartId(bool machineAddress, const DateTime& dateUt, const BirthPlace& place,
                   const HostLookup& lookup);

}  // namespace kv
