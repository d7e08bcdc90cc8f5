/*
 * Declares the data of a small animation state machine and the component that plays it.
 * Parameters, states and the default state's name are content, handed by name and reference to the
 * visitor given to Fields. The current index and the two times are left out of Fields, so they
 * start afresh with each new Animator. Lookups return pointers into the public vectors, which stay
 * valid only until those vectors change.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/EnumNames.h"

namespace Velmora::Platform {

// The numbers have gaps and are repeated in the name table below, so the two must be changed
// together.
enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
VELMORA_ENUM_NAMES(AnimatorParameterType, {"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9})

struct AnimatorParameter {
    std::string name;
    // Decides which one of the three values below counts; Bool and Trigger both use boolValue.
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;

    // Visits all three values whatever the type is.
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("floatValue", floatValue);
        v("intValue", intValue);
        v("boolValue", boolValue);
    }
};

struct AnimatorState {
    std::string name;
    std::string tag;
    float length = 1.0f;  // seconds for one pass (normalised time 0 to 1)
    bool loop = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("tag", tag);
        v("length", length);
        v("loop", loop);
    }
};

// A minimal animation state machine: one base layer of named, tagged states whose normalised
// time advances with the frame, parameters, and timed transitions between states.
class Animator : public Behaviour {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    // Empty means the first entry of states.
    std::string defaultState;

    template <class V>
    void Fields(V& v) {
        v("parameters", parameters);
        v("states", states);
        v("defaultState", defaultState);
    }

    void Awake() override;
    void Update(float dt) override;

    // Switches to a state; with a transition time the layer is in transition meanwhile.
    bool Play(std::string_view stateName, float transitionSeconds = 0.0f);
    const AnimatorState* CurrentState() const;
    // The whole part counts finished passes: 2.25 is a quarter of the way through the third.
    float NormalizedTime() const { return m_normalizedTime; }
    bool IsInTransition() const { return m_transitionLeft > 0.0f; }
    bool CurrentStateHasTag(std::string_view tag) const;

    // Disregards the type: of two parameters sharing a name, the first in the list is returned.
    const AnimatorParameter* FindParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

private:
    const AnimatorParameter* FindTyped(std::string_view name, AnimatorParameterType type) const;
    AnimatorParameter* FindMutable(std::string_view name, AnimatorParameterType type);

    // Stays -1 until Awake or Play picks a state.
    int m_current = -1;
    float m_normalizedTime = 0.0f;
    // Seconds left of the transition; zero or less means there is none.
    float m_transitionLeft = 0.0f;
};

}  // namespace Velmora::Platform
