#include "runtime/message_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/recording_message_port.h"

namespace kv {
namespace {

TEST(LoadResString, TwoBuffersUsedInTurn) {
    const char16_t* a = LoadResString(30677);
    const char16_t* b = LoadResString(3294);
    EXPECT_NE(a, b);
    EXPECT_EQ(std::u16string(a), u"Erreur de calcul");
    EXPECT_EQ(std::u16string(b), u"Erreur");
    const char16_t* c = LoadResString(3293);
    EXPECT_EQ(a, c);
    EXPECT_EQ(std::u16string(a), u"Mauvaise saisie.");
    EXPECT_EQ(std::u16string(b), u"Erreur");
}

TEST(LoadResString, UnknownIdGivesEmptyText) {
    EXPECT_EQ(std::u16string(LoadResString(1)), u"");
}

TEST(LoadResString, EachThreadHasItsOwnBuffers) {
    const char16_t* mine = LoadResString(3294);
    std::thread([] { LoadResString(30677); LoadResString(30677); LoadResString(30677); }).join();
    EXPECT_EQ(std::u16string(mine), u"Erreur");
}

TEST(LoadResStringInto, KeepsCapacityMinusTwoUnits) {
    char16_t out[10];
    std::fill(std::begin(out), std::end(out), u'#');
    LoadResStringInto(30677, out, 10);
    EXPECT_EQ(std::u16string(out), u"Erreur d");
    LoadResStringInto(30677, nullptr, 10);  // no effect, no crash
    LoadResStringInto(30677, out, 1);
    EXPECT_EQ(out[0], 0);
}

TEST(ShowLastError, NoErrorShowsNothing) {
    platform::RecordingMessagePort port;
    errno = 0;
    EXPECT_FALSE(ShowLastError(u"x"));
    EXPECT_TRUE(port.Boxes().empty());
}

TEST(ShowLastError, ShowsSystemTextWithNamedCaptionAndClearsTheError) {
    platform::RecordingMessagePort port;
    errno = ENOENT;
    EXPECT_TRUE(ShowLastError(u"hhctrl.ocx"));
    EXPECT_EQ(errno, 0);
    auto boxes = port.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"GetLastError: hhctrl.ocx");
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Error);
    EXPECT_FALSE(boxes[0].text.empty());
}

}  // namespace
}  // namespace kv
