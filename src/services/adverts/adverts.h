#pragma once
/// The game's adverts: a short card of our own, drawn over everything, that stands in
/// for an advert. It contacts no one. Two ad objects, an interstitial and a rewarded
/// one, each load in a later frame than asked, report loaded or load failed, and when
/// shown open the card (opened, or open failed when the card cannot be made). The card
/// counts down in real seconds, so it runs while the game is paused; a rewarded card
/// reports earned when its count ends; either closes when the player presses its
/// button, early or not, or by itself a few seconds after its end, and reports closed.
///
/// `Initialise` is made once, at start-up; with the privacy dialog on, it shows the
/// dialog card the first time the game runs (its answer is kept in the preferences as
/// "adverts_privacy_answered") and the player's answer sets the personalised-ads consent.
///
/// The card is the template "adverts/card" (a canvas with "Panel/Title", "Panel/Body",
/// "Panel/Countdown" and "Panel/Close" with its "Label"), the dialog "adverts/privacy"
/// (with "Panel/Accept" and "Panel/Deny").

#include <functional>
#include <memory>
#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "stage/world/stage.h"

namespace stage {
class Object;
}  // namespace stage
namespace stage::ui {
class Button;
}  // namespace stage::ui

namespace services {

enum class AdvertKind { Interstitial, Rewarded };

class Adverts;

/// One ad object. Events come on the main thread, in a later frame than the call.
class AdvertUnit {
public:
    AdvertUnit(Adverts& adverts, AdvertKind kind) : adverts_(adverts), kind_(kind) {}

    AdvertKind Kind() const { return kind_; }
    bool IsAdReady() const { return state_ == State::Loaded; }
    /// Nothing when one is loaded or loading already.
    void LoadAd();
    /// Opens the card when one is loaded; else open failed.
    void ShowAd();
    bool IsShowing() const { return state_ == State::Showing; }
    /// After a failed load, loads again by itself a few seconds later.
    void SetAutoRetry(bool on) { autoRetry_ = on; }

    base::Event<> OnLoaded;
    base::Event<const std::string&> OnLoadFailed;
    base::Event<> OnOpened;
    base::Event<const std::string&> OnOpenFailed;
    /// Rewarded cards only: the count ran to its end.
    base::Event<> OnEarned;
    base::Event<> OnClosed;

private:
    friend class Adverts;
    enum class State { Empty, Loading, Loaded, Showing };
    Adverts& adverts_;
    AdvertKind kind_;
    State state_ = State::Empty;
    bool autoRetry_ = false;
    double retryAt_ = -1;
};

class Adverts final : public stage::Module {
public:
    explicit Adverts(stage::Stage& stage);
    ~Adverts() override;

    static constexpr const char* kPrivacyAnsweredKey = "adverts_privacy_answered";
    static constexpr const char* kConsentKey = "adverts_personalised";
    /// Real seconds of the count on each kind of card.
    static constexpr float kInterstitialSeconds = 4.0f;
    static constexpr float kRewardedSeconds = 6.0f;
    /// Real seconds after the count's end before a card closes by itself.
    static constexpr float kLingerSeconds = 3.0f;

    /// Once; later calls change nothing. `done` hears that the adverts are ready (after
    /// the privacy dialog's answer when it shows).
    void Initialise(bool privacyDialog, std::function<void()> done = {});
    bool IsInitialised() const { return initialised_; }
    bool PrivacyDialogShowing() const { return static_cast<bool>(privacyCard_); }
    /// Answers the privacy dialog as its buttons do.
    void AnswerPrivacy(bool accept);
    void SetPersonalisedConsent(bool consent);
    bool PersonalisedConsent();

    AdvertUnit& Interstitial() { return interstitial_; }
    AdvertUnit& Rewarded() { return rewarded_; }

    /// Closes the card on screen, as its button does.
    void CloseCard();
    /// The card on screen, or null.
    stage::Object* Card() const;
    /// Real seconds left of the card's count; 0 when none shows.
    float SecondsLeft() const { return card_ ? secondsLeft_ : 0.0f; }

    /// For tests and tools: loads fail ("no advert to show") while set.
    void SetNoFill(bool noFill) { noFill_ = noFill; }

    void BeginFrame() override;

private:
    friend class AdvertUnit;
    void Load(AdvertUnit& unit);
    void Show(AdvertUnit& unit);
    void Close();
    base::Ref<stage::ui::Button> FindButton(stage::Object& root, std::string_view path);

    stage::Stage& stage_;
    AdvertUnit interstitial_;
    AdvertUnit rewarded_;
    bool initialised_ = false;
    bool noFill_ = false;
    std::function<void()> initialised_done_;
    base::Ref<stage::Object> privacyCard_;
    // The card on screen and the unit it shows.
    base::Ref<stage::Object> card_;
    AdvertUnit* showing_ = nullptr;
    float secondsLeft_ = 0;
    float lingerLeft_ = 0;
    bool earned_ = false;
    bool closeAsked_ = false;
    // Loads answered at the start of the next frame.
    std::vector<AdvertUnit*> loading_;
    std::vector<std::function<void()>> later_;
};

}  // namespace services
