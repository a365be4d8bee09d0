// The deployment aids: areas and grid, the default grid layout, the clamp into the own area,
// and the formation string with its save, restore and the checks of what is read.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/rules/FightRuntimes.h"
#include "battle/view/AssistRendererManager.h"
#include "core/files/ZtPlayerPrefs.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "tests/battle/view/ViewTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;
using engine::Vector3;
using A = IAssistRendererManager::AssisType;

// Drives one AssistRendererManager through the fixture's three areas and reads back ship
// transforms, area scales, formation strings and log lines. SetUp registers the areas through
// Area() and gives the own area an offset and a scale of 2, so a mix-up of local and world
// coordinates shows in the numbers. Its box of 100 by 50 then covers world x from 0 to 200 and z
// from -50 to 50, which the clamp and line layout tests build on. Saved formations pass through
// ZtPlayerPrefs, whose PlayerUid is static state, so TearDown sets it back to 0.
class DeploymentTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        manager = GameObject::Create("MGR")->AddComponent<AssistRendererManager>();
        own = Area("EmBattle", A::EmBattle);
        foe = Area("EmBattle_Foe", A::EmBattleFoe);
        grid = Area("BattleGrid", A::BattleGrid);
        grid->GetComponent<engine::BoxCollider>()->size = {10, 1, 20};
        own->transform()->SetPosition({100, 0, 0});
        own->transform()->SetLocalScale({2, 1, 2});
    }
    void TearDown() override {
        ZtPlayerPrefs::DeleteKey(AssistRendererManager::FormationKey(1, 2), true);
        ZtPlayerPrefs::PlayerUid = 0;
        ViewTest::TearDown();
    }
    // An area of extent (100, 10, 50) in its own units, switched off as the root hands it over.
    GameObject* Area(const char* name, A type) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::BoxCollider>()->size = {100, 10, 50};
        go->SetActive(false);
        manager->InitAssist(type, go);
        return go;
    }
    // Ships start at x = 7, 14, 21 and so on in the order of the ids, so each has its own place
    // and a test can tell a ship that was moved from one left alone.
    CoreList Fleet(std::initializer_list<std::int32_t> ids, float radius = 20.0f) {
        CoreList out;
        float x = 0;
        for (std::int32_t id : ids) {
            out.emplace_back(Unit({x += 7, 0, 0}, id, radius));
        }
        return out;
    }
    static std::vector<Vector3> Places(const CoreList& ships) {
        std::vector<Vector3> out;
        for (const auto& s : ships) {
            out.push_back(s->transform()->position());
        }
        return out;
    }

    AssistRendererManager* manager = nullptr;
    GameObject* own = nullptr;
    GameObject* foe = nullptr;
    GameObject* grid = nullptr;
};

TEST_F(DeploymentTest, TheGridLayoutSpreadsRowsOverTheRowWidth) {
    struct Case {
        int n;
        float radius;
        std::size_t ship;
        Vector3 at;
    };
    // The figures show the row rule: ten ships fill a row from z -384 to 384, and the eleventh
    // stands alone at z 0 in a second row. The rows lie two radii apart on x, 86 - 46 = 40 for
    // radius 20 and 110 - 10 = 100 for radius 50.
    const Case cases[] = {
        {1, 20, 0, {0, 0, 0}},    {3, 20, 0, {0, 0, -100}},   {3, 20, 2, {0, 0, 100}},   {4, 20, 0, {23, 0, -120}},
        {4, 20, 3, {23, 0, 120}}, {10, 20, 0, {23, 0, -384}}, {10, 20, 9, {23, 0, 384}}, {11, 20, 0, {86, 0, -384}},
        {11, 20, 10, {46, 0, 0}}, {1, 50, 0, {0, 0, 0}},      {4, 50, 0, {5, 0, -210}},  {11, 50, 0, {110, 0, -654}},
        {11, 50, 10, {10, 0, 0}}, {3, 50, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " ships of radius " + std::to_string(c.radius) + ", ship " +
                     std::to_string(c.ship));
        CoreList ships;
        for (int i = 0; i < c.n; ++i) {
            ships.emplace_back(Unit({0, 0, 0}, 101, c.radius));
        }
        manager->SetArmyPosition({0, 0, 0}, {0, 0, 0}, ships, c.radius);
        EXPECT_EQ(ships[c.ship]->transform()->position(), c.at);
        for (auto& s : ships) {
            // Every case builds its own fleet, so the ships go at once and none stays in the scene
            // for the next case.
            engine::Object::DestroyImmediate(s->gameObject());
        }
    }
}

TEST_F(DeploymentTest, TheLayoutTurnsWithTheSideAndShipsFaceTheAreasRight) {
    CoreList ships = Fleet({101, 101, 101, 101});
    manager->SetArmyPosition({1000, 0, 500}, {0, 90, 0}, ships, 20);
    // A quarter turn about y takes (x, z) to (z, -x), so (23, -120) becomes (-120, -23), and
    // adding the centre (1000, 500) gives (880, 477). The tolerance is a whole unit because
    // coordinates are cut to whole numbers, where a tiny rounding error in the turn can cost
    // almost 1.
    const Vector3 first = ships[0]->transform()->position();
    EXPECT_NEAR(first.x, 880, 1.0f) << "local (23, 0, -120) turned a quarter about y";
    EXPECT_NEAR(first.z, 477, 1.0f);
    EXPECT_EQ(first.x, std::trunc(first.x));
    manager->SetEmBattlePoint({0, 0, 0}, {0, 90, 0});
    manager->SetArmyRotation(ships);
    // With the area turned by 90 degrees its right side, local +x, points along world -z.
    EXPECT_NEAR(ships[2]->transform()->forward().z, -1.0f, 1e-5f);
}

TEST_F(DeploymentTest, AreasSwitchSizeAndClamp) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one is put back before the lines are
    // compared and long before the vector goes.
    auto previous = ui::ScreenLog::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    manager->SetEmBattleActive(true);
    // Repeating a state prints nothing: five calls give four lines.
    manager->SetEmBattleActive(true);
    manager->SetEmBattleFoeActive(true);
    manager->SetBattleGirdActive(true);
    manager->SetEmBattleActive(false);
    ui::ScreenLog::SetSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "AssistRendererManager: EmBattle on", "AssistRendererManager: EmBattle_Foe on",
                         "AssistRendererManager: BattleGrid on", "AssistRendererManager: EmBattle off"}));

    EXPECT_TRUE(foe->activeSelf());
    EXPECT_TRUE(grid->activeSelf());
    manager->BattleGird(1600, 1200);
    // The scale is the wanted size over the collider's own size: 1600 / 10 = 160 and 1200 / 20 =
    // 60.
    EXPECT_EQ(grid->transform()->localScale(), (Vector3{160, 1, 60}));
    const Vector3 foeAt = foe->transform()->position();
    manager->SetEmBattleFoePoint({-300, 0, 40}, {0, 180, 0});
    EXPECT_EQ(foe->transform()->position(), (Vector3{-300, 0, 40}));
    EXPECT_NEAR(foe->transform()->eulerAngles().y, 180.0f, 1e-3f);
    manager->SetEmBattleFoePoint(foeAt, {});

    log::Capture capture;
    CoreList eleven;
    for (int i = 0; i < 11; ++i) {
        eleven.emplace_back(Unit({0, 0, 0}, 101, 20));
    }
    manager->SetEmBattleFoeScale(eleven, 20);
    // Eleven ships make one full row of ten and one started row, the two ones in the logged text.
    // With its third figure, 90, as a, two rows of 1.4 a give the depth: 2 * 1.4 * 90 = 252.
    EXPECT_EQ(foe->transform()->localScale(), (Vector3{252, 1, 225}));
    EXPECT_TRUE(capture.Contains("1  1  90", log::Level::Info));

    // The limits come from centre and scaled half size: x = 100 ± 100 * 2 / 2 and z = ±50 * 2 / 2.
    // Height takes no part: y 7 stays although the box reaches only 5 up.
    EXPECT_EQ(manager->CheckEmBattleBounds({500, 7, 10}), (Vector3{200, 7, 10})) << "x onto the edge, y kept";
    EXPECT_EQ(manager->CheckEmBattleBounds({120, 3, -400}), (Vector3{120, 3, -50}));
    EXPECT_EQ(manager->CheckEmBattleBounds({110, 0, 5}), (Vector3{110, 0, 5})) << "inside: unchanged";

    // Three ships: no full row, one started row, and the depth of two rows of 1.4 a.
    manager->SetEmBattleFoeScale(CoreList(eleven.begin(), eleven.begin() + 3), 20);
    EXPECT_EQ(foe->transform()->localScale(), (Vector3{252, 1, 90}));
    manager->SetEmBattleScale(300, 200);
    EXPECT_EQ(own->transform()->localScale(), (Vector3{300, 1, 200}));
    EXPECT_EQ(foe->transform()->localScale(), (Vector3{300, 1, 200})) << "both areas, the own area's height";
}

TEST_F(DeploymentTest, TheFormationStringIsInTheAreasFrameWithTwoDecimals) {
    CoreList ships = Fleet({101, 102, 103});
    // Places are divided by the area's scale after its centre is taken off: (121 - 100) / 2 =
    // 10.50 and -6.5 / 2 = -3.25. Height has scale 1 and stays. Headings are turned but not
    // scaled, so -1 is written as -1.00 and not as half of it.
    ships[0]->transform()->SetPosition({121, 0, -6.5f});
    ships[0]->transform()->SetForward({0, 0, 1});
    ships[1]->transform()->SetPosition({99, 4, 3});
    ships[1]->transform()->SetForward({-1, 0, 0});
    // A climbing ship's heading loses its height and keeps the shorter rest as it is.
    ships[2]->transform()->SetPosition({100, 0, 0});
    ships[2]->transform()->SetForward({0, 0.6f, 0.8f});
    EXPECT_EQ(manager->SaveNetArmyPosition(ships), "101*10.50,0.00,-3.25*0.00,0.00,1.00#102*-0.50,4.00,1.50*-1.00,0.00,0.00"
                                                   "#103*0.00,0.00,0.00*0.00,0.00,0.80");
    EXPECT_EQ(manager->SaveNetArmyPosition({}), "");
    // In an area turned by 90 degrees a heading along world -x runs along the area's -z.
    own->transform()->SetEulerAngles({0, 90, 0});
    // One ship makes one record, so the text after the last '*' is its heading.
    const std::string turned = manager->SaveNetArmyPosition(CoreList{ships[1]});
    EXPECT_EQ(turned.substr(turned.rfind('*') + 1), "0.00,0.00,-1.00") << "a heading is turned into the area's frame";
    own->transform()->SetEulerAngles({});
    manager->InitAssist(A::EmBattleFoe, nullptr);
    EXPECT_EQ(manager->SaveNetArmyPosition(ships), "") << "both areas are needed";
}

TEST_F(DeploymentTest, ASavedFormationComesBackOnlyForTheSameFleetInTheSameOrder) {
    ZtPlayerPrefs::PlayerUid = 9;
    CoreList ships = Fleet({101, 102, 101});
    // These places lie inside the own area and halve to numbers that two decimals hold exactly,
    // such as (110 - 100) / 2 = 5, so the round trip can be compared without a tolerance.
    ships[0]->transform()->SetPosition({110, 0, 20});
    ships[1]->transform()->SetPosition({80, 0, -10});
    ships[2]->transform()->SetPosition({150, 0, 0});
    const std::vector<Vector3> saved = Places(ships);
    manager->SaveLocalArmyPosition(1, 2, ships);
    for (auto& s : ships) {
        s->transform()->SetPosition({0, 0, 0});
    }
    manager->SetLocalArmyPosition(1, 2, ships);
    EXPECT_EQ(Places(ships), saved);

    struct Case {
        const char* what;
        std::initializer_list<std::int32_t> ids;
    };
    // The first case holds the same ids as the saved fleet, so matching them as a set would
    // wrongly accept it; ids must agree place by place, and so must the count.
    for (const Case& c : {Case{"another order", {101, 101, 102}}, Case{"one ship fewer", {101, 102}},
                          Case{"one ship more", {101, 102, 101, 101}}}) {
        SCOPED_TRACE(c.what);
        CoreList other = Fleet(c.ids);
        const std::vector<Vector3> before = Places(other);
        manager->SetLocalArmyPosition(1, 2, other);
        EXPECT_EQ(Places(other), before);
    }

    ZtPlayerPrefs::PlayerUid = 0;
    manager->SetLocalArmyPosition(1, 2, ships);
    EXPECT_EQ(ZtPlayerPrefs::GetString(AssistRendererManager::FormationKey(1, 2), "none", true), "none")
        << "no player: nothing is read";
    EXPECT_EQ(AssistRendererManager::FormationKey(1, 2), "FightDefines.Save.Pos.Rot.1-2");
}

TEST_F(DeploymentTest, TheRivalsFormationIsPlacedInTheFoeArea) {
    foe->transform()->SetPosition({1000, 0, 0});
    foe->transform()->SetEulerAngles({0, 180, 0});
    CoreList ships = Fleet({101});
    // The flag picks the area, false for the foe's. Turned by 180 degrees, local x 10 lands at
    // 1000 - 10 = 990, and the heading flips from +x to -x.
    manager->SetNetArmyPosition(false, "101*10.00,0.00,0.00*1.00,0.00,0.00", ships);
    const Vector3 at = ships[0]->transform()->position();
    EXPECT_NEAR(at.x, 990, 1e-3f);
    EXPECT_NEAR(at.z, 0, 1e-3f);
    EXPECT_NEAR(ships[0]->transform()->forward().x, -1.0f, 1e-5f);
    manager->SetNetArmyPosition(true, "101*1e30,0.00,0.00*1.00,0.00,0.00", ships);
    EXPECT_EQ(ships[0]->transform()->position(), (Vector3{200, 0, 0})) << "clamped onto the own area's edge";
}

TEST_F(DeploymentTest, TheLineLayoutSpreadsTheFleetAcrossTheAreaOrReadsItsOlderForm) {
    CoreList ships = Fleet({101, 102});
    // The 80 is shared by two ships at 40 each, which leaves 20 of the width for three gaps. The
    // first centre is then -50 + 20 / 3 + 20 = -23.3333, and the second mirrors it.
    manager->SetArmyPosition(80.0f, ships);
    EXPECT_NEAR(ships[0]->transform()->position().z, -23.3333f, 1e-3f) << "width 100, gaps of 20 / 3";
    EXPECT_NEAR(ships[1]->transform()->position().z, 23.3333f, 1e-3f);
    EXPECT_EQ(ships[1]->transform()->position().x, 100.0f);

    const char* key = FightDefines::Prefs_SAVE_POS_ROT;
    // When text is stored under this key it wins over the line layout, provided the numbers before
    // '#' fit the fleet. Each ship then has place*angles, with '|' between ships: (10, 0, 5)
    // scaled by 2 and moved by 100 gives (120, 0, 10), and a yaw of 270 looks along -x.
    ZtPlayerPrefs::SetString(key, "1,1#10,0,5*0,90,0|-10,0,-5*0,270,0", false);
    manager->SetArmyPosition(80.0f, ships);
    // Deleted before the checks, since stored text would also steer the next call of this layout.
    ZtPlayerPrefs::DeleteKey(key, false);
    EXPECT_EQ(ships[0]->transform()->position(), (Vector3{120, 0, 10})) << "a point in the area's frame";
    EXPECT_NEAR(ships[1]->transform()->forward().x, -1.0f, 1e-5f) << "Euler angles in degrees";

    ZtPlayerPrefs::SetString(key, "1,2#10,0,5*0,90,0|-10,0,-5*0,270,0", false);
    manager->SetArmyPosition(80.0f, ships);
    ZtPlayerPrefs::DeleteKey(key, false);
    EXPECT_NEAR(ships[0]->transform()->position().z, -23.3333f, 1e-3f) << "another fleet's indexes: the line";
}

TEST_F(DeploymentTest, HostileFormationsMoveNoShip) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each text but the last spoils just the first record and leaves the second well formed. That
    // ship 102 stays put as well shows that one bad record turns down the whole formation. The
    // heading (0, 3, 0) counts as zero because its height is dropped.
    const Case cases[] = {
        {"not a number", "101*nan,0,0*1,0,0#102*0,0,0*1,0,0", "vector"},
        {"infinite", "101*inf,0,0*1,0,0#102*0,0,0*1,0,0", "vector"},
        {"two fields", "101*0,0,0#102*0,0,0*1,0,0", "fields"},
        {"a decimal comma", "101*1,5*1,0,0#102*0,0,0*1,0,0", "vector"},
        {"a zero heading", "101*0,0,0*0,3,0#102*0,0,0*1,0,0", "heading"},
        {"no integer id", "1x1*0,0,0*1,0,0#102*0,0,0*1,0,0", "id"},
        {"ten megabytes", std::string(10 * 1024 * 1024, '#'), "longer"},
    };
    CoreList ships = Fleet({101, 102});
    const std::vector<Vector3> before = Places(ships);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log::Capture capture;
        manager->SetNetArmyPosition(true, c.text, ships);
        EXPECT_EQ(Places(ships), before);
        // A refusal is reported once, and the assert keeps the index below from reading an empty
        // list.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].text.rfind("AssistRendererManager.SetNetArmyPosition : ", 0), 0u);
        EXPECT_NE(capture.Lines()[0].text.find(c.reason), std::string::npos) << capture.Lines()[0].text;
    }
}

} // namespace
} // namespace vor::test
