#pragma once
/// Fills the label on its own object with the game table's text of `localizationKey`
/// at its first frame ("Text not found" for a key the table lacks, or when there is no
/// table). It does not refresh later: texts set in code after that stay.

#include <string>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Text;
}

namespace varnholt::kestrane::core::stage_helpers {

class LocalizedText : public ::stage::Component {
public:
    static void Describe(::stage::Schema<LocalizedText>& schema);

    const std::string& GetLocalizationKey() const { return localizationKey_; }

    void Awake() override;
    void Start() override;

private:
    std::string localizationKey_;
    base::Ref<::stage::ui::Text> text_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
