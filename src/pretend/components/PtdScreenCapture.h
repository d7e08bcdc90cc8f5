#pragma once
#include <string>
#include <vector>

#include "platform/Task.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/ScreenCaptureEv.h"

namespace Velmora::Pretend {

// Photographs the screen into the gallery when one of its filters matches: the photo is
// taken once the frame is completely drawn. Its captured event goes out right after that, at
// the end of the same frame, so that whatever answers it (a flash) is never in the picture.
class PtdScreenCapture : public PtdComponentActive {
public:
    std::vector<ScreenCaptureEv> m_captureEvs;
    // The start of every photo's file name; a new GUID and ".png" follow it.
    std::string m_fileName;
    bool m_hasCapturedEv = false;
    BaseSenderEv m_onCapturedEv;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_captureEvs", m_captureEvs);
        v("m_fileName", m_fileName);
        v("m_hasCapturedEv", m_hasCapturedEv);
        v("m_onCapturedEv", m_onCapturedEv);
    }

    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    void Capture();

    // Why a file-name prefix cannot start a photo's name (empty when it can): it must make a
    // plain file name with the GUID and ".png" after it.
    static std::string PrefixProblem(const std::string& prefix);

private:
    Platform::Task TellCaptured();
};

}  // namespace Velmora::Pretend
