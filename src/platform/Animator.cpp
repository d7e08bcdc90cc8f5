/*
 * Runs a small state machine: Awake picks the starting state, Update advances its time and Play
 * switches to another. The current state is held as an index into states, so CurrentState checks
 * the range on each read and gives null when nothing is current. Parameters are found by a linear
 * search and only stored and read back; setting one does not switch the state.
 */
#include "platform/Animator.h"

namespace Velmora::Platform {

// A defaultState that names no existing state leaves nothing playing, since entry 0 is taken only
// when the name is empty.
void Animator::Awake() {
    if (!defaultState.empty()) Play(defaultState);
    else if (!states.empty()) m_current = 0;
}

void Animator::Update(float dt) {
    // Counted down before the state check, so a transition runs out even without a current state.
    // The value may end below zero, which still reads as finished.
    if (m_transitionLeft > 0.0f) m_transitionLeft -= dt;
    const AnimatorState* state = CurrentState();
    if (!state) return;
    // A length of zero or less counts as one second, which avoids a division by zero. With length
    // 2, a dt of 0.5 adds 0.25.
    float length = state->length > 0.0f ? state->length : 1.0f;
    m_normalizedTime += dt / length;
    // Looping states keep counting past 1 like the integer part counts loops.
}

// The first state with the name wins. Playing the current state again restarts it from 0, while an
// unknown name returns false and changes nothing.
bool Animator::Play(std::string_view stateName, float transitionSeconds) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            m_current = static_cast<int>(i);
            m_normalizedTime = 0.0f;
            m_transitionLeft = transitionSeconds > 0.0f ? transitionSeconds : 0.0f;
            MarkVisualDirty();
            return true;
        }
    }
    return false;
}

const AnimatorState* Animator::CurrentState() const {
    if (m_current < 0 || m_current >= static_cast<int>(states.size())) return nullptr;
    return &states[m_current];
}

bool Animator::CurrentStateHasTag(std::string_view tag) const {
    const AnimatorState* s = CurrentState();
    return s && s->tag == tag;
}

const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::FindTyped(std::string_view name, AnimatorParameterType type) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name && p.type == type) return &p;
    return nullptr;
}

AnimatorParameter* Animator::FindMutable(std::string_view name, AnimatorParameterType type) {
    // The cast is allowed because this method is non-const, so the parameter it finds is
    // modifiable.
    return const_cast<AnimatorParameter*>(FindTyped(name, type));
}

// Like the other setters, ignores a name that is absent or belongs to another type.
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = FindMutable(name, AnimatorParameterType::Float)) p->floatValue = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = FindMutable(name, AnimatorParameterType::Int)) p->intValue = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = FindMutable(name, AnimatorParameterType::Bool)) p->boolValue = value;
}
void Animator::SetTrigger(std::string_view name) {
    // Triggers share boolValue with Bool parameters and stay set until ResetTrigger.
    if (auto* p = FindMutable(name, AnimatorParameterType::Trigger)) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = FindMutable(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}
// Typed reads: two parameters may share a name with different types.
float Animator::GetFloat(std::string_view name) const {
    const auto* p = FindTyped(name, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = FindTyped(name, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = FindTyped(name, AnimatorParameterType::Bool);
    // A Bool hides a Trigger of the same name, even when the Bool is false.
    if (!p) p = FindTyped(name, AnimatorParameterType::Trigger);
    return p && p->boolValue;
}

}  // namespace Velmora::Platform
