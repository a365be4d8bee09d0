#pragma once
// TweenValue<T>: a toolkit tween that drives one value from `from` to `to`, written through
// `setValue` and read through `getValue` when they are bound. TweenParameter<T> binds them at
// creation to a member of another component named in `parameter`: the bool "active" of a
// transform, else a property, else a field of the registry of component kinds.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/events/Delegate.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UITweener.h"

namespace vor {

template <class T> class TweenValue : public ui::UITweener {
public:
    T from{};
    T to{};
    std::function<void(T)> setValue;
    std::function<T()> getValue;
    std::vector<events::Delegate<float, bool>> onUpdateEvent;
    T mValue{};

    T value() const { return getValue ? getValue() : mValue; }
    void SetValue(T v) {
        if (setValue) {
            setValue(v);
        }
        mValue = std::move(v);
    }

    void AddOnUpdateEvent(events::Delegate<float, bool> handler) { onUpdateEvent.push_back(std::move(handler)); }
    void RemoveOnUpdateEvent(const events::Delegate<float, bool>& handler) {
        auto it = std::find(onUpdateEvent.begin(), onUpdateEvent.end(), handler);
        if (it != onUpdateEvent.end()) {
            onUpdateEvent.erase(it);
        }
    }

    // Starts a tween of type U on `go` towards `value` over `duration`; with no duration the end
    // value is applied at once and the tween is left disabled.
    template <class U> static U* Begin(engine::GameObject* go, float duration, T value) {
        static_assert(std::is_base_of_v<TweenValue<T>, U>);
        U* comp = UITweener::Begin<U>(go, duration);
        if (comp == nullptr) {
            return nullptr;
        }
        comp->from = comp->value();
        comp->to = std::move(value);
        if (duration <= 0.0f) {
            comp->Sample(1.0f, true);
            comp->SetEnabled(false);
        }
        return comp;
    }

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override {
        LerpValue(factor);
        // By index: a handler may add another while the event runs.
        for (std::size_t i = 0; i < onUpdateEvent.size(); ++i) {
            if (onUpdateEvent[i]) {
                events::Delegate<float, bool> handler = onUpdateEvent[i];
                handler(factor, isFinished);
            }
        }
    }
    virtual void LerpValue(float factor) = 0;
};

template <class T> class TweenParameter : public TweenValue<T> {
public:
    // Created before the tween binds, so a layout can fill it in.
    std::unique_ptr<ui::EventDelegate::Parameter> parameter = std::make_unique<ui::EventDelegate::Parameter>();

protected:
    void Awake() override { OnCreate(); }

    // Binds setValue and getValue to the member the parameter names; nothing when the target
    // or the member is missing, and the value then lives in mValue only.
    virtual void OnCreate() {
        using Kind = engine::ComponentRegistry::MemberKind;
        ui::EventDelegate::Parameter* p = parameter.get();
        if (p == nullptr || !p->obj) {
            return;
        }
        auto* target = dynamic_cast<engine::Component*>(p->obj.get());
        if constexpr (std::is_same_v<T, bool>) {
            if (auto* t = dynamic_cast<engine::Transform*>(target); t != nullptr && p->field == "active") {
                const engine::Ref<engine::GameObject> go(t->gameObject());
                this->setValue = [go](bool v) {
                    if (go) {
                        go->SetActive(v);
                    }
                };
                this->getValue = [go]() { return go ? go->activeSelf() : false; };
                return;
            }
        }
        if (target == nullptr) {
            return;
        }
        const engine::Member<T>* member = engine::ComponentRegistry::FindMember<T>(*target, Kind::Property, p->field);
        if (member != nullptr) {
            p->propInfo = member;
        } else if ((member = engine::ComponentRegistry::FindMember<T>(*target, Kind::Field, p->field)) != nullptr) {
            p->fieldInfo = member;
        } else {
            return;
        }
        const engine::Ref<engine::Component> ref(target);
        this->setValue = [ref, member](T v) {
            if (engine::Component* c = ref.get()) {
                member->set(*c, std::move(v));
            }
        };
        this->getValue = [ref, member, this]() { return ref ? member->get(*ref.get()) : this->mValue; };
    }
};

} // namespace vor
