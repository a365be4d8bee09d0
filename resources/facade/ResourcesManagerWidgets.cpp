// The façade's setters for the toolkit's texture widget and click-sound component.

#include "platform/engine/media/AudioClip.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UITextureWidgets.h"
#include "resources/WidgetResLoader.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {
namespace {

// Gives null both for an object that is gone and for one without the widget, so callers need a
// single test. The Ref is tested first because go is dereferenced only when it still refers to a
// live object.
ui::UITexture* TextureWidgetOf(engine::GameObject* go) {
    return engine::Ref<engine::GameObject>(go) ? go->GetComponent<ui::UITexture>() : nullptr;
}

} // namespace

void ResourcesManager::SetUITexture(std::string_view fileName, engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::SetUITexture, this, fileName, go);
    ui::UITexture* widget = TextureWidgetOf(go);
    if (widget == nullptr) {
        return;
    }
    // An empty name means "show nothing": the clear drops the resource record as well as the
    // picture, and no load is started.
    if (fileName.empty()) {
        ClearUITexture(go);
        return;
    }
    // The callback may run after the widget has been destroyed, so it holds a Ref it can test and
    // not the raw pointer.
    engine::Ref<ui::UITexture> target(widget);
    LoadOriginal<engine::Texture>(AssetType::AT_Texture, fileName,
                                  [this, target](engine::Object* obj, const LoadParams&) {
                                      // The cast gives null for a null result as well as for an
                                      // object of another type; in both cases the widget keeps the
                                      // texture and the record it had.
                                      auto* texture = dynamic_cast<engine::Texture*>(obj);
                                      if (texture == nullptr) {
                                          return;
                                      }
                                      // A widget gone meanwhile cannot hold it: the record lets it go.
                                      SetResources(target.get(), texture, AssetType::AT_Texture);
                                      if (target) {
                                          target->SetMainTexture(texture);
                                      }
                                  },
                                  {}, eResourceType::Global, true, {});
}

void ResourcesManager::ClearUITexture(engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::ClearUITexture, this, go);
    if (ui::UITexture* widget = TextureWidgetOf(go)) {
        // The record is keyed by the widget and AT_Texture, the same pair SetUITexture records
        // under; change one and the other must follow, or the clear misses the record.
        ClearResources(widget, AssetType::AT_Texture);
        widget->SetMainTexture(nullptr);
    }
}

void ResourcesManager::SetUIMaterial(std::string_view fileName, engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::SetUIMaterial, this, fileName, go);
    if (TextureWidgetOf(go) == nullptr) {
        return;
    }
    if (fileName.empty()) {
        ClearUIMaterial(go);
        return;
    }
    // A true result ends the call here: no load is started and the widget's material is not
    // touched by this method.
    if (UIResLoader()->CheckMaterialResource(go, fileName)) {
        return;
    }
    engine::Ref<engine::GameObject> target(go);
    LoadOriginal<engine::Material>(AssetType::AT_Material, fileName,
                                   [this, target](engine::Object* obj, const LoadParams&) {
                                       auto* material = dynamic_cast<engine::Material*>(obj);
                                       if (material == nullptr) {
                                           return;
                                       }
                                       // Materials are recorded under the game object, where
                                       // textures are recorded under the widget; ClearUIMaterial
                                       // relies on the same key.
                                       SetResources(target.get(), material, AssetType::AT_Material);
                                       // The widget is looked up afresh because only the object
                                       // was captured: the component may have gone while the load
                                       // ran, and then just the record is updated.
                                       if (ui::UITexture* widget = TextureWidgetOf(target.get())) {
                                           widget->SetDrawMaterial(material);
                                       }
                                   },
                                   {}, eResourceType::Global, false, {});
}

void ResourcesManager::ClearUIMaterial(engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::ClearUIMaterial, this, go);
    if (ui::UITexture* widget = TextureWidgetOf(go)) {
        ClearResources(go, AssetType::AT_Material);
        widget->SetDrawMaterial(nullptr);
    }
}

void ResourcesManager::SetUIPlaySound(std::string_view fileName, engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::SetUIPlaySound, this, fileName, go);
    if (!engine::Ref<engine::GameObject>(go)) {
        return;
    }
    // The component is added before the load starts, so an object that had none keeps the new one
    // even if the clip never arrives.
    ui::UIPlaySound* sound = go->GetComponent<ui::UIPlaySound>();
    if (sound == nullptr) {
        sound = go->AddComponent<ui::UIPlaySound>();
    }
    engine::Ref<ui::UIPlaySound> target(sound);
    LoadOriginal<engine::AudioClip>(AssetType::AT_Audio, fileName,
                                    [target](engine::Object* obj, const LoadParams&) {
                                        auto* clip = dynamic_cast<engine::AudioClip*>(obj);
                                        // Only the target is captured, not the manager: the clip
                                        // goes straight to the component and, unlike textures and
                                        // materials, gets no SetResources record here.
                                        if (clip != nullptr && target) {
                                            target->SetAudioClip(clip);
                                        }
                                    },
                                    {}, eResourceType::Global, false, {});
}

} // namespace vor
