/*
 * The backdrop sets up camera and sky when enabled and drops the sky when disabled. The highlight
 * effect reads its renderers and starting alphas once in Start; each Update then turns the
 * direction to the camera by the model's negated angles and has Fade set one plane per component.
 * The spin collects drag through listener callbacks hooked up in Awake, and its Update turns the
 * object by the smoothing's velocity. The three behaviours share no state with one another.
 */
#include "maps/ShowcaseEffects.h"

#include <cmath>
#include <limits>

#include "battle/rules/BattleHost.h"
#include "maps/MapsChecks.h"
#include "maps/ShowcaseModel.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UIEventListener.h"

namespace vor {

// --- the special-supply backdrop -------------------------------------------------------------

void SpecialSupplyView::Awake() {
    VOR_HOOK(&SpecialSupplyView::Awake, this);
    // A camera assigned beforehand is kept, and OnEnable copes with none being found.
    if (!m_mainCamera) {
        m_mainCamera = maps::MainCamera();
    }
}

void SpecialSupplyView::OnEnable() {
    VOR_HOOK(&SpecialSupplyView::OnEnable, this);
    if (engine::Camera* main = m_mainCamera.get()) {
        main->gameObject()->SetActive(true);
        main->fieldOfView = 35.0f;
    }
    const engine::Skybox* sky = skyBox.get();
    // Without a sky box this passes null, the same call OnDisable makes to drop the sky.
    BattleHost::SkyBox(sky != nullptr ? sky->material() : nullptr);
}

void SpecialSupplyView::OnDisable() {
    VOR_HOOK(&SpecialSupplyView::OnDisable, this);
    BattleHost::SkyBox(nullptr);
}

// --- the highlight planes ---------------------------------------------------------------------

engine::MaterialPropertyBlock& ShipHightlightEffect::Block() {
    VOR_HOOK(&ShipHightlightEffect::Block);
    // One block serves the planes of every ship, which works because Fade empties it after each
    // use.
    static engine::MaterialPropertyBlock block;
    return block;
}

void ShipHightlightEffect::Start() {
    VOR_HOOK(&ShipHightlightEffect::Start, this);
    if (!TargetCamera) {
        TargetCamera = engine::Camera::main();
    }
    const auto read = [this](const engine::Ref<engine::GameObject>& plane, engine::Ref<engine::Renderer>& renderer,
                             float& alpha) {
        renderer = plane ? plane->GetComponent<engine::Renderer>() : nullptr;
        const engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
        // This alpha is the ceiling Fade scales down from, so a plane without a material gets 0
        // and stays hidden.
        alpha = material != nullptr ? material->GetColor(ColorName).a : 0.0f;
    };
    read(HightlightTopDown, _MatTopDown, _OriginAlphaTopDown);
    read(HightlightLeftRight, _MatLeftRight, _OriginAlphaLeftRight);
    read(HightlightFrontBack, _MatFrontBack, _OriginAlphaFrontBack);
}

void ShipHightlightEffect::Fade(engine::GameObject* plane, engine::Renderer* renderer, float v, float band,
                                float alpha) {
    VOR_HOOK(&ShipHightlightEffect::Fade, plane, renderer, v, band, alpha);
    static const int tint = engine::Shader::PropertyToID("_TintColor");
    // With band 0.85 and alpha 0.4, |v| = 1 shows the full 0.4, |v| = 0.575 gives (1 - 0.425 /
    // 0.85) * 0.4 = 0.2, and |v| of 0.15 or less gives 0. band is a divisor and has to stay above
    // zero.
    const float shown = engine::Mathf::Clamp01(1.0f - (1.0f - std::fabs(v)) / band) * alpha;
    engine::MaterialPropertyBlock& block = Block();
    if (shown != 0.0f) {
        if (!plane->activeSelf()) {
            plane->SetActive(true);
        }
        // Reading the renderer's own block first keeps its other properties when the tint is
        // replaced.
        renderer->GetPropertyBlock(block);
        const engine::Color c = block.GetColor(tint);
        block.SetColor(tint, {c.r, c.g, c.b, shown});
    } else {
        plane->SetActive(false);
    }
    renderer->SetPropertyBlock(block);
    // The block is shared, so anything left in it would reach the next plane that is hidden, as
    // that branch sets the block without reading one first.
    block.Clear();
}

void ShipHightlightEffect::Update() {
    VOR_HOOK(&ShipHightlightEffect::Update, this);
    const engine::Camera* viewer = TargetCamera.get();
    engine::Renderer* top = _MatTopDown.get();
    engine::Renderer* side = _MatLeftRight.get();
    engine::Renderer* front = _MatFrontBack.get();
    // One missing renderer stops the fading of all three planes, so a model needs the full set.
    if (viewer == nullptr || top == nullptr || side == nullptr || front == nullptr) {
        return;
    }
    const engine::Vector3 toViewer = viewer->transform()->position() - transform()->position();
    const float length = toViewer.magnitude();
    if (length == 0.0f) {
        return; // no direction to fade by
    }
    const engine::Vector3 e = transform()->rotation().eulerAngles();
    const engine::Vector3 d = engine::Quaternion::Euler(-e.x, -e.y, -e.z) * (toViewer / length);
    // For an unrotated model seen from straight above, d is (0, 1, 0): the top plane shows at its
    // full alpha, and the other two get v = 0, clamp to 0 and are switched off.
    Fade(top->gameObject(), top, d.y, AmountTopDown, _OriginAlphaTopDown);
    Fade(side->gameObject(), side, d.x, AmountLeftRight, _OriginAlphaLeftRight);
    Fade(front->gameObject(), front, d.z, AmountFrontBack, _OriginAlphaFrontBack);
}

// --- the smooth spin --------------------------------------------------------------------------

void SmoothSpinWithMouse::Awake() {
    VOR_HOOK(&SmoothSpinWithMouse::Awake, this);
    ui::UIEventListener* listener = ui::UIEventListener::Get(gameObject());
    // The callbacks go through this Ref and do nothing once it yields null, instead of holding a
    // bare this.
    engine::Ref<SmoothSpinWithMouse> self(this);
    ui::UIEventListener::Combine(listener->onDragStart, [self](engine::GameObject*) {
        if (SmoothSpinWithMouse* spin = self.get()) {
            spin->OnDragStart();
        }
    });
    ui::UIEventListener::Combine(listener->onDrag, [self](engine::GameObject*, engine::Vector2 delta) {
        if (SmoothSpinWithMouse* spin = self.get()) {
            spin->OnDrag(delta);
        }
    });
}

void SmoothSpinWithMouse::Start() {
    VOR_HOOK(&SmoothSpinWithMouse::Start, this);
    mTrans = transform();
}

void SmoothSpinWithMouse::OnDragStart() {
    VOR_HOOK(&SmoothSpinWithMouse::OnDragStart, this);
    // Both go to zero together, so what remained of the last drag's distance isn't added to the
    // new one.
    mNowRotate = mDragValue = 0.0f;
}

void SmoothSpinWithMouse::OnDrag(engine::Vector2 delta) {
    VOR_HOOK(&SmoothSpinWithMouse::OnDrag, this, delta);
    const int width = engine::Screen::width();
    // Checked before the sum, because a NaN taken into mDragValue would carry on through the
    // smoothing into the object's angles.
    if (!maps::Finite(delta) || width <= 0) {
        log::ErrorAt("SmoothSpinWithMouse.OnDrag", "delta must be finite and the screen known");
        return;
    }
    // At speed 20, a drag of 54 on a width of 1080 lowers the goal by 1.
    mDragValue -= speed * delta.x / static_cast<float>(width);
}

void SmoothSpinWithMouse::Update() {
    VOR_HOOK(&SmoothSpinWithMouse::Update, this);
    // mNowRotate isn't written to the object. It gives the smoothing its distance to the goal, and
    // as that closes the velocity dies away and the spin ends.
    mNowRotate = engine::Mathf::SmoothDamp(mNowRotate, mDragValue, mVelocity, smooth,
                                           std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    // An assigned target wins; otherwise the component's own transform, stored by Start, is spun.
    engine::Transform* spun = target ? target.get() : mTrans.get();
    if (spun != nullptr) {
        // The smoothing velocity itself is what turns it, in degrees a frame.
        spun->SetLocalEulerAngles(spun->localEulerAngles() + engine::Vector3{0.0f, mVelocity, 0.0f});
    }
}

} // namespace vor
