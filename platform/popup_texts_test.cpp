/*
 * Checks Parse and Find: a dialog's own text is found before the book's, and lines keep their
 * breaks and indentation. Topics whose ids cannot be read lose their text.
 */
#include "platform/popup_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kv::platform {
namespace {

// Turns Find's pointer into an optional, so a missing text compares equal to nullopt in EXPECT_EQ.
std::optional<std::u16string> Text(const PopupTexts& texts, std::u16string_view dialog, int id) {
    const std::u16string* text = texts.Find(dialog, id);
    return text ? std::optional(*text) : std::nullopt;
}

TEST(PopupTexts, DialogTextsBeforeTheBooksAndLinesAsWritten) {
    const PopupTexts texts = PopupTexts::Parse(
        "\xEF\xBB\xBF; Textes des contrôles\r\n"
        ".topic 9\r\nAffiche la page d'aide.\r\n\r\n"
        ".dialog DLG_1550\r\n"
        ".topic 1552\r\n\r\nZodiaque tropical :\r\n  l'équinoxe de printemps.\r\n\r\n\r\n"
        ".topic 1001\r\nPremier sens.\r\n"
        ".dialog DLG_2500\r\n"
        ".topic 1001\nSecond sens.\n"
        ".topic 9\nAide de Ma ville.");
    // Five entries: the book's 9, DLG_1550's 1552 and 1001, and DLG_2500's 1001 and 9. The mixed
    // line ends and the blank lines around the 1552 text leave no trace in them.
    EXPECT_EQ(texts.Count(), 5u);
    struct Case {
        std::u16string_view dialog;
        int id;
        std::optional<std::u16string> text;
    } cases[] = {
        {u"DLG_1550", 1552, u"Zodiaque tropical :\n  l'équinoxe de printemps."},
        {u"DLG_1550", 1001, u"Premier sens."},
        {u"DLG_2500", 1001, u"Second sens."},
        {u"DLG_1550", 9, u"Affiche la page d'aide."},  // the book's
        {u"DLG_2500", 9, u"Aide de Ma ville."},        // the dialog's own first
        {u"DLG_600", 1552, std::nullopt},
        {u"DLG_1550", 1553, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(texts, c.dialog, c.id), c.text) << c.id;
    }
}

TEST(PopupTexts, UnreadableTopicsAndStrayLinesAreSkipped) {
    const PopupTexts texts = PopupTexts::Parse(
        "hors sujet\n"
        ".topic x12\nperdu\n"
        ".topic 12 1x3\nperdu aussi\n"
        ".topics 14\n"
        ".topic 99999999999\ntrop grand\n"
        ".topic 15\n\n\n"
        ".topic -3\nnégatif\n"
        ".topic 20-10\nà l'envers\n"
        ".topic 1-5000\ntrop large\n"
        ".topic\nsans numéro\n"
        ".topic 16\n\xFF\xFE ok\n"
        ".topic 16\nremplacé\n"
        ".topic 30-32\t40\nCases.\n");
    // Only 16 and the four ids of "30-32\t40" are stored. The stray first line, ".topics 14", the
    // overflowing number, the blank text of 15, the sign, the reversed range, the too-wide range
    // and the bare ".topic" add nothing.
    EXPECT_EQ(texts.Count(), 5u);
    EXPECT_EQ(Text(texts, u"", 16), u"remplacé");
    for (int id : {30, 31, 32, 40}) EXPECT_EQ(Text(texts, u"", id), u"Cases.") << id;
    // 13 and 33 sit next to stored or named ids but are never stored.
    for (int id : {12, 13, 14, 15, 3, 10, 20, 1, 33}) EXPECT_FALSE(Text(texts, u"", id)) << id;
    EXPECT_EQ(PopupTexts::Parse("").Count(), 0u);
}

}  // namespace
}  // namespace kv::platform
