#pragma once
// The plane anchor managers: a plane scene object per session plane anchor, in the order the
// anchors came. RVARKitAnchorManager keeps at most RVARGlobalData::PlaneNum planes while
// OpenScan is on; RVARKitMeshManager follows every anchor while MeshScan is on.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ar/ARSession.h"
#include "platform/ar/Notice.h"
#include "platform/engine/GameObject.h"

namespace vor {

// The pairing of an anchor with its scene object.
struct ARPlaneAnchorGameObject {
    engine::Ref<engine::GameObject> gameObject;
    ar::PlaneAnchor planeAnchor;
};

// The ordered anchor map both managers share.
class RVARKitPlaneMap {
public:
    ARPlaneAnchorGameObject* Find(const std::string& identifier);
    void Insert(std::unique_ptr<ARPlaneAnchorGameObject> record);
    // Removes and answers the record, null when unknown.
    std::unique_ptr<ARPlaneAnchorGameObject> Take(const std::string& identifier);
    std::size_t size() const { return m_records.size(); }
    const std::vector<std::unique_ptr<ARPlaneAnchorGameObject>>& records() const { return m_records; }
    void clear() { m_records.clear(); }

private:
    std::vector<std::unique_ptr<ARPlaneAnchorGameObject>> m_records;
};

class RVARKitAnchorManager {
public:
    static inline ar::Notice<> AddPlaneAction;

    RVARKitAnchorManager();
    ~RVARKitAnchorManager();
    RVARKitAnchorManager(const RVARKitAnchorManager&) = delete;
    RVARKitAnchorManager& operator=(const RVARKitAnchorManager&) = delete;

    void AddAnchor(const ar::PlaneAnchor& anchor);
    void UpdateAnchor(const ar::PlaneAnchor& anchor);
    void RemoveAnchor(const ar::PlaneAnchor& anchor);
    void Clear();
    void Destroy();
    void UnsubscribeEvents();
    const std::vector<std::unique_ptr<ARPlaneAnchorGameObject>>& GetCurrentPlaneAnchors() const;

    RVARKitPlaneMap planeAnchorMap;

private:
    bool m_subscribed = false;
};

class RVARKitMeshManager {
public:
    RVARKitMeshManager();
    ~RVARKitMeshManager();
    RVARKitMeshManager(const RVARKitMeshManager&) = delete;
    RVARKitMeshManager& operator=(const RVARKitMeshManager&) = delete;

    void AddMeshAnchor(const ar::PlaneAnchor& anchor);
    void UpdateMeshAnchor(const ar::PlaneAnchor& anchor);
    void RemovemeshAnchor(const ar::PlaneAnchor& anchor);
    void Clear();
    void Destroy();
    void UnsubscribeEvents();
    const std::vector<std::unique_ptr<ARPlaneAnchorGameObject>>& GetCurrentPlaneAnchors() const;

    RVARKitPlaneMap planeAnchorMap;

private:
    bool m_subscribed = false;
};

} // namespace vor
