/*
 * Writes the active MDI child's content to a file for the convert command. ChooseConvertTarget
 * turns the dialog's typed name and 1-based filter index into a final path and OutputKind.
 * ConvertWindowContent asks for that name, builds the chart's report into a TextBuffer, asks
 * before replacing an existing file, and writes the buffer in one atomic step. Wheel and dasa
 * windows get no dialog: their view is told to save its own image. Every path returns false.
 */
#include "app/convert_window_content.h"

#include <algorithm>

#include "app/application_objects.h"
#include "app/mdi_kelvora_child.h"
#include "platform/system_values_port.h"
#include "platform/wx/wx_owner.h"
#include "reports/chart_report.h"
#include "reports/text_buffer.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "store/chart_store.h"
#include "util/atomic_file.h"
#include "util/code_page.h"
#include "util/disk_file.h"

namespace kv {
namespace {

using platform::ChartWindowKind;

// Folds only ASCII A-Z, which is all the extension comparisons below need.
std::u16string Lower(std::u16string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; });
    return text;
}

// True for an empty view as well, so no extension and one of only spaces or tabs are handled
// alike.
bool IsBlank(std::u16string_view text) {
    return text.find_first_not_of(u" \t") == std::u16string_view::npos;
}

// Six description|pattern pairs, counted from 1 by the dialog's filter index: 1-3 are the RTF
// kinds, 4 is HTML, 5 is DOS text and 6 is UNIX text, the numbering ChooseConvertTarget relies on.
constexpr char16_t kConvertFilter[] =
    u"(rtf files *.rtf)|*.rtf|(rtf tab files *.rtf)|*.rtf|"
    u"(rtf for word processors files *.rtf)|*.rtf|(html files *.html)|*.html|"
    u"(DOS txt files *.txt)|*.txt|(UNIX txt files *.txt)|*.txt";

}  // namespace

ConvertTarget ChooseConvertTarget(std::u16string path, int filterIndex) {
    // Only the part after the last slash is searched for a dot, so "/d.v1/report" has no
    // extension.
    const size_t slash = path.rfind(u'/');
    const std::u16string_view name =
        std::u16string_view(path).substr(slash == std::u16string::npos ? 0 : slash + 1);
    std::u16string extension;
    if (!IsBlank(name)) {
        if (const size_t dot = name.rfind(u'.'); dot != std::u16string_view::npos) {
            extension = name.substr(dot + 1);
        }
    }
    // A missing extension, or an empty one after a trailing dot, is taken from the filter:
    // "/d/report." with filter 6 becomes "/d/report..txt".
    if (IsBlank(extension)) {
        extension = filterIndex == 4 ? u"html" : (filterIndex == 5 || filterIndex == 6) ? u"txt"
                                                                                       : u"rtf";
        path += u"." + extension;
    }
    const std::u16string lower = Lower(extension);
    OutputKind kind = OutputKind::Rtf;
    // The extension picks the family and the filter only the variant: "report.TXT" with filter 1
    // is UnixText, since 1 is not 5. An unknown extension such as ".doc" stays Rtf and keeps its
    // name.
    if (lower == u"rtf") {
        kind = filterIndex == 2   ? OutputKind::RtfTab
               : filterIndex == 3 ? OutputKind::RtfForWord
                                  : OutputKind::Rtf;
    } else if (lower == u"html" || lower == u"htm") {
        kind = OutputKind::Html;
    } else if (lower == u"txt") {
        kind = filterIndex == 5 ? OutputKind::DosText : OutputKind::UnixText;
    }
    return {path, kind};
}

bool ConvertWindowContent(int32_t chart, ChartWindowKind kind, TMDIKelvoraChild* active,
                          ApplicationObjects& app) {
    if (active == nullptr) return false;
    // Drawings save themselves: no dialog and no report, only the message to the view.
    if (kind == ChartWindowKind::Wheel || kind == ChartWindowKind::DasaPeriods) {
        active->SendToView(platform::WM_VIEW_SAVE_IMAGE, 0, 0);
        return false;
    }
    if (kind != ChartWindowKind::Results) return false;

    const platform::OwnerHandle owner = platform::OwnerOf(active);
    // A new file in an existing folder; an existing one is asked about below.
    TextString chosen;
    bool error = false;
    int filterIndex = 1;
    // The dialog is owned by the view when there is one. It is shown even for a negative chart,
    // which is rejected only afterwards.
    const bool confirmed =
        SaveFileDialog(platform::OwnerOf(active->View() ? active->View() : active),
                       {.title = TextString(u"Convert file"),
                        .filter = TextString(kConvertFilter),
                        .flags = FileDialogFlags::kPathMustExist | FileDialogFlags::kHideReadOnly,
                        .initialFolder = TextString(u""),
                        .addXml = false},
                       chosen, &error, &filterIndex);
    if (chart < 0 || !confirmed) return false;
    const ConvertTarget target = ChooseConvertTarget(std::u16string(chosen.View()), filterIndex);

    // A missing store or entry still reaches CreeTxtCarteduCiel, with a null chart; its result,
    // through written, decides whether anything is saved.
    ChartStore* store = GetApplicationChartStore();
    ChartStoreEntry* entry = store != nullptr ? store->GetEntry(chart) : nullptr;
    TextBuffer buffer;
    const bool written = CreeTxtCarteduCiel(
        entry != nullptr ? &entry->Chart() : nullptr, app.OptionsHolder(), app.HinduAspectsHolder(),
        app.StarsHolder(), &buffer, platform::GetSystemValuesPort(), target.kind);

    const std::string path = Utf16ToUtf8(target.path);
    // The report is already built here, so answering No discards it without any box.
    if (FileExists(target.path.c_str())) {
        std::u16string question = LoadResString(kStrFileWord);
        question += u" " + target.path + u" " + std::u16string(LoadResString(kStrExistsWord)) +
                    u", " + std::u16string(LoadResString(kStrOverwriteWord)) + u"?";
        if (ShowBox(owner, question, kStrConfirmation, platform::MessageIcon::Question,
                    platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes) {
            return false;
        }
    }
    bool saved = false;
    if (written) {
        // The first two RTF kinds in the 8-bit code page; the others in UTF-8.
        if (target.kind == OutputKind::Rtf || target.kind == OutputKind::RtfForWord) {
            // Rtf and RtfForWord go through the ANSI copy, while RtfTab, HTML and both text kinds
            // go through UTF-8. A failed copy counts as a failed save.
            saved = buffer.MakeAnsiCopy() &&
                    WriteFileAtomically(path, std::string_view(buffer.GetAnsiCopy(),
                                                               static_cast<size_t>(buffer.GetAnsiLength())));
        } else {
            saved = buffer.MakeUtf8Copy() &&
                    WriteFileAtomically(path, std::string_view(buffer.GetUtf8Copy(),
                                                               static_cast<size_t>(buffer.GetUtf8Length())));
        }
    }
    // One box covers a report that could not be built, a failed copy and a failed write.
    if (!saved) {
        ShowBox(owner, kStrCannotCreateFile, kStrError, platform::MessageIcon::Warning);
    }
    return false;
}

}  // namespace kv
