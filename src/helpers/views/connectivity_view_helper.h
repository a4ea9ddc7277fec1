#pragma once
/// The start-up's no-connection panel: `Show` and `Hide` switch its object on and off,
/// and it hides itself when it is created. The start-up's connectivity probe shows it
/// when the probe's address cannot be reached (see `StartupHelper`). Bindable: Show, Hide.

#include "stage/world/component.h"
#include "stage/world/schema.h"

class ConnectivityViewHelper : public stage::Component {
public:
    static void Describe(stage::Schema<ConnectivityViewHelper>& schema);

    void Show();
    void Hide();
    bool IsShown() const;

    void Awake() override;
};
