#pragma once
/// The arenas of a map scene, and which of them is in play (the first whose object is
/// active).

#include <string>
#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class ArenaHelper;

class ArenaCollectionHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ArenaCollectionHelper>& schema);

    /// allArenas, or every arena of the loaded scenes when it is unset.
    std::vector<base::Ref<ArenaHelper>> GetArenasAll();
    int GetArenaIndexMax() { return static_cast<int>(GetArenasAll().size()) - 1; }
    /// Empty when no arena is active.
    base::Ref<ArenaHelper> GetActiveArena();
    /// Empty when no arena is active.
    std::string GetActiveArenaName();

private:
    std::vector<base::Ref<ArenaHelper>> allArenas_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
