/*
 * Checks the identifier's layout and each fallback of the machine part. Stub lookups fail the host
 * name, fail resolution, give a name with a byte above 127, or resolve a fixed numeric address.
 * The last test uses the real system lookup and accepts either outcome.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "chart/chart_id.h"

namespace kv {
namespace {

std::string Utf8(const TextString& t) { return t.ToUtf8(); }

// A fixed place whose coordinates give kParisTail.
BirthPlace Paris() {
    BirthPlace p;
    AngleValue lon(2.35, AngleUnit::Degrees);
    lon.SetEastWest();
    AngleValue lat(48.85, AngleUnit::Degrees);
    lat.SetNorthSouth();
    p.SetLongitude(lon);
    p.SetLatitude(lat);
    return p;
}

// 2.35 degrees east is 0.156667 hours: 0 h 9' 24"; 48.85 degrees is 48 d 51'.
const std::string kParisTail = "00h09'24.00\" E 48d51'00.00\" N";

int NoHostName(char*, std::size_t) { return -1; }
// Tests that the host name is converted from Windows-1252 before it enters the identifier.
int LatinHostName(char* name, std::size_t size) {
    std::strncpy(name, "caf\xE9-7", size);
    return 0;
}
// Sets the output to null with an error code, as a failed lookup does.
int Unresolved(const char*, const char*, const addrinfo*, addrinfo** out) {
    *out = nullptr;
    return EAI_NONAME;
}
int DocumentationAddress(const char*, const char*, const addrinfo* hints, addrinfo** out) {
    // Keeps the caller's hints (IPv4, stream) and adds AI_NUMERICHOST, so the real getaddrinfo
    // only parses the literal and never queries the network.
    addrinfo numeric = *hints;
    numeric.ai_flags |= AI_NUMERICHOST;
    return getaddrinfo("192.0.2.7", nullptr, &numeric, out);
}

TEST(ChartId, WithoutMachinePart) {
    const DateTime date(2000, 1, 1, 12, 0, 0);
    EXPECT_EQ(Utf8(ChartId(false, date, Paris())),
              "  2000-01-01 12:00:00.00 GD " + kParisTail);
    // The lookup is not even asked.
    EXPECT_EQ(Utf8(ChartId(false, date, Paris(), HostLookup{&NoHostName, &Unresolved})),
              "  2000-01-01 12:00:00.00 GD " + kParisTail);
}

TEST(ChartId, JulianDatesAreWrittenInGregorianForm) {
    const DateTime julian(true, 1500, 3, 1, 12, 0, 0);
    ASSERT_TRUE(julian.IsValid());
    // A Julian 1 March 1500 is 1500-03-11 Gregorian: ten days later.
    EXPECT_EQ(Utf8(ChartId(false, julian, Paris())), "  1500-03-11 12:00:00.00 GD " + kParisTail);
}

TEST(ChartId, UndefinedValuesKeepTheirMarkers) {
    BirthPlace nowhere;
    AngleValue missing;
    missing.MakeMissing();
    nowhere.SetLongitude(missing);
    // The default date gives "ERROR", the missing longitude "NA" and the unset latitude "ERROR".
    EXPECT_EQ(Utf8(ChartId(false, DateTime(), nowhere)), "  ERROR NAERROR");
}

TEST(ChartId, MachinePartFallsBackToLoopback) {
    const DateTime date(2000, 1, 1, 12, 0, 0);
    const std::string tail = " 2000-01-01 12:00:00.00 GD " + kParisTail;
    // A failed host name gives loopback even though the resolver would work.
    EXPECT_EQ(Utf8(ChartId(true, date, Paris(), HostLookup{&NoHostName, &DocumentationAddress})),
              "127.0.0.1 " + tail);
    // A name that does not resolve also gives loopback, and the host is dropped as well.
    EXPECT_EQ(Utf8(ChartId(true, date, Paris(), HostLookup{&LatinHostName, &Unresolved})),
              "127.0.0.1 " + tail);
    // Only when both work do the address and the converted name appear.
    EXPECT_EQ(Utf8(ChartId(true, date, Paris(), HostLookup{&LatinHostName, &DocumentationAddress})),
              "192.0.2.7 café-7" + tail);
}

TEST(ChartId, SystemLookupGivesThisComputer) {
    TextString address, host;
    MachineAddressAndName(SystemHostLookup(), &address, &host);
    in_addr parsed;
    // The address must be dotted IPv4 whichever way the lookup went.
    ASSERT_EQ(inet_pton(AF_INET, address.ToUtf8().c_str(), &parsed), 1) << Utf8(address);
    char name[256] = {};
    ASSERT_EQ(gethostname(name, 255), 0);
    // Loopback with no host means this machine's name did not resolve, so there is nothing to
    // compare.
    if (Utf8(address) == "127.0.0.1" && host.IsEmpty()) return;  // name not resolvable here
    EXPECT_EQ(Utf8(host), name);
}

}  // namespace
}  // namespace kv
