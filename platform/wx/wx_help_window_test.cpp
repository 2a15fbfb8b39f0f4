// The help window of the wx help port over the shipped books: a topic renders as formatted
// text with its accents, every contents entry shows its title, the window's own words are
// French, and its close button and Escape close it.

#include "platform/wx/wx_help_window.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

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

// The entry names of a book's contents file, in order, read straight from the file.
std::vector<std::string> ContentsNames(const std::string& book) {
    std::ifstream in(kHelpRoot + "/" + book + "/" + book + ".hhc", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string hhc = text.str();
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
