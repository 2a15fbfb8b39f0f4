#include "settings/aspect_list.h"

#include <cmath>

#include "runtime/message_texts.h"
#include "settings/damaged_file.h"
#include "settings/folder_settings.h"

namespace kv {

namespace {

bool AngleLess(const AspectDef& a, const AspectDef& b) {
    return a.angle < b.angle;
}

struct DefaultAspect {
    StringId nameId;
    double angle;
    double orb;
    uint8_t draw;
    uint32_t colour;
    int32_t dash;
    uint8_t information;
};

constexpr DefaultAspect kDefaults[] = {
    {kStrConjunction, 0.0, 10.0, 0, 0xFFFFFFFFu, AspectDef::kSolid, 0},
    {kStrSextile, 60.0, 4.0, 1, 0xFF0000FFu, AspectDef::kSolid, 1},
    {kStrSquare, 90.0, 4.0, 1, 0xFFFF0000u, AspectDef::kDash, 1},
    {kStrTrine, 120.0, 4.0, 1, 0xFF0000FFu, AspectDef::kSolid, 1},
    {kStrOpposition, 180.0, 5.0, 1, 0xFF000000u, AspectDef::kDot, 1},
};

}  // namespace

void AspectList::QuickSort(int first, int last) {
    // Angles of one unit compare as their numbers, in any order the file holds them: the
    // keyed sort gives the same order without the quadratic worst case. Mixed units or a
    // NaN (a damaged file) take the comparisons themselves.
    const AspectDef* head = GetAt(first);
    if (head == nullptr || GetAt(last) == nullptr) return;
    const AngleUnit unit = head->angle.GetUnit();
    bool plainNumbers = true;
    for (int i = first; i <= last && plainNumbers; ++i) {
        const AngleValue& angle = GetAt(i)->angle;
        plainNumbers = angle.GetUnit() == unit && !std::isnan(angle.GetValue());
    }
    if (plainNumbers) {
        QuickSortByKey(first, last, [](const AspectDef& a) { return a.angle.GetValue(); });
    } else {
        RecordList::QuickSort(first, last, AngleLess);
    }
}

void AspectList::Sort() {
    if (!IsSorted() && GetCount() > 1) QuickSort(0, GetCount() - 1);
    SetSorted(true);
}

void MakeDefaultAspects(AspectList* list) {
    if (list == nullptr || list->GetCount() != 0) return;
    for (const DefaultAspect& d : kDefaults) {
        AspectDef aspect;
        aspect.SetName(LoadResString(d.nameId));
        aspect.angle = AngleValue(d.angle, AngleUnit::Degrees);
        aspect.orb = AngleValue(d.orb, AngleUnit::Degrees);
        aspect.draw = d.draw;
        aspect.penColour = d.colour;
        aspect.penWidth = 1.5f;
        aspect.dashStyle = d.dash;
        aspect.moreOpaqueWhenClose = 1;
        aspect.showInformation = d.information;
        aspect.haloSize = 2.0f;
        list->Append(aspect);
    }
}

std::unique_ptr<AspectList> LoadAspectsFile(const char16_t* path) {
    auto list = std::make_unique<AspectList>();
    if (!list->Load(path)) {
        list = std::make_unique<AspectList>();
        MakeDefaultAspects(list.get());
        list->Sort();
        // A damaged file is kept aside first; one that cannot be moved is not overwritten.
        // A failed save leaves the defaults in memory, silently; the next start tries again.
        if (SetDamagedListFileAside(TextString(path), nullptr))
            static_cast<void>(list->Save(path, true));
    }
    list->Sort();
    return list;
}

std::unique_ptr<AspectList> LoadAspectsFile() {
    TextString path = GetPrivateFolder(nullptr);
    if (!path.EndsWith(TextString(u"/"))) path.Append(u"/");
    path.Append(kAspectsFileName);
    return LoadAspectsFile(path.GetBuffer());
}

}  // namespace kv
