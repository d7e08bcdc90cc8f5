#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/SlushyPersister.h"
#include "game/TextureMapping.h"
#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"
#include "util/Timer.h"

namespace Velmora::Platform {
class Image;
}

namespace Oakhaven::Coralbake {

// The slushy cup's content: pouring raises the level of the top layer, a change of flavour
// starts a new layer on top, a full cup raises its done event, and drinking slides the whole
// content down out of the cup. The layers are kept by the SlushyPersister, so the cup is
// rebuilt when the scene opens again.
//
// Three settings go further, each off unless authored: a drink-done event; a restored-full
// event, which makes a cup rebuilt full to the brim full at once (so it can be drunk without
// pouring onto it again, and without the celebration of m_onDoneFillEvs); and a reset that
// empties the cup in place, for a fresh cup within the same visit.
class SlushyContentController : public Velmora::Pretend::PtdComponentActive,
                                public Velmora::Pretend::IUpdateableComponent {
public:
    // The flavour key is the rest of the event's sender id after the filter's m_senderId.
    std::vector<Velmora::Pretend::BaseReceiverEv> m_onFillEvs;
    std::vector<Velmora::Pretend::BaseReceiverEv> m_onStopFillEvs;
    std::vector<Velmora::Pretend::BaseReceiverEv> m_onResetFill;
    std::vector<Velmora::Pretend::BaseReceiverEv> m_onDrinkStart;
    std::vector<Velmora::Pretend::BaseReceiverEv> m_onDrinkStop;
    std::vector<Velmora::Pretend::BaseReceiverEv> m_onRefill;
    Velmora::Pretend::BaseSenderEv m_onDoneFillEvs;
    std::vector<TextureMapping> m_texturesMapping;
    // Parent of every layer image; moved down while drinking.
    Velmora::Platform::LayoutRectRef m_textureGroup;
    // Broadcast when the content has all been drunk; nothing is sent while it is left empty.
    Velmora::Pretend::BaseSenderEv m_onDrinkDoneEv;
    // When set, a cup rebuilt full to the brim is full from the start (it takes no more fill
    // events) and says so with this event once the game starts, instead of with
    // m_onDoneFillEvs: the straw can come back while the celebration stays quiet. Left empty,
    // a rebuilt full cup is not full until its next pour.
    Velmora::Pretend::BaseSenderEv m_onRestoredFullEv;
    // A reset-fill event also empties the cup in place: the layer images go, the level and
    // the texture group return to where they started, and the cup can be filled and drunk
    // anew. Off, the images stay and only the record is emptied. In place rather than by
    // loading the scene again: the machines and the chosen flavour stay as they are, the cup
    // can slide out and back in one movement, and a new cup is not a scene change (which
    // would count towards the next interstitial).
    bool m_isClearOnReset = false;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_onFillEvs", m_onFillEvs);
        v("m_onStopFillEvs", m_onStopFillEvs);
        v("m_onResetFill", m_onResetFill);
        v("m_onDrinkStart", m_onDrinkStart);
        v("m_onDrinkStop", m_onDrinkStop);
        v("m_onRefill", m_onRefill);
        v("m_onDoneFillEvs", m_onDoneFillEvs);
        v("m_texturesMapping", m_texturesMapping);
        v("m_textureGroup", m_textureGroup);
        v("m_onDrinkDoneEv", m_onDrinkDoneEv);
        v("m_onRestoredFullEv", m_onRestoredFullEv);
        v("m_isClearOnReset", m_isClearOnReset);
    }

    // Seconds between a fill event and the start of pouring.
    static constexpr float m_fillDelay = 0.4f;
    // Units per second that the level rises; drinking moves the content at twice this.
    static constexpr float m_fillSpeed = 60.0f;
    // Levels are anchored y in the cup's units.
    static constexpr float m_topY = -188.0f;
    static constexpr float m_bottomY = -439.0f;

    void InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                       Velmora::Pretend::IGameController& gameController) override;
    // Tells a cup rebuilt full (m_onRestoredFullEv), now that every object has loaded.
    void OnStartGame() override;
    bool OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) override;
    void UpdateComponent(float dt) override;

    void LoadContent();
    void Fill();
    // Stores the top layer at the current level.
    void SaveContent();
    void CreateNewTexture(const std::string& type, float y);
    // The sprite of the first mapping with exactly this key; none when no mapping has it.
    const std::string* GetTexture(const std::string& key) const;

    // Layer images, oldest first; an entry reads none once its object is gone.
    const std::vector<Velmora::Platform::Handle<Velmora::Platform::Image>>& TextureImages() const {
        return m_textureImages;
    }
    bool IsWaiting() const { return m_timer.has_value(); }
    bool IsFilling() const { return m_isFilling; }
    bool IsDrinking() const { return m_isDrinking; }
    bool IsDone() const { return m_isDone; }
    bool IsDrinkDone() const { return m_isDrinkDone; }
    const std::string& LastType() const { return m_lastType; }
    const std::string& SelectedType() const { return m_selectedType; }
    int ActiveTexture() const { return m_activeTexture; }
    float LastYPosition() const { return m_lastYPosition; }

private:
    const TextureMapping* FindMapping(const std::string& key) const;
    void SetActiveLevel();
    // Removes every layer image and returns to an empty cup (m_isClearOnReset).
    void ClearContent();

    std::optional<Velmora::Chrono::Timer> m_timer;
    std::vector<Velmora::Platform::Handle<Velmora::Platform::Image>> m_textureImages;
    bool m_isFilling = false;
    bool m_isDrinking = false;
    bool m_isDone = false;
    bool m_isDrinkDone = false;
    std::string m_lastType;
    std::string m_selectedType;
    int m_activeTexture = -1;
    float m_lastYPosition = m_bottomY;
    // Where the texture group stood at init, to put it back for a fresh cup.
    Velmora::Platform::Vector2 m_groupStart;
    // The cup was rebuilt full and m_onRestoredFullEv is still to be sent.
    bool m_isRestoredFull = false;
    Velmora::Platform::Handle<SlushyPersister> m_persister;
};

}  // namespace Oakhaven::Coralbake
