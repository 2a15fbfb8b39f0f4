#pragma once

// The chart file: one small XML text holding a chart's inputs only (person, dates, Rodden
// rating, place, state, country and chart id). Written by HoroscopeRecord::ToXml and
// SaveToFile, read by ParseXml and LoadFromFile (chart/horoscope_record.h).
//
// The writer produces one fixed layout: UTF-8 without byte-order mark, CR LF after every
// line, no indentation, texts escaped (& < > "). The reader accepts a byte-order mark, any
// order of the elements within their parent, white space and other elements around them,
// and files of earlier versions that hold a raw "<" or "&" inside a text element.

#include <string>
#include <string_view>

namespace kv {

// & < > " as their entity references; everything else unchanged.
std::string EscapeXmlText(std::string_view utf8);

// For files written without escaping: inside every text element of the chart file (from its
// opening tag to the next closing tag of the same name), a "<" or ">", and an "&" that does
// not begin an entity reference, become entity references.
std::string EscapeRawTextElements(std::string_view utf8);

}  // namespace kv
