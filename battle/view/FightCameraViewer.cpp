/*
 * Runs a camera along an animated path while it looks at a chosen target. SetViewTransform starts
 * BeginRoutine, which attaches the camera and then checks the target at the end of each frame;
 * UnSetViewTransform replaces it with EndRoutine, which detaches the camera. `m_viewPathing` says
 * whether a view is on, and `m_routine` holds the running coroutine so that it can be stopped
 * before another starts. Callbacks are told before and after the wait that opens or closes a view.
 */
#include "battle/view/FightCameraViewer.h"

#include <string>

#include "core/time/HostCoroutineManager.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"

namespace vor::Logic::Fight {

namespace {

constexpr double kRestartGap = 1.0; // seconds of real time between two starts

std::string NameOf(const engine::Transform* t) {
    return t != nullptr ? t->gameObject()->name() : std::string("none");
}

} // namespace

void FightCameraViewer::Start() {
    VOR_HOOK(&FightCameraViewer::Start, this);
    SetUp();
}

// Taken before the first frame, or at the first call that needs it when that comes earlier.
void FightCameraViewer::SetUp() {
    VOR_HOOK(&FightCameraViewer::SetUp, this);
    if (m_setUp) {
        return;
    }
    m_setUp = true;
    m_currentTrans = transform();
    if (auto* animator = GetComponentInChildren<engine::CameraPathAnimator>(true)) {
        m_viewPathAnimator = animator;
        // The path stays off until a view begins.
        animator->SetEnabled(false);
    }
    // Holds the last known position of the viewed object, so that the path still has something to
    // face when that object goes.
    m_cacheViewTrans = engine::GameObject::Create("CacheViewTrans", transform())->transform();
}

void FightCameraViewer::SetViewCamera(engine::Camera* camera) {
    VOR_HOOK(&FightCameraViewer::SetViewCamera, this, camera);
    m_viewCamera = camera;
}

void FightCameraViewer::SetCallbackFunc(IFightCameraViewer::Before before, After after, Suspend suspend) {
    VOR_HOOK(&FightCameraViewer::SetCallbackFunc, this, before, after, suspend);
    m_viewCameraBeforeAction = std::move(before);
    m_viewCameraAfterAction = std::move(after);
    m_viewCameraSuspendAction = std::move(suspend);
}

void FightCameraViewer::SetViewTransform(engine::Transform* trans, std::int32_t radius, bool enableFind, bool uiState) {
    VOR_HOOK(&FightCameraViewer::SetViewTransform, this, trans, radius, enableFind, uiState);
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // Refused while a view is on or within a second of the last accepted start. After a start at
    // 10.0 that ends at 10.4, a call at 10.9 is ignored and one at 11.1 is taken.
    if (m_viewPathing || now - m_lastViewTimer <= kRestartGap) {
        return;
    }
    SetUp();
    m_lastViewTimer = now;
    m_viewPathing = true;
    m_suspendTimer = 0.0f;
    m_currentViewTrans = trans;
    m_radius = static_cast<float>(radius);
    ui::ScreenLog::Write("FightCameraViewer: view " + NameOf(trans));
    // An end routine may still be waiting from the previous view; left running, it would detach
    // the camera from the new one.
    StopRunning();
    Run(BeginRoutine(enableFind, uiState));
}

// Retargets a running view at once, without the callback and wait that a timed switch goes
// through.
void FightCameraViewer::ChangeViewTransform(engine::Transform* trans, std::int32_t radius) {
    VOR_HOOK(&FightCameraViewer::ChangeViewTransform, this, trans, radius);
    if (!m_viewPathing || trans == nullptr) {
        return;
    }
    m_currentViewTrans = trans;
    m_radius = static_cast<float>(radius);
    if (engine::Transform* cache = m_cacheViewTrans.get()) {
        cache->SetPosition(trans->position());
    }
    // Gives the new target a full interval before the suspend callback is asked for another.
    m_suspendTimer = 0.0f;
    if (engine::CameraPathAnimator* animator = m_viewPathAnimator.get()) {
        animator->SetEnabled(true);
        animator->orientationTarget = trans;
        animator->Play();
    }
    ui::ScreenLog::Write("FightCameraViewer: switch " + NameOf(trans));
}

void FightCameraViewer::UnSetViewTransform(bool uiState) {
    VOR_HOOK(&FightCameraViewer::UnSetViewTransform, this, uiState);
    if (!m_viewPathing) {
        return;
    }
    m_viewPathing = false;
    m_suspendTimer = 0.0f;
    StopRunning();
    ui::ScreenLog::Write("FightCameraViewer: end");
    Run(EndRoutine(uiState));
}

void FightCameraViewer::StopRunning() {
    VOR_HOOK(&FightCameraViewer::StopRunning, this);
    if (m_routine != 0) {
        HostCoroutineManager::StopCoroutine(this, m_routine);
        m_routine = 0;
    }
}

void FightCameraViewer::Run(Routine routine) {
    VOR_HOOK(&FightCameraViewer::Run, this, std::move(routine));
    m_routine = HostCoroutineManager::StartCoroutine(this, std::move(routine));
}

void FightCameraViewer::Before(bool value) const {
    VOR_HOOK(&FightCameraViewer::Before, this, value);
    if (m_viewCameraBeforeAction) {
        m_viewCameraBeforeAction(value);
    }
}

// Keeps the stored target and the one the path faces in step. A null `line` means the change is
// not logged.
void FightCameraViewer::LookAt(engine::Transform* target, const char* line) {
    VOR_HOOK(&FightCameraViewer::LookAt, this, target, line);
    m_currentViewTrans = target;
    if (engine::CameraPathAnimator* animator = m_viewPathAnimator.get()) {
        animator->orientationTarget = target;
    }
    if (line != nullptr) {
        ui::ScreenLog::Write(std::string(line) + NameOf(target));
    }
}

Routine FightCameraViewer::BeginRoutine(bool enableFind, bool uiState) {
    Before(true);
    co_yield WaitForSeconds(m_intervalTime);
    if (m_viewCameraAfterAction) {
        m_viewCameraAfterAction(true, uiState);
    }
    if (engine::CameraPathAnimator* animator = m_viewPathAnimator.get()) {
        animator->SetEnabled(true);
        engine::Camera* camera = m_viewCamera.get();
        animator->animationObject = camera != nullptr ? camera->transform() : nullptr;
        // Read after the wait, so a target changed in the meantime is the one used.
        animator->orientationTarget = m_currentViewTrans.get();
        animator->Play();
    }
    const bool canFind = enableFind;
    while (true) {
        co_yield WaitForEndOfFrame{};
        if (!m_viewPathing) {
            co_return;
        }
        // Unscaled, so a slowed game does not delay the next switch.
        m_suspendTimer += engine::Time::unscaledDeltaTime();
        if (m_suspendTimer > static_cast<float>(m_suspendInterval)) {
            m_suspendTimer = 0.0f;
            if (m_viewCameraSuspendAction && canFind) {
                engine::Transform* next = m_viewCameraSuspendAction(m_currentViewTrans.get());
                // Getting the same object back means stay, and the view goes on without a wait.
                if (next != m_currentViewTrans.get()) {
                    // The object may be destroyed during the wait, so a Ref is carried across it
                    // and not the raw pointer.
                    engine::Ref<engine::Transform> chosen(next);
                    Before(true);
                    co_yield WaitForSeconds(m_intervalTime);
                    LookAt(chosen.get(), "FightCameraViewer: switch ");
                    continue;
                }
            }
        }
        engine::Transform* viewed = m_currentViewTrans.get();
        engine::Transform* self = m_currentTrans.get();
        if (viewed != nullptr && viewed->gameObject()->activeInHierarchy()) {
            if (self != nullptr) {
                engine::Vector3 towards = viewed->position() - self->position();
                // Beyond the radius, this object moves half a radius nearer each frame, on the
                // level. With a radius of 20 and a level distance of 50 it goes to 40, 30 and 20,
                // then stops, as 20 is no longer greater.
                if (towards.magnitude() > m_radius) {
                    towards.y = 0.0f;
                    self->SetPosition(self->position() + towards.normalized() * (m_radius * 0.5f));
                }
            }
            if (engine::Transform* cache = m_cacheViewTrans.get()) {
                // Refreshed each frame while the target is active, because its position may be out
                // of reach once it is gone.
                cache->SetPosition(viewed->position());
            }
            continue;
        }
        engine::CameraPathAnimator* animator = m_viewPathAnimator.get();
        const engine::Transform* target = animator != nullptr ? animator->orientationTarget.get() : nullptr;
        // The viewed object is gone or inactive, but the path still faces an active one. This also
        // holds after the fallback below, so from then on only the interval timer asks for a new
        // target.
        if (target != nullptr && target->gameObject()->activeInHierarchy()) {
            continue;
        }
        // A lost target is replaced at once, without the callback and wait of a timed switch,
        // since there is nothing left to look at.
        engine::Transform* offered = m_viewCameraSuspendAction && canFind ? m_viewCameraSuspendAction(viewed) : nullptr;
        if (offered != nullptr) {
            LookAt(offered, "FightCameraViewer: switch ");
        } else if (animator != nullptr) {
            animator->orientationTarget = m_cacheViewTrans.get();
        }
    }
}

// Mirrors the opening: callback, wait, callback, and only then is the camera released, so it keeps
// moving along the path during the wait.
Routine FightCameraViewer::EndRoutine(bool uiState) {
    Before(false);
    co_yield WaitForSeconds(m_intervalTime);
    if (m_viewCameraAfterAction) {
        m_viewCameraAfterAction(false, uiState);
    }
    if (engine::CameraPathAnimator* animator = m_viewPathAnimator.get()) {
        animator->animationObject = nullptr;
        animator->orientationTarget = nullptr;
        animator->Stop();
        animator->SetEnabled(false);
    }
    if (engine::Camera* camera = m_viewCamera.get()) {
        // Puts the camera back at its parent's origin, undoing what the path did to it.
        camera->transform()->SetLocalPosition(engine::Vector3{});
        camera->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
    // The routine is finishing by itself, so the next StopRunning has nothing to stop.
    m_routine = 0;
}

} // namespace vor::Logic::Fight
