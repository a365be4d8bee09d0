// The persistent battle root: its objects and managers, the 25 template loads of its first
// frames, the battle scene's root object, and what it leaves behind when destroyed.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/rules/Aux.h"
#include "battle/rules/FightSetting.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/OverlapCorrectionManager.h"
#include "battle/units/skills/SkillFactory.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/log/Log.h"
#include "tests/battle/core/RecordingAidManagers.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;

// Template loads answered by the test; each answer is a fresh object (or none).
class TemplateLoader : public FightResourceFactory::Loader {
public:
    // Asking and answering are split: the request is noted with the frame it came in, and its
    // callback is parked in pending until a test runs it. A test can therefore count requests per
    // frame while nothing has been answered yet.
    void PreLoad(const std::string& path, eResourceType, bool, FightResourceFactory::Done done) override {
        asked.push_back({path, engine::Time::frameCount()});
        pending.push_back({path, std::move(done)});
    }
    // A path listed in missing gives null, as an absent template would. Any other path gives a new
    // object at local (1, 2, 3), a place away from the origin, so that a later reparenting shows
    // whether the local or the world position was kept.
    GameObject* Load(const std::string& path, eResourceType) override {
        if (missing.count(path) != 0) {
            return nullptr;
        }
        GameObject* go = GameObject::Create("loaded " + path);
        go->transform()->SetLocalPosition({1, 2, 3});
        made[go] = path;
        return go;
    }
    // These requests go to a list of their own that AnswerAll does not touch. A test answers one
    // by calling the stored callback itself, with an object or with null.
    void LoadAlone(const std::string& path, bool, FightResourceFactory::OnObject callback) override {
        alone.push_back({path, std::move(callback)});
    }
    // Runs each parked callback once. The list is moved out before the loop, so a callback that
    // asks for another template appends to the emptied pending list and cannot invalidate the
    // iteration; such a request waits for the next call.
    void AnswerAll() {
        auto now = std::move(pending);
        pending.clear();
        for (auto& [path, done] : now) {
            done();
        }
    }
    struct Asked {
        std::string path;
        int frame;
    };
    std::vector<Asked> asked;
    std::vector<std::pair<std::string, FightResourceFactory::Done>> pending;
    std::vector<std::pair<std::string, FightResourceFactory::OnObject>> alone;
    // Paths that Load answers with null. Their PreLoad callback still runs, so a missing template
    // is an answer with nothing rather than a request left open.
    std::set<std::string> missing;
    std::map<const GameObject*, std::string> made; // each instance's path
};

// The recording managers and the loader are installed before a test first calls
// FightRoot::Instance(), because that call already creates the root with its managers, and the
// following steps start its loads.
class FightRootTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        InstallRecordingAidManagers();
        FightResourceFactory::SetLoader(&loader);
    }
    void TearDown() override {
        // The factory is given a plain pointer to a member of this fixture, so it is cleared while
        // the loader still exists and before the scene is torn down.
        FightResourceFactory::SetLoader(nullptr);
        SceneRootTest::TearDown();
    }
    TemplateLoader loader;
};

TEST_F(FightRootTest, CreatedOnFirstUseWithItsChildrenAndManagersInOrder) {
    FightRoot* root = FightRoot::Instance();
    ASSERT_NE(root, nullptr);
    engine::Transform* t = root->transform();
    ASSERT_EQ(t->childCount(), 3);
    EXPECT_EQ(t->GetChild(0)->gameObject()->name(), "AUX");
    EXPECT_EQ(t->GetChild(1)->gameObject()->name(), "MGR");
    EXPECT_EQ(t->GetChild(2)->gameObject()->name(), "SKP");
    EXPECT_EQ(root->GetRootTransform(), t->GetChild(0));
    // The test reads the managers by position, so it checks their order on the object as well as
    // their kinds. The size is asserted first because the indexing below needs three entries.
    const auto parts = t->GetChild(1)->gameObject()->GetComponents<engine::MonoBehaviour>();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_NE(dynamic_cast<RecordingAssist*>(parts[0]), nullptr) << "the kind registered by name";
    EXPECT_NE(dynamic_cast<OverlapCorrectionManager*>(parts[1]), nullptr);
    EXPECT_NE(dynamic_cast<RecordingPaths*>(parts[2]), nullptr);
    // Compares addresses: the static accessor must hand out the very component that sits on MGR,
    // not another instance of the same type.
    EXPECT_EQ(&FightRoot::OverlapCorrection(), parts[1]);
    EXPECT_EQ(SkillFactory::skillParent(), t->GetChild(2)) << "the skill pools hang under SKP";

    // A Ref tests false once its object has been destroyed, so the outcome can be read after the
    // step without touching a dead object.
    engine::Ref<GameObject> second(GameObject::Create("Another"));
    second->AddComponent<FightRoot>();
    Step();
    EXPECT_FALSE(second) << "a second root destroys its own object";
    EXPECT_EQ(FightRoot::Instance(), root);

    // Instance() makes a root on first use, so asking it alone could hide a root that was lost and
    // made again. The Ref follows the original object through the scene change.
    engine::Ref<FightRoot> kept(root);
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene) {});
    engine::SceneManager::LoadScene("Elsewhere");
    Step();
    Step();
    EXPECT_TRUE(kept) << "it survives a scene change";
    EXPECT_EQ(FightRoot::Instance(), root);
}

TEST_F(FightRootTest, TwentyFiveLoadsOverTwelveFrameEndsAndTheRateCountsEveryAnswer) {
    FightRoot* root = FightRoot::Instance();
    // One marker and one hint are left out, so both the manager's route and the holder's route
    // meet a template that does not exist.
    loader.missing = {"Prefabs/Fight/Sighting", "Prefabs/Misc/Misc0012p_Line_Foe"};
    // Fourteen steps are more than the loads need, so an extra request after the twenty-fifth
    // would show in the count below.
    for (int i = 0; i < 14; ++i) {
        Step();
    }
    ASSERT_EQ(loader.asked.size(), 25u);
    std::map<int, int> perFrame;
    for (const auto& a : loader.asked) {
        perFrame[a.frame] += 1;
    }
    // The map is ordered by frame number, so the counts come out in time order. A frame without a
    // request has no entry and leaves no zero in the list.
    std::vector<int> counts;
    for (const auto& [frame, n] : perFrame) {
        counts.push_back(n);
    }
    // Steps 1 and 2 share the first frame: the start and that frame's end; then one step per frame end.
    EXPECT_EQ(counts, (std::vector<int>{4, 2, 2, 2, 1, 2, 2, 3, 3, 2, 2}));
    // The running totals of the groups are 4, 6, 8, 10, 11, 13, 15, 18, so index 16, the
    // seventeenth request, is the middle one of the eighth group. The path is compared with its
    // case, and this one starts with a small letter.
    EXPECT_EQ(loader.asked[16].path, "prefabs/Fight/BattleGrid");
    EXPECT_EQ(root->LoadRate(), 0.0f);
    // The last callback is taken out of the list before the others run, which leaves 24 of 25
    // answered: the rate must still be below 1. It has to be popped as well, or AnswerAll would
    // call a moved-from function.
    auto last = std::move(loader.pending.back());
    loader.pending.pop_back();
    loader.AnswerAll();
    EXPECT_LT(root->LoadRate(), 1.0f);
    last.second();
    // The single load of the sighting line has not been answered at this point, so the rate
    // reaches 1 without it.
    EXPECT_EQ(root->LoadRate(), 1.0f) << "the answers with nothing count too";

    Aux& aux = root->GetAux();
    ASSERT_NE(aux.RingWeaponPrefab_Foe.get(), nullptr);
    EXPECT_EQ(aux.RingWeaponPrefab_Foe->name(), "WeaponRing_Foe");
    EXPECT_EQ(aux.RingWeaponPrefab_Foe->transform()->parent(), root->GetRootTransform());
    EXPECT_FALSE(aux.RingWeaponPrefab_Foe->activeSelf());
    EXPECT_EQ(aux.LineHintPrefab_Foe.get(), nullptr) << "a missing template leaves its slot empty";
    EXPECT_EQ(aux.playerEngineColor.b, root->Setting().playerEngineColor.b);
    RecordingAssist& assist = RecordedAssist();
    using A = IAssistRendererManager::AssisType;
    EXPECT_EQ(assist.Assist(A::Sighting), nullptr);
    ASSERT_NE(assist.Assist(A::BattleGrid), nullptr);
    EXPECT_EQ(assist.Assist(A::BattleGrid)->transform()->localPosition(), (engine::Vector3{1, 2, 3}))
        << "the grid keeps its local position under AUX";
    EXPECT_EQ(assist.Assist(A::ActivingFoe)->name(), "EnemyActiving");
    EXPECT_EQ(RecordedPaths().Path(IPathRendererManager::AssistType::Track)->name(), "TrackPath");
}

// Each template ends in its own slot under its own name: one in another's slot shows the wrong
// marker or hint on screen.
TEST_F(FightRootTest, EveryTemplateReachesItsSlotUnderItsName) {
    FightRoot* root = FightRoot::Instance();
    for (int i = 0; i < 14; ++i) {
        Step();
    }
    loader.AnswerAll();
    Aux& aux = root->GetAux();
    using A = IAssistRendererManager::AssisType;
    using P = IPathRendererManager::AssistType;
    // The table copies raw pointers, so it can be filled only after AnswerAll has put the objects
    // in their slots. Its 25 rows are 16 slots of the holder, 7 assist markers and 2 paths, one
    // for each counted load.
    const struct {
        const GameObject* got;
        const char* path;
        const char* name;
    } rows[] = {
        {aux.InGamePlanePrefab.get(), "Prefabs/Fight/InPlane", "InGamePlane"},
        {aux.OutGamePlanePrefab.get(), "Prefabs/Fight/OutPlane", "OutGamePlane"},
        {aux.RingWeaponPrefab.get(), "Prefabs/Misc/Misc0005p_Ring", "WeaponRing"},
        {aux.RingWeaponPrefab_Foe.get(), "Prefabs/Misc/Misc0005p_Ring_Foe", "WeaponRing_Foe"},
        {aux.LineHintPrefab.get(), "Prefabs/Misc/Misc0012p_Line", "LineHint"},
        {aux.LineHintPrefab_Foe.get(), "Prefabs/Misc/Misc0012p_Line_Foe", "LineHint_Foe"},
        {aux.SectorHintPrefab.get(), "Prefabs/Misc/Misc0006p_Sector", "SectorHint"},
        {aux.SectorHintPrefab_Foe.get(), "Prefabs/Misc/Misc0006p_Sector_Foe", "SectorHint_Foe"},
        {aux.RangeHintPrefab.get(), "Prefabs/Misc/Misc0013p_Round", "RangeHint"},
        {aux.RangeHintPrefab_Foe.get(), "Prefabs/Misc/Misc0013p_Round_Foe", "RangeHint_Foe"},
        {aux.PointerHintPrefab.get(), "Prefabs/Misc/Misc0017p_Target", "PointerHint"},
        {aux.TrailEnginePrefab.get(), "Prefabs/Fight/EngineTrail", "TrailEngine"},
        {aux.DamagedEnginePrefab.get(), "Prefabs/Fight/EngineDamaged", "DamagedEngine"},
        {aux.SpecialTargetPrefab.get(), "Prefabs/Fight/Plane_SpecialEnemyMark", "SpecialTarget"},
        {aux.ProtectedTargetPrefab.get(), "Prefabs/Fight/Plane_RescueMark", "ProtectedTarget"},
        {aux.MissionLocationPrefab.get(), "Prefabs/Fight/TargetLocation", "TargetLocation"},
        {RecordedAssist().Assist(A::BattleGrid), "prefabs/Fight/BattleGrid", "BattleGrid"},
        {RecordedAssist().Assist(A::Sighting), "Prefabs/Fight/Sighting", "Sighting"},
        {RecordedAssist().Assist(A::EmBattle), "Prefabs/Fight/EmBattle", "EmBattle"},
        {RecordedAssist().Assist(A::EmBattleFoe), "Prefabs/Fight/EmBattle_Foe", "EmBattle_Foe"},
        {RecordedAssist().Assist(A::Activing), "Prefabs/Fight/Activing", "PlayerActiving"},
        {RecordedAssist().Assist(A::ActivingNeu), "Prefabs/Fight/Activing_Neutral", "NeutralActiving"},
        {RecordedAssist().Assist(A::ActivingFoe), "Prefabs/Fight/Activing_Foe", "EnemyActiving"},
        {RecordedPaths().Path(P::Target), "Prefabs/Misc/Misc0001p_Arrow", "TargetPath"},
        {RecordedPaths().Path(P::Track), "Prefabs/Misc/Misc0002p_TrackPath", "TrackPath"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.got, nullptr);
        // For an object the loader did not make, operator[] adds an empty path, which then differs
        // from the expected one. A slot filled from elsewhere therefore fails here instead of
        // passing unnoticed.
        EXPECT_EQ(loader.made[row.got], row.path);
        EXPECT_EQ(row.got->name(), row.name);
    }
    // The sighting line is a plain copy of the pointer hint's template.
    ASSERT_EQ(loader.alone.size(), 1u);
    EXPECT_EQ(loader.alone[0].first, "Prefabs/Misc/Misc0017p_Target");
}

TEST_F(FightRootTest, LoadRootPlacesTheSceneRootAndAFailedLoadCanBeTriedAgain) {
    FightRoot* root = FightRoot::Instance();
    log::Capture capture;
    // The second call comes while the first request is unanswered and must not add another.
    root->LoadRoot();
    root->LoadRoot();
    ASSERT_EQ(loader.alone.size(), 1u) << "one load at a time";
    EXPECT_EQ(loader.alone[0].first, "Prefabs/Fight/Game Root");
    // An answer with null has to end the loading state. If it did not, the next LoadRoot would be
    // taken for a repeat of a running load and the root could never be asked for again.
    loader.alone[0].second(nullptr);
    EXPECT_FALSE(root->IsLoading());
    EXPECT_TRUE(capture.Contains("FightRoot.LoadRoot : 'Prefabs/Fight/Game Root' answered nothing"));
    root->LoadRoot();
    ASSERT_EQ(loader.alone.size(), 2u);
    // The object starts with everything wrong: a parent, an offset, a double scale, another name
    // and switched off. Each check below can then pass only if the callback has set that property
    // itself.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("copy", parent->transform());
    go->transform()->SetLocalPosition({5, 5, 5});
    go->transform()->SetLocalScale({2, 2, 2});
    go->SetActive(false);
    loader.alone[1].second(go);
    EXPECT_EQ(go->name(), "Game Root");
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{}));
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(FightRootTest, DestructionTurnsTheUICamerasBackOn) {
    GameObject* main = GameObject::Create("UI Main");
    GameObject* bg = GameObject::Create("UI Bg");
    auto* mainCam = main->AddComponent<engine::Camera>();
    auto* bgCam = bg->AddComponent<engine::Camera>();
    // The host hook is how the root finds the UI cameras. It answers these two kinds and gives
    // null for any other.
    BattleHost::Instance().GetCamera = [&](CameraType type) -> engine::Camera* {
        return type == CameraType::CT_MainCamera ? mainCam : type == CameraType::CT_BgCamera ? bgCam : nullptr;
    };
    // Both objects are switched off first, as otherwise they would be active whatever the root
    // did. The step after Clear lets the destruction take place, and it is the destruction that
    // turns them on.
    main->SetActive(false);
    bg->SetActive(false);
    FightRoot::Instance()->Clear();
    Step();
    EXPECT_TRUE(main->activeSelf());
    EXPECT_TRUE(bg->activeSelf());
}

// A root cleared while its start routine runs loads nothing more.
TEST_F(FightRootTest, AClearedRootStopsLoading) {
    FightRoot* root = FightRoot::Instance();
    Step();
    root->Clear();
    Step(); // the object goes at the end of this frame
    const std::size_t asked = loader.asked.size();
    // Guards the test itself: if all 25 requests had already been made, an unchanged count after
    // fourteen more steps would prove nothing.
    ASSERT_LT(asked, 25u);
    for (int i = 0; i < 14; ++i) {
        Step();
    }
    EXPECT_EQ(loader.asked.size(), asked);
}

// The six ship colours reach the template holder before the first load, each from its own
// setting, and the settings hold the battle's colours.
TEST_F(FightRootTest, TheShipColoursReachTheTemplateHolder) {
    FightRoot* root = FightRoot::Instance();
    Step();
    const Aux& aux = root->GetAux();
    const FightSetting& s = root->Setting();
    // The expected colour is compared with the setting and with the holder's copy separately, so a
    // failure tells a wrong setting from a wrong copy. No template is answered in this test, so
    // the colours cannot depend on one.
    const struct {
        const char* name;
        engine::Color got;
        engine::Color set;
        engine::Color expected;
    } rows[] = {
        {"own engine", aux.playerEngineColor, s.playerEngineColor, {47 / 255.0f, 116 / 255.0f, 249 / 255.0f, 0.5f}},
        {"enemy engine", aux.enemyEngineColor, s.enemyEngineColor, {1.0f, 85 / 255.0f, 85 / 255.0f, 0.5f}},
        {"neutral engine", aux.neutralEngineColor, s.neutralEngineColor, {1.0f, 187 / 255.0f, 87 / 255.0f, 0.5f}},
        {"own highlight", aux.playerHightlightColor, s.playerHightlightColor, {0.0f, 0.5f, 1.0f, 150 / 255.0f}},
        {"enemy highlight",
         aux.enemyHightlightColor,
         s.enemyHightlightColor,
         {1.0f, 39 / 255.0f, 39 / 255.0f, 150 / 255.0f}},
        {"neutral highlight",
         aux.neutralHightlightColor,
         s.neutralHightlightColor,
         {0.0f, 1.0f, 191 / 255.0f, 150 / 255.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(row.set[c], row.expected[c]) << "component " << c;
            EXPECT_FLOAT_EQ(row.got[c], row.expected[c]) << "component " << c;
        }
    }
}

// Under a root that is not at the origin, the battle grid keeps its local position while every
// other template keeps its place in the world; the sighting line, a plain copy of the pointer
// hint, goes under "AUX" hidden.
TEST_F(FightRootTest, OnlyTheGridKeepsItsLocalPlaceAndTheSightingLineGoesUnderAuxHidden) {
    FightRoot* root = FightRoot::Instance();
    // Moving the root makes the two rules give different results: a template that keeps its place
    // in the world must take another local position under the shifted parent. With the root at the
    // origin both rules could end in the same numbers.
    root->transform()->SetPosition({100, 0, 0});
    for (int i = 0; i < 14; ++i) {
        Step();
    }
    loader.AnswerAll();
    using A = IAssistRendererManager::AssisType;
    ASSERT_NE(RecordedAssist().Assist(A::BattleGrid), nullptr);
    EXPECT_EQ(RecordedAssist().Assist(A::BattleGrid)->transform()->localPosition(), (engine::Vector3{1, 2, 3}));
    ASSERT_NE(RecordedAssist().Assist(A::Sighting), nullptr);
    EXPECT_EQ(RecordedAssist().Assist(A::Sighting)->transform()->position(), (engine::Vector3{1, 2, 3}));

    ASSERT_EQ(loader.alone.size(), 1u);
    GameObject* line = GameObject::Create("copy");
    loader.alone[0].second(line);
    EXPECT_EQ(RecordedAssist().Assist(A::SightingLine), line);
    EXPECT_EQ(line->name(), "SightingLine");
    EXPECT_EQ(line->transform()->parent(), root->GetRootTransform());
    EXPECT_FALSE(line->activeSelf());
}

// The templates shipped under data/, through the resource layer.
TEST_F(FightRootTest, TheShippedTemplatesAllLoad) {
    // Takes the fixture's loader away so that requests go through the resource layer. This has to
    // happen before the first Instance(), or the root's first loads would be parked in the loader.
    FightResourceFactory::SetLoader(nullptr);
    engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
    log::Capture capture;
    FightRoot* root = FightRoot::Instance();
    // The step limit keeps a template that never arrives from hanging the test. StepUntil may end
    // by its limit, so the rate is checked again on the next line.
    StepUntil([root] { return root->LoadRate() >= 1.0f; }, 40);
    EXPECT_EQ(root->LoadRate(), 1.0f);
    Aux& aux = root->GetAux();
    // Takes the addresses of the slots, which lets one loop cover all sixteen.
    for (const auto* slot :
         {&aux.InGamePlanePrefab, &aux.OutGamePlanePrefab, &aux.RingWeaponPrefab, &aux.RingWeaponPrefab_Foe,
          &aux.LineHintPrefab, &aux.LineHintPrefab_Foe, &aux.SectorHintPrefab, &aux.SectorHintPrefab_Foe,
          &aux.RangeHintPrefab, &aux.RangeHintPrefab_Foe, &aux.PointerHintPrefab, &aux.TrailEnginePrefab,
          &aux.DamagedEnginePrefab, &aux.SpecialTargetPrefab, &aux.ProtectedTargetPrefab, &aux.MissionLocationPrefab}) {
        EXPECT_NE(slot->get(), nullptr);
    }
    for (int t = 0; t < IAssistRendererManager::kAssisTypeCount; ++t) {
        EXPECT_NE(RecordedAssist().Assist(static_cast<IAssistRendererManager::AssisType>(t)), nullptr) << t;
    }
    EXPECT_EQ(RecordedAssist().Assist(IAssistRendererManager::AssisType::SightingLine)->name(), "SightingLine");
    root->LoadRoot();
    StepUntil([root] { return !root->IsLoading(); }, 10);
    EXPECT_NE(GameObject::Find("Game Root"), nullptr);
    // The capture was opened before the root was created, so a line logged during any of the
    // loads, the scene root's included, fails here and is printed.
    EXPECT_TRUE(capture.Lines().empty()) << "no missing name: "
                                         << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
    // The resource root is static and would otherwise stay set for the tests that run afterwards.
    engine::Resources::SetRoot("");
}

} // namespace
} // namespace vor::test
