#pragma once
// Runs routines on a behaviour of its own, the way the engine runs a behaviour's routines:
// the first step at once, later steps in the frame's routine phase. Its routines stop when
// its scene object goes (with the scene that holds it).
//
// It also runs the routines of any behaviour (StartCoroutine with an owner), since the engine
// itself knows no routines: the first step at once, later steps in the engine's routine
// phase; they end when stopped, when the owner is destroyed or at once when its object is
// deactivated (disabling the owner alone does not end them).

#include <vector>

#include "core/lifecycle/MonoSingleton.h"
#include "core/time/Routine.h"

namespace vor {

class HostCoroutineManager : public MonoSingleton<HostCoroutineManager> {
public:
    HostCoroutineManager() = default;

    // Starts a routine and runs its first step; the id (> 0) stops it, 0 when it is refused
    // or already finished in that step.
    int DoStartCoroutine(Routine iefuntion);
    void DoStopCoroutine(int iefuntion);

    // Behaviour-owned routines. The id (> 0) is unique among running routines; 0 when the
    // owner is missing or inactive (with an error line) or the routine ended in its first step.
    static int StartCoroutine(engine::MonoBehaviour* owner, Routine routine);
    static void StopCoroutine(engine::MonoBehaviour* owner, int id);
    static void StopAllCoroutines(engine::MonoBehaviour* owner);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Running {
        int id = 0;
        Routine routine;
        bool stopped = false;
    };

    // Steps one routine; false when it is over.
    bool Step(Routine& routine);
    void Tick();

    std::vector<Running> m_routines;
    int m_nextId = 0;
    int m_frameCallback = 0;
    bool m_ticking = false;
};

} // namespace vor
