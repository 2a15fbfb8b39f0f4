#pragma once

// "Couleurs planètes en signes" (DlgColorsPlanets) and "Couleurs des halos des planètes en
// maisons" (DlgColorsPlanetsHouses): a list of pairs, the selected pair's fields written into
// the live record at every change, and previews of the glyph as the wheel draws it. OK saves,
// "&Tester" only broadcasts; both broadcast WM_COLOURS_CHANGED when they close.
//
// A preview is a small window that draws itself in its own paint from the live record and
// stores nothing; a change asks it to repaint (Refresh). The squares' change notices store the
// fields, except those that the dialog's own filling of the squares causes: those would write
// the shown values back, rounded to the shown decimals.

#include <functional>
#include <string>
#include <vector>

#include "dialogs/common/option_dialog_ui.h"
#include "dialogs/settings/glyph_colour_forms.h"
#include "util/shared.h"

class wxListBox;

namespace kv {
class Canvas;
}

namespace kv::dialogs {

// Paints by calling its drawer on a canvas of its client size.
class GlyphPreview final : public wxWindow {
  public:
    using Drawer = std::function<void(Canvas& canvas, int width, int height)>;
    GlyphPreview(wxWindow* parent, const wxString& name, Drawer drawer);

  private:
    void Paint();
    Drawer drawer_;
};

// The shared half of the two dialogs: the list, the squares' notices, the previews.
class PairColoursDialog : public OptionDialog {
  protected:
    PairColoursDialog(wxWindow* parent, const OptionDialogSpec& spec, int listNumber);

    virtual std::vector<std::u16string> Lines() const = 0;
    // Puts the line's pair into the fields.
    virtual void ShowLine(const std::u16string& line) = 0;
    // Stores the fields into the live record.
    virtual void StoreShownFields() = 0;

    void SetupWindow() override;
    // The fields are in the record already: OK only saves.
    StoreResult StoreFields() override { return StoreResult::Stored(); }
    void CmApply() override { BroadcastSettingsChanged(); }

    void ShowSelected();
    // Stores the fields (not while they are being filled) and repaints the previews.
    void ApplyFields();
    void SetSquare(int number, uint32_t colour);
    std::optional<uint32_t> Square(int number) const;
    void SetText(int number, const std::u16string& text);
    std::u16string Text(int number) const;
    bool Checked(int number) const;
    void SetChecked(int number, bool checked);
    void SetLabelOf(int number, const std::u16string& text);
    // Binds the edits and check boxes whose changes store the fields.
    void StoreOnChange(std::initializer_list<int> edits, std::initializer_list<int> boxes);
    // A button that changes the whole table, then shows the selected pair again.
    void BindTableButton(int number, std::function<void()> change);
    // Puts a preview in the template's placeholder.
    void AddPreview(int number, GlyphPreview::Drawer drawer);

  private:
    void SquareChanged();

    wxListBox* list_;
    std::vector<GlyphPreview*> previews_;
    bool loading_ = false;
    // Change notices still to come from the squares this dialog set.
    int fillNotices_ = 0;
};

class DlgColorsPlanets final : public PairColoursDialog {
  public:
    DlgColorsPlanets(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    std::vector<std::u16string> Lines() const override { return GlyphStyleForm::Lines(); }
    void ShowLine(const std::u16string& line) override;
    void StoreShownFields() override;
    void DrawPreview(Canvas& canvas, int width, int height, bool retrograde);

    GlyphStyleForm form_;
};

class DlgColorsPlanetsHouses final : public PairColoursDialog {
  public:
    DlgColorsPlanetsHouses(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    std::vector<std::u16string> Lines() const override { return HouseHaloForm::Lines(); }
    void ShowLine(const std::u16string& line) override;
    void StoreShownFields() override;
    void DrawPreview(Canvas& canvas, int width, int height);

    HouseHaloForm form_;
};

// The glyph a preview shows: a body, in a sign or a house (kNoSign, kNoHouse for none), and
// the size of the halo to leave room for.
struct GlyphPreviewSubject {
    int body = 0;
    int sign = 0;
    int house = 0;
    bool retrograde = false;
    float haloSize = 0.0f;
};

// Draws the subject's glyph centred in a preview of width x height, over the drawing
// background, in a size that leaves room for its halo. Nothing for a body without glyph.
void DrawGlyphPreview(Canvas& canvas, int width, int height, const OptionsRecord& options,
                      const GlyphPreviewSubject& subject);

}  // namespace kv::dialogs
