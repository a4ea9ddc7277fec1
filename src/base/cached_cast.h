#pragma once
/// `dynamic_cast`, remembered. A cast that has to search walks the class hierarchy of
/// the object and compares type names along the way; finding components and interfaces
/// asks the same casts many times a frame.
///
/// What a cast from an `S*` gives depends only on the table of virtual functions that
/// the object's `S` part points at: that table is made for one class of complete object
/// and one `S` part of it (and, while an object is built or taken down, for that stage
/// of it), and it holds where the complete object begins. So the distance from the `S`
/// part to the `T` part, or the lack of a `T`, is kept per table and per thread. The
/// kept tables stay valid as long as the code that holds them stays loaded, which is
/// the whole run: nothing unloads a library. Compilers that do not lay objects out in
/// that way cast anew each time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace base {

template <class T, class S>
T* CachedDynamicCast(S* from) {
    static_assert(std::is_polymorphic_v<S>, "a dynamic cast starts from a polymorphic class");
    if (!from)
        return nullptr;
#if defined(__GXX_ABI_VERSION)
    struct Slot {
        const void* table;
        std::ptrdiff_t offset;
    };
    static constexpr std::size_t kSlots = 32;  // a power of two
    static constexpr std::size_t kProbes = 8;
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    thread_local Slot slots[kSlots];

    // A polymorphic class keeps the pointer to its table first.
    const void* table = nullptr;
    std::memcpy(&table, static_cast<const void*>(from), sizeof table);
    const auto bits = reinterpret_cast<std::uintptr_t>(table);
    std::size_t at = static_cast<std::size_t>((bits >> 3) * 0x9e3779b97f4a7c15ull >> 40) & (kSlots - 1);
    using Byte = std::conditional_t<std::is_const_v<S>, const char, char>;
    Byte* start = reinterpret_cast<Byte*>(from);
    for (std::size_t probe = 0; probe < kProbes; ++probe, at = (at + 1) & (kSlots - 1)) {
        Slot& slot = slots[at];
        if (slot.table == table)
            return slot.offset == kNone ? nullptr : reinterpret_cast<T*>(start + slot.offset);
        if (!slot.table) {
            T* cast = dynamic_cast<T*>(from);
            slot.table = table;
            slot.offset =
                cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(start) : kNone;
            return cast;
        }
    }
#endif
    return dynamic_cast<T*>(from);
}

}  // namespace base
