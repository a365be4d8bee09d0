#pragma once
// A ship's radar. The least the ship unit drives so far: its radius, switch and scan step;
// the scan itself joins with the radar.

namespace vor {

class Core;

class RadarController {
public:
    void Initialize(Core* core, float radius);
    void Launch();
    void ShutDown();
    void Scan();

    bool IsRunning() const { return m_running; }
    float Radius() const { return m_radius; }

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
    float m_radius = 0.0f;
    bool m_running = false;
};

} // namespace vor
