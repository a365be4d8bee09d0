// The capture operations of RVARkitManager: object scans, their files and recognition, and
// screenshots of the AR view.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "ar/RVARFiles.h"
#include "ar/RVARGlobalData.h"
#include "ar/RVARKitCameraManager.h"
#include "ar/RVARkitManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/rendering/ImageConversion.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

// Shows or removes the scan object. A second call with on set keeps the current one, and a
// template that did not load leaves cubePreb null, so a later call tries again.
void RVARkitManager::IsOpenScanObject(bool on) {
    VOR_HOOK(&RVARkitManager::IsOpenScanObject, this, on);
    if (!on) {
        if (engine::GameObject* cube = cubePreb.get()) {
            engine::Object::Destroy(cube);
        }
        cubePreb = nullptr;
        return;
    }
    if (cubePreb) {
        log::Info("IsOpenScanObject cubePreb not null");
        return;
    }
    if (const engine::Template* prefab = engine::Resources::LoadTemplate("HitScanObjectParent")) {
        engine::GameObject* cube = engine::Object::Instantiate(*prefab);
        cube->transform()->SetLocalPosition(engine::Vector3::zero());
        cube->transform()->SetLocalScale(engine::Vector3::one());
        cubePreb = cube;
    }
    pickBoundingBox = GetComponent<ar::BoundingBoxPicker>();
}

// The extraction answers through a callback, and GetObjectName reports the outcome: the name on
// success, nullopt on failure. Without a picker, which IsOpenScanObject looks up, the call only
// logs.
void RVARkitManager::CreatedARReferenceObject(std::string_view name) {
    VOR_HOOK(&RVARkitManager::CreatedARReferenceObject, this, name);
    const ar::BoundingBoxPicker* picker = pickBoundingBox.get();
    if (picker == nullptr) {
        log::Info("CreatedARReferenceObject pickBoundingBox null");
        return;
    }
    const engine::Transform* t = picker->transform();
    // The centre is passed as an offset from the picker's position: a bounds centre of (1, 2, 3)
    // with the picker at (1, 0, 3) gives (0, 2, 0).
    const engine::Vector3 center = picker->bounds.center - t->position();
    const engine::Vector3 extent = picker->bounds.size();
    // The callback may run after this object is destroyed, so it captures a Ref instead of this,
    // and a copy of the name because the view may have ended. GetObjectName has to be static for
    // the same reason.
    engine::Ref<RVARkitManager> self(this);
    ar::Session::Get().ExtractReferenceObject(
        t->localToWorldMatrix(), center, extent,
        [self, objectName = std::string(name)](std::shared_ptr<ar::ReferenceObject> object) {
            if (!object) {
                GetObjectName(std::nullopt);
                log::Info("Failed to create ARReferenceObject.");
                return;
            }
            log::Info("ARReferenceObject created: center " + VectorText(object->center) + " extent " +
                      VectorText(object->extent));
            object->name = objectName;
            log::Info("ARReferenceObject has name " + objectName);
            // If the manager is gone the scan is not kept, but listeners still get the name.
            if (RVARkitManager* m = self.get()) {
                m->scannedObjects.push_back(object);
            }
            GetObjectName(std::optional<std::string>(objectName));
        });
}

void RVARkitManager::OnObjectAnchorAdded(const ar::ObjectAnchor& anchor) {
    VOR_HOOK(&RVARkitManager::OnObjectAnchorAdded, this, anchor);
    if (!ar::IsFinite(anchor.transform)) {
        VOR_ERROR("the anchor's transform is not finite");
        return;
    }
    GetObjectScanAction(ar::PositionOf(anchor.transform), ar::RotationOf(anchor.transform), anchor.referenceObjectName);
}

// Matches come in the order of names, then of scanning: names b, a over scans a1, b1, a2 (named a,
// b, a) give b1, a1, a2. Unknown names are skipped, and a repeated name repeats its objects.
std::vector<std::shared_ptr<const ar::ReferenceObject>>
RVARkitManager::CollectScanned(std::span<const std::string> names) const {
    VOR_HOOK(&RVARkitManager::CollectScanned, this, names);
    std::vector<std::shared_ptr<const ar::ReferenceObject>> out;
    for (const std::string& name : names) {
        for (const auto& object : scannedObjects) {
            if (object->name == name) {
                out.push_back(object);
            }
        }
    }
    return out;
}

bool RVARkitManager::SaveObjectScan(std::span<const std::string> names) {
    VOR_HOOK(&RVARkitManager::SaveObjectScan, this, names);
    if (names.empty()) {
        return false;
    }
    std::string reason;
    // Names become file names below, so all are checked before anything is written; one bad name
    // saves nothing.
    for (const std::string& name : names) {
        if (!IsPlainFileName(name, reason)) {
            VOR_ERROR(reason);
            return false;
        }
    }
    const std::string folder = path("ARReferenceObjects");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto collected = CollectScanned(names);
    if (collected.empty()) {
        return false;
    }
    // A failed write does not stop the others but makes the answer false. A name without a scan
    // does not: for cup and box with only cup scanned, cup.arobject is written and the answer is
    // true.
    bool ok = true;
    for (const auto& object : collected) {
        if (!WriteFileAtomically(JoinPath(folder, object->name + ".arobject"), object->bytes, reason)) {
            VOR_ERROR(reason);
            ok = false;
        }
    }
    return ok;
}

void RVARkitManager::IsOpenDetecting(bool on, std::span<const std::string> names) {
    VOR_HOOK(&RVARkitManager::IsOpenDetecting, this, on, names);
    if (!on) {
        ResetAR();
        return;
    }
    const unsigned options = ar::RunOptionResetTracking | ar::RunOptionRemoveExistingAnchors;
    const RVARKitCameraManager* cm = CamManager.get();
    if (!names.empty() && !scannedObjects.empty()) {
        auto objects = CollectScanned(names);
        // The named scans are used only together with the camera manager's own detection objects;
        // otherwise control falls through to the plain configuration at the end.
        if (!objects.empty() && cm != nullptr && cm->detectionObjects) {
            for (const auto& extra : cm->detectionObjects->objects) {
                // Compares pointers, not names: an object already collected is not added twice,
                // but a different one with the same name is.
                if (std::find(objects.begin(), objects.end(), extra) == objects.end()) {
                    objects.push_back(extra);
                }
            }
            ar::Configuration c = cm->GetARConfiguration();
            // Replaces the set in this local configuration only; the camera manager's
            // detectionObjects stay as they are.
            c.referenceObjects = ar::Session::Get().CreateReferenceObjectSet(objects);
            RunWith(c, options);
            return;
        }
    }
    ar::Configuration c = Configuration();
    c.planeDetection = ar::PlaneDetection::None;
    c.getPointCloudData = true;
    RunWith(c, options);
}

// Only schedules the shot: WriteScreenshot takes it at the end of the frame. mPath1 therefore
// names the file before it is written, and PhotographerCallback tells when it is there.
void RVARkitManager::Photographer() {
    VOR_HOOK(&RVARkitManager::Photographer, this);
    const engine::Transform* camTrans = RVARGlobalData::IsOpenTrhoughDoor ? CameraTrans2.get() : CameraTrans.get();
    // A null camera is not refused here; WriteScreenshot finds it and logs the error.
    engine::Camera* camera = camTrans != nullptr ? camTrans->GetComponent<engine::Camera>() : nullptr;
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    const std::string folder = JoinPath(engine::Application::persistentDataPath(), "ScreenShot");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const double seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const auto stamp = static_cast<long long>(std::nearbyint(seconds)); // halves to even
    mPath1 = JoinPath(folder, std::to_string(stamp) + ".png");
    engine::Ref<RVARkitManager> self(this);
    engine::Ref<engine::Camera> cam(camera);
    // The callback needs its own id to remove itself, but the id is known only after registration,
    // so both sides share this int. The removal makes the callback a one-time one.
    auto id = std::make_shared<int>(0);
    *id = engine::Engine::AddFrameCallback(engine::FramePhase::EndOfFrame,
                                           [self, cam, width, height, where = mPath1, id] {
                                               engine::Engine::RemoveFrameCallback(*id);
                                               if (RVARkitManager* m = self.get()) {
                                                   m->WriteScreenshot(cam, width, height, where);
                                               }
                                           });
}

void RVARkitManager::WriteScreenshot(engine::Ref<engine::Camera> cam, int width, int height, std::string filePath) {
    VOR_HOOK(&RVARkitManager::WriteScreenshot, this, cam, width, height, filePath);
    engine::Camera* camera = cam.get();
    if (camera == nullptr) {
        log::Error("RVARkitManager.Photographer : the camera is gone");
        return;
    }
    engine::RenderTexture target(width, height, 16);
    // The camera is about to draw into a local target, so its own target is kept and put back
    // before this function ends; otherwise the camera would be left with a target that no longer
    // exists.
    engine::Ref<engine::RenderTexture> previous = camera->targetTexture;
    camera->targetTexture = &target;
    camera->Render();
    // ReadPixels is given no source and reads the active target, so this has to come first.
    engine::RenderTexture::SetActive(&target);
    auto shot = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGB24);
    shot->ReadPixels(0, 0, width, height, 0, 0);
    shot->Apply();
    camera->targetTexture = previous;
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<std::uint8_t> png = engine::ImageConversion::EncodeToPNG(*shot);
    std::string reason;
    if (png.empty()) {
        log::Error("RVARkitManager.Photographer : the picture could not be encoded");
        return;
    }
    if (!WriteFileAtomically(filePath, png, reason)) {
        log::Error("RVARkitManager.Photographer : " + reason);
        return;
    }
    // Kept as a member so that the pointer given to the listeners outlives this call; the next
    // successful shot replaces it and ends that texture. Failed shots return earlier and raise no
    // callback.
    m_lastShot = std::move(shot);
    PhotographerCallback(m_lastShot.get());
}

} // namespace vor
