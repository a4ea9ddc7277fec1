/*
 * Moves two ad units through the states Empty, Loading, Loaded and Showing. Load and CloseCard
 * only record what was asked, while Show opens the card itself and queues the event; BeginFrame
 * then runs queued callbacks, answers loads, starts due retries and counts the open card down.
 * Both units share one card slot, so a second advert is refused while card_ is set. A closed unit
 * is Empty and has to be loaded again.
 */
#include "services/adverts/adverts.h"

#include <fmt/format.h>

#include <cmath>

#include "stage/storage/storage.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/world/content.h"
#include "stage/world/object.h"

namespace services {

namespace {

constexpr const char* kCardTemplate = "adverts/card";
constexpr const char* kPrivacyTemplate = "adverts/privacy";
constexpr float kRetrySeconds = 5.0f;

// A path with no object, or an object with no Text, is skipped without an error, so a template may
// leave a label out.
void SetText(stage::Object& root, std::string_view path, std::string text) {
    if (stage::Object* object = root.FindChild(path))
        if (auto* label = object->GetComponent<stage::ui::Text>())
            label->SetText(std::move(text));
}

}  // namespace

void AdvertUnit::LoadAd() {
    adverts_.Load(*this);
}

void AdvertUnit::ShowAd() {
    adverts_.Show(*this);
}

Adverts::Adverts(stage::Stage& stage)
    : stage_(stage), interstitial_(*this, AdvertKind::Interstitial), rewarded_(*this, AdvertKind::Rewarded) {}

Adverts::~Adverts() = default;

base::Ref<stage::ui::Button> Adverts::FindButton(stage::Object& root, std::string_view path) {
    stage::Object* object = root.FindChild(path);
    return base::Ref<stage::ui::Button>(object ? object->GetComponent<stage::ui::Button>() : nullptr);
}

void Adverts::Initialise(bool privacyDialog, std::function<void()> done) {
    if (initialised_)
        return;
    initialised_ = true;
    stage::Preferences& preferences = stage_.Get<stage::Storage>().GetPreferences();
    if (!privacyDialog || preferences.GetInt(kPrivacyAnsweredKey, 0) == 1) {
        // Even with nothing to ask, the callback goes through later_, so done does not run inside
        // Initialise itself.
        if (done)
            later_.push_back(std::move(done));
        return;
    }
    initialised_done_ = std::move(done);
    try {
        stage::Object& dialog = stage_.Instantiate(kPrivacyTemplate);
        stage_.KeepAcrossLoads(dialog);
        privacyCard_ = base::Ref<stage::Object>(&dialog);
        if (auto accept = FindButton(dialog, "Panel/Accept"))
            accept->Clicked.Add(dialog, [this](stage::ui::Button&) { AnswerPrivacy(true); });
        if (auto deny = FindButton(dialog, "Panel/Deny"))
            deny->Clicked.Add(dialog, [this](stage::ui::Button&) { AnswerPrivacy(false); });
    } catch (const std::exception& e) {
        stage_.Log().Warning(std::string("The adverts' privacy dialog cannot be shown: ") + e.what());
        // A dialog that fails to open counts as a denial: the answer is stored, a dialog already
        // held in privacyCard_ is destroyed, and done is still queued, so whoever waits for it
        // goes on.
        AnswerPrivacy(false);
    }
}

void Adverts::AnswerPrivacy(bool accept) {
    stage::Preferences& preferences = stage_.Get<stage::Storage>().GetPreferences();
    preferences.SetInt(kPrivacyAnsweredKey, 1);
    SetPersonalisedConsent(accept);
    if (stage::Object* dialog = privacyCard_.Get())
        stage_.Destroy(*dialog);
    privacyCard_ = {};
    // The exchange empties the stored callback, so answering twice queues done once.
    if (initialised_done_)
        later_.push_back(std::exchange(initialised_done_, {}));
}

void Adverts::SetPersonalisedConsent(bool consent) {
    stage_.Get<stage::Storage>().GetPreferences().SetInt(kConsentKey, consent ? 1 : 0);
}

bool Adverts::PersonalisedConsent() {
    return stage_.Get<stage::Storage>().GetPreferences().GetInt(kConsentKey, 0) == 1;
}

stage::Object* Adverts::Card() const {
    return card_.Get();
}

void Adverts::Load(AdvertUnit& unit) {
    if (unit.state_ != AdvertUnit::State::Empty)
        return;
    // Marked at once, so a second LoadAd before the answer is ignored and the unit is not queued
    // twice. Clearing retryAt_ lets a manual load replace a pending retry.
    unit.state_ = AdvertUnit::State::Loading;
    unit.retryAt_ = -1;
    loading_.push_back(&unit);
}

void Adverts::Show(AdvertUnit& unit) {
    // card_ stays set until BeginFrame closes it, so a Show right after CloseCard is refused too.
    // A refused unit keeps its state.
    if (unit.state_ != AdvertUnit::State::Loaded || card_) {
        const std::string why = card_ ? "another advert is on screen" : "no advert is loaded";
        later_.push_back([&unit, why] { unit.OnOpenFailed.Raise(why); });
        return;
    }
    try {
        stage::Object& card = stage_.Instantiate(kCardTemplate);
        stage_.KeepAcrossLoads(card);
        card_ = base::Ref<stage::Object>(&card);
        const bool rewarded = unit.kind_ == AdvertKind::Rewarded;
        SetText(card, "Panel/Title", rewarded ? "A word from the quartermaster" : "Kestrane field notes");
        SetText(card, "Panel/Body",
                rewarded ? "Watch to the end for your reward."
                         : "Hold the high ground, and keep a unit on every base.");
        if (auto close = FindButton(card, "Panel/Close"))
            close->Clicked.Add(card, [this](stage::ui::Button&) { CloseCard(); });
    } catch (const std::exception& e) {
        // A failed opening uses the advert up; LoadAd must come before another try.
        unit.state_ = AdvertUnit::State::Empty;
        const std::string why = std::string("the card cannot be shown: ") + e.what();
        later_.push_back([&unit, why] { unit.OnOpenFailed.Raise(why); });
        return;
    }
    unit.state_ = AdvertUnit::State::Showing;
    showing_ = &unit;
    secondsLeft_ = unit.kind_ == AdvertKind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    lingerLeft_ = kLingerSeconds;
    earned_ = false;
    closeAsked_ = false;
    later_.push_back([&unit] { unit.OnOpened.Raise(); });
}

// Only sets a flag: BeginFrame destroys the card, so it does not vanish in the middle of its own
// button's click.
void Adverts::CloseCard() {
    if (card_)
        closeAsked_ = true;
}

void Adverts::Close() {
    // showing_, card_ and the state are reset before OnClosed, so a handler can already load this
    // unit again.
    AdvertUnit* unit = std::exchange(showing_, nullptr);
    if (stage::Object* card = card_.Get())
        stage_.Destroy(*card);
    card_ = {};
    if (!unit)
        return;
    unit->state_ = AdvertUnit::State::Empty;
    unit->OnClosed.Raise();
}

void Adverts::BeginFrame() {
    std::vector<std::function<void()>> answers;
    // Taken out first, so a callback that queues another one does not grow the vector being
    // walked.
    answers.swap(later_);
    for (auto& answer : answers)
        answer();

    std::vector<AdvertUnit*> loads;
    loads.swap(loading_);
    for (AdvertUnit* unit : loads) {
        if (unit->state_ != AdvertUnit::State::Loading)
            continue;
        // Looks for templates/adverts/card.json at load time, so a missing card is already
        // reported as a failed load.
        const bool cardThere =
            stage_.GetContent().Exists(std::string("templates/") + kCardTemplate + ".json");
        if (noFill_ || !cardThere) {
            unit->state_ = AdvertUnit::State::Empty;
            // After a failure at unscaled time 100 the retry falls due at 105. It is set before
            // OnLoadFailed, so a handler that loads at once cancels it.
            if (unit->autoRetry_)
                unit->retryAt_ = stage_.GetClock().UnscaledTime() + kRetrySeconds;
            unit->OnLoadFailed.Raise(noFill_ ? "no advert to show" : "the advert card is missing");
        } else {
            unit->state_ = AdvertUnit::State::Loaded;
            unit->OnLoaded.Raise();
        }
    }
    for (AdvertUnit* unit : {&interstitial_, &rewarded_})
        if (unit->retryAt_ >= 0 && stage_.GetClock().UnscaledTime() >= unit->retryAt_)
            unit->LoadAd();

    if (!showing_)
        return;
    // The card's object may have been removed by other means; the advert is then over.
    if (!card_) {
        Close();
        return;
    }
    const float seconds = stage_.GetClock().UnscaledDeltaTime();
    // Tested before the count, so a close pending on a rewarded card with 0.1 seconds left ends it
    // without OnEarned.
    if (closeAsked_) {
        Close();
        return;
    }
    if (secondsLeft_ > 0) {
        // The clamp makes the test for exactly 0 below reliable. Rounding up keeps the number
        // above zero while time remains: 5.3 shows 6 and 0.2 shows 1.
        secondsLeft_ = std::max(0.0f, secondsLeft_ - seconds);
        SetText(*card_, "Panel/Countdown", fmt::format("{}", static_cast<int>(std::ceil(secondsLeft_))));
        if (secondsLeft_ == 0) {
            SetText(*card_, "Panel/Countdown", "");
            SetText(*card_, "Panel/Close/Label", "Close");
            if (showing_->kind_ == AdvertKind::Rewarded && !earned_) {
                earned_ = true;
                SetText(*card_, "Panel/Body", "Reward earned.");
                showing_->OnEarned.Raise();
            }
        }
        return;
    }
    lingerLeft_ -= seconds;
    if (lingerLeft_ <= 0)
        Close();
}

}  // namespace services
