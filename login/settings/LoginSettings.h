#pragma once
// The login layer's deployment settings (members of the deployment settings file, read by the
// login install step), with the defaults a deployment gets.

#include <cstddef>
#include <string>

namespace vor {

struct LoginSettings {
    // "telemetryAppId": the product's telemetry app identifier handed to ZtSDK.Init.
    std::string telemetryAppId = "vorthane";
    // "logoInitWaitSeconds": how long the logo scene waits for the SDK initialisation.
    float logoInitWaitSeconds = 20.0f;
    // "sdkLogLimit": the longest request text written to the log, in characters.
    std::size_t sdkLogLimit = 2000;
    // "testMessage*": the fixed test message of HostSDKController.SendNotify2MorvaneFriend.
    std::string testMessageTitle = "Test title";
    std::string testMessageSummary = "Test summary";
    std::string testMessageTargetUrl = "https://localhost/target";
    std::string testMessageImageUrl = "https://localhost/image.png";
    std::string testMessagePlaceholder = "test";
    // "maxServerListEntries": the longest server list kept; the rest is dropped.
    std::size_t maxServerListEntries = 4096;
    // "serviceContractUrl", "privacyGuideUrl", "childPrivacyGuideUrl": the agreement pages.
    std::string serviceContractUrl = "https://localhost/contract";
    std::string privacyGuideUrl = "https://localhost/privacy";
    std::string childPrivacyGuideUrl = "https://localhost/child-privacy";
    // "playerChatGroup": the players' chat group of the test-end notice.
    std::string playerChatGroup = "000000";
    // "playerStepWaitSeconds": how long a scripted player's step waits for its widget (game time).
    float playerStepWaitSeconds = 30.0f;

    // "sdkMessageLimit": the longest message the in-process SDK layer accepts, in bytes.
    std::size_t sdkMessageLimit = 16u << 20;
    // "accountCancellationWebUrl", "accountCancellationWebUrlDebug": the publisher's
    // account-cancellation page and its test page.
    std::string accountCancellationWebUrl;
    std::string accountCancellationWebUrlDebug;
    // "orrinAppId", "vsAppId": the product's app identifiers on the two messaging services (the
    // first is also the network-quality app id).
    std::string orrinAppId;
    std::string vsAppId;
    // "writeOffSuccessMarker", "writeOffFailureMarker": the "type" texts of the cancellation
    // page's two answers.
    std::string writeOffSuccessMarker = "writeOffSuccess";
    std::string writeOffFailureMarker = "writeOffFailed";

    static LoginSettings& Current();
    // Reads the members above from a JSON settings file; absent members keep their values, a
    // member of the wrong kind is one error line. False when the file cannot be read.
    static bool Load(const std::string& path);
};

} // namespace vor
