/*
 * Checks that PrepareResultText turns a buffer holding a size of 200,000 bytes, growth 7,000, two
 * recorded ranges (the last still open) and a UTF-8 copy into one holding the same text, the
 * default growth, no copy and a single global range whose end leaves out carriage returns.
 */
#include "reports/script_result.h"

#include <gtest/gtest.h>

#include <string>

#include "reports/text_buffer.h"

namespace kv {
namespace {

struct Case {
    std::u16string text;
    int end;       // characters without carriage returns
    int capacity;  // of the rebuilt buffer
};

TEST(PrepareResultText, OneGlobalRangeOverTheWholeText) {
    // The second text has 15 characters with one carriage return, so the range ends at 14. The
    // third asks Reserve for 120,002 bytes, which is beyond 100,000: 100,000 + 5,000 + 120,002 =
    // 225,002.
    const Case cases[] = {
        {u"", 0, 100000},
        {u"Mercure\r\nVénus\n", 14, 100000},           // the closing line feed stays
        {std::u16string(60000, u'x'), 60000, 225002},  // grows as an append does
    };
    for (const auto& c : cases) {
        TextBuffer b(200000, 7000);
        b.BeginStyleRange(1);
        ASSERT_FALSE(b.Append(c.text));
        b.EndStyleRange(1);
        b.BeginStyleRange(2);
        ASSERT_TRUE(b.MakeUtf8Copy());

        ASSERT_TRUE(PrepareResultText(&b));
        EXPECT_EQ(b.View(), c.text);
        EXPECT_EQ(b.GetCapacity(), c.capacity);
        EXPECT_EQ(b.GetGrowth(), 5000);
        EXPECT_EQ(b.GetUtf8Copy(), nullptr);
        const StyleRangeList* ranges = b.GetStyleRanges();
        ASSERT_NE(ranges, nullptr);
        ASSERT_EQ(ranges->GetCount(), 1);
        EXPECT_EQ(ranges->GetAt(0)->start, 0);
        EXPECT_EQ(ranges->GetAt(0)->end, c.end);
        EXPECT_EQ(ranges->GetAt(0)->style, 0);
    }
    EXPECT_FALSE(PrepareResultText(nullptr));
}

}  // namespace
}  // namespace kv
