#pragma once
#include <string>
#include <utility>

namespace Velmora::Audio {

// One entry of a scene's music playlist.
//
// m_fadeSpeed is the entry's fade-in speed (volume per second) and is used only when
// m_isFadeOnStart is set; entries start without delay. (The field has also been read as a
// start delay; playlists here are authored for the fade-speed reading.) A speed of 0 or
// less starts at full volume.
class BgmLevelData {
public:
    std::string m_name;     // clip name
    int m_loopCount = 0;    // number of plays, as for CSound: negative loops endlessly, 0 skips the entry
    bool m_isFadeOnStart = false;
    float m_fadeSpeed = 0.0f;

    BgmLevelData() = default;
    BgmLevelData(std::string name, int loopCount, bool isFadeOnStart, float fadeSpeed)
        : m_name(std::move(name)), m_loopCount(loopCount), m_isFadeOnStart(isFadeOnStart), m_fadeSpeed(fadeSpeed) {}

    template <class V>
    void Fields(V& v) {
        v("m_name", m_name);
        v("m_loopCount", m_loopCount);
        v("m_isFadeOnStart", m_isFadeOnStart);
        v("m_fadeSpeed", m_fadeSpeed);
    }
};

}  // namespace Velmora::Audio
