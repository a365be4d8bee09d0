#pragma once
// ModePlane: the container of the selected own ship's AI-mode buttons; it hides itself when
// that ship dies.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"

namespace vor {
class Core;
}

namespace vor::Logic::Fight {

class ModePlane final : public engine::MonoBehaviour {
public:
    void SetCore(Core* _core);
    void Show(bool isShow);

    engine::Ref<Core> core;

protected:
    void LateUpdate() override;
};

} // namespace vor::Logic::Fight
