/*
 * Decides when an interstitial is due and which ad server shows it. The turn component hooks the
 * round end at its start; a round that falls on the interval leads to ShowInterstitial, which asks
 * the stage's collection for a server and has it show the advert. A multiplayer game, an absent
 * collection or an empty list ends that path without an advert and without an error.
 */
#include "helpers/adverts/ads_server_collection_helper.h"

#include "core/kestrane_exception.h"
#include "helpers/adverts/ads_server_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/kept_instance.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<AdsServerCollectionHelper>("AdsServerCollectionHelper");
const bool pacingRegistered = ::stage::RegisterComponent<AdsTurnControllerHelper>("AdsTurnControllerHelper");
}  // namespace

void AdsServerCollectionHelper::Describe(::stage::Schema<AdsServerCollectionHelper>& schema) {
    schema.Field("debugAdsServerHelper", &AdsServerCollectionHelper::debugAdsServerHelper_)
        .Field("amazonAppStoreAdsServerHelpers", &AdsServerCollectionHelper::amazonAppStoreAdsServerHelpers_)
        .Field("googlePlayStoreAdsServerHelpers",
               &AdsServerCollectionHelper::googlePlayStoreAdsServerHelpers_)
        .Field("appStoreAdsServerHelpers", &AdsServerCollectionHelper::appStoreAdsServerHelpers_);
}

AdsServerCollectionHelper* AdsServerCollectionHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<AdsServerCollectionHelper>();
}

void AdsServerCollectionHelper::Awake() {
    KeepAsInstance(*this);
}

AdsServerHelper* AdsServerCollectionHelper::GetAdsServerHelper() {
    // This return also guards the draw below, which has no valid index when the count is 0.
    if (googlePlayStoreAdsServerHelpers_.empty())
        return nullptr;
    const int count = static_cast<int>(googlePlayStoreAdsServerHelpers_.size());
    // The drawn number is used directly as an index, so the upper bound has to be exclusive: with
    // three servers it may be 0, 1 or 2. An entry whose ref is empty gives null here as well, so
    // callers must test the result even when the list has entries.
    return googlePlayStoreAdsServerHelpers_[static_cast<std::size_t>(Random().Range(0, count))].Get();
}

void AdsTurnControllerHelper::Describe(::stage::Schema<AdsTurnControllerHelper>& schema) {
    schema
        .Field("RoundsCompletedInterstitialAdInterval",
               &AdsTurnControllerHelper::roundsCompletedInterstitialAdInterval_)
        .Field("adsServerHelpers", &AdsTurnControllerHelper::adsServerHelpers_)
        .Method("ShowInterstitial", &AdsTurnControllerHelper::ShowInterstitial);
}

void AdsTurnControllerHelper::Start() {
    TurnControllerHelper* turns = GetStage().FindObjectOfType<TurnControllerHelper>();
    if (!turns)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    // The game controller only has to exist; the result is not kept. Both checks come before the
    // subscription, so a scene that lacks either gets no round handler.
    if (!GetStage().FindObjectOfType<GameControllerHelper>())
        throw KestraneException("The Game Controller Helper was not found in the scene.");
    turns->OnRoundEnd().Add(*this, [this](const RoundEventArgs& args) {
        // The test for a positive interval must come first, because a remainder by 0 is undefined;
        // it also means that 0 or less turns these adverts off. With an interval of 12, rounds 12
        // and 24 leave 0 and show one, while round 13 leaves 1 and does not.
        if (roundsCompletedInterstitialAdInterval_ > 0 &&
            args.RoundsCompleted % roundsCompletedInterstitialAdInterval_ == 0)
            ShowInterstitial();
    });
}

void AdsTurnControllerHelper::ShowInterstitial() {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    // A stage without a config counts as not multiplayer, so the advert is still shown.
    if (config && config->IsMultiplayer())
        return;
    AdsServerCollectionHelper* collection = AdsServerCollectionHelper::Instance(GetStage());
    if (AdsServerHelper* server = collection ? collection->GetAdsServerHelper() : nullptr)
        server->ShowFullScreenAd();
}

}  // namespace varnholt::kestrane::core::stage_helpers
