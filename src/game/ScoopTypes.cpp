#include "game/ScoopTypes.h"

#include <string>

#include "game/OTWScoop.h"
#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"

namespace Oakhaven::Treatworks {

void RegisterScoopTypes(Velmora::Platform::TypeRegistry& r) {
    r.Register<OTWScoop>("OTWScoop");

    // What the scene file alone shows. The lines name the behaviour ("type"), because a
    // field left out of the file is as wrong as one written empty.
    r.Checks().Add<OTWScoop>([](const OTWScoop& scoop, Velmora::Platform::NameCheck& check) {
        auto report = [&check](const std::string& why) { check.Invalid("type", "OTWScoop " + why); };
        if (scoop.m_maxCount <= 0)
            report("m_maxCount is " + std::to_string(scoop.m_maxCount) + ": the scoop never scoops");
        if (!scoop.m_myArea) report("has no m_myArea: the scoop can neither scoop nor pour");
        if (!scoop.m_pourArea) report("has no m_pourArea: a scoop is never poured");
        if (scoop.m_useMultipleScoopArea) {
            if (scoop.m_scoopAreas.empty()) report("m_scoopAreas is empty: the scoop never scoops");
            for (std::size_t i = 0; i < scoop.m_scoopAreas.size(); ++i)
                if (!scoop.m_scoopAreas[i]) report("m_scoopAreas/" + std::to_string(i) + " names no tub");
        } else if (!scoop.m_scoopArea) {
            report("has no m_scoopArea: the scoop never scoops");
        }
    });
}

}  // namespace Oakhaven::Treatworks
