#pragma once
/// Menu panels that show one at a time. A panel about to open calls `OnShow`, which
/// hides every other panel of the loaded scenes, the core one too; a panel that closes
/// calls `OnHide`, which brings back the core panel ("isCoreMenu": the one shown when
/// no other is open). The core panel shows itself when it starts. Panels learn their
/// peers again on every scene load.
///
/// Scene field: "isCoreMenu". Bindable: Show, Hide, OnShow, OnHide.

#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

class MenuToggleHelper : public stage::Component {
public:
    static void Describe(stage::Schema<MenuToggleHelper>& schema);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void OnShow();
    void OnHide();
    void FindSceneMenuToggles();

    bool IsCoreMenu() const { return isCoreMenu_; }

private:
    bool isCoreMenu_ = false;
    std::vector<base::Ref<MenuToggleHelper>> menuToggles_;
    base::Ref<MenuToggleHelper> coreMenuToggle_;
    base::HandlerId sceneLoaded_{};
};
