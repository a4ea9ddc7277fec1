/*
 * Simulates short-lived particles on the stage's clock, from emission to death. Play, Emit and
 * Update all feed one private emitter that appends to a shared vector, capped at maxParticles.
 * Update then ages and moves the particles, drops the dead ones and raises the finished event once
 * emission is over and the vector is empty. Size, fade and bounds are worked out on request from
 * each particle's age and position, so nothing about drawing is stored.
 */
#include "stage/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/random.h"
#include "stage/render/mesh_library.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage {

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
    schema.Field("mesh", &ParticleSystem::meshName_)
        .Field("material", &ParticleSystem::material_)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("rate", &ParticleSystem::rate)
        .Field("burst", &ParticleSystem::burst)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("lifetimeSpread", &ParticleSystem::lifetimeSpread)
        .Field("speed", &ParticleSystem::speed)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}
// Initialised at program start for the sake of the registering call. Being const it is local to
// this file, so the same name can be used elsewhere in the namespace.
const bool registered = RegisterComponent<ParticleSystem>("ParticleSystem");

// A mesh that cannot be had is logged and left null; the particles still run, so the finished
// event still comes.
void ParticleSystem::Awake() {
    if (!meshName_.empty()) {
        try {
            mesh_ = GetStage().Get<MeshLibrary>().Get(meshName_);
        } catch (const std::exception& e) {
            Log().Error(Owner().Path() + ": " + e.what());
        }
    }
    if (playOnAwake)
        Play();
}

// Restarts the emission clock and the fraction owed but keeps living particles, which count
// towards maxParticles when the burst is emitted.
void ParticleSystem::Play() {
    emitting_ = true;
    finishedRaised_ = false;
    emitClock_ = 0;
    owed_ = 0;
    lastEmitPosition_.reset();
    Emit(burst);
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Emit(int count) {
    const Vec3 here = GetTransform().Position();
    EmitAlong(count, here, here);
}

// Spreads the new particles evenly over the way from `from` to `to`, leaving out `from`, where the
// previous frame's last one began: 4 particles over 4 units start at 1, 2, 3 and 4. Those beyond
// maxParticles are dropped, not owed to a later frame.
void ParticleSystem::EmitAlong(int count, Vec3 from, Vec3 to) {
    const Transform& pose = GetTransform();
    const Quat rotation = pose.Rotation();
    base::Random& random = Random();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction in the cone: uniform around the axis, up to `spread` from it.
        const float around = random.Range(0.0f, 6.2831853f);
        // The square root spreads directions evenly over the cone's cross-section instead of
        // crowding them at the axis: a draw of 0.25 gives half the spread, 12.5 of 25 degrees.
        const float away = glm::radians(spread) * std::sqrt(random.Range(0.0f, 1.0f));
        const Vec3 local{std::sin(away) * std::cos(around), std::cos(away),
                         std::sin(away) * std::sin(around)};
        Particle p;
        p.position = glm::mix(from, to, static_cast<float>(i + 1) / static_cast<float>(count));
        p.velocity = rotation * local * speed;
        // With the defaults this gives 1.05 to 1.95 seconds. The floor keeps the lifetime above
        // zero, as SizeOf and FadeOf divide by it.
        p.lifetime = std::max(0.01f, lifetime * (1 + random.Range(-lifetimeSpread, lifetimeSpread)));
        particles_.push_back(p);
    }
    // Lets a system that had already finished raise the event again when these particles are gone.
    finishedRaised_ = false;
}

void ParticleSystem::Update() {
    const float dt = GetStage().GetClock().DeltaTime();
    if (emitting_) {
        emitClock_ += dt;
        owed_ += rate * dt;
        // Only whole particles leave and the fraction carries over, so the rate holds at any frame
        // length. At rate 10 and 0.25 s a frame, 2.5 are owed: 2 go now, and the 0.5 left makes 3
        // next frame.
        const int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        const Vec3 here = GetTransform().Position();
        EmitAlong(due, lastEmitPosition_.value_or(here), here);
        lastEmitPosition_ = here;
        if (!loop && emitClock_ >= duration)
            emitting_ = false;
    } else {
        lastEmitPosition_.reset();
    }
    const Vec3 fall{0, -9.81f * gravity, 0};
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The floor at 0 stops a long frame from turning
    // particles backwards.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + fall * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_ && particles_.empty() && !finishedRaised_) {
        // Set before raising, so that a handler calling Play or Emit can clear it again without
        // this line undoing that.
        finishedRaised_ = true;
        OnFinished.Raise(*this);
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

float ParticleSystem::FadeOf(const Particle& p) const {
    if (!fadeOut)
        return 1;
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Falls slowly at first and faster towards the end: 0.75 at half the lifetime, 0 at its end.
    return 1 - t * t;
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles_.empty()) {
        const Vec3 at = GetTransform().Position();
        return {at, at};
    }
    // Starts from a real particle; starting from zero would always pull the world's origin into
    // the box.
    Bounds b{particles_[0].position, particles_[0].position};
    float largest = 0;
    for (const Particle& p : particles_) {
        b.min = glm::min(b.min, p.position);
        b.max = glm::max(b.max, p.position);
        largest = std::max(largest, SizeOf(p));
    }
    // The mesh's reach from its centre, at the largest particle's size.
    float meshReach = 1;
    // Without a mesh the reach stays 1. A mesh spanning -0.5 to 0.5 has reach 0.5, so a largest
    // size of 0.4 pads the box by 0.2 on each side.
    if (mesh_) {
        const Vec3 corner = glm::max(glm::abs(mesh_->bounds.max), glm::abs(mesh_->bounds.min));
        meshReach = std::max({corner.x, corner.y, corner.z});
    }
    const Vec3 reach(largest * meshReach);
    return {b.min - reach, b.max + reach};
}

}  // namespace stage
