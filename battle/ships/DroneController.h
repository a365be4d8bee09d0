#pragma once
// A ship's drone bay. The least the ship unit drives so far: binding and the per-frame
// charging; the drones join with the bay.

namespace vor {

class Core;

class DroneController {
public:
    void Initialize(Core* core);
    void Produce();

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
};

} // namespace vor
