// The wx form of the file dialogs: the style of each request, which wx must accept.

#include "platform/wx/wx_ports.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>

#include <string>
#include <vector>

namespace kv::platform {
namespace {

std::vector<std::string> g_assertions;

void RecordAssertion(const wxString&, int, const wxString&, const wxString& condition,
                     const wxString& message) {
    g_assertions.push_back((condition + ": " + message).ToStdString());
}

// A save names a new file: "must exist" never reaches it (wx refuses the pair, and GTK's save
// dialog would then take only files that exist); an open keeps it.
TEST(WxFileDialogStyle, EachRequestHasAStyleWxAccepts) {
    using Kind = FileDialogRequest::Kind;
    const struct {
        Kind kind;
        bool mustExist;
        bool confirmOverwrite;
        long style;
    } cases[] = {
        {Kind::Open, true, false, wxFD_OPEN | wxFD_FILE_MUST_EXIST},
        {Kind::Open, false, false, wxFD_OPEN},
        {Kind::OpenMultiple, true, false, wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST},
        {Kind::Save, false, false, wxFD_SAVE},
        {Kind::Save, false, true, wxFD_SAVE | wxFD_OVERWRITE_PROMPT},
        {Kind::Save, true, true, wxFD_SAVE | wxFD_OVERWRITE_PROMPT},
        {Kind::Save, true, false, wxFD_SAVE},
    };
    g_assertions.clear();
    const wxAssertHandler_t previous = wxSetAssertHandler(RecordAssertion);
    for (const auto& c : cases) {
        FileDialogRequest request;
        request.kind = c.kind;
        request.mustExist = c.mustExist;
        request.confirmOverwrite = c.confirmOverwrite;
        EXPECT_EQ(FileDialogStyle(request), c.style) << static_cast<int>(c.kind) << c.mustExist;
        wxFileDialog dialog(nullptr, "Kelvora", wxEmptyString, wxEmptyString, "*",
                            FileDialogStyle(request));
    }
    wxSetAssertHandler(previous);
    EXPECT_TRUE(g_assertions.empty()) << g_assertions.front();
}

}  // namespace
}  // namespace kv::platform
