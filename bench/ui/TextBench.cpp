// Rich text: laying out 200-character chat texts with markup and five images, and a face
// label's SetText of 200 characters with ten faces.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "tests/support/AllocationCounter.h"
#include "ui/text/EmojiLibaray.h"
#include "ui/text/UIHyperTextManager.h"
#include "ui/text/UISuperLabel.h"

namespace {

using namespace vor;

// About 200 characters: colours, a link, bold, and five images.
std::string ChatText() {
    // Runs of plain words between the tags keep the layout switching between markup, images and
    // text. The two literals come to 177 characters, and the loop below tops them up.
    std::string s = "[ffcc00][Captain Vey][-] [url=i:1001,g:77][b]Plasma lance[/b][/url] for sale [m:1] 500 "
                    "[f:3] meet me at the gate [t:2] of sector nine [c:4] before the next raid [f:7] good luck ";
    // Padding comes in steps of three, so the length can pass 200: from 177, eight steps give 201.
    while (s.size() < 200) {
        s += "ok ";
    }
    return s;
}

void BM_CalculatePrintedSize(benchmark::State& state) {
    engine::Engine::Reset();
    auto* label = engine::GameObject::Create("chat")->AddComponent<ui::UILabel>();
    label->fontSize = 22;
    label->SetWidth(480);
    label->pivotOffset = {0.0f, 1.0f};
    const std::string text = ChatText();
    auto& manager = Manager::UIHyperTextManager::Instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.CalculatePrintedSize(text, label, 0.0f, 0, 0.0f));
    }
    // size() counts bytes, which equal characters here because the text is pure ASCII.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetLabel("items = characters");
}
BENCHMARK(BM_CalculatePrintedSize);

void BM_SuperLabelSetText(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Application::SetIsPlaying(true);
    // The benchmark library may call this function several times while choosing an iteration
    // count, so the shared instance is dropped before the ten faces are added again.
    Manager::EmojiLibaray::SetInstance(nullptr);
    for (int k = 0; k < 10; ++k) {
        Manager::EmojiData record;
        // Keys run from "[00]" to "[09]" and must be spelled exactly as in the text built below.
        record.IconKey = "[0" + std::to_string(k) + "]";
        Manager::EmojiLibaray::Instance().AddEmojiData(record);
    }
    auto* label = engine::GameObject::Create("faces")->AddComponent<UISuperLabel>();
    label->fontSize = 22;
    label->overflowMethod = ui::UILabel::Overflow::ResizeHeight;
    label->SetWidth(480);
    std::string text;
    for (int k = 0; k < 10; ++k) {
        text += "hello pilots [0" + std::to_string(k) + "] ";
    }
    // Ten pieces of 18 characters make 180, so this adds 20 and stops at exactly 200.
    while (text.size() < 200) {
        text += 'x';
    }
    for (auto _ : state) {
        label->SetText(text);
    }
    state.counters["faces"] = static_cast<double>(label->eList.size());
}
BENCHMARK(BM_SuperLabelSetText);

} // namespace
