/*
 * Keeps the rows offered to the loading screen and draws one at random, in proportion to its
 * weight. A draw first settles the group from the two pending ids, then lays the fitting rows end
 * to end on a number line and returns the row under a random point. The title-offset parser at the
 * end shares no state with the library.
 */
#include "shell/loading/LoadingPictureLibrary.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/engine/core/Random.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::Manager {

namespace {
bool Draws(const LoadingPictureData& row, int32_t group, int32_t level) {
    // The size is tested again although adding a row checks it, since the row is shared and its
    // vector can change later.
    return row.groupId == group && row.weights > 0 && row.levelInterval.size() >= 2 && row.levelInterval[0] <= level &&
           level <= row.levelInterval[1];
}

float Number(std::string_view part) {
    while (!part.empty() && part.front() == ' ') {
        part.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    return ec == std::errc() ? value : 0.0f;
}
} // namespace

bool LoadingPictureLibrary::addLoadingPictureData(std::shared_ptr<LoadingPictureData> row) {
    VOR_HOOK(&LoadingPictureLibrary::addLoadingPictureData, this, row);
    VOR_FAIL_NULL_V(row, false);
    VOR_FAIL_COND_V(row->levelInterval.size() < 2, false, "row refused: its levelInterval needs two bounds");
    VOR_FAIL_COND_V(row->titlePos < 0, false, "row refused: its titlePos is no title anchor");
    m_listPicData.push_back(std::move(row));
    return true;
}

void LoadingPictureLibrary::SetBattleData(int32_t inID, int32_t OutId) {
    VOR_HOOK(&LoadingPictureLibrary::SetBattleData, this, inID, OutId);
    battleInId = inID;
    battleOutId = OutId;
}

LoadingPictureData* LoadingPictureLibrary::GetLoadingData(int32_t playerLevel) {
    VOR_HOOK(&LoadingPictureLibrary::GetLoadingData, this, playerLevel);
    int32_t group = 1;
    // After SetBattleData(3, 5) the first draw uses group 3, the second 5, and the third falls
    // back to 1. With (0, 5) the exit group is due at once.
    if (battleInId >= 1) {
        group = battleInId;
    } else if (battleInId == 0 && battleOutId >= 1) {
        group = battleOutId;
        battleOutId = 0;
    }
    battleInId = 0;

    // Two passes over the rows, so the draw allocates nothing.
    int32_t sum = 0;
    for (const auto& row : m_listPicData) {
        if (!Draws(*row, group, playerLevel)) {
            continue;
        }
        if (row->weights > std::numeric_limits<int32_t>::max() - sum) {
            // Weights come from the scripts: a sum past 32 bits would wrap and draw nothing sound.
            log::ErrorAt("LoadingPictureLibrary.GetLoadingData",
                         "picture " + std::to_string(row->pictureId) + " left out: the weights pass 2147483647");
            // An empty range matches no point, so this row cannot be drawn while lighter rows
            // after it still can.
            row->setWeightStartAndEnd(0, 0);
            continue;
        }
        row->setWeightStartAndEnd(sum, sum + row->weights);
        sum += row->weights;
    }
    // Weights 10, 30 and 60 give [0, 10), [10, 40) and [40, 100); a point of 40 lands in the third
    // row.
    const int32_t r = sum > 0 ? engine::Random::Range(0, sum) : 0;
    for (const auto& row : m_listPicData) {
        // Draws is asked again because rows outside this group or level keep ranges from earlier
        // draws that might hold r.
        if (Draws(*row, group, playerLevel) && row->isInWeightRange(r)) {
            return row.get();
        }
    }
    return nullptr;
}

void LoadingPictureLibrary::Clear() {
    VOR_HOOK(&LoadingPictureLibrary::Clear, this);
    m_listPicData.clear();
    battleInId = battleOutId = 0;
}

TitleMove ParseTitlePosMove(std::string_view text) {
    TitleMove move;
    if (text.size() < 3) {
        return move;
    }
    const std::size_t comma = text.find(',');
    move.x = Number(text.substr(0, comma));
    if (comma != std::string_view::npos) {
        const std::string_view rest = text.substr(comma + 1);
        // A third part is ignored and an empty one counts 0: ",-4" gives (0, -4).
        move.y = Number(rest.substr(0, rest.find(',')));
    }
    return move;
}

} // namespace vor::Manager
