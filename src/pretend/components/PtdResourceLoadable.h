#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Image.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Swaps a picture by event: the event id names the sprite (folder, prefix and the part of the
// id after the filter's own id), or a fixed picture is shown instead.
class PtdResourceLoadable : public PtdComponentActive {
public:
    std::vector<BaseReceiverEv> m_onShouldLoadSpriteEv;
    Platform::Handle<Platform::Image> m_targetImage;  // the component's own image when none
    std::string m_folderName;
    std::string m_fileNamePrefix;
    bool m_useSelectedImage = false;
    std::string m_selectedImage;
    float m_nativeSizeRatio = 0.0f;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_onShouldLoadSpriteEv", m_onShouldLoadSpriteEv);
        v("m_targetImage", m_targetImage);
        v("m_folderName", m_folderName);
        v("m_fileNamePrefix", m_fileNamePrefix);
        v("m_useSelectedImage", m_useSelectedImage);
        v("m_selectedImage", m_selectedImage);
        v("m_nativeSizeRatio", m_nativeSizeRatio);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // What the incoming id says after the filter's own id: everything past as many characters
    // as the filter's id has (empty when the incoming id is not longer).
    static std::string_view EventSuffix(const BaseReceiverEv& filter, const BaseSenderEv& ev);
    // The sprite path in folder whose name is prefix + suffix, from the content's sprite index;
    // none when the index lists no such sprite directly in that folder.
    const std::string* FindSprite(std::string_view suffix) const;
    // Shows sprite on image; with a ratio above 0, sized to its native size times the ratio.
    static void ShowSprite(Platform::Image& image, const std::string& sprite, float nativeSizeRatio);

    Platform::Image* TargetImage() const { return m_targetImage.Get(); }

private:
    void LoadSprite(std::string_view suffix);
};

}  // namespace Velmora::Pretend
