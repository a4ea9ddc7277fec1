// The process-wide table of component and asset types. It is filled by the
// `Register...` calls that run while the program starts, and only read afterwards.

#include <deque>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "stage/world/schema.h"

namespace stage {
namespace {

template <class T>
struct Table {
    std::deque<T> types;  // a deque keeps the addresses it hands out
    std::map<std::string, const T*, std::less<>> byName;
    std::unordered_map<std::type_index, const T*> byType;

    void Add(T type, const char* kind) {
        if (byName.contains(type.name))
            throw std::logic_error(std::string(kind) + " type \"" + type.name + "\" is registered twice");
        if (byType.contains(type.type))
            throw std::logic_error(std::string(kind) + " type \"" + type.name +
                                   "\" is a C++ type registered under another name already");
        const T& stored = types.emplace_back(std::move(type));
        byName.emplace(stored.name, &stored);
        byType.emplace(stored.type, &stored);
    }
    const T* Find(std::string_view name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }
    const T* Find(std::type_index type) const {
        auto it = byType.find(type);
        return it == byType.end() ? nullptr : it->second;
    }
};

// Function-local statics: registrations run during static initialisation, in an order
// across files that nothing fixes.
Table<ComponentType>& Components() {
    static Table<ComponentType> table;
    return table;
}
Table<AssetType>& Assets() {
    static Table<AssetType> table;
    return table;
}

}  // namespace

void AddComponentType(ComponentType type) {
    Components().Add(std::move(type), "component");
}
void AddAssetType(AssetType type) {
    Assets().Add(std::move(type), "asset");
}
const ComponentType* FindComponentType(std::string_view name) {
    return Components().Find(name);
}
const ComponentType* FindComponentType(std::type_index type) {
    return Components().Find(type);
}
const AssetType* FindAssetType(std::string_view name) {
    return Assets().Find(name);
}
const AssetType* FindAssetType(std::type_index type) {
    return Assets().Find(type);
}

}  // namespace stage
