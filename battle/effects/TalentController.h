#pragma once
// A ship's captain talents. The least the ship unit drives so far: binding, the per-frame
// refresh, the start signal and leaving the talent-occasion event; the talents join with
// the talent system.

namespace vor {

class Core;

class TalentController {
public:
    void Initialize(Core* core, bool isNet);
    void Refresh();
    void Valide();
    // Leaves the battle's talent-occasion event.
    void Dispose();

    bool IsValide() const { return m_valid; }

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
    bool m_isNet = false;
    bool m_valid = false;
};

} // namespace vor
