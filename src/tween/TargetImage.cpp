/*
 * Adapts one UI image to five kinds of tween, each with a getter for start values and a setter for
 * the values of a step. Every call looks the image up through its handle first, and without an
 * image the carrier or the scene is left as it was. Move, rotation and scale go to the image's
 * rectangle by way of the static TargetLayoutRect helpers, while fade and colour work on the
 * image's own colour.
 */
#include "tween/TargetImage.h"

#include "platform/SceneObject.h"
#include "tween/TargetLayoutRect.h"

namespace Velmora::Tween {

TargetImage::TargetImage(Platform::SceneObject& go) : m_image(go.GetBehaviour<Platform::Image>()) {}

void TargetImage::ReadColor(const Platform::Color& color, TweenValues& out) {
    out = {color.r, color.g, color.b, color.a};
}

Platform::Color TargetImage::WriteColor(Platform::Color color, const TweenValues& v) {
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    // Stops at the shorter of the value list and the four channels: {1, 0} sets r and g and keeps
    // b and a.
    for (int i = 0; i < v.Size() && i < 4; ++i) *channels[i] = v[i];
    return color;
}

TweenMoveData& TargetImage::GetTargetData(TweenMoveData& data) {
    if (Platform::Image* image = m_image.Get())
        TargetLayoutRect::ReadMove(image->Object().Rect(), data.TargetData());
    return data;
}

void TargetImage::SetTargetData(const TweenMoveData& data) {
    if (Platform::Image* image = m_image.Get())
        TargetLayoutRect::WriteMove(image->Object().Rect(), data.TargetData());
}

TweenRotationData& TargetImage::GetTargetData(TweenRotationData& data) {
    if (Platform::Image* image = m_image.Get())
        TargetLayoutRect::ReadRotation(image->Object().Rect(), data.TargetData());
    return data;
}

void TargetImage::SetTargetData(const TweenRotationData& data) {
    if (Platform::Image* image = m_image.Get())
        TargetLayoutRect::WriteRotation(image->Object().Rect(), data.TargetData());
}

TweenScaleData& TargetImage::GetTargetData(TweenScaleData& data) {
    if (Platform::Image* image = m_image.Get())
        TargetLayoutRect::ReadScale(image->Object().Rect(), data.TargetData());
    return data;
}

void TargetImage::SetTargetData(const TweenScaleData& data) {
    if (Platform::Image* image = m_image.Get())
        TargetLayoutRect::WriteScale(image->Object().Rect(), data.TargetData());
}

TweenFadeData& TargetImage::GetTargetData(TweenFadeData& data) {
    if (Platform::Image* image = m_image.Get()) data.TargetData() = {image->GetColor().a};
    return data;
}

void TargetImage::SetTargetData(const TweenFadeData& data) {
    Platform::Image* image = m_image.Get();
    if (!image || data.TargetData().Empty()) return;
    // Starts from the current colour, so a fade keeps whatever r, g and b are set at that moment.
    image->SetColor(image->GetColor().WithAlpha(data.TargetData()[0]));
}

TweenColorData& TargetImage::GetTargetData(TweenColorData& data) {
    if (Platform::Image* image = m_image.Get()) ReadColor(image->GetColor(), data.TargetData());
    return data;
}

void TargetImage::SetTargetData(const TweenColorData& data) {
    // The current colour is the base, so channels the list does not reach keep their values.
    if (Platform::Image* image = m_image.Get())
        image->SetColor(WriteColor(image->GetColor(), data.TargetData()));
}

}  // namespace Velmora::Tween
