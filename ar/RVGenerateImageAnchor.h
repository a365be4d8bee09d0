#pragma once
// RVGenerateImageAnchor: places a model on a recognised picture and follows it.

#include <memory>
#include <string>

#include "platform/ar/ARSession.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"

namespace vor {

// A picture the session is configured to recognise.
struct ARReferenceImage {
    std::string imageName;
};

class RVGenerateImageAnchor : public engine::MonoBehaviour {
public:
    ARReferenceImage referenceImage;
    std::shared_ptr<const engine::Template> prefabToGenerate;
    engine::Ref<engine::GameObject> imageAnchorGO;

    void ClearModel();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void AddImageAnchor(const ar::ImageAnchor& anchor);
    void UpdateImageAnchor(const ar::ImageAnchor& anchor);
    void RemoveImageAnchor(const ar::ImageAnchor& anchor);
    bool m_subscribed = false;
};

} // namespace vor
