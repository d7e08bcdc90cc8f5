#pragma once
#include <string>
#include <utility>

namespace Velmora::Audio {

// One authored sound request: a clip to play (or to stop) and how.
class SfxData {
public:
    // Empty means no sound.
    std::string m_sfxName;
    // Extra plays after the first; negative repeats until stopped.
    int m_loopCount = 0;
    bool m_isFadeOnPlay = false;
    // Seconds before the sound starts.
    float m_delay = 0.0f;
    // Not started while a sound of this name is audibly playing.
    bool m_shouldUnique = false;
    // This entry stops the named sound instead of playing it.
    bool m_shouldStop = false;

    SfxData() = default;
    explicit SfxData(std::string sfxName) : m_sfxName(std::move(sfxName)) {}

    template <class V>
    void Fields(V& v) {
        v("m_sfxName", m_sfxName);
        v("m_loopCount", m_loopCount);
        v("m_isFadeOnPlay", m_isFadeOnPlay);
        v("m_delay", m_delay);
        v("m_shouldUnique", m_shouldUnique);
        v("m_shouldStop", m_shouldStop);
    }
};

}  // namespace Velmora::Audio
