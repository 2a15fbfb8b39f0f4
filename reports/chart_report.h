#pragma once

// The full text report of one computed chart, in any output kind: the chart's report view
// shows it (RTF), the convert command saves it in the kind the user picks.

#include "platform/system_values_port.h"
#include "reports/output_layer.h"
#include "util/shared.h"

namespace kv {

class HinduAspectList;
class HoroscopeRecord;
class StarList;
class TextBuffer;
struct OptionsRecord;

// Clears the buffer and writes the report of `chart` with the fonts, ephemeris and astrology
// settings of the options the holder points at; dc converts font heights and measures the
// column templates. False, the buffer left empty and nothing shown, without a chart, an
// options record or a buffer, or for an unknown kind. When an append fails the writer goes on
// to the end, then shows "Erreur lors de la tentative de créer le fichier texte des
// résultats." in an error box with no owner and returns false. An invalid chart gives its
// birth data and precession, then a notice that it cannot be shown, and true.
bool CreeTxtCarteduCiel(HoroscopeRecord* chart, Shared<OptionsRecord> options,
                        Shared<HinduAspectList> hinduAspects, Shared<StarList> stars,
                        TextBuffer* buffer, platform::DeviceMetrics& dc, OutputKind kind);

// True for the bodies that have no heliocentric position: all but Mercury, Venus, Mars,
// Jupiter, Saturn, Uranus, Neptune and Pluto.
bool LacksHeliocentricPosition(int body);

}  // namespace kv
