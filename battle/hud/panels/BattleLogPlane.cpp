/*
 * Shows battle messages as a stack of rows with the newest on top. Addition copies the row
 * template, queues a BattleLog for it and lays out the whole queue again, which slides older rows
 * down. Update ages the lines on the frames Optimize::per2Frame lets through and removes the
 * finished ones. A BattleLog holds references to its row's parts, and dispose hands the row over
 * to a fade and a delayed destroy.
 */
#include "battle/hud/panels/BattleLogPlane.h"

#include "battle/hud/widgets/ScreenCopy.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/Optimize.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

namespace {
constexpr float kRowFade = 0.5f;
// Must not be shorter than kRowFade, or the row would vanish in the middle of its fade.
constexpr float kRowDestroy = 1.0f;
constexpr float kTopY = -6.0f;
} // namespace

BattleLog::BattleLog(engine::GameObject* row, const std::string& text, float life, int warnLvl)
    : go(row), trans(row != nullptr ? row->transform() : nullptr), msg(text), time(life) {
    engine::GameObject* labelGo = hud::Child(row, "Label");
    // Without the child the three references stay empty, which the other methods check for.
    if (labelGo != nullptr) {
        label = labelGo->GetComponent<ui::UILabel>();
        tweenPosition = labelGo->GetComponent<ui::TweenPosition>();
        tweenAlpha = labelGo->GetComponent<ui::TweenAlpha>();
    }
    // Level 0 is a plain line; from 1 upward the text blinks and the warning sprite shows.
    if (warnLvl >= 1) {
        if (ui::TweenAlpha* blink = tweenAlpha.get()) {
            blink->SetEnabled(true);
        }
        hud::Switch(hud::Child(row, "Warn_Sprite"), true);
    }
}

void BattleLog::update() {
    VOR_HOOK(&BattleLog::update, this);
    alphaTime -= engine::Time::unscaledDeltaTime();
    ui::TweenAlpha* blink = tweenAlpha.get();
    if (alphaTime <= 0.0f && blink != nullptr && blink->enabled()) {
        // The blink can stop at any transparency, so the text is set to fully opaque before the
        // tween is switched off.
        blink->SetValue(1.0f);
        blink->SetEnabled(false);
    }
}

// Not a mere query: a call takes one frame's unscaled time off the line's life, so call it once
// per pass. A line that showMsg has not begun is never finished.
bool BattleLog::isFinished() {
    VOR_HOOK(&BattleLog::isFinished, this);
    time -= engine::Time::unscaledDeltaTime();
    return time <= 0.0f && isbegin;
}

void BattleLog::showMsg() {
    VOR_HOOK(&BattleLog::showMsg, this);
    if (ui::UILabel* l = label.get()) {
        l->SetText(msg);
    }
    isbegin = true;
}

void BattleLog::move(engine::Vector3 target) {
    VOR_HOOK(&BattleLog::move, this, target);
    ui::TweenPosition* slide = tweenPosition.get();
    engine::Transform* t = trans.get();
    // Without the tween or the row's transform the label jumps straight to its target.
    if (slide == nullptr || t == nullptr) {
        if (ui::UILabel* l = label.get()) {
            l->transform()->SetLocalPosition(target);
        }
        return;
    }
    slide->from = t->position();
    slide->to = target;
    slide->duration = BattleLogPlane::ADDITION;
    slide->SetEnabled(true);
}

void BattleLog::dispose() {
    VOR_HOOK(&BattleLog::dispose, this);
    if (engine::GameObject* row = go.get()) {
        if (ui::TweenAlpha* fade = ui::UITweener::Begin<ui::TweenAlpha>(row, kRowFade)) {
            fade->from = 1.0f;
            fade->to = 0.0f;
        }
        engine::Object::Destroy(row, kRowDestroy);
    }
    // The row lives on until its delayed destroy, but this record lets go of it now, so later
    // calls on it find nothing to change.
    go = nullptr;
    trans = nullptr;
    label = nullptr;
    tweenPosition = nullptr;
    tweenAlpha = nullptr;
}

void BattleLogPlane::Awake() {
    VOR_HOOK(&BattleLogPlane::Awake, this);
    uiBattleLogParent = hud::Child(gameObject(), "UI_Label");
    m_template = hud::Child(uiBattleLogParent.get(), "Battle_Cell");
    // The template serves only as the source of copies and must not show as a line itself.
    hud::Switch(m_template.get(), false);
}

void BattleLogPlane::Addition(const std::string& msg, std::int32_t warnLvl) {
    VOR_HOOK(&BattleLogPlane::Addition, this, msg, warnLvl);
    engine::GameObject* parent = uiBattleLogParent.get();
    engine::GameObject* row = hud::CopyRow(m_template.get(), parent != nullptr ? parent->transform() : nullptr);
    // Without a row the message is dropped: it is neither queued nor written to the screen log.
    if (row == nullptr) {
        log::ErrorAt("BattleLogPlane.Addition", "no row template");
        return;
    }
    m_logQueue.push_back(std::make_unique<BattleLog>(row, msg, DISAPPEAR, warnLvl));
    ui::ScreenLog::Write("BattleLogPlane: " + msg);
    Layout();
}

void BattleLogPlane::Layout() {
    VOR_HOOK(&BattleLogPlane::Layout, this);
    const std::size_t n = m_logQueue.size();
    for (std::size_t i = 0; i < n; ++i) {
        BattleLog& line = *m_logQueue[i];
        line.showMsg();
        // The queue runs from oldest to newest. With three lines the last one sits at -6, the
        // middle one logCellHeight below it and the first one two heights below.
        line.move(engine::Vector3{0.0f, kTopY - static_cast<float>(n - 1 - i) * logCellHeight, 0.0f});
    }
}

void BattleLogPlane::Update() {
    VOR_HOOK(&BattleLogPlane::Update, this);
    if (!Optimize::per2Frame()) {
        return;
    }
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (std::size_t i = m_logQueue.size(); i-- > 0;) {
        BattleLog& line = *m_logQueue[i];
        line.update();
        if (line.isFinished()) {
            line.dispose();
            m_logQueue.erase(m_logQueue.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Unlike OnDestroy, this fades the rows out, so each line is disposed before its record goes.
void BattleLogPlane::Reset() {
    VOR_HOOK(&BattleLogPlane::Reset, this);
    for (std::size_t i = m_logQueue.size(); i-- > 0;) {
        m_logQueue[i]->dispose();
    }
    m_logQueue.clear();
}

void BattleLogPlane::OnDestroy() {
    VOR_HOOK(&BattleLogPlane::OnDestroy, this);
    m_logQueue.clear();
}

} // namespace vor
