#pragma once

// The user's aspect definitions, kept sorted by angle. The application owns one list, loaded
// from aspects.kvr in the private folder at start-up; the aspect dialog edits a copy and saves
// it. Charts, drawings, directions and scripts refer to an aspect by its index in the list.

#include <memory>

#include "settings/aspect_def.h"
#include "settings/record_list.h"

namespace kv {

inline constexpr char16_t kAspectsFileName[] = u"aspects.kvr";

class AspectList : public RecordList<AspectDef> {
  public:
    // Quicksort of indexes first..last on the angle (not stable: equal angles may change
    // order). Angles are compared in the unit of the left-hand one. The worst order of angles
    // of one unit takes O(n log^2 n) comparisons.
    void QuickSort(int first, int last);
    // The whole list on the angle, unless it is already sorted.
    void Sort();
};

// Appends the five default aspects (conjunction, sextile, square, trine, opposition) to an
// empty list; a null list or one that holds anything is left alone.
void MakeDefaultAspects(AspectList* list);

// The aspects of the private folder's aspects.kvr, sorted by angle. A file that is missing or
// that does not hold a positive whole number of records is replaced, silently, by the default
// aspects; when even they cannot be saved the list holds them in memory only.
[[nodiscard]] std::unique_ptr<AspectList> LoadAspectsFile();
// The same with the file named by path (the private folder's file in the form above).
[[nodiscard]] std::unique_ptr<AspectList> LoadAspectsFile(const char16_t* path);

}  // namespace kv
