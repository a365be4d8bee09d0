#include "battle/view/InstallBattleView.h"

#include "battle/view/AssistRendererManager.h"
#include "battle/view/PathRenderer.h"
#include "battle/view/PathRendererManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace vor {

void InstallBattleView() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // The battle root adds its display managers by these names.
    engine::ComponentRegistry::Register<PathRendererManager>("PathRendererManager");
    engine::ComponentRegistry::Register<AssistRendererManager>("AssistRendererManager");
    engine::ComponentRegistry::Register<PathRenderer>("PathRenderer")
        .Field("m_Width", &PathRenderer::m_Width)
        .Field("m_HeadWidth", &PathRenderer::m_HeadWidth)
        .Field("m_HeadLength", &PathRenderer::m_HeadLength)
        .Field("m_Color", &PathRenderer::m_Color);
}

} // namespace vor
