#pragma once
// A ship's link to the other client's view of it. Holds what the battle modes use so far:
// the sync-path flag, which makes the motion patterns skip their own steering.

namespace vor {

class Core;

class SyncController {
public:
    explicit SyncController(Core* core) : m_core(core) {}

    Core* Owner() const { return m_core; }
    void SetSyncPath(bool value) { m_syncPath = value; }
    bool syncPath() const { return m_syncPath; }

private:
    Core* m_core; // the owning ship, which owns this controller
    bool m_syncPath = false;
};

} // namespace vor
