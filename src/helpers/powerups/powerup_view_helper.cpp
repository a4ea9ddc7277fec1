/*
 * Resolves a view's widget by name and checks its parent afterwards, so a null view, an unknown
 * name and a match deeper in the tree all end in the same exception instead of a null result.
 */
#include "helpers/powerups/powerup_view_helper.h"

#include "helpers/kestrane_exception.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

::stage::Object& PowerupViewHelper::FindChildElement(const ::stage::Component* view,
                                                     const std::string& name) {
    ::stage::Object* child = view ? view->Owner().FindChild(name) : nullptr;
    // A path would reach grandchildren: only a direct child counts.
    if (!child || child->Parent() != &view->Owner())
        throw KestraneException("Child element '" + name + "' was not found.");
    return *child;
}

}  // namespace varnholt::kestrane::core::stage_helpers
