#pragma once
// A scripted AR session for tests: answers the support queries as told, records runs, and at the
// end of each engine frame plays the next scripted frame (tracking, mapping, pose, point cloud)
// and the anchor notices queued for it. Hit results, maps and reference objects are set directly;
// maps and objects travel as this double's own bytes ("MAP:" / "OBJ:" followed by the payload).
//
//     auto& s = ScriptedARSession::Install();
//     s.supported = true;
//     s.Queue({.trackingState = ar::TrackingState::Normal});
//     engine::Engine::Step(0.016f);   // the frame notice is raised at the end of this frame

#include <cstdio>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ar/ARSession.h"
#include "platform/engine/core/Engine.h"

namespace vor::test {

class ScriptedARSession : public ar::SessionService {
public:
    struct ScriptFrame {
        ar::TrackingState trackingState = ar::TrackingState::Normal;
        ar::TrackingReason trackingReason = ar::TrackingReason::None;
        ar::WorldMappingStatus mappingStatus = ar::WorldMappingStatus::NotAvailable;
        std::optional<engine::Vector3> cameraPosition{};
        std::optional<engine::Quaternion> cameraRotation{};
        std::optional<std::vector<engine::Vector3>> pointCloud{};
        std::function<void(ScriptedARSession&)> before{}; // anchor notices and the like
    };

    static ScriptedARSession& Install() {
        auto own = std::make_unique<ScriptedARSession>();
        ScriptedARSession& s = *own;
        ar::Session::Install(std::move(own));
        return s;
    }

    ScriptedARSession() {
        m_callback = engine::Engine::AddFrameCallback(engine::FramePhase::EndOfFrame, [this] { PlayFrame(); });
    }
    ~ScriptedARSession() override { engine::Engine::RemoveFrameCallback(m_callback); }

    // --- the script ---
    bool versionOk = false;
    bool hardwareOk = false;
    // When set, the version check compares this "major.minor" with the one asked for, and
    // versionOk is not read.
    std::optional<std::pair<int, int>> systemVersion;
    bool planeGeometry = false;
    std::deque<ScriptFrame> frames;
    // Played once the queue is empty, every frame (no anchors, no cloud unless it has one).
    std::optional<ScriptFrame> steady;
    // Hit results per result type, nearest first; each query is recorded.
    std::map<int, std::vector<ar::HitTestResult>> hits;
    std::vector<std::pair<engine::Vector2, int>> hitQueries;
    bool recordHitQueries = true;
    std::shared_ptr<const ar::WorldMap> currentMap;
    std::shared_ptr<ar::ReferenceObject> extracted;
    // Frames are played only while the session runs; a run starts none by itself.
    bool framesWithoutRun = false;

    void SetSupport(bool version, bool hardware) {
        versionOk = version;
        hardwareOk = hardware;
    }
    void Queue(ScriptFrame f) { frames.push_back(std::move(f)); }
    void SetPose(engine::Vector3 p, engine::Quaternion q) {
        m_cameraPosition = p;
        m_cameraRotation = q;
    }
    void SetProjection(const engine::Matrix4x4& m) { m_projection = m; }

    static std::vector<std::uint8_t> Bytes(std::string_view tag, std::string_view payload) {
        std::string s = std::string(tag) + std::string(payload);
        return {s.begin(), s.end()};
    }
    static std::shared_ptr<const ar::WorldMap> MakeMap(std::string_view payload) {
        auto m = std::make_shared<ar::WorldMap>();
        m->center = {1, 2, 3};
        m->extent = {4, 5, 6};
        m->bytes = Bytes("MAP:", payload);
        return m;
    }

    // --- the service ---
    bool IsWorldTrackingSupported() const override { return hardwareOk; }
    bool IsSystemVersionAtLeast(std::string_view wanted) const override {
        if (!systemVersion) {
            return versionOk;
        }
        int major = 0, minor = 0;
        std::sscanf(std::string(wanted).c_str(), "%d.%d", &major, &minor);
        return *systemVersion >= std::pair{major, minor};
    }
    bool IsPlaneGeometrySupported() const override { return planeGeometry; }
    void HitTest(engine::Vector2 point, int types, std::vector<ar::HitTestResult>& out) override {
        if (recordHitQueries) {
            hitQueries.emplace_back(point, types);
        }
        out.clear();
        if (auto it = hits.find(types); it != hits.end()) {
            out.insert(out.end(), it->second.begin(), it->second.end());
        }
    }
    void GetCurrentWorldMap(std::function<void(std::shared_ptr<const ar::WorldMap>)> done) override {
        done(currentMap);
    }
    std::shared_ptr<const ar::WorldMap> WorldMapFromBytes(std::span<const std::uint8_t> bytes) override {
        const std::string s(bytes.begin(), bytes.end());
        if (s.rfind("MAP:", 0) != 0) {
            return nullptr;
        }
        auto m = std::make_shared<ar::WorldMap>();
        m->bytes.assign(bytes.begin(), bytes.end());
        return m;
    }
    void ExtractReferenceObject(const engine::Matrix4x4&, engine::Vector3 center, engine::Vector3 extent,
                                std::function<void(std::shared_ptr<ar::ReferenceObject>)> done) override {
        extractCenter = center;
        extractExtent = extent;
        done(extracted);
    }
    engine::Vector3 extractCenter, extractExtent;

    void PlayFrame() {
        if ((!m_running && !framesWithoutRun) || (frames.empty() && !steady)) {
            return;
        }
        ScriptFrame f;
        if (!frames.empty()) {
            f = std::move(frames.front());
            frames.pop_front();
        } else {
            f = *steady;
        }
        if (f.before) {
            f.before(*this);
        }
        if (f.cameraPosition) {
            m_cameraPosition = *f.cameraPosition;
        }
        if (f.cameraRotation) {
            m_cameraRotation = *f.cameraRotation;
        }
        ar::Frame frame;
        frame.trackingState = f.trackingState;
        frame.trackingReason = f.trackingReason;
        frame.worldMappingStatus = f.mappingStatus;
        if (f.pointCloud) {
            m_cloud = *f.pointCloud;
            frame.hasPointCloud = true;
            frame.pointCloud = m_cloud;
        }
        frameUpdated(frame);
    }

private:
    int m_callback = 0;
    std::vector<engine::Vector3> m_cloud;
};

} // namespace vor::test
