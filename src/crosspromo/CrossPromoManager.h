#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ISystem.h"
#include "crosspromo/CrossPromoPersisterData.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "pretend/ICrossPromoPopUp.h"

namespace Velmora::Platform {
class SceneObject;
}  // namespace Velmora::Platform
namespace Velmora::Pretend {
class PtdSystem;
}
namespace Velmora::Serialization {
class GamePersisters;
}

namespace CrossPromo {

class CrossPromoBanner;
class CrossPromoPersister;
class CrossPromoPopup;

// The cross-promotion system: fetches the catalogue of the maker's other apps and their icons
// (at start and on scene changes, at most once per interval) through the game's web client,
// keeps the last good one in the data folder, and shows it in the banner strip and the pop-up
// in the scenes that allow them.
//
// The views live under a canvas of the system's own object; at start that canvas becomes a
// root of its own that survives scene loads and is put above each new scene.
class CrossPromoManager : public Velmora::Platform::Behaviour,
                          public Velmora::Core::ISystem,
                          public Velmora::Pretend::ICrossPromoPopUp {
public:
    static constexpr const char* m_folderName = "crosspromo";

    std::string m_jsonUrlIOS;  // held, not used
    std::string m_jsonUrlAndroid;
    std::string m_jsonUrlAmazon;
    // Seconds that must pass between two download attempts.
    int m_loadJsonInterval = 0;
    Velmora::Platform::Handle<CrossPromoBanner> m_banner;
    Velmora::Platform::Handle<CrossPromoPopup> m_popup;
    // Build indices of the scenes that may show the banner, the pop-up; empty: the menu only.
    std::vector<int> m_indexSceneBanner;
    std::vector<int> m_indexScenePopup;

    template <class V>
    void Fields(V& v) {
        v("m_jsonUrlIOS", m_jsonUrlIOS);
        v("m_jsonUrlAndroid", m_jsonUrlAndroid);
        v("m_jsonUrlAmazon", m_jsonUrlAmazon);
        v("m_loadJsonInterval", m_loadJsonInterval);
        v("m_banner", m_banner);
        v("m_popup", m_popup);
        v("m_indexSceneBanner", m_indexSceneBanner);
        v("m_indexScenePopup", m_indexScenePopup);
    }

    CrossPromoManager();
    ~CrossPromoManager() override;

    // ISystem
    void InitSystem() override;
    void StartSystem(Velmora::Core::VelEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    void DownloadJson();
    void ShowBanner(int delay);
    void ShowPopup(int delay) { ShowPopup(delay, false); }
    // The ads switch off keeps the pop-up closed everywhere; the banner does not depend on it.
    void ShowPopup(int delay, bool isAnyScene) override;
    void SetAdsStatus(bool adStatus) { m_isSystemAdsOn = adStatus; }

    const std::string& JsonUrl() const { return m_jsonURL; }
    bool IsDownloading() const { return m_isDownloading; }
    bool IsSystemAdsOn() const { return m_isSystemAdsOn; }
    bool IsImagesDownloadFailed() const { return m_isImagesDownloadFailed; }
    int CurrentSceneIndex() const { return m_currentSceneIndex; }
    CrossPromoPersister* Persister() const { return m_persister.Get(); }

    void OnDestroy() override;

private:
    using IconData = CrossPromoPersisterData::IconData;

    Velmora::Platform::Task GetJson();
    void DownloadImages(const CrossPromoPersisterData& downloadedData);
    // Fetches the icons of one list that are not stored yet, one at a time, then calls
    // onComplete (also when one fails). listName names the list in the log.
    Velmora::Platform::Task LoadIconImages(std::vector<IconData> iconData, std::vector<IconData> storedIconData,
                                           bool isUsingOrder, std::function<void()> onComplete,
                                           std::string listName);
    void FinishDownload();
    void FailImage(const std::string& error, const std::function<void()>& onComplete);
    // Lifts the canvases of the views out to roots of their own.
    void LiftViewCanvases();
    void RaiseViewCanvases();

    Velmora::Platform::Handle<Velmora::Serialization::GamePersisters> m_gamePersisters;
    Velmora::Platform::Handle<CrossPromoPersister> m_persister;
    Velmora::Platform::Handle<Velmora::Pretend::PtdSystem> m_system;
    // Roots made of our own children: destroyed with us.
    std::vector<Velmora::Platform::Handle<Velmora::Platform::SceneObject>> m_viewRoots;
    int m_currentSceneIndex = 0;
    std::string m_jsonURL;
    bool m_isImagesDownloadFailed = false;
    bool m_isDifferentVersion = false;
    bool m_isGameStart = false;
    bool m_isDownloading = false;
    bool m_isSystemAdsOn = true;
};

}  // namespace CrossPromo
