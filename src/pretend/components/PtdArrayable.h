#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/Vector2.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/ArrayImageData.h"
#include "pretend/events/ArrayableAnimEv.h"
#include "pretend/events/ArrayableEv.h"
#include "pretend/events/SelectArrayEv.h"
#include "tween/CTween.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenAnimData.h"
#include "tween/TweenLerpData.h"
#include "util/TimeData.h"

namespace Velmora::Pretend {

// An image that shows one picture out of a table: events choose the key (a row of
// m_keyData) and the value (a picture in that row), and can play the row as a flip-book.
// The key, the value and the select record that chose the key are saved as "array_key",
// "array_value" and "select_key" + the component id.
class PtdArrayable : public PtdComponentActive,
                     public IUpdateableComponent,
                     public Tween::ITweenTarget<Tween::TweenAnimData> {
public:
    std::vector<ArrayableEv> m_keyEvs;
    std::vector<ArrayableEv> m_valueEvs;
    std::vector<SelectArrayEv> m_selectKeyEvs;
    std::vector<ArrayableAnimEv> m_animEvs;
    Platform::Handle<Platform::Image> m_target;
    std::vector<ArrayImageData> m_keyData;
    float m_maxSize = 0.0f;
    std::string m_defaultKeyId;
    std::string m_defaultValueId;
    float m_onAppearAlpha = 1.0f;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_keyEvs", m_keyEvs);
        v("m_valueEvs", m_valueEvs);
        v("m_selectKeyEvs", m_selectKeyEvs);
        v("m_animEvs", m_animEvs);
        v("m_target", m_target);
        v("m_keyData", m_keyData);
        v("m_maxSize", m_maxSize);
        v("m_defaultKeyId", m_defaultKeyId);
        v("m_defaultValueId", m_defaultValueId);
        v("m_onAppearAlpha", m_onAppearAlpha);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;
    void Reinit() override;
    void OnLoaded() override;

    const std::string& Key() const { return m_key; }
    void SetKey(std::string key) { m_key = std::move(key); }
    const std::string& Value() const { return m_value; }
    void SetValue(std::string value) { m_value = std::move(value); }
    // Shows the picture of Key and Value; an unknown key keeps the picture shown.
    void Render(bool isInit);
    bool IsAnimating() const { return m_animTween && m_animTween->IsPlaying(); }
    // The pictures of the current key, in order; none before a known key was rendered.
    const std::vector<SpriteData>* CurrentValueData() const { return m_curValueData; }

    Tween::TweenAnimData& GetTargetData(Tween::TweenAnimData& data) override;
    void SetTargetData(const Tween::TweenAnimData& data) override;
    bool IsTargetAlive() const override { return static_cast<bool>(m_target); }

private:
    // A key of m_keyData with its pictures, duplicates left out (the first stays).
    struct Collection {
        const ArrayImageData* entry = nullptr;
        std::vector<const SpriteData*> values;
    };

    const Collection* FindCollection(const std::string& key) const;
    // Puts a select record's index back inside its list, saying so once; false when its
    // list is empty (it then selects nothing).
    bool ValidateSelect(std::size_t position, bool asAuthored);
    void PlayAnimation(std::size_t receiver);
    void SavePair(const char* key, const std::string& value);

    std::vector<Collection> m_collections;
    Platform::Vector2 m_originScale{1, 1};
    float m_originAlpha = 1.0f;
    const std::vector<SpriteData>* m_curValueData = nullptr;
    std::unique_ptr<Tween::CTween<Tween::TweenAnimData>> m_animTween;
    // The pictures the running flip-book shows; the key may change while it plays.
    const std::vector<SpriteData>* m_animFrames = nullptr;
    std::vector<Tween::TweenLerpData> m_animNodes;       // reused by every play
    std::vector<std::shared_ptr<TimeData>> m_animTimes;  // one per animation receiver
    std::string m_key;
    std::string m_value;
    std::string m_keySaveKey, m_valueSaveKey, m_selectSaveKey;
};

}  // namespace Velmora::Pretend
