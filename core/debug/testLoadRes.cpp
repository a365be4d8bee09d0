/*
 * Loads the dictionary in Awake, which the engine runs before Start, so the lookup finds it
 * already requested.
 */
#include "core/debug/testLoadRes.h"

#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"

namespace vor {

void testLoadRes::Awake() {
    VOR_HOOK(&testLoadRes::Awake, this);
    ui::Localization::LoadDictionary(defaultLanguage);
}

void testLoadRes::Start() {
    VOR_HOOK(&testLoadRes::Start, this);
    (void)ui::Localization::Get("探索");
}

} // namespace vor
