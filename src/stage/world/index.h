#pragma once
/// The stage's index of components by type and of objects by tag, for finding.
///
/// Components are listed under their concrete type. A query for a type (a class, a
/// base or an interface) learns once which concrete types match it and keeps their
/// components sorted in hierarchy order until the hierarchy changes, so a query costs
/// what its matches cost, not what the scene holds. Hierarchy order: scenes in load
/// order (the kept scene last), then roots in order, then depth first, then the
/// components of an object in order.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace stage {

class Component;
class Object;
class Scene;

class Index {
public:
    void Add(Component& component);
    void Remove(Component& component);
    void AddTagged(Object& object);
    void RemoveTagged(Object& object);
    /// Called on every change of hierarchy order: objects made, moved or freed.
    void Touch() { ++version_; }
    void Clear();
    /// Every scene that holds objects (any order): lets long lists be sorted by one
    /// numbering of the whole hierarchy instead of walking up from both sides of every
    /// comparison.
    void SetScenes(std::function<std::vector<Scene*>()> scenes) { scenes_ = std::move(scenes); }

    /// Matching components in hierarchy order; those being destroyed are left out, and
    /// those on inactive objects unless asked for.
    std::vector<Component*> Find(std::type_index type, bool includeInactive,
                                 const std::function<bool(Component&)>& isA);
    /// The same components in no set order, for callers that test many and keep few:
    /// it spares the numbering of the whole hierarchy after every change.
    std::vector<Component*> FindAnyOrder(std::type_index type, bool includeInactive,
                                         const std::function<bool(Component&)>& isA);
    /// Objects with the tag, active only, in hierarchy order; `first` stops at one.
    std::vector<Object*> FindTagged(std::string_view tag, bool first);

    /// Hierarchy order of two objects, or of two components.
    static bool Before(const Object& a, const Object& b);
    static bool Before(const Component& a, const Component& b);

private:
    struct Concrete {
        std::vector<Component*> items;
    };
    struct Query {
        std::function<bool(Component&)> isA;
        std::vector<std::size_t> matching;  // ids of concrete types
        std::vector<std::size_t> untested;  // concrete types that had no component to test
        std::size_t tested = 0;             // concrete ids below this were looked at
        std::vector<Component*> sorted;
        std::uint64_t sortedVersion = ~std::uint64_t{0};
    };
    struct Tagged {
        std::vector<Object*> objects;
        std::uint64_t sortedVersion = ~std::uint64_t{0};
    };

    void Test(Query& query, std::size_t id);
    /// The query for a type, brought up to date with the concrete types seen since.
    Query& QueryFor(std::type_index type, const std::function<bool(Component&)>& isA);
    /// Numbers every object in hierarchy order, once per version; false without scenes.
    bool Number();
    template <class T>
    void SortInHierarchyOrder(std::vector<T*>& items);

    std::unordered_map<std::type_index, std::size_t> concreteIds_;
    std::vector<Concrete> concrete_;
    std::unordered_map<std::type_index, Query> queries_;
    std::map<std::string, Tagged, std::less<>> tags_;
    std::uint64_t version_ = 0;
    std::uint64_t numberedVersion_ = ~std::uint64_t{0};
    std::function<std::vector<Scene*>()> scenes_;
    std::vector<Object*> walk_;  // kept between numberings
};

}  // namespace stage
