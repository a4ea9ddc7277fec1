#pragma once
/// The main menu's game-type buttons as its controller sees them: each is made
/// interactable or not, and stays visible either way.

namespace varnholt::kestrane::core {

class IMainMenuGUIHelper {
public:
    virtual ~IMainMenuGUIHelper() = default;
    virtual void ActivateMatchButton() = 0;
    virtual void ActivateCampaignButton() = 0;
    virtual void ActivateMultiplayerButton() = 0;
    virtual void DeactivateMatchButton() = 0;
    virtual void DeactivateCampaignButton() = 0;
    virtual void DeactivateMultiplayerButton() = 0;
    virtual void ActivateScenariosButton() = 0;
    virtual void DeactivateScenariosButton() = 0;
};

}  // namespace varnholt::kestrane::core
