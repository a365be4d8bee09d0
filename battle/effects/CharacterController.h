#pragma once
// A ship's captain traits. Holds what the army commands use so far; the traits themselves
// join with the captain's characters.

namespace vor {

class CharacterController {
public:
    // Marks the traits valid for the fight.
    void Valide() { m_isValide = true; }
    bool IsValide() const { return m_isValide; }

private:
    bool m_isValide = false;
};

} // namespace vor
