/*
 * Checks wrapping and box setting on a 400×200 blank image through a recording canvas, whose
 * `texts` keeps each DrawText call. Widths come from the same canvas and font as the code under
 * test, so the cases hold whatever the font measures.
 */
#include "drawing/text_layout.h"

#include <gtest/gtest.h>

#include "drawing/drawing_test_support.h"

namespace kv {
namespace {

class TextLayout : public ::testing::Test {
  protected:
    // `image` is declared before `canvas`, so it is built first and can be handed to the canvas.
    TextLayout() : image(test::BlankImage(400, 200)), canvas(image) {}
    double Width(const char16_t* text) { return canvas.MeasureText(TextString(text), font).width; }
    std::vector<std::u16string> Wrap(const char16_t* text, double width) {
        return WrapText(canvas, text, font, width);
    }

    wxImage image;
    test::RecordingCanvas canvas;
    wxFont font{wxFontInfo(10).FaceName("DejaVu Sans")};
};

TEST_F(TextLayout, LinesEndAtNewLinesAndAtTheBlankBeforeAWordThatDoesNotFit) {
    using Lines = std::vector<std::u16string>;
    const double wide = 1000.0;
    // The "\r" is dropped, and the trailing "\n" adds no empty line.
    EXPECT_EQ(Wrap(u"un deux\ntrois\r\n", wide), (Lines{u"un deux", u"trois"}));
    // A leading "\n" and a doubled "\n" each give an empty line.
    EXPECT_EQ(Wrap(u"\nun\n\ndeux", wide), (Lines{u"", u"un", u"", u"deux"}));
    EXPECT_EQ(Wrap(u"un\n\n", wide), (Lines{u"un", u""}));
    // Room for "un  deux" but not for "un  deux trois": the inner blanks stay.
    const double width = Width(u"un  deux") + 1.0;
    EXPECT_EQ(Wrap(u"un  deux trois", width), (Lines{u"un  deux", u"trois"}));
    // A width of 0 does not wrap.
    EXPECT_EQ(Wrap(u"un  deux trois", 0.0), (Lines{u"un  deux trois"}));
    // A word wider than the box is cut between characters, every piece fitting.
    const Lines pieces = Wrap(u"anticonstitutionnellement", Width(u"anticon") + 1.0);
    // More than two pieces means the cutting loop ran more than once.
    ASSERT_GT(pieces.size(), 2u);
    std::u16string joined;
    for (const auto& piece : pieces) {
        EXPECT_LE(Width(piece.c_str()), Width(u"anticon") + 1.0);
        joined += piece;
    }
    // The pieces joined again give the word, so no character is lost or doubled at the cuts.
    EXPECT_EQ(joined, u"anticonstitutionnellement");
}

TEST_F(TextLayout, OnlyWholeLinesThatFitAreSetAndDrawnWhenAsked) {
    const double line = canvas.MeasureText(TextString(u"Ag"), font).height;
    // A box 2.5 lines high holds two of the three lines whole.
    const RectD box{10, 20, 300, 2.5 * line};
    EXPECT_DOUBLE_EQ(SetTextInBox(canvas, u"un\ndeux\ntrois", font, 0xFF000000, box, false),
                     2 * line);
    // With draw false, nothing is recorded.
    EXPECT_TRUE(canvas.texts.empty());
    EXPECT_DOUBLE_EQ(SetTextInBox(canvas, u"un\ndeux\ntrois", font, 0xFF000000, box, true),
                     2 * line);
    ASSERT_EQ(canvas.texts.size(), 2u);
    // The second drawn line is "deux", at the box's left edge and one line below its top.
    EXPECT_EQ(canvas.texts[1].text, u"deux");
    EXPECT_DOUBLE_EQ(canvas.texts[1].x, 10.0);
    EXPECT_DOUBLE_EQ(canvas.texts[1].y, 20.0 + line);
}

}  // namespace
}  // namespace kv
