#pragma once
/// One event type for every notification in the game.
///
/// Handlers run in subscription order. Raising is re-entrant; a handler may add or
/// remove handlers, its own included, while the event is raised: a handler added
/// during a raise first runs in the next raise, a removed one does not run again.
/// Removing a handler that is not there is harmless. A handler given an owner is
/// dropped once the owner is destroyed. Everything runs on one thread: no locks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/ref.h"

namespace base {

/// Names one subscription, for removing it later.
struct HandlerId {
    std::uint64_t value = 0;
    friend bool operator==(HandlerId, HandlerId) = default;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscriptions belong to one event object; a copy starts with none.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    /// A handler with no owner: it stays until removed.
    HandlerId Add(Handler handler) { return Push(std::move(handler), nullptr, {}); }

    /// A handler that is dropped when `owner` is destroyed.
    HandlerId Add(const Trackable& owner, Handler handler) {
        return Push(std::move(handler), Ref<const Trackable>(owner), {});
    }

    /// A member function as handler; `Remove(owner, method)` takes it away again.
    template <class T>
    HandlerId Add(T* owner, void (T::*method)(Args...)) {
        Handler call = [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
        Ref<const Trackable> life;
        if constexpr (std::is_convertible_v<T*, const Trackable*>)
            life = Ref<const Trackable>(owner);
        return Push(std::move(call), life, MakeKey(owner, method));
    }

    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        Key key = MakeKey(owner, method);
        for (auto& entry : entries_) {
            if (!entry->removed && entry->key.has && entry->key == key) {
                Drop(*entry);
                return;
            }
        }
    }

    void Remove(HandlerId id) {
        for (auto& entry : entries_) {
            if (!entry->removed && entry->id == id) {
                Drop(*entry);
                return;
            }
        }
    }

    /// Calls every live handler, in subscription order.
    void Raise(Args... args) {
        ++depth_;
        struct Leave {
            Event* event;
            ~Leave() {
                if (--event->depth_ == 0 && event->dirty_)
                    event->Compact();
            }
        } leave{this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Held by value: the handler may remove itself, and the list may grow.
            std::shared_ptr<Entry> entry = entries_[i];
            if (entry->removed)
                continue;
            if (entry->owned && !entry->owner) {
                Drop(*entry);
                continue;
            }
            entry->handler(args...);
        }
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    /// Live handlers.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : entries_)
            n += (!entry->removed && (!entry->owned || entry->owner)) ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    /// Removes every handler; during a raise, the ones still to come do not run.
    void Clear() {
        // Marked first and compacted once: compacting inside the loop would erase
        // entries under the loop's feet.
        for (auto& entry : entries_)
            entry->removed = true;
        dirty_ = !entries_.empty();
        if (depth_ == 0)
            Compact();
    }

private:
    struct Key {
        bool has = false;
        const void* object = nullptr;
        const std::type_info* type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        friend bool operator==(const Key& a, const Key& b) {
            return a.has == b.has && a.object == b.object && a.type == b.type && a.method == b.method;
        }
    };
    struct Entry {
        HandlerId id;
        Handler handler;
        Ref<const Trackable> owner;
        bool owned = false;
        bool removed = false;
        Key key;
    };

    template <class T, class M>
    static Key MakeKey(T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key key;
        key.has = true;
        key.object = owner;
        key.type = &typeid(M);
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }

    HandlerId Push(Handler handler, Ref<const Trackable> owner, Key key) {
        auto entry = std::make_shared<Entry>();
        entry->id = HandlerId{++lastId_};
        entry->handler = std::move(handler);
        entry->owned = static_cast<bool>(owner);
        entry->owner = std::move(owner);
        entry->key = key;
        entries_.push_back(entry);
        return entry->id;
    }

    void Drop(Entry& entry) {
        entry.removed = true;
        dirty_ = true;
        if (depth_ == 0)
            Compact();
    }

    void Compact() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
        dirty_ = false;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t lastId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace base
