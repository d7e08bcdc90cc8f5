#include "pretend/components/PtdScreenCapture.h"

#include "native/CAndroidCamera.h"
#include "platform/Gallery.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Pretend {

bool PtdScreenCapture::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!FirstMatch(m_captureEvs, ev, scope)) return false;
    Capture();
    return true;
}

std::string PtdScreenCapture::PrefixProblem(const std::string& prefix) {
    // What the camera puts after it: 36 characters of GUID and ".png".
    const std::string sample = prefix + "00000000-0000-0000-0000-000000000000.png";
    if (Platform::Gallery::IsPlainFileName(sample)) return {};
    // Appended piece by piece: GCC 12's optimiser warns (wrongly) about "text" + temporary.
    std::string problem = "\"";
    problem += Platform::LogText::Printable(prefix);
    problem += "\" cannot start a file name (no folders, no leading '.', at most ";
    problem += std::to_string(255 - (sample.size() - prefix.size()));
    problem += " characters)";
    return problem;
}

void PtdScreenCapture::Capture() {
    Platform::World* world = GetWorld();
    if (!world) return;
    if (std::string problem = PrefixProblem(m_fileName); !problem.empty()) {
        Platform::Log::Warning(Object().LogPrefix("PtdScreenCapture") + "no photo: m_fileName " + problem);
        return;
    }
    // A camera of its own for every photo: two in one frame are two photos with two names.
    Native::CAndroidCamera camera(m_fileName);
    world->StartTask(*this, camera.CaptureScreen(*world));
    // Tasks resume in the order they were started: this one after the photo.
    if (m_hasCapturedEv) world->StartTask(*this, TellCaptured());
}

Platform::Task PtdScreenCapture::TellCaptured() {
    co_await Platform::WaitEndOfFrame{};
    BroadcastEvent(m_onCapturedEv);
}

}  // namespace Velmora::Pretend
