#pragma once
// Small writes the ship panels share: each touches a widget only when the value changes (a
// frame of the screen writes nothing that is already shown), finite checks before anything
// reaches a widget, the texture loads whose late arrivals are given back, and the one screen
// line per thing that becomes visible.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"

namespace vor::ui {
class UILabel;
class UIWidget;
class UITexture;
class UISlider;
} // namespace vor::ui

namespace vor {
class Core;
}

namespace vor::hud {

// Names and captain texts from the battle description are cut to this many bytes.
struct HudSettings {
    static inline std::size_t maxNameLength = 64;
};

inline bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <class B> void SetEnabledIf(B* behaviour, bool state) {
    if (behaviour != nullptr && behaviour->enabled() != state) {
        behaviour->SetEnabled(state);
    }
}

// The object switched only when its own flag differs.
inline void ShowIf(engine::GameObject* go, bool state) {
    if (go != nullptr && go->activeSelf() != state) {
        go->SetActive(state);
    }
}

// The per-frame part every ship button shares: the click guard lifted after 0.5 s, and the
// self-discipline mark following the ship's AI every fifth frame.
void ButtonTick(float& guardTimer, bool& clicked, engine::GameObject* autoMark, const Core& core);

void SetAlphaIf(ui::UIWidget* widget, float alpha);
void SetTextIf(ui::UILabel* label, std::string_view text);
void SetColorIf(ui::UIWidget* widget, engine::Color color);
void SetValueIf(ui::UISlider* slider, float value);
// A whole number as a label shows it, without a heap allocation.
void SetNumberIf(ui::UILabel* label, std::int64_t value);

// Outside text as a label shows it: markup escaped, cut to HudSettings::maxNameLength.
std::string ShownName(std::string_view text);

// "{0}" replaced by the argument; every other brace is kept as text.
std::string FormatFirst(std::string_view format, std::string_view arg);

// Loads a texture by name for a widget. `stillWanted` answers, on arrival, whether the widget
// still waits for this texture; when not, or when the widget is gone, the texture is given
// back (ClearResources) and never shown. `shown` runs after the texture is set.
void LoadTexture(std::string_view path, ui::UITexture* widget, std::function<bool()> stillWanted,
                 std::function<void()> shown);
// Gives the widget's texture back and clears it.
void ReleaseTexture(ui::UITexture* widget);

// The object the toolkit's current touch ray hits first on these layers, over the longest
// distance; nullptr without a hit.
engine::GameObject* TouchHit(int layerMask);

// "<source>: <text>" on the screen log.
void ScreenLine(std::string_view source, std::string_view text);

// One xorshift32 step of a screen layer's own random stream (`state` never 0): looks drawn
// here leave the engine's and the battle's streams where they are.
inline std::uint32_t XorShift32(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The ships the client's friends lent it in this battle, counted once each (by unique id);
// `scratch` holds them, so a caller that keeps it recounts without allocating.
std::size_t OwnReinforcements(std::vector<std::int64_t>& scratch);

} // namespace vor::hud
