#include "platform/wx/wx_interface.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stockitem.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kv::platform {
namespace {

constexpr const char* kFrenchLocales[] = {"fr_FR.UTF-8", "fr_FR.utf8",  "fr_BE.UTF-8",
                                          "fr_CA.UTF-8", "fr_CH.UTF-8", "fr_LU.UTF-8"};

// A pause longer than this between two letters starts a new search.
constexpr std::chrono::milliseconds kTypeAheadPause{1000};

// Base letters of U+00C0 to U+017F, lower case ('.' keeps the character as it is).
constexpr char kLatinBase[] =
    "aaaaaaaceeeeiiiidnooooo.ouuuuy.s"
    "aaaaaaaceeeeiiiidnooooo.ouuuuy.y"
    "aaaaaaccccccccddddeeeeeeeeeegggg"
    "gggghhhhiiiiiiiiiiiijjkkklllllll"
    "lllnnnnnnnnnoooooooorrrrrrssssss"
    "ssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(sizeof kLatinBase - 1 == 0x180 - 0xC0);

// Lower case without the accents of Latin letters, for comparing what was typed.
wxString Folded(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text.Lower()) {
        const wxUint32 u = c.GetValue();
        if (u >= 0xC0 && u < 0x180 && kLatinBase[u - 0xC0] != '.') {
            out += wxUniChar(kLatinBase[u - 0xC0]);
        } else {
            out += c;
        }
    }
    return out;
}

bool OneLetterRepeated(const wxString& typed) {
    for (wxUniChar c : typed) {
        if (c != typed[0]) return false;
    }
    return !typed.empty();
}

// A stock button labelled with the stock text would be the toolkit's stock button: its own
// label and mnemonic ("A_nnuler", "_OK") beside a hidden stock image, which wx's scrolling of
// the controls under it then moves (a toolkit critical). Relabelled under an id that is no
// stock id, it is an ordinary button with the text as written and no mnemonic of its own.
void KeepPlainButtonLabels(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child)) {
            const wxString label = button->GetLabel();
            const wxWindowID id = button->GetId();
            if (wxIsStockID(id) && !label.empty() && !label.Contains('&') &&
                wxIsStockLabel(id, label)) {
                button->SetId(wxID_NONE);
                button->SetLabel(label);
                button->SetId(id);
            }
        }
        KeepPlainButtonLabels(child);
    }
}

class InterfaceConventions final : public wxEventFilter {
  public:
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_INIT_DIALOG) {
            if (auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject())) {
                KeepPlainButtonLabels(dialog);
            }
        } else if (type == wxEVT_CHAR) {
            if (auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject())) {
                return TypeAhead(choice, static_cast<wxKeyEvent&>(event)) ? Event_Processed
                                                                          : Event_Skip;
            }
        }
        return Event_Skip;
    }

  private:
    bool TypeAhead(wxChoice* choice, const wxKeyEvent& key) {
        const wxChar letter = key.GetUnicodeKey();
        if (letter == WXK_NONE || letter < ' ' || letter == WXK_DELETE ||
            (key.GetModifiers() & ~wxMOD_SHIFT) != 0) {
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (choice != control_ || now - lastKey_ > kTypeAheadPause) typed_.clear();
        // A space opens the list unless it belongs to the name being typed.
        if (letter == ' ' && typed_.empty()) return false;
        control_ = choice;
        lastKey_ = now;
        typed_ += letter;
        const int match = TypeAheadMatch(choice->GetStrings(), typed_, choice->GetSelection());
        if (match != wxNOT_FOUND && match != choice->GetSelection()) {
            choice->SetSelection(match);
            wxCommandEvent selected(wxEVT_CHOICE, choice->GetId());
            selected.SetEventObject(choice);
            selected.SetInt(match);
            selected.SetString(choice->GetString(static_cast<unsigned>(match)));
            choice->HandleWindowEvent(selected);
        }
        return true;
    }

    const wxChoice* control_ = nullptr;
    std::chrono::steady_clock::time_point lastKey_;
    wxString typed_;
};

}  // namespace

int TypeAheadMatch(const wxArrayString& entries, const wxString& typed, int selection) {
    const int count = static_cast<int>(entries.size());
    if (count == 0 || typed.empty()) return wxNOT_FOUND;
    const bool cycle = OneLetterRepeated(typed);
    const wxString prefix = Folded(cycle ? wxString(typed[0]) : typed);
    const int start = selection < 0 ? 0 : selection + (cycle ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        const int at = (start + i) % count;
        if (Folded(entries[at]).StartsWith(prefix)) return at;
    }
    return wxNOT_FOUND;
}

void InstallInterfaceConventions() {
    static InterfaceConventions* conventions = nullptr;
    if (conventions != nullptr) return;
    conventions = new InterfaceConventions;
    wxEvtHandler::AddFilter(conventions);
}

bool StartFrenchInterface() {
    bool french = false;
    for (const char* name : kFrenchLocales) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            french = true;
            break;
        }
    }
    // Files, reports, fields and script results read and write "2.35", never "2,35".
    std::setlocale(LC_NUMERIC, "C");
    if (french) {
        // gettext, which translates GTK's texts, prefers LANGUAGE to the locale.
        const char* language = std::getenv("LANGUAGE");
        if (language != nullptr && *language != '\0' && std::strncmp(language, "fr", 2) != 0) {
            setenv("LANGUAGE", "fr", 1);
        }
        wxLogNull quiet;
        auto translations = std::make_unique<wxTranslations>();
        translations->SetLanguage(wxLANGUAGE_FRENCH);
        static_cast<void>(translations->AddStdCatalog());  // without it wx keeps its English
        wxTranslations::Set(translations.release());
        // The dialogs' templates are French already: "OK" must not become wx's "Ok".
        wxXmlResource::Get()->SetFlags(wxXmlResource::Get()->GetFlags() & ~wxXRC_USE_LOCALE);
    }
    InstallInterfaceConventions();
    return french;
}

}  // namespace kv::platform
