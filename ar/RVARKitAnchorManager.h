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
#include "platform/engine/core/GameObject.h"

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

// What both managers do: follow the session's plane notices into the ordered map. The managers
// differ only in which anchors they take and what they raise.
class RVARKitPlaneAnchors {
public:
    RVARKitPlaneAnchors();
    virtual ~RVARKitPlaneAnchors();
    RVARKitPlaneAnchors(const RVARKitPlaneAnchors&) = delete;
    RVARKitPlaneAnchors& operator=(const RVARKitPlaneAnchors&) = delete;

    void Clear();
    void Destroy();
    void UnsubscribeEvents();
    const std::vector<std::unique_ptr<ARPlaneAnchorGameObject>>& GetCurrentPlaneAnchors() const;

    RVARKitPlaneMap planeAnchorMap;

protected:
    // The notices go to the manager's own handlers (so their hooks see them), which do this.
    virtual void AddNotice(const ar::PlaneAnchor& anchor) = 0;
    virtual void UpdateNotice(const ar::PlaneAnchor& anchor) = 0;
    virtual void RemoveNotice(const ar::PlaneAnchor& anchor) = 0;
    void Added(const ar::PlaneAnchor& anchor);
    void Updated(const ar::PlaneAnchor& anchor);
    void Removed(const ar::PlaneAnchor& anchor);
    virtual bool Takes() const = 0;
    virtual void AfterAdded() {}

private:
    bool m_subscribed = false;
};

class RVARKitAnchorManager : public RVARKitPlaneAnchors {
public:
    static inline ar::Notice<> AddPlaneAction;

    void AddAnchor(const ar::PlaneAnchor& anchor);
    void UpdateAnchor(const ar::PlaneAnchor& anchor);
    void RemoveAnchor(const ar::PlaneAnchor& anchor);

protected:
    void AddNotice(const ar::PlaneAnchor& anchor) override { AddAnchor(anchor); }
    void UpdateNotice(const ar::PlaneAnchor& anchor) override { UpdateAnchor(anchor); }
    void RemoveNotice(const ar::PlaneAnchor& anchor) override { RemoveAnchor(anchor); }
    bool Takes() const override;
    void AfterAdded() override { AddPlaneAction(); }
};

class RVARKitMeshManager : public RVARKitPlaneAnchors {
public:
    void AddMeshAnchor(const ar::PlaneAnchor& anchor);
    void UpdateMeshAnchor(const ar::PlaneAnchor& anchor);
    void RemovemeshAnchor(const ar::PlaneAnchor& anchor);

protected:
    void AddNotice(const ar::PlaneAnchor& anchor) override { AddMeshAnchor(anchor); }
    void UpdateNotice(const ar::PlaneAnchor& anchor) override { UpdateMeshAnchor(anchor); }
    void RemoveNotice(const ar::PlaneAnchor& anchor) override { RemovemeshAnchor(anchor); }
    bool Takes() const override;
};

} // namespace vor
