#pragma once
// A ship's captain talent. Holds what the army commands use so far; the talent's occasions
// join with the talents.

namespace vor {

class TalentController {
public:
    // Marks the controller active: only active controllers fire the interval talent.
    void Valide() { m_isValide = true; }
    bool IsValide() const { return m_isValide; }

private:
    bool m_isValide = false;
};

} // namespace vor
