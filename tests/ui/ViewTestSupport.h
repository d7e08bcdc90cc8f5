#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/EnumNames.h"
#include "platform/World.h"
#include "ui/IViewListener.h"
#include "ui/ViewState.h"

namespace Velmora::UI::Testing {

// A view listener that writes down what it hears as "frame:view:State", the frame being the
// world's frame count at that moment (the last finished frame while a test drives between
// steps). An optional reaction runs after each entry is written.
class ViewRecorder : public Platform::Behaviour, public IViewListener {
public:
    void OnChangeVisibility(std::string_view viewId, ViewState state) override {
        heard.push_back(std::to_string(GetWorld()->FrameCount()) + ":" + std::string(viewId) + ":" +
                        std::string(Platform::EnumName(state)));
        if (react) react(viewId, state);
    }

    std::vector<std::string> heard;
    std::function<void(std::string_view, ViewState)> react;
};

}  // namespace Velmora::UI::Testing
