#pragma once

// The three text views of the MDI children: the results report of a chart (RTF, rebuilt or
// restyled on WM_VIEW_REFRESH), the primary-directions report and a script's result (plain
// text in the report fonts; both can be saved).

#include <memory>
#include <string>

#include "app/child_views.h"
#include "app/rich_edit_window.h"
#include "app/rich_text_content.h"
#include "chart/primary_directions.h"
#include "reports/text_buffer.h"
#include "settings/aspect_list.h"
#include "util/shared.h"

namespace kv {

class TWAstroTexte : public TRichEdWindow {
  public:
    TWAstroTexte(wxWindow* parent, const ChildViewRequest& request);

    // Bit 0 of targets must be set. what bit 0: rebuild the report; bit 1: apply the text
    // colours of the options to the report in place, keeping the place in the text.
    void MiseAjourTexteFenetre(uintptr_t targets, intptr_t what);
    const TextBuffer& Buffer() const { return text_; }

  protected:
    // The report goes into the control at the view's first paint after a rebuild: a page
    // never shown holds only its RTF.
    void PrepareContent() override;

  private:
    void OnWindowMessage(platform::WindowMessageEvent& event);
    // Steps common to both updates: caption, background, colour table.
    void PrepareUpdate();
    // The buffer's RTF into the control; false when it cannot be read.
    bool ShowBuffer(ContentLayout layout);

    ApplicationObjects* app_;
    Shared<OptionsRecord> options_;
    int32_t chart_;
    TextBuffer text_;
    bool contentPending_ = false;  // text_ holds a report the control does not show yet
};

class TWDirectionsTexte : public TRichEdWindow {
  public:
    TWDirectionsTexte(wxWindow* parent, const ChildViewRequest& request);

    // Shows the report again in the current fonts and background; the window then counts as
    // modified until it is saved.
    void RefreshReport();
    const TextBuffer& Buffer() const { return text_; }

  protected:
    std::u16string TextToSave() const override;

  private:
    void OnWindowMessage(platform::WindowMessageEvent& event);

    Shared<OptionsRecord> options_;
    TextBuffer text_;
    std::u16string title_;
    AspectList aspects_;
    PrimaryDirectionList directions_;
};

class TWInterpretationTexte : public TRichEdWindow {
  public:
    TWInterpretationTexte(wxWindow* parent, const ChildViewRequest& request);

    // Never set by the program: closing the window stops no script.
    int ThreadSlot() const { return threadSlot_; }

  protected:
    // The script's raw output, as it produced it; saving it keeps the modified flag of an
    // edited text, whose edits only an RTF save keeps.
    std::u16string TextToSave() const override { return rawOutput_; }
    bool TextSaveClearsModified() const override { return false; }

  private:
    void OnWindowMessage(platform::WindowMessageEvent& event);

    std::u16string rawOutput_;
    int threadSlot_ = -1;
};

}  // namespace kv
