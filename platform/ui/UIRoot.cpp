/*
 * Keeps a registry of the interface roots, sends named messages down their trees and limits the
 * drawing pools' collection check to one run per frame. Awake and OnDestroy maintain the registry,
 * which list and Broadcast read. Each root's Update asks for the pool check, and a shared flag
 * lets only the first request of a frame through.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIAllocator.h"

namespace vor::ui {
namespace {

std::vector<engine::Ref<UIRoot>>& Roots() {
    static std::vector<engine::Ref<UIRoot>> roots;
    return roots;
}

// Depth first: an object's own components hear the message before its children do.
void BroadcastUnder(engine::Transform* t, std::string_view method) {
    engine::GameObject* go = t->gameObject();
    for (int i = 0; i < go->componentCount(); ++i) {
        if (auto* target = dynamic_cast<MessageTarget*>(go->GetComponentAtIndex(i))) {
            target->OnMessage(method);
        }
    }
    for (int i = 0; i < t->childCount(); ++i) {
        BroadcastUnder(t->GetChild(i), method);
    }
}

bool g_poolCheckHooked = false; // the end-of-frame callback that makes the check due again

} // namespace

void UIRoot::RunPoolCheck() {
    // Lowered here and raised again by the end-of-frame callback, so the other roots' requests in
    // this frame stop at the flag.
    s_poolCheckDue = false;
    if (!g_poolCheckHooked) {
        g_poolCheckHooked = true;
        // The static initialiser runs once, so the reset hook is added a single time. After an
        // engine reset it makes the check due and lets the next one register the frame callback
        // again.
        static const bool resets = [] {
            engine::Engine::AddResetHook([] {
                s_poolCheckDue = true;
                g_poolCheckHooked = false;
            });
            return true;
        }();
        (void)resets;
        engine::Engine::AddFrameCallback(engine::FramePhase::EndOfFrame, [] { s_poolCheckDue = true; });
    }
    UIAllocator::Current().CheckGarbageCollect();
}

int UIRoot::activeHeight() const {
    if (scalingStyle == Scaling::Constrained) {
        return manualHeight;
    }
    const int height = engine::Screen::height();
    // std::clamp needs its lower bound not above its upper one; the max ensures that if
    // maximumHeight is set below minimumHeight. With 320 and 1536, a height of 1080 stays, 2160
    // becomes 1536 and 240 becomes 320.
    return std::clamp(height, minimumHeight, std::max(minimumHeight, maximumHeight));
}

void UIRoot::SetManualSize(int width, int height) {
    manualWidth = width;
    manualHeight = height;
}

// Returns a copy, so Awake and OnDestroy can change the registry while a caller walks the result.
std::vector<UIRoot*> UIRoot::list() {
    std::vector<UIRoot*> out;
    for (const auto& root : Roots()) {
        if (root) {
            out.push_back(root.get());
        }
    }
    return out;
}

void UIRoot::Broadcast(std::string_view method) {
    for (UIRoot* root : list()) {
        engine::Ref<UIRoot> alive(root);
        if (alive) {
            BroadcastUnder(root->transform(), method);
        }
    }
}

void UIRoot::Awake() {
    auto& roots = Roots();
    std::erase_if(roots, [](const engine::Ref<UIRoot>& r) { return !r; });
    roots.emplace_back(this);
}

void UIRoot::Update() {
    CheckDrawingPools();
}

void UIRoot::OnDestroy() {
    std::erase_if(Roots(), [this](const engine::Ref<UIRoot>& r) { return !r || r.get() == this; });
}

} // namespace vor::ui
