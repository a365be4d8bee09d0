/*
 * Decides who is hostile to whom, by scene-object tags or by camp numbers, two schemes that are
 * not converted into each other here. The tag tests rest on two private sets, three own-side tags
 * and two rival ones; any other tag, the empty one included, belongs to neither. The object forms
 * check for null before they read a tag.
 */
#include "battle/rules/TagUtility.h"

#include "platform/hook/Hook.h"

namespace vor {

bool TagUtility::OnOwnSide(std::string_view tag) {
    VOR_HOOK(&TagUtility::OnOwnSide, tag);
    return tag == Client || tag == Friend || tag == SelfNeutral;
}

bool TagUtility::OnRivalSide(std::string_view tag) {
    VOR_HOOK(&TagUtility::OnRivalSide, tag);
    return tag == Rivalry || tag == RivalryNeutral;
}

bool TagUtility::IsClient(const engine::GameObject* go) {
    VOR_HOOK(&TagUtility::IsClient, go);
    return go != nullptr && go->CompareTag(Client);
}

// Narrower than the own side: a SelfNeutral object is not a player.
bool TagUtility::IsPlayer(const engine::GameObject* go) {
    VOR_HOOK(&TagUtility::IsPlayer, go);
    return go != nullptr && (go->CompareTag(Client) || go->CompareTag(Friend));
}

bool TagUtility::IsSelfNeutral(const engine::GameObject* go) {
    VOR_HOOK(&TagUtility::IsSelfNeutral, go);
    return go != nullptr && go->CompareTag(SelfNeutral);
}

bool TagUtility::IsRivalryNeutral(const engine::GameObject* go) {
    VOR_HOOK(&TagUtility::IsRivalryNeutral, go);
    return go != nullptr && go->CompareTag(RivalryNeutral);
}

bool TagUtility::IsRivalry(const engine::GameObject* go) {
    VOR_HOOK(&TagUtility::IsRivalry, go);
    return go != nullptr && go->CompareTag(Rivalry);
}

// Wider than IsRivalry, since a RivalryNeutral object counts as well.
bool TagUtility::IsEnemy(const engine::GameObject* go) {
    VOR_HOOK_AS(bool (*)(const engine::GameObject*), &TagUtility::IsEnemy, go);
    return go != nullptr && OnRivalSide(go->tag());
}

bool TagUtility::IsEnemy(std::string_view tag) {
    VOR_HOOK_AS(bool (*)(std::string_view), &TagUtility::IsEnemy, tag);
    return OnRivalSide(tag);
}

bool TagUtility::IsHostile(const engine::GameObject* go1, const engine::GameObject* go2) {
    VOR_HOOK_AS(bool (*)(const engine::GameObject*, const engine::GameObject*), &TagUtility::IsHostile, go1, go2);
    if (go1 == nullptr || go2 == nullptr) {
        return false;
    }
    // Obstacles come before the side checks, so an obstacle is hostile to either side and to
    // another obstacle.
    if (go1->CompareTag(Obstacle) || go2->CompareTag(Obstacle)) {
        return true;
    }
    if (OnOwnSide(go1->tag())) {
        return !OnOwnSide(go2->tag());
    }
    if (OnRivalSide(go1->tag())) {
        return !OnRivalSide(go2->tag());
    }
    return false;
}

bool TagUtility::IsHostile(std::int32_t camp1, std::int32_t camp2) {
    VOR_HOOK_AS(bool (*)(std::int32_t, std::int32_t), &TagUtility::IsHostile, camp1, camp2);
    constexpr auto kNeutrality = static_cast<std::int32_t>(EnumABSCamp::NEUTRALITY);
    if (camp1 == kNeutrality || camp2 == kNeutrality) {
        return true;
    }
    // Camps 1, 2 and 4 are one group and spare each other. Camp 0 shares their branch without
    // being in the group, so 0 against 0 is hostile. Argument order counts: 1 against 1011 is
    // true, 1011 against 1 is false.
    auto playerGroup = [](std::int32_t c) { return c == 1 || c == 2 || c == 4; };
    switch (camp1) {
    case 0:
    case 1:
    case 2:
    case 4:
        return !playerGroup(camp2);
    case 3:
        return camp2 != 3;
    case 1011:
        return camp2 == 1021;
    case 1021:
        return camp2 == 1011;
    default:
        return false;
    }
}

void TagUtility::SetHostileTag(engine::GameObject* go) {
    VOR_HOOK(&TagUtility::SetHostileTag, go);
    if (go == nullptr || go->tag().empty()) {
        return;
    }
    if (OnOwnSide(go->tag())) {
        go->SetTag(Rivalry);
    } else if (OnRivalSide(go->tag())) {
        // Each side maps to one fixed tag, so the finer tag is lost: Friend becomes Rivalry, and a
        // second call gives Client.
        go->SetTag(Client);
    } else {
        go->SetTag("");
    }
}

} // namespace vor
