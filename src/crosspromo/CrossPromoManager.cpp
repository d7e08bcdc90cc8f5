/*
 * Keeps the banner and the popup supplied with a catalogue of apps. StartSystem shows what is
 * already stored, then DownloadJson starts a chain: GetJson fetches the catalogue, DownloadImages
 * the banner pictures and then the popup ones, and FinishDownload stores the new catalogue if it
 * differs and nothing failed. m_isDownloading stays true through the whole chain, so each way out
 * has to clear it, or no later download could start. Later scene changes try a new download and
 * decide again what is shown.
 */
#include "crosspromo/CrossPromoManager.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/GamePersisters.h"
#include "core/PtdSystem.h"
#include "core/VelEngine.h"
#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoPopup.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/AppEnvironment.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameContext.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Texture2D.h"
#include "platform/World.h"

namespace CrossPromo {

using Velmora::Platform::HttpClient;
using Velmora::Platform::HttpRequest;
using Velmora::Platform::Log;

namespace {
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

CrossPromoManager::CrossPromoManager() = default;
CrossPromoManager::~CrossPromoManager() = default;

void CrossPromoManager::InitSystem() {
    m_isGameStart = true;
    m_isSystemAdsOn = true;
    LiftViewCanvases();
}

void CrossPromoManager::StartSystem(Velmora::Core::VelEngine& engine) {
    Velmora::Pretend::PtdSystem* system = engine.GetSystem<Velmora::Pretend::PtdSystem>();
    m_system = system;
    // Without a PtdSystem the Android address is used.
    m_jsonURL = system && system->IsAmazon ? m_jsonUrlAmazon : m_jsonUrlAndroid;

    auto* persisters = engine.GetSystem<Velmora::Serialization::GamePersisters>();
    m_gamePersisters = persisters;
    CrossPromoPersister* persister = persisters ? persisters->GetPersister<CrossPromoPersister>() : nullptr;
    m_persister = persister;
    if (!persister) Log::Error("cross promo : no CrossPromoPersister among the persisters, nothing is shown");

    GetWorld()->Context().Environment().Files().CreateFolder(m_folderName);

    if (m_indexSceneBanner.empty()) m_indexSceneBanner.push_back(0);
    if (m_indexScenePopup.empty()) m_indexScenePopup.push_back(0);

    if (persister) {
        if (CrossPromoBanner* banner = m_banner.Get()) banner->InitView(*persister);
        // Must follow InitView, which hides the strip and drops a pending show. The strip can thus
        // appear from stored data before the download has ended.
        ShowBanner(2);
        if (CrossPromoPopup* popup = m_popup.Get()) popup->InitView(*persister);
    }
    DownloadJson();
}

void CrossPromoManager::UpdateSystem(float dt) {
    if (CrossPromoBanner* banner = m_banner.Get()) banner->UpdateView(dt);
    if (CrossPromoPopup* popup = m_popup.Get()) popup->UpdateView(dt);
}

void CrossPromoManager::OnChangeScene(int index) {
    RaiseViewCanvases();
    // The start has shown the first scene already.
    if (m_isGameStart) {
        m_isGameStart = false;
        return;
    }
    // Stored first, because ShowBanner and ShowPopup compare it with their scene lists.
    m_currentSceneIndex = index;
    DownloadJson();
    ShowBanner(2);
    ShowPopup(2, false);
}

void CrossPromoManager::DownloadJson() {
    if (m_isDownloading) {
        Log::Info("cross promo : try to load json, but still downloading last request");
        return;
    }
    if (m_jsonURL.empty()) {
        Log::Info("cross promo : empty json url");
        return;
    }
    CrossPromoPersister* persister = m_persister.Get();
    if (!persister) return;
    if (!persister->IsIntervalValid(m_loadJsonInterval)) {
        Log::Info("cross promo : try to load json, but interval too short");
        return;
    }
    StartTask(GetJson());
}

void CrossPromoManager::ShowBanner(int delay) {
    CrossPromoBanner* banner = m_banner.Get();
    if (!banner) return;
    const CrossPromoPersister* persister = m_persister.Get();
    if (Contains(m_indexSceneBanner, m_currentSceneIndex) && persister && !persister->StoredData().banners.empty())
        banner->Show(delay);
    else
        banner->Hide();
}

// Unlike ShowBanner, it hides nothing when the conditions fail. isAnyScene lifts only the scene
// condition: in scene 2 with a list of {0} it lets the popup show, but not without stored popups
// or with m_isSystemAdsOn off.
void CrossPromoManager::ShowPopup(int delay, bool isAnyScene) {
    CrossPromoPopup* popup = m_popup.Get();
    const CrossPromoPersister* persister = m_persister.Get();
    if (!popup || !persister) return;
    if ((Contains(m_indexScenePopup, m_currentSceneIndex) || isAnyScene) && !persister->StoredData().popups.empty() &&
        m_isSystemAdsOn)
        popup->Show(delay);
}

Velmora::Platform::Task CrossPromoManager::GetJson() {
    m_isDownloading = true;
    std::shared_ptr<const HttpRequest> request =
        GetWorld()->Context().Http().Get(m_jsonURL, HttpClient::kCatalogueBodyLimit);
    Log::Info("cross promo : try to load json ");
    // The task holds the request; the condition only looks at it (see WaitUntil).
    co_await Velmora::Platform::WaitUntil{[r = request.get()] { return r->Done(); }};
    // Looked up only after the wait, as the persister can be destroyed while the request runs.
    CrossPromoPersister* persister = m_persister.Get();
    if (!persister) {
        m_isDownloading = false;
        co_return;
    }
    if (!request->Succeeded()) {
        Log::Info("cross promo : Json Load Failed" + request->Error());
        m_isImagesDownloadFailed = true;
        m_isDownloading = false;
        persister->OnLoadFailed();
        co_return;
    }
    Log::Info("cross promo : load json  success");
    // When the text is not accepted, no image task follows to clear m_isDownloading, so it is
    // cleared here.
    if (persister->SetDownloadedData(request->BodyText()))
        DownloadImages(persister->DownloadedData());
    else
        m_isDownloading = false;
}

void CrossPromoManager::DownloadImages(const CrossPromoPersisterData& downloadedData) {
    m_isImagesDownloadFailed = false;
    m_isDifferentVersion = false;
    const CrossPromoPersister* persister = m_persister.Get();
    if (!persister) {
        m_isDownloading = false;
        return;
    }
    Log::Info("cross promo : Start downloading, Image banner total : " + std::to_string(downloadedData.banners.size()));
    // May run many frames later, so it captures only this and looks the persister up again instead
    // of using downloadedData. A failure among the banners ends the chain without starting the
    // popups.
    auto afterBanners = [this] {
        const CrossPromoPersister* p = m_persister.Get();
        if (m_isImagesDownloadFailed || !p) {
            m_isDownloading = false;
            return;
        }
        const CrossPromoPersisterData& downloaded = p->DownloadedData();
        Log::Info("cross promo : Start downloading, Image popup total : " + std::to_string(downloaded.popups.size()));
        StartTask(LoadIconImages(downloaded.popups, p->StoredData().popups, true, [this] { FinishDownload(); },
                                 "popups"));
    };
    StartTask(LoadIconImages(downloadedData.banners, persister->StoredData().banners, true, std::move(afterBanners),
                             "banners"));
}

// Last step of the chain, reached after a popup failure too. The stored catalogue is then left as
// it was, and the same goes for a download that brought no change.
void CrossPromoManager::FinishDownload() {
    CrossPromoPersister* persister = m_persister.Get();
    if (persister && !m_isImagesDownloadFailed && m_isDifferentVersion) {
        Log::Info("cross promo : refresh stored json");
        // Comes before the refreshes, because RefreshIcons reads the stored data.
        persister->OnLoadSuccess();
        if (CrossPromoBanner* banner = m_banner.Get()) banner->RefreshIcons();
        if (CrossPromoPopup* popup = m_popup.Get()) popup->RefreshIcon();
        // A show still counting down keeps its delay, as Show ignores calls while one is pending;
        // otherwise the strip is shown at once. If the new banner list is empty, this hides it.
        ShowBanner(0);
    }
    m_isDownloading = false;
    if (persister) persister->CleanDownloadedData();
}

void CrossPromoManager::FailImage(const std::string& error, const std::function<void()>& onComplete) {
    Log::Info("cross promo : Load Failed" + error);
    // Set before onComplete runs, because the callbacks read it to tell failure from success.
    m_isImagesDownloadFailed = true;
    if (CrossPromoPersister* persister = m_persister.Get()) persister->OnLoadFailed();
    onComplete();
}

// Fetches the pictures the folder lacks, one at a time, and notes whether the list differs from
// the stored one. Both lists are taken by value, since the task can wait for many frames while the
// persister's data changes. Each way out runs onComplete once, directly or through FailImage,
// because the chain goes on from there.
Velmora::Platform::Task CrossPromoManager::LoadIconImages(std::vector<IconData> iconData,
                                                          std::vector<IconData> storedIconData, bool isUsingOrder,
                                                          std::function<void()> onComplete, std::string listName) {
    // Within one download the flag is only ever raised: banners and popups share it, so a change
    // in either list is enough to store the new catalogue.
    if (!m_isDifferentVersion && !CrossPromoPersister::IsTotalDataSimilar(storedIconData, iconData))
        m_isDifferentVersion = true;
    Velmora::Platform::FileSystem& files = GetWorld()->Context().Environment().Files();
    for (std::size_t i = 0; i < iconData.size(); ++i) {
        const IconData& entry = iconData[i];
        const std::string fileName = CrossPromoUtils::GetFileName(entry.img);
        // Compared before the name check, so an entry skipped below can still count as a change.
        // The position is passed when order matters, -1 when it does not.
        if (!m_isDifferentVersion &&
            !CrossPromoPersister::IsInStoredData(storedIconData, entry, isUsingOrder ? static_cast<int>(i) : -1))
            m_isDifferentVersion = true;
        // A name from outside that is not a plain file name is never written: its app shows
        // no icon.
        if (!CrossPromoUtils::IsPlainFileName(fileName)) {
            Log::Warning("cross promo : " + listName + " " + std::to_string(i) + " skipped: its file name \"" +
                         fileName.substr(0, CrossPromoUtils::kMaxFileNameLength) + "\" is not a plain file name");
            continue;
        }
        const std::string relative = std::string(m_folderName) + "/" + fileName;
        // The file name is the key: a picture already in the folder is not fetched again, so a
        // changed picture needs a new name.
        if (files.Exists(relative)) continue;

        Velmora::Platform::Texture2D texture(1, 1);
        std::shared_ptr<const HttpRequest> request =
            GetWorld()->Context().Http().Get(entry.img, HttpClient::kImageBodyLimit);
        Log::Info("cross promo : Load Icon " + listName + " " + std::to_string(i) + " - fileName : " + fileName);
        co_await Velmora::Platform::WaitUntil{[r = request.get()] { return r->Done(); }};
        if (!request->Succeeded()) {
            FailImage(request->Error(), onComplete);
            co_return;
        }
        const std::vector<unsigned char>& body = request->Body();
        // Decoded before anything is written: a broken file left in the folder would pass the
        // Exists check of the next download and be skipped. An empty encoding below is refused for
        // the same reason.
        if (!texture.LoadImage(std::span<const std::uint8_t>(body.data(), body.size()))) {
            FailImage(entry.img + " is not a picture", onComplete);
            co_return;
        }
        const std::vector<std::uint8_t> png = texture.EncodeToPng();
        if (png.empty() || !files.WriteBinary(relative, png)) {
            FailImage("the icon " + relative + " could not be written", onComplete);
            co_return;
        }
    }
    onComplete();
}

// Moves the canvases among the direct children out to the root and remembers them. They no longer
// live under this object, so each has to be marked to survive scene loads itself.
void CrossPromoManager::LiftViewCanvases() {
    // Collected first, because SetParent changes the child list that would be walked.
    std::vector<Velmora::Platform::SceneObject*> canvases;
    for (const auto& child : Object().Children())
        if (child->GetBehaviour<Velmora::Platform::Canvas>()) canvases.push_back(child.get());
    for (Velmora::Platform::SceneObject* canvas : canvases) {
        // A canvas that cannot be lifted stays a child and is not tracked in m_viewRoots.
        if (!canvas->SetParent(nullptr, false)) continue;
        canvas->MarkSurviveSceneLoad();
        if (auto* scaler = canvas->GetBehaviour<Velmora::Platform::CanvasScaler>()) scaler->Refresh();
        m_viewRoots.emplace_back(canvas);
    }
}

void CrossPromoManager::RaiseViewCanvases() {
    // Moving each to the end in list order keeps their order among themselves: A, then B, ends as
    // A, B behind the other siblings.
    for (const auto& root : m_viewRoots)
        if (Velmora::Platform::SceneObject* canvas = root.Get()) canvas->SetAsLastSibling();
}

void CrossPromoManager::OnDestroy() {
    // The lifted canvases are no longer children and would not go with this object, so they are
    // destroyed by hand; one that is already gone is skipped.
    for (const auto& root : m_viewRoots)
        if (Velmora::Platform::SceneObject* canvas = root.Get()) canvas->Destroy();
    m_viewRoots.clear();
}

}  // namespace CrossPromo
