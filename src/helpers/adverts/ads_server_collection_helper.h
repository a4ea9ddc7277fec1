#pragma once
/// The stage's ad servers, kept across scene loads: one is drawn at random from the
/// "googlePlayStoreAdsServerHelpers" list for every request (the other lists are kept
/// for the other stores and not used). The first one made is the instance; a later one
/// removes its own object.

#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class AdsServerHelper;

class AdsServerCollectionHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<AdsServerCollectionHelper>& schema);
    static AdsServerCollectionHelper* Instance(::stage::Stage& stage);

    /// Null when the list is empty.
    AdsServerHelper* GetAdsServerHelper();

    void Awake() override;

private:
    base::Ref<AdsServerHelper> debugAdsServerHelper_;
    std::vector<base::Ref<AdsServerHelper>> amazonAppStoreAdsServerHelpers_;
    std::vector<base::Ref<AdsServerHelper>> googlePlayStoreAdsServerHelpers_;
    std::vector<base::Ref<AdsServerHelper>> appStoreAdsServerHelpers_;
};

/// Shows an interstitial at the end of every "RoundsCompletedInterstitialAdInterval"th
/// round (12 by default) of a game that is not an online one, from the ad server the
/// collection draws. Scene field "adsServerHelpers": ad servers of the scene, kept for
/// scene data that names them; the adverts always come from the collection.
class AdsTurnControllerHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<AdsTurnControllerHelper>& schema);

    void ShowInterstitial();

    void Start() override;

private:
    int roundsCompletedInterstitialAdInterval_ = 12;
    std::vector<base::Ref<AdsServerHelper>> adsServerHelpers_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
