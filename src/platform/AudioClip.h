#pragma once
#include <memory>
#include <string>

namespace Velmora::Platform {

// A sound loaded from the packaged resources: its clip name (the file name without the
// extension) and its length. The samples belong to the audio output that loaded it.
class AudioClip {
public:
    // What an output keeps for a clip (decoded samples, a mixer chunk); none for outputs
    // that only need the length.
    struct Payload {
        virtual ~Payload() = default;
    };

    AudioClip(std::string name, float lengthSeconds, std::shared_ptr<Payload> payload = nullptr)
        : m_name(std::move(name)), m_length(lengthSeconds), m_payload(std::move(payload)) {}

    const std::string& Name() const { return m_name; }
    float Length() const { return m_length; }
    Payload* GetPayload() const { return m_payload.get(); }

private:
    std::string m_name;
    float m_length;
    std::shared_ptr<Payload> m_payload;
};

}  // namespace Velmora::Platform
