#pragma once

namespace kv {

// Delta T = TT - UT in seconds for a Julian day in universal time.
// Table from 1620 (historical values to 1994, observed values from 1996 to 2024),
// interpolated linearly. Before it, a quadratic in centuries from 1900 with a correction
// that joins the table's first value and fades out over 36525 days. After it, the mean rate
// of the last five years, handed over smoothly to the quadratic in the following century.
// A NaN or infinite day gives plus infinity.
double DeltaTSeconds(double jdUT);

// First and last table days (0 h UT on 1 January 1620 and 2024, Gregorian).
double DeltaTTableFirstJd();
double DeltaTTableLastJd();

}  // namespace kv
