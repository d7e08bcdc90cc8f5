#pragma once

namespace CrossPromo {

class CrossPromoPersister;

// A view of the stored catalogue (the banner strip, the pop-up), driven by the manager alone.
class ICrossPromoView {
public:
    virtual ~ICrossPromoView() = default;
    virtual bool IsVisible() const = 0;
    virtual void InitView(CrossPromoPersister& persister) = 0;
    virtual void Show(int delay) = 0;
    virtual void Hide() = 0;
    virtual void UpdateView(float dt) = 0;
    // One of its icons was pressed (its link, if any, has been opened).
    virtual void OnIconPress() = 0;
};

}  // namespace CrossPromo
