// The least of the façade's touch notices: what touch control tells the façade. Their full
// forms (drag slowdown, formation sync, focus fire) are the façade's notices.

#include "battle/core/GameProxy.h"
#include "platform/hook/Hook.h"

namespace vor {

void GameProxy::NoticeBeginDragShip(Core* core, bool isPlaying, bool dragEf) {
    VOR_HOOK(&GameProxy::NoticeBeginDragShip, this, core, isPlaying, dragEf);
}

void GameProxy::NoticeEndDragShip(Core* core, bool dragEf) {
    VOR_HOOK(&GameProxy::NoticeEndDragShip, this, core, dragEf);
}

void GameProxy::NoticeChangeFormation(Core* core) {
    VOR_HOOK(&GameProxy::NoticeChangeFormation, this, core);
}

void GameProxy::NoticeCollectFire(const std::vector<Core*>& army, Core* target) {
    VOR_HOOK(&GameProxy::NoticeCollectFire, this, army, target);
}

} // namespace vor
