/*
 * Tests that every Shared handle on a slot sees the object the slot holds now, and that a handle
 * without a slot holds nothing and replaces nothing.
 */
#include "util/shared.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kv {
namespace {

TEST(SharedTest, EveryHandleSeesTheObjectTheSlotHoldsNow) {
    std::unique_ptr<std::string> slot;
    const Shared<std::string> writer(&slot);
    const Shared<const std::string> reader(&slot);
    EXPECT_TRUE(writer.HasSlot());
    EXPECT_FALSE(writer);
    EXPECT_EQ(reader.get(), nullptr);

    writer.Replace(std::make_unique<std::string>("first"));
    const std::string* first = slot.get();
    EXPECT_EQ(*reader, "first");
    writer.Replace(std::make_unique<std::string>("second"));
    // Replace destroys the old object, and the reader, which never changed, already sees the new
    // one.
    EXPECT_NE(slot.get(), first);
    EXPECT_EQ(reader->size(), 6u);
    EXPECT_EQ(writer.get(), slot.get());
    EXPECT_EQ(writer, Shared<std::string>(&slot));

    // A reading handle converted from a writer shares its slot, so emptying the slot empties both.
    const Shared<const std::string> fromWriter = writer;
    writer.Replace(nullptr);
    EXPECT_FALSE(reader);
    EXPECT_FALSE(fromWriter);
}

TEST(SharedTest, AHandleWithoutSlotHoldsNothingAndReplacesNothing) {
    const Shared<std::string> none = nullptr;
    EXPECT_FALSE(none.HasSlot());
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    // Without a slot, the object passed in is destroyed and nothing is stored.
    none.Replace(std::make_unique<std::string>("dropped"));
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(none, Shared<std::string>());
}

}  // namespace
}  // namespace kv
