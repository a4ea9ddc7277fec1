/*
 * Runs the life of a dropdown's list: a click builds it from scratch as a tree of objects under
 * the outermost canvas, and closing destroys that tree. `list_` holds its root and doubles as the
 * open or closed state. Option buttons go back through `SetValue`, which clamps, updates the
 * caption and then notifies. `value` has to stay a valid index while there are options, since the
 * caption is read with it unchecked.
 */
#include "stage/ui/dropdown.h"

#include <algorithm>

#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "stage/ui/layout_group.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/theme.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage::ui {

void Dropdown::Describe(Schema<Dropdown>& schema) {
    DescribeSelectable(schema);
    // "SetValue" is bound to `Set` because default arguments are not part of a member pointer's
    // type: `SetValue` itself would need both arguments.
    schema.Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("caption", &Dropdown::caption)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("listOrder", &Dropdown::listOrder)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("SetValue", &Dropdown::Set);
}
const bool registeredDropdown = RegisterComponent<Dropdown>("Dropdown");

void Dropdown::Awake() {
    Selectable::Awake();
    // Empty options need their own branch, as the clamp's upper bound would be -1, below its lower
    // one. With three options a stored 7 becomes 2.
    value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    ShowCaption();
}

void Dropdown::OnDestroy() {
    // The list is a child of the canvas's object, not of this widget's, so it is removed
    // separately.
    Close();
}

void Dropdown::ShowCaption() {
    if (Text* shown = caption.Get())
        shown->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value)];
}

void Dropdown::SetValue(int index, bool notify) {
    if (options.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // Compared after clamping: with three options and `value` 2, an index of 9 becomes 2 and
    // notifies nobody.
    const bool changed = index != value;
    value = index;
    ShowCaption();
    if (changed && notify) {
        onValueChanged.Invoke(base::Value(index));
        Changed.Raise(*this, index);
    }
}

void Dropdown::OnClick(const PointerEvent&) {
    if (IsOpen())
        Close();
    else
        Open();
}

void Dropdown::Open() {
    // Opening twice would overwrite `list_` and lose hold of the first list.
    if (IsOpen() || options.empty() || !IsInteractable())
        return;
    Stage& stage = GetStage();
    const auto* own = GetComponent<RectTransform>();
    // The list lives on the root canvas so that no mask above the widget cuts it.
    Canvas* canvas = nullptr;
    // There is no break: the walk goes on to the top, so the outermost canvas wins.
    for (Object* object = &Owner(); object; object = object->Parent())
        if (auto* c = object->GetComponent<Canvas>())
            canvas = c;
    if (!canvas || !own)
        return;

    Object& list = stage.CreateObject(Owner().Name() + " List", canvas->Owner());
    list_ = &list;
    auto& layer = list.AddComponent<Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = listOrder;
    list.AddComponent<RectTransform>().Fill();

    // A clear sheet over the screen: a click on it closes the list.
    Object& sheet = stage.CreateObject("Blocker", list);
    sheet.AddComponent<RectTransform>().Fill();
    auto& sheetImage = sheet.AddComponent<Image>();
    sheetImage.colour = {0, 0, 0, 0};
    sheet.AddComponent<Button>().Clicked.Add(*this, [this](Button&) { Close(); });

    const Rect& at = own->CanvasRect();
    const Rect area = canvas->AreaFor(stage.Get<Ui>().ScreenSize());
    Object& panel = stage.CreateObject("Options", list);
    auto& panelRect = panel.AddComponent<RectTransform>();
    // The 8 is the column's padding, 4 above and 4 below: three options of 44 give 140.
    const float height = itemHeight * static_cast<float>(options.size()) + 8;
    panelRect.anchorMin = panelRect.anchorMax = {0, 0};
    panelRect.pivot = {0, 1};
    // With the anchor at the canvas's lower left and the pivot at the panel's top left, this puts
    // the panel's top 4 units under the widget. For a widget corner at (100, 300) and an area
    // starting at (0, 0), the top is at 296.
    panelRect.position = Vec2(at.min.x, at.min.y - 4) - area.min;
    panelRect.size = {at.Width(), height};
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.style = "panel";
    auto& column = panel.AddComponent<VerticalLayoutGroup>();
    column.padding = {4, 4, 4, 4};
    column.controlWidth = true;

    for (std::size_t i = 0; i < options.size(); ++i) {
        Object& item = stage.CreateObject(options[i], panel);
        item.AddComponent<RectTransform>().size = {at.Width(), itemHeight};
        auto& face = item.AddComponent<Image>();
        face.style = static_cast<int>(i) == value ? "secondary" : "panel";
        face.cornerRadius = 8;
        auto& button = item.AddComponent<Button>();
        const int index = static_cast<int>(i);
        // The index is captured by value, as the loop variable is gone by the time of a click.
        // Handlers of the change run before the list closes.
        button.Clicked.Add(*this, [this, index](Button&) {
            SetValue(index);
            Close();
        });
        Object& label = stage.CreateObject("Label", item);
        label.AddComponent<RectTransform>().Fill(12);
        auto& text = label.AddComponent<Text>();
        text.text = options[i];
        text.wrap = false;
        text.overflow = "ellipsis";
    }
}

void Dropdown::Close() {
    if (Object* list = list_.Get())
        GetStage().Destroy(*list);
    list_ = nullptr;
}

std::vector<Button*> Dropdown::OptionButtons() const {
    std::vector<Button*> buttons;
    // Relies on the name "Options" given in `Open`. The blocker's button is the panel's sibling,
    // so it is not collected.
    if (const Object* list = list_.Get())
        if (const Object* panel = list->FindChild("Options"))
            for (const Object* item : panel->Children())
                if (auto* button = item->GetComponent<Button>())
                    buttons.push_back(button);
    return buttons;
}

}  // namespace stage::ui
