/*
 * Fires a VirtualSkill through SkillFactory and checks that it splits into one CannonSkill per
 * queued index and then ends itself. A table of index queues drives the loop, a hook on
 * CannonSkill::Release collects the children, and a log capture tells a null queue from an empty
 * one. The checks follow Create with no engine step between, so the whole split has to happen
 * inside that call.
 */
#include "battle/skills/VirtualSkill.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/skills/CannonSkill.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "tests/battle/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

using VirtualSkillTest = SkillTest;

TEST_F(VirtualSkillTest, EachIndexOfTheShotBecomesOneSkillOfTheRecordsKind) {
    Core* owner = Ship("owner", TagUtility::Client);
    SkillData* record = Record(SkillType::Bullet).get();
    SkillFactory::Init(nullptr);
    SkillFactory::Reset();
    struct Case {
        const char* name;
        // An empty queue is a valid shot with no children and logs nothing; a null one also gives
        // no children but logs an error.
        std::shared_ptr<SkillIndexQueue> indexes;
        std::vector<std::int32_t> children;
        bool errorLine;
    };
    const Case cases[] = {
        {"two indexes", std::make_shared<SkillIndexQueue>(SkillIndexQueue{5, 6}), {5, 6}, false},
        {"an empty queue", std::make_shared<SkillIndexQueue>(), {}, false},
        {"no queue", nullptr, {}, true},
    };
    struct Child {
        std::int32_t index;
        std::string tag;
        engine::GameObject* owner;
    };
    std::vector<Child> children;
    hook::Scoped<&CannonSkill::Release> emitted(
        [&](CannonSkill* s) { children.push_back({s->Index(), s->gameObject()->tag(), s->Owner()}); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillFactory::Reset();
        // A new capture for each case keeps an error line from being counted against another row.
        log::Capture capture;
        AbstractSkill* shot = SkillFactory::CreateDef<VirtualSkill>()
                                  .SetIndexs(c.indexes)
                                  .SetName("gun")
                                  .SetTag(TagUtility::Obstacle)
                                  .SetSkill(record)
                                  .SetOwner(owner->gameObject())
                                  .Create();
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->IsDead()) << "the organiser ends at once";
        EXPECT_EQ(capture.Contains("VirtualSkill.Release : skillIndexs == null"), c.errorLine);
        ASSERT_EQ(children.size(), c.children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i].index, c.children[i]);
            EXPECT_EQ(children[i].tag, TagUtility::Obstacle);
            EXPECT_EQ(children[i].owner, owner->gameObject());
        }
        // The hook outlives the loop and keeps appending, so the list is emptied before the next
        // case.
        children.clear();
    }
}

} // namespace
} // namespace vor::test
