#pragma once
// A drone's radar: the owner's attack target overrides the drone's own every frame; without
// one the drone keeps its target, else searches twice a second for the nearest enemy ship
// within its radar area.

namespace vor {

class UAVCore;

class UAVRadar {
public:
    void Init(UAVCore* core);
    // Each frame while the drone is alive.
    void Scan();

    float Timer() const { return m_timer; }

    float cd = 0.5f;

private:
    float m_timer = 0.0f;
    UAVCore* m_core = nullptr; // the drone, which owns this radar
};

} // namespace vor
