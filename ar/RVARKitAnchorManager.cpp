/*
 * Mirrors the session's plane anchors as scene objects, kept in the order they arrived. The shared
 * base subscribes to the added, updated and removed notices when constructed; a notice reaches the
 * concrete manager's public handler first, which hands it back to the base to change the map.
 * Whether a new plane is taken depends on the switches in RVARGlobalData at that moment, while
 * updates and removals act on planes already in the map. Destroy removes the scene objects and
 * ends the subscription.
 */
#include "ar/RVARKitAnchorManager.h"

#include <algorithm>

#include "ar/RVARGlobalData.h"
#include "ar/RVARKitUtility.h"
#include "platform/hook/Hook.h"

namespace vor {

// --- the ordered map ---

ARPlaneAnchorGameObject* RVARKitPlaneMap::Find(const std::string& identifier) {
    VOR_HOOK(&RVARKitPlaneMap::Find, this, identifier);
    for (auto& r : m_records) {
        if (r->planeAnchor.identifier == identifier) {
            return r.get();
        }
    }
    return nullptr;
}

void RVARKitPlaneMap::Insert(std::unique_ptr<ARPlaneAnchorGameObject> record) {
    VOR_HOOK(&RVARKitPlaneMap::Insert, this, std::move(record));
    m_records.push_back(std::move(record));
}

std::unique_ptr<ARPlaneAnchorGameObject> RVARKitPlaneMap::Take(const std::string& identifier) {
    VOR_HOOK(&RVARKitPlaneMap::Take, this, identifier);
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [&](const auto& r) { return r->planeAnchor.identifier == identifier; });
    if (it == m_records.end()) {
        return nullptr;
    }
    // Moving the record out leaves an empty pointer in the slot; the erase then closes the gap and
    // keeps the order of the others.
    std::unique_ptr<ARPlaneAnchorGameObject> out = std::move(*it);
    m_records.erase(it);
    return out;
}

// --- the shared following ---

RVARKitPlaneAnchors::RVARKitPlaneAnchors() {
    ar::SessionService& s = ar::Session::Get();
    s.planeAnchorAdded.Add({this, &RVARKitPlaneAnchors::AddNotice});
    s.planeAnchorUpdated.Add({this, &RVARKitPlaneAnchors::UpdateNotice});
    s.planeAnchorRemoved.Add({this, &RVARKitPlaneAnchors::RemoveNotice});
    m_subscribed = true;
}

RVARKitPlaneAnchors::~RVARKitPlaneAnchors() {
    // Only the subscription ends here; the scene objects stay unless Clear or Destroy ran before.
    // After Destroy this call does nothing.
    UnsubscribeEvents();
}

void RVARKitPlaneAnchors::Added(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitPlaneAnchors::Added, this, anchor);
    if (!Takes()) {
        return;
    }
    auto record = std::make_unique<ARPlaneAnchorGameObject>();
    record->gameObject = RVARKitUtility::CreatePlaneInScene(anchor);
    record->planeAnchor = anchor;
    planeAnchorMap.Insert(std::move(record));
    // Called after the insert, so a listener already finds the new plane in the map.
    AfterAdded();
}

void RVARKitPlaneAnchors::Updated(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitPlaneAnchors::Updated, this, anchor);
    // An unknown identifier is normal: the plane was refused when added or has been cleared since.
    // Takes is not asked again, so known planes keep following their anchors after scanning is
    // switched off.
    if (ARPlaneAnchorGameObject* r = planeAnchorMap.Find(anchor.identifier)) {
        RVARKitUtility::UpdatePlaneWithAnchorTransform(r->gameObject.get(), anchor);
        r->planeAnchor = anchor;
    }
}

void RVARKitPlaneAnchors::Removed(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitPlaneAnchors::Removed, this, anchor);
    if (std::unique_ptr<ARPlaneAnchorGameObject> r = planeAnchorMap.Take(anchor.identifier)) {
        engine::Object::Destroy(r->gameObject.get());
    }
}

void RVARKitPlaneAnchors::Clear() {
    VOR_HOOK(&RVARKitPlaneAnchors::Clear, this);
    for (const auto& r : planeAnchorMap.records()) {
        // The scene objects are reached through their records, so they are destroyed before the
        // records are dropped.
        engine::Object::Destroy(r->gameObject.get());
    }
    planeAnchorMap.clear();
}

void RVARKitPlaneAnchors::Destroy() {
    VOR_HOOK(&RVARKitPlaneAnchors::Destroy, this);
    Clear();
    UnsubscribeEvents();
}

void RVARKitPlaneAnchors::UnsubscribeEvents() {
    VOR_HOOK(&RVARKitPlaneAnchors::UnsubscribeEvents, this);
    if (!m_subscribed) {
        return;
    }
    ar::SessionService& s = ar::Session::Get();
    s.planeAnchorAdded.Remove({this, &RVARKitPlaneAnchors::AddNotice});
    s.planeAnchorUpdated.Remove({this, &RVARKitPlaneAnchors::UpdateNotice});
    s.planeAnchorRemoved.Remove({this, &RVARKitPlaneAnchors::RemoveNotice});
    m_subscribed = false;
}

const std::vector<std::unique_ptr<ARPlaneAnchorGameObject>>& RVARKitPlaneAnchors::GetCurrentPlaneAnchors() const {
    VOR_HOOK(&RVARKitPlaneAnchors::GetCurrentPlaneAnchors, this);
    // This is the live list, not a copy: later notices and Clear change it, so iterators must not
    // be held across them.
    return planeAnchorMap.records();
}

// --- flat planes: at most PlaneNum, while OpenScan is on ---

bool RVARKitAnchorManager::Takes() const {
    VOR_HOOK(&RVARKitAnchorManager::Takes, this);
    // A negative PlaneNum counts as 0; cast directly to an unsigned type it would become a huge
    // limit. With PlaneNum 1 the first plane passes (0 < 1) and a second is refused (1 < 1) until
    // the first is gone.
    return planeAnchorMap.size() < static_cast<std::size_t>(std::max(RVARGlobalData::PlaneNum, 0)) &&
           RVARGlobalData::OpenScan;
}

void RVARKitAnchorManager::AddAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitAnchorManager::AddAnchor, this, anchor);
    Added(anchor);
}

void RVARKitAnchorManager::UpdateAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitAnchorManager::UpdateAnchor, this, anchor);
    Updated(anchor);
}

void RVARKitAnchorManager::RemoveAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitAnchorManager::RemoveAnchor, this, anchor);
    Removed(anchor);
}

// --- irregular planes: every anchor while MeshScan is on ---

bool RVARKitMeshManager::Takes() const {
    return RVARGlobalData::MeshScan;
}

void RVARKitMeshManager::AddMeshAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitMeshManager::AddMeshAnchor, this, anchor);
    Added(anchor);
}

void RVARKitMeshManager::UpdateMeshAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitMeshManager::UpdateMeshAnchor, this, anchor);
    Updated(anchor);
}

void RVARKitMeshManager::RemovemeshAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitMeshManager::RemovemeshAnchor, this, anchor);
    Removed(anchor);
}

} // namespace vor
