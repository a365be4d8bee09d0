#pragma once
// The loading screen's picture library: rows of picture, tip and titles that the scripts add at
// start, drawn by weight within the player's level range and a group the scripts choose for the
// next battle entry or exit. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/lifecycle/Singleton.h"

namespace vor::Manager {

// Made by the scripts (shared, so the library and a script's reference keep it alike).
struct LoadingPictureData : std::enable_shared_from_this<LoadingPictureData> {
    int32_t pictureId = 0; // "Textures/UI/Loading<n>"; 0 and -1: none
    int32_t groupId = 0;
    int32_t weights = 0; // 0 or less: never drawn
    std::vector<int32_t> levelInterval = std::vector<int32_t>(2, 0); // inclusive, minimum first
    int32_t weightStart = 0;
    int32_t weightEnd = 0;
    std::string content;
    std::string tipPic;
    std::string str_title1;
    std::string str_title2;
    int32_t titlePos = 0;
    std::string titlePosMove;

    void setWeightStartAndEnd(int32_t start, int32_t end) {
        weightStart = start;
        weightEnd = end;
    }
    bool isInWeightRange(int32_t w) const { return weightStart <= w && w < weightEnd; }
    void Content(std::string value) { content = std::move(value); }
    const std::string& getContent() const { return content; }
    void TipPicture(std::string value) { tipPic = std::move(value); }
    const std::string& getTipPicture() const { return tipPic; }
};

class LoadingPictureLibrary : public Singleton<LoadingPictureLibrary> {
public:
    // Refuses, with one error line, a row whose level range has fewer than two bounds or whose
    // title anchor is negative.
    bool addLoadingPictureData(std::shared_ptr<LoadingPictureData> row);
    // One-shot groups: the next draw in inID (when 1 or more), the one after it in OutId.
    void SetBattleData(int32_t inID, int32_t OutId);
    // Consumes the pending group; null when no row of the group, level and positive weight.
    LoadingPictureData* GetLoadingData(int32_t playerLevel);

    const std::vector<std::shared_ptr<LoadingPictureData>>& listPicData() const { return m_listPicData; }
    void Clear();

private:
    std::vector<std::shared_ptr<LoadingPictureData>> m_listPicData;
    int32_t battleInId = 0;
    int32_t battleOutId = 0;
};

// The (x, y) a title's move text adds: "12,-4" -> (12, -4); texts under 3 characters add
// nothing and parts that are no numbers count 0.
struct TitleMove {
    float x = 0.0f;
    float y = 0.0f;
};
TitleMove ParseTitlePosMove(std::string_view text);

} // namespace vor::Manager
