#pragma once
/// The unit a collider belongs to: the first unit component on its object or a parent.

#include "base/ref.h"
#include "core/unit/i_unit_helper.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

inline base::Ref<IUnitHelper> FindUnitOf(const ::stage::Object& object) {
    for (const ::stage::Object* at = &object; at; at = at->Parent())
        for (const auto& component : at->Components())
            if (auto* unit = dynamic_cast<IUnitHelper*>(component.get()))
                return unit;
    return nullptr;
}

}  // namespace varnholt::kestrane::core::stage_helpers
