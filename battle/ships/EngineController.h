#pragma once
// A ship's engine. Holds what the unit base uses so far; motion joins with the engine.

namespace vor {

class Core;

class EngineController {
public:
    explicit EngineController(Core* core) : m_core(core) {}

    Core* Owner() const { return m_core; }
    bool isRunning() const { return m_running; }
    void Launch();
    void ShutDown();

private:
    Core* m_core; // the owning ship, which owns this controller
    bool m_running = false;

public:
    float currSpeed = 0.0f;
};

} // namespace vor
