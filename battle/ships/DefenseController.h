#pragma once
// A ship's shield. The least the ship unit drives so far: binding, the per-frame upkeep and
// the open state; the shield itself joins with the devices.

#include <memory>

namespace vor {

class Core;
class ShieldData;

class DefenseController {
public:
    void Initialize(Core* core);
    void Produce();
    void Dispose();

    bool IsEmpty() const { return m_shield == nullptr; }
    bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
    std::shared_ptr<ShieldData> m_shield;
    bool m_open = false;
};

} // namespace vor
