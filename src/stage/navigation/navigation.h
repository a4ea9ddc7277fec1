#pragma once
/// The navigation of one stage: the baked mesh of the loaded arena and the questions the
/// game asks of it. Agents walk the mesh this module holds; swapping it (a new arena)
/// makes every agent place itself on the new one.
///
/// Queries given a NaN or an infinity log an error and answer as for a point off the
/// mesh, so such a value never reaches Detour. Without a mesh, nothing is found, paths
/// are invalid and rays stop where they start.
///
/// Paths are kept by their exact ends and area mask until the mesh or an area's cost
/// changes: the AI asks for the same paths between units that have not moved turn after
/// turn, and a path depends on nothing else.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "stage/navigation/nav_mesh.h"
#include "stage/world/stage.h"

namespace stage {

class Navigation final : public Module {
public:
    explicit Navigation(Stage& stage) : stage_(stage) {}

    /// Bakes a mesh and makes it the stage's. Throws `NavMeshError`; the old mesh then stays.
    void Bake(const NavGeometry& geometry, const NavBakeSettings& settings = {}, const NavAreas& areas = {});
    /// Bakes from the `NavMeshSource` components of the loaded scenes.
    void BakeFromScenes(const NavBakeSettings& settings = {}, const NavAreas& areas = {});
    /// Takes a mesh written by the bake tool. Bytes that are no mesh are logged as an error
    /// naming `source` and leave the old mesh in place; the result says which happened.
    bool Load(std::string_view bytes, std::string_view source);
    /// `Load` from a content file ("navmesh/arena_3.bin").
    bool LoadFromContent(std::string_view relativePath);
    void SetMesh(NavMesh mesh);
    void Clear();

    bool HasMesh() const { return mesh_ != nullptr; }
    std::shared_ptr<const NavMesh> Mesh() const { return mesh_; }
    /// Changes whenever the mesh is replaced or cleared.
    std::uint64_t Version() const { return version_; }

    std::optional<NavHit> SamplePosition(Vec3 point, float maxDistance,
                                         std::uint32_t areaMask = NavAreas::kAllAreas);
    NavPath CalculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask = NavAreas::kAllAreas);
    NavRaycastHit Raycast(Vec3 from, Vec3 to, std::uint32_t areaMask = NavAreas::kAllAreas);
    std::optional<NavRaycastHit> FindClosestEdge(Vec3 point, float maxDistance = 100.0f,
                                                 std::uint32_t areaMask = NavAreas::kAllAreas);

    /// The areas of the mesh (the default ones without a mesh).
    const NavAreas& Areas() const { return mesh_ ? mesh_->Areas() : defaultAreas_; }
    int GetAreaFromName(std::string_view name) const { return Areas().GetAreaFromName(name); }
    std::uint32_t AreaMask(std::initializer_list<std::string_view> names) const {
        return Areas().AreaMask(names);
    }
    /// Changes what crossing an area costs on the current mesh; later paths follow it.
    /// Throws `std::invalid_argument` for an unknown area or a cost below 1.
    void SetAreaCost(int area, float cost);

private:
    struct PathKey {
        Vec3 from, to;
        std::uint32_t areaMask;
        bool operator==(const PathKey& other) const;
    };
    struct PathKeyHash {
        std::size_t operator()(const PathKey& key) const;
    };
    /// More paths than this and the kept ones are dropped, so memory stays bounded.
    static constexpr std::size_t kMaxKeptPaths = 8192;

    bool Finite(std::string_view query, Vec3 a, Vec3 b = Vec3(0));

    Stage& stage_;
    std::unordered_map<PathKey, NavPath, PathKeyHash> paths_;
    std::shared_ptr<NavMesh> mesh_;
    std::uint64_t version_ = 0;
    NavAreas defaultAreas_;
};

}  // namespace stage
