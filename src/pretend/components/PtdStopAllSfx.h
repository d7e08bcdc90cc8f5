#pragma once
#include <string>
#include <vector>

#include "audio/SfxManager.h"
#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

class ICurrentMusic;

// Silences every sound on a matching event, except the music that the game reports as
// running and, when filtered, the listed sounds.
class PtdStopAllSfx : public PtdComponentActive {
public:
    BaseReceiverEv m_onStopAllSfx;
    bool m_isFiltered = false;
    // Clip names spared while m_isFiltered.
    std::vector<std::string> m_filteredSounds;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_onStopAllSfx", m_onStopAllSfx);
        v("m_isFiltered", m_isFiltered);
        v("m_filteredSounds", m_filteredSounds);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    void StopAllSound();

private:
    bool IsSpared(const std::string& clip) const;

    Platform::Handle<Audio::SfxManager> m_sfxManager;
    // The game system, a system of the engine; none when the engine runs without one or it
    // has gone (then no music is spared).
    Platform::Handle<ICurrentMusic> m_currentMusic;
};

}  // namespace Velmora::Pretend
