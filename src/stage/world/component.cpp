/*
 * Forwards a component's requests through its owner object to the stage, its world and its
 * scheduler. `owner_` is still null in a component's constructor, so such calls cannot be made
 * there.
 */
#include "stage/world/component.h"

#include "stage/world/object.h"
#include "stage/world/scheduler.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"
#include "stage/world/world.h"

namespace stage {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

Stage& Component::GetStage() const {
    return owner_->GetStage();
}

Scenes& Component::GetScenes() const {
    return GetStage().GetScenes();
}

base::Log& Component::Log() const {
    return GetStage().Log();
}

base::Random& Component::Random() const {
    return GetStage().Random();
}

void Component::SetEnabled(bool enabled) {
    GetStage().GetWorld().SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_->ActiveInHierarchy();
}

const std::string& Component::TypeName() const {
    // An unregistered component has no `type_`, so the world supplies its C++ name.
    return type_ ? type_->name : GetStage().GetWorld().CppTypeName(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine)
        return {};
    // The component's own enabled flag is not tested: a disabled component on an active object may
    // start routines.
    if (destroying_ || !owner_->ActiveInHierarchy()) {
        Log().Error(owner_->Path() + ": a routine of " + TypeName() +
                    " cannot start while its object is inactive or being destroyed");
        return {};
    }
    return GetStage().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // An empty handle, such as a refused `StartRoutine` returns, is ignored.
    if (handle.State())
        GetStage().GetScheduler().Stop(*handle.State());
}

void Component::StopAllRoutines() {
    Component* self[] = {this};
    GetStage().GetScheduler().StopOwnedBy(self);
}

}  // namespace stage
