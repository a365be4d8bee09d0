/*
 * Both Dispose overloads share one released flag, so whichever runs first decides the value OnFree
 * receives and later calls do nothing.
 */
#include "core/pools/DisposeObject.h"

#include "platform/hook/Hook.h"

namespace vor::Utils {

void DisposeObject::Dispose() {
    VOR_HOOK_AS(void(DisposeObject::*)(), &DisposeObject::Dispose, this);
    if (!m_IsDispose) {
        OnFree(true);
        m_IsDispose = true;
    }
}

void DisposeObject::Dispose(bool Diposing) {
    VOR_HOOK_AS(void(DisposeObject::*)(bool), &DisposeObject::Dispose, this, Diposing);
    if (!m_IsDispose) {
        OnFree(Diposing);
        m_IsDispose = true;
    }
}

void DisposeObject::OnFree(bool isManual) {
    VOR_HOOK(&DisposeObject::OnFree, this, isManual);
}

void DisposeObject::ReleaseOnReclaim() {
    VOR_HOOK(&DisposeObject::ReleaseOnReclaim, this);
    // Picks the non-virtual overload, so an override of the parameterless Dispose is not run on
    // this path.
    Dispose(false);
}

} // namespace vor::Utils
