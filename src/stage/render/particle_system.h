#pragma once
/// Small things that fly and fade: smoke, dust, sparks, debris. Particles leave the
/// object's position in a cone around its +y, fall with gravity, grow or shrink and fade
/// (by screen-door dithering, so they need no sorting; with a transparent material by
/// their alpha, drawn farthest first), and die at the end of their lifetime. They run on the game clock
/// whether or not anything is drawn, because effects that end a turn wait for them. Each particle is an
/// instance of `mesh` ("primitive/puff" unless set), so a system costs one draw call.
///
/// Times in game seconds, speeds in world units a second, sizes in world units.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "stage/render/material.h"
#include "stage/render/mesh.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

struct Particle {
    Vec3 position{0, 0, 0};  // world space
    Vec3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
public:
    static void Describe(Schema<ParticleSystem>& schema);

    void Awake() override;
    void Update() override;
    /// A system put away and shown again elsewhere does not trail from where it was.
    void OnDisable() override { lastEmitPosition_.reset(); }

    /// Raised once when a system that is not looping, or was stopped, has no particle left.
    base::Event<ParticleSystem&> OnFinished;

    /// Starts emitting: the burst now, then `rate` a second (for `duration`, or until
    /// stopped when looping).
    void Play();
    /// Stops emitting; living particles run out their lifetime.
    void Stop();
    /// Emits `count` particles now, at the system's position.
    void Emit(int count);
    bool IsEmitting() const { return emitting_; }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    const Mesh* GetMesh() const { return mesh_.get(); }
    const Material* GetMaterial() const { return material_.get(); }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    /// The particle's size and visibility (1 solid to 0 gone) at its age.
    float SizeOf(const Particle& p) const;
    float FadeOf(const Particle& p) const;
    /// Around every living particle; empty at the object's position without any.
    Bounds WorldBounds() const;

    bool playOnAwake = true;
    bool loop = false;
    float duration = 1;
    float rate = 10;
    int burst = 0;
    float lifetime = 1.5f;
    float lifetimeSpread = 0.3f;  // share of the lifetime added or taken at random
    float speed = 2;
    float spread = 25;  // degrees from +y
    float gravity = 0;  // 1 is the world's 9.81 downwards; negative rises
    float drag = 0;     // share of speed lost a second
    float startSize = 0.2f;
    float endSize = 0.5f;
    bool fadeOut = true;
    int maxParticles = 500;

private:
    std::string meshName_ = "primitive/puff";
    std::shared_ptr<Material> material_;
    std::shared_ptr<const Mesh> mesh_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool finishedRaised_ = true;
    float emitClock_ = 0;  // game seconds since Play
    float owed_ = 0;       // particles due but not yet emitted
    // Where the last frame's particles were let go: a moving system spreads each frame's
    // particles along the way it came, so a trail is one stream rather than beads.
    std::optional<Vec3> lastEmitPosition_;
    void EmitAlong(int count, Vec3 from, Vec3 to);
};

}  // namespace stage
