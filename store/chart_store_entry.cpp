/*
 * Does the per-entry work of the chart store: creating an entry with its own record, copying one
 * entry into another, and writing a chart to file after a dialog or a confirmation box.
 * ChartStore::AskSaveChart, which also lives here, decides before a window closes whether to ask
 * the user. On Yes it hands the entry to Save.
 */
#include <new>

#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "settings/folder_settings.h"
#include "store/chart_store.h"

namespace kv {
namespace {

// Save dialog flags: overwriting asks first, the folder must exist, and the read-only box is
// hidden.
constexpr FileDialogFlags kSaveChartFlags = FileDialogFlags::kOverwritePrompt |
                                            FileDialogFlags::kPathMustExist |
                                            FileDialogFlags::kHideReadOnly;

// Turns a null name into an empty text, so the names can always be concatenated.
TextString OrEmpty(TextString text) {
    return text.IsNull() ? TextString(u"") : text;
}

// Last name, "_", first name, ".xml"; a "/" from the names would point the dialog elsewhere.
TextString ProposedFileName(const ChartStoreEntry& entry) {
    TextString name = entry.GetName();
    name.Append(u"_");
    name += entry.GetFirstName();
    name.Append(u".xml");
    // For example, last name "A/B" and first name "C" give "A-B_C.xml".
    name.ReplaceChar(u'/', u'-');
    return name;
}

// "Sauvegarder <what> As"
TextString SaveDialogTitle(const ChartStoreEntry& entry) {
    TextString what = entry.GetName();
    // A saved chart is named by the part of its path after the last "/"; otherwise by its last
    // name.
    if (!entry.GetPath().IsNullOrEmpty()) {
        what = entry.GetPath();
        what.KeepAfterLast(u"/");
    }
    TextString title(LoadResString(kStrSave));
    title.Append(u" ");
    title += what;
    title.Append(u" ");
    title.Append(LoadResString(kStrSaveAsSuffix));
    return title;
}

}  // namespace

std::unique_ptr<ChartStoreEntry> ChartStoreEntry::Create() {
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    if (!chart) return nullptr;
    // If the nothrow allocation fails, the constructor never runs, so chart still owns the record
    // and frees it on return.
    return std::unique_ptr<ChartStoreEntry>(new (std::nothrow) ChartStoreEntry(std::move(chart)));
}

TextString ChartStoreEntry::GetName() const {
    return OrEmpty(chart_->GetPerson().GetLastName());
}

TextString ChartStoreEntry::GetFirstName() const {
    return OrEmpty(chart_->GetPerson().GetFirstName());
}

void ChartStoreEntry::Assign(const ChartStoreEntry& other) {
    if (this == &other) return;
    // Copies into this entry's existing record, so two entries never share one.
    chart_->Assign(*other.chart_);
    path_ = other.path_;
    modified_ = other.modified_;
    windows_ = other.windows_;
}

bool ChartStoreEntry::Save(platform::OwnerHandle owner, bool saveAs) {
    TextString folder;
    GetFolderSetting(kHoroscopesDirValue, folder, owner);
    // Works on a copy, so a cancelled dialog or a refused box leaves path_ as it was.
    TextString path = path_;
    if (saveAs || path.IsNullOrEmpty()) {
        path = ProposedFileName(*this);
        bool error = false;
        // Cancel and error both end in false.
        if (!SaveFileDialog(owner,
                            {.title = SaveDialogTitle(*this),
                             .filter = TextString(kChartFileFilter),
                             .flags = kSaveChartFlags,
                             .initialFolder = folder,
                             .addXml = true},
                            path, &error, nullptr)) {
            return false;
        }
    } else {
        TextString caption(LoadResString(kStrSave));
        caption.Append(u" ");
        caption += GetName();
        caption.Append(u" ");
        caption += chart_->GetDateUt().ToIsoText();
        caption.Append(u" ");
        caption.Append(LoadResString(kStrSaveAsSuffix));
        caption.Append(u" :");
        // Any answer but Yes refuses the overwrite.
        if (platform::ShowMessage(
                owner, path.View(), caption.View(), platform::MessageIcon::Question,
                platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes) {
            return false;
        }
    }
    if (!chart_->SaveToFile(path)) {
        ShowBox(owner, path.View(), kStrCannotOpenFile, platform::MessageIcon::Error);
        return false;
    }
    // The flag and the path change only after the write has succeeded.
    modified_ = 0;
    path_ = path;
    return true;
}

bool ChartStore::AskSaveChart(int index) {
    ChartStoreEntry* entry = GetEntry(index);
    // The user is asked only when this is the sole window of a modified chart; with two windows
    // the answer is true at once.
    if (!entry || entry->GetWindows().size() != 1 || !entry->IsModified()) return true;

    TextString text(LoadResString(kStrAskSaveChart));
    text.Append(u" ");
    text += entry->GetName();
    text.Append(u" ");
    text += entry->Chart().GetDateUt().ToIsoText();
    platform::WindowMessagePort& windows = platform::GetWindowMessagePort();
    const WindowHandle active = windows.GetActiveChild().window;
    // The box is owned by the active child's owner, or by the client when there is no active child
    // or it has no owner.
    platform::OwnerHandle owner = active != platform::kNoWindow ? windows.OwnerOf(active) : nullptr;
    if (owner.IsNone()) owner = client_;
    switch (ShowBox(owner, text.View(), kStrSaveChartCaption, platform::MessageIcon::Question,
                    platform::MessageButtons::YesNoCancel)) {
        case platform::MessageAnswer::Yes:
            // Saves to the known path after the confirm box, or through the save dialog for a
            // chart without a path; a refused or failed save keeps the window open.
            return entry->Save(client_, false);
        case platform::MessageAnswer::No:
            // Clears the flag, so closing does not ask again for this entry.
            entry->SetModified(0);
            return true;
        default:
            return false;
    }
}

}  // namespace kv
