/*
 * Drives a ship's dissolve effect for jumping in and out, and swaps its hull material while it is
 * invisible or invincible. The constructor collects the renderers and picks the hull. A jump runs
 * Begin, repeated steps, then End: Begin writes a start amount to the renderers' property blocks,
 * and each step reads that amount back and moves it, so no progress is kept in the controller. The
 * material swaps share one slot for the made material, so ending either effect puts the ship's own
 * material back.
 */
#include "battle/view/DecalController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "battle/rules/FightRuntimes.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"

namespace vor::Logic::Fight {

// One scratch block shared by all controllers, created by the first constructor; the lasting
// values live in the renderers.
std::unique_ptr<engine::MaterialPropertyBlock> DecalController::s_MaterialPropertyBlock;

namespace {

constexpr float kJumpEdge = 0.01f;
constexpr const char* kInvisibleShader = "Custom/Hero/VF-CubeBumpSpep_Invisible";
constexpr const char* kGhostShader = "Custom/Ship/Ghost";

bool IsHull(const engine::MeshRenderer& r) {
    // The match ignores case: "SHIP_01_Body" counts as a hull, "ship_12" does not.
    std::string name = r.gameObject()->name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("ship_0") != std::string::npos && r.sharedMaterial() != nullptr;
}

} // namespace

DecalController::DecalController(Core* core) : m_core(core) {
    // Made before the early return below, so Set and Step can dereference it even for a controller
    // without a ship.
    if (s_MaterialPropertyBlock == nullptr) {
        s_MaterialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
    }
    if (core == nullptr || core->gameObject() == nullptr) {
        return;
    }
    // The false leaves out inactive children. The list is taken once here, so renderers added to
    // the ship later are not dissolved.
    for (engine::MeshRenderer* r : core->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        m_renderers.emplace_back(r);
        if (IsHull(*r)) {
            // With several matches the last one wins.
            m_shipRenderer = r;
        }
    }
    if (engine::MeshRenderer* hull = m_shipRenderer.get()) {
        // Remembered before any swap, since EndAlternate needs it to restore the hull.
        m_shipMaterial = hull->sharedMaterial();
    }
}

DecalController::~DecalController() {
    // A made material can still be in the slot here, because the effect was not ended or
    // EndAlternate found the hull or its own material gone.
    if (engine::Material* left = m_invisibleMaterial.get()) {
        engine::Object::Destroy(left);
    }
}

void DecalController::Say(const char* what) const {
    VOR_HOOK(&DecalController::Say, this, what);
    if (!ui::ScreenLog::HasSink()) {
        return;
    }
    const engine::GameObject* ship = m_core ? m_core->gameObject() : nullptr;
    ui::ScreenLog::Write(std::string("DecalController: ") + (ship != nullptr ? ship->name() : std::string()) + " " +
                         what);
}

void DecalController::Set(float amount, float edge, bool materialOnly) {
    VOR_HOOK(&DecalController::Set, this, amount, edge, materialOnly);
    const auto& ids = FightDefines::Hash();
    engine::MaterialPropertyBlock& block = *s_MaterialPropertyBlock;
    for (const auto& ref : m_renderers) {
        engine::MeshRenderer* r = ref.get();
        if (r == nullptr || (materialOnly && r->sharedMaterial() == nullptr)) {
            continue;
        }
        // Emptied and refilled for each renderer, so that one renderer's values do not reach the
        // next and its other properties survive the write.
        block.Clear();
        r->GetPropertyBlock(block);
        block.SetFloat(ids.DisintegrateAmountParameterHash, amount);
        block.SetFloat(ids.EdgeRangeRenderParameterHash, edge);
        r->SetPropertyBlock(block);
    }
}

void DecalController::Step(float delta) {
    VOR_HOOK(&DecalController::Step, this, delta);
    // A NaN would pass through the clamp, be stored in the block and spoil every later step, so a
    // non-finite delta counts as no movement.
    if (!std::isfinite(delta)) {
        delta = 0.0f;
    }
    const int id = FightDefines::Hash().DisintegrateAmountParameterHash;
    engine::MaterialPropertyBlock& block = *s_MaterialPropertyBlock;
    for (const auto& ref : m_renderers) {
        if (engine::MeshRenderer* r = ref.get()) {
            block.Clear();
            r->GetPropertyBlock(block);
            // Each renderer advances from its own stored amount. After BeginLeapOut writes 0.01,
            // steps of 0.25 give 0.26, 0.51, 0.76 and then 1.01, which is clamped to 1.
            block.SetFloat(id, std::clamp(block.GetFloat(id) + delta, -1.0f, 1.0f));
            r->SetPropertyBlock(block);
        }
    }
}

void DecalController::BeginLeapIn() {
    VOR_HOOK(&DecalController::BeginLeapIn, this);
    Set(-0.01f, kJumpEdge, false);
    Say("jump in");
}

void DecalController::LeapIning(float percent) {
    VOR_HOOK(&DecalController::LeapIning, this, percent);
    // Jumping in runs on the negative side: from -0.01 a percent of 0.25 gives -0.26, down to -1
    // at the lowest. The percent is added on every call, so it is the share since the last call,
    // not the total so far.
    Step(-percent);
}

void DecalController::EndLeapIn() {
    VOR_HOOK(&DecalController::EndLeapIn, this);
    // Leaves the negative range in one write, whatever amount the steps reached, and closes the
    // edge.
    Set(0.001f, 0.0f, false);
}

void DecalController::BeginLeapOut() {
    VOR_HOOK(&DecalController::BeginLeapOut, this);
    Set(0.01f, kJumpEdge, false);
    Say("jump out");
}

void DecalController::LeapOuting(float percent) {
    VOR_HOOK(&DecalController::LeapOuting, this, percent);
    Step(percent);
}

void DecalController::EndLeapOut() {
    VOR_HOOK(&DecalController::EndLeapOut, this);
    // Sets the full amount even if the steps fell short of 1; renderers without a material are
    // passed over.
    Set(1.0f, 0.0f, true);
}

void DecalController::Sneak() {
    VOR_HOOK(&DecalController::Sneak, this);
    // Testing activeSelf first keeps repeated calls from writing the message again.
    if (Core* core = m_core.get(); core != nullptr && core->gameObject()->activeSelf()) {
        core->gameObject()->SetActive(false);
        Say("hidden");
    }
}

// Puts a material made from the named shader on the hull. True means the hull and its own material
// exist, not that the shader was found: without it, a material already in the slot is used, or the
// hull stays as it is.
bool DecalController::BeginAlternate(const char* shaderName, bool ghost) {
    VOR_HOOK(&DecalController::BeginAlternate, this, shaderName, ghost);
    engine::MeshRenderer* hull = m_shipRenderer.get();
    const engine::Material* own = m_shipMaterial.get();
    if (hull == nullptr || own == nullptr) {
        return false;
    }
    if (const engine::Shader* shader = engine::Shader::Find(shaderName)) {
        // The slot holds one material: one left by an overlapping Begin goes first.
        if (engine::Material* left = m_invisibleMaterial.get()) {
            engine::Object::Destroy(left);
        }
        // Adopt takes over the unique_ptr, so from here on the material must be ended with
        // Destroy.
        engine::Material* made = engine::Object::Adopt(std::make_unique<engine::Material>(shader));
        // Carries over the ship's own texture, so the new shader draws with the same picture.
        made->SetMainTexture(own->mainTexture());
        if (ghost) {
            made->SetColor("_RimColor", engine::Color{1.0f, 1.0f, 8.0f / 255.0f, 1.0f});
            made->SetFloat("_RimPower", 1.5f);
            made->SetFloat("_Brightness", 2.0f);
        }
        m_invisibleMaterial = made;
    }
    if (engine::Material* slot = m_invisibleMaterial.get()) {
        hull->SetMaterial(slot);
    }
    return true;
}

void DecalController::EndAlternate() {
    VOR_HOOK(&DecalController::EndAlternate, this);
    engine::MeshRenderer* hull = m_shipRenderer.get();
    engine::Material* own = m_shipMaterial.get();
    if (hull == nullptr || own == nullptr) {
        return;
    }
    // The hull gets its own material back before the made one is destroyed, so it is not left
    // pointing at a destroyed material.
    hull->SetMaterial(own);
    if (engine::Material* slot = m_invisibleMaterial.get()) {
        engine::Object::Destroy(slot);
    }
    m_invisibleMaterial = nullptr;
}

void DecalController::BeginInvisible() {
    VOR_HOOK(&DecalController::BeginInvisible, this);
    if (BeginAlternate(kInvisibleShader, false)) {
        Say("invisible on");
    }
}

void DecalController::EndInvisible() {
    VOR_HOOK(&DecalController::EndInvisible, this);
    EndAlternate();
    Say("invisible off");
}

void DecalController::BeginInvincible(const std::string& name) {
    VOR_HOOK(&DecalController::BeginInvincible, this, name);
    if (BeginAlternate(kGhostShader, true)) {
        Say("invincible on");
    }
}

void DecalController::EndInvincible() {
    VOR_HOOK(&DecalController::EndInvincible, this);
    EndAlternate();
    Say("invincible off");
}

} // namespace vor::Logic::Fight
