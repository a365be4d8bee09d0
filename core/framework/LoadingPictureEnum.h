#pragma once

namespace vor::Enums {

// Parameter types of the loading-picture table.
struct LoadingPictureEnum {
    static constexpr int LOADING_PICTURE_PARAM_TYPE_ID = 1;
    static constexpr int LOADING_PICTURE_PARAM_TYPE_GROUP = 2;
    static constexpr int LOADING_PICTURE_PARAM_TYPE_PLAYER_LEVEL = 3;
};

} // namespace vor::Enums
