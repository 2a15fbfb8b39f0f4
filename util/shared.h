#pragma once

// Shared<T>: a handle on the slot that holds the current object of a kind many windows read
// (the options record, the reference lists, a view's hover zones). The owner keeps the slot, a
// std::unique_ptr<T>; everyone else keeps a handle made from the slot's address, so an object
// loaded or replaced later is the one every handle sees. A handle owns nothing, is the size of
// a pointer and is passed by value. Shared<const T> reads a slot it can never replace.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace kv {

template <class T>
class Shared {
  public:
    using Slot = std::unique_ptr<std::remove_const_t<T>>;
    using SlotPointer = std::conditional_t<std::is_const_v<T>, const Slot*, Slot*>;

    constexpr Shared() noexcept = default;
    constexpr Shared(std::nullptr_t) noexcept {}
    // From the address of the owner's slot.
    constexpr Shared(SlotPointer slot) noexcept : slot_(slot) {}
    // A reading handle from a full one.
    template <class U>
        requires(std::is_const_v<T> && std::is_same_v<const U, T> && !std::is_const_v<U>)
    constexpr Shared(Shared<U> other) noexcept : slot_(other.slot_) {}

    // The object the slot holds now; null without a slot or when the slot is empty.
    T* get() const noexcept { return slot_ != nullptr ? slot_->get() : nullptr; }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }

    // Whether the handle names a slot at all (an empty slot counts).
    bool HasSlot() const noexcept { return slot_ != nullptr; }

    // Puts object into the slot and destroys the one it held; does nothing without a slot.
    // Only the owner and the loaders of the object replace it, on the GUI thread.
    void Replace(std::unique_ptr<std::remove_const_t<T>> object) const
        requires(!std::is_const_v<T>)
    {
        if (slot_ != nullptr) *slot_ = std::move(object);
    }

    friend bool operator==(Shared, Shared) = default;

  private:
    template <class>
    friend class Shared;

    SlotPointer slot_ = nullptr;
};

}  // namespace kv
