#pragma once
// A ship's captain traits. The least the ship unit drives so far: binding, the per-frame
// refresh and the start signal; the traits join with the talents.

namespace vor {

class Core;

class CharacterController {
public:
    void Initialize(Core* core, bool isNet);
    void Refresh();
    void Valide();

    bool IsValide() const { return m_valid; }

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
    bool m_isNet = false;
    bool m_valid = false;
};

} // namespace vor
