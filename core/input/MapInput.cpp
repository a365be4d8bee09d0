/*
 * Turns touches or mouse buttons into contact events and camera gestures. In each Update two
 * translators compare the new contact position with the last one and report events through
 * HandleTranslateResult; UpdateTouch or UpdateMouse then reads their flags to choose between move,
 * rotate and zoom. Start creates the translators, so it has to run before Update. A translator's
 * dragging flag outlives the lift until Dispose, which is how a move end can still be reported in
 * that frame.
 */
#include "core/input/MapInput.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

using engine::Application;
using engine::Input;
using engine::RuntimePlatform;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// A lone finger pans only this long (game time) after the second one lifted.
constexpr float kPanDelayAfterPinch = 0.5f;
// Two vertical swipes further apart than this angle (degrees) turn the camera.
constexpr float kRotateAngle = 120.0f;
constexpr float kWheelZoomScale = 500.0f;

bool IsPhone() {
    const RuntimePlatform p = Application::platform();
    return p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::Android;
}

bool IsEditor() {
    const RuntimePlatform p = Application::platform();
    return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::LinuxEditor;
}

// Interface ray-cast results, shared by every translator.
std::vector<engine::RaycastResult>& SharedResults() {
    // Kept between calls to reuse its storage, so each user has to clear it before a ray-cast.
    static std::vector<engine::RaycastResult> results;
    return results;
}

} // namespace

// --- Translator ---

MapInput::Translator::Translator(int id_, float threshold_, Handler handler_)
    : handler(std::move(handler_)), id(id_), fingerId(id_), threshold(threshold_) {}

// With no lift recorded, lastEndTime is 0 and the result is the whole game time so far.
float MapInput::Translator::sinceLastEndTime() const {
    VOR_HOOK(&MapInput::Translator::sinceLastEndTime, this);
    return engine::Time::time() - lastEndTime;
}

void MapInput::Translator::TranslateTouch() {
    VOR_HOOK(&MapInput::Translator::TranslateTouch, this);
    const engine::Touch touch = Input::GetTouch(id);
    // Another finger at this index starts without a jump.
    if (touch.fingerId != fingerId) {
        fingerId = touch.fingerId;
        position = touch.position;
    }
    // Moving and resting touches both go to Hold, which tells them apart by comparing positions.
    switch (touch.phase) {
    case TouchPhase::Began:
        Began(touch.position);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        End(touch.position);
        break;
    default:
        Hold(touch.position);
        break;
    }
}

void MapInput::Translator::TranslateMouse() {
    VOR_HOOK(&MapInput::Translator::TranslateMouse, this);
    const Vector2 p(Input::mousePosition());
    // The press is tested first because the button also counts as held in that frame. Going to
    // Hold instead would measure a jump from the place of the previous contact.
    if (Input::GetMouseButtonDown(id)) {
        Began(p);
    } else if (Input::GetMouseButtonUp(id)) {
        End(p);
    } else if (Input::GetMouseButton(id)) {
        Hold(p);
    }
}

// Began leaves draged and holded alone, so clearing them here is what lets the next contact count
// as a click again. lastEndTime is kept because the pan delay is measured from it after the finger
// has gone.
void MapInput::Translator::Dispose() {
    VOR_HOOK(&MapInput::Translator::Dispose, this);
    draged = false;
    holded = false;
    dragging = false;
    IsBeganOnUI = false;
    enable = false;
}

void MapInput::Translator::Reset() {
    VOR_HOOK(&MapInput::Translator::Reset, this);
    // At 0 it cannot be later than lastBeganTime, so isEnded turns false.
    lastEndTime = 0.0f;
    dragging = false;
}

void MapInput::Translator::Began(Vector2 p) {
    VOR_HOOK(&MapInput::Translator::Began, this, p);
    // Sampled once, at the press: a contact that later slides off the interface keeps the mark. It
    // is set before the handler runs because HandleTranslateResult filters on it.
    IsBeganOnUI = IsPointerOverUI();
    position = p;
    lastBeganTime = engine::Time::time();
    enable = true;
    handler(State::Began, *this);
}

void MapInput::Translator::Hold(Vector2 p) {
    VOR_HOOK(&MapInput::Translator::Hold, this, p);
    // Must be taken before position is overwritten. From (100, 100) to (104, 103) the delta is (4,
    // 3), its length 5, and the contact is dragging.
    delta = p - position;
    position = p;
    dragging = delta.magnitude() > 0.0f;
    if (dragging) {
        // BeganDrag is sent once per contact, ahead of the first Drag. draged stays set while the
        // finger rests, whereas dragging follows each update.
        if (!draged) {
            draged = true;
            handler(State::BeganDrag, *this);
        }
        handler(State::Drag, *this);
        return;
    }
    const float now = engine::Time::time();
    // A still contact reports Hold once per interval.
    if (now - lastBeganTime > threshold) {
        // The start time is reused as the start of the interval. With a threshold of 0.5, a press
        // at 10.0 first reports Hold in the first still update after 10.5, and the next report is
        // counted from there.
        lastBeganTime = now;
        holded = true;
        handler(State::Hold, *this);
    }
}

void MapInput::Translator::End(Vector2 p) {
    VOR_HOOK(&MapInput::Translator::End, this, p);
    // Set before the handler call, so isEnded is already true inside it. dragging keeps the value
    // of the last Hold, from which the update methods decide whether a move end is due.
    lastEndTime = engine::Time::time();
    delta = p - position;
    position = p;
    // Only a contact that neither moved nor reported a hold is a click.
    handler(draged || holded ? State::Ended : State::Click, *this);
}

bool MapInput::Translator::IsPointerOverUI() {
    VOR_HOOK(&MapInput::Translator::IsPointerOverUI);
    engine::EventSystem* es = engine::EventSystem::current();
    if (es == nullptr) {
        return false;
    }
    // Without touches the pointer is the mouse, and the event system's own test is enough.
    if (Input::touchCount() == 0) {
        return es->IsPointerOverGameObject();
    }
    auto& results = SharedResults();
    // All current touches are tested, not just the one that began, so one finger over the
    // interface is enough for true.
    for (const engine::Touch& touch : Input::touches()) {
        engine::PointerEventData data(es);
        data.position = touch.position;
        results.clear();
        es->RaycastAll(data, results);
        if (!results.empty()) {
            results.clear();
            return true;
        }
    }
    return false;
}

// --- MapInput ---

MapInput* MapInput::Get(float holdThreshold, engine::GameObject* gameObject) {
    VOR_HOOK(&MapInput::Get, holdThreshold, gameObject);
    VOR_FAIL_NULL_V(gameObject, nullptr);
    MapInput* input = gameObject->GetComponent<MapInput>();
    if (input == nullptr) {
        input = gameObject->AddComponent<MapInput>();
    }
    if (input != nullptr) {
        // The translators copy this value when Start creates them, so it has to be set before then
        // to reach them.
        input->mHoldThreshold = holdThreshold;
    }
    return input;
}

void MapInput::EnableBeganOnUI(bool enable) {
    VOR_HOOK(&MapInput::EnableBeganOnUI, this, enable);
    mEnableBeganOnUI = enable;
}

void MapInput::Reset() {
    VOR_HOOK(&MapInput::Reset, this);
    for (auto& t : mTranslators) {
        // The slots are empty until Start has run.
        if (t) {
            t->Reset();
        }
    }
}

void MapInput::HandleTranslateResult(State state, Translator& translator) {
    VOR_HOOK(&MapInput::HandleTranslateResult, this, state, translator);
    // The mark lasts through the lift, so the whole contact is dropped, its Ended or Click
    // included.
    if (translator.IsBeganOnUI && !mEnableBeganOnUI) {
        return;
    }
    const std::function<void(int, Vector2)>* callback = nullptr;
    Vector2 value = translator.position;
    switch (state) {
    case State::Began:
        callback = &onBegan;
        break;
    case State::Hold:
        callback = &onHold;
        break;
    case State::Drag:
        callback = &onDrag;
        value = translator.delta;
        break;
    case State::Click:
        callback = &onClick;
        break;
    case State::Ended:
        callback = &onEnded;
        break;
    case State::BeganDrag:
        callback = &onBeganDrag;
        break;
    }
    // Calling an empty std::function would throw, so callbacks nobody assigned are skipped.
    if (callback != nullptr && *callback) {
        (*callback)(translator.id, value);
    }
}

void MapInput::Start() {
    VOR_HOOK(&MapInput::Start, this);
    // Holds an engine reference instead of a bare this, so an event arriving after the component
    // is destroyed is ignored.
    auto dispatch = [self = engine::Ref<MapInput>(this)](State state, Translator& t) {
        if (MapInput* input = self.get()) {
            input->HandleTranslateResult(state, t);
        }
    };
    for (int i = 0; i < 2; ++i) {
        // The index serves as touch index, mouse button number and the id given to callbacks.
        mTranslators[static_cast<std::size_t>(i)] = std::make_unique<Translator>(i, mHoldThreshold, dispatch);
    }
    // Scales movement to a reference density so that the same finger travel pans equally far on
    // different screens: a phone at 700 dpi gets 350 / 700 = 0.5, one at 350 dpi gets 1. A missing
    // dpi must be replaced because it is the divisor.
    const float dpi = engine::Screen::dpi() > 0.0f ? engine::Screen::dpi() : 96.0f;
    const float k = IsPhone() ? 350.0f : 96.0f;
    mPixelScale = Vector2(k / dpi, k / dpi);
}

void MapInput::Update() {
    VOR_HOOK(&MapInput::Update, this);
    if (DebugTouch || IsPhone()) {
        UpdateTouch();
    } else {
        UpdateMouse();
    }
}

bool MapInput::BlockedByUI() const {
    VOR_HOOK(&MapInput::BlockedByUI, this);
    // One contact that began on the interface blocks the camera gestures of both.
    return !mEnableBeganOnUI && (mTranslators[0]->IsBeganOnUI || mTranslators[1]->IsBeganOnUI);
}

void MapInput::UpdateTouch() {
    VOR_HOOK(&MapInput::UpdateTouch, this);
    Translator& t0 = *mTranslators[0];
    Translator& t1 = *mTranslators[1];
    const int count = Input::touchCount();
    // A lifted touch is still listed in its last frame, so the contact is disposed of one update
    // after End, once the move end has had its chance.
    if (count == 0) {
        for (auto& t : mTranslators) {
            if (t->enable) {
                t->Dispose();
            }
        }
        return;
    }
    if (count == 1) {
        if (t1.enable) {
            t1.Dispose();
        }
        t0.TranslateTouch();
    } else {
        t0.TranslateTouch();
        t1.TranslateTouch();
    }
    if (BlockedByUI() || !t0.dragging) {
        return;
    }
    // Also entered while a second finger rests on the screen or is just lifting. The enable test
    // inside then sends nothing, so a second finger suspends the pan.
    if (!t1.dragging || t1.isEnded()) {
        // One-finger pan, held back for a moment after a pinch.
        if (t1.sinceLastEndTime() > kPanDelayAfterPinch && !t1.enable) {
            Vector2 d = t0.delta;
            if (!IsEditor()) {
                d = Vector2::Scale(d, mPixelScale);
            }
            if (t0.isEnded()) {
                if (onMoveEnd) {
                    onMoveEnd(d);
                }
            } else if (onMove) {
                onMove(d);
            }
        }
        return;
    }
    const Vector2 p0 = t0.position;
    const Vector2 p1 = t1.position;
    // Undoing each movement gives the points of the previous update, needed for the change in
    // distance below.
    const Vector2 q0 = p0 - t0.delta;
    const Vector2 q1 = p1 - t1.delta;
    const bool vertical = engine::Mathf::Abs(t0.delta.y) > engine::Mathf::Abs(t0.delta.x) &&
                          engine::Mathf::Abs(t1.delta.y) > engine::Mathf::Abs(t1.delta.x);
    if (vertical) {
        // Movements of (0, 10) and (0, -10) are 180 degrees apart and rotate; two fingers moving
        // the same way are near 0 and do nothing.
        if (Vector2::Angle(t0.delta, t1.delta) > kRotateAngle) {
            // The finger further right sets the direction: moving it up gives a positive x, moving
            // it down a negative one.
            const float d = p0.x > p1.x ? t0.delta.y : t1.delta.y;
            if (onRotate) {
                onRotate(Vector2(d * mPixelScale.y, 0.0f));
            }
        }
        // Mostly vertical pairs stop here, so they do not zoom even when their distance changes.
        return;
    }
    // Positive when the fingers spread: a distance of 200 now against 180 before gives 20, in
    // unscaled pixels.
    const float zoom = Vector2::Distance(p0, p1) - Vector2::Distance(q0, q1);
    if (zoom != 0.0f && onZoom) {
        onZoom(zoom);
    }
}

void MapInput::UpdateMouse() {
    VOR_HOOK(&MapInput::UpdateMouse, this);
    Translator& t0 = *mTranslators[0];
    Translator& t1 = *mTranslators[1];
    t0.TranslateMouse();
    t1.TranslateMouse();
    if (BlockedByUI()) {
        return;
    }
    // The left button's drag comes before the right button's, and the wheel counts only when
    // neither drags.
    if (t0.dragging) {
        if (t0.isEnded()) {
            if (onMoveEnd) {
                onMoveEnd(t0.delta);
            }
        } else if (onMove) {
            onMove(t0.delta);
        }
    } else if (t1.dragging) {
        if (onRotate) {
            onRotate(t1.delta);
        }
    } else if (const float axis = Input::GetAxis("Mouse ScrollWheel"); axis != 0.0f) {
        if (onZoom) {
            onZoom(axis * kWheelZoomScale);
        }
    }
    // Has to follow the callbacks, because Dispose clears the dragging flag that the move end
    // depends on. Without it the flag would stay set after the release and the move end would
    // repeat in every frame.
    for (auto& t : mTranslators) {
        if (t->isEnded() && t->enable) {
            t->Dispose();
        }
    }
}

} // namespace vor
