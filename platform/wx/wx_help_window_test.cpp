// The help window of the wx help port over the shipped books: a topic renders as formatted
// text with its accents, every contents entry shows its title, the index lists every keyword in
// French order and shows an entry's page, the window's own words are French, and its close
// button and Escape close it.

#include "platform/wx/wx_help_window.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/wx/gui_test/gui_test.h"
#include "platform/wx/wx_ports.h"

namespace kv::platform {
namespace {

const std::string kHelpRoot = KV_SOURCE_DIR "/data/help";

// The books as the build's program folder has them.
const std::string kProgramHelpRoot = KV_BIN_DIR "/help";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The entry names of a book's contents file, in order, read straight from the file.
std::vector<std::string> ContentsNames(const std::string& book) {
    const std::string hhc = ReadFile(kHelpRoot + "/" + book + "/" + book + ".hhc");
    static const std::regex name(R"re(<param name="Name" value="([^"]*)">)re");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(hhc.begin(), hhc.end(), name); it != std::sregex_iterator();
         ++it) {
        names.push_back((*it)[1]);
    }
    return names;
}

void Notebooks(wxWindow* window, std::vector<wxNotebook*>& out) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* notebook = dynamic_cast<wxNotebook*>(child)) out.push_back(notebook);
        Notebooks(child, out);
    }
}

void TreeTexts(const wxTreeCtrl& tree, const wxTreeItemId& item, std::vector<std::string>& out) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie)) {
        out.push_back(tree.GetItemText(child).utf8_string());
        TreeTexts(tree, child, out);
    }
}

struct BookCase {
    const char16_t* book;  // as the callers name it
    std::string folder;
    const char16_t* topic;
    std::string title;
    std::string phrase;  // a sentence of the page, accents included
};

TEST(HelpWindow, ShowsTheTopicAsTextAndEveryContentsTitle) {
    const BookCase cases[] = {
        {u"Kelvhlp_fr.chm>default_dlg", "Kelvhlp_fr", u"html/dialogs/adlgnc.htm", "Aide de Kelvora",
         "Saisissez la personne (nom, prénom, surnom"},
        {u"kelvoratools_fr.chm>default_dlg", "kelvoratools_fr", u"html/iddlgzh_hlp.htm",
         "Aide des Outils Kelvora", "à la page précédente, à l'enregistrement"},
    };
    WxHelpPort port(kHelpRoot);
    for (const BookCase& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_EQ(port.DisplayTopic({}, c.book, c.topic), 1);
        HelpFrame* frame = port.Viewer().Window();
        ASSERT_NE(frame, nullptr);
        gui_test::Pump(200);
        EXPECT_TRUE(frame->IsShown());
        EXPECT_EQ(frame->GetTitle().utf8_string(), c.title);

        const std::string text = frame->HelpWindow()->GetHtmlWindow()->ToText().utf8_string();
        EXPECT_NE(text.find(c.phrase), std::string::npos) << text;
        for (const char* raw : {"<html", "<p>", "<b>", "charset", "\xc3\x83"}) {
            EXPECT_EQ(text.find(raw), std::string::npos) << raw;
        }

        // The book's node, then its entries as the contents file names them.
        std::vector<std::string> shown;
        const wxTreeCtrl& tree = *frame->HelpWindow()->GetTreeCtrl();
        TreeTexts(tree, tree.GetRootItem(), shown);
        std::vector<std::string> expected{c.title};
        for (const std::string& name : ContentsNames(c.folder)) expected.push_back(name);
        EXPECT_EQ(shown, expected);
        for (const std::string& title : shown) EXPECT_FALSE(title.empty());
        gui_test::SaveScreenshot(frame, c.folder);
    }
}

// The keywords of a book's index file, a sub-entry as "keyword / sub-entry", read straight from
// the program folder's file.
std::vector<std::string> IndexKeywords(const std::string& book) {
    const std::string hhk = ReadFile(kProgramHelpRoot + "/" + book + "/" + book + ".hhk");
    static const std::regex token(R"re(<(/?)ul>|<param name="Name" value="([^"]*)">)re");
    std::vector<std::string> keywords;
    std::vector<std::string> parents;
    std::string last;
    for (auto it = std::sregex_iterator(hhk.begin(), hhk.end(), token);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[2].matched) {
            last = (parents.empty() || parents.back().empty() ? "" : parents.back() + " / ") +
                   m[2].str();
            keywords.push_back(last);
        } else if (m[1].length() == 0) {
            parents.push_back(last);
        } else if (!parents.empty()) {
            parents.pop_back();
        }
    }
    return keywords;
}

std::vector<std::string> ListTexts(const wxListBox& list) {
    std::vector<std::string> texts;
    for (unsigned i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetString(i).utf8_string());
    return texts;
}

// The index lines as keywords: wx indents a sub-entry by three blanks a level.
std::vector<std::string> LinesAsKeywords(const std::vector<std::string>& lines) {
    std::vector<std::string> keywords;
    std::vector<std::string> levels;
    for (const std::string& line : lines) {
        const size_t blanks = line.find_first_not_of(' ');
        const size_t level = blanks == std::string::npos ? 0 : blanks / 3;
        levels.resize(level);
        const std::string name = blanks == std::string::npos ? line : line.substr(blanks);
        levels.push_back(levels.empty() ? name : levels.back() + " / " + name);
        keywords.push_back(levels.back());
    }
    return keywords;
}

// Chooses an index line as a click does: its page shows.
void ChooseIndexLine(wxListBox& list, const std::string& line) {
    const int at = list.FindString(wxString::FromUTF8(line), true);
    ASSERT_NE(at, wxNOT_FOUND) << line;
    list.SetSelection(at);
    wxCommandEvent select(wxEVT_LISTBOX, list.GetId());
    select.SetEventObject(&list);
    select.SetInt(at);
    list.HandleWindowEvent(select);
}

struct ChosenLine {
    std::string line;
    std::string page;
    std::string phrase;  // a sentence of the page
};

struct IndexCase {
    const char16_t* book;
    const char16_t* topic;
    std::string folder;
    // Lines of the index in French order, sub-entries indented as wx shows them.
    std::vector<std::string> inOrder;
    std::vector<ChosenLine> chosen;
};

// The index of each program's book, as the program folder has it: every keyword and sub-entry
// of the book on a line of its own, whole, in French order (an accented initial among its
// letter, sub-entries under their keyword); "Tout montrer" lists them again; a line chosen
// shows its page.
TEST(HelpWindow, IndexListsTheKeywordsInFrenchOrderAndShowsTheirPages) {
    const IndexCase cases[] = {
        {u"Kelvhlp_fr.chm",
         u"html/index.htm",
         "Kelvhlp_fr",
         {"Ascension droite", "Aspects", "Aspects hindous", "Couleurs", "   des aspects",
          "   des polices", "Cuspide", "Date zéro", "   des périodes Dasas", "Éphémérides",
          "Ère du Verseau", "Étoiles", "   fichier des étoiles", "   montrées sur la roue",
          "Exaltations", "Résultats", "Retour solaire", "Révolution solaire", "Zodiaque tropical"},
         {{"Éphémérides", "html/dialogs/adlgfm.htm",
           "Choisissez le module qui calcule les positions des planètes"},
          {"   des nakshatras", "html/dialogs/h_dlg_naks.htm",
           "Choisissez un nakshatra dans la liste"}}},
        {u"kelvoratools_fr.chm",
         u"html/aindex.htm",
         "kelvoratools_fr",
         {"DeltaT", "dircountries.kvr", "Éditer", "   les répertoires des pays",
          "   un fichier zones horaires", "Équinoxe de référence", "Étoiles", "Format des angles",
          "Précession", "Régénérer les fichiers des pays", "Zones horaires"},
         {{"Équinoxe de référence", "html/achange_equinoxe.htm",
           "rapporte une position écliptique (longitude, latitude et distance)"},
          {"   un fichier zones horaires", "html/iddlgzh_hlp.htm",
           "Chaque ligne est une période d'un fichier"}}},
    };
    WxHelpPort port(kProgramHelpRoot);
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_EQ(port.DisplayTopic({}, c.book, c.topic), 1);
        HelpFrame* frame = port.Viewer().Window();
        ASSERT_NE(frame, nullptr);
        std::vector<wxNotebook*> notebooks;
        Notebooks(frame, notebooks);
        ASSERT_EQ(notebooks.size(), 1u);
        notebooks[0]->SetSelection(1);
        ASSERT_EQ(notebooks[0]->GetPageText(1), "Index");
        auto* list = dynamic_cast<wxListBox*>(frame->FindWindow(wxID_HTML_INDEXLIST));
        auto* count = dynamic_cast<wxStaticText*>(frame->FindWindow(wxID_HTML_COUNTINFO));
        auto* showAll = dynamic_cast<wxButton*>(frame->FindWindow(wxID_HTML_INDEXBUTTONALL));
        ASSERT_TRUE(list != nullptr && count != nullptr && showAll != nullptr);
        EXPECT_EQ(showAll->GetLabel().utf8_string(), "Tout montrer");

        std::vector<std::string> expected = IndexKeywords(c.folder);
        std::sort(expected.begin(), expected.end());
        ASSERT_FALSE(expected.empty());
        for (bool again : {false, true}) {
            SCOPED_TRACE(again ? "after Tout montrer" : "as opened");
            if (again) {
                wxCommandEvent click(wxEVT_BUTTON, showAll->GetId());
                click.SetEventObject(showAll);
                showAll->HandleWindowEvent(click);
            }
            const std::vector<std::string> lines = ListTexts(*list);
            EXPECT_EQ(count->GetLabel().utf8_string(),
                      std::to_string(lines.size()) + " sur " + std::to_string(lines.size()));
            // One line for each keyword of the file (wx would merge equal neighbours).
            std::vector<std::string> shown = LinesAsKeywords(lines);
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, expected);
            std::vector<std::string> picked;
            for (const std::string& line : lines) {
                if (std::find(c.inOrder.begin(), c.inOrder.end(), line) != c.inOrder.end()) {
                    picked.push_back(line);
                }
            }
            EXPECT_EQ(picked, c.inOrder);
        }
        for (const ChosenLine& chosen : c.chosen) {
            SCOPED_TRACE(chosen.line);
            ChooseIndexLine(*list, chosen.line);
            if (&chosen == &c.chosen.front()) {
                // The chosen line in sight, a few lines below the top.
                list->SetFirstItem(std::max(list->GetSelection() - 3, 0));
                gui_test::SaveScreenshot(frame, c.folder + "_index");
            }
            const std::string page =
                frame->HelpWindow()->GetHtmlWindow()->GetOpenedPage().utf8_string();
            EXPECT_TRUE(page.ends_with("/" + chosen.page)) << page;
            const std::string text = frame->HelpWindow()->GetHtmlWindow()->ToText().utf8_string();
            EXPECT_NE(text.find(chosen.phrase), std::string::npos) << text;
        }
    }
}

TEST(HelpWindow, SpeaksFrenchAndClosesByItsButtonOrEscape) {
    WxHelpPort port(kHelpRoot);
    ASSERT_EQ(port.DisplayTopic({}, u"Kelvhlp_fr.chm", u"html/index.htm"), 1);
    HelpFrame* frame = port.Viewer().Window();
    ASSERT_NE(frame, nullptr);
    std::vector<wxNotebook*> notebooks;
    Notebooks(frame, notebooks);
    ASSERT_EQ(notebooks.size(), 1u);
    std::vector<std::string> pages;
    for (size_t i = 0; i < notebooks[0]->GetPageCount(); ++i) {
        pages.push_back(notebooks[0]->GetPageText(i).utf8_string());
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"Table des matières", "Index", "Chercher"}));
    auto* close = dynamic_cast<wxButton*>(frame->FindWindow(wxID_CLOSE));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabel().utf8_string(), "&Fermer");

    wxCommandEvent click(wxEVT_BUTTON, wxID_CLOSE);
    click.SetEventObject(close);
    close->HandleWindowEvent(click);
    EXPECT_TRUE(gui_test::PumpUntil([&port] { return port.Viewer().Window() == nullptr; }));

    ASSERT_EQ(port.DisplayTopic({}, u"Kelvhlp_fr.chm", u"html/index.htm"), 1);
    frame = port.Viewer().Window();
    ASSERT_NE(frame, nullptr);
    frame->Raise();
    frame->SetFocus();
    frame->HelpWindow()->GetHtmlWindow()->SetFocus();
    gui_test::Pump(200);
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(gui_test::PumpUntil([&port] { return port.Viewer().Window() == nullptr; }));
}

// Asked for from a modal dialog, the help takes clicks while the dialog still runs.
TEST(HelpWindow, StaysUsableBesideAModalDialog) {
    WxHelpPort port(kHelpRoot);
    wxDialog dialog(nullptr, wxID_ANY, wxS("Liste des villes"), wxPoint(0, 0), wxSize(200, 100));
    bool shown = false, closed = false;
    wxTheApp->CallAfter([&] {
        shown = port.DisplayTopic({}, u"Kelvhlp_fr.chm", u"html/dialogs/adlglv.htm") == 1;
        if (HelpFrame* frame = port.Viewer().Window()) {
            gui_test::Pump(300);
            const wxWindow* close = frame->FindWindow(wxID_CLOSE);
            wxUIActionSimulator mouse;
            mouse.MouseMove(close->GetScreenRect().GetPosition() + wxPoint(10, 10));
            gui_test::Pump(100);
            mouse.MouseClick();
            closed =
                gui_test::PumpUntil([&port] { return port.Viewer().Window() == nullptr; }, 3000);
        }
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
}

TEST(HelpWindow, MissingPageOrBookShowsNothing) {
    WxHelpPort port(kHelpRoot);
    EXPECT_EQ(port.DisplayTopic({}, u"Kelvhlp_fr.chm", u"html/dialogs/none.htm"), 0);
    EXPECT_EQ(port.DisplayTopic({}, u"absent.chm", u"html/index.htm"), 0);
    EXPECT_EQ(port.Viewer().Window(), nullptr);
}

}  // namespace
}  // namespace kv::platform
