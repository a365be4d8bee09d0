// The level XML as the level designers' scene writes it: a small level built in the engine
// must give its text byte for byte, under any process locale.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "battle/editor/Group.h"
#include "battle/editor/Level.h"
#include "battle/editor/Mission.h"
#include "battle/editor/SK.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/log/Log.h"
#include "tests/support/ScopedLocale.h"

namespace vor::LevelEditor {
namespace {

using engine::GameObject;
using engine::Vector3;

// The pose is set after parenting and is therefore relative to the parent. For a node without a
// parent it is the world pose as well.
GameObject* Node(std::string_view name, GameObject* parent, Vector3 local = {}, Vector3 euler = {}) {
    GameObject* go = parent ? GameObject::Create(name, parent->transform()) : GameObject::Create(name);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalEulerAngles(euler);
    return go;
}

// Builds one level that touches each part of the format: plain fields, points, a neutral and a
// hostile group, switched-off objects and a mission. Most tests change a single thing in it, so a
// new value here also has to go into kLevelText.
class LevelXmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        GameObject* root = Node("Level", nullptr);
        level = root->AddComponent<Level>();
        level->SceneId = "Scene_07";
        // The ampersand and the angle brackets are there to be escaped in the output.
        level->BattleName = "Belt & <Rim>";
        level->level = 3;
        level->cost = 6;
        level->mapId = "Map_2";
        level->RangeX = 1600;
        level->RangeY = 1200;
        level->waitTime = 5;
        level->totalTime = 300;
        level->MaxEnemy = 12;
        level->boxId = "B2";
        level->FirstBoxId = "B1";
        level->ShipExp = 40;
        level->GameMoney = 500;
        level->EmenyShip = "211,212";
        level->MaybeDrop = "9001";
        level->TipsID = 4;
        level->LoadingID = 2;
        level->isCameraTarget = true;
        level->obstacle = 1;
        level->beginPoint = Node("Begin", root, {-150, 0, 0});
        // The fraction 12.5 is what a decimal comma would spoil in the locale test.
        level->commandPoint = Node("Command", root, {-200, 0, 12.5f});
        level->enemyCommandPoint = Node("EnemyCommand", root, {200, 0, -12.5f});

        // The neutral group comes first in the hierarchy; the level writes it last.
        Group* traders = Node("Traders", root)->AddComponent<Group>();
        traders->GroupName = "Traders";
        traders->IsNeutral = true;
        traders->DesignatedShip = 101;
        // One third has no exact float, and the text must give it with seven digits, as 0.3333333.
        traders->DesignatedSpace = {10, 0, 1.0f / 3.0f};
        traders->DesignatedRadius = 2.5f;
        Node("Trader", traders->gameObject(), {0, 0, 400}, {0, 180, 0})->AddComponent<Ship>()->ShipID = "103";
        traders->gameObject()->SetActive(false); // a switched-off group is written too

        // The group stands at x 100 and its ships at a local 50, so the expected 150 shows that
        // ships are written with their world position.
        GameObject* raidersGo = Node("Raiders", root, {100, 0, 0});
        Group* raiders = raidersGo->AddComponent<Group>();
        raiders->GroupName = "Raiders";
        raiders->_Time = 10;
        raiders->OverNumber = 2;
        Node("Raider1", raidersGo, {50, 0, 30})->AddComponent<Ship>()->ShipID = "211";
        // Switched off like the traders group, but at ship level: inactive ships belong in the
        // text too, in hierarchy order after Raider1.
        GameObject* sleeping = Node("Raider2", raidersGo, {50, 0, -30}, {0, 270, 0});
        sleeping->AddComponent<Ship>()->ShipID = "212";
        sleeping->SetActive(false);

        mission = Node("Mission", root)->AddComponent<Mission>();
        // Kind 5 writes both a ship and a place, so the default level covers the longest form of
        // the mission line.
        mission->Id = 5;
        // Of this object only the name reaches the text, as ShipId="Escort".
        mission->ShipId = Node("Escort", nullptr);
        // One very large and one very small coordinate force the exponent form: 1E+07 with a
        // signed two-digit exponent, and 1.5E-05.
        mission->Localtion = Node("Spot", nullptr, {1e7f, 0, 1.5e-5f})->transform();
        level->mission = mission;
    }
    void TearDown() override { engine::Engine::Reset(); }

    Level* level = nullptr;
    Mission* mission = nullptr;
};

// No camera objects are set in the fixture, so the camera block holds zeros, while IsTarget still
// follows the level's flag. Booleans are spelled True and False, except a group's IsNeutral, which
// is 0 or 1. The text starts with a tab and has no line break after the closing tag.
constexpr const char* kLevelText =
    "\t<Scene>\n"
    "\t\t<BattleName>Belt &amp; &lt;Rim&gt;</BattleName>\n"
    "\t\t<BattleLevel>3</BattleLevel>\n"
    "\t\t<Cost>6</Cost>\n"
    "\t\t<SceneId>Scene_07</SceneId>\n"
    "\t\t<MapName>Map_2</MapName>\n"
    "\t\t<RangeX>1600</RangeX>\n"
    "\t\t<RangeY>1200</RangeY>\n"
    "\t\t<WaitTime>5</WaitTime>\n"
    "\t\t<TotalTime>300</TotalTime>\n"
    "\t\t<MaxEnemy>12</MaxEnemy>\n"
    "\t\t<FirstBoxId>B1</FirstBoxId>\n"
    "\t\t<BoxId>B2</BoxId>\n"
    "\t\t<GameMoney>500</GameMoney>\n"
    "\t\t<EmenyShip>211,212</EmenyShip>\n"
    "\t\t<MaybeDrop>9001</MaybeDrop>\n"
    "\t\t<TipsID>4</TipsID>\n"
    "\t\t<LoadingID>2</LoadingID>\n"
    "\t\t<Dialog></Dialog>\n"
    "\t\t<Obstacle>1</Obstacle>\n"
    "\t\t<Network>False</Network>\n"
    "\t\t<OPCamera>\n"
    "\t\t\t<Point positionX=\"0\" positionY=\"0\" positionZ=\"0\" />\n"
    "\t\t\t<Rotate RoteX=\"0\" RoteY=\"0\" RoteZ=\"0\" />\n"
    "\t\t\t<IsTarget>True</IsTarget>\n"
    "\t\t\t<TargetPoint positionX=\"0\" positionY=\"0\" positionZ=\"0\" />\n"
    "\t\t\t<Path></Path>\n"
    "\t\t</OPCamera>\n"
    "\t\t<Point positionX=\"-150\" positionY=\"0\" positionZ=\"0\" />\n"
    "\t\t<Point positionX=\"-200\" positionY=\"0\" positionZ=\"12.5\" />\n"
    "\t\t<Point positionX=\"200\" positionY=\"0\" positionZ=\"-12.5\" />\n"
    "\t\t<ShipExp>40</ShipExp>\n"
    "\t\t<Group IsNeutral=\"0\">\n"
    "\t\t\t<GroupName>Raiders</GroupName>\n"
    "\t\t\t<playingTime>10</playingTime>\n"
    "\t\t\t<overNumber>2</overNumber>\n"
    "\t\t\t<DesignatedShip>0</DesignatedShip>\n"
    "\t\t\t<DesignatedSpace positionX=\"0\" positionY=\"0\" positionZ=\"0\">1</DesignatedSpace>\n"
    "\t\t\t<Ship positionX=\"150\" positionY=\"0\" positionZ=\"30\" RoteX=\"0\" RoteY=\"0\" "
    "RoteZ=\"0\">211</Ship>\n"
    "\t\t\t<Ship positionX=\"150\" positionY=\"0\" positionZ=\"-30\" RoteX=\"0\" RoteY=\"270\" "
    "RoteZ=\"0\">212</Ship>\n"
    "\t\t</Group>\n"
    "\t\t<Group IsNeutral=\"1\">\n"
    "\t\t\t<GroupName>Traders</GroupName>\n"
    "\t\t\t<playingTime>0</playingTime>\n"
    "\t\t\t<overNumber>0</overNumber>\n"
    "\t\t\t<DesignatedShip>101</DesignatedShip>\n"
    "\t\t\t<DesignatedSpace positionX=\"10\" positionY=\"0\" "
    "positionZ=\"0.3333333\">2.5</DesignatedSpace>\n"
    "\t\t\t<Ship positionX=\"0\" positionY=\"0\" positionZ=\"400\" RoteX=\"0\" RoteY=\"180\" "
    "RoteZ=\"0\">103</Ship>\n"
    "\t\t</Group>\n"
    "\t\t<Mission Id=\"5\" ShipId=\"Escort\" Location=\"1E+07,0,1.5E-05\" />\n"
    "\t</Scene>";

TEST_F(LevelXmlTest, SmallLevelGivesItsTextByteForByte) {
    log::Capture capture;
    // On failure value_or puts a readable marker into the comparison, where reading an empty
    // optional would be an error.
    EXPECT_EQ(level->ToXML().value_or("<none>"), kLevelText);
    // Each log line contains the empty string, so a false result means that not a single line was
    // logged.
    EXPECT_FALSE(capture.Contains("")) << "a level that writes logs nothing";
}

TEST_F(LevelXmlTest, TextIsTheSameUnderADecimalCommaLocale) {
    // The locale holds for the whole process while this object lives, so C formatting functions
    // are affected too.
    test::ScopedLocale german("de_DE.UTF-8");
    if (!german.ok()) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    }
    char probe[16];
    // Proves that the switch took hold. If printf still wrote a point, the comparison below would
    // pass without testing anything.
    std::snprintf(probe, sizeof probe, "%.1f", 12.5);
    ASSERT_STREQ(probe, "12,5") << "the locale is in effect";
    EXPECT_EQ(level->ToXML().value_or("<none>"), kLevelText);
}

TEST_F(LevelXmlTest, CameraBlockUsesTheCameraPoints) {
    // The turn of -90 is written as 270, since the transform gives its angles between 0 and 360.
    // Both nodes have no parent, so local and world values agree.
    level->cameraPoint = Node("Camera", nullptr, {0, 300, -50.25f}, {0, -90, 0});
    level->cameraTargetPoint = Node("Look", nullptr, {0, 0, 1e-6f});
    const std::string text = level->ToXML().value_or("");
    EXPECT_NE(text.find("\t\t\t<Point positionX=\"0\" positionY=\"300\" positionZ=\"-50.25\" />\n"
                        "\t\t\t<Rotate RoteX=\"0\" RoteY=\"270\" RoteZ=\"0\" />\n"
                        "\t\t\t<IsTarget>True</IsTarget>\n"
                        "\t\t\t<TargetPoint positionX=\"0\" positionY=\"0\" positionZ=\"1E-06\" />\n"),
              std::string::npos)
        << text;
}

TEST_F(LevelXmlTest, MissingCommandPointFailsWithItsLine) {
    struct Case {
        // A pointer to member lets one loop knock out each of the three points in turn.
        engine::Ref<GameObject> Level::*point;
        const char* line;
    };
    const Case cases[] = {
        {&Level::beginPoint, "Level.ToXML : beginPoint is null"},
        {&Level::commandPoint, "Level.ToXML : commandPoint is null"},
        {&Level::enemyCommandPoint, "Level.ToXML : enemyCommandPoint is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::Ref<GameObject> kept = level->*c.point;
        // kept is a reference and not an owner, so it does not hold the object alive.
        engine::Object::DestroyImmediate(kept.get()); // a destroyed point counts as missing
        log::Capture capture;
        EXPECT_FALSE(level->ToXML().has_value());
        EXPECT_TRUE(capture.Contains(c.line));
        // A new object takes the destroyed one's place, so that in the next round just one point
        // is missing and its own line is the one logged.
        level->*c.point = Node("Again", nullptr);
    }
}

// The Id decides what is needed and written: 1 and 2 take neither ship nor place, 3 and 4 a ship,
// 5 both. Extra data is ignored, as with kind 2, which has both set and writes only its Id. The
// row with 6 shows that an Id beyond these still asks for a ship.
TEST_F(LevelXmlTest, MissionWritesWhatItsKindNeeds) {
    struct Case {
        int id;
        bool ship;
        bool place;
        const char* text; // none: fails
        const char* line;
    };
    const Case cases[] = {
        {1, false, false, "\t\t<Mission Id=\"1\" />\n", nullptr},
        {2, true, true, "\t\t<Mission Id=\"2\" />\n", nullptr},
        {3, true, false, "\t\t<Mission Id=\"3\" ShipId=\"Escort\" />\n", nullptr},
        {4, true, true, "\t\t<Mission Id=\"4\" ShipId=\"Escort\" />\n", nullptr},
        {5, true, true, "\t\t<Mission Id=\"5\" ShipId=\"Escort\" Location=\"1E+07,0,1.5E-05\" />\n", nullptr},
        {3, false, true, nullptr, "Mission.ToXML : 没有选择战舰"},
        {6, false, false, nullptr, "Mission.ToXML : 没有选择战舰"},
        {5, true, false, nullptr, "Mission.ToXML : 没有选择位置"},
    };
    // The loop overwrites both fields, sometimes with null, so the originals are kept aside for
    // the rows that need them.
    const engine::Ref<GameObject> ship = mission->ShipId;
    const engine::Ref<engine::Transform> place = mission->Localtion;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        mission->Id = c.id;
        mission->ShipId = c.ship ? ship : nullptr;
        mission->Localtion = c.place ? place : nullptr;
        log::Capture capture;
        const std::optional<std::string> text = mission->ToXML();
        if (c.text != nullptr) {
            EXPECT_EQ(text.value_or("<none>"), c.text);
            // A mission that can be written must leave the log empty, just like a whole level.
            EXPECT_FALSE(capture.Contains(""));
            continue;
        }
        EXPECT_FALSE(text.has_value());
        EXPECT_TRUE(capture.Contains(c.line));
        // The mission's failure ends the whole level, with the mission's line only.
        EXPECT_FALSE(level->ToXML().has_value());
        // The level passes the failure on without adding a line of its own, so the log names the
        // real cause once.
        EXPECT_FALSE(capture.Contains("Level.ToXML"));
    }
}

TEST_F(LevelXmlTest, DestroyedMissionShipCountsAsMissing) {
    // The field still holds its reference, but the object behind it is gone. The check must look
    // at the object, not at whether something was once assigned.
    engine::Object::DestroyImmediate(mission->ShipId.get());
    log::Capture capture;
    EXPECT_FALSE(mission->ToXML().has_value());
    EXPECT_TRUE(capture.Contains("Mission.ToXML : 没有选择战舰"));
}

TEST_F(LevelXmlTest, MissionNameEscapesTheShipName) {
    // The name goes into an attribute, so the quotes must be escaped along with the ampersand and
    // the brackets; otherwise the first quote would end the value early.
    mission->ShipId->SetName("A&B \"<1>\"");
    EXPECT_EQ(mission->ToXML().value_or(""),
              "\t\t<Mission Id=\"5\" ShipId=\"A&amp;B &quot;&lt;1&gt;&quot;\" Location=\"1E+07,0,1.5E-05\" />\n");
}

// Ships and spots write their pose in the world, not under their group.
TEST(SkillSpotXmlTest, ShipsAndSpotsWriteTheirWorldTurn) {
    engine::Engine::Reset();
    // The children sit at the group's origin without a turn of their own. Local values would give
    // zeros, and the world pose gives x 5 and a turn of 90.
    GameObject* group = Node("Group", nullptr, {5, 0, 0}, {0, 90, 0});
    Ship* ship = Node("Ship", group)->AddComponent<Ship>();
    ship->ShipID = "7";
    SK* spot = Node("Spot", group)->AddComponent<SK>();
    spot->SkillID = "S";
    EXPECT_EQ(ship->ToXML(), "\t\t\t<Ship positionX=\"5\" positionY=\"0\" positionZ=\"0\" RoteX=\"0\" RoteY=\"90\" "
                             "RoteZ=\"0\">7</Ship>\n");
    EXPECT_NE(spot->ToXML().find("Position=\"5,0,0\" Rotation=\"0,90,0\""), std::string::npos) << spot->ToXML();
    engine::Engine::Reset();
}

TEST(SkillSpotXmlTest, TemplateAndObstacleWriteEverySpotBelowThem) {
    engine::Engine::Reset();
    GameObject* setGo = Node("Template", nullptr);
    Template* set = setGo->AddComponent<Template>();
    set->templateID = 3;
    // Positions are cut to whole numbers toward zero, not rounded: 12.7 gives 12 and 0.2 gives 0.
    // The value -3.9 gives -3, where rounding down would give -4.
    SK* meteor = Node("Meteor", setGo, {12.7f, -3.9f, 0.2f}, {0, 90, 0})->AddComponent<SK>();
    meteor->SkillID = "Meteor";
    meteor->PlayingTime = 5;
    meteor->Probability = 0.5f;
    // Here -0.9 becomes a plain 0 without a minus sign, and 250.99 becomes 250. The object is
    // switched off further down and must still be listed.
    GameObject* sleepingGo = Node("Cold", setGo, {-0.9f, 0, 250.99f}, {0, 180, 0});
    SK* cold = sleepingGo->AddComponent<SK>();
    cold->SkillID = "Cold<1>";
    cold->isRandom = true;
    cold->Interval = 4;
    cold->RandomXZ = 50;
    cold->RandomAngleY = 10;
    cold->Probability = 1.0f / 3.0f;
    sleepingGo->SetActive(false);

    // Interval 1, RandomXZ 200 and RandomAngleY 30 were not set by this test, so they pin the
    // defaults. The tab after the tag name and the blank before the closing bracket are part of
    // the format.
    const std::string meteorLine =
        "\t\t\t<Skill \tIsRandom=\"False\" PlayingTime=\"5\" Interval=\"1\" Position=\"12,-3,0\" "
        "Rotation=\"0,90,0\" RandomXZ=\"200\" RandomAngleY=\"30\" Probability=\"0.5\" "
        ">Meteor</Skill>\n";
    const std::string coldLine =
        "\t\t\t<Skill \tIsRandom=\"True\" PlayingTime=\"0\" Interval=\"4\" Position=\"0,0,250\" "
        "Rotation=\"0,180,0\" RandomXZ=\"50\" RandomAngleY=\"10\" Probability=\"0.3333333\" "
        ">Cold&lt;1&gt;</Skill>\n";
    EXPECT_EQ(meteor->ToXML(), meteorLine);
    // Both spots appear in hierarchy order, the inactive one included. The template's text ends
    // without a line break, whereas the obstacle's below has one, and also a blank after its
    // opening tag.
    EXPECT_EQ(set->ToXML(), "\t<Template ID=\"3\" >\n" + meteorLine + coldLine + "\t</Template>");

    // Placed on the same object, so it gathers the same two spots and their lines can be reused
    // unchanged; only the surrounding tags differ.
    Obstacle* obstacle = setGo->AddComponent<Obstacle>();
    EXPECT_EQ(obstacle->ToXML(), "\t\t<Obstacle> \n" + meteorLine + coldLine + "\t\t</Obstacle>\n");
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::LevelEditor
