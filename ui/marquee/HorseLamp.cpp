/*
 * Scrolls queued texts across a strip, with the lamp and its cells driving each other. PushContent
 * queues a text and, when it is the only one waiting, schedules its start; GenerateNewHorse puts
 * the front text on a pooled or newly cloned cell, which then moves itself frame by frame. The
 * front text stays queued while its cell runs, and the cell removes it and asks for the next one.
 * After leaving the strip the cell waits briefly and goes back to the pool, and the lamp switches
 * off when no text waits and as many cells are pooled as were made.
 */
#include "ui/marquee/HorseLamp.h"

#include <algorithm>

#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"

namespace vor {

ui::UILabel* HorseCell::Label() {
    VOR_HOOK(&HorseCell::Label, this);
    if (!_label) {
        _label = GetComponentInChildren<ui::UILabel>(true);
    }
    return _label.get();
}

void HorseCell::Awake() {
    VOR_HOOK(&HorseCell::Awake, this);
    // Set in the template; a cell placed by hand finds its strip above it.
    if (!_horseLamp) {
        _horseLamp = GetComponentInParent<HorseLamp>();
    }
    if (!_uiPanel) {
        _uiPanel = GetComponentInParent<ui::UIPanel>();
    }
}

void HorseCell::SetCotent(std::string_view value) {
    VOR_HOOK(&HorseCell::SetCotent, this, value);
    if (ui::UILabel* label = Label()) {
        label->SetText(value);
    }
}

void HorseCell::Update() {
    VOR_HOOK(&HorseCell::Update, this);
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    // The step is in world units while the checks below read the local x, so the scale of the
    // parents decides how soon a text passes them.
    t->SetPosition(t->position() + t->right() * (-kSpeed * dt));
    const float x = t->localPosition().x;
    ui::UILabel* label = Label();
    const float width = label ? static_cast<float>(label->width()) : 0.0f;
    // Timer is both counter and mark: from 0 upward it counts, and -1 says the next text has been
    // asked for, so this branch hands over once per run. With a label 200 wide, counting starts
    // below x = -200 and the next text starts 2 s later.
    if (x < -width && Timer >= 0.0f) {
        Timer += dt;
        if (Timer >= kNextAfter) {
            Timer = -1.0f;
            if (_horseLamp) {
                _horseLamp->RemoveTopHorseString();
                _horseLamp->RunNext(0.0f);
            }
        }
    }
    const float view = _uiPanel ? _uiPanel->GetViewSize().x : 0.0f;
    if (x < -(view + width) && !isSetWait) {
        isSetWait = true;
        m_recycleIn = kRecycleAfter;
        return;
    }
    if (isSetWait) {
        m_recycleIn -= dt;
        if (m_recycleIn <= 0.0f) {
            ToWaitState();
        }
    }
}

void HorseCell::ToWaitState() {
    VOR_HOOK(&HorseCell::ToWaitState, this);
    // A text can leave the strip before its 2 s are counted; the hand-over is then made here so
    // the queue still advances. This cell is not pooled yet, so the next text gets another one.
    if (Timer != -1.0f && _horseLamp) {
        _horseLamp->RemoveTopHorseString();
        _horseLamp->RunNext(0.0f);
    }
    Timer = 0.0f;
    isSetWait = false;
    transform()->SetLocalPosition({});
    SetCotent("");
    gameObject()->SetActive(false);
    if (_horseLamp) {
        _horseLamp->RecycleHorse(this);
    }
}

void HorseLamp::PushContent(std::string_view centent) {
    VOR_HOOK(&HorseLamp::PushContent, this, centent);
    horseWaitingList.emplace_back(centent);
    // A size of 1 means no cell is going to ask for this text, so it has to be started here. With
    // more entries, the cell running the front text reaches this one through RunNext.
    if (horseWaitingList.size() == 1) {
        if (!gameObject()->activeSelf()) {
            gameObject()->SetActive(true);
        }
        RunNext(0.5f);
    }
}

void HorseLamp::RunNext(float delay) {
    VOR_HOOK(&HorseLamp::RunNext, this, delay);
    if (horseWaitingList.empty()) {
        return;
    }
    if (delay <= 0.0f) {
        GenerateNewHorse();
    } else {
        Timer = delay;
    }
}

void HorseLamp::Update() {
    VOR_HOOK(&HorseLamp::Update, this);
    if (Timer > 0.0f) {
        Timer -= engine::Time::deltaTime();
        if (Timer <= 0.0f) {
            Timer = 0.0f;
            GenerateNewHorse();
        }
    }
}

void HorseLamp::GenerateNewHorse() {
    VOR_HOOK(&HorseLamp::GenerateNewHorse, this);
    if (horseWaitingList.empty()) {
        return;
    }
    HorseCell* cell = nullptr;
    // Pool entries that yield no cell are dropped on the way; a clone is made only when the pool
    // runs out.
    while (!horsePool.empty() && cell == nullptr) {
        cell = horsePool.back().get();
        horsePool.pop_back();
    }
    if (cell == nullptr) {
        VOR_FAIL_NULL(txtCell.get());
        engine::Transform* start = transform()->Find("Notice_Panel/Position");
        VOR_FAIL_NULL(start);
        engine::GameObject* go = engine::InstantiateClone(txtCell->gameObject(), start);
        VOR_FAIL_NULL(go);
        go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        go->transform()->SetLocalPosition({});
        cell = go->GetComponent<HorseCell>();
        VOR_FAIL_NULL(cell);
        cell->_horseLamp = this;
        ++horsePoolRealCount;
    }
    cell->SetCotent(horseWaitingList.front());
    cell->gameObject()->SetActive(true);
    temp = cell;
    if (!screenName.empty()) {
        ui::ScreenLog::Show("MessageManager", screenName, horseWaitingList.front());
    }
}

void HorseLamp::RemoveTopHorseString() {
    VOR_HOOK(&HorseLamp::RemoveTopHorseString, this);
    if (!horseWaitingList.empty()) {
        horseWaitingList.pop_front();
    }
}

void HorseLamp::RecycleHorse(HorseCell* horse) {
    VOR_HOOK(&HorseLamp::RecycleHorse, this, horse);
    if (horse == nullptr) {
        return;
    }
    // A cell pooled twice would make the pool size match horsePoolRealCount while another cell is
    // still running. With 3 cells made and 2 pooled, one is still on the strip.
    if (std::find(horsePool.begin(), horsePool.end(), horse) == horsePool.end()) {
        horsePool.emplace_back(horse);
    }
    if (IsFinishRunAllHorse()) {
        gameObject()->SetActive(false);
    }
}

bool HorseLamp::IsFinishRunAllHorse() const {
    VOR_HOOK(&HorseLamp::IsFinishRunAllHorse, this);
    return horseWaitingList.empty() && static_cast<int>(horsePool.size()) == horsePoolRealCount;
}

} // namespace vor
