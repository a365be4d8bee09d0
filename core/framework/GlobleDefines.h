/*
 * Holds event names and conversion factors as static constexpr members, so they need no instance
 * and can be used in constant expressions.
 */
#pragma once
// Event names of the application's event bus and shared numeric constants.

#include <string_view>

namespace vor::Common {

struct GlobleDefines {
    // The identifier drops the underscore that the text carries, so the two are not
    // interchangeable where the text itself is compared.
    static constexpr std::string_view NETWORKCONNECT = "NETWORK_CONNECT";
    static constexpr std::string_view NETWORKDISCONNECT = "NETWORK_DISCONNECT";
    static constexpr std::string_view NETWORKSERVERBRAKE = "NETWORK_SERVER_BRAKE";
    static constexpr std::string_view NETWORKCLIENTBRAKE = "NETWORK_CLIENT_BRAKE";
    static constexpr std::string_view SDK_LOGOUT_EVENT = "SDK_LOGOUT_EVENT";
    static constexpr std::string_view GAME_UPDATE_FINISH = "GAME_UPDATE_FINISH";
    static constexpr std::string_view GAME_UPDATE_PROGRESS = "GAME_UPDATE_PROGRESS";
    static constexpr std::string_view GAME_UPDATE_ACTION = "GAME_UPDATE_ACTION";
    static constexpr std::string_view GMAE_APPLICATION_PAUSE = "GMAE_APPLICATION_PAUSE";
    static constexpr int BATTLEFIELD_INNER_OFFSET = 150;
    static constexpr float ITEMTYPEDEGREE = 1000000.0f;
    // Table values in millionths times this become fractions.
    static constexpr float ITMPERCENT = 0.000001f;
    // Being a float, it keeps the fraction when an integer is divided by it: 1500 / 1000.0f is
    // 1.5.
    static constexpr float ITMSTOSecond = 1000.0f;
};

} // namespace vor::Common
