/*
 * Finds components by type and objects by tag, and returns them in hierarchy order. Add files a
 * component under its dynamic type; QueryFor works out which of those types match a requested one,
 * and Find sorts and caches their components. One version counter ties the caches together: Touch
 * raises it, and a list or numbering stamped with another version is rebuilt at its next use.
 * Activity and pending destruction are checked on each lookup instead, so a change to either needs
 * no new sort.
 */
#include "stage/world/index.h"

#include <algorithm>

#include "stage/world/object.h"
#include "stage/world/scenes.h"

namespace stage {

namespace {

int Depth(const Object& object) {
    int depth = 0;
    for (const Object* o = object.Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}

// A component missing from its owner's list gets the position past the end.
std::size_t ComponentPosition(const Component& component) {
    const auto components = component.Owner().Components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &component)
            return i;
    return components.size();
}

}  // namespace

void Index::Add(Component& component) {
    const std::type_index type = typeid(component);
    // The id offered is the next free place in concrete_, so ids match positions there. An emptied
    // type keeps its entry, which keeps the ids held by queries valid until Clear.
    auto [it, added] = concreteIds_.try_emplace(type, concrete_.size());
    if (added)
        concrete_.emplace_back();
    auto& items = concrete_[it->second].items;
    component.indexSlot_ = static_cast<int>(items.size());
    items.push_back(&component);
    Touch();
}

// Must run before the component's destruction reaches its base class, since typeid would then name
// the base and look up the wrong list.
void Index::Remove(Component& component) {
    auto it = concreteIds_.find(typeid(component));
    if (it == concreteIds_.end() || component.indexSlot_ < 0)
        return;
    // Order within a list does not matter: queries sort what they take.
    auto& items = concrete_[it->second].items;
    const auto slot = static_cast<std::size_t>(component.indexSlot_);
    // Clear leaves slots in components untouched, so the slot is checked before use. The last item
    // then fills the gap: removing A from [A, B, C] leaves [C, B], with C's slot now 0.
    if (slot < items.size() && items[slot] == &component) {
        items[slot] = items.back();
        items[slot]->indexSlot_ = static_cast<int>(slot);
        items.pop_back();
    }
    component.indexSlot_ = -1;
    Touch();
}

void Index::AddTagged(Object& object) {
    if (object.Tag().empty())
        return;
    auto it = tags_.find(object.Tag());
    if (it == tags_.end())
        it = tags_.emplace(object.Tag(), Tagged{}).first;
    it->second.objects.push_back(&object);
    // The new object went to the end of the list, so the stamp is spoiled to make FindTagged sort
    // this tag again. Other tags keep their order.
    it->second.sortedVersion = ~std::uint64_t{0};
}

// Looks under the object's current tag, so it has to be called before that tag changes. Erasing
// keeps the rest in order and needs no new sort.
void Index::RemoveTagged(Object& object) {
    auto it = tags_.find(object.Tag());
    if (it == tags_.end())
        return;
    std::erase(it->second.objects, &object);
}

void Index::Clear() {
    concreteIds_.clear();
    concrete_.clear();
    queries_.clear();
    tags_.clear();
    Touch();
}

// One component answers for its whole concrete type, as the match depends only on the class. With
// no component left to ask, the id is set aside for a later query.
void Index::Test(Query& query, std::size_t id) {
    const auto& items = concrete_[id].items;
    if (items.empty()) {
        query.untested.push_back(id);
        return;
    }
    if (query.isA(*items.front())) {
        query.matching.push_back(id);
        query.sortedVersion = ~std::uint64_t{0};
    }
}

// Only the first call for a type stores its `isA`; later calls reuse that one, so callers must
// pass an equivalent test for the same type.
Index::Query& Index::QueryFor(std::type_index type, const std::function<bool(Component&)>& isA) {
    auto [it, added] = queries_.try_emplace(type);
    Query& query = it->second;
    if (added)
        query.isA = isA;
    if (!query.untested.empty()) {
        std::vector<std::size_t> retry;
        // Swapped out first, because Test may put an id back into `untested` while the loop runs.
        retry.swap(query.untested);
        for (std::size_t id : retry)
            Test(query, id);
    }
    // Resumes where the last query stopped: with `tested` at 3 and five concrete types, only ids 3
    // and 4 are tested.
    for (; query.tested < concrete_.size(); ++query.tested)
        Test(query, query.tested);
    return query;
}

std::vector<Component*> Index::FindAnyOrder(std::type_index type, bool includeInactive,
                                            const std::function<bool(Component&)>& isA) {
    const Query& query = QueryFor(type, isA);
    std::vector<Component*> result;
    for (std::size_t id : query.matching)
        for (Component* component : concrete_[id].items) {
            if (component->IsBeingDestroyed())
                continue;
            if (!includeInactive && !component->Owner().ActiveInHierarchy())
                continue;
            result.push_back(component);
        }
    return result;
}

std::vector<Component*> Index::Find(std::type_index type, bool includeInactive,
                                    const std::function<bool(Component&)>& isA) {
    Query& query = QueryFor(type, isA);
    // The cached list includes inactive components, so calls with either value of
    // `includeInactive` can share it.
    if (query.sortedVersion != version_) {
        query.sorted.clear();
        for (std::size_t id : query.matching)
            query.sorted.insert(query.sorted.end(), concrete_[id].items.begin(), concrete_[id].items.end());
        SortInHierarchyOrder(query.sorted);
        query.sortedVersion = version_;
    }

    std::vector<Component*> result;
    for (Component* component : query.sorted) {
        if (component->IsBeingDestroyed())
            continue;
        if (!includeInactive && !component->Owner().ActiveInHierarchy())
            continue;
        result.push_back(component);
    }
    return result;
}

bool Index::Number() {
    if (numberedVersion_ == version_)
        return true;
    if (!scenes_)
        return false;
    std::vector<Scene*> scenes = scenes_();
    std::sort(scenes.begin(), scenes.end(),
              [](const Scene* a, const Scene* b) { return a->LoadSerial() < b->LoadSerial(); });
    std::uint32_t next = 0;
    for (const Scene* scene : scenes) {
        // Depth first, children in order: a stack that takes them last first.
        walk_.assign(scene->RootObjects().rbegin(), scene->RootObjects().rend());
        while (!walk_.empty()) {
            Object* object = walk_.back();
            walk_.pop_back();
            object->order_ = next++;
            object->orderVersion_ = version_;
            // Children are pushed in reverse so that the first is popped next. For a root A with
            // children B and C, the stack holds C below B, and the numbers are A 0, B 1, C 2.
            walk_.insert(walk_.end(), object->children_.rbegin(), object->children_.rend());
        }
    }
    numberedVersion_ = version_;
    return true;
}

namespace {

const Object& OwnerOf(const Object& object) {
    return object;
}
const Object& OwnerOf(const Component& component) {
    return component.Owner();
}

}  // namespace

// From 48 items on, positions come from one numbering of the hierarchy, which later sorts at the
// same version reuse. Without a scene source, long lists are also compared by walking.
template <class T>
void Index::SortInHierarchyOrder(std::vector<T*>& items) {
    // Short lists compare by walking the hierarchy; numbering it all costs more than that.
    constexpr std::size_t kNumberFrom = 48;
    const auto walking = [](const T* a, const T* b) { return Before(*a, *b); };
    if (items.size() < kNumberFrom || !Number()) {
        std::sort(items.begin(), items.end(), walking);
        return;
    }
    const std::uint64_t version = version_;
    // An object the walk missed holds a number from an older version or none. Mixing it with
    // current numbers would give a wrong order, so a single one sends the whole list back to
    // walking.
    for (const T* item : items)
        if (OwnerOf(*item).orderVersion_ != version) {  // not reached by the walk: fall back
            std::sort(items.begin(), items.end(), walking);
            return;
        }
    std::sort(items.begin(), items.end(), [](const T* a, const T* b) {
        const Object& x = OwnerOf(*a);
        const Object& y = OwnerOf(*b);
        if (&x != &y)
            return x.order_ < y.order_;
        return Before(*a, *b);
    });
}

std::vector<Object*> Index::FindTagged(std::string_view tag, bool first) {
    std::vector<Object*> result;
    auto it = tags_.find(tag);
    if (it == tags_.end())
        return result;
    Tagged& tagged = it->second;
    if (tagged.sortedVersion != version_) {
        SortInHierarchyOrder(tagged.objects);
        tagged.sortedVersion = version_;
    }
    for (Object* object : tagged.objects) {
        if (object->IsBeingDestroyed() || !object->ActiveInHierarchy())
            continue;
        result.push_back(object);
        if (first)
            break;
    }
    return result;
}

// Lifts the deeper object to the other's depth, then both together until they share a parent.
// Comparing A/B/C with A/D lifts C to B, and the sibling indexes of B and D decide. Equal objects
// give false, as std::sort requires.
bool Index::Before(const Object& a, const Object& b) {
    if (&a == &b)
        return false;
    const Object* x = &a;
    const Object* y = &b;
    int dx = Depth(*x);
    int dy = Depth(*y);
    for (; dx > dy; --dx)
        x = x->Parent();
    for (; dy > dx; --dy)
        y = y->Parent();
    if (x == y)  // one is an ancestor of the other, and comes first
        return x == &a;
    // Ends at the roots at the latest, where both parents are null. Roots of different scenes are
    // then ordered by load serial, since their sibling indexes belong to separate lists.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    if (!x->Parent() && &x->GetScene() != &y->GetScene())
        return x->GetScene().LoadSerial() < y->GetScene().LoadSerial();
    return x->SiblingIndex() < y->SiblingIndex();
}

bool Index::Before(const Component& a, const Component& b) {
    if (&a.Owner() != &b.Owner())
        return Before(a.Owner(), b.Owner());
    return ComponentPosition(a) < ComponentPosition(b);
}

}  // namespace stage
