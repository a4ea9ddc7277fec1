// AdvertOnStartHelper: lets a still picture show the advert card. Placed in a scene for
// kestrane-shot, it loads a rewarded card at its first frame and shows it as soon as it
// has loaded, the way an offer in a game shows one.

#include "services/adverts/adverts.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace {

class AdvertOnStartHelper : public stage::Component {
public:
    static void Describe(stage::Schema<AdvertOnStartHelper>&) {}

    void Start() override {
        services::AdvertUnit& rewarded = GetStage().Get<services::Adverts>().Rewarded();
        rewarded.OnLoaded.Add(*this, [&rewarded] { rewarded.ShowAd(); });
        rewarded.LoadAd();
    }
};

const bool registered = stage::RegisterComponent<AdvertOnStartHelper>("AdvertOnStartHelper");

}  // namespace
