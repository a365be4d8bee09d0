/*
 * Holds the battle-wide managers in one function-local static, created on first use. Each getter
 * prefers the installed pointer and otherwise returns the neutral object, so callers always
 * receive a valid reference.
 */
#include "battle/core/FightRoot.h"

#include "battle/core/FightViewSeams.h"

namespace vor {

namespace {

struct Installed {
    AssistRendererManager neutralAssist;
    PathRendererManager neutralPath;
    AssistRendererManager* assist = nullptr;
    PathRendererManager* path = nullptr;
    OverlapCorrectionManager overlap;
};

Installed& State() {
    static Installed installed;
    return installed;
}

} // namespace

AssistRendererManager& FightRoot::AssistRenderer() {
    Installed& s = State();
    return s.assist != nullptr ? *s.assist : s.neutralAssist;
}

PathRendererManager& FightRoot::PathRenderer() {
    Installed& s = State();
    return s.path != nullptr ? *s.path : s.neutralPath;
}

OverlapCorrectionManager& FightRoot::OverlapCorrection() {
    return State().overlap;
}

void FightRoot::SetAssistRenderer(AssistRendererManager* manager) {
    // Not owned: the view must pass nullptr before its manager is destroyed.
    State().assist = manager;
}

void FightRoot::SetPathRenderer(PathRendererManager* manager) {
    State().path = manager;
}

} // namespace vor
