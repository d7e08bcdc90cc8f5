#pragma once
#include <string>
#include <vector>

namespace CrossPromo {

// The cross-promotion catalogue, as downloaded and as stored in crosspromo.txt: the apps of
// the banner strip in display order and those of the pop-up in rotation order.
class CrossPromoPersisterData {
public:
    // One promoted app: where its icon is fetched from (its last path segment names the
    // stored picture) and its store link ("" for none).
    class IconData {
    public:
        std::string img;
        std::string url;

        template <class V>
        void Fields(V& v) {
            v("img", img);
            v("url", url);
        }
        bool operator==(const IconData&) const = default;
    };

    std::vector<IconData> banners;
    std::vector<IconData> popups;

    template <class V>
    void Fields(V& v) {
        v("banners", banners);
        v("popups", popups);
    }
};

}  // namespace CrossPromo
