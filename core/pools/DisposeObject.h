#pragma once
// Disposable base whose release hook runs at most once.

namespace vor::Utils {

class DisposeObject {
public:
    DisposeObject() = default;
    DisposeObject(const DisposeObject&) = delete;
    DisposeObject& operator=(const DisposeObject&) = delete;
    virtual ~DisposeObject() = default;

    // Runs OnFree(true) unless the object was already released.
    virtual void Dispose();

    bool IsDispose() const { return m_IsDispose; }

protected:
    void Dispose(bool Diposing);
    // The release hook; `isManual` is false when the object is released as it is reclaimed.
    virtual void OnFree(bool isManual);
    // C++ cannot dispatch to a derived hook from a base destructor: a derived class that
    // needs the reclaim-time release calls this first thing in its own destructor.
    void ReleaseOnReclaim();

    bool m_IsDispose = false;
};

} // namespace vor::Utils
