#pragma once
/// The arenas of a map scene, and which of them is in play (the first whose object is
/// active). Game maps and tutorial maps carry the two kinds below, which add nothing.

#include <string>
#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class ArenaHelper;

class ArenaCollectionHelper : public ::stage::Component {
public:
    template <class T>
    static void Describe(::stage::Schema<T>& schema) {
        schema.Field("allArenas", &ArenaCollectionHelper::allArenas_);
    }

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

/// The arenas of a game map.
class GameCollectionHelper : public ArenaCollectionHelper {};
/// The arenas of a tutorial map.
class TutorialCollectionHelper : public ArenaCollectionHelper {};

}  // namespace varnholt::kestrane::core::stage_helpers
