/*
 * Holds two catalogues, the stored one and the one being downloaded, and moves them between text,
 * memory and the file. Init must come first, since it supplies the serializer that loading and
 * saving go through. SetDownloadedData parses and caps a catalogue in memory only; OnLoadSuccess
 * then writes it to the file and reads it back as the stored one. IsIntervalValid and OnLoadFailed
 * share the time of the last accepted attempt.
 */
#include "crosspromo/CrossPromoPersister.h"

#include <optional>
#include <utility>

#include "core/IDataSerializer.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/AppEnvironment.h"
#include "platform/FieldTextReader.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace CrossPromo {

using Velmora::Platform::Log;

std::string CrossPromoPersister::GetPath() const {
    return (GetWorld()->Context().Environment().DataFolder() / filename).string();
}

void CrossPromoPersister::Init(Velmora::Serialization::IDataSerializer& serializer) {
    m_dataSerializer = &serializer;
    m_downloadedData = CrossPromoPersisterData();
    RefreshStoredData();
}

void CrossPromoPersister::CheckStoredDataExist() {
    Log::Info("cross promo : cross promo doesnt exist, create new");
    // Without a serializer the empty catalogue exists in memory only.
    m_storedData = CrossPromoPersisterData();
    if (m_dataSerializer) m_dataSerializer->Save(m_storedData, GetPath());
}

bool CrossPromoPersister::SetDownloadedData(const std::string& jsonString) {
    // Parsed into a local, so each early return below leaves m_downloadedData as it was.
    CrossPromoPersisterData read;
    std::vector<std::string> notes;
    Velmora::Platform::ReadContext ctx;
    ctx.mode = Velmora::Platform::ReadContext::Mode::Lenient;
    ctx.errors = &notes;
    std::string problem;
    const auto outcome = Velmora::Platform::FieldTextReader::Read(jsonString, read, ctx, &problem);
    if (outcome == Velmora::Platform::FieldTextReader::Outcome::NotJson) {
        Log::Warning("cross promo : the catalogue is not valid JSON (" + problem + ")");
        return false;
    }
    if (outcome == Velmora::Platform::FieldTextReader::Outcome::NotObject) {
        Log::Warning("cross promo : the catalogue does not hold a JSON object");
        return false;
    }
    // The read can finish despite a list or entry of the wrong kind, so the count is checked
    // separately and one such error refuses the whole catalogue.
    if (ctx.structuralErrors > 0) {
        Log::Warning("cross promo : the catalogue has a list or entry of the wrong kind (" + notes.front() + ")");
        return false;
    }
    Bound(read, "the catalogue");
    m_downloadedData = std::move(read);
    return true;
}

void CrossPromoPersister::OnLoadSuccess() {
    if (m_dataSerializer) m_dataSerializer->Save(m_downloadedData, GetPath());
    RefreshStoredData();
}

void CrossPromoPersister::RefreshStoredData() {
    std::optional<CrossPromoPersisterData> loaded =
        m_dataSerializer ? m_dataSerializer->Load<CrossPromoPersisterData>(GetPath()) : std::nullopt;
    if (!loaded) {
        CheckStoredDataExist();
        return;
    }
    // The cap is applied here too, because the file's contents need not have passed through
    // SetDownloadedData.
    Bound(*loaded, "the stored catalogue " + GetPath());
    m_storedData = std::move(*loaded);
}

bool CrossPromoPersister::IsIntervalValid(int interval) {
    const std::int64_t now = CrossPromoUtils::GetCurrentSecond();
    // With an interval of 60 and a last time of 1000, a call at 1059 is refused and one at 1060
    // passes. A refusal leaves the recorded time alone, so repeated calls do not push the next
    // attempt back. The 0 set by OnLoadFailed lets a retry through at once for any ordinary
    // interval.
    if (now - m_lastTimeLoad < interval) return false;
    m_lastTimeLoad = now;
    return true;
}

bool CrossPromoPersister::IsTotalDataSimilar(const std::vector<IconData>& storedIcon,
                                             const std::vector<IconData>& downloadedIcon) {
    return storedIcon.size() == downloadedIcon.size();
}

bool CrossPromoPersister::IsIconsEqual(const IconData& icon1, const IconData& icon2) {
    return icon1.img == icon2.img && icon1.url == icon2.url;
}

bool CrossPromoPersister::IsInStoredData(const std::vector<IconData>& storedIcon, const IconData& downloadedIcon,
                                         int iconIndex) {
    // An index inside the list compares that position alone, so an entry that has moved counts as
    // not stored. An index outside it, such as -1, searches the whole list.
    if (iconIndex >= 0 && static_cast<std::size_t>(iconIndex) < storedIcon.size())
        return IsIconsEqual(storedIcon[static_cast<std::size_t>(iconIndex)], downloadedIcon);
    for (const IconData& icon : storedIcon)
        if (IsIconsEqual(icon, downloadedIcon)) return true;
    return false;
}

void CrossPromoPersister::Bound(CrossPromoPersisterData& data, const std::string& source) {
    for (auto* list : {&data.banners, &data.popups}) {
        if (list->size() <= kMaxEntries) continue;
        Log::Warning("cross promo : " + source + " lists " + std::to_string(list->size()) + " " +
                     (list == &data.banners ? "banners" : "popups") + "; only the first " +
                     std::to_string(kMaxEntries) + " are used");
        list->resize(kMaxEntries);
    }
}

}  // namespace CrossPromo
