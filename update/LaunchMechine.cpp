/*
 * Calls the borrowed, non-null controller twice on entry: the launch action, then progress at 0.2.
 */
#include "update/LaunchMechine.h"

#include "update/GUTool.h"
#include "update/GameUpdateCtrl.h"

namespace vor::Login {

void LaunchMechine::Enter() {
    VOR_HOOK(&LaunchMechine::Enter, this);
    m_controller->ActionLaunch();
    m_controller->SetProgress(true, GUTool::Text("正在启动游戏"), 0.2f);
}

} // namespace vor::Login
