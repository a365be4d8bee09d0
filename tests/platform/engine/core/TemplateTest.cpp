/*
 * Checks that instantiating a template builds a whole object tree, configures its components and
 * only then wakes them. ShipTemplate describes a ship with an active turret and an inactive
 * shield, both carrying a Turret component that records in Awake what it could already see. The
 * tests instantiate it plain, under a parent and at a pose, then compare the recorded values, the
 * world positions and which instances are still alive.
 */
#include "tests/platform/engine/EngineTestSupport.h"

namespace vor::engine::test {
namespace {

using Templates = EngineTest;

// Reads, in Awake, what the template gave it: its configured value and its object's children.
class Turret : public MonoBehaviour {
public:
    int m_damage = 0;
    // -1 marks an Awake that has not run, since neither the damages set here nor a child count can
    // be negative.
    int m_damageAtAwake = -1;
    int m_childrenAtAwake = -1;

protected:
    void Awake() override {
        m_damageAtAwake = m_damage;
        m_childrenAtAwake = transform()->root()->childCount();
    }
};

Template ShipTemplate() {
    TemplateNode root;
    root.name = "Ship";
    root.tag = "Enemy";
    root.layer = 8;
    TemplateNode turret;
    turret.name = "Turret";
    turret.localPosition = {0, 1, 0};
    turret.components.push_back(MakeComponent<Turret>([](Turret& t) { t.m_damage = 7; }));
    TemplateNode hidden;
    hidden.name = "Shield";
    hidden.active = false;
    hidden.components.push_back(MakeComponent<Turret>());
    root.children.push_back(turret);
    root.children.push_back(hidden);
    return Template(root);
}

TEST_F(Templates, InstantiateBuildsTheWholeTreeBeforeAnythingWakes) {
    Template ship = ShipTemplate();
    GameObject* go = Object::Instantiate(ship);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Ship(Clone)");
    EXPECT_EQ(go->tag(), "Enemy");
    EXPECT_EQ(go->layer(), 8);
    ASSERT_EQ(go->transform()->childCount(), 2);

    Turret* turret = go->transform()->Find("Turret")->GetComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->m_damageAtAwake, 7) << "factories configure before Awake";
    EXPECT_EQ(turret->m_childrenAtAwake, 2) << "siblings exist by the time it wakes";

    Turret* shield = go->transform()->Find("Shield")->GetComponent<Turret>();
    EXPECT_EQ(shield->m_damageAtAwake, -1) << "inactive parts do not wake";
    EXPECT_FALSE(shield->gameObject()->activeSelf());
}

TEST_F(Templates, InstantiateUnderAParentOrAtAPose) {
    Template ship = ShipTemplate();
    GameObject* fleet = GameObject::Create("Fleet");
    fleet->transform()->SetPosition({100, 0, 0});
    GameObject* child = Object::Instantiate(ship, fleet->transform());
    EXPECT_EQ(child->transform()->parent(), fleet->transform());
    EXPECT_EQ(child->transform()->position(), Vector3(100, 0, 0));

    GameObject* posed = Object::Instantiate(ship, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(posed->transform()->position(), Vector3(1, 2, 3));
    // The turret's offset (0, 1, 0) lies on the axis of the turn, so the 90 degrees leave it
    // alone: (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
    EXPECT_EQ(posed->transform()->Find("Turret")->position(), Vector3(1, 3, 3));
    // Two ships hold four Turret components; the two on inactive shields must not be found.
    EXPECT_EQ(Object::FindObjectsOfType<Turret>().size(), 2u) << "the two active turrets";
}

TEST_F(Templates, InstancesAreIndependent) {
    Template ship = ShipTemplate();
    // Held through Ref because a destroyed object then reads as false, where a raw pointer would
    // dangle.
    Ref<GameObject> a = Object::Instantiate(ship);
    Ref<GameObject> b = Object::Instantiate(ship);
    Object::DestroyImmediate(a.get());
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(b->transform()->Find("Turret"), nullptr);
}

} // namespace
} // namespace vor::engine::test
