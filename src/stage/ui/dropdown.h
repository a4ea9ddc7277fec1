#pragma once
/// A choice of one of `options`, shown in `caption`. A click opens the list below the
/// widget, drawn over everything else (`listOrder`); a click on an option chooses it
/// (`onValueChanged` with its index, `Changed`) and closes the list, a click anywhere
/// else closes it unchanged.

#include <string>
#include <vector>

#include "base/event.h"
#include "stage/ui/selectable.h"
#include "stage/ui/text.h"

namespace stage::ui {

class Button;

class Dropdown : public Selectable {
public:
    static void Describe(Schema<Dropdown>& schema);

    std::vector<std::string> options;
    int value = 0;
    base::Ref<Text> caption;
    float itemHeight = 44;  // canvas units
    int listOrder = 1000;
    Binding onValueChanged;
    base::Event<Dropdown&, int> Changed;

    void Awake() override;
    void OnDestroy() override;
    void OnClick(const PointerEvent& event) override;

    void SetValue(int index, bool notify = true);
    void Set(int index) { SetValue(index); }
    bool IsOpen() const { return static_cast<bool>(list_); }
    void Open();
    void Close();
    /// The open list's option buttons, in order (empty while closed).
    std::vector<Button*> OptionButtons() const;

private:
    void ShowCaption();
    base::Ref<Object> list_;
};

}  // namespace stage::ui
