/*
 * Makes PtdScreenCapture known to the type registry and ties a content check to it, so that a
 * problem PrefixProblem finds in its file name is reported at m_fileName.
 */
#include "pretend/components/CaptureTypes.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "pretend/components/PtdScreenCapture.h"

namespace Velmora::Pretend {

void RegisterCaptureTypes(Platform::TypeRegistry& r) {
    r.Register<PtdScreenCapture>("PtdScreenCapture");

    using Platform::NameCheck;
    r.Checks().Add<PtdScreenCapture>([](const PtdScreenCapture& component, NameCheck& check) {
        // An empty text means no problem.
        if (std::string problem = PtdScreenCapture::PrefixProblem(component.m_fileName); !problem.empty())
            check.Invalid("m_fileName", problem);
    });
}

}  // namespace Velmora::Pretend
