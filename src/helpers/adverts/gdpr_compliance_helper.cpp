/*
 * Turns clicks on two scene buttons into one yes-or-no callback. Awake connects the buttons and
 * hides the dialog, and OnDestroy disconnects them; Show and Hide switch the owning object and can
 * be reached by name from scene data.
 */
#include "helpers/adverts/gdpr_compliance_helper.h"

#include "stage/ui/button.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<GDPRComplianceHelper>("GDPRComplianceHelper");
}  // namespace

void GDPRComplianceHelper::Describe(::stage::Schema<GDPRComplianceHelper>& schema) {
    schema.Field("acceptButon", &GDPRComplianceHelper::acceptButon_)
        .Field("denyButton", &GDPRComplianceHelper::denyButton_)
        .Method("Show", &GDPRComplianceHelper::Show)
        .Method("Hide", &GDPRComplianceHelper::Hide);
}

void GDPRComplianceHelper::Awake() {
    // Either button may be left unset in the scene. The handler captures this, so its id is kept
    // for removal in OnDestroy.
    if (::stage::ui::Button* accept = acceptButon_.Get())
        acceptId_ = accept->Clicked.Add([this](::stage::ui::Button&) { Answer(true); });
    if (::stage::ui::Button* deny = denyButton_.Get())
        denyId_ = deny->Clicked.Add([this](::stage::ui::Button&) { Answer(false); });
    Hide();
}

void GDPRComplianceHelper::OnDestroy() {
    if (::stage::ui::Button* accept = acceptButon_.Get())
        accept->Clicked.Remove(acceptId_);
    if (::stage::ui::Button* deny = denyButton_.Get())
        deny->Clicked.Remove(denyId_);
}

void GDPRComplianceHelper::Answer(bool accept) {
    // A click before RequestConsent does nothing. The callback is not cleared after use, so a
    // second click calls it again.
    if (actionComplete_)
        actionComplete_(accept);
}

void GDPRComplianceHelper::Show() {
    Owner().SetActive(true);
}

void GDPRComplianceHelper::Hide() {
    Owner().SetActive(false);
}

}  // namespace varnholt::kestrane::core::stage_helpers
