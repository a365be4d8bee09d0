/*
 * Keeps the quality level, the expensive-change flag and the shader limit in one static record
 * shared by all accessors. The first access also registers the hook that restores the defaults on
 * an engine reset.
 */
#include "platform/engine/rendering/QualitySettings.h"

#include "platform/engine/core/Engine.h"

namespace vor::engine {

namespace {
struct Quality {
    int level = 0;
    bool expensive = false;
    int maximumLOD = 0x7fffffff;
    bool hooked = false;
};

Quality& Q() {
    static Quality q;
    // The flag is set before registering and the reset leaves it alone, so the hook is added once.
    if (!q.hooked) {
        q.hooked = true;
        Engine::AddResetHook([] {
            Quality& r = Q();
            r.level = 0;
            r.expensive = false;
            r.maximumLOD = 0x7fffffff;
        });
    }
    return q;
}
} // namespace

int QualitySettings::GetQualityLevel() {
    return Q().level;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    Q().level = index;
    Q().expensive = applyExpensiveChanges;
}

bool QualitySettings::lastChangeExpensive() {
    return Q().expensive;
}

int QualitySettings::globalMaximumLOD() {
    return Q().maximumLOD;
}

void QualitySettings::SetGlobalMaximumLOD(int value) {
    Q().maximumLOD = value;
}

} // namespace vor::engine
