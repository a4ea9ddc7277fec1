/*
 * Holds one shared mesh and a cache of paths planned on it, and answers navigation queries from
 * the two. Baking and loading both end in `SetMesh`, so replacing the mesh, emptying the cache and
 * raising the version happen together. A query first passes `Finite`, then checks that a mesh
 * exists, and only then reaches it. `CalculatePath` alone uses the cache, whose entries hold for
 * the current mesh and its current area costs.
 */
#include "stage/navigation/navigation.h"

#include <cstring>

#include <fmt/format.h>

#include "stage/navigation/nav_mesh_detail.h"
#include "stage/navigation/nav_mesh_source.h"
#include "stage/world/content.h"

namespace stage {

void Navigation::Bake(const NavGeometry& geometry, const NavBakeSettings& settings, const NavAreas& areas) {
    // The bake finishes before `SetMesh` is entered, so an exception leaves mesh, paths and
    // version as they were.
    SetMesh(NavMesh::Bake(geometry, settings, areas));
}

void Navigation::BakeFromScenes(const NavBakeSettings& settings, const NavAreas& areas) {
    Bake(GatherNavGeometry(stage_, areas), settings, areas);
}

bool Navigation::Load(std::string_view bytes, std::string_view source) {
    try {
        SetMesh(NavMesh::FromBytes(bytes));
        return true;
    } catch (const NavMeshError& e) {
        stage_.Log().Errorf("navigation mesh {}: {}", source, e.what());
        return false;
    }
}

bool Navigation::LoadFromContent(std::string_view relativePath) {
    std::optional<std::string> bytes = stage_.GetContent().ReadText(relativePath);
    if (!bytes) {
        stage_.Log().Errorf("navigation mesh {}: there is no such content file", relativePath);
        return false;
    }
    return Load(*bytes, relativePath);
}

void Navigation::SetMesh(NavMesh mesh) {
    // A new object, not an assignment into the old one: whoever holds a pointer from `Mesh()`
    // keeps the old mesh alive and unchanged.
    mesh_ = std::make_shared<NavMesh>(std::move(mesh));
    paths_.clear();
    ++version_;
}

void Navigation::Clear() {
    mesh_.reset();
    paths_.clear();
    ++version_;
}

bool Navigation::PathKey::operator==(const PathKey& other) const {
    // Bit for bit: a path is kept for exactly the ends it was planned between.
    return std::memcmp(&from, &other.from, sizeof from) == 0 && std::memcmp(&to, &other.to, sizeof to) == 0 &&
           areaMask == other.areaMask;
}

// Mixes the same bits that equality compares, so equal keys hash alike. 0.0 and -0.0 differ in
// their bits and get separate entries.
std::size_t Navigation::PathKeyHash::operator()(const PathKey& key) const {
    std::uint32_t words[7];
    std::memcpy(words, &key.from, sizeof key.from);
    std::memcpy(words + 3, &key.to, sizeof key.to);
    words[6] = key.areaMask;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint32_t word : words)
        hash = (hash ^ word) * 0x100000001b3ull;
    return static_cast<std::size_t>(hash);
}

bool Navigation::Finite(std::string_view query, Vec3 a, Vec3 b) {
    if (nav_detail::IsFinite(a) && nav_detail::IsFinite(b))
        return true;
    stage_.Log().Errorf("navigation: {} was given ({}, {}, {}) and ({}, {}, {}); a point must be finite",
                        query, a.x, a.y, a.z, b.x, b.y, b.z);
    return false;
}

std::optional<NavHit> Navigation::SamplePosition(Vec3 point, float maxDistance, std::uint32_t areaMask) {
    // The distance goes in as a vector so that `Finite` checks it too.
    if (!Finite("SamplePosition", point, Vec3(maxDistance)) || !mesh_)
        return std::nullopt;
    return mesh_->SamplePosition(point, maxDistance, areaMask);
}

NavPath Navigation::CalculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask) {
    if (!Finite("CalculatePath", from, to) || !mesh_)
        return {};
    const PathKey key{from, to, areaMask};
    if (auto kept = paths_.find(key); kept != paths_.end())
        return kept->second;
    // Only a new path can trigger this: with 8192 kept, the next unknown key empties the map and
    // is then stored alone.
    if (paths_.size() >= kMaxKeptPaths)
        paths_.clear();
    return paths_.emplace(key, mesh_->CalculatePath(from, to, areaMask)).first->second;
}

NavRaycastHit Navigation::Raycast(Vec3 from, Vec3 to, std::uint32_t areaMask) {
    // A bad `from` cannot serve as the hit point, so the answer is a hit at zero; without a mesh
    // it is a hit at `from`.
    if (!Finite("Raycast", from, to))
        return {true, Vec3(0), Vec3(0), 0};
    if (!mesh_)
        return {true, from, Vec3(0), 0};
    return mesh_->Raycast(from, to, areaMask);
}

std::optional<NavRaycastHit> Navigation::FindClosestEdge(Vec3 point, float maxDistance,
                                                         std::uint32_t areaMask) {
    if (!Finite("FindClosestEdge", point, Vec3(maxDistance)) || !mesh_)
        return std::nullopt;
    return mesh_->FindClosestEdge(point, maxDistance, areaMask);
}

void Navigation::SetAreaCost(int area, float cost) {
    if (!mesh_) {
        stage_.Log().Errorf("navigation: cannot set the cost of area {} while there is no mesh", area);
        return;
    }
    mesh_->SetAreaCost(area, cost);
    // Kept paths were planned at the old cost. The version stays, because the mesh is still the
    // same object.
    paths_.clear();
}

}  // namespace stage
