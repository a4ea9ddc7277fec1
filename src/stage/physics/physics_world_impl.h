#pragma once
/// The inside of `PhysicsWorld`, shared by its source files only. The engine's types
/// are only declared here; the source files include the engine.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stage/physics/contact_pairs.h"
#include "stage/physics/physics_types.h"

class btBvhTriangleMeshShape;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btQuaternion;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTransform;
class btTriangleIndexVertexArray;
class btVector3;
struct btDbvtBroadphase;
struct btOverlapFilterCallback;

namespace base {
class Log;
}

namespace stage {

/// One collider: its settings, its shape sized for its scale, and the engine body
/// (static colliders are bodies of no mass).
struct ColliderRecord {
    ColliderRecord();
    ~ColliderRecord();

    ColliderId id;
    ColliderSettings settings;
    Pose pose;
    /// How it moves in fact: a mesh or terrain asked to be dynamic moves kinematically.
    Motion motion = Motion::Static;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;  // unscaled, shared by rescaled shapes
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;  // last, so it goes before its shape
    std::vector<ColliderId> ignored;
    Vec3 velocityBefore{0, 0, 0};
    /// Steps since a kinematic body was last moved; after two it sleeps (see Step).
    int stillSteps = 0;
    /// Not stepped since it entered the world: moving it places it (no sweep, no speed).
    bool fresh = true;
    bool inWorld = false;
};

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(base::Log& log);
    ~PhysicsWorldImpl();

    ColliderRecord* Find(ColliderId id) const;
    std::string Name(const ColliderRecord& record) const;
    void Insert(ColliderRecord& record);
    void Extract(ColliderRecord& record);
    /// A new engine body for the record's settings and scale, keeping its velocity
    /// and the pairs it ignores.
    void Rebuild(ColliderRecord& record);
    /// Whether a sphere at `centre` overlaps the object (used to skip what a cast starts in).
    bool StartsInside(btCollisionObject& object, Vec3 centre, float radius) const;

    base::Log& log;
    std::function<std::string(ColliderId)> namer;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    Vec3 gravity{0, -9.81f, 0};
    std::array<std::uint32_t, 32> layerMatrix{};
    std::unordered_map<std::uint32_t, std::unique_ptr<ColliderRecord>> records;
    std::vector<ColliderRecord*> bodies;  // kinematic and dynamic, in id order
    ContactPairs pairs;
    std::uint32_t lastId = 0;
    bool changed = false;  // something was moved or pushed since the last step
};

namespace physics_detail {

/// Names what an error is about, only when one is written: an object's path takes
/// building, and checks pass far more often than they fail.
class Naming {
public:
    Naming(const char* fixed) : fixed_(fixed) {}
    Naming(std::string_view fixed) : fixed_(fixed) {}
    Naming(const std::string& fixed) : fixed_(fixed) {}
    Naming(const PhysicsWorldImpl& impl, const ColliderRecord& record) : impl_(&impl), record_(&record) {}
    std::string operator()() const { return impl_ ? impl_->Name(*record_) : std::string(fixed_); }

private:
    std::string_view fixed_;
    const PhysicsWorldImpl* impl_ = nullptr;
    const ColliderRecord* record_ = nullptr;
};

btVector3 ToBt(Vec3 v);
btQuaternion ToBt(Quat q);
Vec3 ToGlm(const btVector3& v);
Quat ToGlm(const btQuaternion& q);
/// The direction of v, or zero for a vector of length 1e-5 or less (as everywhere on the stage).
Vec3 UnitOrZero(Vec3 v);

/// Each logs an error naming the collider and returns false when refused.
bool CheckNumber(base::Log& log, const Naming& name, std::string_view what, float value);
bool CheckVector(base::Log& log, const Naming& name, std::string_view what, Vec3 value);
bool CheckPose(base::Log& log, const Naming& name, const Pose& pose);
bool CheckShape(base::Log& log, const ColliderSettings& settings);
bool CheckBody(base::Log& log, const Naming& name, const BodySettings& body);

/// Builds the record's shape for its scale and a fresh body at its pose.
void Build(ColliderRecord& record, base::Log& log, const Naming& name);
/// Where the engine body stands: the object pose moved by the scaled centre.
btTransform BodyTransform(const ColliderRecord& record);
Pose ObjectPose(const ColliderRecord& record, const btTransform& body);

}  // namespace physics_detail
}  // namespace stage
