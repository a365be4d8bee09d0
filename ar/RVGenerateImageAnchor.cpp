/*
 * Puts a model on the picture named by referenceImage and moves it as the session reports anchor
 * events. Start registers the three handlers and OnDestroy takes them back. An added anchor
 * creates the model, updates move that same instance through imageAnchorGO, and ClearModel
 * destroys it and empties the reference.
 */
#include "ar/RVGenerateImageAnchor.h"

#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void RVGenerateImageAnchor::Start() {
    VOR_HOOK(&RVGenerateImageAnchor::Start, this);
    ar::SessionService& s = ar::Session::Get();
    s.imageAnchorAdded.Add({this, &RVGenerateImageAnchor::AddImageAnchor});
    s.imageAnchorUpdated.Add({this, &RVGenerateImageAnchor::UpdateImageAnchor});
    s.imageAnchorRemoved.Add({this, &RVGenerateImageAnchor::RemoveImageAnchor});
    m_subscribed = true;
}

void RVGenerateImageAnchor::OnDestroy() {
    VOR_HOOK(&RVGenerateImageAnchor::OnDestroy, this);
    // Unless Start has run there is nothing to take back. The handlers carry this object's
    // address, so they have to be removed before it goes away.
    if (!m_subscribed) {
        return;
    }
    ar::SessionService& s = ar::Session::Get();
    s.imageAnchorAdded.Remove({this, &RVGenerateImageAnchor::AddImageAnchor});
    s.imageAnchorUpdated.Remove({this, &RVGenerateImageAnchor::UpdateImageAnchor});
    s.imageAnchorRemoved.Remove({this, &RVGenerateImageAnchor::RemoveImageAnchor});
    m_subscribed = false;
}

void RVGenerateImageAnchor::AddImageAnchor(const ar::ImageAnchor& anchor) {
    VOR_HOOK(&RVGenerateImageAnchor::AddImageAnchor, this, anchor);
    log::Info("image anchor added");
    // Anchors of other pictures are logged but otherwise ignored, as is a match while no prefab is
    // set.
    if (anchor.referenceImageName != referenceImage.imageName || !prefabToGenerate) {
        return;
    }
    // Checked before Instantiate, so that a pose with NaN or infinite values does not reach the
    // scene.
    if (!ar::IsFinite(anchor.transform)) {
        VOR_ERROR("the anchor's transform is not finite");
        return;
    }
    imageAnchorGO = engine::Object::Instantiate(*prefabToGenerate, ar::PositionOf(anchor.transform),
                                                ar::RotationOf(anchor.transform));
}

void RVGenerateImageAnchor::UpdateImageAnchor(const ar::ImageAnchor& anchor) {
    VOR_HOOK(&RVGenerateImageAnchor::UpdateImageAnchor, this, anchor);
    log::Info("image anchor updated");
    engine::GameObject* go = imageAnchorGO.get();
    // An update does not create a model: if none exists, it is dropped. A transform that is not
    // finite leaves the model at its last pose.
    if (anchor.referenceImageName != referenceImage.imageName || go == nullptr) {
        return;
    }
    if (!ar::IsFinite(anchor.transform)) {
        VOR_ERROR("the anchor's transform is not finite");
        return;
    }
    go->transform()->SetPositionAndRotation(ar::PositionOf(anchor.transform), ar::RotationOf(anchor.transform));
}

void RVGenerateImageAnchor::RemoveImageAnchor(const ar::ImageAnchor& anchor) {
    VOR_HOOK(&RVGenerateImageAnchor::RemoveImageAnchor, this, anchor);
    log::Info("image anchor removed");
    ClearModel();
}

void RVGenerateImageAnchor::ClearModel() {
    VOR_HOOK(&RVGenerateImageAnchor::ClearModel, this);
    if (engine::GameObject* go = imageAnchorGO.get()) {
        engine::Object::Destroy(go);
    }
    // With the reference empty, later updates stop at their null check until another matching
    // anchor is added.
    imageAnchorGO = nullptr;
}

} // namespace vor
