#pragma once
// Animation clips with their events, and animators whose current state a test scripts:
//
//     AnimationClip clip("Fire");  clip.frameRate = 30;  clip.length = 2;
//     animator->SetCurrentState(0, {.normalizedTime = 1.25f, .length = 2}, {{&clip, 1}});

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/DataAssets.h"

namespace vor::engine {

enum class SendMessageOptions { RequireReceiver = 0, DontRequireReceiver = 1 };

struct AnimationEvent {
    std::string functionName;
    float time = 0.0f;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    Ref<Object> objectReferenceParameter;
    SendMessageOptions messageOptions = SendMessageOptions::RequireReceiver;
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// What a curve gives before its first key and after its last.
enum class CurveWrap { Clamp = 0, Extrapolate = 1 };

struct AnimationCurve {
    std::vector<Keyframe> keys;
    CurveWrap wrap = CurveWrap::Clamp;
    // The curve's value at `time`: cubic Hermite between the keys around it (by their
    // tangents); outside them the first or last key's value (Clamp) or the straight line of
    // the end segment carried on (Extrapolate; a single key's value everywhere); 0 without keys.
    float Evaluate(float time) const;
};

class AnimationClip : public Object {
public:
    explicit AnimationClip(std::string_view name = "") : Object(name) {}
    float frameRate = 60.0f;
    float length = 0.0f;

    void AddEvent(const AnimationEvent& evt) { m_events.push_back(evt); }
    // Like the engine's: a copy, written back whole through SetEvents.
    std::vector<AnimationEvent> events() const { return m_events; }
    void SetEvents(std::vector<AnimationEvent> events) {
        m_events = std::move(events);
        ++m_eventWrites;
    }
    int eventWrites() const { return m_eventWrites; }

private:
    std::vector<AnimationEvent> m_events;
    int m_eventWrites = 0;
};

struct AnimatorStateInfo {
    float normalizedTime = 0.0f; // whole loops plus the fraction of the current one
    float length = 0.0f;         // seconds
    float speed = 1.0f;
    int shortNameHash = 0;
    bool loop = false;
};

struct AnimatorClipInfo {
    Ref<AnimationClip> clip;
    float weight = 1.0f;
};

class Animator : public Behaviour {
public:
    Animator() = default;

    // The id of a parameter or state name: a stable hash (32-bit FNV-1a), the same in every run.
    static int StringToHash(std::string_view name);

    RuntimeAnimatorController* runtimeAnimatorController() const { return m_controller.get(); }
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller) { m_controller = controller; }

    int layerCount() const { return static_cast<int>(m_layers.size()); }
    // The default state (with an error line) for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
    int GetCurrentAnimatorClipInfoCount(int layerIndex) const;

    // --- scripted state ---
    void SetCurrentState(int layerIndex, AnimatorStateInfo state, std::vector<AnimatorClipInfo> clips);

    // Plays a state by name; recorded (the last state asked for and how many plays).
    void Play(std::string_view stateName) {
        m_played.assign(stateName);
        ++m_playCount;
    }
    // Plays a state of a layer from a normalised time: the layer's current state becomes it
    // (the layer is made when missing).
    void Play(std::string_view stateName, int layer, float normalizedTime);
    // Playback speed of every layer (0 holds the current frame).
    float speed = 1.0f;
    const std::string& playedState() const { return m_played; }
    int playCount() const { return m_playCount; }
    // Stops playback; recorded (how many stops).
    void StopPlayback() { ++m_stopCount; }
    int stopPlaybackCount() const { return m_stopCount; }

    // Parameters by id (StringToHash of the name). Headless: stored, never evaluated; an
    // unset parameter reads as 0 / false. The first set of an id may allocate, later ones not.
    bool isInitialized() const { return true; }
    void SetFloat(int id, float value) { Slot(id).value = value; }
    float GetFloat(int id) const;
    void SetBool(int id, bool value) { Slot(id).value = value ? 1.0f : 0.0f; }
    bool GetBool(int id) const { return GetFloat(id) != 0.0f; }

private:
    struct Parameter {
        int id = 0;
        float value = 0.0f;
    };
    Parameter& Slot(int id);
    std::vector<Parameter> m_parameters;

    Ref<RuntimeAnimatorController> m_controller;
    struct Layer {
        AnimatorStateInfo state;
        std::vector<AnimatorClipInfo> clips;
    };
    const Layer* Find(int layerIndex, const char* operation) const;
    std::vector<Layer> m_layers;
    std::string m_played;
    int m_playCount = 0;
    int m_stopCount = 0;
};

} // namespace vor::engine
