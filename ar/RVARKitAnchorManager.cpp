#include "ar/RVARKitAnchorManager.h"

#include <algorithm>

#include "ar/RVARGlobalData.h"
#include "ar/RVARKitUtility.h"
#include "platform/hook/Hook.h"

namespace vor {

// --- the ordered map ---

ARPlaneAnchorGameObject* RVARKitPlaneMap::Find(const std::string& identifier) {
    for (auto& r : m_records) {
        if (r->planeAnchor.identifier == identifier) {
            return r.get();
        }
    }
    return nullptr;
}

void RVARKitPlaneMap::Insert(std::unique_ptr<ARPlaneAnchorGameObject> record) {
    m_records.push_back(std::move(record));
}

std::unique_ptr<ARPlaneAnchorGameObject> RVARKitPlaneMap::Take(const std::string& identifier) {
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [&](const auto& r) { return r->planeAnchor.identifier == identifier; });
    if (it == m_records.end()) {
        return nullptr;
    }
    std::unique_ptr<ARPlaneAnchorGameObject> out = std::move(*it);
    m_records.erase(it);
    return out;
}

namespace {
void AddPlane(RVARKitPlaneMap& map, const ar::PlaneAnchor& anchor) {
    auto record = std::make_unique<ARPlaneAnchorGameObject>();
    record->gameObject = RVARKitUtility::CreatePlaneInScene(anchor);
    record->planeAnchor = anchor;
    map.Insert(std::move(record));
}
void UpdatePlane(RVARKitPlaneMap& map, const ar::PlaneAnchor& anchor) {
    if (ARPlaneAnchorGameObject* r = map.Find(anchor.identifier)) {
        RVARKitUtility::UpdatePlaneWithAnchorTransform(r->gameObject.get(), anchor);
        r->planeAnchor = anchor;
    }
}
void RemovePlane(RVARKitPlaneMap& map, const ar::PlaneAnchor& anchor) {
    if (std::unique_ptr<ARPlaneAnchorGameObject> r = map.Take(anchor.identifier)) {
        engine::Object::Destroy(r->gameObject.get());
    }
}
void ClearPlanes(RVARKitPlaneMap& map) {
    for (const auto& r : map.records()) {
        engine::Object::Destroy(r->gameObject.get());
    }
    map.clear();
}
} // namespace

// --- flat planes ---

RVARKitAnchorManager::RVARKitAnchorManager() {
    ar::SessionService& s = ar::Session::Get();
    s.planeAnchorAdded.Add({this, &RVARKitAnchorManager::AddAnchor});
    s.planeAnchorUpdated.Add({this, &RVARKitAnchorManager::UpdateAnchor});
    s.planeAnchorRemoved.Add({this, &RVARKitAnchorManager::RemoveAnchor});
    m_subscribed = true;
}

RVARKitAnchorManager::~RVARKitAnchorManager() { UnsubscribeEvents(); }

void RVARKitAnchorManager::AddAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitAnchorManager::AddAnchor, this, anchor);
    if (planeAnchorMap.size() >= static_cast<std::size_t>(std::max(RVARGlobalData::PlaneNum, 0)) ||
        !RVARGlobalData::OpenScan) {
        return;
    }
    AddPlane(planeAnchorMap, anchor);
    AddPlaneAction();
}

void RVARKitAnchorManager::UpdateAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitAnchorManager::UpdateAnchor, this, anchor);
    UpdatePlane(planeAnchorMap, anchor);
}

void RVARKitAnchorManager::RemoveAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitAnchorManager::RemoveAnchor, this, anchor);
    RemovePlane(planeAnchorMap, anchor);
}

void RVARKitAnchorManager::Clear() {
    VOR_HOOK(&RVARKitAnchorManager::Clear, this);
    ClearPlanes(planeAnchorMap);
}

void RVARKitAnchorManager::Destroy() {
    VOR_HOOK(&RVARKitAnchorManager::Destroy, this);
    Clear();
    UnsubscribeEvents();
}

void RVARKitAnchorManager::UnsubscribeEvents() {
    VOR_HOOK(&RVARKitAnchorManager::UnsubscribeEvents, this);
    if (!m_subscribed) {
        return;
    }
    ar::SessionService& s = ar::Session::Get();
    s.planeAnchorAdded.Remove({this, &RVARKitAnchorManager::AddAnchor});
    s.planeAnchorUpdated.Remove({this, &RVARKitAnchorManager::UpdateAnchor});
    s.planeAnchorRemoved.Remove({this, &RVARKitAnchorManager::RemoveAnchor});
    m_subscribed = false;
}

const std::vector<std::unique_ptr<ARPlaneAnchorGameObject>>& RVARKitAnchorManager::GetCurrentPlaneAnchors() const {
    return planeAnchorMap.records();
}

// --- irregular planes ---

RVARKitMeshManager::RVARKitMeshManager() {
    ar::SessionService& s = ar::Session::Get();
    s.planeAnchorAdded.Add({this, &RVARKitMeshManager::AddMeshAnchor});
    s.planeAnchorUpdated.Add({this, &RVARKitMeshManager::UpdateMeshAnchor});
    s.planeAnchorRemoved.Add({this, &RVARKitMeshManager::RemovemeshAnchor});
    m_subscribed = true;
}

RVARKitMeshManager::~RVARKitMeshManager() { UnsubscribeEvents(); }

void RVARKitMeshManager::AddMeshAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitMeshManager::AddMeshAnchor, this, anchor);
    if (!RVARGlobalData::MeshScan) {
        return;
    }
    AddPlane(planeAnchorMap, anchor);
}

void RVARKitMeshManager::UpdateMeshAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitMeshManager::UpdateMeshAnchor, this, anchor);
    UpdatePlane(planeAnchorMap, anchor);
}

void RVARKitMeshManager::RemovemeshAnchor(const ar::PlaneAnchor& anchor) {
    VOR_HOOK(&RVARKitMeshManager::RemovemeshAnchor, this, anchor);
    RemovePlane(planeAnchorMap, anchor);
}

void RVARKitMeshManager::Clear() {
    VOR_HOOK(&RVARKitMeshManager::Clear, this);
    ClearPlanes(planeAnchorMap);
}

void RVARKitMeshManager::Destroy() {
    VOR_HOOK(&RVARKitMeshManager::Destroy, this);
    Clear();
    UnsubscribeEvents();
}

void RVARKitMeshManager::UnsubscribeEvents() {
    VOR_HOOK(&RVARKitMeshManager::UnsubscribeEvents, this);
    if (!m_subscribed) {
        return;
    }
    ar::SessionService& s = ar::Session::Get();
    s.planeAnchorAdded.Remove({this, &RVARKitMeshManager::AddMeshAnchor});
    s.planeAnchorUpdated.Remove({this, &RVARKitMeshManager::UpdateMeshAnchor});
    s.planeAnchorRemoved.Remove({this, &RVARKitMeshManager::RemovemeshAnchor});
    m_subscribed = false;
}

const std::vector<std::unique_ptr<ARPlaneAnchorGameObject>>& RVARKitMeshManager::GetCurrentPlaneAnchors() const {
    return planeAnchorMap.records();
}

} // namespace vor
