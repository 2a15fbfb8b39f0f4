/*
 * Checks the French message table and the functions that show its texts. LoadResString returns a
 * pointer into one of two per-thread buffers used in turn, so a text stays readable until two more
 * calls on the same thread; LoadResStringInto copies into the caller's array instead. ShowBox and
 * ShowLastError are observed through a RecordingMessagePort, which records each box shown while it
 * exists and answers from a queue. ShowLastError reads errno or a text recorded by
 * RecordLastError, and clears the error once it has been shown.
 */
#include "runtime/message_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/recording_message_port.h"
#include "util/dynamic_library.h"
#include "util/last_error.h"

namespace kv {
namespace {

TEST(LoadResString, FindsEveryEntryByItsId) {
    // Built from the same table file as the id enum, so every entry is checked in table order
    // without listing the entries by hand.
    const struct {
        int id;
        const char16_t* text;
    } entries[] = {
#define KV_STRING(id, name, text) {id, text},
#include "runtime/string_table_fr.inc"
#undef KV_STRING
    };
    for (size_t i = 0; i < std::size(entries); ++i) {
        const int id = entries[i].id;
        EXPECT_EQ(std::u16string(LoadResString(id)), entries[i].text) << id;
        // An id between two entries is absent.
        const bool gap = i + 1 == std::size(entries) || entries[i + 1].id > id + 1;
        if (gap) {
            EXPECT_EQ(std::u16string(LoadResString(id + 1)), u"") << id + 1;
        }
    }
}

TEST(LoadResString, TwoBuffersUsedInTurn) {
    const char16_t* a = LoadResString(kStrComputationError);
    const char16_t* b = LoadResString(kStrError);
    // Two calls in a row land in different buffers, so both texts can be read at once.
    EXPECT_NE(a, b);
    EXPECT_EQ(std::u16string(a), u"Erreur de calcul");
    EXPECT_EQ(std::u16string(b), u"Erreur");
    const char16_t* c = LoadResString(kStrBadInput);
    // The third call reuses the first buffer: a now reads the new text, while b still holds the
    // second.
    EXPECT_EQ(a, c);
    EXPECT_EQ(std::u16string(a), u"Mauvaise saisie.");
    EXPECT_EQ(std::u16string(b), u"Erreur");
}

TEST(LoadResString, UnknownIdGivesEmptyText) {
    // The result is turned into a std::u16string, so an absent id must still give a pointer to an
    // empty text, not null.
    EXPECT_EQ(std::u16string(LoadResString(1)), u"");
}

TEST(LoadResString, EachThreadHasItsOwnBuffers) {
    const char16_t* mine = LoadResString(kStrError);
    // Three calls would cycle through both buffers if the buffers were shared between threads;
    // mine keeps its text only because they are not.
    std::thread([] {
        LoadResString(kStrComputationError);
        LoadResString(kStrComputationError);
        LoadResString(kStrComputationError);
    }).join();
    EXPECT_EQ(std::u16string(mine), u"Erreur");
}

TEST(LoadResStringInto, KeepsCapacityMinusTwoUnits) {
    char16_t out[10];
    std::fill(std::begin(out), std::end(out), u'#');
    LoadResStringInto(kStrComputationError, out, 10);
    // With capacity 10, eight units are copied and a terminator follows: the capacity minus two.
    EXPECT_EQ(std::u16string(out), u"Erreur d");
    LoadResStringInto(kStrComputationError, nullptr, 10);  // no effect, no crash
    LoadResStringInto(kStrComputationError, out, 1);
    // Capacity 1 leaves room only for the terminator, so the text is empty.
    EXPECT_EQ(out[0], 0);
}

TEST(ShowBox, TakesTextAndCaptionFromTheTableOrTheCaller) {
    platform::RecordingMessagePort port;
    // The queued answer is what ShowBox returns for the next box.
    port.QueueAnswer(platform::MessageAnswer::No);
    const platform::OwnerHandle owner(0x1234);
    EXPECT_EQ(ShowBox(owner, kStrQuitWithoutSaving, kStrConfirmation,
                      platform::MessageIcon::Question, platform::MessageButtons::YesNo),
              platform::MessageAnswer::No);
    // A caller's text, and the caller's string buffers untouched.
    const char16_t* held = LoadResString(kStrError);
    const char16_t* other = LoadResString(kStrBadInput);
    // A null owner, the caller's text and a caption from the table; the buttons default to Ok.
    ShowBox(nullptr, u"/tmp/x.xml", kStrCannotOpenChartFile, platform::MessageIcon::Warning);
    EXPECT_EQ(std::u16string(held), u"Erreur");
    EXPECT_EQ(std::u16string(other), u"Mauvaise saisie.");

    const auto boxes = port.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].text, u"Quitter l'application sans sauvegarder?");
    EXPECT_EQ(boxes[0].caption, u"Confirmation");
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(boxes[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_TRUE(boxes[1].owner.IsNone());
    EXPECT_EQ(boxes[1].text, u"/tmp/x.xml");
    EXPECT_EQ(boxes[1].caption, u"Impossible d'ouvrir le fichier:");
    EXPECT_EQ(boxes[1].buttons, platform::MessageButtons::Ok);
}

TEST(ShowLastError, NoErrorShowsNothing) {
    platform::RecordingMessagePort port;
    errno = 0;
    // An errno of 0 counts as no error: the call returns false and shows no box.
    EXPECT_FALSE(ShowLastError(u"x"));
    EXPECT_TRUE(port.Boxes().empty());
}

TEST(ShowLastError, ShowsSystemTextWithNamedCaptionAndClearsTheError) {
    platform::RecordingMessagePort port;
    errno = ENOENT;
    // The caption is the prefix followed by the given name, and errno is reset once the box is
    // shown.
    EXPECT_TRUE(ShowLastError(u"hhctrl.ocx"));
    EXPECT_EQ(errno, 0);
    auto boxes = port.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"GetLastError: hhctrl.ocx");
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Error);
    EXPECT_FALSE(boxes[0].text.empty());
}

// dlopen sets no errno: a failed load records the loader's own text, which the box shows once.
// A text recorded for an errno that has since changed is stale and not shown.
TEST(ShowLastError, ShowsTheLoadersTextOfAFailedLoad) {
    platform::RecordingMessagePort port;
    DynamicLibrary missing(u"/no/such/folder/libtessil.so");
    ASSERT_FALSE(missing.Load());
    EXPECT_TRUE(ShowLastError(u"libtessil.so"));
    // The first call cleared both the recorded text and errno, so nothing is left to show.
    EXPECT_FALSE(ShowLastError(u"libtessil.so"));

    RecordLastError(ELIBACC, "stale loader text");
    errno = ENOENT;
    // errno alone is still set, so a box is shown and the call returns true.
    EXPECT_TRUE(ShowLastError(nullptr));

    auto boxes = port.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, u"GetLastError: libtessil.so");
    EXPECT_NE(boxes[0].text.find(u"/no/such/folder/libtessil.so"), std::u16string::npos);
    // A null name leaves the prefix alone in the caption.
    EXPECT_EQ(boxes[1].caption, u"GetLastError");
    EXPECT_EQ(boxes[1].text.find(u"stale"), std::u16string::npos);
}

}  // namespace
}  // namespace kv
