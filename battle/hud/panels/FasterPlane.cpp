/*
 * Keeps a strip of ship cards: SetFaster clones the template into the grid or hands a free card to
 * the new ship, UnSetFaster turns a card into a wreck, and LateUpdate refreshes the live cards on
 * a timer. Pictures and heads arrive later, so a request carries the card's id and a serial that
 * must still match in m_list on arrival. The id is also the cloned object's name, which is how a
 * click finds its card. Initialize has to come first, since it finds the grid and the template
 * that SetFaster needs.
 */
#include "battle/hud/panels/FasterPlane.h"

#include <charconv>
#include <string>

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/skills/PreviewManager.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

namespace {

// The ship as the card's screen line names it: its name from the battle description (shown as
// written), else its object's name.
std::string ShipText(const Core& core) {
    const SpaceshipData* d = core.Data();
    return d != nullptr && !d->name.empty() ? hud::ShownName(d->name) : core.gameObject()->name();
}

// Rewinds before playing: a tween that already ran stands at its end, so PlayForward alone would
// show nothing for a second warning.
void Replay(ui::TweenAlpha* tween) {
    if (tween != nullptr) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

} // namespace

FasterPlane::FasterPlane() = default;
FasterPlane::~FasterPlane() = default;

void FasterPlane::Initialize() {
    VOR_HOOK(&FasterPlane::Initialize, this);
    Note("Initialize");
    m_currentObject = gameObject();
    m_currentTrans = transform();
    m_grid = hud::ChildOf<ui::UIGrid>(gameObject(), "UI_Grid");
    m_item = hud::Child(gameObject(), "Btn_Faster");
    // Ids start again at 1 after this, but m_loads runs on. A picture requested for the former
    // card 1 with serial 3 therefore cannot land on a new card 1 whose serial is 9.
    m_index = 0;
    // Pictures and head textures are given back while the cards still exist; after the clear
    // nothing would lead to them any more.
    for (auto& card : m_list) {
        if (card->preiview != nullptr) {
            card->preiview->Dispose();
        }
        hud::ReleaseTexture(card->captainHead.get());
    }
    m_list.clear();
    m_timer = 0.0f;
    if (ui::UIGrid* grid = m_grid.get()) {
        // Goes from the last child to the first, so the indices still to visit stay valid even if
        // a destroyed child leaves the list at once.
        for (int i = grid->transform()->childCount() - 1; i >= 0; --i) {
            engine::Object::Destroy(grid->transform()->GetChild(i)->gameObject());
        }
    }
}

void FasterPlane::SetActive(bool state) {
    VOR_HOOK(&FasterPlane::SetActive, this, state);
    Note("SetActive", state);
    // Read before the switch, so that the card lines are written only when the strip turns from
    // hidden to visible. CardLine drops lines while the strip is hidden, and this catches up on
    // them. Switching on below a hidden parent writes nothing.
    const bool wasShown = gameObject()->activeInHierarchy();
    hud::ShowIf(gameObject(), state);
    if (!wasShown && gameObject()->activeInHierarchy()) {
        for (const auto& card : m_list) { // what the strip shows now
            Core* ship = card->core.get();
            CardLine(*card, card->wreck || ship == nullptr ? std::string("wreck") : ShipText(*ship));
        }
    }
}

FasterIt* FasterPlane::CardOf(const Core* core) const {
    VOR_HOOK(&FasterPlane::CardOf, this, core);
    for (const auto& card : m_list) {
        // The null test matters: a card whose ship is gone also yields nullptr, so a null argument
        // would otherwise match it.
        if (core != nullptr && card->core.get() == core) {
            return card.get();
        }
    }
    return nullptr;
}

void FasterPlane::CardLine(const FasterIt& card, std::string_view what) const {
    VOR_HOOK(&FasterPlane::CardLine, this, card, what);
    // The sink is asked first, so without one no text is built. A written line reads like "card 3
    // wreck", the number being the card's id.
    if (!ui::ScreenLog::HasSink() || !gameObject()->activeInHierarchy()) { // a hidden strip shows nothing
        return;
    }
    std::string line = "card " + std::to_string(card.id);
    line += ' ';
    line += what;
    hud::ScreenLine("FasterPlane", line);
}

void FasterPlane::LoadPicture(FasterIt& card) {
    VOR_HOOK(&FasterPlane::LoadPicture, this, card);
    Core* core = card.core.get();
    if (card.preiview == nullptr) {
        card.preiview = std::make_unique<previewData>();
    }
    // The old picture goes before the ship is checked, so a card without a ship or ship data ends
    // up with no picture instead of the previous one.
    card.preiview->Dispose();
    if (core == nullptr || core->Data() == nullptr) {
        return;
    }
    // One counter serves all cards and both kinds of load, so no two requests started here share a
    // serial until the 32 bits wrap around.
    const std::uint32_t serial = card.pictureLoad = ++m_loads;
    const std::string path = hud::FormatFirst(NameFormat, core->Data()->model);
    // The callback holds the id and serial rather than the card itself, because Initialize may
    // have destroyed the card by the time the picture arrives.
    engine::Ref<FasterPlane> self(this);
    const std::int32_t id = card.id;
    FightResourceFactory::LoadResourceAsync(
        path,
        [self, id, serial, path](engine::GameObject* go) {
            if (go == nullptr) {
                return; // the card stays without a picture
            }
            FasterIt* target = nullptr;
            if (FasterPlane* plane = self.get()) {
                for (const auto& c : plane->m_list) {
                    if (c->id == id && c->pictureLoad == serial) {
                        target = c.get();
                    }
                }
            }
            if (target == nullptr) { // the card went, or was given another ship meanwhile
                FightResourceFactory::UnLoadResource(path, go, FightResourceType::None, eResourceType::Global, 0.0f);
                return;
            }
            target->preiview->Build(go, target->parent.get());
            target->preiview->Active(true);
        },
        FightResourceType::None, eResourceType::Global);
}

void FasterPlane::LoadHead(FasterIt& card) {
    VOR_HOOK(&FasterPlane::LoadHead, this, card);
    Core* core = card.core.get();
    ui::UITexture* head = card.captainHead.get();
    // The captain is read without a further check, so this relies on ExistCaptain being true only
    // when the ship data and its captain are there. A ship without a captain or icon starts no
    // load and leaves headLoad as it was.
    if (core == nullptr || head == nullptr || !core->ExistCaptain() || core->Data()->captain->icon.empty()) {
        return;
    }
    const std::uint32_t serial = card.headLoad = ++m_loads;
    engine::Ref<FasterPlane> self(this);
    const std::int32_t id = card.id;
    hud::LoadTexture(
        hud::FormatFirst(HeadFormat, core->Data()->captain->icon), head,
        [self, id, serial] {
            FasterPlane* plane = self.get();
            if (plane == nullptr) {
                return false;
            }
            for (const auto& c : plane->m_list) {
                if (c->id == id && c->headLoad == serial) {
                    return true;
                }
            }
            return false;
        },
        nullptr);
}

// Expects a valid ship, which SetFaster has checked. The card's core is set before LoadHead and
// LoadPicture because both read the ship from the card. The clone, its name and its click handler
// stay as they are, so a click on the card now leads to the new ship.
bool FasterPlane::TakeOver(Core* core) {
    VOR_HOOK(&FasterPlane::TakeOver, this, core);
    for (auto& card : m_list) {
        if (card->IsLive()) {
            continue;
        }
        // The card keeps its id; everything that told of the old ship goes with it (the old
        // ship's captain and last warnings would otherwise stay on the new ship's card).
        card->core = core;
        hud::ReleaseTexture(card->captainHead.get());
        ++card->headLoad; // a head still on its way belongs to the old ship
        hud::SetTextIf(card->captainTip.get(), "");
        hud::SetTextIf(card->tip.get(), "");
        LoadHead(*card);
        LoadPicture(*card);
        card->ShowFresh(core->Data() != nullptr && core->Data()->isSystemShip);
        CardLine(*card, ShipText(*core));
        return true;
    }
    return false;
}

void FasterPlane::SetFaster(Core* core, bool isOverlay, std::int32_t maxShipCount) {
    VOR_HOOK(&FasterPlane::SetFaster, this, core, isOverlay, maxShipCount);
    Note("SetFaster", core, isOverlay, maxShipCount);
    // A null ship stops here; the code below and TakeOver use the pointer without testing it
    // again.
    if (!engine::Ref<Core>(core)) {
        return;
    }
    // With isOverlay and a maximum of 5, the sixth ship must take over a free card; without
    // isOverlay the strip grows past the maximum. The signed 64-bit cast keeps a negative maximum
    // negative: 5 >= -1 holds, while an unsigned comparison would turn -1 into a huge number.
    if (isOverlay && static_cast<std::int64_t>(m_list.size()) >= maxShipCount) {
        TakeOver(core); // no free card: the ship gets none
        return;
    }
    engine::GameObject* item = m_item.get();
    ui::UIGrid* grid = m_grid.get();
    if (item == nullptr || grid == nullptr) {
        return;
    }
    engine::GameObject* copy = engine::InstantiateClone(item, grid->transform());
    if (copy == nullptr) {
        return;
    }
    auto card = std::make_unique<FasterIt>();
    // The id is drawn only after the clone succeeded, so a failed copy uses up no number.
    card->id = ++m_index;
    card->core = core;
    engine::Transform* t = copy->transform();
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    // onFasterClick parses this name back into the id, so it must stay a plain decimal number.
    copy->SetName(std::to_string(card->id));
    copy->SetActive(true);
    // The widgets have to be found before the next three calls, which write to them or, once the
    // picture arrives, build below the card's parent transform.
    card->LookUp(copy);
    LoadHead(*card);
    LoadPicture(*card);
    card->ShowFresh(core->Data() != nullptr && core->Data()->isSystemShip);
    engine::Ref<FasterPlane> self(this);
    ui::UIEventListener::Get(copy)->onClick = [self](engine::GameObject* go) {
        if (FasterPlane* plane = self.get()) {
            plane->onFasterClick(go);
        }
    };
    CardLine(*card, ShipText(*core));
    m_list.push_back(std::move(card));
    // The clone sits at the grid's origin until this lays the cards out anew.
    grid->Reposition();
}

void FasterPlane::UnSetFaster(Core* core) {
    VOR_HOOK(&FasterPlane::UnSetFaster, this, core);
    Note("UnSetFaster", core);
    if (core == nullptr) {
        return;
    }
    for (auto& card : m_list) {
        if (card->core.get() != core) {
            continue;
        }
        // Disposes the current picture and requests it again while the card still knows its ship.
        // ShowWreck follows, and from then on Refresh passes the card by.
        LoadPicture(*card);
        card->ShowWreck();
        CardLine(*card, "wreck");
    }
}

void FasterPlane::Selection(Core* core) {
    VOR_HOOK(&FasterPlane::Selection, this, core);
    Note("Selection", core);
    for (auto& card : m_list) {
        // At most the live cards of this ship end up marked; a null ship clears every mark, and so
        // does a wreck's ship.
        card->ShowSelection(core != nullptr && card->core.get() == core && card->IsLive());
    }
}

void FasterPlane::Free() {
    VOR_HOOK(&FasterPlane::Free, this);
    Note("Free");
    for (auto& card : m_list) {
        card->ShowSelection(false);
    }
}

void FasterPlane::onFasterClick(engine::GameObject* card) {
    VOR_HOOK(&FasterPlane::onFasterClick, this, card);
    VOR_FAIL_NULL(card);
    const std::string& name = card->name();
    std::int32_t id = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole name must be a number: "12" gives 12, while "12a" stops at the "a" and is
    // reported, as are an empty name and a number too large for 32 bits.
    if (ec != std::errc() || end != name.data() + name.size()) {
        VOR_ERROR("card name '" + name + "' is not a card id");
        return;
    }
    for (auto& c : m_list) {
        // The loop runs through all cards so that the former selection is cleared in the same
        // pass. A click on a wreck follows nothing and leaves no card selected.
        const bool follow = c->id == id && c->IsLive();
        if (follow) {
            GameProxy::Instance().LogicRequestFollowSpaceship(c->core.get());
        }
        c->ShowSelection(follow);
    }
}

void FasterPlane::LateUpdate() {
    VOR_HOOK(&FasterPlane::LateUpdate, this);
    m_timer += engine::Time::deltaTime();
    // Frames of 0.1 s add up to 0.4 after four and 0.5 after five, so the fifth refreshes. The
    // timer then restarts at zero and the extra 0.05 s is dropped.
    if (!(m_timer > RefreshInterval)) {
        return;
    }
    m_timer = 0.0f;
    // The main camera is kept between refreshes: looking it up walks every camera.
    engine::Camera* camera = m_mainCamera.get();
    // The kept camera is replaced once it is gone, disabled or no longer tagged as the main one.
    // If none is found, the cards are still refreshed and only the warnings are left out.
    if (camera == nullptr || !camera->isActiveAndEnabled() || !camera->CompareTag("MainCamera")) {
        camera = engine::Camera::main();
        m_mainCamera = camera;
    }
    m_length = static_cast<std::int32_t>(m_list.size());
    for (std::int32_t i = 0; i < m_length; ++i) {
        FasterIt& card = *m_list[static_cast<std::size_t>(i)];
        if (card.IsLive()) {
            Refresh(card, camera);
        }
    }
}

// Called for live cards only, which is why the ship is used without a null test.
void FasterPlane::Refresh(FasterIt& card, engine::Camera* camera) {
    VOR_HOOK(&FasterPlane::Refresh, this, card, camera);
    Core* core = card.core.get();
    // ShowHull sets the bars on each call but returns true only on a change of stage, so a slowly
    // sinking hull writes one line per stage, not one per refresh.
    if (card.ShowHull(core->HpPercent())) {
        CardLine(card, std::string("hull ") + FasterIt::StageText(card.stage));
    }
    if (card.preiview != nullptr) {
        card.preiview->Update(core->Data());
    }
    if (DeviceController* devices = core->Device()) {
        const auto& tactics = devices->TacticDeviceCores();
        if (!tactics.empty()) {
            // With two devices, slots 0 and 1 are shown and slot 2 is hidden; devices past the
            // third have no mark. The size is tested before the element is read. An empty list
            // leaves the slots as they were.
            for (int n = 0; n < 3; ++n) {
                const bool present = static_cast<std::size_t>(n) < tactics.size();
                card.ShowSlot(n, present,
                              present && tactics[static_cast<std::size_t>(n)] != nullptr &&
                                  tactics[static_cast<std::size_t>(n)]->canUse());
            }
        }
    }
    MsgController* msg = core->Msg();
    if (msg == nullptr) {
        return;
    }
    const std::string& warning = msg->PushWarning();
    if (warning.empty() || camera == nullptr) {
        return;
    }
    const engine::Vector3 eye = camera->transform()->position();
    const engine::Vector3 way = (core->transform()->position() - eye).normalized();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them, and
    // 0.82 is about 35 degrees. A ship 30 degrees off gives 0.87 and no warning; at 40 degrees it
    // gives 0.77 and the warning shows. A ship behind the camera gives a negative value and shows
    // it too.
    if (engine::Vector3::Dot(way, camera->transform()->forward()) >= CentreDot) {
        return;
    }
    if (core->ExistCaptain()) {
        hud::SetTextIf(card.captainTip.get(), warning);
        Replay(card.captainTipTween.get());
    } else {
        hud::SetTextIf(card.tip.get(), warning);
        Replay(card.tipTween.get());
    }
}

} // namespace vor::Logic::Fight
