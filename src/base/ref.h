#pragma once
/// Weak handles to objects that the stage owns.
///
/// Anything that may be destroyed while others still point at it derives from
/// `Trackable`. Everyone else holds a `Ref<T>`: it tests false once the object is
/// gone, also when T is an interface the object implements, and throws
/// `DeadRefError` when followed while empty. A Ref never keeps its object alive.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "base/cached_cast.h"

namespace base {

/// Raised when an empty or dead `Ref` is followed.
class DeadRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Trackable {
public:
    Trackable() : life_(std::make_shared<Life>()) {}
    // A copy is a new object with a life of its own.
    Trackable(const Trackable&) : life_(std::make_shared<Life>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { life_->alive = false; }

    bool IsAlive() const { return life_->alive; }

protected:
    /// Ends the object's life before its memory goes, so that refs test false
    /// from the moment the owner declares it destroyed.
    void EndLife() { life_->alive = false; }

private:
    struct Life {
        bool alive = true;
    };
    std::shared_ptr<Life> life_;

    template <class>
    friend class Ref;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Bind(object); }
    Ref(T& object) { Bind(&object); }

    // Converting to a virtual base reads the object, so only a live one is converted;
    // a dead one keeps its life and still reads as destroyed.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : object_(other.Get()), life_(other.life_) {}

    /// The object, or nullptr once it is gone.
    T* Get() const { return (life_ && life_->alive) ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &Follow(); }
    T& operator*() const { return Follow(); }

    /// A ref of another type to the same object, empty where the object is not a U.
    template <class U>
    Ref<U> As() const {
        T* object = Get();
        if (!object)
            return {};
        U* cast = CachedDynamicCast<U>(object);
        if (!cast)
            return {};
        Ref<U> result;
        result.object_ = cast;
        result.life_ = life_;
        return result;
    }

    void Reset() {
        object_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.Get() == b.Get();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    void Bind(T* object) {
        if (!object)
            return;
        const Trackable* trackable = nullptr;
        if constexpr (std::is_convertible_v<T*, const Trackable*>) {
            trackable = object;
        } else {
            static_assert(std::is_polymorphic_v<T>, "Ref<T> needs T to be trackable or polymorphic");
            trackable = CachedDynamicCast<const Trackable>(object);
        }
        if (!trackable)
            throw DeadRefError("a Ref can only point at a Trackable object");
        object_ = object;
        life_ = trackable->life_;
    }

    T& Follow() const {
        T* object = Get();
        if (!object)
            throw DeadRefError(life_ ? "followed a Ref whose object is destroyed" : "followed an empty Ref");
        return *object;
    }

    T* object_ = nullptr;
    std::shared_ptr<Trackable::Life> life_;

    template <class>
    friend class Ref;
};

}  // namespace base
