#pragma once

#include <cstdint>

namespace kv::scalar_reference {

// Main problem (series 1 to 3): A sin(arg), A cos(arg) for the distance, arg over (D, l', l, F).
struct ElpMainTerm {
    std::int8_t multipliers[4];
    double amplitude;
};

// Earth figure (series 4 to 9): A sin(arg + phase), arg over (zeta, D, l', l, F).
struct ElpFigureTerm {
    std::int8_t multipliers[5];
    double phaseDegrees;
    double amplitude;
};

// Planetary tables: table 1 (series 10 to 15) over (Me, V, Te, Ma, J, S, U, N, D, l, F),
// table 2 (series 16 to 21) over (Me, V, Te, Ma, J, S, U, D, l', l, F).
struct ElpPlanetaryTerm {
    std::int8_t multipliers[11];
    double phaseDegrees;
    double amplitude;
};

// Tides, Moon figure, relativity, solar eccentricity (series 22 to 36): over (D, l', l, F).
struct ElpSmallTerm {
    std::int8_t multipliers[4];
    double phaseDegrees;
    double amplitude;
};

template <typename Term>
struct ElpTable {
    const Term* terms;
    int count;
};

// The summation groups of one coordinate, in evaluation order. Amplitudes: arcseconds for the
// longitude and latitude, kilometres for the distance.
struct ElpSeriesTables {
    ElpTable<ElpMainTerm> main;
    ElpTable<ElpFigureTerm> figure;
    ElpTable<ElpPlanetaryTerm> planetary1;
    ElpTable<ElpPlanetaryTerm> planetary2;
    ElpTable<ElpSmallTerm> small;          // series 22+28+31 (and the latitude, distance twins)
    ElpTable<ElpFigureTerm> figureT;       // times T
    ElpTable<ElpPlanetaryTerm> planetary1T;
    ElpTable<ElpPlanetaryTerm> planetary2T;
    ElpTable<ElpSmallTerm> tidalT;
    ElpTable<ElpSmallTerm> solarT2;        // times T^2
};

// Longitude, latitude, distance.
extern const ElpSeriesTables kElpTables[3];
extern const int kElpTermCount;

}  // namespace kv::scalar_reference
