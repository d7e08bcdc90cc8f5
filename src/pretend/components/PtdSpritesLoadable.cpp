/*
 * Shows a sprite chosen by the ending of an event id. OnReceiveEvent takes the suffix left by the
 * matching filter, GetSpriteIndex turns it into a list index, and that same index selects both the
 * sprite and its optional position. InitComponent settles which image is used and reports a
 * missing image or lists of unequal length, but neither stops the component from running.
 */
#include "pretend/components/PtdSpritesLoadable.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/components/PtdResourceLoadable.h"

namespace Velmora::Pretend {

using Platform::Log;

void PtdSpritesLoadable::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // An image set in the fields wins; the component's own object is searched only when there is
    // none.
    if (!m_targetImage) m_targetImage.Reset(Object().GetBehaviour<Platform::Image>());
    if (!m_targetImage)
        Log::Error(Object().LogPrefix("PtdSpritesLoadable") +
                   "no m_targetImage and no image on its own object; it shows nothing");
    if (const std::string problem = ListsProblem(m_spriteList.size(), m_spritePosition.size());
        !problem.empty())
        Log::Warning(Object().LogPrefix("PtdSpritesLoadable") + problem);
}

// Unequal lengths are only worth a warning, because OnReceiveEvent checks the bound before reading
// a position. With 3 sprites and 2 positions, the third sprite appears wherever the image already
// is.
std::string PtdSpritesLoadable::ListsProblem(std::size_t sprites, std::size_t positions) {
    if (sprites == positions) return {};
    const std::string counts = "m_spriteList and m_spritePosition differ in length (" +
                               std::to_string(sprites) + " and " + std::to_string(positions) + "); ";
    return sprites > positions ? counts + "a sprite without an entry leaves the image where it is"
                               : counts + "the entries past the last sprite are never used";
}

bool PtdSpritesLoadable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const BaseReceiverEv* filter = FirstMatch(m_onShouldLoadSpriteEv, ev, scope);
    if (!filter) return false;
    const int index = GetSpriteIndex(PtdResourceLoadable::EventSuffix(*filter, ev));
    Platform::Image* image = m_targetImage.Get();
    // This must precede the cast below, which would turn -1 into a huge index. The event still
    // counts as handled.
    if (index < 0 || !image) return true;
    const std::size_t i = static_cast<std::size_t>(index);
    if (i < m_spritePosition.size() && m_spritePosition[i].m_shouldChangePosition)
        image->Object().Rect().SetAnchoredPosition(m_spritePosition[i].m_position);
    PtdResourceLoadable::ShowSprite(*image, m_spriteList[i], m_nativeSizeRatio);
    return true;
}

// List order decides between several fits: with "a/cake_11" before "a/cake_1", the ending "1"
// picks index 0, the first of the two. An empty ending fits the first sprite of the list.
int PtdSpritesLoadable::GetSpriteIndex(std::string_view nameIndex) const {
    for (std::size_t i = 0; i < m_spriteList.size(); ++i) {
        const std::string_view path = m_spriteList[i];
        const std::size_t slash = path.rfind('/');
        // Only the folder part is cut off; a file extension in the path stays in the name and must
        // then be part of the ending.
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (name.ends_with(nameIndex)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Velmora::Pretend
