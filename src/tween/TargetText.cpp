/*
 * Drives a label's colour and the whole number it displays. Colour conversion is borrowed from
 * TargetImage so both adapters treat short value lists alike, and number writes are formatted
 * here.
 */
#include "tween/TargetText.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/SceneObject.h"
#include "tween/TargetImage.h"

namespace Velmora::Tween {

TargetText::TargetText(Platform::SceneObject& go) : m_text(go.GetBehaviour<Platform::Text>()) {}

TweenFadeData& TargetText::GetTargetData(TweenFadeData& data) {
    if (Platform::Text* text = m_text.Get()) data.TargetData() = {text->GetColor().a};
    return data;
}

void TargetText::SetTargetData(const TweenFadeData& data) {
    Platform::Text* text = m_text.Get();
    if (!text || data.TargetData().Empty()) return;
    text->SetColor(text->GetColor().WithAlpha(data.TargetData()[0]));
}

TweenColorData& TargetText::GetTargetData(TweenColorData& data) {
    if (Platform::Text* text = m_text.Get()) TargetImage::ReadColor(text->GetColor(), data.TargetData());
    return data;
}

void TargetText::SetTargetData(const TweenColorData& data) {
    if (Platform::Text* text = m_text.Get())
        text->SetColor(TargetImage::WriteColor(text->GetColor(), data.TargetData()));
}

void TargetText::SetTargetData(const TweenNumberData& data) {
    Platform::Text* text = m_text.Get();
    if (!text || data.TargetData().Empty()) return;
    const float value = data.TargetData()[0];
    // Infinity and NaN would be formatted as words, so the label keeps its last number instead.
    if (!std::isfinite(value)) return;
    double whole = std::round(static_cast<double>(value));
    // Rounding -0.4 gives -0.0, which compares equal to 0.0 and is replaced by positive zero.
    if (whole == 0.0) whole = 0.0;  // no "-0" for a small negative value
    // Short numbers fit the string's inline buffer, so a counting label allocates nothing.
    char buf[64];
    // Fixed format with precision 0 gives digits without a decimal point or exponent.
    const auto res = std::to_chars(buf, buf + sizeof(buf), whole, std::chars_format::fixed, 0);
    if (res.ec != std::errc()) return;
    const std::string_view shown(buf, static_cast<std::size_t>(res.ptr - buf));
    // Steps from 2.1 to 2.4 all show "2", so the label is set only once.
    if (shown == text->GetText()) return;
    text->SetText(std::string(shown));
}

}  // namespace Velmora::Tween
