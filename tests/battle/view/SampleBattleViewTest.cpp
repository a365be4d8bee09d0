// The sample battle with the view installed under its scene root: the deployment aids in the
// prepare phase, ships dragged by injected touches through the gesture recogniser (moved in
// prepare, their path drawn as a ribbon through the real smoother in play), the formation
// remembered from one battle to the next, and the ships' looks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/InstallBattle.h"
#include "battle/rules/Aux.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/view/AssistRendererManager.h"
#include "battle/view/DecalController.h"
#include "battle/view/HightlightController.h"
#include "battle/view/HintController.h"
#include "battle/view/InstallBattleView.h"
#include "battle/view/PathRenderer.h"
#include "battle/view/PathRendererManager.h"
#include "battle/view/ShipViewPieces.h"
#include "core/files/ZtPlayerPrefs.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/lua/State.h"
#include "platform/ui/ScreenLog.h"
#include "tests/battle/core/SceneRootSupport.h"
#include "tests/battle/view/GestureTestSupport.h"
#include "tests/battle/view/ViewSceneSupport.h"

namespace vor::test {
namespace {

using engine::TouchPhase;
using engine::Vector3;
using testview::T;
using A = IAssistRendererManager::AssisType;

class SampleBattleViewTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        InstallBattle();
        InstallBattleView();
        ShipViewFactory::Register(&pieces); // other fixtures of this program reset the factory
        // A player of this process's own: tests running side by side share the preference
        // store, and each one's tear-down deletes its formation.
        ZtPlayerPrefs::PlayerUid = 4711000000 + getpid();
    }
    void TearDown() override {
        engine::Input::Reset();
        ZtPlayerPrefs::DeleteKey(AssistRendererManager::FormationKey(static_cast<std::int32_t>(BattleState::PVE),
                                                                     LuaFighterCreator::Instance().Data().fleetId),
                                 true);
        ZtPlayerPrefs::Save(); // the store outlives the test: leave it as found
        ZtPlayerPrefs::PlayerUid = 0;
        LuaFighterCreator::Instance().ClearBattlePlayer();
        FightRuntimes::LineUpMode = true;
        FightRuntimes::PathMode = false;
        engine::Resources::SetRoot("");
        SceneRootTest::TearDown();
        ShipViewFactory::Register(nullptr);
    }

    // A fresh engine and the sample battle, stepped until its prepare phase.
    GameManager* StartToPrepare(lua::State& lua) {
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        journal.clear();
        realNow = 0.0;
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        // The persistent root has its templates long before a battle, as after the login.
        FightRoot* fightRoot = FightRoot::Instance();
        StepUntil([&] { return fightRoot->LoadRate() >= 1.0f; }, 40);
        InstallBattleLua(lua);
        EXPECT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(4242)").ok);
        LuaFighterCreator::Instance().BuildGameData();
        engine::Screen::SetResolution(1280, 720, true);
        const ViewScene view = MakeViewScene();
        scene = view.scene;
        mainCamera = view.mainCamera;
        GameManager* gm = root = scene->AddComponent<GameManager>();
        FightTime::timeScale = 1.0f;
        StepUntil([&] { return gm->IsInState(GameState::Prepare); }, 400);
        EXPECT_TRUE(gm->IsInState(GameState::Prepare));
        return gm;
    }
    // A finger put down on the ship's place on the screen, moved by `by` pixels over `steps`
    // frames and lifted; `held` runs before the lift.
    void Drag(const Core* ship, engine::Vector2 by, int steps, const std::function<void()>& held = {}) {
        const Vector3 at = mainCamera->WorldToScreenPoint(ship->transform()->position());
        Touches({T(0, at.x, at.y, TouchPhase::Began)});
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            Touches({T(0, at.x + by.x * f, at.y + by.y * f)});
        }
        if (held) {
            held();
        }
        Touches({T(0, at.x + by.x, at.y + by.y, TouchPhase::Ended)});
        Touches({});
    }
    void Touches(std::vector<engine::Touch> touches) {
        engine::Input::SetTouches(std::move(touches));
        Step(0.05f);
    }
    Logic::Fight::ShipViewPieces pieces;
    static AssistRendererManager& Assist() { return dynamic_cast<AssistRendererManager&>(FightRoot::AssistRenderer()); }
    static std::vector<Vector3> Places(const CoreList& army) {
        std::vector<Vector3> out;
        for (const auto& ship : army) {
            out.push_back(ship->transform()->position());
        }
        return out;
    }
};

TEST_F(SampleBattleViewTest, TheFormationSetInPrepareComesBackInTheNextBattle) {
    std::vector<Vector3> saved;
    {
        lua::State lua;
        GameManager* gm = StartToPrepare(lua);
        for (A aid : {A::EmBattle, A::EmBattleFoe, A::BattleGrid}) {
            ASSERT_NE(Assist().Assist(aid), nullptr);
        }
        EXPECT_TRUE(Assist().Assist(A::EmBattle)->activeSelf());
        EXPECT_TRUE(Assist().Assist(A::BattleGrid)->activeSelf());
        EXPECT_FALSE(Assist().Assist(A::EmBattleFoe)->activeSelf()) << "the foe's area only in two-side battles";
        const CoreList& army = gm->GetPlayerArmy();
        ASSERT_GE(army.size(), 2u);
        for (const Vector3& p : Places(army)) {
            const Vector3 inside = Assist().CheckEmBattleBounds(p);
            EXPECT_NEAR(inside.x, p.x, 1e-2f) << "the default layout stands inside the own area";
            EXPECT_NEAR(inside.z, p.z, 1e-2f);
        }
        // The player moves one ship inside the area, as a drag during prepare does.
        Core* moved = army[0].get();
        const Vector3 to = Assist().CheckEmBattleBounds(moved->transform()->position() + Vector3{35, 0, -25});
        moved->transform()->SetPosition(to);
        std::vector<Vector3> last = Places(army);
        StepUntil(
            [&] {
                if (gm->IsInState(GameState::Prepare)) {
                    last = Places(army);
                }
                return gm->IsInState(GameState::Playing);
            },
            400);
        ASSERT_TRUE(gm->IsInState(GameState::Playing));
        saved = last;

        EXPECT_FALSE(Assist().Assist(A::EmBattle)->activeSelf()) << "play switches the areas off";

        // In play a drag from an own ship draws its path, shown as a ribbon through the smoother
        // while the finger is down and after it is lifted.
        Core* ship = army[1].get();
        auto& paths = dynamic_cast<PathRendererManager&>(FightRoot::PathRenderer());
        const auto ribbon = [&] {
            const PathRendererManager::InternalRenderer* display = paths.Find(ship);
            const PathRenderer* track = display != nullptr ? display->TrackPath() : nullptr;
            return track != nullptr && track->gameObject()->activeSelf() ? track->Mesh()->vertexCount() : 0;
        };
        Drag(ship, {0, 160}, 12, [&] { EXPECT_EQ(ribbon(), 2 * PathRenderer::MaxPoint) << "drawn while dragging"; });
        EXPECT_GE(ship->Engine()->Path().Points().size(), 2u) << "the drag left the ship its path";
        Step(0.05f);
        EXPECT_EQ(ribbon(), 2 * PathRenderer::MaxPoint) << "the planned path stays shown";
        engine::Object::Destroy(gm->gameObject());
        Step();
        ZtPlayerPrefs::Save(); // the next start resets the engine, as a restart would
    }
    lua::State lua;
    GameManager* gm = StartToPrepare(lua);
    const std::vector<Vector3> restored = Places(gm->GetPlayerArmy());
    ASSERT_EQ(restored.size(), saved.size());
    // Two decimals in the area's scaled frame: within a world unit.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_NEAR(restored[i].x, saved[i].x, 1.0f) << i;
        EXPECT_NEAR(restored[i].z, saved[i].z, 1.0f) << i;
    }
}

// The ships' looks in the sample battle: every ship dressed from the battle root's templates,
// a jump dissolving in to its rest value on every renderer, the own ship's highlight and
// weapon ring, an enemy's tactic warning and a buff's special effect loaded from data/.
TEST_F(SampleBattleViewTest, ShipsAreDressedJumpInAndShowTheirHintsAndEffects) {
    using Logic::Fight::HintController;
    std::vector<std::string> lines;
    struct Restore {
        ui::ScreenLog::Sink previous;
        ~Restore() { ui::ScreenLog::SetSink(std::move(previous)); } // also when an assertion ends the test
    } restore{ui::ScreenLog::SetSink([&](std::string_view l) { lines.emplace_back(l); })};
    lua::State lua;
    GameManager* gm = StartToPrepare(lua);
    StepUntil([&] { return gm->IsInState(GameState::Playing); }, 400);
    ASSERT_TRUE(gm->IsInState(GameState::Playing));
    auto hints = [](Core* c) { return dynamic_cast<HintController*>(c->Hint()); };
    Core* own = gm->GetPlayerArmy().front().get();
    Core* enemy = nullptr;
    for (Core* c : engine::Object::FindObjectsOfType<Core>()) {
        if (TagUtility::IsEnemy(c->gameObject())) {
            enemy = c;
        }
    }
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(hints(own) != nullptr && hints(enemy) != nullptr) << "the view's ship pieces";
    EXPECT_TRUE(hints(own)->m_weaponHint && hints(own)->m_pointerTacticalHint && hints(own)->m_freeTacticalHint);
    EXPECT_TRUE(hints(own)->m_rangeTacticalHint) << "an own ship has the range hint";
    EXPECT_FALSE(hints(enemy)->m_rangeTacticalHint) << "an enemy has none";
    EXPECT_TRUE(hints(enemy)->m_lineTacticalHint && hints(enemy)->m_fullTacticalHint);
    EXPECT_FALSE(hints(enemy)->m_weaponHint) << "an enemy has no weapon ring";
    EXPECT_EQ(hints(own)->m_lineTacticalHint->gameObject()->name(), "Misc0012p_Line(Clone)");
    EXPECT_EQ(hints(enemy)->m_lineTacticalHint->gameObject()->name(), "Misc0012p_Line_Foe(Clone)") << "foe variant";
    EXPECT_EQ(hints(enemy)->m_jumpObject->name(), "OutPlane(Clone)");

    // A jump in, as a support ship makes it: dissolved from -0.01 up to its rest value.
    const int amount = FightDefines::Hash().DisintegrateAmountParameterHash;
    const auto& renderers = dynamic_cast<Logic::Fight::DecalController&>(*own->Decal()).m_renderers;
    ASSERT_GE(renderers.size(), 2u) << "the body and the highlight";
    engine::MaterialPropertyBlock block;
    auto amounts = [&](float expected) {
        for (const auto& r : renderers) {
            r->GetPropertyBlock(block);
            if (block.GetFloat(amount) != expected) {
                return false;
            }
        }
        return true;
    };
    own->ChangeState(ShipStatus::JumpIn);
    EXPECT_TRUE(amounts(-0.01f));
    ASSERT_NE(hints(own)->m_jumpObject.get(), nullptr);
    EXPECT_TRUE(hints(own)->m_jumpObject->activeSelf()) << "the in-game jump plane shows";
    StepUntil([&] { return own->IsInState(ShipStatus::AI); }, 100);
    EXPECT_TRUE(amounts(0.001f));
    EXPECT_FALSE(hints(own)->m_jumpObject->activeSelf());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DecalController: " + own->gameObject()->name() + " jump in"),
              lines.end());

    // Selected, the own ship's highlight shows in the player's colour and its weapon ring grows.
    root->FocusSpaceship(own, true, false);
    Step();
    const auto* highlight = dynamic_cast<Logic::Fight::HightlightController*>(own->Hightlight());
    ASSERT_NE(highlight, nullptr);
    ASSERT_TRUE(highlight->hightlight);
    EXPECT_TRUE(highlight->hightlight->activeSelf());
    highlight->hightlightRenderer.front()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(engine::Shader::PropertyToID("_TintColor")), FightRoot::Instance()->GetAux().playerHightlightColor);
    EXPECT_TRUE(hints(own)->m_weaponHint->gameObject()->activeSelf());
    EXPECT_GT(hints(own)->m_weaponHint->cacheTrans->localScale().x, 1.0f);
    root->FreeSpaceship(nullptr, true);
    Step();
    EXPECT_FALSE(highlight->hightlight->activeSelf()) << "freed, the highlight goes";
    EXPECT_FALSE(hints(own)->m_weaponHint->gameObject()->activeSelf());

    // An enemy's tactic release: its line warning after two frame ends, gone 1.5 s later.
    auto skill = std::make_shared<SkillData>();
    skill->SetSkillType(1);
    skill->SetTacticalLaunchType(TacticalLaunchType::Line);
    skill->lifeTDistance = 500;
    auto device = std::make_shared<DeviceData>(skill);
    FightRoot::AssistRenderer().SkillWarning(enemy, device.get());
    Step();
    Step();
    EXPECT_TRUE(hints(enemy)->m_lineTacticalHint->gameObject()->activeSelf());
    StepUntil([&] { return !hints(enemy)->m_lineTacticalHint->gameObject()->activeSelf(); }, 30);
    EXPECT_FALSE(hints(enemy)->m_lineTacticalHint->gameObject()->activeSelf());

    // A buff cleared by a trait flashes its special effect, loaded from data/ onto the ship.
    own->Hint()->ActiveSpecial(SpecialEffectID::buff_effect_zyjia, 1.0f);
    StepUntil([&] { return !hints(own)->m_hintList.empty() && hints(own)->m_hintList.back().effect; }, 20);
    ASSERT_FALSE(hints(own)->m_hintList.empty());
    engine::GameObject* effect = hints(own)->m_hintList.back().effect.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->transform()->parent(), own->transform());
    EXPECT_NE(effect->transform()->Find("Glow"), nullptr) << "the effect's own template";
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "HintController: " + own->gameObject()->name() + " buff_effect_zyjia"),
              lines.end());
}

// Every ship wears an engine trail in its side's colour from the battle root's template, with
// one screen line; its damaged-engine effect shows under each nozzle while its stern is gone
// (the sample's ships come whole: here one stern is shot away), with one line a ship however
// often the engine is told again.
TEST_F(SampleBattleViewTest, EngineTrailsInTheSideColourAndTheDamagedEngineShowsOnce) {
    std::vector<std::string> lines;
    struct Restore {
        ui::ScreenLog::Sink previous;
        ~Restore() { ui::ScreenLog::SetSink(std::move(previous)); }
    } restore{ui::ScreenLog::SetSink([&](std::string_view l) { lines.emplace_back(l); })};
    lua::State lua;
    GameManager* gm = StartToPrepare(lua);
    const Aux& aux = FightRoot::Instance()->GetAux();
    const auto count = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    const std::vector<Core*> ships = engine::Object::FindObjectsOfType<Core>();
    ASSERT_GE(ships.size(), 3u);
    EXPECT_EQ(count(" engine trail on "), static_cast<std::ptrdiff_t>(ships.size())) << "one line a ship";
    bool sawEnemy = false;
    std::ptrdiff_t wrecked = 0;
    for (Core* ship : ships) {
        const bool enemy = TagUtility::IsEnemy(ship->gameObject());
        sawEnemy = sawEnemy || enemy;
        const engine::Color expected = ship->gameObject()->CompareTag(TagUtility::Client) ? aux.playerEngineColor
                                       : enemy                                            ? aux.enemyEngineColor
                                                                                          : aux.neutralEngineColor;
        EngineController* engine = ship->Engine();
        EXPECT_EQ(engine->GetTrailColor(), expected) << ship->gameObject()->name() << ": the colour the drones take";
        ASSERT_FALSE(engine->Target_Engine().empty());
        for (const auto& node : engine->Target_Engine()) {
            const engine::Transform* trail = node->Find("EngineTrail(Clone)");
            ASSERT_NE(trail, nullptr) << ship->gameObject()->name();
            EXPECT_TRUE(trail->gameObject()->activeSelf());
            const auto* renderer = trail->Find("Trail")->gameObject()->GetComponent<engine::TrailRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->startColor, expected) << "tinted like the nozzle";
        }
        const bool sternGone = ship->GetBruiseDegree(SpaceshipPart::Poop);
        wrecked += sternGone ? 1 : 0;
        EXPECT_EQ(engine->EngineDamageds().size(), engine->Target_Engine().size());
        for (const auto& effect : engine->EngineDamageds()) {
            ASSERT_TRUE(effect);
            EXPECT_EQ(effect->name(), "EngineDamaged(Clone)");
            EXPECT_EQ(effect->activeSelf(), sternGone) << ship->gameObject()->name();
        }
    }
    EXPECT_TRUE(sawEnemy);
    EXPECT_EQ(wrecked, 0) << "the sample's ships come with their sterns whole";
    EXPECT_EQ(count(" damaged engine on"), wrecked) << "one line a ship whose stern is gone";

    Core* own = gm->GetPlayerArmy().front().get();
    const std::string name = own->gameObject()->name();
    EXPECT_EQ(count("ShipDressing: " + name + " engine trail on "), 1);
    if (!own->GetBruiseDegree(SpaceshipPart::Poop)) {
        own->ApplyPartDamage(1000000, SpaceshipPart::Poop);
        ++wrecked;
    }
    for (const auto& effect : own->Engine()->EngineDamageds()) {
        EXPECT_TRUE(effect->activeSelf());
    }
    own->Engine()->ActiveDamaged(true); // every refresh says it again
    Step();
    Step();
    // A nozzle switched off and on again shows the effect again, but the look is not new.
    engine::GameObject* nozzle = own->Engine()->Target_Engine().front()->gameObject();
    nozzle->SetActive(false);
    nozzle->SetActive(true);
    EXPECT_EQ(count("ShipDressing: " + name + " damaged engine on"), 1);
    EXPECT_EQ(count(" damaged engine on"), wrecked);
}

} // namespace
} // namespace vor::test
