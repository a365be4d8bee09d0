/*
 * Manages the visual aids around a battle: deployment areas, grid, activity rings, sighting marker
 * and line, and skill warnings. It also lays out fleets inside the areas and turns formations into
 * text and back. InitAssist fills the slots that the other methods look up, and a missing object
 * makes them return quietly. Formations travel from BuildFormation through storage or a string to
 * ApplyFormation, in the area's own frame so that they can be replayed in another area. Rings,
 * sighting marker and warnings are run by coroutines that look their ships up again after waiting,
 * since a ship can vanish between frames.
 */
#include "battle/view/AssistRendererManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "battle/rules/DeviceData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SkillTypeHelper.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipExtensions.h"
#include "battle/units/ships/ShipViews.h"
#include "core/files/ZtPlayerPrefs.h"
#include "core/time/HostCoroutineManager.h"
#include "core/util/InvariantFormat.h"
#include "core/util/Utility.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"

namespace vor {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

void Switch(GameObject* go, bool active) {
    if (go != nullptr && go->activeSelf() != active) {
        go->SetActive(active);
    }
}

void Screen(std::string_view what, bool on) {
    if (ui::ScreenLog::HasSink()) {
        ui::ScreenLog::Write("AssistRendererManager: " + std::string(what) + (on ? " on" : " off"));
    }
}

// The grid cell of a fleet: cell size a, ships per row p, row width c.
struct Cells {
    float a;
    std::int32_t p;
    float c;
    std::int32_t e; // full rows
    std::int32_t r; // ships in the remainder row
};

// Radii below 30 count as 30 and a row holds 4 to 10 ships, so p can't be zero in the divisions.
// For 23 ships with a largest radius of 40: a is 120, p 10, c 1200, e 2 and r 3. For 3 ships of
// radius 20: a is 90, p 4, c 360, e 0 and r 3.
Cells CellsOf(std::size_t count, float maxRadius) {
    const auto n = static_cast<std::int32_t>(count);
    Cells cells{};
    cells.a = 3.0f * std::max(30.0f, maxRadius);
    cells.p = std::min(std::max(n, 4), 10);
    cells.c = cells.a * static_cast<float>(cells.p);
    cells.e = n / cells.p;
    cells.r = n - cells.e * cells.p;
    return cells;
}

// Yields one piece more than there are separators, empty ones included, so "a||b" cut at "|" gives
// three and an empty text gives one empty piece. The pieces are views into the text, which has to
// outlive them; out is cleared first and can be reused.
void Split(std::string_view text, char sep, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(sep, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) {
            return;
        }
        from = at + 1;
    }
}

// Three finite numbers joined by ",".
std::optional<Vector3> ParseVector(std::string_view text) {
    std::vector<std::string_view> parts;
    Split(text, ',', parts);
    if (parts.size() != 3) {
        return std::nullopt;
    }
    float v[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> f = text::ParseFloat(parts[static_cast<std::size_t>(i)]);
        // A NaN would slip through std::clamp in ClampInto, since its comparisons are false, and
        // end up in a ship's position.
        if (!f || !std::isfinite(*f)) {
            return std::nullopt;
        }
        v[i] = *f;
    }
    return Vector3{v[0], v[1], v[2]};
}

// The form ParseVector reads back. The numbers themselves must not contain a comma, or the split
// there would not yield three parts.
std::string VectorText(Vector3 v) {
    return InvariantFormat::F2(v.x) + "," + InvariantFormat::F2(v.y) + "," + InvariantFormat::F2(v.z);
}

const Core* Live(const engine::Ref<Core>& ship) {
    return ship.get();
}

// The point in the area's frame held inside its box, height kept.
Vector3 ClampInto(const Transform& area, Vector3 local) {
    if (const auto* box = area.gameObject()->GetComponent<engine::BoxCollider>()) {
        local.x = std::clamp(local.x, -box->size.x * 0.5f, box->size.x * 0.5f);
        local.z = std::clamp(local.z, -box->size.z * 0.5f, box->size.z * 0.5f);
    }
    return local;
}

// Null means that the launch type has no hint, which activeSkillWaring uses as its filter.
const char* LaunchName(TacticalLaunchType type) {
    switch (type) {
    case TacticalLaunchType::Line:
        return "Line";
    case TacticalLaunchType::RangeRease:
        return "RangeRease";
    case TacticalLaunchType::FullRing:
        return "FullRing";
    default:
        return nullptr;
    }
}

} // namespace

// ---- set-up and areas

void AssistRendererManager::InitAssist(AssisType type, GameObject* go) {
    VOR_HOOK(&AssistRendererManager::InitAssist, this, type, go);
    const auto index = static_cast<std::size_t>(type);
    // A negative type turns into a huge index in the cast above, so this one test rejects both
    // ends.
    if (index >= m_objects.size()) {
        return;
    }
    m_objects[index] = go;
    if (type == AssisType::SightingLine && go != nullptr) {
        // The line and its end mark are looked up once by child name; the sighting code checks
        // both for null before using them.
        m_sightingLT = go->transform()->Find("line");
        m_sightingBT = go->transform()->Find("biaoji");
    }
}

void AssistRendererManager::OnDestroy() {
    VOR_HOOK(&AssistRendererManager::OnDestroy, this);
    // Routines stop before the objects are hidden, so none of them can show or move a marker
    // afterwards.
    HostCoroutineManager::StopAllCoroutines(this);
    for (AssisType t : {AssisType::Sighting, AssisType::EmBattle, AssisType::EmBattleFoe, AssisType::BattleGrid,
                        AssisType::Activing, AssisType::ActivingFoe, AssisType::ActivingNeu}) {
        Switch(Get(t), false);
    }
}

std::string AssistRendererManager::FormationKey(std::int32_t state, std::int32_t fleetId) {
    VOR_HOOK(&AssistRendererManager::FormationKey, state, fleetId);
    std::string key = FightDefines::Prefs_SAVE_POS_ROT;
    // The pattern must contain both placeholders: with one missing, find returns npos and replace
    // throws std::out_of_range. State 2 and fleet 7 put 2 in place of {0} and 7 in place of {1}.
    key.replace(key.find("{0}"), 3, std::to_string(state));
    key.replace(key.find("{1}"), 3, std::to_string(fleetId));
    return key;
}

void AssistRendererManager::SetEmBattlePoint(Vector3 point, Vector3 rotate) {
    VOR_HOOK(&AssistRendererManager::SetEmBattlePoint, this, point, rotate);
    if (GameObject* area = Get(AssisType::EmBattle)) {
        area->transform()->SetPosition(point);
        area->transform()->SetEulerAngles(rotate);
    }
}

void AssistRendererManager::SetEmBattleFoePoint(Vector3 point, Vector3 rotate) {
    VOR_HOOK(&AssistRendererManager::SetEmBattleFoePoint, this, point, rotate);
    if (GameObject* area = Get(AssisType::EmBattleFoe)) {
        area->transform()->SetPosition(point);
        area->transform()->SetEulerAngles(rotate);
    }
}

void AssistRendererManager::SetEmBattleActive(bool active) {
    VOR_HOOK(&AssistRendererManager::SetEmBattleActive, this, active);
    GameObject* area = Get(AssisType::EmBattle);
    // Asking for the state the area already has neither toggles it nor writes to the screen log.
    if (area != nullptr && area->activeSelf() != active) {
        area->SetActive(active);
        Screen("EmBattle", active);
    }
}

void AssistRendererManager::SetEmBattleFoeActive(bool active) {
    VOR_HOOK(&AssistRendererManager::SetEmBattleFoeActive, this, active);
    GameObject* area = Get(AssisType::EmBattleFoe);
    if (area != nullptr && area->activeSelf() != active) {
        area->SetActive(active);
        Screen("EmBattle_Foe", active);
    }
}

void AssistRendererManager::SetBattleGirdActive(bool active) {
    VOR_HOOK(&AssistRendererManager::SetBattleGirdActive, this, active);
    GameObject* grid = Get(AssisType::BattleGrid);
    if (grid != nullptr && grid->activeSelf() != active) {
        grid->SetActive(active);
        Screen("BattleGrid", active);
    }
}

// Scales the grid so that its box spans x by z: a box of 10 by 20 asked to cover 500 by 400 gets
// the factors 50 and 20. A zero edge is refused because it would be divided by; the height factor
// stays.
void AssistRendererManager::BattleGird(float x, float z) {
    VOR_HOOK(&AssistRendererManager::BattleGird, this, x, z);
    GameObject* grid = Get(AssisType::BattleGrid);
    const auto* box = grid != nullptr ? grid->GetComponent<engine::BoxCollider>() : nullptr;
    if (box == nullptr || box->size.x == 0.0f || box->size.z == 0.0f) {
        return;
    }
    Transform* t = grid->transform();
    t->SetLocalScale(Vector3{x / box->size.x, t->localScale().y, z / box->size.z});
}

void AssistRendererManager::SetEmBattleScale(const CoreList& ships, float maxRadius) {
    VOR_HOOK_AS(void(AssistRendererManager::*)(const CoreList&, float), &AssistRendererManager::SetEmBattleScale, this,
                ships, maxRadius);
    SetEmBattleScale(Get(AssisType::EmBattle), ships, maxRadius);
}

void AssistRendererManager::SetEmBattleFoeScale(const CoreList& ships, float maxRadius) {
    VOR_HOOK(&AssistRendererManager::SetEmBattleFoeScale, this, ships, maxRadius);
    SetEmBattleScale(Get(AssisType::EmBattleFoe), ships, maxRadius);
}

// Sizes an area for its fleet, with rows stacked along x and ships side by side along z. For 23
// ships of radius 40 there are 2 full rows plus a remainder, so x is 1.4 * 120 * 3 = 504 and z is
// 0.25 * 1200 = 300. The height factor comes from the own area even when the foe's is being
// scaled, which is why the own one must exist.
void AssistRendererManager::SetEmBattleScale(GameObject* area, const CoreList& ships, float maxRadius) {
    VOR_HOOK_AS(void(AssistRendererManager::*)(GameObject*, const CoreList&, float),
                &AssistRendererManager::SetEmBattleScale, this, area, ships, maxRadius);
    GameObject* own = Get(AssisType::EmBattle);
    if (ships.empty() || own == nullptr || area == nullptr) {
        return;
    }
    const Cells cells = CellsOf(ships.size(), maxRadius);
    const std::int32_t rows = std::max(1, cells.e);
    const std::int32_t flag = cells.r > 0 ? 1 : 0;
    log::Info(std::to_string(rows) + "  " + std::to_string(flag) + "  " + InvariantFormat::Float(cells.a));
    area->transform()->SetLocalScale(
        Vector3{1.4f * cells.a * static_cast<float>(rows + flag), own->transform()->localScale().y, 0.25f * cells.c});
}

// Gives both areas the same scale, with the own area's height factor; a missing foe area is
// skipped.
void AssistRendererManager::SetEmBattleScale(std::int32_t x, std::int32_t z) {
    VOR_HOOK_AS(void(AssistRendererManager::*)(std::int32_t, std::int32_t), &AssistRendererManager::SetEmBattleScale,
                this, x, z);
    GameObject* own = Get(AssisType::EmBattle);
    if (own == nullptr) {
        return;
    }
    const Vector3 scale{static_cast<float>(x), own->transform()->localScale().y, static_cast<float>(z)};
    own->transform()->SetLocalScale(scale);
    if (GameObject* foe = Get(AssisType::EmBattleFoe)) {
        foe->transform()->SetLocalScale(scale);
    }
}

// Moves the point into the area's frame, clamps it there and converts back. With the area
// unrotated at x 100, scale 50 and box size 10, a point at x 400 is 6 in local units, is held at 5
// and returns as 350.
Vector3 AssistRendererManager::CheckEmBattleBounds(Vector3 point) {
    VOR_HOOK(&AssistRendererManager::CheckEmBattleBounds, this, point);
    GameObject* own = Get(AssisType::EmBattle);
    if (own == nullptr) {
        return point;
    }
    const Transform& area = *own->transform();
    const Vector3 q = ClampInto(area, area.InverseTransformPoint(point));
    // TransformVector applies rotation and scale but no translation, so the position is added by
    // hand. The sum is a world point as long as the area's local position is also its world
    // position.
    return area.localPosition() + area.TransformVector(q);
}

// ---- layout

void AssistRendererManager::SetArmyPosition(Vector3 point, Vector3 rotate, const CoreList& ships, float maxRadius) {
    VOR_HOOK_AS(void(AssistRendererManager::*)(Vector3, Vector3, const CoreList&, float),
                &AssistRendererManager::SetArmyPosition, this, point, rotate, ships, maxRadius);
    if (ships.empty()) {
        return;
    }
    const float R = maxRadius;
    const Cells cells = CellsOf(ships.size(), R);
    const std::int32_t rows = cells.e + (cells.r > 0 ? 1 : 0);
    // The first row stands one step of 2R below f. For 23 ships with R 40, f is 0.7 * 120 * 3 =
    // 252, which puts the full rows at x 172 and 92 and the remainder at 12.
    const float f = 0.7f * cells.a * static_cast<float>(rows);
    const Quaternion turn = Quaternion::Euler(rotate);
    const auto placeRow = [&](std::size_t first, std::int32_t k, float x) {
        float sum = 0.0f;
        for (std::int32_t i = 0; i < k; ++i) {
            const Core* ship = Live(ships[first + static_cast<std::size_t>(i)]);
            sum += ship != nullptr ? ship->MaxRadius() : 0.0f;
        }
        // Whatever width the ships' diameters leave is shared equally between them and the two
        // ends. Four ships of radius 20 in a width of 360 get gaps of (360 - 160) / 5 = 40.
        const float gap = (cells.c - 2.0f * sum) / static_cast<float>(k + 1);
        float before = 0.0f;
        for (std::int32_t i = 1; i <= k; ++i) {
            Core* ship = ships[first + static_cast<std::size_t>(i - 1)].get();
            const float ri = ship != nullptr ? ship->MaxRadius() : 0.0f;
            // Gaps so far, the diameters of the ships before, and the ship's own radius lead to
            // its centre, shifted so that the row is centred on 0. The four ships above land at
            // -120, -40, 40 and 120. A null ship has radius 0 but still uses up a gap.
            const float z = gap * static_cast<float>(i) + 2.0f * before + ri - cells.c / 2.0f;
            before += ri;
            if (ship == nullptr) {
                continue;
            }
            const Vector3 world = point + turn * Vector3{x, 0.0f, z};
            // Coordinates are cut to whole numbers towards zero, so -120.7 becomes -120.
            ship->transform()->SetPosition(Vector3{std::trunc(world.x), std::trunc(world.y), std::trunc(world.z)});
        }
    };
    for (std::int32_t g = 1; g <= cells.e; ++g) {
        placeRow(static_cast<std::size_t>((g - 1) * cells.p), cells.p, f - 2.0f * R * static_cast<float>(g));
    }
    if (cells.r > 0) {
        // The remainder starts behind the full rows, at index 20 for 23 ships. A fleet without a
        // full row has its single row right at x 0.
        placeRow(static_cast<std::size_t>(cells.e * cells.p), cells.r,
                 cells.e == 0 ? 0.0f : f - 2.0f * R * static_cast<float>(cells.e + 1));
    }
}

void AssistRendererManager::SetArmyRotation(const CoreList& ships) {
    VOR_HOOK(&AssistRendererManager::SetArmyRotation, this, ships);
    GameObject* own = Get(AssisType::EmBattle);
    if (own == nullptr || ships.empty()) {
        return;
    }
    // Ships face along the area's x axis, the one the rows are stacked on, held level.
    Vector3 forward = own->transform()->right();
    forward.y = 0.0f;
    // An axis pointing straight up or down leaves no level heading, so the ships keep the one they
    // have.
    if (forward.sqrMagnitude() == 0.0f) {
        return;
    }
    for (const auto& ref : ships) {
        if (Core* ship = ref.get()) {
            ship->transform()->SetForward(forward);
        }
    }
}

// Restores a stored placement when it was written for this fleet and otherwise lines the ships up
// in one row. The stored text has the form "3,5#x,y,z*x,y,z|x,y,z*x,y,z": ship indexes, then a
// position in the area's frame and world Euler angles for each ship.
void AssistRendererManager::SetArmyPosition(float maxLength, const CoreList& ships) {
    VOR_HOOK_AS(void(AssistRendererManager::*)(float, const CoreList&), &AssistRendererManager::SetArmyPosition, this,
                maxLength, ships);
    GameObject* own = Get(AssisType::EmBattle);
    if (own == nullptr || ships.empty()) {
        return;
    }
    const Transform& area = *own->transform();
    const std::string stored = ZtPlayerPrefs::GetString(FightDefines::Prefs_SAVE_POS_ROT, "", false);
    if (!stored.empty() && stored.size() <= MaxFormationLength) {
        std::vector<std::string_view> halves;
        Split(stored, '#', halves);
        std::string indexes;
        for (const auto& ref : ships) {
            const Core* ship = ref.get();
            indexes += (indexes.empty() ? "" : ",") +
                       std::to_string(ship != nullptr && ship->Data() != nullptr ? ship->Data()->index : 0);
        }
        std::vector<std::string_view> entries;
        // The index lists must agree in order too. If they differ, entries stays empty, its size
        // can't match a non-empty fleet, and the code falls through to the row below.
        if (halves.size() == 2 && halves[0] == indexes) {
            Split(halves[1], '|', entries);
        }
        if (entries.size() == ships.size()) {
            std::vector<std::string_view> fields;
            for (std::size_t i = 0; i < ships.size(); ++i) {
                Split(entries[i], '*', fields);
                const auto pos = fields.size() >= 2 ? ParseVector(fields[0]) : std::nullopt;
                const auto euler = fields.size() >= 2 ? ParseVector(fields[1]) : std::nullopt;
                Core* ship = ships[i].get();
                // One unreadable entry leaves just that ship where it stands; the others are still
                // placed and the default row isn't used.
                if (ship != nullptr && pos && euler) {
                    ship->transform()->SetPosition(area.TransformPoint(*pos));
                    ship->transform()->SetEulerAngles(*euler);
                }
            }
            return;
        }
    }
    const auto* box = own->GetComponent<engine::BoxCollider>();
    const float zScale = area.localScale().z;
    if (box == nullptr || zScale == 0.0f) {
        return;
    }
    const float W = zScale * box->size.z;
    // The sum treats maxLength as the total of the ships' diameters; with any other value the row
    // is not centred.
    const float gap = (W - maxLength) / static_cast<float>(ships.size() + 1);
    float before = 0.0f;
    for (std::size_t i = 1; i <= ships.size(); ++i) {
        Core* ship = ships[i - 1].get();
        const float ri = ship != nullptr ? ship->MaxRadius() : 0.0f;
        // TransformPoint multiplies by the area's scale again, so the world offset is divided by
        // it first. With a scale of 90 and a box depth of 4, W is 360; an offset of -120 is then
        // passed as about -1.33 and comes out at -120.
        const float z = (gap * static_cast<float>(i) + 2.0f * before + ri - W / 2.0f) / zScale;
        before += ri;
        if (ship != nullptr) {
            ship->transform()->SetPosition(area.TransformPoint(Vector3{0.0f, 0.0f, z}));
        }
    }
}

// ---- formation memory

std::string AssistRendererManager::BuildFormation(const Transform& area, const CoreList& ships) const {
    VOR_HOOK(&AssistRendererManager::BuildFormation, this, area, ships);
    std::string out;
    for (const auto& ref : ships) {
        const Core* ship = ref.get();
        if (ship == nullptr || ship->GoObject() == nullptr) {
            continue;
        }
        Vector3 heading = ship->transform()->forward();
        // The tilt is dropped, so what is stored is a level heading.
        heading.y = 0.0f;
        if (!out.empty()) {
            out += '#';
        }
        out += std::to_string(ship->Data() != nullptr ? ship->Data()->templateId : 0);
        out += '*';
        out += VectorText(area.InverseTransformPoint(ship->transform()->position()));
        out += '*';
        out += VectorText(area.InverseTransformDirection(heading));
    }
    return out;
}

// Works in two passes: the whole text is parsed and matched against the fleet before the first
// ship moves, so a false result leaves every ship where it was. Malformed text is logged under the
// caller's operation name, while text for a different fleet is refused silently.
bool AssistRendererManager::ApplyFormation(const Transform& area, std::string_view text, const CoreList& ships,
                                           std::string_view operation) {
    VOR_HOOK(&AssistRendererManager::ApplyFormation, this, area, text, ships, operation);
    const std::string where = "AssistRendererManager." + std::string(operation);
    // Checked before splitting, so an oversized text costs no parsing.
    if (text.size() > MaxFormationLength) {
        log::ErrorAt(where, "the formation is longer than " + std::to_string(MaxFormationLength) + " bytes");
        return false;
    }
    std::vector<std::string_view> entries;
    Split(text, '#', entries);
    if (entries.size() != ships.size()) {
        return false; // another fleet: the default layout stays
    }
    struct Place {
        std::int32_t id;
        Vector3 position;
        Vector3 heading;
    };
    std::vector<Place> places;
    places.reserve(entries.size());
    std::vector<std::string_view> fields;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Split(entries[i], '*', fields);
        const std::string at = "entry " + std::to_string(i);
        if (fields.size() != 3) {
            log::ErrorAt(where, at + " has " + std::to_string(fields.size()) + " fields, not 3");
            return false;
        }
        const std::optional<std::int32_t> id = text::ParseInt32(fields[0]);
        const std::optional<Vector3> position = ParseVector(fields[1]);
        const std::optional<Vector3> heading = ParseVector(fields[2]);
        if (!id) {
            log::ErrorAt(where, at + " has no integer template id");
            return false;
        }
        if (!position || !heading) {
            log::ErrorAt(where, at + " has a vector that is not three finite numbers");
            return false;
        }
        // Such a heading would give the ship no direction in the horizontal plane.
        if (heading->x == 0.0f && heading->z == 0.0f) {
            log::ErrorAt(where, at + " has a heading without a horizontal part");
            return false;
        }
        places.push_back(Place{*id, *position, *heading});
    }
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const Core* ship = ships[i].get();
        // A ship without data counts as id 0, the same value BuildFormation writes for it.
        const std::int32_t id = ship != nullptr && ship->Data() != nullptr ? ship->Data()->templateId : 0;
        if (id != places[i].id) {
            return false; // the fleet changed order or make-up since
        }
    }
    for (std::size_t i = 0; i < ships.size(); ++i) {
        if (Core* ship = ships[i].get()) {
            // The area may be a different size from when the text was written, so a position
            // beyond its box is pulled back to the edge.
            ship->transform()->SetPosition(area.TransformPoint(ClampInto(area, places[i].position)));
            ship->transform()->SetForward(area.TransformDirection(places[i].heading));
        }
    }
    return true;
}

void AssistRendererManager::SaveLocalArmyPosition(std::int32_t state, std::int32_t fleetId, const CoreList& ships) {
    VOR_HOOK(&AssistRendererManager::SaveLocalArmyPosition, this, state, fleetId, ships);
    GameObject* own = Get(AssisType::EmBattle);
    if (own == nullptr) {
        return;
    }
    ZtPlayerPrefs::SetString(FormationKey(state, fleetId), BuildFormation(*own->transform(), ships), true);
}

// The result of ApplyFormation isn't used: with nothing stored, or with a text that is refused,
// the ships stay where they are, so any default layout has to be applied first.
void AssistRendererManager::SetLocalArmyPosition(std::int32_t state, std::int32_t fleetId, const CoreList& ships) {
    VOR_HOOK(&AssistRendererManager::SetLocalArmyPosition, this, state, fleetId, ships);
    GameObject* own = Get(AssisType::EmBattle);
    if (own == nullptr) {
        return;
    }
    const std::string stored = ZtPlayerPrefs::GetString(FormationKey(state, fleetId), "", true);
    if (!stored.empty()) {
        ApplyFormation(*own->transform(), stored, ships, "SetLocalArmyPosition");
    }
}

// Requires both areas, as SetNetArmyPosition does, although the text is relative to the own area.
// The empty string returned otherwise is ignored on the applying side.
std::string AssistRendererManager::SaveNetArmyPosition(const CoreList& ships) {
    VOR_HOOK(&AssistRendererManager::SaveNetArmyPosition, this, ships);
    GameObject* own = Get(AssisType::EmBattle);
    if (own == nullptr || Get(AssisType::EmBattleFoe) == nullptr) {
        return {};
    }
    return BuildFormation(*own->transform(), ships);
}

void AssistRendererManager::SetNetArmyPosition(bool isBlue, const std::string& positionValue, const CoreList& ships) {
    VOR_HOOK(&AssistRendererManager::SetNetArmyPosition, this, isBlue, positionValue, ships);
    GameObject* own = Get(AssisType::EmBattle);
    GameObject* foe = Get(AssisType::EmBattleFoe);
    if (own == nullptr || foe == nullptr || positionValue.empty()) {
        return;
    }
    // The same local coordinates are replayed in either area, so a fleet recorded in an own area
    // can be set up in the foe's with its arrangement and relative headings kept.
    ApplyFormation(*(isBlue ? own : foe)->transform(), positionValue, ships, "SetNetArmyPosition");
}

// ---- markers

void AssistRendererManager::DisplayActiving(bool active, Core* core) {
    VOR_HOOK(&AssistRendererManager::DisplayActiving, this, active, core);
    if (m_activingRoutine != 0) {
        HostCoroutineManager::StopCoroutine(this, m_activingRoutine);
        m_activingRoutine = 0;
    }
    m_activingRoutine = HostCoroutineManager::StartCoroutine(this, ActivingRoutine(active, engine::Ref<Core>(core)));
}

// Needs all three ring objects and does nothing if one is missing. The ship comes in as a Ref by
// value because the coroutine outlives the call that started it.
Routine AssistRendererManager::ActivingRoutine(bool active, engine::Ref<Core> core) {
    const std::array<AssisType, 3> kinds{AssisType::Activing, AssisType::ActivingFoe, AssisType::ActivingNeu};
    for (AssisType t : kinds) {
        if (Get(t) == nullptr) {
            co_return;
        }
    }
    const auto allOff = [this, &kinds] {
        for (AssisType t : kinds) {
            Switch(Get(t), false);
        }
    };
    Core* ship = core.get();
    if (ship == nullptr || ship->IsDead()) {
        allOff();
        co_return;
    }
    // The ring depends on the ship's side, tested in this order. A ship that fits none gets null,
    // which Switch ignores.
    GameObject* ring = ShipExtensions::IsClient(ship)        ? Get(AssisType::Activing)
                       : ShipExtensions::IsRivalry(ship)     ? Get(AssisType::ActivingFoe)
                       : ShipExtensions::IsSelfNeutral(ship) ? Get(AssisType::ActivingNeu)
                                                             : nullptr;
    Switch(ring, active);
    while (active) {
        // The ship may have been destroyed or killed during the last yield, so it is read and
        // checked anew before its transform is touched.
        ship = core.get();
        if (ship == nullptr || ship->IsDead()) {
            allOff();
            co_return;
        }
        // The ring is lowered by the ship's Bulk height, below its centre.
        const Vector3 at = ship->transform()->position() - Vector3{0.0f, ship->Bulk().y, 0.0f};
        const float r = ship->MaxRadius();
        for (AssisType t : kinds) {
            if (GameObject* go = Get(t)) {
                go->transform()->SetPosition(at);
                go->transform()->SetLocalScale(Vector3{r, r, r});
            }
        }
        co_yield Optimize::endOfFrame();
    }
}

// Replaces the running routine, so one pair of shooter and target is followed at a time. Both are
// held as Refs, which lets the routine notice when either is gone.
void AssistRendererManager::DisplaySighting(bool active, ShipCore* self, ShipCore* target) {
    VOR_HOOK(&AssistRendererManager::DisplaySighting, this, active, self, target);
    if (m_sightingRoutine != 0) {
        HostCoroutineManager::StopCoroutine(this, m_sightingRoutine);
        m_sightingRoutine = 0;
    }
    m_sightingRoutine = HostCoroutineManager::StartCoroutine(
        this, SightingRoutine(active, engine::Ref<ShipCore>(self), engine::Ref<ShipCore>(target)));
}

void AssistRendererManager::HideSightingLine() {
    VOR_HOOK(&AssistRendererManager::HideSightingLine, this);
    Switch(Get(AssisType::SightingLine), false);
    if (Transform* mark = m_sightingBT.get()) {
        Switch(mark->gameObject(), false);
    }
    // The line child is also shrunk to zero; SightingRoutine gives it its length again on the next
    // frame it is drawn.
    if (Transform* line = m_sightingLT.get()) {
        line->SetLocalScale(Vector3{});
    }
}

// Follows the target until it or the marker disappears, and then hides marker and line. The
// shooter is optional: without one the marker keeps following and just the line is hidden.
Routine AssistRendererManager::SightingRoutine(bool active, engine::Ref<ShipCore> self, engine::Ref<ShipCore> target) {
    GameObject* marker = Get(AssisType::Sighting);
    if (marker == nullptr) {
        co_return;
    }
    Switch(marker, active);
    ShipCore* aim = target.get();
    if (aim == nullptr || aim->GoObject() == nullptr || !aim->GoObject()->activeSelf()) {
        Switch(marker, false);
        HideSightingLine();
        co_return;
    }
    while (active) {
        aim = target.get();
        marker = Get(AssisType::Sighting);
        if (aim == nullptr || marker == nullptr) {
            Switch(marker, false);
            HideSightingLine();
            co_return;
        }
        const Vector3 at = aim->transform()->position();
        const float r = aim->MaxRadius();
        marker->transform()->SetPosition(at);
        // The marker is scaled to the target's diameter, so a radius of 40 gives 80.
        marker->transform()->SetLocalScale(Vector3{2.0f * r, 2.0f * r, 2.0f * r});
        if (ShipCore* shooter = self.get()) {
            Switch(Get(AssisType::SightingLine), true);
            const Vector3 from = shooter->transform()->position();
            const Vector3 d = at - from;
            if (Transform* mark = m_sightingBT.get()) {
                mark->SetPosition(Vector3{at.x, aim->transform()->localPosition().y, at.z});
                Switch(mark->gameObject(), true);
            }
            if (Transform* line = m_sightingLT.get()) {
                // The line reaches half a radius past the target's centre: a distance of 300 to a
                // ship of radius 40 gives 320.
                const float length = d.magnitude() + 0.5f * r;
                line->SetLocalScale(Vector3{length, length, length});
                const Vector3 n = d.normalized();
                // With shooter and target exactly above one another there is no horizontal
                // direction to look along, so the line keeps its rotation.
                if (n.x != 0.0f || n.z != 0.0f) {
                    const Quaternion to = Quaternion::LookRotation(Vector3{n.x, 0.0f, n.z});
                    // The blend factor reaches 1 at frame times of 0.01 s and longer, so the line
                    // snaps to its direction there. A shorter frame of 0.005 s turns it half-way.
                    line->SetRotation(
                        Quaternion::Lerp(line->rotation(), to, std::min(1.0f, 100.0f * engine::Time::deltaTime())));
                }
                line->SetPosition(Vector3{from.x, 0.0f, from.z});
            }
        } else {
            HideSightingLine();
        }
        co_yield Optimize::endOfFrame();
    }
}

void AssistRendererManager::SetFlashing(Core* core, bool on, bool red) {
    VOR_HOOK(&AssistRendererManager::SetFlashing, this, core, on, red);
    HightlightController* highlight = core != nullptr ? core->Hightlight() : nullptr;
    if (highlight == nullptr) {
        return;
    }
    if (!on) {
        highlight->FlashingOff();
    } else if (red) {
        highlight->FlashingOn(engine::Color::red());
    } else {
        highlight->FlashingOn();
    }
}

void AssistRendererManager::ShowWeaponHint(Core* core, bool show) {
    VOR_HOOK(&AssistRendererManager::ShowWeaponHint, this, core, show);
    if (HintController* hint = core != nullptr ? core->Hint() : nullptr) {
        hint->ActiveWeaponHint(show);
    }
}

void AssistRendererManager::HideTacticalHints(Core* core) {
    VOR_HOOK(&AssistRendererManager::HideTacticalHints, this, core);
    if (HintController* hint = core != nullptr ? core->Hint() : nullptr) {
        hint->HideAllTacticalHint();
    }
}

// No handle is kept, so warnings run independently and a new one doesn't stop an earlier one. The
// device is followed through a weak pointer, which stays empty unless a shared_ptr owns the
// device, and then no hint appears.
void AssistRendererManager::SkillWarning(Core* core, DeviceData* deviceData) {
    VOR_HOOK(&AssistRendererManager::SkillWarning, this, core, deviceData);
    if (!engine::Ref<Core>(core) || deviceData == nullptr) {
        return;
    }
    HostCoroutineManager::StartCoroutine(this, WarningRoutine(engine::Ref<Core>(core), deviceData->weak_from_this()));
}

// Shows the hint after two frames, keeps it for a time that depends on the skill type, and
// switches it off again.
Routine AssistRendererManager::WarningRoutine(engine::Ref<Core> core, std::weak_ptr<DeviceData> deviceData) {
    co_yield Optimize::endOfFrame();
    co_yield Optimize::endOfFrame();
    activeSkillWaring(true, core.get(), deviceData.lock().get());
    // This shared pointer lives in the coroutine's frame, so the device and the skill read from it
    // survive the waits below.
    const std::shared_ptr<DeviceData> device = deviceData.lock();
    const SkillData* skill = device != nullptr ? device->Skill() : nullptr;
    const SkillType type = skill != nullptr ? skill->type() : SkillType{};
    if (type == SkillType::MainGun) {
        // A main gun's hint lasts as long as the ship is storing; a destroyed ship ends the wait
        // as well.
        while (core && core->IsStoraging) {
            co_yield Optimize::endOfFrame();
        }
    } else if (type == SkillType::EMP) {
        co_yield WaitForSeconds(skill->connectTime);
    } else {
        // Other types, and a device that is already gone, wait 1.5 seconds in two steps.
        co_yield Optimize::waitForSeconds1();
        co_yield Optimize::waitForSeconds0_5();
    }
    // The ship is read again after the wait; if it is gone, the call returns without doing
    // anything.
    activeSkillWaring(false, core.get(), deviceData.lock().get());
}

// Picks the hint shape from the skill's launch type and switches it by state. The same call with
// false undoes the one with true, so both have to see the same launch type.
void AssistRendererManager::activeSkillWaring(bool state, Core* core, DeviceData* deviceData) {
    VOR_HOOK(&AssistRendererManager::activeSkillWaring, this, state, core, deviceData);
    if (core == nullptr || deviceData == nullptr || deviceData->Skill() == nullptr) {
        return;
    }
    const SkillData& skill = *deviceData->Skill();
    const char* name = LaunchName(skill.tacticalLaunchType());
    HintController* hint = core->Hint();
    if (name == nullptr || hint == nullptr) {
        return;
    }
    switch (skill.tacticalLaunchType()) {
    case TacticalLaunchType::Line:
        hint->ActiveLineTacticalHint(state, static_cast<float>(skill.lifeTDistance));
        break;
    case TacticalLaunchType::RangeRease:
        hint->ActiveRangeTacticalHint(state, static_cast<float>(skill.maxShootRange));
        break;
    // LaunchName has already turned away the types without a hint, so only FullRing gets here.
    // Line takes its length from lifeTDistance, the two others their radius from maxShootRange.
    default:
        hint->ActiveFullRingTacticalHint(state, static_cast<float>(skill.maxShootRange));
        break;
    }
    if (ui::ScreenLog::HasSink()) {
        ui::ScreenLog::Write("SkillWarning: " + core->AliasName() + " " + name + (state ? " on" : " off"));
    }
}

} // namespace vor
