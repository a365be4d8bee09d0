/*
 * Helper functions through which ship panels write to widgets, load textures, test touches and
 * count lent ships. The setters compare with what the widget already holds and accept null, so
 * callers can run them each frame without checks. Texture loads end in a callback that looks at
 * the widget again before using it. The functions keep no state of their own: timers, flags and
 * scratch lists belong to the caller.
 */
#include "battle/hud/widgets/HudWidgets.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <limits>

#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/SupportData.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UIWidget.h"
#include "resources/facade/ResourcesManager.h"

namespace vor::hud {

void SetAlphaIf(ui::UIWidget* widget, float alpha) {
    if (widget != nullptr && widget->alpha() != alpha) {
        widget->SetAlpha(alpha);
    }
}

void SetTextIf(ui::UILabel* label, std::string_view text) {
    if (label != nullptr && label->text() != text) {
        label->SetText(text);
    }
}

void SetColorIf(ui::UIWidget* widget, engine::Color color) {
    if (widget != nullptr && !(widget->color == color)) {
        widget->color = color;
    }
}

void SetValueIf(ui::UISlider* slider, float value) {
    if (slider == nullptr) {
        return;
    }
    // NaN and infinity become 0, since clamping would let NaN through.
    if (!std::isfinite(value)) {
        value = 0.0f;
    }
    // Compared in clamped form: 1.4 counts as 1, so a slider already at 1 is not written again.
    if (slider->value() != std::clamp(value, 0.0f, 1.0f)) {
        slider->SetValue(value);
    }
}

void SetNumberIf(ui::UILabel* label, std::int64_t value) {
    // The longest 64-bit number, with its sign, takes 20 characters, so the conversion cannot run
    // out of room. The view passed on points into this buffer and is valid only during the call.
    std::array<char, 24> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    SetTextIf(label, std::string_view(buf.data(), static_cast<std::size_t>(end - buf.data())));
}

std::string ShownName(std::string_view text) {
    std::string_view cut = text.substr(0, std::min(text.size(), HudSettings::maxNameLength));
    // Never cut inside a UTF-8 sequence.
    while (!cut.empty() && cut.size() < text.size() && (static_cast<unsigned char>(text[cut.size()]) & 0xC0) == 0x80) {
        cut.remove_suffix(1);
    }
    // Escaped after the cut, so the limit counts the original bytes and cannot split an escape.
    return ui::UILabel::EscapeSymbols(cut);
}

std::string FormatFirst(std::string_view format, std::string_view arg) {
    std::string out;
    out.reserve(format.size() + arg.size());
    for (std::size_t i = 0; i < format.size();) {
        // Each "{0}" is replaced, not just the first, and the inserted argument is not scanned
        // again. The argument goes in unescaped; outside text should pass through ShownName first.
        if (format.compare(i, 3, "{0}") == 0) {
            out += arg;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

void LoadTexture(std::string_view path, ui::UITexture* widget, std::function<bool()> stillWanted,
                 std::function<void()> shown) {
    // The load may finish after the widget is gone, so the callback holds a Ref and asks it again
    // instead of keeping the raw pointer.
    engine::Ref<ui::UITexture> target(widget);
    ResourcesManager::Instance().LoadOriginal<engine::Texture>(
        AssetType::AT_Texture, path,
        [target, stillWanted = std::move(stillWanted), shown = std::move(shown)](engine::Object* obj,
                                                                                 const LoadParams&) {
            auto* texture = dynamic_cast<engine::Texture*>(obj);
            ui::UITexture* w = target.get();
            if (texture == nullptr || w == nullptr) {
                return;
            }
            // An empty stillWanted means the texture is wanted whenever it arrives.
            if (stillWanted && !stillWanted()) {
                return; // the panel moved on: never shown
            }
            // The texture is registered for this widget before it is shown; ReleaseTexture clears
            // by the same widget and asset type.
            ResourcesManager::Instance().SetResources(w, texture, AssetType::AT_Texture);
            w->SetMainTexture(texture);
            if (shown) {
                shown();
            }
        },
        {}, eResourceType::Global, false, {});
}

void ReleaseTexture(ui::UITexture* widget) {
    if (widget == nullptr) {
        return;
    }
    ResourcesManager::Instance().ClearResources(widget, AssetType::AT_Texture);
    widget->SetMainTexture(nullptr);
}

engine::GameObject* TouchHit(int layerMask) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ui::UICamera::currentRay(), hit, std::numeric_limits<float>::infinity(), layerMask)) {
        return nullptr;
    }
    engine::Collider* collider = hit.collider.get();
    return collider != nullptr ? collider->gameObject() : nullptr;
}

void ScreenLine(std::string_view source, std::string_view text) {
    // Tested first so that no string is built when nobody listens.
    if (!ui::ScreenLog::HasSink()) {
        return;
    }
    std::string line(source);
    line += ": ";
    line += text;
    ui::ScreenLog::Write(line);
}

void ButtonTick(float& guardTimer, bool& clicked, engine::GameObject* autoMark, const Core& core) {
    // The timer runs on regardless of clicks and is not restarted here when one comes. If clicked
    // is set while it stands at 0.3, the guard lifts a little over 0.2 s later, not after a full
    // 0.5 s.
    guardTimer += engine::Time::deltaTime();
    if (guardTimer > 0.5f) {
        guardTimer = 0.0f;
        clicked = false;
    }
    // A ship without an AI leaves the mark as it was.
    if (Optimize::per5Frame() && core.AI() != nullptr) {
        ShowIf(autoMark, core.AI()->SelfDiscipline());
    }
}

std::size_t OwnReinforcements(std::vector<std::int64_t>& scratch) {
    // Clearing keeps the capacity, which is what spares later recounts an allocation; without
    // battle data the list stays empty.
    scratch.clear();
    const FightData* data = GameProxy::Instance().LogicRequestGameData();
    if (data == nullptr) {
        return 0;
    }
    for (const auto& support : data->friendPlayerDatas) {
        if (support == nullptr || support->player == nullptr) {
            continue;
        }
        for (const auto& ship : support->player->Spaceships()) {
            // A friend's fleet can hold ships of several owners, so the owner is compared with the
            // client. Ids 7, 9 and 7 found across the friends count as 2.
            if (ship != nullptr && ship->playerId == data->clientId &&
                std::find(scratch.begin(), scratch.end(), ship->uniqueId) == scratch.end()) {
                scratch.push_back(ship->uniqueId);
            }
        }
    }
    return scratch.size();
}

} // namespace vor::hud
