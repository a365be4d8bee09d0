// The selection rings, the sighting marker and line, and the skill warnings of enemies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/rules/DeviceData.h"
#include "battle/rules/SkillData.h"
#include "battle/view/AssistRendererManager.h"
#include "platform/ui/ScreenLog.h"
#include "tests/battle/view/ViewTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;
using engine::Vector3;
using A = IAssistRendererManager::AssisType;

// Tactical hints as the warning drives them.
class TacticalHints : public HintController {
public:
    // The journal is borrowed, not owned. It belongs to the views object, so entries can still be
    // read after the ship and its hint are gone.
    explicit TacticalHints(Journal* j) : journal(j) {}
    void ActiveLineTacticalHint(bool state, float distance) override { Note("Line", state, distance); }
    void ActiveRangeTacticalHint(bool state, float distance) override { Note("Range", state, distance); }
    void ActiveFullRingTacticalHint(bool state, float distance) override { Note("FullRing", state, distance); }
    // Writes one entry such as "Range on 800". The cast drops any fraction of the distance, so the
    // tests can compare whole strings.
    void Note(const char* what, bool state, float distance) {
        journal->push_back(std::string(what) + (state ? " on " : " off ") + std::to_string(static_cast<int>(distance)));
    }
    Journal* journal;
};

class HintViews : public RecordingViews {
public:
    Journal hints;
    // Every ship's hint writes into the one journal, so an entry does not tell which ship it came
    // from. The tests warn for one ship at a time.
    std::unique_ptr<HintController> CreateHint(Core*) override { return std::make_unique<TacticalHints>(&hints); }
};

class MarkersTest : public ViewTest {
protected:
    // The views are registered before the ships are built, so that the ships' hints come from
    // them, and the manager has its aids before a test asks it to show any.
    void SetUp() override {
        ViewTest::SetUp();
        ShipViewFactory::Register(&hintViews);
        manager = GameObject::Create("MGR")->AddComponent<AssistRendererManager>();
        // Each aid is handed over switched off, so one that is on later was switched on by the
        // manager.
        for (auto [name, type] : {std::pair{"PlayerActiving", A::Activing}, std::pair{"EnemyActiving", A::ActivingFoe},
                                  std::pair{"NeutralActiving", A::ActivingNeu}, std::pair{"Sighting", A::Sighting}}) {
            GameObject* go = GameObject::Create(name);
            go->SetActive(false);
            manager->InitAssist(type, go);
        }
        // The line is a parent with two named children that Part looks up. The parent and "biaoji"
        // start switched off, while "line" itself stays on, so whether "line" is seen depends on
        // the parent.
        GameObject* line = GameObject::Create("SightingLine");
        GameObject::Create("line", line->transform());
        GameObject::Create("biaoji", line->transform())->SetActive(false);
        line->SetActive(false);
        manager->InitAssist(A::SightingLine, line);
        // The last number of each ship sets the sizes expected below: the ring is scaled to 20 for
        // the own ship and 40 for the enemy. Both rings sit 4 below their ship.
        own = Unit({0, 0, 0}, 101, 20);
        enemy = Unit({0, 5, 300}, 7, 40, "Rivalry");
        Frames(1);
    }
    bool On(A type) const { return manager->Assist(type)->activeSelf(); }
    engine::Transform* Part(const char* name) const {
        return manager->Assist(A::SightingLine)->transform()->Find(name);
    }
    // The two distances differ on purpose. A journal entry with 500 shows that the hint took
    // lifeTDistance, and one with 800 that it took maxShootRange.
    std::shared_ptr<DeviceData> Device(int type, TacticalLaunchType launch) {
        auto skill = std::make_shared<SkillData>();
        skill->SetSkillType(type);
        skill->SetTacticalLaunchType(launch);
        skill->lifeTDistance = 500;
        skill->maxShootRange = 800;
        skill->connectTime = 3.0f;
        return std::make_shared<DeviceData>(skill);
    }

    // Registered by address, so it is a member of the fixture and outlives the body of the test.
    HintViews hintViews;
    AssistRendererManager* manager = nullptr;
    Core* own = nullptr;
    Core* enemy = nullptr;
};

// Showing a second ship does not hide the first ring: both stay on and both then follow the ship
// shown last.
TEST_F(MarkersTest, TheRingOfTheSideFollowsTheShipAndAnEarlierOneStaysOn) {
    manager->DisplayActiving(true, own);
    EXPECT_TRUE(On(A::Activing));
    EXPECT_EQ(manager->Assist(A::Activing)->transform()->position(), (Vector3{0, -4, 0})) << "lowered by the bulk";
    EXPECT_EQ(manager->Assist(A::Activing)->transform()->localScale(), (Vector3{20, 20, 20}));
    manager->DisplayActiving(true, enemy);
    EXPECT_TRUE(On(A::ActivingFoe));
    EXPECT_TRUE(On(A::Activing)) << "carried over from the own ship";
    // At height 5 the rings belong at 5 - 4 = 1. The own ring also grows from 20 to 40, since it
    // now takes its size from the enemy.
    enemy->transform()->SetPosition({50, 5, 300});
    Frames(1);
    for (A ring : {A::Activing, A::ActivingFoe}) {
        EXPECT_EQ(manager->Assist(ring)->transform()->position(), (Vector3{50, 1, 300}));
        EXPECT_EQ(manager->Assist(ring)->transform()->localScale(), (Vector3{40, 40, 40}));
    }
    manager->DisplayActiving(false, own);
    EXPECT_FALSE(On(A::Activing));
    EXPECT_TRUE(On(A::ActivingFoe)) << "only that side's ring";
    // Shown again so that a routine is following the enemy at the moment it is destroyed.
    manager->DisplayActiving(true, enemy);
    engine::Object::Destroy(enemy->gameObject());
    Frames(2);
    EXPECT_FALSE(On(A::ActivingFoe)) << "a ship gone hides every ring";
}

// An own neutral shows the neutral ring; a dead ship, shown or followed, takes every ring off; a
// new call stops the ring and the marker following the old ship.
TEST_F(MarkersTest, RingsByNeutralSideAndDeathAndANewCallStopsTheOld) {
    // The neutral stands apart from both other ships and has its own side, so neither the own ring
    // nor the enemy's can stand in for its ring.
    Core* neutral = Unit({0, 0, -200}, 9, 10, "SelfNeutral");
    manager->DisplayActiving(true, own);
    manager->DisplayActiving(true, neutral);
    EXPECT_TRUE(On(A::ActivingNeu));
    EXPECT_FALSE(On(A::ActivingFoe));
    // The ship is only marked dead and its object stays, so the rings must go off because of the
    // mark and not because the ship vanished.
    neutral->SetIsDead(true);
    Frames(1);
    EXPECT_FALSE(On(A::Activing) || On(A::ActivingFoe) || On(A::ActivingNeu)) << "a followed ship that dies";

    // This switches a ring on again first, so the next call has something to hide.
    manager->DisplayActiving(true, own);
    manager->DisplayActiving(true, neutral);
    EXPECT_FALSE(On(A::Activing) || On(A::ActivingFoe) || On(A::ActivingNeu)) << "a dead ship shown";

    manager->DisplayActiving(true, own);
    // Hiding the enemy's ring also ends the routine that followed the own ship, though the call
    // names another ship. The own ring therefore stays at x 0 when its ship moves to 70.
    manager->DisplayActiving(false, enemy);
    own->transform()->SetPosition({70, 0, 0});
    Frames(1);
    EXPECT_EQ(manager->Assist(A::Activing)->transform()->position(), (Vector3{0, -4, 0})) << "the old routine stopped";

    manager->DisplaySighting(true, nullptr, enemy);
    manager->DisplaySighting(false, nullptr, enemy);
    enemy->transform()->SetPosition({90, 5, 300});
    Frames(1);
    // The marker stands at the target's own height of 5, not lowered as the rings are.
    EXPECT_EQ(manager->Assist(A::Sighting)->transform()->position(), (Vector3{0, 5, 300}));

    // The line's mark stands at the target's world x and z and its own local height.
    GameObject* deck = GameObject::Create("Deck");
    // A parent at height 10 makes the enemy's local and world heights differ by 10, so the check
    // below can tell which of them the mark uses.
    deck->transform()->SetPosition({0, 10, 0});
    enemy->transform()->SetParent(deck->transform());
    // The shooter is raised to 8 so that a line starting at height 0 is plainly on the ground and
    // not at the shooter's height.
    own->transform()->SetPosition({70, 8, 0});
    manager->DisplaySighting(true, own, enemy);
    const Vector3 at = enemy->transform()->position();
    EXPECT_EQ(Part("line")->position(), (Vector3{70, 0, 0})) << "from the shooter, on the ground";
    // The height is left out of the direction. From x 70 to the target at x 90, z 300 that is (20,
    // 0, 300), or about (0.067, 0, 0.998) once normalized.
    const Vector3 flat = Vector3{at.x - 70, 0, at.z}.normalized();
    EXPECT_NEAR(Part("line")->forward().x, flat.x, 1e-4f) << "turned to the target at once below 100 frames a second";
    EXPECT_NEAR(Part("line")->forward().z, flat.z, 1e-4f);
    EXPECT_EQ(Part("biaoji")->position(), (Vector3{at.x, enemy->transform()->localPosition().y, at.z}));
    // Guards the check above: were the two heights equal, it could not tell them apart.
    EXPECT_NE(enemy->transform()->localPosition().y, at.y);
}

TEST_F(MarkersTest, TheSightingMarkerAndLineMeasureTheTarget) {
    manager->DisplaySighting(true, own, enemy);
    EXPECT_TRUE(On(A::Sighting));
    // The marker is twice the target's 40, while a ring takes the 40 itself.
    EXPECT_EQ(manager->Assist(A::Sighting)->transform()->localScale(), (Vector3{80, 80, 80}));
    EXPECT_TRUE(On(A::SightingLine));
    const float length = Part("line")->localScale().x;
    // The length counts the height difference: the root of 300² + 5² is about 300.04, and 20 more
    // gives 320.04.
    EXPECT_NEAR(length, std::sqrt(300.0f * 300.0f + 25.0f) + 20.0f, 1e-3f) << "|d| + half the target's radius";
    // The line stays level although its length is measured through the height. Tilted towards the
    // target, z would be about 0.99986, which this tolerance rejects.
    EXPECT_NEAR(Part("line")->forward().z, 1.0f, 1e-5f);
    EXPECT_TRUE(Part("biaoji")->gameObject()->activeSelf());

    manager->DisplaySighting(false, own, enemy);
    EXPECT_FALSE(On(A::Sighting));
    EXPECT_TRUE(On(A::SightingLine)) << "the line stays as the previous routine left it";

    // The line is still on from the first call, so this also shows that a switched-off target
    // clears what an earlier call left.
    enemy->gameObject()->SetActive(false);
    manager->DisplaySighting(true, nullptr, enemy);
    EXPECT_FALSE(On(A::Sighting)) << "a switched-off target shows nothing";
    EXPECT_FALSE(On(A::SightingLine));
    EXPECT_EQ(Part("line")->localScale(), (Vector3{}));
    EXPECT_FALSE(Part("biaoji")->gameObject()->activeSelf());
}

// When the manager goes it switches off every aid it was handed.
TEST_F(MarkersTest, TheManagerSwitchesItsAidsOffWhenItGoes) {
    for (A type : {A::EmBattle, A::EmBattleFoe, A::BattleGrid}) {
        manager->InitAssist(type, GameObject::Create("aid"));
    }
    manager->DisplayActiving(true, own);
    manager->DisplaySighting(true, nullptr, enemy);
    ASSERT_TRUE(On(A::Activing) && On(A::Sighting));
    std::vector<GameObject*> aids;
    for (A type :
         {A::Activing, A::ActivingFoe, A::ActivingNeu, A::Sighting, A::EmBattle, A::EmBattleFoe, A::BattleGrid}) {
        GameObject* go = manager->Assist(type);
        // Switched on by hand, including rings that were never shown, so that each one found off
        // below was switched off by the manager's going.
        go->SetActive(true);
        aids.push_back(go);
    }
    // Destroyed at once, so the checks can follow without a frame. The aids were collected first
    // because the manager cannot be asked for them afterwards.
    engine::Object::DestroyImmediate(manager->gameObject());
    for (const GameObject* go : aids) {
        EXPECT_FALSE(go->activeSelf()) << go->name();
    }
}

// A shooter that goes takes its line with it; the marker stays on the target and follows it.
TEST_F(MarkersTest, TheSightingMarkerOutlivesItsShooter) {
    manager->DisplaySighting(true, own, enemy);
    ASSERT_TRUE(On(A::SightingLine));
    engine::Object::Destroy(own->gameObject());
    // The target moves after its shooter is destroyed, so the marker has to be still following to
    // reach x 60.
    enemy->transform()->SetPosition({60, 5, 300});
    Frames(2);
    EXPECT_TRUE(On(A::Sighting));
    EXPECT_EQ(manager->Assist(A::Sighting)->transform()->position(), (Vector3{60, 5, 300}));
    EXPECT_FALSE(On(A::SightingLine));
    EXPECT_EQ(Part("line")->localScale(), (Vector3{}));
}

TEST_F(MarkersTest, SkillWarningsLastByTheSkillsKind) {
    std::vector<std::string> lines;
    // The sink fills a local vector, so the earlier sink is put back before the lines are checked.
    auto previous = ui::ScreenLog::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    auto emp = Device(12, TacticalLaunchType::RangeRease);
    manager->SkillWarning(enemy, emp.get());
    Frames(1);
    EXPECT_TRUE(hintViews.hints.empty()) << "two frame ends first";
    Frames(1);
    ASSERT_EQ(hintViews.hints, (Journal{"Range on 800"}));
    // At 60 frames a second 170 frames are 2.83 s, still short of 3 s. The 12 after them make 182
    // frames, or 3.03 s, and the hint is off.
    Frames(170); // 2.83 s
    EXPECT_EQ(hintViews.hints.size(), 1u);
    Frames(12);
    EXPECT_EQ(hintViews.hints.back(), "Range off 800") << "the EMP's connect time of 3 s";

    hintViews.hints.clear();
    auto gun = Device(7, TacticalLaunchType::Line);
    enemy->IsStoraging = true;
    manager->SkillWarning(enemy, gun.get());
    // 100 frames are about 1.67 s, longer than the 1.5 s of the other kinds, so it is the charging
    // that keeps this hint on.
    Frames(100);
    EXPECT_EQ(hintViews.hints, (Journal{"Line on 500"})) << "while charging";
    enemy->IsStoraging = false;
    Frames(2);
    EXPECT_EQ(hintViews.hints.back(), "Line off 500");

    hintViews.hints.clear();
    auto ring = Device(1, TacticalLaunchType::FullRing);
    manager->SkillWarning(enemy, ring.get());
    // Two frames for the start and 85 more, about 1.42 s, leave the hint on. Ten further frames
    // bring it to 1.58 s, past the limit.
    Frames(2 + 85);
    EXPECT_EQ(hintViews.hints.size(), 1u);
    Frames(10);
    EXPECT_EQ(hintViews.hints.back(), "FullRing off 800") << "others: 1.5 s";

    hintViews.hints.clear();
    auto sides = Device(1, TacticalLaunchType::Sides);
    manager->SkillWarning(enemy, sides.get());
    // Two seconds is longer than such a warning lasts, so neither an "on" nor an "off" was sent.
    Frames(120);
    EXPECT_TRUE(hintViews.hints.empty()) << "no hint for other launch types";
    ui::ScreenLog::SetSink(previous);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "SkillWarning: " + enemy->AliasName() + " RangeRease on");
    EXPECT_EQ(lines[1], "SkillWarning: " + enemy->AliasName() + " RangeRease off");
}

// The ship is still charging when it is destroyed, so the warning can end only because the ship is
// gone, and then no "off" is sent.
TEST_F(MarkersTest, AMainGunWarningEndsWhenTheShipIsDestroyed) {
    auto gun = Device(7, TacticalLaunchType::Line);
    enemy->IsStoraging = true;
    manager->SkillWarning(enemy, gun.get());
    Frames(5);
    engine::Object::Destroy(enemy->gameObject());
    Frames(3);
    EXPECT_EQ(hintViews.hints, (Journal{"Line on 500"})) << "nothing to hide on a ship that is gone";
}

} // namespace
} // namespace vor::test
