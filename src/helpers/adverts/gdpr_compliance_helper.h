#pragma once
/// A consent dialog for scene use: its accept button answers true and its deny button
/// false, to the callback kept by `RequestConsent`; the dialog stays open. It hides
/// itself when made.

#include <functional>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class GDPRComplianceHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GDPRComplianceHelper>& schema);

    void Show();
    void Hide();
    void RequestConsent(std::function<void(bool)> complete) { actionComplete_ = std::move(complete); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Answer(bool accept);

    base::Ref<::stage::ui::Button> acceptButon_;
    base::Ref<::stage::ui::Button> denyButton_;
    std::function<void(bool)> actionComplete_;
    base::HandlerId acceptId_{}, denyId_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
