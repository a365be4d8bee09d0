#pragma once
// UIAtlas: a named set of sprites drawn with one material, carried by an atlas template as
// the template's own component. It is an engine object, so widgets and loaders hold it by Ref
// and it reads as none once its template is gone. Headless, a sprite is only its name.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Texture.h"

namespace vor::ui {

class UIAtlas : public engine::Object {
public:
    explicit UIAtlas(std::string_view name = "", std::vector<std::string> sprites = {})
        : Object(name), spriteNames(std::move(sprites)) {}

    std::vector<std::string> spriteNames;
    bool HasSprite(std::string_view sprite) const {
        return std::find(spriteNames.begin(), spriteNames.end(), sprite) != spriteNames.end();
    }

    // The material every sprite of the atlas draws with; its main texture is the atlas's.
    engine::Material* spriteMaterial() const { return m_material.get(); }
    void SetSpriteMaterial(engine::Material* value) { m_material = value; }
    engine::Texture* texture() const { return m_material ? m_material->mainTexture() : nullptr; }

private:
    engine::Ref<engine::Material> m_material;
};

} // namespace vor::ui
