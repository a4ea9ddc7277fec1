#pragma once
/// Shows the player's experience on its bar each time experience points are added.
/// Until the first change the bar keeps what the scene gave it.

#include <string>

#include "base/ref.h"
#include "core/experience/i_player_experience_helper.h"
#include "core/views/i_player_experience_view_helper.h"

namespace varnholt::kestrane::core {

class PlayerExperienceViewController {
public:
    PlayerExperienceViewController() = default;
    PlayerExperienceViewController(const PlayerExperienceViewController&) = delete;
    PlayerExperienceViewController& operator=(const PlayerExperienceViewController&) = delete;
    ~PlayerExperienceViewController() { SetPlayerExperienceHelper(nullptr); }

    void SetPlayerExperienceViewHelper(base::Ref<IPlayerExperienceViewHelper> view) {
        playerExperienceViewHelper = view;
    }
    /// Stores the experience and follows its changes (none: follows nothing).
    void SetPlayerExperienceHelper(base::Ref<IPlayerExperienceHelper> experience);

    /// "00": at least two digits.
    static std::string FormatTier(int tier);

    base::Ref<IPlayerExperienceViewHelper> playerExperienceViewHelper;
    base::Ref<IPlayerExperienceHelper> playerExperienceHelper;

private:
    void HandleValueChanged();
};

}  // namespace varnholt::kestrane::core
